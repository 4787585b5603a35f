/*
 * Runs the dialog for five-tone signalling: settings, PTT-ID codes, an info-code panel, and a grid
 * of codes edited by boxes and lists that float over its cells. Loading copies the radio's
 * function data into gEditFunctionData and the decode time into decodeTime_; Edit() gives access
 * to that copy. ReShowFormData carries it to the controls and SaveFormData back, while
 * SaveGridCell and SaveInfoCode store the cell or info code named by CurTone5Row, CurTone5Col and
 * CurInfoCodeID. These must run before the current cell or code moves on. OK checks the copy and
 * writes it to gRadioData; Cancel leaves gRadioData alone.
 */
#include "signalling/Frm5Tone.h"

#include "core/ListIndex.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModShowFreFun.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/BoxNames.h"
#include "forms/BoxText.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/GridHeaders.h"
#include "forms/ModRidTextMenu.h"
#include "forms/Twips.h"
#include "signalling/Frm5ToneDefTS.h"
#include "signalling/FrmSpecial.h"
#include "signalling/GridStart.h"
#include "signalling/Tone5Grid.h"
#include "signalling/logic/FiveToneInfoCodes.h"
#include "signalling/logic/FiveToneSpecial.h"
#include "signalling/logic/FiveToneStandards.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>


using FormValues::Handler;
namespace FL = FiveToneLogic;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// Signals are blocked, so refilling a list does not run its click method. Qt selects the first
// item added to an empty list, so a filled list ends at index 0.
void FillList(QComboBox* combo, const std::vector<std::string>& items) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto& item : items)
        combo->addItem(Q(item));
}

// The language texts (section "OPTION") of a list's items.
template <std::size_t N> std::vector<std::string> OptionTexts(const long (&ids)[N]) {
    std::vector<std::string> texts;
    for (const long id : ids)
        texts.push_back(ModFunLang::GetOptionText(id));
    return texts;
}

// A list that starts without a selection, as the standard lists do.
void FillWithoutSelection(QComboBox* combo, const std::vector<std::string>& items) {
    // FillList leaves item 0 selected and its signal block ends when it returns, so the change to
    // -1 needs a block of its own.
    FillList(combo, items);
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(-1);
}

// The standard a standard list stands for: its text; none (the user's own set)
// while it shows a stored standard that has no item of its own.
QString StandardName(const QComboBox* combo) {
    const bool withoutItem =
        !FormValues::Changed(combo) && !ListIndex::HasItem(FormValues::ValueToStore(combo), combo->count());
    return withoutItem ? QString() : combo->currentText();
}

// Shows a stored standard; when the selection changes, what choosing it does follows.
template <class Click> void ShowStandardThenClick(QComboBox* combo, long long stored, Click click) {
    // The index before and after decides: showing the same standard again neither redraws the tone
    // table nor proposes a period.
    const int before = combo->currentIndex();
    FormValues::ShowStoredValue(combo, stored);
    if (combo->currentIndex() != before) click();
}

// findText gives -1 for a text the list lacks, and max turns that into item 0. The change is
// silent, so no click method follows.
void SelectText(QComboBox* combo, const std::string& text) {
    FormValues::SetIndex(combo, std::max(combo->findText(Q(text)), 0), Handler::Silent);
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(maxLength);
    return box;
}

QComboBox* MakeList(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

QLabel* MakeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Accepts 32 (space) to 126 (tilde); the control characters, 127 and everything beyond ASCII are
// refused.
bool IsAnyAscii(char32_t c) {
    return c >= 32 && c < 127;
}

} // namespace

Frm5Tone::Frm5Tone(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm5Tone"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    InstallKeyRules();

    // Loading.
    for (QWidget* box : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
                         static_cast<QWidget*>(Text4[0]), static_cast<QWidget*>(Text4[1])})
        ModRidTextMenu::HookTextMenu(box);
    // While this is false the grid's cell and scroll handlers return at once, so placing the start
    // cell and filling the rows cannot open an editor or store one.
    IsLoaded = false;
    CurTone5Row = 0;
    CurTone5Col = 0;
    CurInfoCodeID = 0;
    HideCellEditors();
    InitFormText();
    InitComboLists();
    InitCodeGrid();
    // From here the dialog works on this copy. It must be filled before ReShowFormData, which
    // reads it through Edit().
    gEditFunctionData = gRadioData.FunctionData;
    // The decode time lies outside FunctionData, so it needs its own working copy and its own line
    // in CommandOK_Click.
    decodeTime_ = gRadioData.FiveToneDecodeTime;
    ReShowFormData();
    IsLoaded = true;
}

// The child widgets still exist while this body runs; the base class deletes them afterwards, so
// the unhooking must happen here.
Frm5Tone::~Frm5Tone() {
    for (QWidget* box : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text3),
                         static_cast<QWidget*>(Text4[0]), static_cast<QWidget*>(Text4[1])})
        ModRidTextMenu::UnHookTextMenu(box);
}

// Returns a reference into the shared working copy: a write through it takes effect there at once,
// before OK, but does not reach gRadioData.
TFiveToneData& Frm5Tone::Edit() {
    return gEditFunctionData.FiveToneData;
}

// ---- the controls --------------------------------------------------------------------

void Frm5Tone::BuildControls() {
    const auto names = FL::StandardNames();

    // Own ID, standard, response and timings: two columns of label and control.
    auto* settings = new QGridLayout;
    for (int i = 0; i <= 12; ++i)
        Label1[static_cast<std::size_t>(i)] = MakeLabel(this, QStringLiteral("Label1_%1").arg(i));
    Text2 = MakeBox(this, "Text2", static_cast<int>(FL::kOwnIdDigits));
    // Starts at 1 because field 0 is the own ID, whose control is Text2. Code that goes through
    // Combo1 must leave out index 0.
    for (int i = 1; i <= 12; ++i) {
        QComboBox* combo = MakeList(this, QStringLiteral("Combo1_%1").arg(i));
        combo->setMinimumWidth(Platform::TwipsToPixels(1300));
        Combo1[static_cast<std::size_t>(i)] = combo;
    }
    // With no selection at the start, showing even standard 0 is a change of index, so
    // ShowStandardThenClick draws the table on the first load.
    FillWithoutSelection(Combo1[1], names);
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Two fields share a row, each with a label column and a control column. Field 5 gets row 2
    // with its label in column 2 and its list in column 3; field 12 gets row 6, columns 0 and 1,
    // which leaves the right half of that row for Check1.
    for (int i = 0; i <= 12; ++i) {
        const int row = i / 2;
        const int col = (i % 2) * 2;
        settings->addWidget(Label1[static_cast<std::size_t>(i)], row, col);
        settings->addWidget(i == 0 ? static_cast<QWidget*>(Text2) : Combo1[static_cast<std::size_t>(i)], row,
                            col + 1);
    }
    settings->addWidget(Check1, 6, 3);
    // A caption is its field's buddy: assistive technology reads it as the field's caption.
    Label1[0]->setBuddy(Text2);
    for (std::size_t i = 1; i <= 12; ++i)
        Label1[i]->setBuddy(Combo1[i]);
    settings->setHorizontalSpacing(Platform::TwipsToPixels(100));

    // PTT-ID begin and end codes.
    auto* pttRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Frame1[k] = new QGroupBox(this);
        Frame1[k]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Label2[k] = new QLabel(Frame1[k]);
        Label2[k]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Text4[k] = MakeBox(Frame1[k], i == 0 ? "Text4_0" : "Text4_1", static_cast<int>(FL::kPttIdDigits));
        Text4[k]->setMinimumWidth(Platform::TwipsToPixels(2600));
        Combo4[k] = MakeList(Frame1[k], QStringLiteral("Combo4_%1").arg(i));
        FillWithoutSelection(Combo4[k], names);
        Combo5[k] = MakeList(Frame1[k], QStringLiteral("Combo5_%1").arg(i));
        auto* button = new QPushButton(Frame1[k]);
        button->setObjectName(i == 0 ? QStringLiteral("Command2") : QStringLiteral("Command3"));
        (i == 0 ? Command2 : Command3) = button;
        auto* grid = new QGridLayout(Frame1[k]);
        Label2[k]->setBuddy(Text4[k]);
        grid->addWidget(Label2[k], 0, 0);
        grid->addWidget(Text4[k], 0, 1, 1, 3);
        grid->addWidget(Combo4[k], 1, 1);
        grid->addWidget(Combo5[k], 1, 2);
        grid->addWidget(button, 1, 3);
        pttRow->addWidget(Frame1[k]);
    }

    // The info-code panel.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label3 = MakeLabel(Frame2, QStringLiteral("Label3"));
    Combo6 = MakeList(Frame2, QStringLiteral("Combo6"));
    // FillList leaves index 0 selected. Setting index 0 again would raise no change, which is why
    // ReShowFormData calls Combo6_Click itself in that case.
    FillList(Combo6, {"1", "2", "3", "4", "5", "6", "7", "8"});
    Frame3 = new QGroupBox(Frame2);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    for (int i = 0; i < 4; ++i)
        Label4[static_cast<std::size_t>(i)] = MakeLabel(Frame3, QStringLiteral("Label4_%1").arg(i));
    Combo7[0] = MakeList(Frame3, QStringLiteral("Combo7_0"));
    Combo7[1] = MakeList(Frame3, QStringLiteral("Combo7_1"));
    Text5 = MakeBox(Frame3, "Text5", static_cast<int>(FL::kInfoDigits));
    Text7 = MakeBox(Frame3, "Text7", static_cast<int>(FL::kNameChars));
    auto* panel = new QGridLayout(Frame3);
    panel->addWidget(Label4[0], 0, 0);
    panel->addWidget(Combo7[0], 0, 1);
    panel->addWidget(Label4[1], 1, 0);
    panel->addWidget(Combo7[1], 1, 1);
    panel->addWidget(Label4[2], 2, 0);
    panel->addWidget(Text5, 2, 1);
    panel->addWidget(Label4[3], 3, 0);
    panel->addWidget(Text7, 3, 1);
    Label3->setBuddy(Combo6);
    Label4[0]->setBuddy(Combo7[0]);
    Label4[1]->setBuddy(Combo7[1]);
    Label4[2]->setBuddy(Text5);
    Label4[3]->setBuddy(Text7);
    auto* frame2 = new QGridLayout(Frame2);
    frame2->addWidget(Label3, 0, 0);
    frame2->addWidget(Combo6, 0, 1);
    frame2->addWidget(Frame3, 1, 0, 1, 2);

    // The tone table.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(Platform::TwipsToPixels(2400));

    // The code grid and its floating cell editors.
    MSHFlexGrid1 = new Tone5Grid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // The editors are children of the viewport, so a cell's rectangle can be used as their
    // geometry directly, and they are clipped to the cell area.
    QWidget* cells = MSHFlexGrid1->viewport();
    Text3 = MakeBox(cells, "Text3", static_cast<int>(FL::kCodeDigits));
    Combo2 = MakeList(cells, QStringLiteral("Combo2"));
    FillWithoutSelection(Combo2, names);
    Combo3 = MakeList(cells, QStringLiteral("Combo3"));
    Text6 = MakeBox(cells, "Text6", static_cast<int>(FL::kNameChars));

    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command4 = new QPushButton(this);
    Command4->setObjectName(QStringLiteral("Command4"));
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    // Enter belongs to the boxes (it moves on); no button takes it as the default.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, CommandOK, CommandCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Cancel is not a place the own ID is left for: the dialog closes without its checks.
    CommandCancel->setFocusPolicy(Qt::TabFocus);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);

    auto* main = new QGridLayout(this);
    main->addLayout(settings, 0, 0);
    main->addWidget(Frame2, 0, 1);
    main->addLayout(pttRow, 1, 0, 1, 2);
    main->addWidget(MSHFlexGrid1, 2, 0, 1, 2);
    main->addWidget(Text1, 0, 2, 3, 1);
    main->addLayout(buttons, 3, 0, 1, 3);
    main->setRowStretch(2, 1);

    // Tab follows the eye: the settings, the info-code panel beside them, the
    // PTT-ID codes below, the code grid (its cell editors with it), and the tone
    // table at the right last.
    ChainTabOrder({Check1, Combo6, Combo7[0], Combo7[1], Text5, Text7, Text4[0]});
    ChainTabOrder({Command3, MSHFlexGrid1, Text3, Combo2, Combo3, Text6, Text1, Command1});

    // What each list does when its selection changes (by the user or by the dialog).
    connect(Combo1[1], &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(1); });
    connect(Combo1[10], &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(10); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Combo4[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { Combo4_Click(i); });
    connect(Combo6, &QComboBox::currentIndexChanged, this, [this] { Combo6_Click(); });
    connect(Combo7[0], &QComboBox::currentIndexChanged, this, [this] { Combo7_Click(0); });
    connect(Combo7[1], &QComboBox::currentIndexChanged, this, [this] { Combo7_Click(1); });
    connect(CommandOK, &QPushButton::clicked, this, &Frm5Tone::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &Frm5Tone::CommandCancel_Click);

    connect(Command1, &QPushButton::clicked, this, &Frm5Tone::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Frm5Tone::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frm5Tone::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Frm5Tone::Command4_Click);

    // The grid reports every new current cell, the user's and the dialog's.
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { MSHFlexGrid1_EnterCell(); });
    // A click on the cell that is already current raises no currentCellChanged. This connection
    // lets such a click open the editor again after DropCellEditors or Command1_Click has reset
    // CurTone5Row. On a new cell both signals arrive, and the second call stops because the cell
    // is already the edited one.
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this] { MSHFlexGrid1_Click(); });
    // Qt counts rows without the header, the grid's Row() counts the header as row 0: Qt row 0 is
    // grid row 1. Columns are the same in both.
    connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        // Only a double click on the current cell (a fixed cell never becomes current).
        if (row + 1 == MSHFlexGrid1->Row() && col == MSHFlexGrid1->Col()) MSHFlexGrid1_DblClick();
    });
    for (QScrollBar* bar : {MSHFlexGrid1->verticalScrollBar(), MSHFlexGrid1->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { MSHFlexGrid1_Scroll(); });
}

void Frm5Tone::InstallKeyRules() {
    using namespace FormValues;
    InstallFilter(Text2, IsDecimalDigit, {}, static_cast<int>(FL::kOwnIdDigits));
    InstallFilter(Text3, IsHexDigit, ToUpperAscii, static_cast<int>(FL::kCodeDigits));
    for (QLineEdit* box : Text4)
        InstallFilter(box, IsHexDigit, ToUpperAscii, static_cast<int>(FL::kPttIdDigits));
    InstallFilter(Text5, IsHexDigit, ToUpperAscii, static_cast<int>(FL::kInfoDigits));
    InstallFilter(Text6, IsNameChar, {}, static_cast<int>(FL::kNameChars));
    InstallFilter(Text7, IsAnyAscii, {}, static_cast<int>(FL::kNameChars));
    // Boxes select their text when entered; Enter moves on (the name box of the
    // info code takes no Enter); the own ID and the PTT-ID codes act when left.
    for (QWidget* box : {static_cast<QWidget*>(Text2), static_cast<QWidget*>(Text4[0]),
                         static_cast<QWidget*>(Text4[1]), static_cast<QWidget*>(Text5)})
        BoxFocus::Of(box);
    connect(BoxFocus::Of(Text7), &BoxFocus::enterPressed, Text7, [] {});
    for (QWidget* editor : {static_cast<QWidget*>(Text3), static_cast<QWidget*>(Combo2),
                            static_cast<QWidget*>(Combo3), static_cast<QWidget*>(Text6)})
        connect(BoxFocus::Of(editor), &BoxFocus::enterPressed, this,
                [this, editor] { CellEditorEnter(editor); });
    // The focus also leaves the box when the dialog closes or is hidden. The guard keeps that from
    // showing the length message or refilling the grid.
    connect(BoxFocus::Of(Text2), &BoxFocus::lostFocus, this, [this] {
        if (!closing_ && isVisible()) Text2_LostFocus();
    });
    for (int i = 0; i < 2; ++i)
        connect(BoxFocus::Of(Text4[static_cast<std::size_t>(i)]), &BoxFocus::lostFocus, this, [this, i] {
            if (!closing_ && isVisible()) Text4_LostFocus(i);
        });
}

void Frm5Tone::InitFormText() {
    using ModFunLang::GetLangText;
    using ModFunLang::GetOptionText;
    setWindowTitle(Q(GetOptionText(60052)));
    CommandOK->setText(Q(GetOptionText(60024)));
    CommandCancel->setText(Q(GetOptionText(60025)));
    Command4->setText(Q(GetLangText(3104)));
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setText(Q(GetOptionText(60062)));
    // The order follows the indexes of Label1, 0 to 12, so a new caption must go in at its field's
    // place.
    const std::string captions[13] = {
        GetOptionText(60072), GetLangText(3004),    GetOptionText(60070), GetOptionText(60071),
        GetOptionText(60081), GetOptionText(60307), GetOptionText(60308), GetOptionText(60309),
        GetOptionText(60310), GetOptionText(60311), GetOptionText(60314), GetOptionText(60315),
        GetOptionText(60316),
    };
    for (std::size_t i = 0; i < 13; ++i)
        Label1[i]->setText(Q(captions[i]));
    for (QLabel* label : Label2)
        label->setText(Q(GetOptionText(60079)));
    Frame1[0]->setTitle(Q(GetOptionText(60302)));
    Frame1[1]->setTitle(Q(GetOptionText(60303)));
    // The standard and period lists under a code have no caption of their own:
    // each is named after its frame and what it holds, as the code grid's columns.
    for (std::size_t k = 0; k < 2; ++k) {
        // The names are built from the frame titles, so the titles have to be set first.
        BoxNames::Name(Combo4[k], {Frame1[k]->title(), Q(GetOptionText(60061))});
        BoxNames::Name(Combo5[k], {Frame1[k]->title(), Q(GetOptionText(60080))});
    }
    // The code grid has no caption above it: it is named as the dialog's codes.
    BoxNames::Name(MSHFlexGrid1, {Q(GetOptionText(60052)), Q(GetOptionText(60079))});
    Check1->setText(Q(GetOptionText(60312)));
    Label3->setText(Q(GetOptionText(60095)));
    Label4[0]->setText(Q(GetOptionText(60096)));
    Label4[1]->setText(Q(GetOptionText(60070)));
    Label4[2]->setText(Q(GetOptionText(60097)));
    Label4[3]->setText(Q(GetOptionText(60306)));
    const std::vector<std::string> responses = OptionTexts(FL::kResponseTexts);
    // The response list starts on its first item, while the two lists of the info-code panel stay
    // without a selection until ShowInfoCode sets them.
    FillList(Combo1[2], responses);
    FillWithoutSelection(Combo7[1], responses);
    FillWithoutSelection(Combo7[0], OptionTexts(FL::kFunctionTexts));
    const std::string titles[6] = {GetOptionText(60053), GetOptionText(60062), GetOptionText(60079),
                                   GetOptionText(60061), GetOptionText(60080), GetOptionText(60305)};
    // Row 0 is the header. These texts must be in place before InitCodeGrid, which measures them
    // to find the column widths.
    for (int c = 0; c < 6; ++c)
        MSHFlexGrid1->SetTextMatrix(0, c, Q(titles[c]));
    // The tone table has no caption: it is named after the heading of its column of frequencies.
    BoxNames::Name(Text1, {Q(GetOptionText(60085))});
}

void Frm5Tone::InitComboLists() {
    // Filling raises no signals and leaves each of these lists on its first item. The pause time
    // list is therefore not switched on or off here; ReShowFormData does that.
    const FL::TFiveToneLists lists = FL::FiveToneLists(ModFunLang::GetLangText(1755));
    for (QComboBox* combo : {Combo3, Combo1[3], Combo5[0], Combo5[1]})
        FillList(combo, lists.Period);
    FillList(Combo1[5], lists.ResetTime);
    for (QComboBox* combo : {Combo1[4], Combo1[6], Combo1[8]})
        FillList(combo, lists.Delay);
    FillList(Combo1[12], lists.PauseDelay);
    FillList(Combo1[9], lists.PauseTime);
    FillList(Combo1[7], lists.Suspend);
    FillList(Combo1[10], lists.PauseCode);
    FillList(Combo1[11], lists.DecodeTime);
}

void Frm5Tone::InitCodeGrid() {
    using Platform::TwipsToPixels;
    Tone5Grid* g = MSHFlexGrid1;
    g->horizontalHeader()->setFixedHeight(TwipsToPixels(500));
    // Each column keeps its width while its header fits; the grid grows by what
    // the headers need beyond it.
    const int widths[Tone5Grid::kCols] = {400, 1200, 4300, 1600, 1800, 1050};
    // Sums the pixels by which the columns exceed their design widths. If one header needs 20
    // pixels more than its column has, the minimum width set at the end grows by 20 too.
    int widened = 0;
    for (int c = 0; c < Tone5Grid::kCols; ++c) {
        const int design = TwipsToPixels(widths[c]);
        g->setColumnWidth(c, GridHeaders::WidthFor(g->horizontalHeader(), c, design));
        widened += g->columnWidth(c) - design;
    }
    // Codes are numbered from 0 on screen but sit in rows from 1: row 1 shows 0 and row 100 shows
    // 99.
    for (int r = 1; r < g->Rows(); ++r)
        g->SetTextMatrix(r, 0, QString::number(r - 1));
    for (int c = 0; c < g->Cols(); ++c)
        g->SetCellForeColor(0, c, QColor(0, 0, 155));
    for (int r = 1; r < g->Rows(); ++r)
        g->SetCellForeColor(r, 0, QColor(0, 0, 255));
    // The grid starts on the number of the last code, with no editor open.
    SignallingForms::StartGridOnCell(g, g->Rows() - 2, 0);
    // The six numbers repeat the widths table above, 10350 twips together, so a changed column
    // width must be changed in both places. The scroll bar and the frame on both sides are added
    // so that all columns fit without scrolling sideways.
    g->setMinimumWidth(TwipsToPixels(400 + 1200 + 4300 + 1600 + 1800 + 1050) + widened +
                       g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
}

// ---- showing and storing ---------------------------------------------------------------

void Frm5Tone::ReShowFormData() {
    using namespace FormValues;
    const FL::TCodeTexts texts{ModFunLang::GetOptionText(60073), ModFunLang::GetOptionText(60084)};
    // Translates the stored data into the texts and numbers the controls show. It reads the
    // working copy, so whatever the controls hold has to be stored before this method is called,
    // or it is lost.
    const FL::TFiveToneForm f = FL::ReShowFormData(Edit(), decodeTime_, texts);
    // SaveFormData starts from this copy, so a field it does not take from a control keeps the
    // value shown here.
    shown_ = f;
    SetText(Text2, Q(f.OwnId), Handler::Silent);
    // Choosing the standard shows its table and proposes its period; the stored period follows.
    ShowStandardThenClick(Combo1[1], f.StandardIndex, [this] { Combo1_Click(1); });
    ShowStoredValue(Combo1[2], f.DecodeResponse);
    // Item 0 of the period list stands for kPeriodBase, so a stored value of kPeriodBase + 3
    // selects item 3. SaveFormData passes the same base to turn the index back into a value; the
    // delay lists work alike with kDelayBase.
    ShowStoredValue(Combo1[3], f.TonePeriod, 0, FL::kPeriodBase);
    ShowStoredValue(Combo1[4], f.PreDelay, 0, FL::kDelayBase);
    ShowStoredValue(Combo1[5], f.ResetTime);
    ShowStoredValue(Combo1[6], f.PostDelay, 0, FL::kDelayBase);
    SetIndex(Combo1[7], FL::SuspendIndex(f.SuspendTime), Handler::Silent);
    ShowStoredValue(Combo1[8], f.FirstDelay, 0, FL::kDelayBase);
    ShowStoredValue(Combo1[9], f.PauseTime);
    ShowStoredValue(Combo1[10], FL::PauseCodeIndex(f.PauseCode));
    // Applies the rule of Combo1_Click(10) directly, because showing a pause code whose item is
    // already selected raises no change signal.
    Combo1[9]->setEnabled(Combo1[10]->currentIndex() != 0);
    ShowStoredValue(Combo1[11], f.DecodeTime);
    ShowStoredValue(Combo1[12], f.PauseDelay);
    ShowStoredCheck(Check1, f.SideTone != 0, f.SideTone);

    // The info-code panel goes back to info code 1 (the code shown is stored first).
    if (Combo6->currentIndex() == 0)
        Combo6_Click();
    else
        SetIndex(Combo6, 0, Handler::Run);

    // Code k belongs to grid row k + 1, below the header. Column 0 keeps the numbers written by
    // InitCodeGrid.
    for (int k = 0; k < FL::kCodeCount; ++k) {
        const FL::TCodeRow& row = f.Rows[static_cast<std::size_t>(k)];
        MSHFlexGrid1->SetTextMatrix(k + 1, 1, Q(row.Kind));
        MSHFlexGrid1->SetTextMatrix(k + 1, 2, Q(row.Digits));
        MSHFlexGrid1->SetTextMatrix(k + 1, 3, Q(row.Standard));
        MSHFlexGrid1->SetTextMatrix(k + 1, 4, Q(row.Period));
        MSHFlexGrid1->SetTextMatrix(k + 1, 5, Q(row.Name));
    }

    for (std::size_t i = 0; i < 2; ++i) {
        SetText(Text4[i], Q(f.PttText[i]), Handler::Silent);
        // Choosing the standard proposes its period; the stored period follows.
        ShowStandardThenClick(Combo4[i], f.PttStandard[i], [this, i] { Combo4_Click(static_cast<int>(i)); });
        // Must follow the click above, which puts the standard's default period into this list.
        SetIndex(Combo5[i], static_cast<int>(f.PttPeriod[i] - FL::kPeriodBase), Handler::Silent);
    }
}

void Frm5Tone::SaveFormData() {
    using namespace FormValues;
    // Begins with what was last shown and overwrites it field by field from the controls.
    FL::TFiveToneForm f = shown_;
    f.OwnId = S(Text2->text());
    f.StandardIndex = ValueToStore(Combo1[1]);
    f.DecodeResponse = ValueToStore(Combo1[2]);
    f.TonePeriod = ValueToStore(Combo1[3], FL::kPeriodBase);
    f.PreDelay = ValueToStore(Combo1[4], FL::kDelayBase);
    f.ResetTime = ValueToStore(Combo1[5]);
    f.PostDelay = ValueToStore(Combo1[6], FL::kDelayBase);
    f.SuspendTime = FL::SuspendOfIndex(Combo1[7]->currentIndex());
    f.FirstDelay = ValueToStore(Combo1[8], FL::kDelayBase);
    f.PauseTime = ValueToStore(Combo1[9]);
    // An untouched list gives back the stored pause code itself, not one worked out from the
    // index, so a code the list cannot show exactly survives saving.
    f.PauseCode = Changed(Combo1[10]) ? FL::PauseCodeOfIndex(Combo1[10]->currentIndex()) : shown_.PauseCode;
    f.DecodeTime = ValueToStore(Combo1[11]);
    f.PauseDelay = ValueToStore(Combo1[12]);
    f.SideTone = CheckToStore(Check1);
    for (std::size_t i = 0; i < 2; ++i) {
        f.PttText[i] = S(Text4[i]->text());
        f.PttStandard[i] = ValueToStore(Combo4[i]);
    }
    // The rows are read from the grid's texts, not from the floating editors. Callers therefore
    // run SaveGridCell or DropCellEditors first, or the cell being edited would be stored with its
    // old text.
    for (int k = 0; k < FL::kCodeCount; ++k) {
        FL::TCodeRow& row = f.Rows[static_cast<std::size_t>(k)];
        row.Kind = S(MSHFlexGrid1->TextMatrix(k + 1, 1));
        row.Digits = S(MSHFlexGrid1->TextMatrix(k + 1, 2));
        row.Standard = S(MSHFlexGrid1->TextMatrix(k + 1, 3));
        row.Period = S(MSHFlexGrid1->TextMatrix(k + 1, 4));
        row.Name = S(MSHFlexGrid1->TextMatrix(k + 1, 5));
    }
    // Writes to the working copy and decodeTime_; gRadioData stays as it is until CommandOK_Click.
    FL::SaveFormData(f, Edit(), decodeTime_);
}

// Takes the new ID from Text2 and the former one from OldSelfID, so OldSelfID must be set before
// the call, as Text2_LostFocus does.
void Frm5Tone::ReplaceSelfID() {
    FL::ReplaceSelfID(Edit(), S(Text2->text()), OldSelfID);
}

std::string Frm5Tone::Mid5ToneNoE(std::string_view rStr, int rStart, int rLen) const {
    return FL::Mid5ToneNoE(rStr, rStart, rLen);
}

// ---- tone standards ----------------------------------------------------------------------

void Frm5Tone::ShowStandardTable(const QString& name) {
    using ModFunLang::GetOptionText;
    const FL::TToneTableLabels labels{GetOptionText(60085), GetOptionText(60086), GetOptionText(60087),
                                      GetOptionText(60088)};
    // The user's frequencies come from the working copy, so the table shows them before OK has
    // stored them. An empty name stands for the user's own set.
    QString text = Q(FL::StandardTableText(S(name), Edit().UserFreq, labels));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1->setPlainText(text);
}

// Acts for two of the lists. A new standard (1) redraws the table and replaces the chosen tone
// period by the standard's default; a new pause code (10) switches the pause time list on, or off
// for item 0. Other indexes do nothing.
void Frm5Tone::Combo1_Click(int index) {
    if (index == 1) {
        const QString name = StandardName(Combo1[1]);
        ShowStandardTable(name);
        SelectText(Combo1[3], FL::DefaultPeriodText(S(name)));
    } else if (index == 10) {
        Combo1[9]->setEnabled(Combo1[10]->currentIndex() != 0);
    }
}

void Frm5Tone::Combo2_Click() {
    // Row 0 means that no cell is being edited, so there is no code to give a period to.
    if (CurTone5Row < 1 || CurTone5Row > FL::kCodeCount) return;
    // Must be a text that starts with a number, as std::stoi below throws otherwise, and the
    // number must fit the 8 bits of TonePeriod.
    const std::string period = FL::DefaultPeriodText(S(Combo2->currentText()));
    ShowStandardTable(Combo2->currentText());
    // The code and its period cell are changed together, because SaveFormData reads the period
    // back from the cell. The standard itself is stored later, by SaveGridCell for column 3.
    Edit().Code[static_cast<std::size_t>(CurTone5Row - 1)].TonePeriod =
        static_cast<uint8_t>(std::stoi(period));
    MSHFlexGrid1->SetTextMatrix(CurTone5Row, 4, Q(period));
}

// Proposes the default period for the begin code (0) or the end code (1). The table then shows
// this standard: Combo1, Combo2 and Combo4 share one table, and the latest choice wins.
void Frm5Tone::Combo4_Click(int index) {
    if (index < 0 || index > 1) return;
    const QString name = StandardName(Combo4[static_cast<std::size_t>(index)]);
    SelectText(Combo5[static_cast<std::size_t>(index)], FL::DefaultPeriodText(S(name)));
    ShowStandardTable(name);
}

// ---- info codes ----------------------------------------------------------------------------

void Frm5Tone::Combo6_Click() {
    // Stores the panel while CurInfoCodeID still names the code it shows; ShowInfoCode below
    // overwrites the controls. On the first load the ID is 0 and nothing is stored, so the empty
    // panel cannot overwrite info code 1.
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    // Turns the list index into a number from 1: index 4 gives 5. Index -1, no selection, is
    // clamped to 0 and gives 1.
    CurInfoCodeID = static_cast<int16_t>(std::clamp(Combo6->currentIndex(), 0, FL::kInfoCodeCount - 1) + 1);
    Frame3->setTitle(Q(ModFunLang::GetLangText(3005)) + Combo6->currentText());
    ShowInfoCode();
}

void Frm5Tone::ShowInfoCode() {
    using namespace FormValues;
    const int n = std::clamp(Combo6->currentIndex(), 0, FL::kInfoCodeCount - 1);
    const FL::TInfoCodePanel p = FL::ShowInfoCode(Edit().InfoCode[static_cast<std::size_t>(n)]);
    // Choosing the function sets the response list and the name box by its rules.
    ShowStoredValue(Combo7[0], p.Function, 0, 0, Handler::Run);
    // Response, digits and name follow the function, because its click refills the response list
    // and may clear the name box. Set earlier, they could be lost.
    ShowStoredValue(Combo7[1], p.Response);
    SetText(Text5, Q(p.Digits), Handler::Silent);
    SetText(Text7, Q(p.Name), Handler::Silent);
}

void Frm5Tone::SaveInfoCode(int16_t n) {
    using namespace FormValues;
    // Info codes count from 1 here and from 0 in the array. Numbers outside the range, such as the
    // 0 used before the first showing, store nothing.
    if (n < 1 || n > FL::kInfoCodeCount) return;
    FL::TInfoCodePanel p;
    p.Function = ValueToStore(Combo7[0]);
    p.Response = ValueToStore(Combo7[1]);
    p.Digits = S(Text5->text());
    p.Name = S(Text7->text());
    // A function without an item of its own, left as it was: its name was not shown and stays.
    const bool keepName = !Changed(Combo7[0]) && !ListIndex::HasItem(p.Function, FL::kFunctionCount);
    FL::SaveInfoCode(p, Edit().InfoCode[static_cast<std::size_t>(n - 1)], keepName);
}

void Frm5Tone::Combo7_Click(int index) {
    // Choosing a response has no further effect; only the function decides what the other controls
    // offer.
    if (index != 0) return;
    QComboBox* response = Combo7[1];
    const FL::TFunctionRule rule = FL::FunctionRule(Combo7[0]->currentIndex());
    std::vector<std::string> items = OptionTexts(FL::kResponseTexts);
    // Keeps the first rule.Responses texts: with 2, just the first two responses can be chosen.
    // The count must not exceed the number of texts, or resize would add empty items.
    items.resize(static_cast<std::size_t>(rule.Responses));
    // Read before FillList, which moves the selection to item 0.
    const int previous = response->currentIndex();
    FillList(response, items);
    // A response fixed by the function's rule wins; without one the earlier selection is put back.
    FormValues::SetIndex(response, rule.Select.value_or(previous), Handler::Silent);
    response->setEnabled(rule.ResponseEnabled);
    Text7->setEnabled(rule.NameEnabled);
    if (!rule.NameEnabled) FormValues::SetText(Text7, QString(), Handler::Silent);
}

bool Frm5Tone::IsInfoKillStunWakenOK() {
    // Checks the working copy, not the panel, so SaveInfoCode must have stored the code on show
    // first. Each message is shown in turn, and one is enough to make the result false.
    const std::vector<long> messages = FL::InfoCodeMessages(Edit());
    for (const long id : messages)
        Msg::Show(ModFunLang::GetOptionText(id));
    return messages.empty();
}

// ---- own ID and PTT-ID boxes -------------------------------------------------------------

int Frm5Tone::SpecialCodeRow() const {
    // The grid's current row, not CurTone5Row, which Command1_Click may have set to 0 before the
    // builder opens.
    return MSHFlexGrid1->Row();
}

QString Frm5Tone::SpecialOwnId() const {
    return Text2->text();
}

void Frm5Tone::ShowSpecialCode(int row, const QString& kind, const QString& digits) {
    // Fills the digits and kind cells alone; SaveFormData later takes them from the grid into the
    // working copy. A kind that is not empty also locks the digits against typing, see
    // MSHFlexGrid1_EnterCell.
    MSHFlexGrid1->SetTextMatrix(row, 2, digits);
    MSHFlexGrid1->SetTextMatrix(row, 1, kind);
}

// The argument must be 0 (begin code) or 1 (end code), as the array access does not check it.
QLineEdit* Frm5Tone::SpecialPttIdBox(int which) {
    return Text4[static_cast<std::size_t>(which)];
}

void Frm5Tone::ShowSpecialOwnIdMessage() {
    ShowOwnIdMessage();
}

void Frm5Tone::ShowOwnIdMessage() {
    Msg::Show(ModFunLang::GetLangKeyText(ModFunLang::kSectionMsg, "900C", 512));
}

void Frm5Tone::Text2_LostFocus() {
    // The box limits its length to kOwnIdDigits, so too short is the one wrong length to test for.
    if (Text2->text().size() < static_cast<int>(FL::kOwnIdDigits)) {
        ShowOwnIdMessage();
        // The focus is still on its way to another widget here, and that move would override a
        // direct setFocus. The zero timer runs once the event loop is reached again.
        QTimer::singleShot(0, Text2, [this] { Text2->setFocus(); });
        return;
    }
    // Must come before the next line overwrites the ID, as ReplaceSelfID needs the former one.
    OldSelfID = Edit().OwnId.cut();
    Edit().OwnId = S(Text2->text());
    // The grid is filled again: what an open editor holds goes into its code first,
    // and no editor stays open over the new rows.
    DropCellEditors();
    // SaveFormData takes in the grid rows, which still hold the former ID, so ReplaceSelfID has to
    // come after it. ReShowFormData then shows the replaced codes.
    SaveFormData();
    ReplaceSelfID();
    ReShowFormData();
}

void Frm5Tone::Text4_LostFocus(int index) {
    if (index < 0 || index > 1) return;
    QLineEdit* box = Text4[static_cast<std::size_t>(index)];
    // Uses the conversion of the grid's digits, with the PTT-ID length as its limit, so the box
    // shows the text that SaveFormData will take.
    const std::string code = FL::CodeTextToStore(S(box->text()), S(Text2->text()), FL::kPttIdDigits);
    FormValues::SetTextIfChanged(box, Q(code), Handler::Silent);
}

// ---- the code grid ---------------------------------------------------------------------------

void Frm5Tone::HideCellEditors() {
    // Stores nothing and leaves CurTone5Row and CurTone5Col as they are, so callers with an open
    // editor run SaveGridCell first.
    for (QWidget* w : {static_cast<QWidget*>(Text3), static_cast<QWidget*>(Combo2),
                       static_cast<QWidget*>(Combo3), static_cast<QWidget*>(Text6)})
        w->hide();
}

void Frm5Tone::DropCellEditors() {
    const bool open = Text3->isVisible() || Combo2->isVisible() || Combo3->isVisible() || Text6->isVisible();
    if (!open) return;
    SaveGridCell(CurTone5Row, CurTone5Col);
    HideCellEditors();
    // Row 0 means no cell: SaveGridCell then does nothing, and entering the same cell again opens
    // its editor instead of returning early.
    CurTone5Row = 0;
    CurTone5Col = 0;
}

void Frm5Tone::SaveGridCell(int16_t row, int16_t col) {
    // Columns 0 and 1 have no editor and row 0 is the header. Beyond this the method reads the
    // column's editor as it stands, visible or not, so row and col must be those the editor was
    // last opened for.
    if (col < 2 || col >= Tone5Grid::kCols || row < 1 || row > FL::kCodeCount) return;
    TFiveToneCode& code = Edit().Code[static_cast<std::size_t>(row - 1)];
    QString value;
    switch (col) {
    case 2: {
        // Text that cannot be turned into bytes is treated as empty.
        const auto typed = BoxText::ToBytes(Text3->text());
        const std::string digits =
            FL::CodeTextToStore(typed ? *typed : std::string(), S(Text2->text()), FL::kCodeDigits);
        // Digits, count and empty flag must agree: five digits give a count of 5 and the flag 0,
        // no digits give 0 and 1.
        code.Digits = digits;
        code.DigitCount = static_cast<uint8_t>(digits.size());
        code.Empty = digits.empty() ? 1 : 0;
        value = Q(digits);
        break;
    }
    case 3:
        value = Combo2->currentText();
        // Without a selection the code keeps the standard it has.
        if (Combo2->currentIndex() >= 0) code.StandardIndex = static_cast<uint8_t>(Combo2->currentIndex());
        // A row that has no period yet gets 70, so the line below has a number to read.
        if (MSHFlexGrid1->TextMatrix(row, 4).isEmpty())
            MSHFlexGrid1->SetTextMatrix(row, 4, QStringLiteral("70"));
        code.TonePeriod = FL::PeriodOfCell(S(MSHFlexGrid1->TextMatrix(row, 4)));
        break;
    case 4:
        value = Combo3->currentText();
        code.TonePeriod = FL::PeriodOfCell(S(value));
        break;
    default: {
        // Without a storable name the method returns before the code or the cell is changed.
        const auto name = FL::NameToStore(S(Text6->text()), FL::kNameChars);
        if (!name) return; // the box takes only characters a name can hold
        code.Name = *name;
        value = BoxText::FromBytes(*name);
        break;
    }
    }
    // The cell gets the converted value, not the raw editor text, so grid and working copy stay in
    // step.
    MSHFlexGrid1->SetTextMatrix(row, col, value);
}

void Frm5Tone::MSHFlexGrid1_Click() {
    if (IsLoaded) MSHFlexGrid1_EnterCell();
}

void Frm5Tone::MSHFlexGrid1_EnterCell() {
    if (!IsLoaded) return;
    const int r = MSHFlexGrid1->Row();
    const int c = MSHFlexGrid1->Col();
    if (r < 1) return;
    // Scrolls first, because the editor is placed by the cell's rectangle, which must be final by
    // then.
    KeepCellInView(r, c);
    if (r == CurTone5Row && c == CurTone5Col) return;
    // The digits of a special call change only through the builder or after a reset.
    if (c == 2 && !MSHFlexGrid1->TextMatrix(r, 1).isEmpty()) return;
    // Stores the former cell while CurTone5Row and CurTone5Col still name it. It must also precede
    // the test below: Enter in the digits box moves to column 3 of the same row, and the digits
    // just typed reach the grid only here. Tested earlier, a new row would count as empty.
    SaveGridCell(CurTone5Row, CurTone5Col);
    // A row without digits gets no editor for its standard, period or name.
    if (c > 2 && MSHFlexGrid1->TextMatrix(r, 2).isEmpty() &&
        MSHFlexGrid1->TextMatrix(r, 1) != QLatin1String(FL::kKindPttId.data(), FL::kKindPttId.size()))
        return;
    // Set before the editor opens, since selecting a standard in it runs Combo2_Click, which
    // writes to the row named here.
    CurTone5Row = static_cast<int16_t>(r);
    CurTone5Col = static_cast<int16_t>(c);
    HideCellEditors();
    OpenCellEditor(r, c);
}

void Frm5Tone::KeepCellInView(int row, int col) {
    QScrollBar* v = MSHFlexGrid1->verticalScrollBar();
    QScrollBar* h = MSHFlexGrid1->horizontalScrollBar();
    const int top = v->value();
    const int left = h->value();
    // While the count is above 0, MSHFlexGrid1_Scroll ignores the scroll bars. The test below then
    // stores and hides once, after both bars have settled.
    ++scrollGuard_;
    MSHFlexGrid1->ShowCell(row, col);
    --scrollGuard_;
    // The grid moved under the open editor: as when the user scrolls.
    if (top != v->value() || left != h->value()) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        HideCellEditors();
    }
}

void Frm5Tone::OpenCellEditor(int row, int col) {
    using namespace FormValues;
    // The number and kind cells cannot be edited.
    if (col < 2) {
        MSHFlexGrid1->setFocus(); // the cursor rests on the fixed cell
        return;
    }
    const QRect cell = MSHFlexGrid1->CellRect(row, col);
    const QString text = MSHFlexGrid1->TextMatrix(row, col);
    if (col == 2 || col == 5) {
        QLineEdit* box = col == 2 ? Text3 : Text6;
        SetText(box, text, Handler::Silent);
        // Named after the cell's column and number.
        BoxNames::Name(box, {MSHFlexGrid1->TextMatrix(0, col), MSHFlexGrid1->TextMatrix(row, 0)});
        box->setGeometry(cell);
        box->show();
        box->setFocus();
        box->selectAll();
        return;
    }
    // An empty cell, or a text the list does not hold, selects item 0. SaveGridCell later stores
    // what the list shows, whether the user chose it or not.
    QComboBox* list = col == 3 ? Combo2 : Combo3;
    BoxNames::Name(list, {MSHFlexGrid1->TextMatrix(0, col), MSHFlexGrid1->TextMatrix(row, 0)});
    // Choosing the standard here gives the row that standard's period (Combo2_Click).
    SetIndex(list, text.isEmpty() ? 0 : std::max(list->findText(text), 0), Handler::Run);
    // Takes the cell's position and width but the list's own height, which may differ from the
    // row's.
    list->setGeometry(cell.x(), cell.y(), cell.width(), list->sizeHint().height());
    list->show();
    list->setFocus();
}

void Frm5Tone::MoveToCell(int row, int col) {
    // The editor is not opened here: the new current cell raises currentCellChanged, and
    // MSHFlexGrid1_EnterCell stores the former cell and opens the next editor.
    MSHFlexGrid1->SetCell(row, col);
}

void Frm5Tone::MSHFlexGrid1_DblClick() {
    const int r = MSHFlexGrid1->Row();
    // A reset makes sense just for the digits cell of a row that has a kind, that is, of a special
    // call.
    if (r < 1 || MSHFlexGrid1->Col() != 2 || MSHFlexGrid1->TextMatrix(r, 1).isEmpty()) return;
    if (Msg::Show("Reset Special Call of this channel,OK or Not?", Msg::Buttons::OkCancel) != Msg::Answer::Ok)
        return;
    TFiveToneCode& code = Edit().Code[static_cast<std::size_t>(r - 1)];
    code.DigitCount = 0;
    code.Digits = "";
    MSHFlexGrid1->SetTextMatrix(r, 1, QString());
    MSHFlexGrid1->SetTextMatrix(r, 2, QString());
    // With the kind cleared, the special-call test no longer stops this method, so the digits box
    // opens on the cell and a new code can be typed.
    MSHFlexGrid1_EnterCell();
}

void Frm5Tone::MSHFlexGrid1_Scroll() {
    // The editors stay at a fixed place in the viewport while the cells move beneath them, so
    // scrolling stores and hides them. Scrolling done by KeepCellInView is left to that method.
    if (scrollGuard_ > 0 || !IsLoaded) return;
    SaveGridCell(CurTone5Row, CurTone5Col);
    HideCellEditors();
}

// ---- commands ------------------------------------------------------------------------------

void Frm5Tone::OpenSpecialCall(int16_t target) {
    FrmSpecial dialog(*this, target, this);
    dialog.exec();
}

void Frm5Tone::Command1_Click() {
    // The builder may write new digits into this cell. The typed ones are stored first and the row
    // is then set to 0, so that a later SaveGridCell cannot put the old text of Text3 over the new
    // digits. The editors of columns 3 to 5 may stay open, as ShowSpecialCode changes columns 1
    // and 2.
    if (Text3->isVisible()) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        Text3->hide();
        CurTone5Row = 0;
    }
    OpenSpecialCall(FL::kTargetCode);
}

void Frm5Tone::Command2_Click() {
    OpenSpecialCall(FL::kTargetPttIdBegin);
}

void Frm5Tone::Command3_Click() {
    OpenSpecialCall(FL::kTargetPttIdEnd);
}

void Frm5Tone::Command4_Click() {
    Frm5ToneDefTS dialog(this);
    dialog.exec();
    // Drawn again whether the editor was left by OK or by Cancel.
    ShowStandardTable(StandardName(Combo1[1]));
}

void Frm5Tone::CommandOK_Click() {
    // Tested again here, because OK can be reached without the own ID passing its check, for
    // example after the message of Text2_LostFocus.
    if (Text2->text().size() != static_cast<int>(FL::kOwnIdDigits)) {
        ShowOwnIdMessage();
        Text2->setFocus();
        return;
    }
    // The order matters: the open editor goes into the grid, SaveFormData reads the grid, and the
    // info-code panel follows, so that the check below sees everything the user entered.
    SaveGridCell(CurTone5Row, CurTone5Col);
    SaveFormData();
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    // The dialog stays open and gRadioData is still untouched; the entries remain in the working
    // copy.
    if (!IsInfoKillStunWakenOK()) return;
    // The radio's data must be replaced before the two rechecks below, so that they run on the new
    // codes.
    gRadioData.FunctionData = gEditFunctionData;
    gRadioData.FiveToneDecodeTime = decodeTime_;
    ModShowFreFun::ReCheckChannelSignal();
    ModShowFreFun::ReCheckAlertSignal();
    // Set before the dialog hides, or the own ID box losing its focus would run its checks once
    // more.
    closing_ = true;
    accept();
}

void Frm5Tone::CommandCancel_Click() {
    // Nothing has to be undone: the working copy is filled afresh the next time the dialog is
    // built.
    closing_ = true;
    reject();
}

void Frm5Tone::closeEvent(QCloseEvent* event) {
    // Covers the window's close button; the flag must be set before the base class starts to close
    // the dialog.
    closing_ = true;
    QDialog::closeEvent(event);
}

void Frm5Tone::done(int result) {
    // QDialog's accept and reject both end here, so leaving by Escape sets the flag too.
    closing_ = true;
    QDialog::done(result);
}

// ---- the cell editors' Enter -----------------------------------------------------------------

void Frm5Tone::CellEditorEnter(QWidget* editor) {
    // The cell editors move on from the cell they edit.
    const int row = std::clamp<int>(CurTone5Row, 1, FL::kCodeCount);
    // Row 37 gives 37 % 100 + 1 = 38, and row 100 gives 0 + 1 = 1. If no cell is being edited, the
    // clamp above makes it start from row 1.
    const int next = row % FL::kCodeCount + 1; // row 1 after row 100
    // Enter goes from digits to standard to period, then to the digits of the next row; the name
    // column is left out. Empty digits go straight to the next row's digits, since a plain row
    // without digits has no further cells to edit. Each move stores the cell it leaves through
    // MSHFlexGrid1_EnterCell.
    if (editor == Text3)
        MoveToCell(Text3->text().isEmpty() ? next : row, Text3->text().isEmpty() ? 2 : 3);
    else if (editor == Combo2)
        MoveToCell(row, 4);
    else if (editor == Combo3)
        MoveToCell(next, 2);
    else if (editor == Text6)
        MoveToCell(next, 1); // the name is committed; no editor on the kind cell
}
