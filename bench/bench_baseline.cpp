// The yardstick of the start-up benchmark: the least a Qt Widgets program does to
// show a window like the programs' own, started the same way from the same folder.
//   BASELINE=grid (default): a main window ("frmMain") holding a 206-row grid of
//                            the channel grid's columns, every cell filled with text
//   BASELINE=bare:           a bare window ("FrmMain"), the settings tool's yardstick
// The driver of the end-to-end runs records its first paint as it does the programs'.
#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QTableWidget>

namespace {

constexpr int kRows = 206;
constexpr int kColumns = 13; // the channel grid's, its label column included

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qgetenv("BASELINE") == "bare") {
        QWidget window;
        window.setObjectName(QStringLiteral("FrmMain"));
        window.setWindowTitle(QStringLiteral("Form1"));
        window.resize(640, 480);
        window.show();
        return app.exec();
    }
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    auto* grid = new QTableWidget(kRows, kColumns - 1, &window);
    for (int c = 0; c < kColumns - 1; ++c)
        grid->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("Column %1").arg(c + 1)));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns - 1; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("438.%1").arg(r * 100 + c, 5, 10, QLatin1Char('0'))));
    window.setCentralWidget(grid);
    window.resize(800, 800);
    window.show();
    return app.exec();
}
