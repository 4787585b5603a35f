#pragma once
// The main window's four grids and their in-place editors: grid 0 the channels,
// grid 1 a spare grid that is never filled, grid 2 the FM receiver memories,
// grid 3 the AM memories. Each grid is a QTableView over its table model
// (ChannelGridModel, ReceiverGridModel; the spare grid over a plain
// GridTextModel) with a GridDelegate that hands out the window's editors.
// What a cell shows and what an edit stores are the grid rules
// (mainwindow/logic/GridRules.h) the models call; this class opens and closes
// the editors where the rules of the window say (double click, Enter, entering
// a cell), takes their keys, and redraws.
//
// Grid coordinates as the window addresses its grids: row 0 is the header row,
// column 0 the label column, data cell (r, c) from 1. The controls and the
// window's named operations keep the window's names; the main window calls the
// operations through its Grids. (Tests reach the controls and cells through
// mainwindow/testing/MainGridsForTests.h.)

#include "mainwindow/logic/GridRules.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class ChannelGridModel;
class EditDialogs;
class GridDelegate;
class GridTextModel;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QTableView;
class QWidget;
class ReceiverGridModel;

class MainGrids : public QObject {
    Q_OBJECT

public:
    // The grids of `window`; built by CreateGrids and CreateEditors. The ">>"
    // column opens the single-channel editor of the dialog table `dialogs`
    // (which outlives the grids).
    MainGrids(QMainWindow* window, const EditDialogs& dialogs);
    ~MainGrids() override;

    // The four grids (hidden lookup lists after them), children of `centre`.
    void CreateGrids(QWidget* centre);
    // The editors, the views' shapes and handlers.
    void CreateEditors();
    // The hidden lookup lists: CTCSS texts by tone index, DCS texts by code.
    void FillLookupLists();
    // Shows the row labels: the grids are built and filled with them hidden, so
    // that a grid measures its labels once, when it is first shown, rather than
    // at every step of the building.
    void ShowRowLabels();

    // Set while the window is loading: entering a cell does nothing.
    bool FormLoaded = false;

    // ---- the window's named operations

    // Prepares all grids and the editor lists, then fills the three grids.
    void ShowListByData();
    // The signalling list of the channel grid for the model shown.
    void LoadOptSigList();
    // Window caption and the whole channel grid from the channel list.
    void ReShowListByData();
    // The FM and AM receiver grids.
    void ReShowRadioListByData();
    void ReShowAMListByData();
    // Commits and closes the channel grid's open editor.
    void SaveOldData();
    // Redraws one row of grid 0 (the channel), 2 or 3.
    void ReShowGrid(int16_t index, int16_t row);
    // The double-click action on the channel grid's current cell (also Enter on it).
    void MSFlexGrid1_DblClick(int index);
    // Commits open editors, then shows grid t (0 channels, 1 spare, 2 FM, 3 AM).
    void ShowGridType(int16_t t);

    // The four grids, by the window's name.
    std::array<QTableView*, 4> MSFlexGrid1{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct MainGridsForTests; // what a test may look at (mainwindow/testing)

    void InitShowListContent();
    void LoadShowList();
    // Stores the FM (2) or AM (3) cell editor's text into its cell.
    void SaveOldGridData(int index);
    // Cells addressed as the grids show them: row 0 the header, column 0 the labels.
    QString TextMatrix(int grid, int row, int col) const;
    void SetTextMatrix(int grid, int row, int col, const QString& text);
    // The grid's current cell (0 when none) and setting it (raises the enter-cell handler).
    int GridRow(int grid) const;
    int GridCol(int grid) const;
    void SetGridCell(int grid, int row, int col);

    // ---- the controls, by the window's names

    QComboBox* ComboCTCSS = nullptr;
    QComboBox* ComboDCS = nullptr;
    // In-place editors of the channel grid, by column.
    QLineEdit* TextFreRx = nullptr;
    QLineEdit* TextFreTx = nullptr;
    QLineEdit* TextName = nullptr;
    QComboBox* ComboStep = nullptr;
    QComboBox* ComboWN = nullptr;
    QListWidget* ListBank = nullptr;
    QComboBox* ComboPower = nullptr;
    QComboBox* ComboDe_CTC_Type = nullptr;
    QComboBox* ComboEn_CTC_Type = nullptr;
    QComboBox* ComboDe_CTCSS = nullptr;
    QComboBox* ComboEn_CTCSS = nullptr;
    QComboBox* ComboDe_CDCSS = nullptr;
    QComboBox* ComboEn_CDCSS = nullptr;
    QComboBox* ComboOptSig = nullptr;
    // Cell editors of grid 1 (never opened), 2 (FM) and 3 (AM); the hidden step list.
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QComboBox* Combo1 = nullptr;

    // The cells the FM and AM editors stand over and the cells last entered (0 = none).
    int16_t gFmEditRow = 0;
    int16_t gFmEditCol = 0;
    int16_t gAmEditRow = 0;
    int16_t gAmEditCol = 0;
    int16_t gFmEnterRow = 0;
    int16_t gFmEnterCol = 0;
    int16_t gAmEnterRow = 0;
    int16_t gAmEnterCol = 0;
    // Set while the grids are prepared / while the window fills an editor itself.
    bool InitGridBusy = false;
    bool FillEditorBusy = false;

    // The models and the delegates of grids 0, 2 and 3 (grid 1 has no editors).
    ChannelGridModel* Channels = nullptr;
    GridTextModel* Spare = nullptr;
    ReceiverGridModel* FmMemories = nullptr;
    ReceiverGridModel* AmMemories = nullptr;
    std::array<GridDelegate*, 4> Delegates{};

    GridTextModel* ModelOf(int grid) const;
    void MSFlexGrid1_EnterCell(int index);
    void MSFlexGrid1_Click(int index);
    // The keys of a grid itself; true when taken.
    bool GridKey(int grid, QKeyEvent* key);
    // The keys and focus of the open editors; true when taken.
    bool EditorEvent(QWidget* editor, QEvent* event);
    // The keys of the six tone lists: an arrow moves the choice one item and
    // stores it (ToneListChoice), in the closed list and in its open popup
    // (ToneListPopupKey); Enter commits (ToneListEnter).
    bool IsTypeList(const QComboBox* list) const;
    void ToneListChoice(QComboBox* tone);
    void ToneListArrow(QComboBox* tone, const QKeyEvent* key);
    void ToneListEnter(QComboBox* tone);
    bool ToneListPopupKey(QComboBox* tone, const QKeyEvent* key);
    void PaintCorner(QWidget* corner, int grid);
    bool CheckRxFirst(int16_t row);
    void OpenText(QLineEdit* box);
    void OpenList(QComboBox* list, bool busy);
    void OpenBanks();
    // Closes an FM (2) or AM (3) editor without storing it.
    void CloseReceiverEditor(int grid);
    void ShowFrmCHEdit();
    void ListChoice(QComboBox* combo);
    // Stores the type chosen; `openTones` then opens its tone or code list.
    void ToneTypeChoice(QComboBox* combo, bool openTones);
    // The decode or encode tone column's second stage: mode 1 opens its tone or
    // code list.
    void ShowToneList(bool decode, int mode);
    void ListBank_ItemCheck(int item);
    void QueueTab();

    QMainWindow* Window;
    const EditDialogs& Dialogs;
    bool DoubleClicked = false;
};
