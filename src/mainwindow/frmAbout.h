#pragma once
// The about box: program title, version, description and disclaimer.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Starts the system's information program; where there is none, says so.
    void StartSysInfo();
    // Reads a string value of the system's registry; this system has none, so the
    // answer is always "not found" with an empty text.
    bool GetKeyValue(const std::string& rootKey, const std::string& keyName, const std::string& valueName,
                     std::string& value);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
