#pragma once
// The single-channel editor: every field of one channel (the number in
// gCurChannel: 1..200 memories, 201..204 PL1, PU1, PL2, PU2, 205 and 206 the
// VFOs) and, for memory channels, its banks. The channel is shown from a working
// copy (gCurChannelData) and the banks from the bank table's working copy
// (gGroupTemp); nothing reaches the channel list or the bank table before OK.
//
// One form for every program, shaped by the capabilities of its profile: the
// bank list (HasBanks) and the squelch-level, decode-entry and offset-type lists,
// Combo1/Label2 members 15, 16 and 17 (ChannelSqlLevel, ChannelDecodeEntry,
// ChannelOffsetType), are null where the program has no such part (edition B
// has none of them); where 2-Tone is the build model's alone the signalling list
// offers it, like MSK, only under the program's own model.
//
// The print function loads the dialog without showing it and reads its
// controls, so the controls keep their names and array indexes, hidden ones
// included, and loading changes nothing but the dialog and its working copies.

#include "channels/logic/FrmCHEditLogic.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FrmCHEdit : public QDialog {
    Q_OBJECT

public:
    explicit FrmCHEdit(QWidget* parent = nullptr);
    ~FrmCHEdit() override;

    // Run by the load, in this order: captions and label places, the lists,
    // then the channel (LoadChannelData ends by showing it).
    void ShowCaptions();
    void InitLists();
    void LoadChannelData();
    void ShowChannelData();

    // The visible squelch-mode list rebuilt from the tone type and signalling.
    void ReShowSqlModeList();
    // Every input but the receive box disabled; the inputs enabled again.
    void DisableAllInput();
    void EnableAllInput();

    // The controls stored into the channel's record / appended as a new record.
    void ModifyUFreData(int16_t& channel);
    void AddNewUFreData(int16_t& channel);

    // Handlers, run by the user's action and when code sets the control.
    void CommandOK_Click();
    void CommandCancel_Click();
    void Check4_Click(int index);
    void Combo1_Click(int index);
    void ListBank_ItemCheck(int item);
    void Text1_Change(int index);
    void Text3_LostFocus();

    // Controls, as the layout names them. Text1 has no members 8 and 9; Combo1
    // and Label2 members 15 to 17 and ListBank exist only where the profile
    // gives the dialog those parts (see above).
    std::array<QLineEdit*, 11> Text1{};
    QLineEdit* Text2 = nullptr; // PTT-ID code (hidden)
    QLineEdit* Text3 = nullptr; // custom CTCSS frequency
    std::array<QComboBox*, 18> Combo1{};
    QComboBox* Combo2 = nullptr; // offset direction (hidden)
    std::array<QComboBox*, 4> Combo3{};
    std::array<QComboBox*, 4> Combo4{};
    QCheckBox* Check1 = nullptr;
    std::array<QCheckBox*, 2> Check2{};
    QCheckBox* Check3 = nullptr;
    std::array<QCheckBox*, 2> Check4{};
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check7 = nullptr;
    std::array<QLabel*, 4> Label1{};
    std::array<QLabel*, 18> Label2{};
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QListWidget* ListBank = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

    // Set while the bank list is ticked from the working copy.
    bool BankFillBusy = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void Form_Load();
    void Form_Unload();
    void PlaceLabels();
    void AddKeyHandlers();
    // The list's items as texts.
    static std::vector<std::string> Items(const QComboBox* combo);
    // What the controls hold, resolved to field values.
    FrmCHEditLogic::ChannelControls ReadControls() const;
    // The texts and direction a store writes back into the controls.
    void ShowStored(const FrmCHEditLogic::StoredChannel& stored);
    std::vector<bool> BankTicks() const;
    void ShowSqlMode(int16_t mode);
    // A tone type chosen (side 0 decode, 1 encode): its tone or code list shown
    // with the first item, the inversion cleared.
    void ReShowToneLists(int side);

    // Set when the user picks in the visible squelch-mode list.
    bool SqlModePicked = false;
    // The parts that the profile's capabilities give the dialog; the members of a
    // part it does not have are null.
    bool banks_ = true;           // ListBank (HasBanks)
    bool sqlLevel_ = true;        // Label2(15), Combo1(15) (ChannelSqlLevel)
    bool decodeEntry_ = true;     // Label2(16), Combo1(16) (ChannelDecodeEntry)
    bool offsetType_ = true;      // Label2(17), Combo1(17) (ChannelOffsetType)
    bool locksCustomTone_ = true; // ChannelEditLocksCustomTone
    bool Unloaded = false;
};
