#include "mainwindow/frmSplash.h"

#include "core/ModFunLang.h"
#include "core/settings/FileIO.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <future>
#include <utility>

namespace {

// The picture file of the current language; "" for a language without one.
QString PicturePath() {
    if (gLanguage == 1) return QString::fromStdString(FileIO::AppFile("\\StartE.jpg"));
    if (gLanguage == 2) return QString::fromStdString(FileIO::AppFile("\\StartC.jpg"));
    return {};
}

// A picture being read ahead, and the file it is read from.
struct PreparedPicture {
    QString path;
    std::future<QImage> image;
};

PreparedPicture& Prepared() {
    static PreparedPicture prepared;
    return prepared;
}

// The picture of the current language: the one read ahead when it is that file,
// else read now.
QPixmap TakePicture() {
    const QString path = PicturePath();
    PreparedPicture& prepared = Prepared();
    if (prepared.image.valid()) {
        QImage image = prepared.image.get();
        if (prepared.path == path) return QPixmap::fromImage(std::move(image));
    }
    QPixmap picture;
    if (!path.isEmpty()) picture.load(path);
    return picture;
}

} // namespace

void frmSplash::PreparePicture() {
    const QString path = PicturePath();
    if (path.isEmpty()) return;
    Prepared().path = path;
    Prepared().image = std::async(std::launch::async, [path] { return QImage(path); });
}

frmSplash::frmSplash(std::function<void()> showMain, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), showMain_(std::move(showMain)) {
    setObjectName("frmSplash");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picLogo = new QLabel(this);
    picLogo->setObjectName("picLogo");
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->installEventFilter(this);
    layout->addWidget(picLogo);

    // The picture of the current language; without a readable picture the window
    // still shows (with the program title) and still opens the main window.
    const QPixmap picture = TakePicture();
    if (!picture.isNull()) {
        picLogo->setPixmap(picture);
    } else {
        picLogo->setText(QApplication::applicationDisplayName());
        picLogo->setMinimumSize(320, 200);
    }
    picLogo->setProperty("hasPicture", !picture.isNull());

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    Timer1->start();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picLogo && event->type() == QEvent::MouseButtonRelease) {
        picLogo_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSplash::picLogo_Click() {
    Finish();
}

void frmSplash::Timer1_Timer() {
    Finish();
}

void frmSplash::Finish() {
    if (done_) return;
    done_ = true;
    Timer1->stop();
    close();
    if (showMain_) showMain_();
}
