/*
 * Edits the sixteen frequencies in gEditFunctionData.FiveToneData.UserFreq, one text box for each
 * hexadecimal digit. The constructor builds the boxes and fills them last through ShowUserFreq,
 * which also keeps each text in shown_. Leaving a box puts its text through LeaveUserFreqBox. OK
 * compares the boxes with shown_ and stores the changed ones, while Cancel writes nothing.
 */
#include "signalling/Frm5ToneDefTS.h"

#include "core/ModFunLang.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "signalling/logic/FiveToneStandards.h"
#include "signalling/logic/FiveToneUserStandard.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace FL = FiveToneLogic;

namespace {

// Judges one character at a time, so a text such as 1.2.3 passes; whether the whole text is a
// frequency is not decided here.
bool IsFreqChar(char32_t c) {
    return FormValues::IsDecimalDigit(c) || c == U'.';
}

} // namespace

Frm5ToneDefTS::Frm5ToneDefTS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm5ToneDefTS"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Two columns of eight: digits 0 to 7 on the left, 8 to F on the right.
    auto* boxes = new QGridLayout;
    for (int d = 0; d < 16; ++d) {
        const auto k = static_cast<std::size_t>(d);
        Label1[k] = new QLabel(QString(QChar("0123456789ABCDEF"[d])), this);
        Label1[k]->setObjectName(QStringLiteral("Label1_%1").arg(d));
        Label1[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text1[k] = new QLineEdit(this);
        Text1[k]->setObjectName(QStringLiteral("Text1_%1").arg(d));
        Text1[k]->setMaxLength(FL::kUserFreqBoxChars);
        Label1[k]->setBuddy(Text1[k]); // the digit is the box's name
        FormValues::InstallFilter(Text1[k], IsFreqChar, {}, FL::kUserFreqBoxChars);
        connect(BoxFocus::Of(Text1[k]), &BoxFocus::lostFocus, this, [this, d] { Text1_LostFocus(d); });
        // Each digit takes a label column and a box column. Digit 10 (A) goes to row 10 % 8 = 2,
        // with its label in column (10 / 8) * 2 = 2 and its box in column 3.
        boxes->addWidget(Label1[k], d % 8, (d / 8) * 2);
        boxes->addWidget(Text1[k], d % 8, (d / 8) * 2 + 1);
    }
    auto* buttons = MakeOkCancelRow(this, CommandOK, CommandCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(boxes);
    main->addLayout(buttons);

    // Tab order: OK, Cancel, then the boxes in digit order (and back to OK).
    setTabOrder(CommandOK, CommandCancel);
    setTabOrder(CommandCancel, Text1[0]);
    for (std::size_t d = 0; d + 1 < Text1.size(); ++d)
        setTabOrder(Text1[d], Text1[d + 1]);
    CommandOK->setFocus();

    connect(CommandOK, &QPushButton::clicked, this, &Frm5ToneDefTS::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &Frm5ToneDefTS::CommandCancel_Click);

    InitFormText();
    ShowUserFreq();
}

void Frm5ToneDefTS::InitFormText() {
    setWindowTitle(QString::fromStdString(ModFunLang::GetLangText(3103)));
    ModPubFun::ShowOkCancelByLanguage(this);
}

void Frm5ToneDefTS::ShowUserFreq() {
    const auto& user = gEditFunctionData.FiveToneData.UserFreq;
    for (std::size_t d = 0; d < Text1.size(); ++d) {
        // CommandOK_Click compares against this text, so it must be exactly what the box is given.
        shown_[d] = QString::fromStdString(FL::UserFreqText(user[d]));
        FormValues::SetText(Text1[d], shown_[d], FormValues::Handler::Silent);
    }
}

void Frm5ToneDefTS::Text1_LostFocus(int index) {
    if (index < 0 || index >= static_cast<int>(Text1.size())) return;
    QLineEdit* box = Text1[static_cast<std::size_t>(index)];
    const QString text = QString::fromStdString(FL::LeaveUserFreqBox(box->text().toStdString()));
    if (text != box->text()) FormValues::SetText(box, text, FormValues::Handler::Silent);
}

void Frm5ToneDefTS::CommandOK_Click() {
    // OK can be triggered from the keyboard while a box still has the focus, so that box's leaving
    // step is run here before its text is read.
    for (std::size_t d = 0; d < Text1.size(); ++d)
        if (Text1[d]->hasFocus()) Text1_LostFocus(static_cast<int>(d));
    auto& user = gEditFunctionData.FiveToneData.UserFreq;
    for (std::size_t d = 0; d < Text1.size(); ++d) {
        const QString text = Text1[d]->text();
        // Storing an unchanged text could alter a value that its text does not reproduce exactly.
        if (text == shown_[d]) continue; // as shown: the stored value stays
        // A text that yields no value leaves user[d] as it was; the loop goes on and the dialog
        // still closes.
        if (const auto value = FL::UserFreqToStore(text.toStdString())) user[d] = *value;
    }
    accept();
}

void Frm5ToneDefTS::CommandCancel_Click() {
    reject();
}
