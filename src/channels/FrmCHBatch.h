#pragma once
// The batch channel editor: writes chosen fields of a range of memory channels in
// one run. An item-choice page holds a tick box per batch item (the choice is kept
// in gBatchFun and in "BatchFun.ini"); the editor page shows the start values,
// steps and lists of the ticked items. Apply writes the channels at once (no copy,
// no undo) and redraws the channel grid; the dialog stays open until Close.
//
// One form for every program, shaped by the capabilities of its profile: without
// a squelch level in the channels there are 20 items (no item 20) and no
// squelch-level list, so Check2(20), Label3(15) and Combo1(15) are null; without
// a decode entry Label3(16) and Combo1(16) are null (edition B has neither); where
// 2-Tone is the build model's alone the signalling list offers it, like MSK, only
// under the program's own model.

#include "channels/logic/FrmCHBatchApply.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

class FrmCHBatch : public QDialog {
    Q_OBJECT

public:
    explicit FrmCHBatch(QWidget* parent = nullptr);

    // Fills the lists (the entry lists from the working data as it is now).
    void InitShowList();
    // Captions, the page that IsShowBatchFun names, and the labels placed left of
    // their editors.
    void ChangShowByLanguage();
    // Item boxes from gBatchFun, the editors of the ticked items, start values and
    // first choices.
    void SetShowData();
    // Shows or hides the editors of every item from gBatchFun.
    void ShowBatchFun();
    // Puts box Text2(index) right, as when it is left.
    void Text2_LostFocus(int16_t index);
    void Text3_LostFocus();

    void Check2_Click(int index);
    void Check1_Click(int index);
    void Check3_Click(int index);
    void Combo1_Click(int index);
    void Option1_Click();
    void Option3_Click();
    void Option6_Click();
    void CommandFun_Click();
    void CommandSelAll_Click();
    void CommandSelNone_Click();
    void CommandApply_Click();
    void CommandClose_Click();

    // The control values an apply reads.
    FrmCHBatchApply::BatchControls ReadControls() const;

    // The items of the program's choice (the profile's BatchItemCount: 21 in
    // edition A, 20 in edition B).
    int ItemCount() const { return itemCount_; }

    // True while the item-choice page is shown.
    bool IsShowBatchFun = false;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QLineEdit*, 2> Text1{};
    QCheckBox* Check4 = nullptr;
    QPushButton* CommandFun = nullptr;
    QPushButton* CommandApply = nullptr;
    QPushButton* CommandClose = nullptr;
    QGroupBox* Frame1 = nullptr;        // editor page
    QGroupBox* Frame2 = nullptr;        // item-choice page
    std::array<QGroupBox*, 9> Frame3{}; // 0 to 5, 7 and 8 (6 is not used)
    std::array<QCheckBox*, 21> Check2{};
    QPushButton* CommandSelAll = nullptr;
    QPushButton* CommandSelNone = nullptr;
    std::array<QLabel*, 17> Label3{}; // 0 to 4 and 6 to 16 (5 is not used)
    std::array<QLabel*, 8> Label4{};
    QLabel* Label5 = nullptr;
    std::array<QLineEdit*, 10> Text2{};
    QLineEdit* Text3 = nullptr;
    std::array<QComboBox*, 17> Combo1{};
    std::array<QCheckBox*, 5> Check1{};
    std::array<QCheckBox*, 3> Check3{};
    std::array<QRadioButton*, 2> Option2{};
    std::array<QRadioButton*, 3> Option3{};
    std::array<QRadioButton*, 2> Option4{};
    std::array<QRadioButton*, 2> Option5{};
    std::array<QRadioButton*, 2> Option6{};
    std::array<QRadioButton*, 2> Option7{};
    std::array<QRadioButton*, 2> Option9{};
    std::array<QRadioButton*, 2> Option10{};
    QFrame* Line1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void CreateControls();
    void ConnectHandlers();
    // The controls of item i's editor group.
    std::vector<QWidget*> ItemControls(int item) const;
    void ShowItem(int item);
    // Writes gBatchFun to the item file unless writes are being gathered; a failed
    // write is passed over (the choice stays in memory).
    void SaveItemChoice();
    // Sets every visible item box, writing the choice once at the end.
    void SetAllItems(bool ticked);
    void SetCombo(int index, int entry);

    int itemCount_ = BatchItem::kCount;
    bool sqlLevel_ = true;    // the squelch-level list (ChannelSqlLevel)
    bool decodeEntry_ = true; // the decode-entry list (ChannelDecodeEntry)
    bool gatherWrites_ = false;
    bool writePending_ = false;
};
