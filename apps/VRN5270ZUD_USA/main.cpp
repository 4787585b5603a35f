// Edition A programming program.
#include "core/BuildProfile.h"
#include "mainwindow/ModMainWindows.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const BuildProfile& profile = EditionAProfile();
    app.setApplicationName(QString::fromStdString(profile.ProgramName));
    ModMain::Main(app, profile);
    return app.exec();
}
