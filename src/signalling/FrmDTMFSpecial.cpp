/*
 * Asks for a callee ID, has DtmfRules build a call code from it, and hands the result to the
 * dialog that opened it. It knows that dialog only through FrmDTMFSpecialOwner, from which it
 * takes the separator, the own ID and the target box when OK is clicked. Nothing here touches the
 * radio data.
 */
#include "signalling/FrmDTMFSpecial.h"

#include "core/ModFunLang.h"
#include "forms/BoxFocus.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/Twips.h"
#include "signalling/logic/DtmfRules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The owner is kept as a reference, so it must outlive this dialog. The parent is passed
// separately because the owner interface is not a widget.
FrmDTMFSpecial::FrmDTMFSpecial(FrmDTMFSpecialOwner& dtmf, QWidget* parent) : QDialog(parent), dtmf_(dtmf) {
    setObjectName(QStringLiteral("FrmDTMFSpecial"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("DTMF Special Call"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1[0] = new QComboBox(this);
    Combo1[0]->setObjectName(QStringLiteral("Combo1_0"));
    Combo1[0]->addItem(QStringLiteral("ANI"));
    Combo1[0]->setMinimumWidth(Platform::TwipsToPixels(1500));
    Label1->setBuddy(Combo1[0]); // the caption a screen reader says for the list
    BoxFocus::Of(Combo1[0]);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("000"));
    FormValues::InstallFilter(Text1, FormValues::IsDecimalDigit, {}, 3);
    connect(BoxFocus::Of(Text1), &BoxFocus::lostFocus, this, [this] { Text1_LostFocus(); });

    // Each caption ends 100 twips left of its control.
    const int gap = Platform::TwipsToPixels(100);
    auto* kind = new QHBoxLayout;
    kind->setSpacing(gap);
    kind->addWidget(Label1);
    kind->addWidget(Combo1[0], 1);
    auto* callee = new QHBoxLayout(Frame1);
    callee->setSpacing(gap);
    Label2->setBuddy(Text1); // the caption is the box's name
    callee->addWidget(Label2);
    callee->addWidget(Text1, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(kind);
    main->addWidget(Frame1);
    main->addLayout(MakeOkCancelRow(this, CommandOK, CommandCancel));
    // The window follows its layout's size hint, so it resizes by itself when Frame1 is shown or
    // hidden and the user can't resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Combo1[0], &QComboBox::activated, this, [this] { Combo1_Click(Combo1[0]->currentIndex()); });
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    Label1->setText(QString::fromStdString(ModFunLang::GetOptionText(60064)));
    Label2->setText(QString::fromStdString(ModFunLang::GetOptionText(60076)));
    Combo1[0]->setCurrentIndex(0);
    Frame1->show();
    ModPubFun::ShowOkCancelByLanguage(this);
}

// The callee frame belongs to entry 0 and is hidden for entry 1; another index leaves it as it is.
void FrmDTMFSpecial::Combo1_Click(int index) {
    if (index == 0) Frame1->show();
    if (index == 1) Frame1->hide();
}

// Uses the same CompleteId rule as the own ID box of the DTMF dialog, so both IDs in a code are
// completed alike.
void FrmDTMFSpecial::Text1_LostFocus() {
    FormValues::SetTextIfChanged(Text1,
                                 QString::fromStdString(DtmfRules::CompleteId(Text1->text().toStdString())),
                                 FormValues::Handler::Run);
}

// SpecialCallCode may return no code. In that case, or when the box lies outside 0..kPttIdEndBox,
// no text is written, but the dialog closes all the same.
void FrmDTMFSpecial::CommandOK_Click() {
    const auto code = DtmfRules::SpecialCallCode(Combo1[0]->currentIndex(), Text1->text().toStdString(),
                                                 dtmf_.SpecialSeparator(), dtmf_.SpecialOwnId());
    const int box = dtmf_.SpecialCodeBox();
    if (code && box >= 0 && box <= DtmfRules::kPttIdEndBox) dtmf_.SetSpecialCode(box, *code);
    accept();
}
