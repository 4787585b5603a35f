#include "platform/QtProcessStarter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace Platform {

bool QtProcessStarter::StartDetached(const std::string& program, const std::string& workingDir) {
    QProcess process;
    process.setProgram(QFile::decodeName(QByteArray::fromStdString(program)));
    process.setArguments({});
    process.setWorkingDirectory(QFile::decodeName(QByteArray::fromStdString(workingDir)));
    return process.startDetached();
}

void QuitForHandOver() {
    // The program ends at once: exit() leaves the event loop without the windows'
    // close handling, which would ask about the data a second time (the hand-over
    // has asked already).
    QCoreApplication::exit(0);
}

} // namespace Platform
