/*
 * Edits a single flag, gFactoryFres, through a check box. The constructor reads the flag, OK
 * writes it back and has MySetup store it, and Cancel leaves it as it was.
 */
#include "mainwindow/FrmInit.h"
#include "forms/DialogParts.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/settings/FileIO.h"
#include "core/settings/MySetup.h"
#include "forms/ComboHelpers.h"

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
    // Any value other than 0 shows as ticked; OK then reduces it to 1.
    Check1->setChecked(gFactoryFres != 0);

    connect(CommandOK, &QPushButton::clicked, this, &FrmInit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmInit::CommandCancel_Click);
}

void FrmInit::CommandOK_Click() {
    // The flag is set before the write, since WriteFactoryFres is given no value. If the write
    // fails the user gets a message, but the new flag stays in force and the dialog still closes.
    gFactoryFres = Check1->isChecked() ? 1 : 0;
    if (!MySetup::WriteFactoryFres())
        Msg::Show(ModMain::MsgText(ModMain::gStrFileError), Msg::Buttons::Ok, Msg::Icon::Exclamation);
    accept();
}

void FrmInit::CommandCancel_Click() {
    reject();
}
