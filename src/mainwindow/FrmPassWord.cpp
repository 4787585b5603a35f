/*
 * Asks for a password of up to four characters and holds the result for the caller. The box starts
 * with the entry passed in; OK converts its text through ModPassWord::EnteredPassWord into entry_,
 * which the caller reads with Entry() after the dialog closes.
 */
#include "mainwindow/FrmPassWord.h"
#include "forms/DialogParts.h"

#include "core/ModFunLang.h"
#include "forms/ComboHelpers.h"
#include "link/ModPassWord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

FrmPassWord::FrmPassWord(QWidget* parent, const std::string& lastEntry) : QDialog(parent) {
    setObjectName("FrmPassWord");
    auto* grid = new QGridLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    // The limit of four is repeated in the validator's pattern below; change both together.
    Text1->setMaxLength(4);
    Text1->setEchoMode(QLineEdit::Password); // every character shows as "*"
    // The radio keeps the password as single-byte characters: other characters
    // are refused as they are typed.
    Text1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,4}")), Text1));
    Label1->setBuddy(Text1); // the caption is the box's name
    grid->addWidget(Label1, 0, 0, Qt::AlignRight);
    grid->addWidget(Text1, 0, 1);
    auto* buttons = MakeOkCancelRow(this, CommandOK, CommandCancel);
    grid->addLayout(buttons, 1, 0, 1, 2);

    setWindowTitle(QString::fromStdString(ModFunLang::GetLangText(3100)));
    Label1->setText(QString::fromStdString(ModFunLang::GetLangText(3101)));
    ModPubFun::ShowOkCancelByLanguage(this);
    // Filled after the length limit is set, so a longer last entry is cut to four characters.
    Text1->setText(QString::fromStdString(lastEntry));

    connect(CommandOK, &QPushButton::clicked, this, &FrmPassWord::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmPassWord::CommandCancel_Click);
}

void FrmPassWord::CommandOK_Click() {
    // This is the only place that fills entry_. An empty box still yields a value here, so the
    // caller can tell OK with nothing typed from Cancel.
    entry_ = ModPassWord::EnteredPassWord(Text1->text().toStdString());
    accept();
}

void FrmPassWord::CommandCancel_Click() {
    // entry_ stays without a value.
    reject();
}
