/*
 * Runs the modal dialog for the two-tone settings on a working copy of the radio's function data.
 * The constructor builds the controls, fills the lists and the grid, copies
 * gRadioData.FunctionData into gEditFunctionData and shows it. Calls are edited in two line edits
 * laid over the grid; a move to another cell stores the editor's text through SaveGridCell before
 * the next editor opens. The other boxes are read when OK is pressed, and only then does the copy
 * go back to gRadioData, so Cancel leaves that data as it was. Grid positions in the methods count
 * from 1, with 0 for the headers.
 */
#include "signalling/Frm2Tone.h"

#include "core/ModFunLang.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/BoxNames.h"
#include "forms/BoxText.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/GridHeaders.h"
#include "forms/Module1.h"
#include "forms/Twips.h"
#include "signalling/GridStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace TwoToneRules;
using FormValues::Handler;
using BoxText::FromBytes;

using Module1::Option;

namespace {

void Fill(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item));
}

QLineEdit* NewBox(QWidget* owner, const QString& name) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(name);
    return box;
}

QComboBox* NewList(QWidget* owner, const QString& name) {
    auto* combo = new QComboBox(owner);
    combo->setObjectName(name);
    combo->setMinimumWidth(Platform::TwipsToPixels(1200));
    BoxFocus::Of(combo);
    return combo;
}

QLabel* NewLabel(QWidget* owner, const QString& name) {
    auto* label = new QLabel(owner);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

Frm2Tone::Frm2Tone(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm2Tone"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Decides once whether tab 2 exists. Without it the decode controls are not created, so the
    // later loops over them must run zero times.
    hasDecodes_ = Edition::CurrentProfile().TwoToneDecodes;

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* tab0 = new QWidget;
    auto* tab1 = new QWidget;
    SSTab1->addTab(tab0, QString());
    SSTab1->addTab(tab1, QString());

    // Tab 0: the call list and five settings.
    MSHFlexGrid1 = new QTableWidget(kCalls, 3, tab0);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSHFlexGrid1->setTabKeyNavigation(false); // Tab leaves the grid
    MSHFlexGrid1->setMinimumSize(Platform::TwipsToPixels(5400), Platform::TwipsToPixels(3600));
    // Both editors are children of the viewport, so the rectangle visualRect returns can be used
    // as it is for their position.
    Text1 = NewBox(MSHFlexGrid1->viewport(), QStringLiteral("Text1"));
    FormValues::InstallFilter(Text1, IsToneChar, {}, kToneBoxLength);
    Text3 = NewBox(MSHFlexGrid1->viewport(), QStringLiteral("Text3"));
    FormValues::InstallFilter(Text3, FormValues::IsNameChar, {}, kCallNameLength);
    connect(BoxFocus::Of(Text1), &BoxFocus::enterPressed, this, [this] { Text1_Enter(); });
    connect(BoxFocus::Of(Text3), &BoxFocus::enterPressed, this, [this] { Text3_Enter(); });

    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(Platform::TwipsToPixels(100));
    for (int i = 0; i < 5; ++i) {
        Label1[i] = NewLabel(tab0, QStringLiteral("Label1_%1").arg(i));
        Combo1[i] = NewList(tab0, QStringLiteral("Combo1_%1").arg(i));
        Label1[i]->setBuddy(Combo1[i]); // the caption a screen reader says for the list
        settings->addWidget(Label1[i], i, 0);
        settings->addWidget(Combo1[i], i, 1);
    }
    Check1 = new QCheckBox(tab0);
    Check1->setObjectName(QStringLiteral("Check1"));
    settings->addWidget(Check1, 5, 1);
    settings->setRowStretch(6, 1);
    auto* page0 = new QHBoxLayout(tab0);
    page0->addWidget(MSHFlexGrid1, 1);
    page0->addLayout(settings);

    // Tab 1: the own call.
    auto* own = new QGridLayout(tab1);
    own->setHorizontalSpacing(Platform::TwipsToPixels(100));
    for (int i = 0; i < 2; ++i) {
        Label2[i] = NewLabel(tab1, QStringLiteral("Label2_%1").arg(i));
        Combo2[i] = NewList(tab1, QStringLiteral("Combo2_%1").arg(i));
        Label2[i]->setBuddy(Combo2[i]);
        own->addWidget(Label2[i], i, 0);
        own->addWidget(Combo2[i], i, 1);
    }
    for (int i = 0; i < 4; ++i) {
        Label3[i] = NewLabel(tab1, QStringLiteral("Label3_%1").arg(i));
        Text2[i] = NewBox(tab1, QStringLiteral("Text2_%1").arg(i));
        FormValues::InstallFilter(Text2[i], IsToneChar, {}, kToneBoxLength);
        connect(BoxFocus::Of(Text2[i]), &BoxFocus::lostFocus, this, [this, i] {
            FormValues::SetTextIfChanged(
                Text2[i], QString::fromStdString(LeaveToneText(Text2[i]->text().toStdString(), false)),
                Handler::Run);
        });
        Label3[i]->setBuddy(Text2[i]); // the caption is the box's name
        own->addWidget(Label3[i], 2 + i, 0);
        own->addWidget(Text2[i], 2 + i, 1);
    }
    own->setRowStretch(6, 1);

    if (hasDecodes_) CreateDecodeTab();

    auto* main = new QVBoxLayout(this);
    main->addWidget(SSTab1);
    main->addLayout(MakeOkCancelRow(this, CommandOK, CommandCancel));

    // activated comes only from a choice of the user, so ShowTwoToneData calls Combo2_Click itself
    // after setting the index.
    connect(Combo2[0], &QComboBox::activated, this, [this] { Combo2_Click(0); });
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { MSHFlexGrid1_EnterCell(); });
    // A click on the cell that is already current raises no currentCellChanged; without this
    // connection the start cell, or a cell whose editor a scroll has hidden, would not open on a
    // click.
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this] { MSHFlexGrid1_EnterCell(); });
    connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MSHFlexGrid1_Scroll(); });
    connect(MSHFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MSHFlexGrid1_Scroll(); });
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Form_Load.
    IsLoaded = false;
    // Zero means that no cell has been opened yet, and SaveGridCell then stores nothing.
    CurEditRow = 0;
    CurEditCol = 0;
    // The disabled page is still filled by ShowTwoToneData, and OK still reads its boxes into the
    // header.
    if (hasDecodes_) SSTab1->setTabEnabled(1, false); // the own call is not for the user to change there
    SSTab1->setCurrentIndex(0);
    Text1->hide();
    Text3->hide();
    // The order matters: ShowCaptions fills Combo2[1], InitComboLists copies those items to the
    // decode lists, and ShowTwoToneData can select an index or set a cell's text only when the
    // items and cells exist.
    ShowCaptions();
    InitComboLists();
    InitCallGrid();
    // From here the dialog edits this copy alone; it is loaded anew each time the dialog is made,
    // so changes left by a cancelled dialog are dropped.
    gEditFunctionData = gRadioData.FunctionData;
    ShowTwoToneData();
    // The grid starts on its first call cell with no editor open: only a cell
    // the user enters is edited.
    SignallingForms::StartGridOnCell(MSHFlexGrid1, 0, 0);
    // Until now MSHFlexGrid1_EnterCell returned at once, so signals raised while the grid was set
    // up opened no editor.
    IsLoaded = true;
}

// Tab 2: the decode entries, one tab each.
void Frm2Tone::CreateDecodeTab() {
    auto* tab2 = new QWidget;
    SSTab1->addTab(tab2, QString());
    SSTab2 = new QTabWidget(tab2);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    for (int k = 0; k < kDecodes; ++k) {
        auto* page = new QWidget;
        SSTab2->addTab(page, QString());
        Frame1[k] = new QGroupBox(page);
        Frame1[k]->setObjectName(QStringLiteral("Frame1_%1").arg(k));
        Check2[k] = new QCheckBox(Frame1[k]);
        Check2[k]->setObjectName(QStringLiteral("Check2_%1").arg(k));
        Label4[k] = NewLabel(Frame1[k], QStringLiteral("Label4_%1").arg(k));
        Text4[k] = NewBox(Frame1[k], QStringLiteral("Text4_%1").arg(k));
        Label5[k] = NewLabel(Frame1[k], QStringLiteral("Label5_%1").arg(k));
        Text5[k] = NewBox(Frame1[k], QStringLiteral("Text5_%1").arg(k));
        Label6[k] = NewLabel(Frame1[k], QStringLiteral("Label6_%1").arg(k));
        Combo3[k] = NewList(Frame1[k], QStringLiteral("Combo3_%1").arg(k));
        Label8[k] = NewLabel(Frame1[k], QStringLiteral("Label8_%1").arg(k));
        Text6[k] = NewBox(Frame1[k], QStringLiteral("Text6_%1").arg(k));
        for (QLineEdit* tone : {Text4[k], Text5[k]}) {
            FormValues::InstallFilter(tone, IsToneChar, {}, kToneBoxLength);
            connect(BoxFocus::Of(tone), &BoxFocus::lostFocus, tone, [tone] {
                FormValues::SetTextIfChanged(
                    tone, QString::fromStdString(LeaveToneText(tone->text().toStdString(), true)),
                    Handler::Run);
            });
        }
        FormValues::InstallFilter(Text6[k], FormValues::IsNameChar, {}, kDecodeNameLength);
        BoxFocus::Of(Text6[k]);
        // clicked reports the user's clicks and not setChecked, so code that sets the box calls
        // SetDecodeEnabled itself.
        connect(Check2[k], &QCheckBox::clicked, this,
                [this, k] { SetDecodeEnabled(k, Check2[k]->isChecked()); });

        auto* grid = new QGridLayout(Frame1[k]);
        grid->setHorizontalSpacing(Platform::TwipsToPixels(100));
        grid->addWidget(Check2[k], 0, 1);
        // A caption is its box's buddy: assistive technology reads it as the box's name.
        Label4[k]->setBuddy(Text4[k]);
        Label5[k]->setBuddy(Text5[k]);
        Label8[k]->setBuddy(Text6[k]);
        Label6[k]->setBuddy(Combo3[k]);
        grid->addWidget(Label4[k], 1, 0);
        grid->addWidget(Text4[k], 1, 1);
        grid->addWidget(Label5[k], 2, 0);
        grid->addWidget(Text5[k], 2, 1);
        grid->addWidget(Label6[k], 3, 0);
        grid->addWidget(Combo3[k], 3, 1);
        grid->addWidget(Label8[k], 4, 0);
        grid->addWidget(Text6[k], 4, 1);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(Frame1[k]);
        pageLayout->addStretch();
    }
    auto* page2 = new QVBoxLayout(tab2);
    page2->addWidget(SSTab2);
}

void Frm2Tone::ShowCaptions() {
    setWindowTitle(Option(60051));
    SSTab1->setTabText(0, Option(60043));
    // The call table is named after its page.
    BoxNames::Name(MSHFlexGrid1, {Option(60043)});
    SSTab1->setTabText(1, Option(60044));
    if (hasDecodes_) SSTab1->setTabText(2, Option(60044));
    Label1[0]->setText(Option(60045));
    Label1[1]->setText(Option(60046));
    Label1[2]->setText(Option(60047));
    Label1[3]->setText(Option(60048));
    Label1[4]->setText(Option(60307));
    Check1->setText(Option(60312));
    Label2[0]->setText(Option(60049));
    Label2[1]->setText(Option(60050));
    for (int i = 0; i < 4; ++i)
        Label3[i]->setText(QString(QChar('A' + i)) + Option(60056));
    Fill(Combo2[1], {ModFunLang::GetOptionText(60057), ModFunLang::GetOptionText(60058),
                     ModFunLang::GetOptionText(60059)});
    const QString decode = QString::fromStdString(ModFunLang::GetLangText(8146));
    for (int k = 0; k < (hasDecodes_ ? kDecodes : 0); ++k) {
        const QString title = decode + QStringLiteral(" %1").arg(k + 1);
        SSTab2->setTabText(k, title);
        Frame1[k]->setTitle(title);
        Check2[k]->setText(QString::fromStdString(ModFunLang::GetLangText(7511)));
        Label4[k]->setText(Option(60054));
        Label5[k]->setText(Option(60055));
        Label6[k]->setText(Option(60050));
        Label8[k]->setText(Option(60304));
    }
    CommandOK->setText(Option(60024));
    CommandCancel->setText(Option(60025));
    // The labels make the header items that InitCallGrid later measures and colours.
    MSHFlexGrid1->setHorizontalHeaderLabels({Option(60054), Option(60055), Option(60304)});
    cornerText_ = Option(60053); // the header of the number column
}

void Frm2Tone::InitComboLists() {
    for (int i : {0, 1, 2})
        Fill(Combo1[i], HalfSecondItems());
    Fill(Combo1[4], TenthsItems());
    Fill(Combo1[3], HundredsItems());
    Fill(Combo2[0], FormatItems());
    for (int k = 0; k < (hasDecodes_ ? kDecodes : 0); ++k) {
        Combo3[k]->clear();
        for (int i = 0; i < Combo2[1]->count(); ++i)
            Combo3[k]->addItem(Combo2[1]->itemText(i));
    }
}

void Frm2Tone::InitCallGrid() {
    QHeaderView* top = MSHFlexGrid1->horizontalHeader();
    QHeaderView* side = MSHFlexGrid1->verticalHeader();
    top->setMinimumHeight(Platform::TwipsToPixels(500));
    side->setMinimumWidth(Platform::TwipsToPixels(500));
    side->setDefaultAlignment(Qt::AlignCenter);
    top->setDefaultAlignment(Qt::AlignCenter);
    // The three call columns share the grid's width beside the number column; the
    // grid is made wide enough for the widest of their headers, measured bold as
    // the current cell's column header is drawn.
    const int beside = Platform::TwipsToPixels(500 + 300);
    int need = 0;
    for (int c = 0; c < 3; ++c)
        need = std::max(need, GridHeaders::TextWidth(top, c));
    // The widest header decides for all three columns. With need 120 and beside 50 the grid is at
    // least 3 * 120 + 50 = 410 wide and each column gets (410 - 50) / 3 = 120; if the grid's
    // minimum is already 500, each gets 150.
    MSHFlexGrid1->setMinimumWidth(std::max(MSHFlexGrid1->minimumWidth(), 3 * need + beside));
    const int width = (MSHFlexGrid1->minimumWidth() - beside) / 3;
    for (int c = 0; c < 3; ++c)
        MSHFlexGrid1->setColumnWidth(c, width);
    for (int c = 0; c < 3; ++c) {
        auto* header = MSHFlexGrid1->horizontalHeaderItem(c);
        if (!header) {
            header = new QTableWidgetItem;
            MSHFlexGrid1->setHorizontalHeaderItem(c, header);
        }
        header->setForeground(QColor(0, 0, 155));
    }
    for (int k = 1; k <= kCalls; ++k) {
        // The numbers shown start at 0, while k and the positions used by TextMatrix start at 1:
        // call row 1 is labelled 0.
        auto* number = new QTableWidgetItem(QString::number(k - 1));
        number->setForeground(QColor(0, 0, 255));
        MSHFlexGrid1->setVerticalHeaderItem(k - 1, number);
        for (int c = 0; c < 3; ++c) {
            // Each cell gets its item here because SetTextMatrix skips a cell without one.
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            MSHFlexGrid1->setItem(k - 1, c, cell);
        }
    }
}

// Reads the grid with its headers as row 0 and column 0: (0, 0) is the corner text, (0, 2) the
// second column's header, (3, 0) the number "2" and (3, 1) the table's item (2, 0). A position
// outside gives an empty text.
QString Frm2Tone::TextMatrix(int row, int col) const {
    if (row < 0 || row > kCalls || col < 0 || col > 3) return {};
    if (row == 0 && col == 0) return cornerText_;
    if (row == 0) {
        const QTableWidgetItem* header = MSHFlexGrid1->horizontalHeaderItem(col - 1);
        return header ? header->text() : QString();
    }
    if (col == 0) return QString::number(row - 1);
    const QTableWidgetItem* cell = MSHFlexGrid1->item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

void Frm2Tone::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 1 || row > kCalls || col < 1 || col > 3) return;
    if (QTableWidgetItem* cell = MSHFlexGrid1->item(row - 1, col - 1)) cell->setText(text);
}

// Qt's current row is -1 when there is none, so 0 stands for no row here; Col works the same way.
int Frm2Tone::Row() const {
    return MSHFlexGrid1->currentRow() + 1;
}

int Frm2Tone::Col() const {
    return MSHFlexGrid1->currentColumn() + 1;
}

// Moving to a different cell raises currentCellChanged at once, so MSHFlexGrid1_EnterCell, with
// its saving and opening, runs before this returns.
void Frm2Tone::SetCurrentCell(int row, int col) {
    MSHFlexGrid1->setCurrentCell(row - 1, col - 1);
}

void Frm2Tone::ShowTwoToneData() {
    TTwoToneData& t = gEditFunctionData.TwoToneData;
    for (int k = 0; k < (hasDecodes_ ? kDecodes : 0); ++k) {
        const TDecodeView d = ShowDecode(t.Decodes[static_cast<std::size_t>(k)]);
        Text4[k]->setText(QString::fromStdString(d.FirstTone));
        Text5[k]->setText(QString::fromStdString(d.SecondTone));
        // Indexes and checks are set silently, so the states that depend on them are brought up to
        // date by the direct calls to SetDecodeEnabled and Combo2_Click.
        FormValues::SetIndex(Combo3[k], d.Response, Handler::Silent);
        Text6[k]->setText(FromBytes(d.Name));
        FormValues::SetChecked(Check2[k], d.Valid, Handler::Silent);
        SetDecodeEnabled(k, d.Valid);
    }
    for (int k = 1; k <= kCalls; ++k) {
        const auto texts = CallRowTexts(t.Calls[static_cast<std::size_t>(k - 1)]);
        for (int c = 1; c <= 3; ++c)
            SetTextMatrix(k, c, FromBytes(texts[static_cast<std::size_t>(c - 1)]));
    }
    const THeaderView h = ShowHeader(t.Header);
    for (int i = 0; i < 2; ++i)
        FormValues::SetIndex(Combo2[i], h.Combo2[i], Handler::Silent);
    for (int i = 0; i < 5; ++i)
        FormValues::SetIndex(Combo1[i], h.Combo1[i], Handler::Silent);
    FormValues::SetChecked(Check1, h.SideTone, Handler::Silent);
    Combo2_Click(0);
    for (int i = 0; i < 4; ++i)
        Text2[i]->setText(QString::fromStdString(h.Tone[static_cast<std::size_t>(i)]));
}

void Frm2Tone::SetDecodeEnabled(int index, bool enabled) {
    if (!hasDecodes_ || index < 0 || index >= kDecodes) return;
    Text4[index]->setEnabled(enabled);
    Text5[index]->setEnabled(enabled);
    Combo3[index]->setEnabled(enabled);
    Text6[index]->setEnabled(enabled);
}

void Frm2Tone::Combo2_Click(int index) {
    if (index != 0) return;
    // All four boxes are disabled first, so a box used by the former format does not stay open;
    // then up to two that TonesOfFormat names are enabled. A negative number means no box, so a
    // result of 0 and -1 leaves just the first box enabled.
    for (QLineEdit* box : Text2)
        box->setEnabled(false);
    const TFormatTones f = TonesOfFormat(Combo2[0]->currentIndex());
    if (f.first >= 0) Text2[static_cast<std::size_t>(f.first)]->setEnabled(true);
    if (f.second >= 0) Text2[static_cast<std::size_t>(f.second)]->setEnabled(true);
}

void Frm2Tone::SaveGridCell(int row, int col) {
    // The callers pass the position the editor was opened on, not the grid's current cell, which
    // may already have moved on.
    if (CurEditRow <= 0 || CurEditCol <= 0 || row < 1 || row > kCalls) return;
    TTwoToneCall& call = gEditFunctionData.TwoToneData.Calls[static_cast<std::size_t>(row - 1)];
    // Column 3 is edited in Text3, columns 1 and 2 share Text1. The text is read even when the box
    // is hidden, so the box must still hold the text of this cell.
    const QLineEdit* editor = col == 3 ? Text3 : Text1;
    const TRowChange change = SaveCallCell(call, col, BoxText::ToBytesOrEmpty(editor->text()));
    // The result may flag any of the row's three cells, not just the edited one; the flagged ones
    // are shown again with the text that came back.
    for (int c = 1; c <= 3; ++c)
        if (change.set[static_cast<std::size_t>(c - 1)])
            SetTextMatrix(row, c, FromBytes(change.text[static_cast<std::size_t>(c - 1)]));
}

void Frm2Tone::OpenEditor(QLineEdit* editor, int row, int col) {
    QTableWidgetItem* cell = MSHFlexGrid1->item(row - 1, col - 1);
    editor->setText(cell ? cell->text() : QString());
    editor->setGeometry(MSHFlexGrid1->visualRect(MSHFlexGrid1->model()->index(row - 1, col - 1)));
    BoxNames::Name(editor, {TextMatrix(0, col), TextMatrix(row, 0)}); // the cell's column and number
    editor->show();
    editor->setFocus();
}

void Frm2Tone::MSHFlexGrid1_EnterCell() {
    if (!IsLoaded) return;
    const int row = Row();
    const int col = Col();
    if (row < 1 || col < 1) return;
    // A second tone or a name only for a row that has a first tone.
    if ((col == 2 || col == 3) && TextMatrix(row, 1).isEmpty() &&
        !(row == CurEditRow && CurEditCol == 1 && Numbers::IsNumeric(Text1->text().toStdString()))) {
        // The row has no first tone, neither stored nor just typed. With 1000 typed in column 1 of
        // an empty row, a click on column 2 passes: the cell is still empty, but Text1 holds a
        // number for that row. A click on column 2 of another empty row ends here; SetCurrentCell
        // runs this handler again for column 1, so nothing is left to do after it.
        SetCurrentCell(row, 1);
        return;
    }
    // The save must come first: it needs the old position and the old text in the editor, and
    // OpenEditor overwrites that text.
    SaveGridCell(CurEditRow, CurEditCol);
    CurEditRow = row;
    CurEditCol = col;
    Text1->hide();
    Text3->hide();
    OpenEditor(col == 3 ? Text3 : Text1, row, col);
}

// CurEditRow and CurEditCol are kept, so a later save writes the hidden box's unchanged text to
// the same cell again.
void Frm2Tone::MSHFlexGrid1_Scroll() {
    // The editor's text goes to the cell it was opened on.
    SaveGridCell(CurEditRow, CurEditCol);
    Text1->hide();
    Text3->hide();
}

void Frm2Tone::Text1_Enter() {
    const int row = Row();
    const int col = Col();
    // Enter on an empty first tone skips the row's other cells and goes to the next row's first
    // cell. row % kCalls + 1 wraps: the last row, kCalls, gives 0 + 1 = 1. The empty text is
    // stored by MSHFlexGrid1_EnterCell during the move.
    if (col == 1 && Text1->text().isEmpty()) {
        SetCurrentCell(row % kCalls + 1, 1);
        return;
    }
    // Stored before the move, so that MSHFlexGrid1_EnterCell finds the cell's new text when it
    // checks for a first tone. Column 2 needs no save here, because the move itself stores it.
    if (col == 1) SaveGridCell(CurEditRow, CurEditCol);
    if (col < 3) SetCurrentCell(row, col + 1);
}

// The name needs no save here: the move to the next row's first tone makes MSHFlexGrid1_EnterCell
// store Text3. After the last row it goes on with row 1.
void Frm2Tone::Text3_Enter() {
    SetCurrentCell(Row() % kCalls + 1, 1);
}

THeaderView Frm2Tone::HeaderView() const {
    THeaderView v;
    for (int i = 0; i < 5; ++i)
        v.Combo1[static_cast<std::size_t>(i)] = Combo1[i]->currentIndex();
    for (int i = 0; i < 2; ++i)
        v.Combo2[static_cast<std::size_t>(i)] = Combo2[i]->currentIndex();
    v.SideTone = Check1->isChecked();
    for (int i = 0; i < 4; ++i)
        v.Tone[static_cast<std::size_t>(i)] = Text2[i]->text().toStdString();
    return v;
}

void Frm2Tone::CommandOK_Click() {
    TTwoToneData& t = gEditFunctionData.TwoToneData;
    for (int k = 0; k < (hasDecodes_ ? kDecodes : 0); ++k) {
        TDecodeView d;
        d.Valid = Check2[k]->isChecked();
        d.FirstTone = Text4[k]->text().toStdString();
        d.SecondTone = Text5[k]->text().toStdString();
        d.Response = Combo3[k]->currentIndex();
        d.Name = BoxText::ToBytesOrEmpty(Text6[k]->text());
        GetDecodeData(d, t.Decodes[static_cast<std::size_t>(k)]);
    }
    THeaderView h = HeaderView();
    // The boxes are set from the view only after this call, so they show the tones it holds by
    // then.
    GetTwoToneHeader(h, t.Header);
    for (int i = 0; i < 4; ++i)
        Text2[i]->setText(QString::fromStdString(h.Tone[static_cast<std::size_t>(i)]));
    // Pressing OK changes no grid cell, so the text in an open editor is not in the copy yet; it
    // must be stored before the copy goes to gRadioData, or the last edit would be lost.
    SaveGridCell(CurEditRow, CurEditCol);
    gRadioData.FunctionData = gEditFunctionData;
    ModShowFreFun::ReCheckChannelSignal();
    accept();
}
