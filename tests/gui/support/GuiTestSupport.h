#pragma once
// Helpers of the form tests: a temporary program folder holding the language
// files, the settings file and (optionally) initial data files, installed as the
// program folder for the life of the object; and a scripted message service.

#include "core/MessageService.h"

#include <QString>
#include <QTemporaryDir>

#include <string>

class TestProgramFolder {
public:
    // Copies language/{english,chinese,mysetup}.ini into a new temporary folder
    // and makes it the program folder; resets the language to English (Qt's own
    // texts too); wires the program's services (ProgramWiring::WireServices,
    // without the dialogs).
    TestProgramFolder();
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    std::string oldAppPath_;
};

// Resets the radio data and program state to new data of the current profile's
// own model, band 0.
void ResetProgramData();
