/*
 * Builds the about dialog entirely in its constructor: widgets, language ids, grid layout, texts,
 * then the button connections. The texts are fetched once, so a dialog shows the language in force
 * when it was created.
 */
#include "mainwindow/frmAbout.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "forms/Module1.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    Module1::SetLangId(this, 5052);
    auto* grid = new QGridLayout(this);
    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    QFont f = lblTitle->font();
    f.setBold(true);
    // Scales the dialog's own font instead of setting a fixed size, so 10 points become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    lblTitle->setFont(f);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    lblDescription = new QLabel(this);
    lblDescription->setObjectName("lblDescription");
    lblDescription->setWordWrap(true);
    lblDisclaimer = new QLabel(this);
    lblDisclaimer->setObjectName("lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName("cmdOK");
    Module1::SetLangId(cmdOK, 101);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    Module1::SetLangId(cmdSysInfo, 1036);

    // Makes a new frame on every call, because a widget can hold only one place in a layout and
    // two lines are needed.
    auto line = [this] {
        auto* l = new QFrame(this);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(line(), 2, 0, 1, 2);
    grid->addWidget(lblDescription, 3, 1);
    grid->addWidget(line(), 4, 0, 1, 2);
    grid->addWidget(lblDisclaimer, 5, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    grid->addLayout(buttons, 5, 2, Qt::AlignBottom);

    // Runs after the language ids are set on the dialog and its buttons. The text labels carry no
    // id and are filled directly below.
    Module1::LoadFormLang(this);
    lblVersion->setText(QString::fromStdString(ModFunLang::GetLangText(2200)) + " " +
                        QApplication::applicationVersion());
    lblTitle->setText(QApplication::applicationDisplayName());
    lblDisclaimer->setText(QString::fromStdString(ModFunLang::GetLangText(2100)));
    lblDescription->setText(QString::fromStdString(ModFunLang::GetLangText(2101)));

    // OK ends exec through accept, while the other button leaves the dialog open behind its
    // message.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

void frmAbout::StartSysInfo() {
    Msg::Show("此时系统信息不可用", Msg::Buttons::Ok);
}
