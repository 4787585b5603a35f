/*
 * Edits the MSK settings in gEditMSKData, a working copy that ShowMSKData takes from gRadioData
 * and OK writes back whole. One tab holds the header values, the other shows one group entry at a
 * time, chosen by Combo1[0] and tracked in CurMSKGroup. Switching groups first saves the controls
 * into the entry being left, then loads the new one. MskRules converts between the records and the
 * views that the controls are filled from and read into.
 */
#include "signalling/FrmMSK.h"

#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModShowFreFun.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/BoxText.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/Module1.h"
#include "forms/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace MskRules;
using FormValues::Handler;
using BoxText::FromBytes;

using Module1::Lang;

namespace {

// Entries are replaced, not appended, so a list can be filled again without duplicates.
void Fill(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item));
}

QLabel* NewLabel(QWidget* owner, const QString& name) {
    auto* label = new QLabel(owner);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QComboBox* NewList(QWidget* owner, const QString& name) {
    auto* combo = new QComboBox(owner);
    combo->setObjectName(name);
    combo->setMinimumWidth(Platform::TwipsToPixels(1500));
    BoxFocus::Of(combo);
    return combo;
}

// No key filter is set here; the constructor installs the one that suits each box.
QLineEdit* NewBox(QWidget* owner, const QString& name) {
    auto* box = new QLineEdit(owner);
    box->setObjectName(name);
    box->setMinimumWidth(Platform::TwipsToPixels(1500));
    return box;
}

} // namespace

// Builds both tabs, attaches filters and handlers, then loads the data. Captions and lists precede
// ShowMSKData, which selects entries by index.
FrmMSK::FrmMSK(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmMSK"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The two pages are created without a parent; addTab hands them to the tab widget, which then
    // owns them.
    auto* groups = new QWidget;
    auto* header = new QWidget;
    SSTab1->addTab(groups, QString());
    SSTab1->addTab(header, QString());

    // Tab 0: one group entry at a time.
    Label1[0] = NewLabel(groups, QStringLiteral("Label1_0"));
    Combo1[0] = NewList(groups, QStringLiteral("Combo1_0"));
    Frame1 = new QGroupBox(groups);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Check2 = new QCheckBox(Frame1);
    Check2->setObjectName(QStringLiteral("Check2"));
    Label1[1] = NewLabel(Frame1, QStringLiteral("Label1_1"));
    Combo1[1] = NewList(Frame1, QStringLiteral("Combo1_1"));
    for (int i = 0; i < 4; ++i) {
        Label4[i] = NewLabel(Frame1, QStringLiteral("Label4_%1").arg(i));
        Text1[i] = NewBox(Frame1, QStringLiteral("Text1_%1").arg(i));
    }
    auto* frame = new QGridLayout(Frame1);
    frame->setHorizontalSpacing(Platform::TwipsToPixels(100));
    frame->addWidget(Check2, 0, 1);
    frame->addWidget(Label1[1], 1, 0);
    frame->addWidget(Combo1[1], 1, 1);
    // A caption is its field's buddy: assistive technology reads it as the field's caption.
    Label1[0]->setBuddy(Combo1[0]);
    Label1[1]->setBuddy(Combo1[1]);
    for (int i = 0; i < 4; ++i) {
        Label4[i]->setBuddy(Text1[i]);
        // Rows 0 and 1 are taken by Check2 and the call type, so the four boxes start at row 2.
        frame->addWidget(Label4[i], 2 + i, 0);
        frame->addWidget(Text1[i], 2 + i, 1);
    }
    auto* choose = new QHBoxLayout;
    choose->setSpacing(Platform::TwipsToPixels(100));
    choose->addWidget(Label1[0]);
    choose->addWidget(Combo1[0]);
    choose->addStretch();
    auto* page0 = new QVBoxLayout(groups);
    page0->addLayout(choose);
    page0->addWidget(Frame1);
    page0->addStretch();

    // Tab 1: the own IDs, frequency and timings.
    auto* page1 = new QGridLayout(header);
    page1->setHorizontalSpacing(Platform::TwipsToPixels(100));
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        Label3[i] = NewLabel(header, QStringLiteral("Label3_%1").arg(i));
        Text2[i] = NewBox(header, QStringLiteral("Text2_%1").arg(i));
        Label3[i]->setBuddy(Text2[i]);
        page1->addWidget(Label3[i], row, 0);
        // The row advances only here, after the caption was placed, so both share a row. The boxes
        // take rows 0 to 2, Check3 row 3, the lists 4 to 7 and Check1 row 8, which leaves row 9
        // for the stretch.
        page1->addWidget(Text2[i], row++, 1);
    }
    Check3 = new QCheckBox(QStringLiteral("illegal    {out of (433-435,445-447)}"), header);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setAttribute(Qt::WA_TransparentForMouseEvents); // an indicator only
    Check3->setFocusPolicy(Qt::NoFocus);
    page1->addWidget(Check3, row++, 1);
    for (int i = 0; i < 4; ++i) {
        Label2[i] = NewLabel(header, QStringLiteral("Label2_%1").arg(i));
        Combo2[i] = NewList(header, QStringLiteral("Combo2_%1").arg(i));
        Label2[i]->setBuddy(Combo2[i]);
        page1->addWidget(Label2[i], row, 0);
        page1->addWidget(Combo2[i], row++, 1);
    }
    Check1 = new QCheckBox(header);
    Check1->setObjectName(QStringLiteral("Check1"));
    page1->addWidget(Check1, row++, 1);
    page1->setRowStretch(row, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(SSTab1);
    main->addLayout(MakeOkCancelRow(this, CommandOK, CommandCancel));

    // Boxes: the IDs take digits and A; the frequency digits; the info code and
    // the name printable characters.
    for (QLineEdit* id : {Text1[0], Text1[1], Text2[0], Text2[1]}) {
        FormValues::InstallFilter(id, IsIdKey, MapIdKey, kIdLength);
        // The pointer is captured by value because the loop variable is gone when the handler
        // runs. Using the box as context ends the connection together with the box.
        connect(BoxFocus::Of(id), &BoxFocus::lostFocus, id, [id] {
            FormValues::SetTextIfChanged(id, QString::fromStdString(FormatMSKID(id->text().toStdString())),
                                         Handler::Run);
        });
    }
    FormValues::InstallFilter(Text2[2], FormValues::IsDecimalDigit, {}, kFrequencyLength);
    // On leaving the box, the typed frequency is replaced by the one SnapMSKFrequency picks for
    // the current band limits. While typing, only the Check3 indicator reacts.
    connect(BoxFocus::Of(Text2[2]), &BoxFocus::lostFocus, this, [this] {
        FormValues::SetTextIfChanged(
            Text2[2], QString::number(SnapMSKFrequency(Text2[2]->text().toStdString(), gBandLow, gBandHigh)),
            Handler::Run);
    });
    FormValues::InstallFilter(Text1[2], IsTextKey, {}, kInfoCodeLength);
    FormValues::InstallFilter(Text1[3], IsTextKey, {}, kNameLength);
    BoxFocus::Of(Text1[2]);
    BoxFocus::Of(Text1[3]);

    connect(Combo1[0], &QComboBox::activated, this, [this] { Combo1_Click(0); });
    connect(Combo1[1], &QComboBox::activated, this, [this] { Combo1_Click(1); });
    // The clicked signal comes from the user and not from setChecked, so ShowMSKGroup calls
    // EnableGroupControls itself.
    connect(Check2, &QCheckBox::clicked, this, [this] { EnableGroupControls(Check2->isChecked()); });
    connect(Text2[2], &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Form_Load.
    ShowCaptions();
    InitComboLists();
    // Set before ShowMSKData, which uses it to select the list entry and to index the group array.
    CurMSKGroup = 0;
    SSTab1->setCurrentIndex(1);
    ShowMSKData();
}

// The text numbers don't run in step with the control indices: Label3[2] takes 7527, Label2[3]
// takes 7526 and Check1 takes 7525.
void FrmMSK::ShowCaptions() {
    setWindowTitle(Lang(7500));
    SSTab1->setTabText(0, Lang(7502));
    SSTab1->setTabText(1, Lang(7503));
    Label1[0]->setText(Lang(7510));
    Check2->setText(Lang(7511));
    Label1[1]->setText(Lang(7512));
    Label4[0]->setText(Lang(7513));
    Label4[1]->setText(Lang(7514));
    Label4[2]->setText(Lang(7515));
    Label4[3]->setText(Lang(7516));
    Label3[0]->setText(Lang(7520));
    Label3[1]->setText(Lang(7521));
    Label3[2]->setText(Lang(7527));
    Label2[0]->setText(Lang(7522));
    Label2[1]->setText(Lang(7523));
    Label2[2]->setText(Lang(7524));
    Label2[3]->setText(Lang(7526));
    Check1->setText(Lang(7525));
    ModPubFun::ShowOkCancelByLanguage(this);
}

// The index of each entry is what gets stored, so the order must be kept. It isn't numeric either:
// Combo2[1] has 7547 at index 0 and 7544 at index 1.
void FrmMSK::InitComboLists() {
    Fill(Combo1[0], GroupItems());
    Fill(Combo1[1], {ModFunLang::GetLangText(7540), ModFunLang::GetLangText(7541),
                     ModFunLang::GetLangText(7542), ModFunLang::GetLangText(7543)});
    Fill(Combo2[0], PreDelayItems());
    Fill(Combo2[1], {ModFunLang::GetLangText(7547), ModFunLang::GetLangText(7544),
                     ModFunLang::GetLangText(7545), ModFunLang::GetLangText(7546)});
    Fill(Combo2[2],
         {ModFunLang::GetLangText(7547), ModFunLang::GetLangText(7548), ModFunLang::GetLangText(7549)});
    Fill(Combo2[3], ResetTimeItems());
}

// Takes a fresh copy of the radio data, so unsaved edits in gEditMSKData are lost when this runs.
void FrmMSK::ShowMSKData() {
    gEditMSKData = gRadioData.MSKData;
    const THeaderView v = ShowMSKHeader(gEditMSKData);
    Text2[0]->setText(FromBytes(v.OwnID));
    Text2[1]->setText(FromBytes(v.GroupID));
    Text2[2]->setText(QString::fromStdString(v.Frequency));
    // Called directly because textChanged is not emitted when the new text equals the old, for
    // instance an empty text in an empty box.
    Text2_Change();
    FormValues::SetIndex(Combo2[0], v.PreDelay, Handler::Silent);
    FormValues::SetIndex(Combo2[1], v.PttId, Handler::Silent);
    FormValues::SetIndex(Combo2[2], v.DecodeResponse, Handler::Silent);
    FormValues::SetIndex(Combo2[3], v.ResetTime, Handler::Silent);
    FormValues::SetChecked(Check1, v.SideTone, Handler::Silent);
    // The group is shown by the explicit call below; Combo1_Click(0) would return early, as the
    // chosen entry already equals CurMSKGroup.
    FormValues::SetIndex(Combo1[0], CurMSKGroup, Handler::Silent);
    ShowMSKGroup();
}

// Reads from the working copy, so a group edited earlier in this session comes back with its
// edits. The MskRules prefix is needed because the member function of the same name would be found
// first.
void FrmMSK::ShowMSKGroup() {
    const TGroupView v = MskRules::ShowMSKGroup(gEditMSKData.Groups[static_cast<std::size_t>(CurMSKGroup)]);
    Frame1->setTitle(Lang(7510) + QStringLiteral(" %1").arg(CurMSKGroup));
    FormValues::SetChecked(Check2, v.Valid, Handler::Silent);
    EnableGroupControls(v.Valid);
    // EnableGroupControls has just applied the rule of the call type still selected in the list.
    // If the new group has another type, the rule must be applied again after the index changes;
    // for a group that isn't valid that second call does nothing, as the list is disabled.
    if (Combo1[1]->currentIndex() != v.CallType) {
        FormValues::SetIndex(Combo1[1], v.CallType, Handler::Silent);
        Combo1_Click(1); // as when the choice changes
    }
    Text1[0]->setText(FromBytes(v.IndividualID));
    Text1[1]->setText(FromBytes(v.GroupID));
    Text1[2]->setText(FromBytes(v.InfoCode));
    Text1[3]->setText(FromBytes(v.Name));
}

// Gathers the header tab into a view and lets MskRules write it to the working copy, with the band
// limits passed along for the frequency.
void FrmMSK::GetMSKHeader() {
    THeaderView v;
    v.OwnID = BoxText::ToBytesOrEmpty(Text2[0]->text());
    v.GroupID = BoxText::ToBytesOrEmpty(Text2[1]->text());
    v.Frequency = Text2[2]->text().toStdString();
    v.PreDelay = Combo2[0]->currentIndex();
    v.PttId = Combo2[1]->currentIndex();
    v.DecodeResponse = Combo2[2]->currentIndex();
    v.ResetTime = Combo2[3]->currentIndex();
    v.SideTone = Check1->isChecked();
    MskRules::GetMSKHeader(v, gEditMSKData, gBandLow, gBandHigh);
}

// Disabled boxes are read too, so the view carries their text even when Check2 is off or the call
// type doesn't use them.
TGroupView FrmMSK::GroupView() const {
    TGroupView v;
    v.Valid = Check2->isChecked();
    v.CallType = Combo1[1]->currentIndex();
    v.IndividualID = BoxText::ToBytesOrEmpty(Text1[0]->text());
    v.GroupID = BoxText::ToBytesOrEmpty(Text1[1]->text());
    v.InfoCode = BoxText::ToBytesOrEmpty(Text1[2]->text());
    v.Name = BoxText::ToBytesOrEmpty(Text1[3]->text());
    return v;
}

// The target is the entry CurMSKGroup names, so this must run before CurMSKGroup is moved to
// another group.
void FrmMSK::GetMSKGroup() {
    MskRules::GetMSKGroup(GroupView(), gEditMSKData.Groups[static_cast<std::size_t>(CurMSKGroup)]);
}

// Switches all the boxes together first, then lets the call type narrow down the two ID boxes.
// Check2 is left out, so a group can be made valid again.
void FrmMSK::EnableGroupControls(bool valid) {
    Combo1[1]->setEnabled(valid);
    for (QLineEdit* box : Text1)
        box->setEnabled(valid);
    EnableIDByCallType(Combo1[1]->currentIndex(), valid);
}

// Returning early matters: otherwise the call type would re-enable ID boxes of a group that isn't
// valid. A call type without a rule leaves both boxes as they are.
void FrmMSK::EnableIDByCallType(int callType, bool enabled) {
    if (!enabled) return;
    if (const auto boxes = IdBoxesOfCallType(callType)) {
        Text1[0]->setEnabled(boxes->individual);
        Text1[1]->setEnabled(boxes->group);
    }
}

// Index 1 is the call type, index 0 the group list. Going from group 2 to 5 saves the controls
// into Groups[2], sets CurMSKGroup to 5 and then shows Groups[5]; in another order the edits would
// land in the wrong entry.
void FrmMSK::Combo1_Click(int index) {
    if (index == 1) {
        EnableIDByCallType(Combo1[1]->currentIndex(), Combo1[1]->isEnabled());
        return;
    }
    if (index != 0) return;
    const int chosen = Combo1[0]->currentIndex();
    // The activated signal also fires when the same entry is picked again; returning then keeps
    // the edits on screen untouched. The range test guards the array index, including -1 for no
    // selection.
    if (chosen < 0 || chosen >= kGroupCount || chosen == CurMSKGroup) return;
    GetMSKGroup();
    CurMSKGroup = chosen;
    ShowMSKGroup();
}

// This only sets the indicator; it neither changes the frequency nor prevents OK.
void FrmMSK::Text2_Change() {
    FormValues::SetChecked(Check3, IsIllegalFrequency(Text2[2]->text().toStdString()), Handler::Silent);
}

// Only the group on screen has to be collected, since the others were saved when the user left
// them. The channel check comes after the assignment, once the radio data holds the new settings.
// Cancel skips all this, so gRadioData keeps its old MSK data.
void FrmMSK::CommandOK_Click() {
    GetMSKHeader();
    GetMSKGroup();
    gRadioData.MSKData = gEditMSKData;
    ModShowFreFun::ReCheckChannelSignal();
    accept();
}
