// Draws the splash pictures StartE.jpg (English) and StartC.jpg (Chinese) into the
// given program folders.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <QTextStream>

namespace {

// Paints a 480 by 300 title card with a vertical gradient, a title, a rule and a subtitle, and
// saves it as a JPEG. The main function calls it twice per folder, for the English and the Chinese
// texts, and stops at the first picture that cannot be saved.
bool Draw(const QString& path, const QString& title, const QString& subtitle) {
    QImage img(480, 300, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, QColor(18, 52, 96));
    g.setColorAt(1, QColor(6, 18, 40));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(230, 236, 245));
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 70, img.width(), 60), Qt::AlignCenter, title);
    // The painter holds its own copy of the font, so the changed size needs another setFont.
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 150, img.width(), 40), Qt::AlignCenter, subtitle);
    p.setPen(QPen(QColor(120, 170, 230), 3));
    p.drawLine(90, 135, img.width() - 90, 135);
    // Painting has to be finished before the image is saved.
    p.end();
    return img.save(path, "JPG", 90);
}

} // namespace

int main(int argc, char* argv[]) {
    // Must precede the QGuiApplication, which picks its platform plugin on construction; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: gen-splash <program folder>...\n";
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const QString dir = QString::fromLocal8Bit(argv[i]);
        if (!Draw(dir + "/StartE.jpg", "Radio Programming", "Dual-band hand-held radios") ||
            !Draw(dir + "/StartC.jpg", QString::fromUtf8("对讲机写频软件"),
                  QString::fromUtf8("双频段手持对讲机"))) {
            QTextStream(stderr) << "gen-splash: cannot write the pictures in " << dir << "\n";
            return 1;
        }
    }
    return 0;
}
