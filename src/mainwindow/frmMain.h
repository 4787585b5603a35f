#pragma once
// The main window: menus, tool bar, navigation tree, status bar and the splitter
// between the tree and the four grids (MainGrids: the grids, their models, the
// delegate and the in-place editors).
//
// While it lives it is told of the data's changes (DataEvents) and redraws what
// they touch, and it is what a hand-over to another program acts on
// (ModVerionMana::HandOverSide: its save command, its serial port, the end).

#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModVerionMana.h"
#include "mainwindow/MainGrids.h"
#include "mainwindow/MainLink.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <vector>

class EditDialogs;
class MainLink;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTableView;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmMain : public QMainWindow,
                public DataEvents::DataObserver,
                public ModVerionMana::HandOverSide,
                public LinkCommandOwner {
    Q_OBJECT

public:
    // `dialogs`: the editing dialogs of the program (none when null); they must
    // outlive the window.
    explicit frmMain(EditDialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    // A change of the data: the redraw it needs.
    void DataChanged(const DataEvents::TDataEvent& event) override;

    // The hand-over's side: the data's state, the save command, the link's port
    // and the quick end of the program.
    bool IsDataChanged() override;
    bool SaveData() override;
    // The radio commands' side (LinkCommandOwner): the save command before a
    // read, the open grid editor stored before a write.
    bool SaveBeforeRead() override;
    void CommitOpenEditor() override;
    void ClosePort() override;
    void Quit() override;

    // Localises the window again after a language change, then rebuilds the tree.
    void Form_ReLoad();
    // Model-dependent menus, the FM lower band edge, then the tree.
    void LoadShowByModel();
    // The file dialog's filter and the whole tree.
    void LoadShowTree();
    // Commits open editors, then shows grid t (0 channels, 1 spare, 2 FM, 3 AM).
    void ShowGridType(int16_t t) { Grids->ShowGridType(t); }
    // Lays tree and grids out for a wanted tree width x (twips).
    void SizeControls(double x);

    // The tree width in twips (the splitter's position).
    double SplitterLeft() const;
    // Reads the radio's information area and shows it (no question, no progress window).
    void ReadRMGDataFromRadio();

    // The radio commands (read, write, information read, password).
    MainLink* Link = nullptr;

    // The editing dialogs the window opens (null: none).
    EditDialogs* const Dialogs;

    // Index of the grid shown.
    int CurrentGrid() const { return Grids->CurrentGrid(); }

    // File commands.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    // True when the data was saved.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void MnuSetInit_Click();
    // The serial port dialog; the test-data dialog (factory test-data mode only).
    void MnuSetCom_Click();
    void mnuTestData_Click();
    void MnuViewBankChannel_Click();

    // Menu items, named as the window's design names them.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileBar0 = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileBar1 = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* MnuModel = nullptr;
    QAction* MnuModelInfo = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditCH = nullptr;
    QAction* MnuViewSetMode = nullptr;
    QAction* MnuViewBankChannel = nullptr;
    QAction* MnuViewRadio = nullptr;
    QAction* MnuViewAM = nullptr;
    QAction* MnuViewMSK = nullptr;
    QAction* MnuViewDTMF = nullptr;
    QAction* MnuView2Tone = nullptr;
    QAction* MnuView5Tone = nullptr;
    QAction* MnuViewScan = nullptr;
    QAction* MnuViewAlert = nullptr;
    QAction* MnuCommBook = nullptr;
    QAction* MnuEMg = nullptr;
    QAction* mnuTestData = nullptr;
    QAction* mnuEditBar0 = nullptr;
    QAction* MnuCHBatch = nullptr;
    QMenu* MnuSet = nullptr;
    QAction* MnuSetCom = nullptr;
    QAction* MnuSetLanguage = nullptr;
    QAction* MnuSetInit = nullptr;
    QMenu* mnuPro = nullptr;
    QAction* mnuProRead = nullptr;
    QAction* MnuProWrite = nullptr;
    QAction* MnuProPassWord = nullptr;
    QMenu* MnuView = nullptr;
    QAction* MnuViewToolBar = nullptr;
    QAction* MnuViewStatusBar = nullptr;
    QMenu* MnuHelp = nullptr;
    QAction* MnuHelpContent = nullptr;
    QAction* MnuHelpAbout = nullptr;

    QToolBar* tbToolBar = nullptr;
    QStatusBar* sbStatusBar = nullptr;
    QTreeWidget* tvTreeView = nullptr;
    QSplitter* imgSplitter = nullptr;
    QStackedWidget* GridStack = nullptr;

    // The data-file filter of the file dialogs ("Data File (*.dat)").
    QString DataFileFilter;

    // ---- the grids and their in-place editors (MainGrids)

    // The grids' owner: views, models, delegate, editors and their rules.
    MainGrids* const Grids;

    // Prepares all grids and the editor lists, then fills the three grids.
    void ShowListByData() { Grids->ShowListByData(); }
    void InitShowListContent() { Grids->InitShowListContent(); }
    void LoadShowList() { Grids->LoadShowList(); }
    // Window caption and the whole channel grid from the channel list.
    void ReShowListByData() { Grids->ReShowListByData(); }
    // The FM and AM receiver grids.
    void ReShowRadioListByData() { Grids->ReShowRadioListByData(); }
    void ReShowAMListByData() { Grids->ReShowAMListByData(); }
    // Stores the FM (2) or AM (3) cell editor's text into its cell.
    void SaveOldGridData(int index) { Grids->SaveOldGridData(index); }
    // Commits and closes the channel grid's open editor.
    void SaveOldData() { Grids->SaveOldData(); }
    // Redraws one row of grid 0 (the channel), 2 or 3.
    void ReShowGrid(int16_t index, int16_t row) { Grids->ReShowGrid(index, row); }
    // The double-click action on the channel grid's current cell (also Enter on it).
    void MSFlexGrid1_DblClick(int index) { Grids->MSFlexGrid1_DblClick(index); }

    // Cells addressed as the grids show them: row 0 the header, column 0 the labels.
    QString TextMatrix(int grid, int row, int col) const { return Grids->TextMatrix(grid, row, col); }
    void SetTextMatrix(int grid, int row, int col, const QString& text) {
        Grids->SetTextMatrix(grid, row, col, text);
    }
    // The grid's current cell (0 when none) and setting it (raises the enter-cell handler).
    int GridRow(int grid) const { return Grids->GridRow(grid); }
    int GridCol(int grid) const { return Grids->GridCol(grid); }
    void SetGridCell(int grid, int row, int col) { Grids->SetGridCell(grid, row, col); }
    // A data cell's rectangle in the grid's viewport.
    QRect CellRect(int grid, int row, int col) const { return Grids->CellRect(grid, row, col); }

    // The grid controls and the grids' state, under the window's names (they are
    // the members of the same names of Grids).
    std::array<QTableView*, 4>& MSFlexGrid1;
    // Hidden lookup lists: CTCSS texts by tone index, DCS texts by code.
    QComboBox*& ComboCTCSS;
    QComboBox*& ComboDCS;
    // In-place editors of the channel grid, by column.
    QLineEdit*& TextFreRx;
    QLineEdit*& TextFreTx;
    QLineEdit*& TextName;
    QComboBox*& ComboStep;
    QComboBox*& ComboWN;
    QListWidget*& ListBank;
    QComboBox*& ComboPower;
    QComboBox*& ComboDe_CTC_Type;
    QComboBox*& ComboEn_CTC_Type;
    QComboBox*& ComboDe_CTCSS;
    QComboBox*& ComboEn_CTCSS;
    QComboBox*& ComboDe_CDCSS;
    QComboBox*& ComboEn_CDCSS;
    QComboBox*& ComboOptSig;
    // Cell editors of grid 1 (never opened), 2 (FM) and 3 (AM); the hidden step list.
    QLineEdit*& Text1;
    QLineEdit*& Text2;
    QLineEdit*& Text3;
    QComboBox*& Combo1;
    // The cells the FM and AM editors stand over and the cells last entered (0 = none).
    int16_t& gFmEditRow;
    int16_t& gFmEditCol;
    int16_t& gAmEditRow;
    int16_t& gAmEditCol;
    int16_t& gFmEnterRow;
    int16_t& gFmEnterCol;
    int16_t& gAmEnterRow;
    int16_t& gAmEnterCol;
    // Set while the grids are prepared / while the window fills an editor itself.
    bool& InitGridBusy;
    bool& FillEditorBusy;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateCentre();
    void RestorePosition();
    void StorePosition();
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    void tbToolBar_ButtonClick(const QString& key);
    void MnuViewToolBar_Click();
    void MnuViewStatusBar_Click();
    void MnuHelpAbout_Click();
    void MnuModelInfo_Click();
    void MnuSetLanguage_Click();
    void UpdateClock();
    Msg::Answer Ask(const std::string& text, Msg::Buttons buttons, Msg::Icon icon);
    bool OfferSave(const std::string& question);
    // After a save: the caption with the file's name when it was saved; returns `saved`.
    bool SavedAs(bool saved);

    bool Closing = false;
    QLabel* StatusPanel = nullptr;
    QLabel* DatePanel = nullptr;
    QLabel* TimePanel = nullptr;
    QTimer* ClockTimer = nullptr;
};
