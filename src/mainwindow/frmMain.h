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

#include <string>

class EditDialogs;
class MainLink;
class QAction;
class QLabel;
class QMenu;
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
    // `dialogs`: the table of the dialogs the window opens (none when null); it
    // must outlive the window.
    explicit frmMain(const EditDialogs* dialogs = nullptr, QWidget* parent = nullptr);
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

    // The radio commands (read, write, information read, password).
    MainLink* Link = nullptr;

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

    // Menu items, named as the window's design names them.
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileBar0 = nullptr;
    QAction* mnuFileBar1 = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* MnuModel = nullptr;
    QAction* MnuModelInfo = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditCH = nullptr;
    QAction* MnuViewRadio = nullptr;
    QAction* MnuViewAM = nullptr;
    QAction* MnuEMg = nullptr;
    QAction* mnuTestData = nullptr;
    QAction* mnuEditBar0 = nullptr;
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

    // The data-file filter of the file dialogs ("Data File (*.dat)").
    QString DataFileFilter;

    // The grids' owner: views, models, delegate, editors and their rules.
    MainGrids* const Grids;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void CreateMenus();
    // The dialogs' menu items, from the dialog table; shown as the model says.
    void CreateDialogItems();
    void ShowDialogItems();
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
    // Lays tree and grids out for a wanted tree width x (twips).
    void SizeControls(double x);
    // The tree width in twips (the splitter's position).
    double SplitterLeft() const;
    Msg::Answer Ask(const std::string& text, Msg::Buttons buttons, Msg::Icon icon);
    bool OfferSave(const std::string& question);
    // After a save: the caption with the file's name when it was saved; returns `saved`.
    bool SavedAs(bool saved);

    // The dialogs the window opens.
    const EditDialogs& dialogs_;
    bool Closing = false;
    QLabel* StatusPanel = nullptr;
    QLabel* DatePanel = nullptr;
    QLabel* TimePanel = nullptr;
    QTimer* ClockTimer = nullptr;
};
