/*
 * Builds the main window and carries out its commands. The constructor creates the parts,
 * Form_Load fills them, and then the window subscribes to data events, which redraw a grid, the
 * tree or the model-dependent items. Menu items, tool bar buttons and tree nodes lead to shared
 * command methods; radio work goes on to Link and grid work to Grids. New, open and close first
 * offer to save changed data and stop when that save does not succeed. Layout is computed in twips
 * and converted to pixels where widgets are placed.
 */
#include "mainwindow/frmMain.h"

#include "core/program/NewData.h"
#include "mainwindow/EditDialogs.h"

#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModPubFun.h"
#include "core/ModTestData.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "forms/Module1.h"
#include "forms/Twips.h"
#include "mainwindow/FrmComSet.h"
#include "mainwindow/FrmLanguage.h"
#include "mainwindow/FrmModel.h"
#include "mainwindow/FrmTestData.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/logic/GridRules.h"
#include "platform/FileDialogs.h"
#include "platform/QtProcessStarter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using Platform::PixelsToTwips;
using Platform::TwipsToPixels;

namespace {

// Layout measures of the window, in twips.
constexpr double kMinWindowWidth = 3000;
constexpr double kInitialTreeWidth = 2400;
constexpr double kSplitterWidth = 150;
constexpr double kSplitterGap = 40;
constexpr double kSplitterMin = 30;
// Indexed in SizeControls by the position in MSFlexGrid1, so a further grid there needs a width
// here too.
constexpr std::array<double, 4> kGridMinWidth = {11438, 2070, 1830, 1830};

QString LangText(int id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

bool IsAmModel() {
    return Edition::IsBuildModel(gModel);
}

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's dialog table: none when it is given none.
const EditDialogs& TableOf(const EditDialogs* dialogs) {
    // Static, so that the reference returned for a null pointer stays valid after the call.
    static const EditDialogs none({});
    return dialogs ? *dialogs : none;
}

// The window position is kept under the profile's key, or under the program's title.
QSettings PositionStore() {
    const std::string_view key = Edition::CurrentProfile().WindowKey;
    return QSettings(QSettings::UserScope, QStringLiteral("RadioProgrammer"),
                     key.empty() ? QApplication::applicationDisplayName()
                                 : QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

} // namespace

// The order of the calls matters. The tool bar copies pointers, language ids and enabled states
// from the menu actions, so the menus come first. CreateCentre makes the tree and the grids that
// Form_Load fills, and Form_Load also needs the menu items whose visibility and check marks it
// sets. Events are subscribed to last, because DataChanged works on all of these parts.
frmMain::frmMain(const EditDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent), Grids(new MainGrids(this, TableOf(dialogs))), dialogs_(TableOf(dialogs)) {
    setObjectName("frmMain");
    setMinimumWidth(TwipsToPixels(kMinWindowWidth));
    Link = new MainLink(this, *this);
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    CreateCentre();
    Grids->CreateEditors();
    Form_Load();
    // Built: the data's changes reach the window, and a hand-over acts on it.
    DataEvents::Subscribe(*this);
    ModVerionMana::SetHandOverSide(this);
}

frmMain::~frmMain() {
    // Withdraws the hand-over side only while it is still this window, so that another side
    // registered since then stays in place.
    if (ModVerionMana::GetHandOverSide() == this) ModVerionMana::SetHandOverSide(nullptr);
    DataEvents::Unsubscribe(*this);
    // The grids' owner goes first: the grids and editors whose events it takes
    // are destroyed after this body.
    delete Grids;
}

void frmMain::DataChanged(const DataEvents::TDataEvent& event) {
    using DataEvents::TDataChange;
    // ChannelRow redraws the one row named by event.Row; the other cases ignore Row and refresh a
    // whole grid, the tree or all that depends on the model.
    switch (event.What) {
    case TDataChange::Channels:
        Grids->ReShowListByData();
        break;
    case TDataChange::ChannelRow:
        Grids->ReShowGrid(0, event.Row);
        break;
    case TDataChange::FmMemories:
        Grids->ReShowRadioListByData();
        break;
    case TDataChange::AmMemories:
        Grids->ReShowAMListByData();
        break;
    case TDataChange::Model:
        LoadShowByModel();
        break;
    case TDataChange::OptionsTree:
        LoadShowTree();
        break;
    }
}

bool frmMain::IsDataChanged() {
    return ModPreFile::IsDataChanged();
}

// False when the user declines the overwrite question, chooses no file, or the write fails, so a
// caller must not go on as if the data were on disk.
bool frmMain::SaveData() {
    return mnuFileSave_Click();
}

bool frmMain::SaveBeforeRead() {
    return mnuFileSave_Click();
}

void frmMain::CommitOpenEditor() {
    Grids->SaveOldData();
}

void frmMain::ClosePort() {
    if (Link) Link->Host().ClosePort();
}

void frmMain::Quit() {
    Platform::QuitForHandOver();
}

void frmMain::CreateMenus() {
    auto menu = [this](QMenu*& m, const char* name, int id) {
        m = menuBar()->addMenu(QString());
        m->setObjectName(name);
        Module1::SetLangId(m, id);
        Module1::SetLangId(m->menuAction(), id);
    };
    // The names and ids set here are read again later: CreateDialogItems finds menus and insert
    // positions by object name, and CreateToolBar takes a button's name from its action's language
    // id. Changing a name here can therefore move or drop a dialog's item.
    auto item = [this](QMenu* m, QAction*& a, const char* name, int id) {
        a = m->addAction(QString());
        a->setObjectName(name);
        Module1::SetLangId(a, id);
    };
    auto separator = [](QMenu* m, QAction*& a, const char* name) {
        a = m->addSeparator();
        a->setObjectName(name);
    };

    menu(mnuFile, "mnuFile", 1000);
    item(mnuFile, mnuFileNew, "mnuFileNew", 1001);
    item(mnuFile, mnuFileOpen, "mnuFileOpen", 1002);
    item(mnuFile, mnuFileSave, "mnuFileSave", 1003);
    item(mnuFile, mnuFileSaveAs, "mnuFileSaveAs", 1004);
    separator(mnuFile, mnuFileBar0, "mnuFileBar0");
    separator(mnuFile, mnuFileBar1, "mnuFileBar1");
    item(mnuFile, mnuFileExit, "mnuFileExit", 1006);
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));

    menu(MnuModel, "MnuModel", 1060);
    item(MnuModel, MnuModelInfo, "MnuModelInfo", 1061);

    menu(mnuEdit, "mnuEdit", 1010);
    item(mnuEdit, mnuEditCH, "mnuEditCH", 1011);
    item(mnuEdit, MnuViewRadio, "MnuViewRadio", 1022);
    item(mnuEdit, MnuViewAM, "MnuViewAM", 3401);
    item(mnuEdit, MnuEMg, "MnuEMg", 1028);
    item(mnuEdit, mnuTestData, "mnuTestData", 8001);
    separator(mnuEdit, mnuEditBar0, "mnuEditBar0");

    menu(MnuSet, "MnuSet", 1030);
    item(MnuSet, MnuSetCom, "MnuSetCom", 1031);
    item(MnuSet, MnuSetLanguage, "MnuSetLanguage", 1032);
    item(MnuSet, MnuSetInit, "MnuSetInit", 1033);

    menu(mnuPro, "mnuPro", 1040);
    item(mnuPro, mnuProRead, "mnuProRead", 1041);
    item(mnuPro, MnuProWrite, "MnuProWrite", 1042);
    item(mnuPro, MnuProPassWord, "MnuProPassWord", 1043);

    menu(MnuView, "MnuView", 1020);
    item(MnuView, MnuViewToolBar, "MnuViewToolBar", 1026);
    item(MnuView, MnuViewStatusBar, "MnuViewStatusBar", 1027);
    MnuViewToolBar->setCheckable(true);
    MnuViewStatusBar->setCheckable(true);

    menu(MnuHelp, "MnuHelp", 1050);
    item(MnuHelp, MnuHelpContent, "MnuHelpContent", 1051);
    item(MnuHelp, MnuHelpAbout, "MnuHelpAbout", 1052);

    // The help file is not part of this program: its item (hidden by the start-up
    // switch) stays greyed out.
    MnuHelpContent->setEnabled(false);
    CreateDialogItems();

    connect(mnuFileNew, &QAction::triggered, this, [this] { mnuFileNew_Click(); });
    connect(mnuFileOpen, &QAction::triggered, this, [this] { mnuFileOpen_Click(); });
    connect(mnuFileSave, &QAction::triggered, this, [this] { mnuFileSave_Click(); });
    connect(mnuFileSaveAs, &QAction::triggered, this, [this] { mnuFileSaveAs_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
    connect(MnuSetInit, &QAction::triggered, this, [this] { MnuSetInit_Click(); });
    connect(mnuEditCH, &QAction::triggered, this, [this] {
        Grids->ShowGridType(0);
        Grids->MSFlexGrid1_DblClick(0);
    });
    connect(MnuViewRadio, &QAction::triggered, this, [this] { Grids->ShowGridType(2); });
    connect(MnuViewAM, &QAction::triggered, this, [this] { Grids->ShowGridType(3); });
    connect(MnuViewToolBar, &QAction::triggered, this, [this] { MnuViewToolBar_Click(); });
    connect(MnuViewStatusBar, &QAction::triggered, this, [this] { MnuViewStatusBar_Click(); });
    connect(MnuHelpAbout, &QAction::triggered, this, [this] { MnuHelpAbout_Click(); });
    connect(MnuModelInfo, &QAction::triggered, this, [this] { MnuModelInfo_Click(); });
    connect(MnuSetLanguage, &QAction::triggered, this, [this] { MnuSetLanguage_Click(); });
    connect(mnuProRead, &QAction::triggered, this, [this] { Link->mnuProRead_Click(); });
    connect(MnuProWrite, &QAction::triggered, this, [this] { Link->MnuProWrite_Click(); });
    connect(MnuProPassWord, &QAction::triggered, this, [this] { Link->MnuProPassWord_Click(); });
    connect(MnuEMg, &QAction::triggered, this, [this] { Link->ReadRMGDataFromRadio(); });
    connect(MnuSetCom, &QAction::triggered, this, [this] { MnuSetCom_Click(); });
    connect(mnuTestData, &QAction::triggered, this, [this] { mnuTestData_Click(); });
}

void frmMain::CreateDialogItems() {
    // Each dialog's item goes before the window's own item its row names, in
    // the order of the rows; an item is offered when its dialog is.
    for (const TEditDialog& d : dialogs_.Rows()) {
        if (d.Item.Name.empty()) continue;
        auto* menu = menuBar()->findChild<QMenu*>(Latin1(d.Item.Menu), Qt::FindDirectChildrenOnly);
        if (!menu) continue;
        // Stays null when the row names no item or one that is not in the menu, and insertAction
        // then appends at the end. Two rows that both name mnuEditBar0 keep their order: the first
        // goes before the bar, the second between the first and the bar.
        QAction* before = nullptr;
        if (!d.Item.Before.empty())
            for (QAction* a : menu->actions())
                if (a->objectName() == Latin1(d.Item.Before)) before = a;
        auto* action = new QAction(menu);
        action->setObjectName(Latin1(d.Item.Name));
        Module1::SetLangId(action, d.Item.LangId);
        menu->insertAction(before, action);
        action->setEnabled(d.Offered());
        // The handler keeps a reference to the table row, so the dialog table must outlive the
        // window. Offered is asked again on the click because the enabled state above was taken
        // once, at creation.
        connect(action, &QAction::triggered, this, [this, &d] {
            if (d.Offered()) d.Open(this);
        });
    }
}

// Called again on each model change, and it changes visibility only: whether an item is enabled
// was settled when it was created.
void frmMain::ShowDialogItems() {
    for (const TEditDialog& d : dialogs_.Rows())
        if (!d.Item.Name.empty())
            if (auto* action = menuBar()->findChild<QAction*>(Latin1(d.Item.Name)))
                action->setVisible(d.Shown());
}

void frmMain::MnuSetCom_Click() {
    FrmComSet dlg(this);
    dlg.exec();
}

void frmMain::mnuTestData_Click() {
    if (!gTestDataMode) return;
    FrmTestData dlg(this);
    dlg.exec();
}

void frmMain::CreateToolBar() {
    tbToolBar = addToolBar(QString());
    tbToolBar->setObjectName("tbToolBar");
    tbToolBar->setMovable(false);
    // Qt's own toggle is hidden, and the context menu turned off below, so that the bar is
    // switched through MnuViewToolBar, which keeps the check mark and the layout in step.
    tbToolBar->toggleViewAction()->setVisible(false);
    // Read by the name of the menu item that shows or hides it.
    Module1::SetNameId(tbToolBar, MnuViewToolBar->property(Module1::kLangId).toInt());
    setContextMenuPolicy(Qt::NoContextMenu);
    struct Button {
        const char* key;
        QStyle::StandardPixmap icon;
        int tip;
        QAction* same;
    };
    const Button buttons[] = {
        {"TNewFile", QStyle::SP_FileIcon, 1001, mnuFileNew},
        {"TOpenFile", QStyle::SP_DialogOpenButton, 1002, mnuFileOpen},
        {"TSaveFile", QStyle::SP_DialogSaveButton, 1003, mnuFileSave},
        {"TCommRead", QStyle::SP_ArrowUp, 1041, mnuProRead},
        {"TCommPort", QStyle::SP_DriveNetIcon, 0, MnuSetCom},
        {"TCommWrite", QStyle::SP_ArrowDown, 1042, MnuProWrite},
        {"TAbout", QStyle::SP_MessageBoxInformation, 1052, MnuHelpAbout},
    };
    for (const Button& b : buttons) {
        QAction* a = tbToolBar->addAction(style()->standardIcon(b.icon), QString());
        a->setObjectName(b.key);
        a->setData(QString::fromLatin1(b.key));
        Module1::SetLangId(a, 0, b.tip);
        // Its button is read by its command's name (the menu item's text); the
        // tool tip stays as it is (the Com Port button has none).
        Module1::SetNameId(a, b.same->property(Module1::kLangId).toInt());
        a->setEnabled(b.same->isEnabled());
        // The button follows its menu item from here on, so code that greys the item need not
        // touch the button.
        connect(b.same, &QAction::enabledChanged, a, &QAction::setEnabled);
        // Copied into the handler by value, since b refers to a local array that is gone when the
        // button is pressed.
        const QString key = QString::fromLatin1(b.key);
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
}

void frmMain::CreateStatusBar() {
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName("sbStatusBar");
    sbStatusBar->setSizeGripEnabled(true);
    StatusPanel = new QLabel(QStringLiteral("Status"), this);
    DatePanel = new QLabel(this);
    TimePanel = new QLabel(this);
    sbStatusBar->addWidget(StatusPanel, 1);
    sbStatusBar->addPermanentWidget(DatePanel);
    sbStatusBar->addPermanentWidget(TimePanel);
    ClockTimer = new QTimer(this);
    connect(ClockTimer, &QTimer::timeout, this, &frmMain::UpdateClock);
    ClockTimer->start(1000);
    // Fills the panels at once; the first tick comes a second later.
    UpdateClock();
}

void frmMain::UpdateClock() {
    DatePanel->setText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    TimePanel->setText(QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat));
}

void frmMain::CreateCentre() {
    auto* centre = new QWidget(this);
    centre->setObjectName("ClientArea");
    setCentralWidget(centre);
    centre->installEventFilter(this);

    tvTreeView = new QTreeWidget(centre);
    tvTreeView->setObjectName("tvTreeView");
    tvTreeView->setHeaderHidden(true);
    tvTreeView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node, int) { tvTreeView_NodeClick(node); });
    // Enter and Space on a node do what a click on it does (eventFilter); the
    // arrow keys only move among the nodes.
    tvTreeView->installEventFilter(this);

    // The splitter is a thin handle between tree and grids; while it is dragged a
    // grey bar follows the mouse and the layout changes only on release.
    auto* handle = new QWidget(centre);
    // This name and picSplitter below are lookup keys: SplitterLeft, SizeControls and eventFilter
    // find the two widgets by them, as no member holds them.
    handle->setObjectName("imgSplitter");
    handle->setCursor(Qt::SizeHorCursor);
    handle->installEventFilter(this);
    auto* bar = new QWidget(centre);
    bar->setObjectName("picSplitter");
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    bar->setPalette(pal);
    bar->hide();

    Grids->CreateGrids(centre);
    // The handle is 150 twips wide but the grids start 40 twips after its left edge. Placed
    // lowest, it lies under the grids, and only that 40 twip strip stays free to be grabbed.
    handle->lower();
}

void frmMain::Form_Load() {
    Grids->FormLoaded = false;
    mnuTestData->setVisible(gTestDataMode);
    MnuHelpContent->setVisible(gHelpMenuOn != 0);

    Module1::LoadFormLang(this);
    setWindowTitle(QApplication::applicationDisplayName());

    // setChecked does not emit triggered, so the two handlers that show the bars and redo the
    // layout do not run here.
    MnuViewToolBar->setChecked(true);
    MnuViewStatusBar->setChecked(true);

    // Comes before SizeControls, which limits the splitter by the window's width.
    RestorePosition();
    Grids->FillLookupLists();

    LoadShowByModel();
    Grids->ShowListByData();
    Grids->ShowGridType(0);
    SizeControls(kInitialTreeWidth);
    Grids->ShowRowLabels();
    Grids->FormLoaded = true;
}

// Runs after a language change. The tree is rebuilt because its captions and the file filter are
// language texts fetched in LoadShowTree; the window's place, the splitter and the model's
// settings are left alone.
void frmMain::Form_ReLoad() {
    Module1::LoadFormLang(this);
    setWindowTitle(QApplication::applicationDisplayName());
    LoadShowTree();
    Grids->ShowListByData();
}

void frmMain::LoadShowByModel() {
    Grids->LoadOptSigList();
    // Both branches set the item and the limit, so switching models in either direction leaves
    // nothing behind: 76.0 without the AM item, 64.0 with it. LoadShowTree applies the same test
    // to node N16.
    if (!IsAmModel()) {
        gFmBandLow = 76.0;
        MnuViewAM->setVisible(false);
    } else {
        MnuViewAM->setVisible(true);
        gFmBandLow = 64.0;
    }
    // The dialog items the model shows (the start-up switches' too).
    ShowDialogItems();
    LoadShowTree();
}

void frmMain::LoadShowTree() {
    DataFileFilter = QString::fromStdString(ModMain::MsgText(ModMain::gStrDataFile)) + " (*.dat)";

    // Deletes the old nodes together with the selection and any collapsed state; the root is
    // expanded again at the end.
    tvTreeView->clear();
    auto* root = new QTreeWidgetItem(tvTreeView, {QString::fromStdString(gModelName)});
    // The tree is read by the caption at its head.
    tvTreeView->setAccessibleName(root->text(0));
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    auto node = [root](const QString& key, const QString& caption) {
        auto* child = new QTreeWidgetItem(root, {caption});
        child->setData(0, Qt::UserRole, key);
    };
    // The grids, the dialogs offered and shown in the order of their rows, then
    // the radio information and the test data.
    node("N1", "CH");
    node("N3", "Radio");
    if (IsAmModel()) node("N16", LangText(3400));
    for (const TEditDialog& d : dialogs_.Rows())
        if (!d.Node.Key.empty() && d.Offered() && d.Shown())
            node(Latin1(d.Node.Key), LangText(d.Node.LangId));
    node("N9", LangText(5028));
    if (gTestDataMode) node("N14", LangText(8000));
    root->setExpanded(true);
}

void frmMain::tvTreeView_NodeClick(QTreeWidgetItem* node) {
    // Null arrives when a key is pressed while the tree has no current item.
    if (!node) return;
    // The key is copied out first. A Model or OptionsTree event rebuilds the tree and deletes its
    // nodes, so node must not be used once a command has run. The fixed keys are tested before the
    // dialog table, so a table row that reused one of them would not open from here.
    const QString key = node->data(0, Qt::UserRole).toString();
    if (key == "N1")
        Grids->ShowGridType(0);
    else if (key == "N2")
        Grids->ShowGridType(1);
    else if (key == "N3")
        Grids->ShowGridType(2);
    else if (key == "N16")
        Grids->ShowGridType(3);
    else if (key == "N9")
        Link->ReadRMGDataFromRadio();
    else if (key == "N14")
        mnuTestData_Click();
    else if (const TEditDialog* d = dialogs_.ByTreeKey(key.toStdString()); d && d->Offered())
        d->Open(this);
}

// The keys must match those in CreateToolBar; a key without a branch here does nothing.
void frmMain::tbToolBar_ButtonClick(const QString& key) {
    if (key == "TNewFile")
        mnuFileNew_Click();
    else if (key == "TOpenFile")
        mnuFileOpen_Click();
    else if (key == "TSaveFile")
        mnuFileSave_Click();
    else if (key == "TAbout")
        MnuHelpAbout_Click();
    else if (key == "TCommRead")
        Link->mnuProRead_Click();
    else if (key == "TCommWrite")
        Link->MnuProWrite_Click();
    else if (key == "TCommPort")
        MnuSetCom_Click();
}

void frmMain::MnuViewToolBar_Click() {
    // Qt has already flipped the check mark when triggered arrives, so isChecked is the new state.
    // The layout is then redone with the splitter where it was.
    tbToolBar->setVisible(MnuViewToolBar->isChecked());
    SizeControls(SplitterLeft());
}

void frmMain::MnuViewStatusBar_Click() {
    sbStatusBar->setVisible(MnuViewStatusBar->isChecked());
    SizeControls(SplitterLeft());
}

// The handle's own position is the one record of the split; callers pass it back to SizeControls
// to keep the split unchanged.
double frmMain::SplitterLeft() const {
    const auto* handle = centralWidget()->findChild<QWidget*>("imgSplitter");
    return PixelsToTwips(handle->x());
}

void frmMain::SizeControls(double x) {
    QWidget* centre = centralWidget();
    auto* handle = centre->findChild<QWidget*>("imgSplitter");
    const double windowWidth = PixelsToTwips(width());
    const double clientWidth = PixelsToTwips(centre->width());
    const int clientHeight = centre->height();

    // Keeps the handle within reach: in a window 3000 twips wide, x stays between 30 and 2970.
    if (x < kSplitterMin) x = kSplitterMin;
    if (x > windowWidth - kSplitterMin) x = windowWidth - kSplitterMin;

    const int treeWidth = TwipsToPixels(x);
    tvTreeView->setGeometry(0, 0, treeWidth, clientHeight);
    handle->setGeometry(treeWidth, 0, TwipsToPixels(kSplitterWidth), clientHeight);

    const double gridLeft = x + kSplitterGap;
    const int gridHeight = std::max(0, clientHeight - TwipsToPixels(30));
    for (std::size_t i = 0; i < Grids->MSFlexGrid1.size(); ++i) {
        QTableView* grid = Grids->MSFlexGrid1[i];
        const int columns = grid->model() ? grid->model()->columnCount() : 0;
        // With x = 2400 the grids start at 2440, and a client width of 15000 leaves w = 12560.
        // Grid 0 needs 11438, so its last column gets 1122; grid 1 needs 2070, so its last column
        // gets 10490. With a client width of 12000 only 9560 is left: grid 0 keeps its 11438,
        // reaches past the right edge, and its column width is not touched.
        double w = clientWidth - gridLeft;
        if (w < kGridMinWidth[i]) {
            w = kGridMinWidth[i];
        } else if (columns > 0 && (i == 0 || i == 1)) {
            // The last column takes the room beyond the minimum width.
            grid->setColumnWidth(columns - 1, TwipsToPixels(w - kGridMinWidth[i]));
        }
        grid->setGeometry(TwipsToPixels(gridLeft), 0, TwipsToPixels(w), gridHeight);
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvTreeView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out so that the keypad's Enter counts as plain; combinations
        // with Ctrl, Shift or Alt stay with the tree.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)) {
            // A held key runs the command once: its repeats are swallowed here without acting and
            // do not reach the tree either.
            if (!key->isAutoRepeat()) tvTreeView_NodeClick(tvTreeView->currentItem());
            return true;
        }
        return false;
    }
    QWidget* centre = centralWidget();
    if (watched == centre && event->type() == QEvent::Resize) {
        SizeControls(SplitterLeft());
        return false;
    }
    if (watched->objectName() == "imgSplitter") {
        auto* handle = static_cast<QWidget*>(watched);
        auto* bar = centre->findChild<QWidget*>("picSplitter");
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The bar starts at the handle's place, 75 twips wide, and is raised because the grids
            // would otherwise cover it.
            bar->setGeometry(handle->x(), handle->y(), TwipsToPixels(std::floor(kSplitterWidth / 2)),
                             std::max(0, handle->height() - TwipsToPixels(20)));
            bar->show();
            bar->raise();
            handle->setProperty("moving", true);
            return true;
        case QEvent::MouseMove:
            if (handle->property("moving").toBool()) {
                // The mouse position is relative to the handle, which stays put during the drag,
                // so adding its x gives the place in the client area. With the handle at 160 and
                // the mouse at 45 the bar goes to 205; in a window 1000 pixels wide it stops at
                // 500.
                const int pos = handle->x() + static_cast<QMouseEvent*>(event)->position().toPoint().x();
                const int low = TwipsToPixels(kSplitterMin);
                const int high = width() / 2;
                bar->move(pos < low ? low : (pos > high ? high : pos), bar->y());
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (handle->property("moving").toBool()) {
                // The layout changes here, once per drag. A press and release without movement
                // leaves the split as it was, since the bar started at the handle.
                SizeControls(PixelsToTwips(bar->x()));
                bar->hide();
                handle->setProperty("moving", false);
            }
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    SizeControls(SplitterLeft());
}

void frmMain::RestorePosition() {
    QSettings store = PositionStore();
    store.beginGroup("Settings");
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1024, 768);
    auto value = [&store](const char* key, double fallback) {
        // A missing or unreadable entry gives the fallback, so a first start fills the primary
        // screen's available area.
        bool ok = false;
        const double v = store.value(key).toString().toDouble(&ok);
        return ok ? v : fallback;
    };
    const double left = value("MainLeft", 0);
    const double top = value("MainTop", 0);
    const double w = value("MainWidth", PixelsToTwips(screen.width()));
    const double h = value("MainHeight", PixelsToTwips(screen.height()));
    QRect r(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(w), TwipsToPixels(h));
    // A stored place that no screen shows any more brings the window back onto the
    // primary screen, no larger than that screen.
    r.setWidth(std::clamp(r.width(), minimumWidth(), std::max(minimumWidth(), screen.width())));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    r.setHeight(std::clamp(r.height(), 100, std::max(100, screen.height())));
    bool visible = false;
    for (QScreen* s : QGuiApplication::screens())
        if (s->availableGeometry().intersects(r)) visible = true;
    if (!visible) r.moveTopLeft(screen.topLeft());
    move(r.topLeft());
    resize(r.size());
}

void frmMain::StorePosition() {
    // A minimized window stores nothing, so the place from an earlier run stays.
    if (isMinimized()) return;
    QSettings store = PositionStore();
    store.beginGroup("Settings");
    const QRect r = geometry();
    store.setValue("MainLeft", QString::number(std::lround(PixelsToTwips(r.x()))));
    store.setValue("MainTop", QString::number(std::lround(PixelsToTwips(r.y()))));
    store.setValue("MainWidth", QString::number(std::lround(PixelsToTwips(r.width()))));
    store.setValue("MainHeight", QString::number(std::lround(PixelsToTwips(r.height()))));
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Changed data is offered for saving first; Cancel, or a save that did not
    // happen, keeps the window open.
    if (!Closing && ModPreFile::IsDataChanged()) {
        const Msg::Answer a =
            Ask(ModMain::MsgText(ModMain::gStrSaveAsk), Msg::Buttons::YesNoCancel, Msg::Icon::Exclamation);
        if (a == Msg::Answer::Cancel || (a == Msg::Answer::Yes && !mnuFileSave_Click())) {
            event->ignore();
            return;
        }
    }
    // Set before the other windows are closed, so that a further close of this window does not ask
    // about saving again.
    Closing = true;
    StorePosition();
    // Every other window of the program closes with the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    event->accept();
}

Msg::Answer frmMain::Ask(const std::string& text, Msg::Buttons buttons, Msg::Icon icon) {
    return Msg::Show(text, buttons, icon, QApplication::applicationDisplayName().toStdString());
}

// Offers to save changed data: Cancel ends the command, Yes goes on only when
// the data was saved. True when the command may go on.
bool frmMain::OfferSave(const std::string& question) {
    if (!ModPreFile::IsDataChanged()) return true;
    switch (Ask(question, Msg::Buttons::YesNoCancel, Msg::Icon::Exclamation)) {
    case Msg::Answer::Yes:
        return mnuFileSave_Click();
    case Msg::Answer::No:
        return true;
    default:
        return false;
    }
}

void frmMain::mnuFileNew_Click() {
    std::string question = ModFunLang::GetMsgText(9001, 512);
    if (!OfferSave(question)) return;
    // The save question above is asked regardless; gNoClearAsk skips only this second one.
    if (gNoClearAsk == 0 && Ask(ModMain::MsgText(ModMain::gStrClearAll), Msg::Buttons::OkCancel,
                                Msg::Icon::Exclamation) != Msg::Answer::Ok)
        return;
    ModPreFile::NewDataAndShow();
}

void frmMain::mnuFileOpen_Click() {
    // Saving is offered before the file is chosen, so leaving the file dialog afterwards still
    // keeps the current data loaded.
    if (!OfferSave(ModMain::MsgText(ModMain::gStrSaveAsk))) return;
    const auto path = Platform::ChooseFile(this, {false, DataFileFilter, QString(), QString()});
    if (!path) return;
    // A refused or failed open keeps the current file name.
    ModPreFile::OpenDataFile(path->toStdString());
}

// True means the data reached a file. OfferSave, closeEvent and the radio read rely on this before
// they discard data, so each declined question or failed write has to return false.
bool frmMain::mnuFileSave_Click() {
    if (gIsNewFile) return mnuFileSaveAs_Click();
    const std::string question =
        "\"" + ModPubFun::GetFileTitle(gDataFilePath) + "\"" + ModMain::MsgText(ModMain::gStrOverwrite);
    if (Ask(question, Msg::Buttons::OkCancel, Msg::Icon::Question) != Msg::Answer::Ok) return false;
    return SavedAs(ModPreFile::SaveDataFile(gDataFilePath));
}

bool frmMain::mnuFileSaveAs_Click() {
    const auto path =
        Platform::ChooseFile(this, {true, DataFileFilter, QString::fromStdString(gDataFilePath), "dat"});
    if (!path) return false;
    return SavedAs(ModPreFile::SaveDataFile(path->toStdString()));
}

bool frmMain::SavedAs(bool saved) {
    // The caption names the file the data now lives in.
    if (saved) setWindowTitle(QString::fromStdString(GridRules::WindowCaption()));
    return saved;
}

void frmMain::mnuFileExit_Click() {
    // Goes through closeEvent, so the save question and the stored position apply here too.
    close();
}

void frmMain::MnuSetLanguage_Click() {
    FrmLanguage dlg(this);
    // Connected before exec, so that a change signalled while the dialog is open reaches the
    // window at once; the connection ends with dlg.
    connect(&dlg, &FrmLanguage::languageChanged, this, &frmMain::Form_ReLoad);
    dlg.exec();
}

void frmMain::MnuModelInfo_Click() {
    FrmModel dlg(this);
    dlg.exec();
}

void frmMain::MnuHelpAbout_Click() {
    frmAbout about(this);
    about.exec();
}

void frmMain::MnuSetInit_Click() {
    // The flag is global and must cover this one call only: left at 1, every later New would clear
    // the data without its confirmation.
    gNoClearAsk = 1;
    mnuFileNew_Click();
    gNoClearAsk = 0;
}
