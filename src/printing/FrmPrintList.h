#pragma once
// The print selection: the user ticks the parts of the radio data to print,
// may set up the printer (kept for the runs of this opening) and starts the
// print run with OK. The dialog closes only after a run that printed.

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QPrinter;
class QPushButton;

class FrmPrintList : public QDialog {
    Q_OBJECT

public:
    explicit FrmPrintList(QWidget* parent = nullptr);
    ~FrmPrintList() override;

    void ShowCaptions();

    void CommandSelAll_Click();
    void CommandClrAll_Click();
    void CommandSet_Click();
    void Command1_Click();
    void Command2_Click();

    // The printer the runs of this opening print to (CommonDialog1's settings).
    QPrinter& Printer() { return *printer_; }
    // Set by Set: the runs of this opening show the print dialog's set-up form.
    bool SetupForm() const { return setupForm_; }

    // Boxes 1 and 2 are never shown (they have no section).
    std::array<QCheckBox*, 10> Check1{};
    QPushButton* CommandSelAll = nullptr;
    QPushButton* CommandClrAll = nullptr;
    QPushButton* CommandSet = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // Cancel

private:
    // The boxes a user can tick.
    bool Offered(int index) const;
    // The boxes' values (0 or 1 each): what a run prints (its gPrintSel).
    std::array<int16_t, 10> Selection() const;

    std::unique_ptr<QPrinter> printer_;
    bool setupForm_ = false;
};
