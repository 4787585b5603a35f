#pragma once
// The factory test-data dialog: the 16 bytes of the test block as two
// hexadecimal digits each, loaded from and saved to test-data files (*.ted).
// It edits its own copy (TestBytes); gTestData changes only on OK.

#include "core/ModTestData.h"

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class FrmTestData : public QDialog {
    Q_OBJECT

public:
    explicit FrmTestData(QWidget* parent = nullptr);

    void Command1_Click(int index); // 0 Load, 1 Save
    void CommandOK_Click();
    void CommandCancel_Click();

    TTestBlock TestBytes{};

    std::array<QLabel*, 16> Label1{};
    std::array<QLineEdit*, 16> Text1{};
    std::array<QPushButton*, 2> Command1{};
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowBytes();
    // The boxes into TestBytes; false (with a message, the box focused and
    // TestBytes unchanged) when a box does not hold one byte.
    bool ReadBoxes();
};
