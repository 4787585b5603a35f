#include "forms/FrmProgress.h"

#include "core/ModMain.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

FrmProgress::FrmProgress(int mode, std::function<void()> start, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), start_(std::move(start)) {
    setObjectName("FrmProgress");
    setModal(true);
    const int m = (mode == 2) ? 2 : 1;
    setWindowTitle(QString::fromStdString(ModMain::MsgText(ModMain::gStrCommTitle[m])));

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(QString::fromStdString(ModMain::MsgText(ModMain::gStrProgress)), this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    row->addStretch(1);
    row->addWidget(Label1);
    row->addSpacing(1);
    row->addWidget(Label2);
    row->addStretch(1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimumWidth(320);
    // The bar takes the focus when the window opens: a screen reader then says
    // the window's title and the bar, labelled by the percentage's title, with
    // its value, and follows the value as it grows.
    ProgressBar1->setFocusPolicy(Qt::TabFocus);
    Label1->setBuddy(ProgressBar1);
    layout->addLayout(row);
    layout->addWidget(ProgressBar1);
    SetProgressValue(0);
}

void FrmProgress::SetProgressValue(int32_t value) {
    const int v = std::clamp<int32_t>(value, 0, 100);
    ProgressBar1->setValue(v);
    Label2->setText(QString::number(v) + "%");
}

void FrmProgress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(0, this, [this] {
        if (start_) start_();
    });
}
