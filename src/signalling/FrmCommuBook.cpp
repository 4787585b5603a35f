/*
 * Edits the call book in a two-column grid, with a single line edit laid over the current cell.
 * Entries go from gRadioData.CommBook to gEditCommBook and from there into the grid; SaveBookCell
 * brings the editor's text back into both the edit book and the cell. That commit runs when
 * another cell is entered, before a file is read or written, and on OK, which then copies the edit
 * book to gRadioData. Rows and columns are counted here with the headers as 0, so (1, 1) is the
 * first call ID, and an edit position of (0, 0) means that no cell is being edited.
 */
#include "signalling/FrmCommuBook.h"

#include "core/MessageService.h"
#include "core/ModCommBook.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModShowFreFun.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/BoxNames.h"
#include "forms/BoxText.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/GridHeaders.h"
#include "forms/Module1.h"
#include "forms/Twips.h"
#include "platform/FileDialogs.h"
#include "signalling/GridStart.h"
#include "signalling/logic/CommBookRules.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using BoxText::FromBytes;

using Module1::Lang;

FrmCommuBook::FrmCommuBook(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCommuBook"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    MSFlexGrid1 = new QTableWidget(BookCount(), 2, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setTabKeyNavigation(false); // Tab leaves the grid
    MSFlexGrid1->setMinimumHeight(Platform::TwipsToPixels(4500));
    // A child of the viewport, because visualRect gives cell positions in viewport coordinates and
    // MSFlexGrid1_EnterCell uses them unchanged as the editor's geometry.
    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    // The column decides what the editor takes: digits for the call ID; A-Z,
    // digits and the blank for the name.
    FormValues::InstallFilter(
        Text1,
        [this](char32_t c) {
            // CurBookEditCol is read at each key, so one filter serves both columns. It must be
            // set before the editor takes input for a new cell.
            return CurBookEditCol == 1 ? CommBookRules::IsCallIdKey(c) : CommBookRules::IsNameKey(c);
        },
        CommBookRules::MapNameKey, CommBookRules::kNameLength);
    BoxFocus::Of(Text1);

    CommandInput = new QPushButton(this);
    CommandInput->setObjectName(QStringLiteral("CommandInput"));
    // Without this, Enter pressed elsewhere in the dialog could press this button, since a push
    // button in a QDialog is auto-default.
    CommandInput->setAutoDefault(false);
    CommandOutput = new QPushButton(this);
    CommandOutput->setObjectName(QStringLiteral("CommandOutput"));
    CommandOutput->setAutoDefault(false);

    auto* files = new QHBoxLayout;
    files->addWidget(CommandInput);
    files->addWidget(CommandOutput);
    files->addStretch();
    auto* main = new QVBoxLayout(this);
    main->addWidget(MSFlexGrid1, 1);
    main->addLayout(files);
    main->addLayout(MakeOkCancelRow(this, CommandOK, CommandCancel));

    // Both signals are needed: clicking the cell that is already current does not emit
    // currentCellChanged, as with the starting cell after the dialog opens. A click on another
    // cell emits both, and the second call then finds the position unchanged and just refocuses
    // the editor.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this] { MSFlexGrid1_EnterCell(); });
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(CommandInput, &QPushButton::clicked, this, [this] { CommandInput_Click(); });
    connect(CommandOutput, &QPushButton::clicked, this, [this] { CommandOutput_Click(); });

    // Form_Load.
    loaded_ = false;
    Text1->hide();
    CurBookEditRow = 0;
    CurBookEditCol = 0;
    ShowCaptions();
    InitBookGrid();
    GetBookData();
    ShowBookData();
    // The grid starts on the first ID with no editor open: only a cell the user
    // enters is edited.
    SignallingForms::StartGridOnCell(MSFlexGrid1, 0, 0);
    // Until this point MSFlexGrid1_EnterCell returns at once, so filling the grid and placing the
    // current cell open no editor.
    loaded_ = true;
}

int FrmCommuBook::BookCount() const {
    // The smallest of the three sizes keeps each index below this count valid in both books. With
    // a profile count of 200 and books of 128 entries, for example, the result would be 128.
    const std::size_t inUse = Edition::CurrentProfile().CommBookCount;
    return static_cast<int>(std::min({inUse, gRadioData.CommBook.size(), gEditCommBook.size()}));
}

void FrmCommuBook::ShowCaptions() {
    setWindowTitle(Lang(1800));
    cornerText_ = Lang(3007);
    MSFlexGrid1->setHorizontalHeaderLabels({QStringLiteral("Call ID"), Lang(1801)});
    // The book's table fills the window: it is named as the book.
    BoxNames::Name(MSFlexGrid1, {Lang(1800)});
    CommandInput->setText(Lang(1802));
    CommandOutput->setText(Lang(1803));
    ModPubFun::ShowOkCancelByLanguage(this);
}

void FrmCommuBook::InitBookGrid() {
    MSFlexGrid1->verticalHeader()->setMinimumWidth(Platform::TwipsToPixels(500));
    MSFlexGrid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    MSFlexGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Each column keeps its width while its header fits, measured bold as the
    // current cell's column header is drawn.
    const QHeaderView* top = MSFlexGrid1->horizontalHeader();
    const int idWidth = GridHeaders::WidthFor(top, 0, Platform::TwipsToPixels(1000));
    const int nameWidth = GridHeaders::WidthFor(top, 1, Platform::TwipsToPixels(1500));
    MSFlexGrid1->setColumnWidth(0, idWidth);
    MSFlexGrid1->setColumnWidth(1, nameWidth);
    MSFlexGrid1->setMinimumWidth(Platform::TwipsToPixels(500 + 400) + idWidth + nameWidth);
    for (int c = 0; c < 2; ++c)
        if (QTableWidgetItem* header = MSFlexGrid1->horizontalHeaderItem(c))
            header->setForeground(QColor(0, 0, 155));
    for (int r = 0; r < BookCount(); ++r) {
        // Row numbers start at 0, so the entry at edit position row 1 is labelled 0.
        auto* number = new QTableWidgetItem(QString::number(r));
        number->setForeground(QColor(0, 0, 255));
        MSFlexGrid1->setVerticalHeaderItem(r, number);
        for (int c = 0; c < 2; ++c) {
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            MSFlexGrid1->setItem(r, c, cell);
        }
    }
}

// Reads headers and cells through the header-inclusive numbering: TextMatrix(3, 0) gives "2", and
// TextMatrix(3, 2) reads grid item (2, 1), the name of that same entry. Row BookCount() is
// therefore the last valid one, and positions outside the range give an empty text.
QString FrmCommuBook::TextMatrix(int row, int col) const {
    if (row < 0 || row > BookCount() || col < 0 || col > 2) return {};
    if (row == 0 && col == 0) return cornerText_;
    if (row == 0) {
        const QTableWidgetItem* header = MSFlexGrid1->horizontalHeaderItem(col - 1);
        return header ? header->text() : QString();
    }
    if (col == 0) return QString::number(row - 1);
    const QTableWidgetItem* cell = MSFlexGrid1->item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

// A header position (row or column 0) becomes index -1, for which the grid has no item, so the
// call does nothing.
void FrmCommuBook::SetCell(int row, int col, const QString& text) {
    if (QTableWidgetItem* cell = MSFlexGrid1->item(row - 1, col - 1)) cell->setText(text);
}

// The grid reports -1 when it has no current cell, which becomes 0 here and matches the "no cell"
// value of CurBookEditRow.
int FrmCommuBook::Row() const {
    return MSFlexGrid1->currentRow() + 1;
}

int FrmCommuBook::Col() const {
    return MSFlexGrid1->currentColumn() + 1;
}

// Moving to a different cell emits currentCellChanged, so once loaded_ is set this also commits
// the open editor and opens it on the new cell.
void FrmCommuBook::SetCurrentCell(int row, int col) {
    MSFlexGrid1->setCurrentCell(row - 1, col - 1);
}

// Copies the first BookCount() entries; anything in gEditCommBook beyond them keeps its earlier
// content.
void FrmCommuBook::GetBookData() {
    for (int i = 0; i < BookCount(); ++i)
        gEditCommBook[static_cast<std::size_t>(i)] = gRadioData.CommBook[static_cast<std::size_t>(i)];
}

void FrmCommuBook::SetBookData() {
    for (int i = 0; i < BookCount(); ++i)
        gRadioData.CommBook[static_cast<std::size_t>(i)] = gEditCommBook[static_cast<std::size_t>(i)];
}

void FrmCommuBook::ShowBookData() {
    for (int i = 0; i < BookCount(); ++i) {
        const TCommBookEntry& e = gEditCommBook[static_cast<std::size_t>(i)];
        SetCell(i + 1, 1, FromBytes(e.CallID.cut()));
        SetCell(i + 1, 2, FromBytes(e.Name.cut()));
    }
}

// Commits Text1 to the given position, whether or not the editor is visible. The range check makes
// position (0, 0) a no-op, so callers need not test whether a cell is being edited.
void FrmCommuBook::SaveBookCell(int row, int col) {
    if (row < 1 || row > BookCount() || (col != 1 && col != 2)) return;
    TCommBookEntry& e = gEditCommBook[static_cast<std::size_t>(row - 1)];
    const std::string s = ModShowFreFun::CutNullStr(BoxText::ToBytesOrEmpty(Text1->text()));
    if (col == 1)
        e.CallID = CommBookRules::CallIdCell(s);
    else
        e.Name = CommBookRules::NameCell(s);
    SetCell(row, col, FromBytes(s));
}

void FrmCommuBook::MSFlexGrid1_EnterCell() {
    if (!loaded_) return;
    const int row = Row();
    const int col = Col();
    if (row == CurBookEditRow && col == CurBookEditCol) {
        // The cell being edited: nothing changes, the editor keeps the focus.
        if (Text1->isVisible()) Text1->setFocus();
        return;
    }
    // Must run before the position and the text of Text1 change: it writes the current text to the
    // old position. Done later, it would put one cell's text into another entry.
    SaveBookCell(CurBookEditRow, CurBookEditCol);
    CurBookEditRow = row;
    CurBookEditCol = col;
    Text1->hide();
    // With no current cell the column is 0, and the editor stays hidden.
    if (col != 1 && col != 2) return;
    // setMaxLength cuts a text that is already too long, so it has to follow the commit above, or
    // a long name could be shortened on moving to a call ID.
    Text1->setMaxLength(col == 1 ? CommBookRules::kCallIdLength : CommBookRules::kNameLength);
    const QTableWidgetItem* cell = MSFlexGrid1->item(row - 1, col - 1);
    Text1->setText(cell ? cell->text() : QString());
    Text1->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row - 1, col - 1)));
    BoxNames::Name(Text1, {TextMatrix(0, col), TextMatrix(row, 0)}); // the cell's column and number
    Text1->show();
    Text1->setFocus();
}

void FrmCommuBook::CommandOK_Click() {
    // The cell still open in the editor has not reached gEditCommBook yet, so it is committed
    // before SetBookData copies the book.
    SaveBookCell(CurBookEditRow, CurBookEditCol);
    SetBookData();
    accept();
}

// accept() and reject() both end up here, and on OK SetBookData has already run by then. closed_
// keeps the sort to a single run should done be called again.
void FrmCommuBook::done(int result) {
    QDialog::done(result);
    if (closed_) return;
    closed_ = true;
    ModCommBook::SortCommuBook(); // after OK and Cancel alike
}

bool FrmCommuBook::FreLoadBookFile() {
    // What is being typed goes into the book first; a read file then replaces it.
    SaveBookCell(CurBookEditRow, CurBookEditCol);
    // The file is read into a local book, so a failed read leaves gEditCommBook, the grid and the
    // open editor as they were.
    CommBookRules::TEditCommBook book{};
    if (!CommBookRules::ReadCommBookFile(gCommBookPath, book)) {
        Msg::Show(ModMain::MsgText(ModMain::gStrFileError), Msg::Buttons::Ok);
        return false;
    }
    gEditCommBook = book;
    // No editor stays open over the new entries.
    Text1->hide();
    // Text1 still holds the text from before the load. Clearing the position stops the next
    // SaveBookCell, on entering a cell or on OK, from writing that text over a loaded entry.
    CurBookEditRow = 0;
    CurBookEditCol = 0;
    ShowBookData();
    return true;
}

bool FrmCommuBook::FreSaveBookFile() {
    // Includes the text still being typed. The file is written from gEditCommBook, so it holds
    // edits that OK has not yet copied to the radio data.
    SaveBookCell(CurBookEditRow, CurBookEditCol);
    if (!CommBookRules::WriteCommBookFile(gCommBookPath, gEditCommBook)) {
        Msg::Show(ModMain::MsgText(ModMain::gStrFileError), Msg::Buttons::Ok);
        return false;
    }
    return true;
}

void FrmCommuBook::CommandInput_Click() {
    Platform::FileDialogRequest request;
    request.save = false;
    const auto chosen = Platform::ChooseFile(this, request);
    if (!chosen || chosen->isEmpty()) return;
    // The path is kept even if the read then fails, and CommandOutput_Click offers it as its
    // preset.
    gCommBookPath = chosen->toStdString();
    FreLoadBookFile();
}

void FrmCommuBook::CommandOutput_Click() {
    Platform::FileDialogRequest request;
    request.save = true;
    request.preset = QString::fromStdString(gCommBookPath);
    const auto chosen = Platform::ChooseFile(this, request);
    if (!chosen || chosen->isEmpty()) return;
    gCommBookPath = chosen->toStdString();
    FreSaveBookFile();
}
