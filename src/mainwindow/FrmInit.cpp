#include "mainwindow/FrmInit.h"
#include "mainwindow/DialogParts.h"

#include "core/FileIO.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMainMsg.h"
#include "platform/ComboHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FrmInit::FrmInit(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmInit");
    auto* layout = new QVBoxLayout(this);
    Check1 = new QCheckBox(this);
    Check1->setObjectName("Check1");
    auto* buttons = MakeOkCancelRow(this, CommandOK, CommandCancel);
    layout->addWidget(Check1);
    layout->addLayout(buttons);

    setWindowTitle(QString::fromStdString(ModFunLang::GetLangText(1411)));
    Check1->setText(QString::fromStdString(ModFunLang::GetLangText(1412)));
    ModPubFun::ShowOkCancelByLanguage(this);
    Check1->setChecked(gFactoryFres != 0);

    connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
}

void FrmInit::CommandOK_Click() {
    gFactoryFres = Check1->isChecked() ? 1 : 0;
    if (!IniFile::WriteString(FileIO::AppFile("\\language\\mysetup.ini"), "language", "FactoryFres",
                              std::to_string(gFactoryFres)))
        Msg::Show(ModMain::MsgText(ModMain::gStrFileError), Msg::Buttons::Ok, Msg::Icon::Exclamation);
    accept();
}

void FrmInit::CommandCancel_Click() {
    reject();
}
