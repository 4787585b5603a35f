#include "mainwindow/frmSplash.h"

#include "core/ModFunLang.h"
#include "core/settings/FileIO.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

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
    QPixmap picture;
    if (gLanguage == 1)
        picture.load(QString::fromStdString(FileIO::AppFile("\\StartE.jpg")));
    else if (gLanguage == 2)
        picture.load(QString::fromStdString(FileIO::AppFile("\\StartC.jpg")));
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
