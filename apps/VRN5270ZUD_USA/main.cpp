// Edition A programming program.
#include "mainwindow/ModMainWindows.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VRN5270ZUD_USA"));
    ModMain::Main(app);
    return app.exec();
}
