#pragma once
// The protect dialog "FrmProtectPassWord": this PC's question and answer (set
// mode, when a write gives the radio a new password) or the radio's question to
// be answered (answer mode). The answer box is masked and cannot be copied.

#include "settingstool/logic/ModProtect.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class FrmProtectPassWord : public QDialog {
    Q_OBJECT
public:
    explicit FrmProtectPassWord(SetO::ModProtect::TDialogMode mode, QWidget* parent = nullptr);

    // ---- controls (names and indexes of the form)
    std::array<QLineEdit*, 2> Text1{};      // 0 question, 1 answer
    std::array<QLabel*, 2> Label1{};        // their captions
    QPlainTextEdit* Text2 = nullptr;        // the help text
    std::array<QPushButton*, 2> Command1{}; // 0 OK, 1 Cancel

private:
    void Command1_Click(int index);
};
