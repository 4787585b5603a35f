#include "mainwindow/MainGrids.h"

#include "core/ChannelListTexts.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "forms/ComboHelpers.h"
#include "forms/GridHeaders.h"
#include "forms/ModRidTextMenu.h"
#include "forms/Module1.h"
#include "forms/Twips.h"
#include "mainwindow/ChannelGridModel.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/GridAccessible.h"
#include "mainwindow/GridDelegate.h"
#include "mainwindow/GridTextModel.h"
#include "mainwindow/ReceiverGridModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>

#include <algorithm>

using Platform::TwipsToPixels;

namespace {

const QColor kHeaderTextColour(0, 0, 155);

// Data rows and data columns of the spare grid 1.
constexpr int kSpareRows = 129;
constexpr int kSpareCols = 2;
// Widths (twips) of the channel grid's data columns 1 to 11; column 12 takes the rest.
constexpr std::array<double, 11> kChannelColWidth = {1150, 1150, 900,  800,  1500, 1500,
                                                     1200, 1400, 1400, 1300, 600};
// The data column of the spare grid and of the FM and AM grids (twips).
constexpr double kSpareColWidth = 735;
constexpr double kReceiverColWidth = 1230;
// Columns whose width follows their texts (those above are then the least width):
// the frequency, name, step, signalling and ">>" columns of the channel grid.
constexpr std::array<int, 6> kFittedChannelCols = {1, 2, 3, 4, 10, 11};
// Room left beside the widest text of a column (pixels).
constexpr int kRoomBesideText = 6;
// The names assistive technology reads for the grids, as a sighted user reads
// them (language ids): the channel list, the FM radio, the AM air band. The
// spare grid is never shown and not named.
constexpr std::array<int, 4> kGridNameId = {3009, 0, 1022, 3400};

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

bool Shown(const QWidget* w) {
    return w && !w->isHidden();
}

void SetItem(QComboBox* combo, int index, const QString& text) {
    if (index < combo->count())
        combo->setItemText(index, text);
    else
        combo->addItem(text);
}

// Gives the items from index 0 on these texts: the items there take them, the
// rest are added in one go.
void SetItemTexts(QComboBox* combo, const QStringList& texts) {
    const int kept = std::min<int>(combo->count(), static_cast<int>(texts.size()));
    for (int i = 0; i < kept; ++i)
        combo->setItemText(i, texts[i]);
    if (kept < texts.size()) combo->addItems(texts.mid(kept));
}

void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const auto& s : items)
        texts << Utf8(s);
    combo->addItems(texts);
}

char32_t KeyCode(const QKeyEvent* e) {
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    return t.at(0).isHighSurrogate() && t.size() > 1 ? QChar::surrogateToUcs4(t.at(0), t.at(1))
                                                     : t.at(0).unicode();
}

bool IsEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool IsArrow(const QKeyEvent* e) {
    return e->key() == Qt::Key_Left || e->key() == Qt::Key_Up || e->key() == Qt::Key_Right ||
           e->key() == Qt::Key_Down;
}

// The width a column of a grid needs to show its header (every line of it, bold
// as the header draws the current cell's column) and the given cell texts whole,
// in the fonts the header and the cells are drawn in.
int TextWidth(const QTableView* g, int tableCol, const QStringList& cells) {
    int need = GridHeaders::TextWidth(g->horizontalHeader(), tableCol);
    const QFontMetrics cellFont = g->fontMetrics();
    const int cellMargin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (const QString& t : cells)
        need = std::max(need, cellFont.horizontalAdvance(t) + cellMargin);
    return need + kRoomBesideText;
}

// The longest texts a cell of a channel grid column can hold.
QStringList LongestChannelTexts(int col, const GridRules::GridTexts& t) {
    QStringList out;
    switch (col) {
    case 1:
    case 2:
        out << "000.00000";
        break;
    case 3:
        // Six bytes of a name: six wide capitals, or three Chinese characters.
        // These are measured only while the windows speak Chinese: in English the
        // Chinese font would be looked up for nothing at every start, as six Latin
        // capitals are at least as wide as three Chinese characters in a Latin font.
        out << "WWWWWW";
        if (gLanguage == 2) out << QString::fromUtf8("\u4e2d\u6587\u540d");
        break;
    case 4:
        for (const auto& step : t.steps)
            out << QString::fromStdString(step);
        break;
    case 10:
        out << QString::fromStdString(t.none) << "DTMF M16"
            << "2tone 31"
            << "5tone 99"
            << "MSK 31";
        break;
    case 11:
        out << ">>";
        break;
    default:
        break;
    }
    return out;
}

QLineEdit* MakeTextEditor(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->hide();
    return box;
}

// The channel editors take only typed characters: no paste by menu or drop and no
// composed input, which the key filter could not see.
void TypedOnly(QLineEdit* box) {
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
}

// An in-place list of a grid. Its open popup is wide enough for the longest item
// (in the texts of the moment: the language and the model change them), while
// the list itself keeps its cell's width. The popup's keys are seen by
// `watcher` when one is given: the filter goes onto the popup's view when the
// popup first opens (making the views at the start would cost every start, and
// most lists are never opened).
class GridList : public QComboBox {
public:
    GridList(QWidget* parent, QObject* watcher) : QComboBox(parent), watcher_(watcher) {}
    void showPopup() override {
        if (watcher_) view()->installEventFilter(watcher_);
        watcher_ = nullptr;
        view()->setMinimumWidth(PopupViewWidth());
        QComboBox::showPopup();
    }

private:
    // What the popup's view needs for its widest item: the width a list of this
    // style takes to show that text (the room beside an item's text is no more
    // than a closed list's), and the scroll bar when the list is longer than the
    // popup shows.
    int PopupViewWidth() {
        const QFontMetrics fm = view()->fontMetrics();
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        int need = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest, 0), this).width();
        if (count() > maxVisibleItems())
            need += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view()->verticalScrollBar());
        return need;
    }

    QObject* watcher_;
};

// A grid editor's list; `popupWatcher` sees the keys of its open popup.
QComboBox* MakeList(QWidget* parent, const char* name, QObject* popupWatcher = nullptr) {
    auto* combo = new GridList(parent, popupWatcher);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setMaxVisibleItems(12);
    combo->hide();
    return combo;
}

QAbstractButton* CornerOf(const QTableView* g) {
    return g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

MainGrids::MainGrids(QMainWindow* window, const EditDialogs& dialogs)
    : QObject(window), Window(window), Dialogs(dialogs) {}

MainGrids::~MainGrids() {
    // The views outlive this object by a moment: their editors' events stop here.
    for (GridDelegate* d : Delegates)
        if (d) d->EditorEvent = nullptr;
}

// ---------------------------------------------------------------- building

void MainGrids::CreateGrids(QWidget* centre) {
    for (int i = 0; i < 4; ++i) {
        QTableView* grid = new GridView(centre);
        grid->setObjectName(QStringLiteral("MSFlexGrid1_%1").arg(i));
        Module1::SetNameId(grid, kGridNameId[static_cast<std::size_t>(i)]);
        grid->setContextMenuPolicy(Qt::NoContextMenu);
        grid->horizontalHeader()->setMinimumHeight(TwipsToPixels(500));
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        grid->verticalHeader()->setMinimumWidth(TwipsToPixels(600));
        grid->verticalHeader()->hide(); // until ShowRowLabels
        MSFlexGrid1[static_cast<std::size_t>(i)] = grid;
    }
    // The spare grid is never filled nor shown: assistive technology does not meet it.
    GridAccess::KeepOff(MSFlexGrid1[1]);
    // Hidden lookup lists read by the grids.
    ComboCTCSS = new QComboBox(centre);
    ComboCTCSS->setObjectName("ComboCTCSS");
    ComboDCS = new QComboBox(centre);
    ComboDCS->setObjectName("ComboDCS");
    GridAccess::KeepOff(ComboCTCSS);
    GridAccess::KeepOff(ComboDCS);
}

void MainGrids::CreateEditors() {
    Channels = new ChannelGridModel(this);
    Spare = new GridTextModel(kSpareRows, kSpareCols, this);
    FmMemories = new ReceiverGridModel(ReceiverGridModel::Band::Fm, this);
    AmMemories = new ReceiverGridModel(ReceiverGridModel::Band::Am, this);

    for (int i = 0; i < 4; ++i) {
        QTableView* grid = MSFlexGrid1[static_cast<std::size_t>(i)];
        GridTextModel* model = ModelOf(i);
        grid->setModel(model);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->setTabKeyNavigation(false);
        grid->setCornerButtonEnabled(false);
        grid->setWordWrap(false);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        QAbstractButton* corner = CornerOf(grid);
        if (corner) {
            corner->installEventFilter(this);
            connect(model, &GridTextModel::CornerChanged, corner, [corner] { corner->update(); });
        }
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, i] { MSFlexGrid1_EnterCell(i); });
        connect(grid, &QAbstractItemView::clicked, this, [this, i] { MSFlexGrid1_Click(i); });
        connect(grid, &QAbstractItemView::doubleClicked, this, [this, i] { MSFlexGrid1_DblClick(i); });
        // The open editors stay over their cells while the grid scrolls.
        for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, grid,
                    [grid] { QMetaObject::invokeMethod(grid, "updateEditorGeometries"); });
        if (i != 1) {
            auto* delegate = new GridDelegate(grid);
            delegate->EditorEvent = [this](QWidget* editor, QEvent* event) {
                return EditorEvent(editor, event);
            };
            grid->setItemDelegate(delegate);
            Delegates[static_cast<std::size_t>(i)] = delegate;
        }
    }
    QTableView* channels = MSFlexGrid1[0];
    for (int c = 0; c < static_cast<int>(kChannelColWidth.size()); ++c)
        channels->setColumnWidth(c, TwipsToPixels(kChannelColWidth[static_cast<std::size_t>(c)]));
    // Column 6 shows the banks; a program without banks keeps it, hidden.
    channels->setColumnHidden(ModFreDataFun::kColBank - 1, !Edition::CurrentProfile().HasBanks);
    MSFlexGrid1[1]->setColumnWidth(0, TwipsToPixels(kSpareColWidth));
    MSFlexGrid1[2]->setColumnWidth(0, TwipsToPixels(kReceiverColWidth));
    MSFlexGrid1[3]->setColumnWidth(0, TwipsToPixels(kReceiverColWidth));

    QWidget* cells = channels->viewport();
    TextFreRx = MakeTextEditor(cells, "TextFreRx", 9);
    TextFreTx = MakeTextEditor(cells, "TextFreTx", 9);
    TextName = MakeTextEditor(cells, "TextName", 6);
    for (QLineEdit* box : {TextFreRx, TextFreTx, TextName})
        TypedOnly(box);
    ComboStep = MakeList(cells, "ComboStep");
    ComboWN = MakeList(cells, "ComboWN");
    ComboPower = MakeList(cells, "ComboPower");
    ComboDe_CTC_Type = MakeList(cells, "ComboDe_CTC_Type", this);
    ComboEn_CTC_Type = MakeList(cells, "ComboEn_CTC_Type", this);
    ComboDe_CTCSS = MakeList(cells, "ComboDe_CTCSS", this);
    ComboEn_CTCSS = MakeList(cells, "ComboEn_CTCSS", this);
    ComboDe_CDCSS = MakeList(cells, "ComboDe_CDCSS", this);
    ComboEn_CDCSS = MakeList(cells, "ComboEn_CDCSS", this);
    ComboOptSig = MakeList(cells, "ComboOptSig");

    // Fixed at design: the tone types 1 and 2, the 51 tones, the nine banks.
    for (QComboBox* type : {ComboDe_CTC_Type, ComboEn_CTC_Type}) {
        type->addItem(QString());
        type->addItem("CTCSS");
        type->addItem("DCS");
    }
    for (QComboBox* tones : {ComboDe_CTCSS, ComboEn_CTCSS})
        SetItems(tones, ChannelListTexts::CtcssTexts());
    // (The arrows in a tone list's open popup reach the window once it opens.)

    ListBank = new QListWidget(cells);
    ListBank->setObjectName("ListBank");
    for (int b = 1; b <= kBankCount; ++b) {
        auto* item = new QListWidgetItem(QStringLiteral("Bank %1").arg(b), ListBank);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    ListBank->resize(ListBank->width(), TwipsToPixels(GridRules::kBankEditorHeight));
    ListBank->hide();

    Text1 = MakeTextEditor(MSFlexGrid1[1]->viewport(), "Text1", 32767);
    Text2 = MakeTextEditor(MSFlexGrid1[2]->viewport(), "Text2", 6);
    Text3 = MakeTextEditor(MSFlexGrid1[3]->viewport(), "Text3", 8);
    Text2->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text3->setAttribute(Qt::WA_InputMethodEnabled, false);
    ModRidTextMenu::HookTextMenu(Text1);
    ModRidTextMenu::HookTextMenu(Text2);
    Combo1 = new QComboBox(Window->centralWidget());
    Combo1->setObjectName("Combo1");
    Combo1->hide();
    GridAccess::KeepOff(Combo1);

    using Kind = GridDelegate::Kind;
    GridDelegate* d = Delegates[0];
    for (QLineEdit* box : {TextFreRx, TextFreTx, TextName})
        d->AddEditor(box, Kind::Text);
    d->AddEditor(ComboStep, Kind::ListText);
    d->AddEditor(ComboPower, Kind::ListText);
    d->AddEditor(ComboWN, Kind::ListItem);
    d->AddEditor(ListBank, Kind::Banks);
    d->AddEditor(ComboDe_CTC_Type, Kind::ListItem);
    d->AddEditor(ComboEn_CTC_Type, Kind::ListItem);
    d->AddEditor(ComboDe_CTCSS, Kind::Ctcss);
    d->AddEditor(ComboEn_CTCSS, Kind::Ctcss);
    d->AddEditor(ComboDe_CDCSS, Kind::Dcs);
    d->AddEditor(ComboEn_CDCSS, Kind::Dcs);
    d->AddEditor(ComboOptSig, Kind::Signal);
    Delegates[2]->AddEditor(Text2, Kind::Text);
    Delegates[3]->AddEditor(Text3, Kind::Text);

    for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboOptSig, ComboDe_CTCSS, ComboEn_CTCSS,
                            ComboDe_CDCSS, ComboEn_CDCSS})
        connect(list, &QComboBox::activated, this, [this, list] { ListChoice(list); });
    for (QComboBox* type : {ComboDe_CTC_Type, ComboEn_CTC_Type})
        connect(type, &QComboBox::activated, this, [this, type] {
            // While the user moves through the open list the second stage waits.
            ToneTypeChoice(type, !type->view()->isVisible());
        });
    connect(ListBank, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ListBank_ItemCheck(ListBank->row(item)); });
}

void MainGrids::FillLookupLists() {
    SetItems(ComboCTCSS, ChannelListTexts::CtcssTexts());
    ComboDCS->clear();
    QStringList dcs;
    dcs.reserve(512);
    for (int i = 0; i < 512; ++i)
        dcs << Utf8(ChannelListTexts::DcsLookupText(i));
    ComboDCS->addItems(dcs);
    ComboCTCSS->hide();
    ComboDCS->hide();
}

GridTextModel* MainGrids::ModelOf(int grid) const {
    switch (grid) {
    case 0:
        return Channels;
    case 1:
        return Spare;
    case 2:
        return FmMemories;
    case 3:
        return AmMemories;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- cells

QString MainGrids::TextMatrix(int grid, int row, int col) const {
    const GridTextModel* model = ModelOf(grid);
    return model ? model->Text(row, col) : QString();
}

void MainGrids::ShowRowLabels() {
    for (QTableView* grid : MSFlexGrid1)
        grid->verticalHeader()->show();
}

void MainGrids::SetTextMatrix(int grid, int row, int col, const QString& text) {
    if (GridTextModel* model = ModelOf(grid)) model->SetText(row, col, text);
}

int MainGrids::GridRow(int grid) const {
    return MSFlexGrid1[static_cast<std::size_t>(grid)]->currentIndex().row() + 1;
}

int MainGrids::GridCol(int grid) const {
    return MSFlexGrid1[static_cast<std::size_t>(grid)]->currentIndex().column() + 1;
}

void MainGrids::SetGridCell(int grid, int row, int col) {
    QTableView* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
    g->setCurrentIndex(g->model()->index(row - 1, col - 1));
}

// ---------------------------------------------------------------- filling

void MainGrids::ShowListByData() {
    InitShowListContent();
    ReShowListByData();
    ReShowRadioListByData();
    ReShowAMListByData();
}

void MainGrids::InitShowListContent() {
    InitGridBusy = true;
    for (GridTextModel* model :
         {Spare, static_cast<GridTextModel*>(FmMemories), static_cast<GridTextModel*>(AmMemories)})
        model->Clear();
    LoadShowList();
    QStringList labels, more;
    for (int row = 1; row <= GridRules::kChannelRows; ++row) {
        labels << Utf8(GridRules::ChannelRowLabel(row));
        more << QStringLiteral(">>");
    }
    Channels->SetColumnTexts(0, 1, labels);
    Channels->SetColumnTexts(GridRules::kMoreCol, 1, more);
    labels.clear();
    for (int row = 1; row <= GridRules::kReceiverRows; ++row)
        labels << Utf8(GridRules::ReceiverRowLabel(row));
    for (GridTextModel* receiver : {FmMemories, AmMemories})
        receiver->SetColumnTexts(0, 1, labels);
    InitGridBusy = false;
}

void MainGrids::LoadShowList() {
    const std::vector<std::string> headers = GridRules::ChannelHeaderTexts();
    for (int c = 0; c < static_cast<int>(headers.size()); ++c)
        SetTextMatrix(0, 0, c, Utf8(headers[static_cast<std::size_t>(c)]).replace("\r\n", "\n"));
    SetItems(Combo1, ChannelListTexts::StepTexts());
    Text1->hide();
    // A closed FM editor stored nothing: its cell opens again when entered.
    CloseReceiverEditor(2);
    Combo1->hide();
    const std::vector<std::string> receiver = GridRules::ReceiverHeaderTexts();
    for (int grid : {2, 3})
        for (int c = 0; c < 2; ++c)
            SetTextMatrix(grid, 0, c, Utf8(receiver[static_cast<std::size_t>(c)]));
    ComboStep->clear();
    QStringList steps;
    for (int i = 0; i < Combo1->count(); ++i)
        steps << Combo1->itemText(i);
    ComboStep->addItems(steps);

    GridRules::GridTexts& texts = Channels->Texts;
    texts = GridRules::LoadGridTexts();
    const auto wn = GridRules::WNItems();
    SetItem(ComboWN, 0, Utf8(wn[0]));
    SetItem(ComboWN, 1, Utf8(wn[1]));
    SetItem(ComboPower, 0, Utf8(texts.powerHigh));
    SetItem(ComboPower, 1, Utf8(texts.powerLow));
    SetItem(ComboDe_CTC_Type, 0, Utf8(texts.none));
    SetItem(ComboEn_CTC_Type, 0, Utf8(texts.none));

    // The custom tone goes behind the 51 tones once.
    const int n = ComboDe_CTCSS->count();
    if (n > 0 && Numbers::IsNumeric(ComboDe_CTCSS->itemText(n - 1).toStdString())) {
        const QString custom = Utf8(ModFunLang::GetLangText(4031));
        SetItem(ComboCTCSS, n, custom);
        SetItem(ComboEn_CTCSS, n, custom);
        SetItem(ComboDe_CTCSS, n, custom);
    }

    ComboDe_CDCSS->clear();
    QStringList dcs;
    dcs.reserve(1024);
    for (int i = 0; i < 1024; ++i)
        dcs << Utf8(ChannelListTexts::DcsEditorText(i));
    SetItemTexts(ComboDe_CDCSS, dcs);
    SetItemTexts(ComboEn_CDCSS, dcs);
    LoadOptSigList();

    // The row writer reads the tones as the hidden lookup list holds them.
    texts.ctcss = ModPubFun::ComboItems(ComboCTCSS);

    // The columns whose width is not fixed show their header and their longest
    // text whole, in the language now shown; the others keep their width as long
    // as their header fits.
    QTableView* channels = MSFlexGrid1[0];
    for (int col = 1; col <= static_cast<int>(kChannelColWidth.size()); ++col) {
        const int least = TwipsToPixels(kChannelColWidth[static_cast<std::size_t>(col - 1)]);
        const bool fitted = std::ranges::find(kFittedChannelCols, col) != kFittedChannelCols.end();
        channels->setColumnWidth(
            col - 1, fitted ? std::max(least, TextWidth(channels, col - 1, LongestChannelTexts(col, texts)))
                            : GridHeaders::WidthFor(channels->horizontalHeader(), col - 1, least));
    }
    for (int grid : {2, 3}) {
        QTableView* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
        g->setColumnWidth(0, std::max(TwipsToPixels(kReceiverColWidth), TextWidth(g, 0, {"136.0000"})));
    }
}

void MainGrids::LoadOptSigList() {
    SetItems(ComboOptSig, GridRules::OptSigItems(gModel, GridRules::LoadGridTexts()));
}

void MainGrids::ReShowListByData() {
    Window->setWindowTitle(Utf8(GridRules::WindowCaption()));
    // The channels under an open editor may have been replaced (new data, an opened
    // file, a radio read): its text is dropped, never stored into the new data.
    for (QWidget* e : std::initializer_list<QWidget*>{
             TextFreRx, TextFreTx, TextName, ComboStep, ComboWN, ListBank, ComboPower, ComboDe_CTC_Type,
             ComboDe_CTCSS, ComboDe_CDCSS, ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, ComboOptSig})
        Delegates[0]->Close(e);
    Channels->ShowAll();
}

void MainGrids::ReShowRadioListByData() {
    // As for the channel grid: an open editor's text is not stored into new data.
    CloseReceiverEditor(2);
    FmMemories->ShowAll();
}

void MainGrids::ReShowAMListByData() {
    CloseReceiverEditor(3);
    AmMemories->ShowAll();
}

void MainGrids::CloseReceiverEditor(int grid) {
    const bool fm = grid == 2;
    Delegates[static_cast<std::size_t>(grid)]->Close(fm ? Text2 : Text3);
    (fm ? gFmEditRow : gAmEditRow) = 0;
    (fm ? gFmEditCol : gAmEditCol) = 0;
}

void MainGrids::ReShowGrid(int16_t index, int16_t row) {
    if (index == 0) {
        Channels->ShowRow(row);
    } else if (index == 2 || index == 3) {
        if (row < 1 || row > GridRules::kReceiverRows) return;
        ReceiverGridModel* model = index == 2 ? FmMemories : AmMemories;
        model->ShowRow(row);
        QLineEdit* editor = index == 2 ? Text2 : Text3;
        const int16_t editRow = index == 2 ? gFmEditRow : gAmEditRow;
        if (Shown(editor) && editRow == row) editor->setText(model->Text(row, 1));
    }
}

void MainGrids::ShowGridType(int16_t t) {
    // Open editors are committed and the receiver editors forgotten first.
    SaveOldData();
    SaveOldGridData(2);
    SaveOldGridData(3);
    Text1->hide();
    CloseReceiverEditor(2);
    CloseReceiverEditor(3);
    Combo1->hide();
    if (t < 0 || t > 3) return;
    for (int i = 0; i < 4; ++i)
        MSFlexGrid1[static_cast<std::size_t>(i)]->setVisible(i == t);
}

// ---------------------------------------------------------------- grid events

void MainGrids::MSFlexGrid1_EnterCell(int index) {
    if (!FormLoaded || InitGridBusy) return;
    if (index == 0) {
        if (!(GridCol(0) == 1 && GridRow(0) == gCurChannel && Shown(TextFreRx))) SaveOldData();
        return;
    }
    if (index != 2 && index != 3) return;
    const int row = GridRow(index);
    const int col = GridCol(index);
    if (row < 1 || col < 1) return;
    const bool fm = index == 2;
    (fm ? gFmEnterRow : gAmEnterRow) = static_cast<int16_t>(row);
    (fm ? gFmEnterCol : gAmEnterCol) = static_cast<int16_t>(col);
    int16_t& editRow = fm ? gFmEditRow : gAmEditRow;
    int16_t& editCol = fm ? gFmEditCol : gAmEditCol;
    if (row == editRow && col == editCol) return;
    QLineEdit* editor = fm ? Text2 : Text3;
    GridDelegate* delegate = Delegates[static_cast<std::size_t>(index)];
    GridTextModel* model = ModelOf(index);
    // The editor's cell becomes the entered one before the old text is stored, so
    // that a cell entered again while a warning is open stores nothing twice.
    const int16_t oldRow = editRow;
    const int16_t oldCol = editCol;
    const bool wasShown = Shown(editor);
    editRow = static_cast<int16_t>(row);
    editCol = static_cast<int16_t>(col);
    if (wasShown && oldRow > 0 && oldCol > 0) delegate->Commit(editor, model->Cell(oldRow, oldCol));
    if (editRow != row || editCol != col) return; // another cell was entered meanwhile
    delegate->Open(editor, model->Cell(row, col));
    // An editor that moved down with its Enter key keeps the focus: it is told
    // of as focused at its new cell.
    GridAccess::Refocused(editor);
    editor->selectAll();
}

void MainGrids::MSFlexGrid1_Click(int index) {
    if (DoubleClicked) {
        // The release that ends a double click is no click of its own.
        DoubleClicked = false;
        return;
    }
    MSFlexGrid1_EnterCell(index);
}

void MainGrids::SaveOldGridData(int index) {
    if (index != 2 && index != 3) return;
    const bool fm = index == 2;
    QLineEdit* editor = fm ? Text2 : Text3;
    const int16_t row = fm ? gFmEditRow : gAmEditRow;
    const int16_t col = fm ? gFmEditCol : gAmEditCol;
    if (row <= 0 || col <= 0 || !Shown(editor)) return;
    Delegates[static_cast<std::size_t>(index)]->Commit(editor, ModelOf(index)->Cell(row, col));
}

void MainGrids::MSFlexGrid1_DblClick(int index) {
    if (index != 0) return;
    const int row = GridRow(0);
    const int col = GridCol(0);
    if (row == 0 || col == 0) return;
    SaveOldData();
    gCurRow = static_cast<int16_t>(row);
    gCurCol = static_cast<int16_t>(col);
    gCurChannel = gCurRow;
    if (col == GridRules::kMoreCol) {
        ShowFrmCHEdit();
        return;
    }
    if (col < 1 || col > 10) return;

    if (col == ModFreDataFun::kColRxFre) {
        OpenText(TextFreRx);
        return;
    }
    if (!CheckRxFirst(gCurChannel)) return;
    switch (col) {
    case ModFreDataFun::kColTxFre:
        OpenText(TextFreTx);
        break;
    case ModFreDataFun::kColName:
        OpenText(TextName);
        break;
    case ModFreDataFun::kColStep:
        OpenList(ComboStep, false);
        break;
    case ModFreDataFun::kColWN:
        OpenList(ComboWN, false);
        break;
    case ModFreDataFun::kColBank:
        // Without banks the column is kept hidden and opens nothing.
        if (!Edition::CurrentProfile().HasBanks || gCurChannel > 200) return;
        OpenBanks();
        break;
    case ModFreDataFun::kColPower:
        OpenList(ComboPower, false);
        break;
    case ModFreDataFun::kColDecode:
        OpenList(ComboDe_CTC_Type, true);
        break;
    case ModFreDataFun::kColEncode:
        OpenList(ComboEn_CTC_Type, true);
        break;
    case ModFreDataFun::kColOptSig:
        OpenList(ComboOptSig, false);
        break;
    default:
        break;
    }
}

void MainGrids::OpenText(QLineEdit* box) {
    Delegates[0]->Open(box, Channels->Cell(gCurRow, gCurCol));
    if (box->text().isEmpty())
        box->setCursorPosition(0);
    else
        box->selectAll();
    box->setFocus();
}

void MainGrids::OpenList(QComboBox* list, bool busy) {
    if (busy) FillEditorBusy = true;
    Delegates[0]->Open(list, Channels->Cell(gCurRow, gCurCol));
    if (busy)
        FillEditorBusy = false;
    else if (Edition::CurrentProfile().GridListStoresOnOpen)
        ListChoice(list); // the selected item is stored as if it had been chosen
    // Otherwise the list shows the channel's value and stores only what the user picks.
    list->setFocus();
}

void MainGrids::OpenBanks() {
    FillEditorBusy = true;
    Delegates[0]->Open(ListBank, Channels->Cell(gCurRow, gCurCol));
    FillEditorBusy = false;
    ListBank->setFocus();
}

bool MainGrids::CheckRxFirst(int16_t row) {
    if (!TextMatrix(0, row, ModFreDataFun::kColRxFre).isEmpty()) return true;
    SetGridCell(0, row, ModFreDataFun::kColRxFre);
    MSFlexGrid1_DblClick(0);
    FillEditorBusy = false;
    return false;
}

void MainGrids::ShowFrmCHEdit() {
    // Without the single-channel dialog the ">>" column only records the cell.
    if (const TEditDialog* d = Dialogs.ChannelEditor(); d && d->Offered()) d->OpenChannel(Window, gCurRow);
}

void MainGrids::SaveOldData() {
    GridDelegate* d = Delegates[0];
    // Each editor is closed before its text is stored, so that a message shown by
    // the store cannot let a nested commit store the same text again.
    const std::pair<QLineEdit*, int> texts[] = {{TextFreRx, ModFreDataFun::kColRxFre},
                                                {TextFreTx, ModFreDataFun::kColTxFre},
                                                {TextName, ModFreDataFun::kColName}};
    for (const auto& [box, col] : texts) {
        if (!Shown(box)) continue;
        d->Close(box);
        if (gCurCol == col) d->Commit(box, Channels->Cell(gCurChannel, col));
        return;
    }
    for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboDe_CTC_Type, ComboDe_CTCSS, ComboDe_CDCSS,
                            ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, ComboOptSig}) {
        if (Shown(list)) {
            d->Close(list);
            return;
        }
    }
    if (Shown(ListBank)) d->Close(ListBank);
}

// ---------------------------------------------------------------- editor handlers

void MainGrids::ListChoice(QComboBox* combo) {
    const bool toneList =
        combo == ComboDe_CTCSS || combo == ComboDe_CDCSS || combo == ComboEn_CTCSS || combo == ComboEn_CDCSS;
    if (toneList && FillEditorBusy) return;
    using namespace ModFreDataFun;
    int col = 0;
    if (combo == ComboStep)
        col = kColStep;
    else if (combo == ComboWN)
        col = kColWN;
    else if (combo == ComboPower)
        col = kColPower;
    else if (combo == ComboOptSig)
        col = kColOptSig;
    else if (combo == ComboDe_CTCSS || combo == ComboDe_CDCSS)
        col = kColDecode;
    else if (combo == ComboEn_CTCSS || combo == ComboEn_CDCSS)
        col = kColEncode;
    else
        return;
    // The model stores the choice into channel gCurChannel and redraws its row.
    Delegates[0]->Commit(combo, Channels->Cell(gCurChannel, col));
}

void MainGrids::ToneTypeChoice(QComboBox* combo, bool openTones) {
    if (FillEditorBusy) return;
    const bool decode = combo == ComboDe_CTC_Type;
    Delegates[0]->Commit(
        combo, Channels->Cell(gCurChannel, decode ? ModFreDataFun::kColDecode : ModFreDataFun::kColEncode));
    if (openTones) ShowToneList(decode, 1);
}

void MainGrids::ShowToneList(bool decode, int mode) {
    if (mode != 1) return;
    QComboBox* type = decode ? ComboDe_CTC_Type : ComboEn_CTC_Type;
    QComboBox* list = nullptr;
    if (type->currentIndex() == 1)
        list = decode ? ComboDe_CTCSS : ComboEn_CTCSS;
    else if (type->currentIndex() == 2)
        list = decode ? ComboDe_CDCSS : ComboEn_CDCSS;
    else
        return;
    // The tone or code list takes the type list's place over the cell.
    FillEditorBusy = true;
    Delegates[0]->Open(
        list, Channels->Cell(gCurRow, decode ? ModFreDataFun::kColDecode : ModFreDataFun::kColEncode));
    FillEditorBusy = false;
    list->setFocus();
}

void MainGrids::ListBank_ItemCheck(int item) {
    if (FillEditorBusy || item < 0 || item >= kBankCount) return;
    const bool ticked = ListBank->item(item)->checkState() == Qt::Checked;
    const QModelIndex cell = Channels->Cell(gCurChannel, ModFreDataFun::kColBank);
    const int role = ticked ? ChannelGridModel::BankInRole : ChannelGridModel::BankOutRole;
    if (!Channels->setData(cell, item + 1, role) && ticked) {
        // A full bank takes the tick back; the handler runs again and stores nothing.
        ListBank->item(item)->setCheckState(Qt::Unchecked);
    }
}

void MainGrids::QueueTab() {
    // The focus moves on to the channel grid once the Enter key has been handled.
    QTimer::singleShot(0, this, [this] {
        if (MSFlexGrid1[0]->isVisible()) MSFlexGrid1[0]->setFocus(Qt::TabFocusReason);
    });
}

// ---------------------------------------------------------------- events

void MainGrids::PaintCorner(QWidget* corner, int grid) {
    // The corner cell (row 0, column 0) shows its header text.
    QPainter painter(corner);
    QStyleOptionHeader opt;
    opt.initFrom(corner);
    opt.rect = corner->rect();
    opt.text = TextMatrix(grid, 0, 0);
    opt.textAlignment = Qt::AlignCenter;
    opt.palette.setColor(QPalette::ButtonText, kHeaderTextColour);
    corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
}

bool MainGrids::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int i = 0; i < 4; ++i) {
        QTableView* g = MSFlexGrid1[static_cast<std::size_t>(i)];
        if (type == QEvent::Paint && watched->parent() == g && watched == CornerOf(g)) {
            PaintCorner(static_cast<QWidget*>(watched), i);
            return true;
        }
        // Mouse on the grids: a double click's closing release is no click.
        if (watched == g->viewport()) {
            if (type == QEvent::MouseButtonPress) DoubleClicked = false;
            if (type == QEvent::MouseButtonDblClick) DoubleClicked = true;
            return false;
        }
        if (watched == g && type == QEvent::KeyPress) return GridKey(i, static_cast<QKeyEvent*>(event));
    }
    if (type != QEvent::KeyPress) return false;
    for (QComboBox* tone :
         {ComboDe_CTC_Type, ComboEn_CTC_Type, ComboDe_CTCSS, ComboEn_CTCSS, ComboDe_CDCSS, ComboEn_CDCSS})
        if (watched == tone->view()) return ToneListPopupKey(tone, static_cast<QKeyEvent*>(event));
    return false;
}

bool MainGrids::GridKey(int grid, QKeyEvent* key) {
    QTableView* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
    // A key an editor over the cells did not take comes up to the grid: it is the
    // editor's key, not the grid's.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != g && g->isAncestorOf(focus)) return false;
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (grid == 0 && mods == Qt::ControlModifier) {
        const char k = key->key() == Qt::Key_C   ? 'C'
                       : key->key() == Qt::Key_X ? 'X'
                       : key->key() == Qt::Key_V ? 'V'
                                                 : 0;
        const int row = GridRow(0);
        if (GridRules::ClipboardKey(k, row)) ReShowGrid(0, static_cast<int16_t>(row));
        return false;
    }
    if (grid == 0 && IsEnter(key)) {
        MSFlexGrid1_DblClick(0);
        return false;
    }
    // Typing on a grid does not jump to a cell.
    const char32_t code = KeyCode(key);
    return code >= 32 && !(mods & (Qt::ControlModifier | Qt::AltModifier));
}

bool MainGrids::IsTypeList(const QComboBox* list) const {
    return list == ComboDe_CTC_Type || list == ComboEn_CTC_Type;
}

void MainGrids::ToneListChoice(QComboBox* tone) {
    // A type passed is stored; its tone or code list waits for Enter or a click.
    if (IsTypeList(tone))
        ToneTypeChoice(tone, false);
    else
        ListChoice(tone);
}

void MainGrids::ToneListArrow(QComboBox* tone, const QKeyEvent* key) {
    // The arrow moves the choice one item on, in the open list too; it is stored
    // as it passes.
    const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
    const int next = std::clamp(tone->currentIndex() + (back ? -1 : 1), 0, tone->count() - 1);
    if (next == tone->currentIndex()) return;
    {
        const QSignalBlocker block(tone);
        tone->setCurrentIndex(next);
    }
    tone->view()->setCurrentIndex(tone->model()->index(next, tone->modelColumn()));
    ToneListChoice(tone);
}

void MainGrids::ToneListEnter(QComboBox* tone) {
    // Enter commits (the list and its popup close, the grid takes the focus); a
    // type list then leads on to its tone or code list.
    SaveOldData();
    MSFlexGrid1[0]->setFocus();
    if (IsTypeList(tone)) ShowToneList(tone == ComboDe_CTC_Type, 1);
}

bool MainGrids::ToneListPopupKey(QComboBox* tone, const QKeyEvent* key) {
    if (IsArrow(key)) {
        ToneListArrow(tone, key);
        return true;
    }
    if (!IsEnter(key)) return false;
    // The item the open list highlights (moved to by other keys or the mouse) is
    // the one Enter takes.
    const QModelIndex lit = tone->view()->currentIndex();
    if (lit.isValid() && lit.row() != tone->currentIndex()) {
        {
            const QSignalBlocker block(tone);
            tone->setCurrentIndex(lit.row());
        }
        ToneListChoice(tone);
    }
    ToneListEnter(tone);
    return true;
}

bool MainGrids::EditorEvent(QWidget* editor, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        for (QLineEdit* box : {TextFreRx, TextFreTx, TextName, Text2, Text3})
            if (editor == box && !box->text().isEmpty()) box->selectAll();
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // The receiver cell editors: Enter moves down a row (storing as the cell is left).
    for (int i : {2, 3}) {
        QLineEdit* box = i == 2 ? Text2 : Text3;
        if (editor != box) continue;
        if (IsEnter(key)) {
            const int16_t row = i == 2 ? gFmEnterRow : gAmEnterRow;
            const int16_t col = i == 2 ? gFmEnterCol : gAmEnterCol;
            SetGridCell(i, GridRules::NextReceiverRow(row), std::max<int16_t>(col, 1));
            return true;
        }
        const char32_t code = KeyCode(key);
        return code != 0 && GridRules::FreKey(code) == GridRules::KeyAction::Drop;
    }

    // The channel grid's text editors.
    if (editor == TextFreRx || editor == TextFreTx || editor == TextName) {
        if (IsEnter(key)) {
            QueueTab();
            SaveOldData();
            return true;
        }
        const char32_t code = KeyCode(key);
        if (code == 0) return false;
        const auto action = editor == TextName ? GridRules::NameKey(code) : GridRules::FreKey(code);
        return action == GridRules::KeyAction::Drop;
    }

    // The tone lists: an arrow opens the list and moves the choice with the same
    // press; Enter commits (a type list then leads on to its tone or code list).
    for (QComboBox* tone :
         {ComboDe_CTC_Type, ComboEn_CTC_Type, ComboDe_CTCSS, ComboEn_CTCSS, ComboDe_CDCSS, ComboEn_CDCSS}) {
        if (editor != tone) continue;
        if (IsArrow(key)) {
            tone->showPopup();
            ToneListArrow(tone, key);
            return true;
        }
        if (IsEnter(key)) {
            ToneListEnter(tone);
            return true;
        }
        return false;
    }

    // The other lists: Enter commits and moves on.
    for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboOptSig}) {
        if (editor != list || !IsEnter(key)) continue;
        QueueTab();
        SaveOldData();
        return true;
    }
    return false;
}
