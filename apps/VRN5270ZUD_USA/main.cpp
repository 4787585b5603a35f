// Edition A programming program.
#include <QApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTextStream(stderr) << "VRN5270ZUD_USA: the data model and files are built; the main window is not built yet.\n";
    return 0;
}
