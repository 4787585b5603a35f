#pragma once
// The bank editor: the user chooses one of the nine banks and moves memory
// channels into it ("<<") and out of it (">>"). Every move works on the working
// copy of the bank table (gGroupTemp), across any number of bank choices; OK
// commits them all at once, Cancel and the close box drop them.

#include <QDialog>

#include <array>
#include <cstdint>

class QLabel;
class QListWidget;
class QPushButton;

class FrmBank : public QDialog {
    Q_OBJECT

public:
    explicit FrmBank(QWidget* parent = nullptr);

    // List1 with "Bank 1" .. "Bank 9" and the OK and Cancel captions.
    void InitBankList();

    void List1_Click();
    void CommandL_Click();
    void CommandR_Click();
    void CommandOK_Click();
    void CommandCancel_Click();

    std::array<QLabel*, 3> Label1{};
    QListWidget* List1 = nullptr; // the banks
    QListWidget* List2 = nullptr; // the members of the chosen bank
    QListWidget* List3 = nullptr; // the existing memory channels not in it
    QPushButton* CommandL = nullptr;
    QPushButton* CommandR = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

private:
    void Form_Load();
    void List1_SelectionChanged();
    // The chosen bank (1..9) whose channels List2 and List3 show; 0 until the
    // user chooses one.
    int16_t ChosenBank() const;
    // The bank selected in List1, 0 when none is.
    int16_t SelectedBank() const;

    int16_t ListedBank = 0;
};
