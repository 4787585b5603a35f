// The main window's grids: the channel grid with its in-place editors and
// clipboard keys, the FM and AM receiver grids with their cell editors. What a
// cell shows and what an edit stores are the rules of core/GridRules.h; this file
// places the editors, moves texts between widgets and those rules, and keeps the
// editors over their cells.
//
// The grids are QTableWidgets whose own headers stand for the fixed row 0 and the
// fixed column 0: grid row r, column c (both from 1) is table row r - 1, column c - 1.
#include "mainwindow/frmMain.h"

#include "mainwindow/EditDialogs.h"

#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "forms/ComboHelpers.h"
#include "forms/GridHeaders.h"
#include "forms/ModRidTextMenu.h"
#include "forms/Twips.h"
#include "mainwindow/logic/GridRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

using Platform::TwipsToPixels;

// Passes the events of the grids and their editors to the window.
class GridEventFilter : public QObject {
public:
    // The window is both the parent and the target, so the filter is deleted together with the
    // window it calls into.
    explicit GridEventFilter(frmMain* w) : QObject(w), w_(w) {}
    // A true result from GridEvent consumes the event, so the watched widget does not see it;
    // false lets the widget handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override { return w_->GridEvent(watched, event); }

private:
    frmMain* w_;
};

namespace {

const QColor kHeaderTextColour(0, 0, 155);
const QColor kLabelColour(0, 0, 255);
const QColor kEvenRowColour(250, 250, 240);
// Name of the dynamic property that holds the text of row 0, column 0. A QTableWidget has no item
// for its corner, so TextMatrix and SetTextMatrix keep the text here and the Paint branch of
// GridEvent draws it.
const char* const kCornerText = "cornerText";

// Data rows and data columns of grids 0 to 3 (the fixed row and column not counted).
constexpr std::array<int, 4> kDataRows = {GridRules::kChannelRows, 129, GridRules::kReceiverRows,
                                          GridRules::kReceiverRows};
// kChannelCols counts the fixed column too, which the vertical header stands for, so the table has
// one column less.
constexpr std::array<int, 4> kDataCols = {GridRules::kChannelCols - 1, 2, 1, 1};
// Widths (twips) of the channel grid's data columns 1 to 11; column 12 takes the rest.
constexpr std::array<double, 11> kChannelColWidth = {1150, 1150, 900,  800,  1500, 1500,
                                                     1200, 1400, 1400, 1300, 600};
// The data column of the FM and AM grids (twips).
constexpr double kReceiverColWidth = 1230;
// Columns whose width follows their texts (those above are then the least width):
// the frequency, name, step, signalling and ">>" columns of the channel grid.
constexpr std::array<int, 6> kFittedChannelCols = {1, 2, 3, 4, 10, 11};
// Room left beside the widest text of a column (pixels).
constexpr int kRoomBesideText = 6;

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

// Channel names are kept as GBK bytes; everything else the grids show is UTF-8.
QString FromRecordText(const std::string& bytes) {
    // The decoder is looked up by name and GBK depends on how Qt was built. Without it the bytes
    // are taken as Latin-1, one character for each byte, which ToRecordText turns back into the
    // same bytes, so a name that was not edited survives the round trip.
    QStringDecoder gbk("GBK");
    return gbk.isValid() ? QString(gbk(QByteArray::fromStdString(bytes))) : QString::fromLatin1(bytes);
}
std::string ToRecordText(const QString& text) {
    QStringEncoder gbk("GBK");
    // The fallback must stay the counterpart of the one in FromRecordText. In Latin-1 a typed
    // character that the set does not have cannot be kept.
    return gbk.isValid() ? QByteArray(gbk(text)).toStdString() : text.toLatin1().toStdString();
}

bool Shown(const QWidget* w) {
    // isHidden asks whether the widget itself was hidden, not whether it is on screen. An open
    // editor therefore still counts as shown while the window is minimised, and its text is still
    // stored by the next commit. A null pointer counts as not shown.
    return w && !w->isHidden();
}

void SetItem(QComboBox* combo, int index, const QString& text) {
    // Replacing the text in place keeps the list's length and its selected item. An index at or
    // past the end appends, wherever that is: index 5 on a list of three items becomes item 3.
    // Lists must therefore be filled in ascending order without gaps.
    if (index < combo->count())
        combo->setItemText(index, text);
    else
        combo->addItem(text);
}

void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const auto& s : items)
        combo->addItem(Utf8(s));
}

// The index ModPubFun::GetComboItem stands for: the index, or 0 outside the list.
int ItemIndexOr0(const QComboBox* combo, int index) {
    return index >= 0 && index < combo->count() ? index : 0;
}

char32_t KeyCode(const QKeyEvent* e) {
    // Works from the text of the key, so layout and Shift are already applied. Keys without text,
    // such as the arrows or a lone modifier, give 0, which the callers treat as "not a character"
    // and let pass.
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    // A character outside the basic plane arrives as two UTF-16 units and is joined into one code:
    // D83D DE00 becomes 1F600. A high surrogate on its own is returned as it is.
    return t.at(0).isHighSurrogate() && t.size() > 1 ? QChar::surrogateToUcs4(t.at(0), t.at(1))
                                                     : t.at(0).unicode();
}

bool IsEnter(const QKeyEvent* e) {
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; both must work alike
    // in the editors.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool IsArrow(const QKeyEvent* e) {
    return e->key() == Qt::Key_Left || e->key() == Qt::Key_Up || e->key() == Qt::Key_Right ||
           e->key() == Qt::Key_Down;
}

// The width a column of a grid needs to show its header (every line of it, bold
// as the header draws the current cell's column) and the given cell texts whole,
// in the fonts the header and the cells are drawn in.
int TextWidth(const QTableWidget* g, int tableCol, const QStringList& cells) {
    int need = GridHeaders::TextWidth(g->horizontalHeader(), tableCol);
    const QFontMetrics cellFont = g->fontMetrics();
    // The item view keeps this margin on both sides of a cell's text. With a style margin of 2 it
    // is 2 * (2 + 1) = 6 pixels, so a text 60 wide needs 66, and 72 with the room added at the
    // end. The header's own need is measured apart and gets no cell margin.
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
        out << "WWWWWW" << QString::fromUtf8("\u4e2d\u6587\u540d"); // six bytes of a name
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
    // Columns not listed above return an empty list, so TextWidth would measure their header
    // alone. A column added to kFittedChannelCols needs a case here as well.
    return out;
}

QLineEdit* MakeTextEditor(QWidget* parent, const char* name, int maxLength, QObject* filter) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    // The editor is owned by its parent, here a grid's viewport, so that its geometry is in the
    // same coordinates as CellRect. It stays hidden until a cell is opened; being shown is what
    // marks an editor as holding a text not yet stored.
    box->installEventFilter(filter);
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

QComboBox* MakeList(QWidget* parent, const char* name, QObject* filter) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setMaxVisibleItems(12);
    combo->installEventFilter(filter);
    combo->hide();
    return combo;
}

} // namespace

// ---------------------------------------------------------------- building

void frmMain::CreateGridEditors() {
    // The four grids, their viewports and the central widget must exist before this runs. The one
    // filter serves all watched widgets, and GridEvent tells them apart by comparing pointers.
    auto* filter = new GridEventFilter(this);
    GridFilter = filter;

    for (int i = 0; i < 4; ++i) {
        QTableWidget* grid = MSFlexGrid1[static_cast<std::size_t>(i)];
        grid->setRowCount(kDataRows[static_cast<std::size_t>(i)]);
        grid->setColumnCount(kDataCols[static_cast<std::size_t>(i)]);
        // Qt's own cell editing is switched off, since the window lays its own editors over the
        // cells and decides itself when a text is stored.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        // Tab leaves the grid instead of walking through its cells.
        grid->setTabKeyNavigation(false);
        grid->setCornerButtonEnabled(false);
        grid->setWordWrap(false);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Every header section and cell gets its item here, once. TextMatrix and SetTextMatrix use
        // the items without a null check, so rows or columns added later would need items before
        // their texts are touched.
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setHorizontalHeaderItem(c, new QTableWidgetItem);
        for (int r = 0; r < grid->rowCount(); ++r) {
            grid->setVerticalHeaderItem(r, new QTableWidgetItem);
            for (int c = 0; c < grid->columnCount(); ++c) {
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                grid->setItem(r, c, item);
            }
        }
        if (auto* corner = grid->findChild<QAbstractButton*>()) corner->installEventFilter(filter);
        grid->installEventFilter(filter);
        // Both the grid and its viewport are watched because Qt delivers key presses to the grid
        // and mouse events to the viewport.
        grid->viewport()->installEventFilter(filter);
        // A click on a new cell reaches the window twice, first as a changed current cell and then
        // as a click. MSFlexGrid1_EnterCell has to bear that second call; for the receiver grids
        // it returns early when the editor is already on that cell.
        connect(grid, &QTableWidget::currentCellChanged, this, [this, i] { MSFlexGrid1_EnterCell(i); });
        connect(grid, &QTableWidget::cellClicked, this, [this, i] { MSFlexGrid1_Click(i); });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, i] { MSFlexGrid1_DblClick(i); });
        // The editors are children of the viewport but are placed by hand, so after scrolling they
        // are put back over their cells.
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, i] { KeepEditorsOverCells(i); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, i] { KeepEditorsOverCells(i); });
    }
    for (int c = 0; c < static_cast<int>(kChannelColWidth.size()); ++c)
        MSFlexGrid1[0]->setColumnWidth(c, TwipsToPixels(kChannelColWidth[static_cast<std::size_t>(c)]));
    // Column 6 shows the banks; a program without banks keeps it, hidden.
    MSFlexGrid1[0]->setColumnHidden(ModFreDataFun::kColBank - 1, !Edition::CurrentProfile().HasBanks);
    MSFlexGrid1[1]->setColumnWidth(0, TwipsToPixels(735));
    MSFlexGrid1[2]->setColumnWidth(0, TwipsToPixels(kReceiverColWidth));
    MSFlexGrid1[3]->setColumnWidth(0, TwipsToPixels(kReceiverColWidth));

    QWidget* cells = MSFlexGrid1[0]->viewport();
    TextFreRx = MakeTextEditor(cells, "TextFreRx", 9, filter);
    TextFreTx = MakeTextEditor(cells, "TextFreTx", 9, filter);
    TextName = MakeTextEditor(cells, "TextName", 6, filter);
    for (QLineEdit* box : {TextFreRx, TextFreTx, TextName})
        TypedOnly(box);
    ComboStep = MakeList(cells, "ComboStep", filter);
    ComboWN = MakeList(cells, "ComboWN", filter);
    ComboPower = MakeList(cells, "ComboPower", filter);
    ComboDe_CTC_Type = MakeList(cells, "ComboDe_CTC_Type", filter);
    ComboEn_CTC_Type = MakeList(cells, "ComboEn_CTC_Type", filter);
    ComboDe_CTCSS = MakeList(cells, "ComboDe_CTCSS", filter);
    ComboEn_CTCSS = MakeList(cells, "ComboEn_CTCSS", filter);
    ComboDe_CDCSS = MakeList(cells, "ComboDe_CDCSS", filter);
    ComboEn_CDCSS = MakeList(cells, "ComboEn_CDCSS", filter);
    ComboOptSig = MakeList(cells, "ComboOptSig", filter);

    // Fixed at design: the tone types 1 and 2, the 51 tones, the nine banks.
    for (QComboBox* type : {ComboDe_CTC_Type, ComboEn_CTC_Type}) {
        type->addItem(QString());
        type->addItem("CTCSS");
        type->addItem("DCS");
    }
    for (QComboBox* tones : {ComboDe_CTCSS, ComboEn_CTCSS})
        for (const auto& t : GridRules::CtcssTexts())
            tones->addItem(Utf8(t));
    // While a list is open its view gets the key presses, not the combo box, so the arrow keys
    // must be caught there too. The filter installed last is asked first, so it sees them before
    // the popup's own handling.
    for (QComboBox* tone :
         {ComboDe_CTC_Type, ComboEn_CTC_Type, ComboDe_CTCSS, ComboEn_CTCSS, ComboDe_CDCSS, ComboEn_CDCSS})
        tone->view()->installEventFilter(filter);

    ListBank = new QListWidget(cells);
    ListBank->setObjectName("ListBank");
    for (int b = 1; b <= kBankCount; ++b) {
        auto* item = new QListWidgetItem(QStringLiteral("Bank %1").arg(b), ListBank);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // The ticks are set before itemChanged is connected further down, so building the list
        // does not run ListBank_ItemCheck.
        item->setCheckState(Qt::Unchecked);
    }
    // The height is all that matters here; position and width come from PlaceBankList when the
    // cell is opened.
    ListBank->resize(ListBank->width(), TwipsToPixels(GridRules::kBankEditorHeight));
    ListBank->installEventFilter(filter);
    ListBank->hide();

    Text1 = MakeTextEditor(MSFlexGrid1[1]->viewport(), "Text1", 32767, filter);
    Text2 = MakeTextEditor(MSFlexGrid1[2]->viewport(), "Text2", 6, filter);
    Text3 = MakeTextEditor(MSFlexGrid1[3]->viewport(), "Text3", 8, filter);
    Text2->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text3->setAttribute(Qt::WA_InputMethodEnabled, false);
    ModRidTextMenu::HookTextMenu(Text1);
    ModRidTextMenu::HookTextMenu(Text2);
    // Combo1 stays hidden. It holds the step texts, and LoadShowList copies them from it into
    // ComboStep.
    Combo1 = new QComboBox(centralWidget());
    Combo1->setObjectName("Combo1");
    Combo1->hide();

    // The signal activated comes from the user's choice, also when the same item is picked again,
    // and not from setCurrentIndex in code. Code that moves the selection and wants it stored has
    // to call ListChoice or ToneTypeChoice itself.
    for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboOptSig, ComboDe_CTCSS, ComboEn_CTCSS,
                            ComboDe_CDCSS, ComboEn_CDCSS})
        connect(list, &QComboBox::activated, this, [this, list] { ListChoice(list); });
    for (QComboBox* type : {ComboDe_CTC_Type, ComboEn_CTC_Type})
        connect(type, &QComboBox::activated, this, [this, type] { ToneTypeChoice(type); });
    // Unlike activated, itemChanged also comes when code sets a tick. Filling the bank list must
    // therefore run with FillEditorBusy set, or showing the banks would store them.
    connect(ListBank, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { ListBank_ItemCheck(ListBank->row(item)); });
}

// ---------------------------------------------------------------- cells

QString frmMain::TextMatrix(int grid, int row, int col) const {
    if (grid < 0 || grid > 3) return {};
    const QTableWidget* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
    // Rows and columns count from 1 with 0 as the header, so rowCount itself is still valid: with
    // 129 table rows, 129 is the last row and 130 gives an empty text.
    if (row < 0 || col < 0 || row > g->rowCount() || col > g->columnCount()) return {};
    if (row == 0 && col == 0) return g->property(kCornerText).toString();
    if (row == 0) return g->horizontalHeaderItem(col - 1)->text();
    if (col == 0) return g->verticalHeaderItem(row - 1)->text();
    return g->item(row - 1, col - 1)->text();
}

void frmMain::SetTextMatrix(int grid, int row, int col, const QString& text) {
    if (grid < 0 || grid > 3) return;
    QTableWidget* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
    if (row < 0 || col < 0 || row > g->rowCount() || col > g->columnCount()) return;
    QTableWidgetItem* item = nullptr;
    if (row == 0 && col == 0) {
        g->setProperty(kCornerText, text);
        // A changed property does not repaint the button by itself, so the new corner text would
        // not show until some other repaint.
        if (auto* corner = g->findChild<QAbstractButton*>()) corner->update();
        return;
    }
    if (row == 0)
        item = g->horizontalHeaderItem(col - 1);
    else if (col == 0)
        item = g->verticalHeaderItem(row - 1);
    else
        item = g->item(row - 1, col - 1);
    // Skipping an equal text spares the change signal and the repaint, which counts when all rows
    // are written again after a small change.
    if (item->text() != text) item->setText(text);
}

int frmMain::GridRow(int grid) const {
    // With no current cell Qt reports -1, so the result is 0. Callers test for 0 or for less than
    // 1 before they use the row; GridCol works the same way.
    return MSFlexGrid1[static_cast<std::size_t>(grid)]->currentRow() + 1;
}

int frmMain::GridCol(int grid) const {
    return MSFlexGrid1[static_cast<std::size_t>(grid)]->currentColumn() + 1;
}

void frmMain::SetGridCell(int grid, int row, int col) {
    // Moving to another cell emits currentCellChanged and so runs MSFlexGrid1_EnterCell before
    // this returns: an open editor may be stored or closed, and in the receiver grids the editor
    // moves to the new cell.
    MSFlexGrid1[static_cast<std::size_t>(grid)]->setCurrentCell(row - 1, col - 1);
}

QRect frmMain::CellRect(int grid, int row, int col) const {
    const QTableWidget* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
    // The rectangle is in viewport coordinates and already reflects the scroll position, so it can
    // be used directly as the geometry of an editor.
    return g->visualRect(g->model()->index(row - 1, col - 1));
}

// ---------------------------------------------------------------- filling

void frmMain::ShowListByData() {
    // This has to come first: it empties grids 1 to 3 and loads GridTexts, which the channel rows
    // are then written with.
    InitShowListContent();
    ReShowListByData();
    ReShowRadioListByData();
    ReShowAMListByData();
}

void frmMain::InitShowListContent() {
    // While the flag is set MSFlexGrid1_EnterCell does nothing, so a cell that becomes current
    // during the rebuild neither stores a text nor opens an editor. It has to be cleared again on
    // the way out, or the grids would stop reacting.
    InitGridBusy = true;
    for (int i = 1; i <= 3; ++i) {
        QTableWidget* g = MSFlexGrid1[static_cast<std::size_t>(i)];
        for (int r = 0; r < g->rowCount(); ++r) {
            g->verticalHeaderItem(r)->setText(QString());
            for (int c = 0; c < g->columnCount(); ++c) {
                g->item(r, c)->setText(QString());
                // An empty variant removes the cell's own background, so the grid's normal colour
                // shows until the banding below sets it again.
                g->item(r, c)->setData(Qt::BackgroundRole, QVariant());
            }
        }
        for (int c = 0; c < g->columnCount(); ++c)
            g->horizontalHeaderItem(c)->setText(QString());
        g->setProperty(kCornerText, QString());
    }
    for (QTableWidget* g : MSFlexGrid1) {
        // Painting is held back while the colours are set, so the grid is redrawn once and not for
        // each item.
        g->setUpdatesEnabled(false);
        for (int c = 0; c < g->columnCount(); ++c)
            g->horizontalHeaderItem(c)->setForeground(kHeaderTextColour);
        for (int r = 0; r < g->rowCount(); ++r) {
            g->verticalHeaderItem(r)->setForeground(kLabelColour);
            // Grid rows 2, 4, 6 ... are table rows 1, 3, 5 ...
            if (r % 2 == 1)
                for (int c = 0; c < g->columnCount(); ++c)
                    g->item(r, c)->setBackground(kEvenRowColour);
        }
        g->setUpdatesEnabled(true);
    }
    // Grid 0 was not emptied above: its headers are overwritten here, its labels and ">>" cells
    // just below, and its data columns later by WriteChannelRow.
    LoadShowList();
    for (int row = 1; row <= GridRules::kChannelRows; ++row) {
        SetTextMatrix(0, row, 0, Utf8(GridRules::ChannelRowLabel(row)));
        SetTextMatrix(0, row, GridRules::kMoreCol, QStringLiteral(">>"));
    }
    for (int grid : {2, 3})
        for (int row = 1; row <= GridRules::kReceiverRows; ++row)
            SetTextMatrix(grid, row, 0, Utf8(GridRules::ReceiverRowLabel(row)));
    InitGridBusy = false;
}

void frmMain::LoadShowList() {
    const std::vector<std::string> headers = GridRules::ChannelHeaderTexts();
    // Headers may have several lines. The text rules separate them with CR LF, while the Qt header
    // wants a plain line feed.
    for (int c = 0; c < static_cast<int>(headers.size()); ++c)
        SetTextMatrix(0, 0, c, Utf8(headers[static_cast<std::size_t>(c)]).replace("\r\n", "\n"));
    SetItems(Combo1, GridRules::StepTexts());
    Text1->hide();
    Text2->hide();
    Combo1->hide();
    // A hidden FM editor stored nothing: its cell opens again when entered.
    gFmEditRow = 0;
    gFmEditCol = 0;
    const std::vector<std::string> receiver = GridRules::ReceiverHeaderTexts();
    for (int grid : {2, 3})
        for (int c = 0; c < 2; ++c)
            SetTextMatrix(grid, 0, c, Utf8(receiver[static_cast<std::size_t>(c)]));
    ComboStep->clear();
    for (int i = 0; i < Combo1->count(); ++i)
        ComboStep->addItem(Combo1->itemText(i));

    // The whole structure is replaced, which also drops the tone list in it. That is why
    // GridTexts.ctcss is filled again further down, once the tone lists are complete.
    GridTexts = GridRules::LoadGridTexts();
    const auto wn = GridRules::WNItems();
    SetItem(ComboWN, 0, Utf8(wn[0]));
    SetItem(ComboWN, 1, Utf8(wn[1]));
    SetItem(ComboPower, 0, Utf8(GridTexts.powerHigh));
    SetItem(ComboPower, 1, Utf8(GridTexts.powerLow));
    SetItem(ComboDe_CTC_Type, 0, Utf8(GridTexts.none));
    SetItem(ComboEn_CTC_Type, 0, Utf8(GridTexts.none));

    // The custom tone goes behind the 51 tones once.
    const int n = ComboDe_CTCSS->count();
    // The last item tells whether the custom entry is already there. After building it is a
    // number, so the entry is appended at index n; on a later call the last item is the custom
    // text, which is not numeric, and nothing is added. Without the test each reload would make
    // the lists longer.
    if (n > 0 && Numbers::IsNumeric(ComboDe_CTCSS->itemText(n - 1).toStdString())) {
        const QString custom = Utf8(ModFunLang::GetLangText(4031));
        SetItem(ComboCTCSS, n, custom);
        SetItem(ComboEn_CTCSS, n, custom);
        SetItem(ComboDe_CTCSS, n, custom);
    }

    ComboDe_CDCSS->clear();
    for (int i = 0; i < 1024; ++i) {
        // Item i stands for code i, because ListChoice stores the index itself. The order of the
        // 1024 items is therefore part of the data format and must not be sorted or thinned out.
        const QString t = Utf8(GridRules::DcsEditorText(i));
        SetItem(ComboDe_CDCSS, i, t);
        SetItem(ComboEn_CDCSS, i, t);
    }
    LoadOptSigList();

    // The row writer reads the tones as the hidden lookup list holds them.
    GridTexts.ctcss = ModPubFun::ComboItems(ComboCTCSS);

    // The columns whose width is not fixed show their header and their longest
    // text whole, in the language now shown; the others keep their width as long
    // as their header fits.
    QTableWidget* channels = MSFlexGrid1[0];
    for (int col = 1; col <= static_cast<int>(kChannelColWidth.size()); ++col) {
        const int least = TwipsToPixels(kChannelColWidth[static_cast<std::size_t>(col - 1)]);
        const bool fitted = std::ranges::find(kFittedChannelCols, col) != kFittedChannelCols.end();
        channels->setColumnWidth(
            col - 1, fitted
                         ? std::max(least, TextWidth(channels, col - 1, LongestChannelTexts(col, GridTexts)))
                         : GridHeaders::WidthFor(channels->horizontalHeader(), col - 1, least));
    }
    for (int grid : {2, 3}) {
        QTableWidget* g = MSFlexGrid1[static_cast<std::size_t>(grid)];
        g->setColumnWidth(0, std::max(TwipsToPixels(kReceiverColWidth), TextWidth(g, 0, {"136.0000"})));
    }
}

void frmMain::LoadOptSigList() {
    // Which signalling items exist depends on the model, so an item's index says nothing about its
    // type. ListChoice converts the text of the item for that reason instead of storing the index.
    SetItems(ComboOptSig, GridRules::OptSigItems(gModel, GridRules::LoadGridTexts()));
}

void frmMain::WriteChannelRow(int row, const TChannel* c) {
    // No record for the row means an unused channel: its data cells are emptied, while the label
    // in column 0 and the ">>" cell stay.
    if (!c) {
        for (int col = 1; col <= 10; ++col)
            SetTextMatrix(0, row, col, QString());
        return;
    }
    const GridRules::RowTexts texts = GridRules::ChannelRowTexts(*c, gRadioData.GroupData, gModel, GridTexts);
    for (int col = 1; col <= 10; ++col) {
        const auto& t = texts[static_cast<std::size_t>(col)];
        // A text without a value means "leave the cell as it is", which differs from an empty
        // text, which clears it.
        if (!t) continue;
        // The name is the one column whose text comes as GBK bytes. Reading it as UTF-8 would
        // garble Chinese names.
        SetTextMatrix(0, row, col, col == ModFreDataFun::kColName ? FromRecordText(*t) : Utf8(*t));
    }
}

void frmMain::ReShowListByData() {
    setWindowTitle(Utf8(GridRules::WindowCaption()));
    // The channels under an open editor may have been replaced (new data, an opened
    // file, a radio read): its text is dropped, never stored into the new data.
    for (QWidget* e : ChannelEditors())
        e->hide();
    QTableWidget* g = MSFlexGrid1[0];
    g->setUpdatesEnabled(false);
    // The records are matched to the rows once for the whole grid. A row without a record has a
    // negative index and is passed on as null. ReShowGrid looks up a single row with
    // FindRowChannel instead.
    const auto rows = GridRules::RowRecords(gChannel, gRadioData.ChannelCount);
    for (int row = 1; row <= GridRules::kChannelRows; ++row) {
        const int index = rows[static_cast<std::size_t>(row)];
        WriteChannelRow(row, index >= 0 ? &gChannel[static_cast<std::size_t>(index)] : nullptr);
    }
    g->setUpdatesEnabled(true);
}

void frmMain::ReShowRadioListByData() {
    // As for the channel grid: an open editor's text is not stored into new data.
    Text2->hide();
    gFmEditRow = 0;
    gFmEditCol = 0;
    for (int i = 0; i < kFmMemoryCount; ++i)
        SetTextMatrix(2, i + 1, 1, Utf8(GridRules::FmCellText(i)));
}

void frmMain::ReShowAMListByData() {
    Text3->hide();
    gAmEditRow = 0;
    gAmEditCol = 0;
    for (int i = 0; i < kAmMemoryCount; ++i)
        SetTextMatrix(3, i + 1, 1, Utf8(GridRules::AmCellText(i)));
}

// Redraws one row after a change. Index 0 is the channel grid, 2 and 3 are FM and AM; other
// indexes and rows outside the grid are ignored. The row counts from 1, while the receiver
// memories count from 0, so row 1 shows memory 0.
void frmMain::ReShowGrid(int16_t index, int16_t row, int16_t) {
    if (index == 0) {
        if (row < 1 || row > GridRules::kChannelRows) return;
        WriteChannelRow(row, GridRules::FindRowChannel(row));
    } else if (index == 2 || index == 3) {
        if (row < 1 || row > GridRules::kReceiverRows) return;
        const QString text = Utf8(index == 2 ? GridRules::FmRowText(row - 1) : GridRules::AmRowText(row - 1));
        SetTextMatrix(index, row, 1, text);
        QLineEdit* editor = index == 2 ? Text2 : Text3;
        const int16_t editRow = index == 2 ? gFmEditRow : gAmEditRow;
        // An editor open on this row takes the new text too. Otherwise leaving the cell would
        // store the old text over the value that has just changed.
        if (Shown(editor) && editRow == row) editor->setText(text);
    }
}

// ---------------------------------------------------------------- grid events

void frmMain::MSFlexGrid1_EnterCell(int index) {
    if (!FormLoaded || InitGridBusy) return;
    if (index == 0) {
        // Entering any channel cell commits the open editor. The exception is the receive
        // frequency editor on its own cell, which must stay open when that same cell is entered
        // again.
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
    // The editor already belongs to this cell. Going on would store its text and put the cell's
    // text back over what the user is typing.
    if (row == editRow && col == editCol) return;
    QLineEdit* editor = fm ? Text2 : Text3;
    // The editor's cell becomes the entered one before the old text is stored, so
    // that a cell entered again while a warning is open stores nothing twice.
    const int16_t oldRow = editRow;
    const int16_t oldCol = editCol;
    const QString oldText = editor->text();
    const bool wasShown = Shown(editor);
    // For example, with the editor on row 3 and row 5 entered, oldRow keeps 3 and editRow becomes
    // 5. The typed text is then stored into row 3, after which the editor is placed on row 5 and
    // filled with that row's text.
    editRow = static_cast<int16_t>(row);
    editCol = static_cast<int16_t>(col);
    if (wasShown && oldRow > 0 && oldCol > 0) {
        const std::string typed = oldText.toStdString();
        const GridRules::StoreResult r =
            fm ? GridRules::StoreFmCell(oldRow, typed) : GridRules::StoreAmCell(oldRow, typed);
        // When the text was not accepted the old cell keeps what it showed, and the typed text is
        // lost as the editor moves on.
        if (r.status == GridRules::StoreStatus::Stored)
            SetTextMatrix(index, oldRow, oldCol, Utf8(r.cellText));
    }
    if (editRow != row || editCol != col) return; // another cell was entered meanwhile
    PlaceEditor(editor, index, row, col, true);
    editor->setText(TextMatrix(index, row, col));
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

void frmMain::MSFlexGrid1_Click(int index) {
    // The flag is set by GridEvent on the double click's press. Without this test the release that
    // follows would run MSFlexGrid1_EnterCell, and SaveOldData would close most editors right
    // after the double click had opened them.
    if (DoubleClicked) {
        // The release that ends a double click is no click of its own.
        DoubleClicked = false;
        return;
    }
    MSFlexGrid1_EnterCell(index);
}

// Stores the open FM or AM editor without moving or hiding it, so the user can go on typing in the
// same cell. Does nothing when no cell is being edited.
void frmMain::SaveOldGridData(int index) {
    if (index != 2 && index != 3) return;
    const bool fm = index == 2;
    QLineEdit* editor = fm ? Text2 : Text3;
    const int16_t row = fm ? gFmEditRow : gAmEditRow;
    const int16_t col = fm ? gFmEditCol : gAmEditCol;
    if (row <= 0 || col <= 0 || !Shown(editor)) return;
    const std::string typed = editor->text().toStdString();
    const GridRules::StoreResult r =
        fm ? GridRules::StoreFmCell(row, typed) : GridRules::StoreAmCell(row, typed);
    if (r.status == GridRules::StoreStatus::Stored) SetTextMatrix(index, row, col, Utf8(r.cellText));
}

void frmMain::MSFlexGrid1_DblClick(int index) {
    if (index != 0) return;
    const int row = GridRow(0);
    const int col = GridCol(0);
    if (row == 0 || col == 0) return;
    // Must run before the three assignments below: SaveOldData stores into gCurChannel and checks
    // gCurCol, which still have to name the cell being left. Set earlier, the old text would go to
    // the new channel or be dropped.
    SaveOldData();
    gCurRow = static_cast<int16_t>(row);
    gCurCol = static_cast<int16_t>(col);
    gCurChannel = gCurRow;
    if (col == GridRules::kMoreCol) {
        ShowFrmCHEdit();
        return;
    }
    if (col < 1 || col > 10) return;

    const QString cell = TextMatrix(0, row, col);
    auto openText = [&](QLineEdit* box) {
        PlaceEditor(box, 0, row, col, true);
        box->show();
        box->setText(cell);
        if (cell.isEmpty())
            box->setCursorPosition(0);
        else
            box->selectAll();
        box->setFocus();
    };
    // With busy set the list just shows the channel's value. That is for the tone type lists,
    // where choosing a type is followed by a second list, so nothing may be stored on opening. The
    // other lists follow the edition's rule below.
    auto openList = [&](QComboBox* list, int item, bool busy) {
        PlaceEditor(list, 0, row, col, false);
        list->show();
        if (busy) FillEditorBusy = true;
        {
            const QSignalBlocker block(list);
            list->setCurrentIndex(item);
        }
        if (busy)
            FillEditorBusy = false;
        else if (!Edition::IsEditionB())
            ListChoice(list); // edition A stores the selected item as if it had been chosen
        // Edition B shows the channel's value and stores only what the user picks.
        list->setFocus();
    };

    // This column is handled before CheckRxFirst because it is the one a channel without a receive
    // frequency may open. It also ends the recursion: CheckRxFirst calls this method again with
    // the receive column current.
    if (col == ModFreDataFun::kColRxFre) {
        openText(TextFreRx);
        return;
    }
    if (!CheckRxFirst(gCurChannel)) return;
    // The row may have no record, so the null test on c in the cases below selects the item for
    // value 0.
    const TChannel* c = GridRules::FindRowChannel(gCurChannel);
    switch (col) {
    case ModFreDataFun::kColTxFre:
        openText(TextFreTx);
        break;
    case ModFreDataFun::kColName:
        openText(TextName);
        break;
    case ModFreDataFun::kColStep:
        openList(ComboStep, ComboStep->findText(ModPubFun::FindComboItem(ComboStep, cell)), false);
        break;
    case ModFreDataFun::kColWN:
        openList(ComboWN, GridRules::WNItemOf(c ? c->WN : 0), false);
        break;
    case ModFreDataFun::kColBank:
        // Without banks the column is kept hidden and opens nothing.
        if (!Edition::CurrentProfile().HasBanks || gCurChannel > 200) return;
        PlaceBankList();
        ListBank->show();
        // Setting the ticks emits itemChanged for each bank that changes. The flag makes
        // ListBank_ItemCheck ignore them, so opening the list does not alter the channel's banks.
        FillEditorBusy = true;
        {
            std::vector<bool> ticks(kBankCount, false);
            for (int b = 0; b < kBankCount; ++b)
                ticks[static_cast<std::size_t>(b)] = ListBank->item(b)->checkState() == Qt::Checked;
            ModGroup::ShowGroupList(gCurChannel, ticks);
            for (int b = 0; b < kBankCount; ++b)
                ListBank->item(b)->setCheckState(ticks[static_cast<std::size_t>(b)] ? Qt::Checked
                                                                                    : Qt::Unchecked);
        }
        FillEditorBusy = false;
        ListBank->setFocus();
        break;
    case ModFreDataFun::kColPower:
        openList(ComboPower, ComboPower->findText(ModPubFun::FindComboItem(ComboPower, cell)), false);
        break;
    case ModFreDataFun::kColDecode:
        openList(ComboDe_CTC_Type,
                 ItemIndexOr0(ComboDe_CTC_Type, ModFreDataFun::GetToneByName(gCurChannel, "De_CTC_Type")),
                 true);
        break;
    case ModFreDataFun::kColEncode:
        openList(ComboEn_CTC_Type,
                 ItemIndexOr0(ComboEn_CTC_Type, ModFreDataFun::GetToneByName(gCurChannel, "En_CTC_Type")),
                 true);
        break;
    case ModFreDataFun::kColOptSig:
        openList(ComboOptSig,
                 ItemIndexOr0(ComboOptSig, GridRules::OptSigItemOf(c ? c->OptSig : 0, gModel, GridTexts)),
                 false);
        break;
    default:
        break;
    }
}

// Tells whether other columns of the row may be edited. When the receive frequency is empty, it
// moves to that cell, opens its editor and returns false, and the caller must stop: the current
// cell and gCurCol now belong to the receive column.
bool frmMain::CheckRxFirst(int16_t row) {
    if (!TextMatrix(0, row, ModFreDataFun::kColRxFre).isEmpty()) return true;
    SetGridCell(0, row, ModFreDataFun::kColRxFre);
    MSFlexGrid1_DblClick(0);
    FillEditorBusy = false;
    return false;
}

void frmMain::ShowFrmCHEdit() {
    // Without the single-channel dialog the ">>" column only records the cell.
    const EditDialogs& dialogs = frmMainDialogs();
    if (dialogs.Channel) dialogs.Channel(gCurRow);
}

// Closes whichever channel editor is open. At most one is, so the method returns after the first
// it finds. It relies on gCurChannel and gCurCol naming the cell the editor was opened for; a text
// whose column no longer matches is dropped.
void frmMain::SaveOldData() {
    // Each editor is hidden before its text is stored, so that a message shown by
    // the store cannot let a nested commit store the same text again.
    if (Shown(TextFreRx)) {
        const QString text = TextFreRx->text();
        TextFreRx->hide();
        if (gCurCol == ModFreDataFun::kColRxFre) {
            GridRules::CommitRxText(gCurChannel, text.toStdString());
            // Redrawn whatever the commit did, so the cell shows the value the channel really
            // holds and not the typed text.
            ReShowGrid(0, gCurChannel, 0);
        }
        return;
    }
    if (Shown(TextFreTx)) {
        const QString text = TextFreTx->text();
        TextFreTx->hide();
        if (gCurCol == ModFreDataFun::kColTxFre) {
            GridRules::CommitTxText(gCurChannel, text.toStdString());
            ReShowGrid(0, gCurChannel, 0);
        }
        return;
    }
    if (Shown(TextName)) {
        const QString text = TextName->text();
        TextName->hide();
        if (gCurCol == ModFreDataFun::kColName) {
            // The name goes back as GBK bytes, the form in which the records keep it; the
            // frequencies are plain digits and need no conversion.
            GridRules::CommitNameText(gCurChannel, ToRecordText(text));
            ReShowGrid(0, gCurChannel, 0);
        }
        return;
    }
    for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboDe_CTC_Type, ComboDe_CTCSS, ComboDe_CDCSS,
                            ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, ComboOptSig}) {
        if (Shown(list)) {
            // Lists have nothing to store here. ListChoice and ToneTypeChoice stored the item when
            // it was chosen, and ListBank_ItemCheck does the same for the ticks, so closing is
            // enough. The popup is closed first because it is a window of its own.
            list->hidePopup();
            list->hide();
            return;
        }
    }
    if (Shown(ListBank)) ListBank->hide();
}

// ---------------------------------------------------------------- placing

void frmMain::PlaceEditor(QWidget* editor, int grid, int row, int col, bool cellHeight) {
    const QRect r = CellRect(grid, row, col);
    // Text boxes fill the cell. Lists keep their natural height, which may be more than the row's,
    // and so can overlap the row below.
    const int h = cellHeight ? r.height() : editor->sizeHint().height();
    editor->setGeometry(r.x(), r.y(), r.width(), h);
}

void frmMain::PlaceBankList() {
    const QRect r = CellRect(0, gCurRow, ModFreDataFun::kColBank);
    const int h = TwipsToPixels(GridRules::kBankEditorHeight);
    const int bottom = MSFlexGrid1[0]->viewport()->height();
    int top = r.y();
    // A list that would run past the lower edge is moved up until it just fits. In a viewport 400
    // high, a list of height 180 for a row at 300 would end at 480, so it starts at 220 instead.
    if (bottom < top + h) top = bottom - h;
    ListBank->setGeometry(r.x(), top, r.width(), h);
}

std::vector<QWidget*> frmMain::ChannelEditors() const {
    return {TextFreRx,        TextFreTx,     TextName,         ComboStep,     ComboWN,
            ListBank,         ComboPower,    ComboDe_CTC_Type, ComboDe_CTCSS, ComboDe_CDCSS,
            ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS,    ComboOptSig};
}

void frmMain::KeepEditorsOverCells(int grid) {
    // gCurRow and gCurCol are 0 until a channel cell has been opened, and then there is nothing to
    // place. The receiver editors keep their own cell in the gFmEdit and gAmEdit pairs, since they
    // can stay open while another grid is used.
    if (grid == 0 && gCurRow > 0 && gCurCol > 0) {
        for (QLineEdit* box : {TextFreRx, TextFreTx, TextName})
            if (Shown(box)) PlaceEditor(box, 0, gCurRow, gCurCol, true);
        for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboDe_CTC_Type, ComboDe_CTCSS,
                                ComboDe_CDCSS, ComboEn_CTC_Type, ComboEn_CTCSS, ComboEn_CDCSS, ComboOptSig})
            if (Shown(list)) PlaceEditor(list, 0, gCurRow, gCurCol, false);
        if (Shown(ListBank)) PlaceBankList();
    } else if (grid == 2 && Shown(Text2) && gFmEditRow > 0 && gFmEditCol > 0) {
        PlaceEditor(Text2, 2, gFmEditRow, gFmEditCol, true);
    } else if (grid == 3 && Shown(Text3) && gAmEditRow > 0 && gAmEditCol > 0) {
        PlaceEditor(Text3, 3, gAmEditRow, gAmEditCol, true);
    }
}

// ---------------------------------------------------------------- editor handlers

void frmMain::ListChoice(QComboBox* combo) {
    const int index = combo->currentIndex();
    const std::string value = std::to_string(index);
    const bool toneList =
        combo == ComboDe_CTCSS || combo == ComboDe_CDCSS || combo == ComboEn_CTCSS || combo == ComboEn_CDCSS;
    // Covers the second stage of a tone choice: ShowToneList selects the stored tone while the
    // flag is set, and that selection must not be written back as a choice.
    if (toneList && FillEditorBusy) return;
    using namespace ModFreDataFun;
    if (combo == ComboStep)
        SetFreField(gCurChannel, value, kColStep, 0);
    else if (combo == ComboWN)
        SetFreField(gCurChannel, value, kColWN, 0);
    else if (combo == ComboPower)
        SetFreField(gCurChannel, value, kColPower, 0);
    else if (combo == ComboOptSig)
        SetFreField(gCurChannel,
                    std::to_string(ModDataDefine::GetSignalType(combo->currentText().toStdString())),
                    kColOptSig, 0);
    else if (combo == ComboDe_CTCSS)
        SetFreField(gCurChannel, value, kColDecode, kPartCtcss);
    else if (combo == ComboDe_CDCSS)
        SetFreField(gCurChannel, value, kColDecode, kPartDcs);
    else if (combo == ComboEn_CTCSS)
        SetFreField(gCurChannel, value, kColEncode, kPartCtcss);
    else if (combo == ComboEn_CDCSS)
        SetFreField(gCurChannel, value, kColEncode, kPartDcs);
    else
        return;
    // The row is redrawn from the channel, so columns that depend on the stored field follow at
    // once.
    ReShowGrid(0, gCurChannel, 0);
}

void frmMain::ToneTypeChoice(QComboBox* combo) {
    if (FillEditorBusy) return;
    const bool decode = combo == ComboDe_CTC_Type;
    // The type and its tone are two parts of the same column. Here just the type is stored; the
    // tone itself follows from the second list through ListChoice with kPartCtcss or kPartDcs.
    ModFreDataFun::SetFreField(gCurChannel, std::to_string(combo->currentIndex()),
                               decode ? ModFreDataFun::kColDecode : ModFreDataFun::kColEncode,
                               ModFreDataFun::kPartType);
    // While the user moves through the open list the second stage waits.
    if (!combo->view()->isVisible()) ShowToneList(decode, 1);
    ReShowGrid(0, gCurChannel, 0);
}

void frmMain::ShowDeToneList(int mode) {
    ShowToneList(true, mode);
}

void frmMain::ShowEnToneList(int mode) {
    ShowToneList(false, mode);
}

void frmMain::ShowToneList(bool decode, int mode) {
    if (mode != 1) return;
    QComboBox* type = decode ? ComboDe_CTC_Type : ComboEn_CTC_Type;
    QComboBox* list = nullptr;
    const char* name = nullptr;
    if (type->currentIndex() == 1) {
        list = decode ? ComboDe_CTCSS : ComboEn_CTCSS;
        name = decode ? "De_CTCSS" : "En_CTCSS";
    } else if (type->currentIndex() == 2) {
        list = decode ? ComboDe_CDCSS : ComboEn_CDCSS;
        name = decode ? "De_CDCSS" : "En_CDCSS";
    } else {
        // Type 0 means no tone, so there is no second list and the type list stays where it is.
        return;
    }
    type->hide();
    // The second list takes the place of the first. The geometry can be read after hiding, because
    // a hidden widget keeps it; the call from the Enter key in GridEvent, where the type list is
    // already closed, depends on this.
    list->setGeometry(type->x(), type->y(), type->width(), list->height());
    list->show();
    FillEditorBusy = true;
    {
        const QSignalBlocker block(list);
        // Shows the tone the channel already holds. A stored value outside the list selects item
        // 0.
        list->setCurrentIndex(ItemIndexOr0(list, ModFreDataFun::GetToneByName(gCurChannel, name)));
    }
    FillEditorBusy = false;
    list->setFocus();
}

void frmMain::ListBank_ItemCheck(int item) {
    if (FillEditorBusy || item < 0 || item >= kBankCount) return;
    const bool ticked = ListBank->item(item)->checkState() == Qt::Checked;
    // Items count from 0 and banks from 1: item 0 is bank 1.
    const auto bank = static_cast<int16_t>(item + 1);
    // The tick is already visible when this runs, so a refused one has to be taken back on screen
    // as well. Removing a channel from a bank needs no such check.
    if (ticked && !ModGroup::CanAddToGroup(gCurChannel, bank)) {
        // A full bank takes the tick back; the handler runs again and stores nothing.
        ListBank->item(item)->setCheckState(Qt::Unchecked);
        return;
    }
    ModGroup::SetGroupByCheck(gCurChannel, bank, ticked);
    ReShowGrid(0, gCurChannel, 0);
}

void frmMain::QueueTab() {
    // The focus moves on to the channel grid once the Enter key has been handled.
    QTimer::singleShot(0, this, [this] {
        // The grid may have been hidden between the key and the timer, and then the focus is left
        // alone.
        if (MSFlexGrid1[0]->isVisible()) MSFlexGrid1[0]->setFocus(Qt::TabFocusReason);
    });
}

bool frmMain::GridEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();

    // The corner cell (row 0, column 0) shows its header text.
    if (type == QEvent::Paint) {
        for (QTableWidget* g : MSFlexGrid1) {
            auto* corner = qobject_cast<QAbstractButton*>(watched);
            if (!corner || corner->parent() != g) continue;
            QPainter painter(corner);
            QStyleOptionHeader opt;
            opt.initFrom(corner);
            opt.rect = corner->rect();
            opt.text = g->property(kCornerText).toString();
            opt.textAlignment = Qt::AlignCenter;
            opt.palette.setColor(QPalette::ButtonText, kHeaderTextColour);
            corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, corner);
            return true;
        }
        // Paint events of all other watched widgets go on to the widgets themselves.
        return false;
    }

    // Mouse on the grids: a double click's closing release is no click.
    for (QTableWidget* g : MSFlexGrid1) {
        if (watched != g->viewport()) continue;
        if (type == QEvent::MouseButtonPress) DoubleClicked = false;
        // Set before the table handles the event, so it is in place when the closing release
        // arrives as a click. The next ordinary press clears it, in case that release never came
        // as a click.
        if (type == QEvent::MouseButtonDblClick) DoubleClicked = true;
        return false;
    }

    if (type == QEvent::FocusIn) {
        for (QLineEdit* box : {TextFreRx, TextFreTx, TextName, Text2, Text3})
            if (watched == box && !box->text().isEmpty()) box->selectAll();
        return false;
    }
    // From here on only key presses matter.
    if (type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry a modifier of their own. It is removed so that the exact comparison with
    // Ctrl below also holds for them. Ctrl together with Shift still does not match and is not a
    // clipboard key here.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;

    // The grids themselves.
    for (int i = 0; i < 4; ++i) {
        QTableWidget* g = MSFlexGrid1[static_cast<std::size_t>(i)];
        if (watched != g) continue;
        // A key an editor over the cells did not take comes up to the grid: it is
        // the editor's key, not the grid's.
        const QWidget* focus = QApplication::focusWidget();
        // Qt passes a key that a child widget ignored on to its parent. Without this test, Enter
        // left over from an editor would open a cell again and Ctrl+C in a name box would act on
        // the whole channel.
        if (focus && focus != g && g->isAncestorOf(focus)) return false;
        if (i == 0 && mods == Qt::ControlModifier) {
            const char k = key->key() == Qt::Key_C   ? 'C'
                           : key->key() == Qt::Key_X ? 'X'
                           : key->key() == Qt::Key_V ? 'V'
                                                     : 0;
            const int row = GridRow(0);
            // The row is redrawn when the rules report a change.
            if (GridRules::ClipboardKey(k, row)) ReShowGrid(0, static_cast<int16_t>(row), 1);
            return false;
        }
        if (i == 0 && IsEnter(key)) {
            MSFlexGrid1_DblClick(0);
            return false;
        }
        // Typing on a grid does not jump to a cell.
        const char32_t code = KeyCode(key);
        // Printable characters are swallowed, since the table would otherwise search for a cell
        // starting with them: "A" is 65 and stops here. Arrows have no text and give 0, and Tab is
        // 9, so both still move as usual, as do Ctrl and Alt combinations.
        return code >= 32 && !(mods & (Qt::ControlModifier | Qt::AltModifier));
    }

    // The receiver cell editors.
    for (int i : {2, 3}) {
        QLineEdit* box = i == 2 ? Text2 : Text3;
        if (watched != box) continue;
        if (IsEnter(key)) {
            const int16_t row = i == 2 ? gFmEnterRow : gAmEnterRow;
            const int16_t col = i == 2 ? gFmEnterCol : gAmEnterCol;
            // Moving the current cell is all that is needed: the change runs
            // MSFlexGrid1_EnterCell, which stores the typed text into the row being left and opens
            // the editor on the next one.
            SetGridCell(i, GridRules::NextReceiverRow(row), std::max<int16_t>(col, 1));
            return true;
        }
        const char32_t code = KeyCode(key);
        // Keys without text, such as the arrows and Home, pass, so the cursor can be moved inside
        // the box.
        return code != 0 && GridRules::FreKey(code) == GridRules::KeyAction::Drop;
    }

    // The channel grid's text editors.
    if (watched == TextFreRx || watched == TextFreTx || watched == TextName) {
        if (IsEnter(key)) {
            QueueTab();
            SaveOldData();
            return true;
        }
        const char32_t code = KeyCode(key);
        if (code == 0) return false;
        // A name and a frequency accept different characters, hence the two rules. A dropped key
        // is consumed here and does not reach the box.
        const auto action = watched == TextName ? GridRules::NameKey(code) : GridRules::FreKey(code);
        return action == GridRules::KeyAction::Drop;
    }

    // The tone lists: arrows open the list; in the open list they move the choice,
    // which is stored as it passes.
    for (QComboBox* tone :
         {ComboDe_CTC_Type, ComboEn_CTC_Type, ComboDe_CTCSS, ComboEn_CTCSS, ComboDe_CDCSS, ComboEn_CDCSS}) {
        const bool typeList = tone == ComboDe_CTC_Type || tone == ComboEn_CTC_Type;
        if (watched == tone->view() && IsArrow(key)) {
            const bool back = key->key() == Qt::Key_Up || key->key() == Qt::Key_Left;
            // The choice stops at the ends instead of wrapping. In the type list with 3 items,
            // Down on item 2 gives 3, which is limited to 2, so nothing is stored; the key is
            // consumed all the same.
            const int next = std::clamp(tone->currentIndex() + (back ? -1 : 1), 0, tone->count() - 1);
            if (next != tone->currentIndex()) {
                {
                    const QSignalBlocker block(tone);
                    tone->setCurrentIndex(next);
                }
                // The highlight in the open list is moved explicitly to keep it on the item that
                // has just become current.
                tone->view()->setCurrentIndex(tone->model()->index(next, 0));
                if (typeList)
                    ToneTypeChoice(tone);
                else
                    ListChoice(tone);
            }
            return true;
        }
        if (watched != tone) continue;
        if (IsArrow(key)) {
            tone->showPopup();
            return true;
        }
        if (IsEnter(key)) {
            SaveOldData();
            // The order matters: SaveOldData has hidden the list, the grid takes the focus, and
            // then ShowToneList may open the second list and take the focus for itself. With the
            // last two swapped the new list would lose the focus at once.
            MSFlexGrid1[0]->setFocus();
            if (typeList) ShowToneList(tone == ComboDe_CTC_Type, 1);
            return true;
        }
        return false;
    }

    // The other lists: Enter commits and moves on.
    for (QComboBox* list : {ComboStep, ComboWN, ComboPower, ComboOptSig}) {
        // Keys other than Enter go on to the list, which handles its own arrows; the choice is
        // stored through its activated signal.
        if (watched != list || !IsEnter(key)) continue;
        QueueTab();
        SaveOldData();
        return true;
    }
    return false;
}
