#pragma once
// The main window: menus, tool bar, navigation tree, the four grids, status bar
// and the splitter between tree and grids.

#include "core/MessageService.h"

#include <QMainWindow>

#include <array>
#include <cstdint>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window of the run (nullptr before it is created).
    static frmMain* Instance();

    // Localises the window again after a language change, then rebuilds the tree.
    void Form_ReLoad();
    // Model-dependent menus, the FM lower band edge, then the tree.
    void LoadShowByModel();
    // The file dialog's filter and the whole tree.
    void LoadShowTree();
    // Commits open editors, then shows grid t (0 channels, 1 spare, 2 FM, 3 AM).
    void ShowGridType(int16_t t);
    // Lays tree and grids out for a wanted tree width x (twips).
    void SizeControls(double x);

    // The tree width in twips (the splitter's position).
    double SplitterLeft() const;
    // Index of the grid shown.
    int CurrentGrid() const;

    // File commands.
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    // True when the data was saved.
    bool mnuFileSave_Click();
    bool mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void MnuSetInit_Click();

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
    std::array<QTableWidget*, 4> MSFlexGrid1{};
    // Hidden lookup lists: CTCSS texts by tone index, DCS texts by code.
    QComboBox* ComboCTCSS = nullptr;
    QComboBox* ComboDCS = nullptr;

    // The data-file filter of the file dialogs ("Data File (*.dat)").
    QString DataFileFilter;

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

    bool FormLoaded = false;
    bool Closing = false;
    QLabel* StatusPanel = nullptr;
    QLabel* DatePanel = nullptr;
    QLabel* TimePanel = nullptr;
    QTimer* ClockTimer = nullptr;
};
