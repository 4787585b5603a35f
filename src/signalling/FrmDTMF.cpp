/*
 * Moves the DTMF settings between gRadioData and a set of controls. The constructor builds and
 * wires the controls, then InitFormText fills the lists and ShowDTMFData selects entries in them,
 * so those two run in that order. Edits stay in the controls, where a new separator or own ID also
 * rewrites the codes that contain them. OK starts a short timer whose handler gathers everything
 * through View and stores it. CurDTMFEditID links the code boxes to the special-call builder,
 * which reads it through the owner interface.
 */
#include "signalling/FrmDTMF.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/Module1.h"
#include "forms/Twips.h"
#include "signalling/FrmDTMFSpecial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

using namespace DtmfRules;
using FormValues::Handler;

using Module1::Lang;
using Module1::Option;

namespace {

// The suffix becomes part of the visible text, so callers read such a list by index. Clearing
// first keeps a second call from doubling the entries.
void Fill(QComboBox* combo, const std::vector<std::string>& items, const QString& suffix = {}) {
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item) + suffix);
}

} // namespace

// Widgets come first, then layouts, tab order and connections. Loading is last because it writes
// to the controls made above.
FrmDTMF::FrmDTMF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDTMF"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // Boxes 0 to 15 live inside Frame1; from 16 on the dialog itself is the parent, matching the
    // two layouts below.
    for (int i = 0; i < kCodeBoxes; ++i) {
        QWidget* owner = i < 16 ? static_cast<QWidget*>(Frame1) : this;
        Label1[i] = new QLabel(owner);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Text2[i] = new QLineEdit(owner);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setMinimumWidth(Platform::TwipsToPixels(2400));
        Label1[i]->setBuddy(Text2[i]); // the caption is the box's name
        FormValues::InstallFilter(Text2[i], IsCodeChar, MapCodeChar, CodeBoxLength(i));
        // Focus moving on to a button leaves the number alone, so a click on CommandSpecial still
        // finds the box the user was in.
        connect(BoxFocus::Of(Text2[i]), &BoxFocus::gotFocus, this, [this, i] { CurDTMFEditID = i; });
    }
    for (int i = 0; i < 16; ++i)
        Label1[i]->setText(QStringLiteral("M%1").arg(i + 1));
    // Slot 0 is unused. Slot 4 gets a caption but no list, so Combo1[4] stays null and loops over
    // Combo1 must allow for that.
    for (int i = 1; i < kCombos; ++i) {
        Label3[i] = new QLabel(this);
        Label3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
        Label3[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (i == 4) continue; // the own ID is a text box
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->setMinimumWidth(Platform::TwipsToPixels(1500));
        Label3[i]->setBuddy(Combo1[i]); // the caption a screen reader says for the list
        BoxFocus::Of(Combo1[i]);
        // The activated signal comes from a user's choice, not from setCurrentIndex, which is why
        // ShowDTMFData calls Combo1_Click itself.
        connect(Combo1[i], &QComboBox::activated, this, [this, i] { Combo1_Click(i); });
    }
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Label3[4]->setBuddy(Text3); // the own ID's caption
    FormValues::InstallFilter(Text3, FormValues::IsDecimalDigit, {}, 3);
    connect(BoxFocus::Of(Text3), &BoxFocus::lostFocus, this, [this] { Text3_LostFocus(); });
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CommandSpecial = new QPushButton(Frame1);
    CommandSpecial->setObjectName(QStringLiteral("CommandSpecial"));
    // Without this, Enter in a text box could press this button, as push buttons in a QDialog are
    // auto-default.
    CommandSpecial->setAutoDefault(false);
    OKTimer = new QTimer(this);
    OKTimer->setObjectName(QStringLiteral("OKTimer"));
    OKTimer->setSingleShot(true);
    OKTimer->setInterval(50);

    // Memory codes in two columns inside the frame.
    auto* memories = new QGridLayout;
    // Eight rows, filled downwards: box 9 goes to row 1 (9 % 8), with its caption in column 2 and
    // its text in column 3.
    for (int i = 0; i < 16; ++i) {
        memories->addWidget(Label1[i], i % 8, (i / 8) * 2);
        memories->addWidget(Text2[i], i % 8, (i / 8) * 2 + 1);
    }
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(Label2);
    frame->addLayout(memories);
    auto* special = new QHBoxLayout;
    special->addStretch();
    special->addWidget(CommandSpecial);
    frame->addLayout(special);

    auto* codes = new QGridLayout;
    for (int i = 16; i < kCodeBoxes; ++i) {
        codes->addWidget(Label1[i], i - 16, 0);
        codes->addWidget(Text2[i], i - 16, 1);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addLayout(codes);
    left->addStretch();

    // Each caption stands 100 twips left of its list.
    auto* settings = new QGridLayout;
    settings->setHorizontalSpacing(Platform::TwipsToPixels(100));
    int row = 0;
    for (int i = 1; i < kCombos; ++i) {
        settings->addWidget(Label3[i], row, 0);
        // The cast gives both branches a common type, since a line edit and a combo box are
        // different pointer types.
        settings->addWidget(i == 4 ? static_cast<QWidget*>(Text3) : Combo1[i], row, 1);
        ++row;
    }
    settings->addWidget(Check1, row, 1);
    settings->setRowStretch(row + 1, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(settings);
    auto* main = new QVBoxLayout(this);
    main->addLayout(body);
    // The connections further down need CommandOK and CommandCancel, which are null until this row
    // is made.
    main->addLayout(MakeOkCancelRow(this, CommandOK, CommandCancel));

    // Tab follows the eye: the memory codes and the button of their frame, the
    // other codes, then the settings column row by row.
    std::vector<QWidget*> order(Text2.begin(), Text2.begin() + 16);
    order.push_back(CommandSpecial);
    order.insert(order.end(), Text2.begin() + 16, Text2.end());
    for (int i = 1; i < kCombos; ++i)
        order.push_back(i == 4 ? static_cast<QWidget*>(Text3) : Combo1[i]);
    order.push_back(Check1);
    ChainTabOrder(order);

    connect(CommandSpecial, &QPushButton::clicked, this, [this] { CommandSpecial_Click(); });
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(OKTimer, &QTimer::timeout, this, [this] { OKTimer_Timer(); });

    // Form_Load. ANI and the PTT-ID mode are filled and stored but not shown.
    CurDTMFEditID = 0;
    OKTimer->stop();
    for (int i : {1, 3}) {
        Label3[i]->hide();
        Combo1[i]->hide();
    }
    InitFormText();
    ShowDTMFData();
}

// Stored values are list indices, so the order of the items matters as much as their text. Adding
// or moving an entry shifts what an index stands for.
void FrmDTMF::InitFormText() {
    setWindowTitle(QStringLiteral("DTMF"));
    Frame1->setTitle(Lang(1602));
    Label2->setText(Lang(1603));
    Label3[1]->setText(Lang(1740));
    Label3[2]->setText(Lang(1741));
    Label3[3]->setText(Lang(1743));
    Label3[4]->setText(Lang(3002));
    Label3[5]->setText(Lang(1604));
    Label3[6]->setText(Lang(1605));
    Label3[7]->setText(Lang(1606));
    Label3[8]->setText(Lang(1607));
    Label3[9]->setText(Lang(1608));
    Label3[10]->setText(Lang(1609));
    Label3[11]->setText(Lang(1610));
    Label3[12]->setText(Lang(1611));
    Check1->setText(Lang(1612));
    CommandSpecial->setText(Lang(3003));
    Label1[18]->setText(Option(60069));
    Label1[19]->setText(Option(60093));
    Label1[16]->setText(Option(60302));
    Label1[17]->setText(Option(60303));

    Fill(Combo1[1], {ModFunLang::GetLangText(1755), ModFunLang::GetLangText(1756)});
    Fill(Combo1[2], SendTimeNumbers(), Lang(1780));
    Fill(Combo1[3], {ModFunLang::GetLangText(1755), ModFunLang::GetLangText(1765),
                     ModFunLang::GetLangText(1766), ModFunLang::GetLangText(1767)});
    Fill(Combo1[5], SeparatorItems());
    Fill(Combo1[6], SeparatorItems());
    // The extra first entry moves the separators up by one: the first separator is index 0 in
    // Combo1[5] but index 1 here.
    Combo1[6]->insertItem(0, Lang(1755));
    Fill(Combo1[7],
         {ModFunLang::GetLangText(1650), ModFunLang::GetLangText(1651), ModFunLang::GetLangText(1653)});
    Fill(Combo1[8], FirstDelayItems());
    Fill(Combo1[10], ResetTimeItems());
    Fill(Combo1[9], DelayItems());
    Fill(Combo1[11], DelayItems());
    Fill(Combo1[12], PauseTimeNumbers());
    Combo1[12]->insertItem(0, Lang(1755));
    ModPubFun::ShowOkCancelByLanguage(this);
}

// Text3 is set before the lists because Combo1_Click(5) reads the own ID from it.
void FrmDTMF::ShowDTMFData() {
    const TDTMFView v = DtmfRules::ShowDTMFData(gRadioData.FunctionData.DTMFData);
    Text3->setText(QString::fromStdString(v.OwnID));
    for (int i = 1; i < kCombos; ++i) {
        if (!Combo1[i]) continue;
        FormValues::SetIndex(Combo1[i], v.Combo[i], Handler::Silent);
        // The separator's click handler runs when it is shown; the code boxes
        // are still empty then, so it rewrites nothing.
        if (i == 5) Combo1_Click(5);
    }
    for (int i = 0; i < kCodeBoxes; ++i)
        Text2[i]->setText(QString::fromStdString(v.Code[i]));
    FormValues::SetChecked(Check1, v.SideTone, Handler::Silent);
}

// Slots without a list keep -1, and so does a list with no selection, because currentIndex returns
// -1 then.
TDTMFView FrmDTMF::View() const {
    TDTMFView v;
    v.Combo.fill(-1);
    for (int i = 1; i < kCombos; ++i)
        if (Combo1[i]) v.Combo[i] = Combo1[i]->currentIndex();
    v.OwnID = Text3->text().toStdString();
    for (int i = 0; i < kCodeBoxes; ++i)
        v.Code[i] = Text2[i]->text().toStdString();
    v.SideTone = Check1->isChecked();
    return v;
}

// Only the separator list acts at once; the others are just read by View. Boxes above
// kPttIdEndBox, the kill and stun codes, are not rewritten.
void FrmDTMF::Combo1_Click(int index) {
    if (index != 5) return;
    const std::string id = Text3->text().toStdString();
    const std::string sep = Combo1[5]->currentText().toStdString();
    for (int i = 0; i <= kPttIdEndBox; ++i)
        Text2[i]->setText(QString::fromStdString(SeparatorRewrite(Text2[i]->text().toStdString(), id, sep)));
}

// The own ID is completed first and then read back, so the codes are rewritten with the completed
// ID and not with a half-typed one.
void FrmDTMF::Text3_LostFocus() {
    FormValues::SetTextIfChanged(Text3, QString::fromStdString(CompleteId(Text3->text().toStdString())),
                                 Handler::Run);
    const std::string id = Text3->text().toStdString();
    const std::string sep = Combo1[5]->currentText().toStdString();
    for (int i = 0; i <= kPttIdEndBox; ++i)
        FormValues::SetTextIfChanged(
            Text2[i], QString::fromStdString(OwnIdRewrite(Text2[i]->text().toStdString(), id, sep)),
            Handler::Run);
}

std::string FrmDTMF::SpecialSeparator() const {
    return Combo1[5]->currentText().toStdString();
}

std::string FrmDTMF::SpecialOwnId() const {
    return Text3->text().toStdString();
}

int FrmDTMF::SpecialCodeBox() const {
    return CurDTMFEditID;
}

// The index is used unchecked, so callers must pass a valid box; the builder's OK handler limits
// it to 0..kPttIdEndBox.
void FrmDTMF::SetSpecialCode(int box, const std::string& code) {
    Text2[static_cast<std::size_t>(box)]->setText(QString::fromStdString(code));
}

// The builder lives on the stack and exec blocks until it closes, so its reference to this dialog
// stays valid throughout.
void FrmDTMF::CommandSpecial_Click() {
    if (CurDTMFEditID > kPttIdEndBox) return; // not for the kill and stun codes
    FrmDTMFSpecial special(*this, this);
    special.exec();
}

// Equal kill and stun codes keep the dialog open with the focus in the kill box, and nothing is
// stored. Otherwise the store waits for OKTimer; a second click within the 50 ms restarts the
// wait, so there is still one store.
void FrmDTMF::CommandOK_Click() {
    if (KillEqualsStun(Text2[kKillBox]->text().toStdString(), Text2[kStunBox]->text().toStdString())) {
        Text2[kKillBox]->setFocus();
        Msg::Show(ModFunLang::GetLangText(3001));
        return;
    }
    OKTimer->start();
}

// View runs here and not at the click, so the values stored are those in the controls when the
// timer fires.
void FrmDTMF::OKTimer_Timer() {
    OKTimer->stop();
    DtmfRules::StoreDTMFData(View(), gRadioData.FunctionData.DTMFData);
    accept();
}

// Cancel, Escape and the close box all end up in reject, so stopping the timer here covers each
// way of abandoning the dialog.
void FrmDTMF::reject() {
    OKTimer->stop(); // a store still pending is dropped with the dialog
    QDialog::reject();
}
