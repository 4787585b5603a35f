#pragma once
// The language dialog: the user switches between English and Chinese for the
// rest of the run (the choice is not stored; the next start follows the system
// locale again).

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class FrmLanguage : public QDialog {
    Q_OBJECT

public:
    explicit FrmLanguage(QWidget* parent = nullptr);

    // Run in this order when the dialog loads.
    void InitFormText();
    void InitList();
    void ShowByData();

    // OK: switches the language (gLanguage, gLanguageFile, the help file while the
    // help menu is on), lets the main window localise itself again
    // (languageChanged) and closes. Cancel closes without a change.
    void CommandOK_Click();
    void CommandCancel_Click();

    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr; // item 0 English, item 1 Chinese
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

signals:
    // The language has been switched; the main window runs frmMain::Form_ReLoad.
    void languageChanged();
};
