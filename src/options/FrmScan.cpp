/*
 * Runs the scan dialog over a working copy of the live scan record. The constructor builds, places
 * and connects the controls, then loads the record into them. A change the user makes in a list
 * goes to Combo1_Click, which asks ScanLogic what follows from it and puts the answer back into
 * the controls. OK builds a record from the controls and writes it to gRadioData; Cancel leaves
 * that record alone. channelItems_ and revertOffered_ give list indexes their meaning, so they
 * must stay in step with what the lists hold.
 */
#include "options/FrmScan.h"

#include "core/ModFunLang.h"
#include "core/records/RadioData.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "options/OptionForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using OptionForms::FillList;
using OptionForms::SelectSilently;
using Platform::PlaceAtTwips;

namespace {

QString ScanFormText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

// Design of the visible lists: index, top (twips), width (twips).
struct ListPlace {
    int index;
    double top;
    double width;
};
constexpr ListPlace kVisibleLists[] = {{0, 240, 1815},  {1, 600, 3495},  {2, 960, 1815},
                                       {4, 1320, 1815}, {6, 1680, 3495}, {7, 2040, 1815},
                                       {8, 2400, 1815}, {9, 2760, 1815}, {10, 3120, 1815}};
constexpr double kListLeft = 3480;
constexpr double kLabelGap = 100;
constexpr double kLabelDrop = 45;

} // namespace

FrmScan::FrmScan(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmScan"));
    Platform::SetClientSizeTwips(this, 7110, 5175);

    for (int i = 0; i < ScanLogic::kComboCount; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Label1[i]->setBuddy(Combo1[i]); // the caption a screen reader says for the list
    }
    for (const ListPlace& p : kVisibleLists)
        PlaceAtTwips(Combo1[p.index], kListLeft, p.top, p.width);
    // The empty companions of the priority-channel lists, and the hidden lists,
    // lie below the visible area.
    for (int i : {3, 5, 11, 12}) {
        // The tops come out at 6480, 5760, 6480 and 5400 twips, all beyond the client height of
        // 5175. Lists 3 and 11 share a place, which does not matter while both are hidden.
        PlaceAtTwips(Combo1[i], kListLeft, 5400 + 360 * (i % 4), 1815);
        Combo1[i]->hide();
        Label1[i]->hide();
    }
    // InitFormText has no caption for these two labels, so they get their text here.
    Label1[3]->setText(QStringLiteral("-"));
    Label1[5]->setText(QStringLiteral("-"));
    // Not connected to a handler: it only holds the full revert texts from which InitRevertList
    // picks.
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    PlaceAtTwips(Combo2, kListLeft, 6840, 3495);
    Combo2->hide();

    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    PlaceAtTwips(Check1, 3000, 3840, 3015, 255);

    // MakeOkCancelRow names the buttons and makes OK the default; the design places them.
    MakeOkCancelRow(this, CommandOK, CommandCancel);
    PlaceAtTwips(CommandOK, 2880, 4560, 1335, 375);
    PlaceAtTwips(CommandCancel, 4680, 4560, 1335, 375);

    // Tab order: the lists by index, the check box, the buttons.
    QWidget* previous = Combo1[0];
    for (int i = 1; i < ScanLogic::kComboCount; ++i) {
        setTabOrder(previous, Combo1[i]);
        previous = Combo1[i];
    }
    setTabOrder(previous, Check1);
    setTabOrder(Check1, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    // The handlers are connected before Form_Load runs, so loading_ has to stop any change that
    // reaches Combo1_Click during the load.
    for (int i = 0; i < ScanLogic::kComboCount; ++i)
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmScan::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmScan::CommandCancel_Click);

    Form_Load();
}

// The order matters: the lists need their items before ShowByData can select in them, and the
// record must be copied before it is shown.
void FrmScan::Form_Load() {
    loading_ = true;
    InitFormText();
    InitShowList();
    ScanDataEdit = gRadioData.FunctionData.ScanData;
    ShowByData();
    loading_ = false;
}

void FrmScan::InitFormText() {
    setWindowTitle(ScanFormText(2400));
    const std::pair<int, long> captions[] = {{0, 2402},  {1, 2403},  {2, 2404}, {4, 2405},
                                             {6, 2406},  {7, 2407},  {8, 2408}, {9, 2409},
                                             {10, 2410}, {11, 2411}, {12, 2412}};
    for (const auto& [i, id] : captions) {
        // The text goes in first, because PlaceLabel sizes the label to it and works out the
        // position from that width.
        Label1[i]->setText(ScanFormText(id));
        OptionForms::PlaceLabel(Label1[i], Combo1[i], kLabelGap, kLabelDrop);
    }
    Check1->setText(ScanFormText(2413));
    ModPubFun::ShowOkCancelByLanguage(this);
}

void FrmScan::InitShowList() {
    FillList(Combo1[0], ScanLogic::ScanModeItems());
    FillList(Combo1[1], ScanLogic::PriorityModeItems());
    // Kept as a member because the selected index alone does not name a channel: Show and Store
    // both need the same texts to translate it.
    channelItems_ = ScanLogic::PriorityChannelItems(gChannel, gRadioData.ChannelCount);
    FillList(Combo1[2], channelItems_);
    FillList(Combo1[4], channelItems_);
    FillList(Combo2, ScanLogic::FullRevertItems());
    FillList(Combo1[7], ScanLogic::LookBackItems());
    FillList(Combo1[8], ScanLogic::LookBackItems());
    FillList(Combo1[9], ScanLogic::ResumeDelayItems());
    FillList(Combo1[10], ScanLogic::ResumeDelayItems());
    FillList(Combo1[11], ScanLogic::ScanTypeItems());
    FillList(Combo1[12], ScanLogic::WaitTimeItems());
}

// revertOffered_ is set before InitRevertList reads it, and the selections come after that, since
// refilling list 6 clears its selection. SetEnabledByMode reads lists 0 and 1, so it runs last.
void FrmScan::ShowByData() {
    const ScanLogic::View view = ScanLogic::Show(ScanDataEdit, channelItems_);
    revertOffered_ = view.RevertOffered;
    InitRevertList();
    for (int i = 0; i < ScanLogic::kComboCount; ++i)
        SelectSilently(Combo1[i], view.Index[i]);
    {
        const QSignalBlocker block(Check1);
        Check1->setChecked(view.EntryTone);
    }
    SetEnabledByMode();
}

// Turns the entries of revertOffered_ into texts. With entries 0 and 2, the list shows the first
// and third full texts, and its row 1 means full entry 2. Combo2 must be filled already and each
// entry must lie inside it, as the index is not checked. Nothing is selected afterwards, so the
// caller has to select.
void FrmScan::InitRevertList() {
    const std::vector<std::string> full = ModPubFun::ComboItems(Combo2);
    std::vector<std::string> items;
    for (int entry : revertOffered_)
        items.push_back(full[static_cast<std::size_t>(entry)]);
    FillList(Combo1[6], items);
}

void FrmScan::SetEnabledByMode() {
    const ScanLogic::Enables e =
        ScanLogic::EnabledByMode(Combo1[0]->currentIndex(), Combo1[1]->currentIndex());
    for (int i = 0; i < ScanLogic::kComboCount; ++i)
        Combo1[i]->setEnabled(e.Combo[i]);
    Check1->setEnabled(e.Check);
}

ScanLogic::View FrmScan::CurrentView() const {
    ScanLogic::View v;
    for (int i = 0; i < ScanLogic::kComboCount; ++i)
        v.Index[i] = Combo1[i]->currentIndex();
    // Index 6 counts within the offered entries, so it has no meaning without them.
    v.RevertOffered = revertOffered_;
    v.EntryTone = Check1->isChecked();
    return v;
}

void FrmScan::Combo1_Click(int index) {
    if (loading_) return;
    switch (index) {
    case 0:
        SetEnabledByMode();
        break;
    case 1: {
        // CurrentView already has the new priority mode here but still the old revert entries.
        // Only the revert part of the answer is put back; the other lists keep their selections.
        const ScanLogic::View view =
            ScanLogic::ChangePriorityMode(ScanDataEdit, CurrentView(), Combo1[1]->currentIndex());
        revertOffered_ = view.RevertOffered;
        InitRevertList();
        SelectSilently(Combo1[6], view.Index[6]);
        SetEnabledByMode();
        break;
    }
    case 6:
        ScanLogic::ChooseRevert(ScanDataEdit, CurrentView(), Combo1[6]->currentIndex());
        break;
    // The other lists need no action until OK, when CurrentView reads them.
    default:
        break;
    }
}

void FrmScan::CommandOK_Click() {
    // CurrentView reads disabled and hidden lists too, so their selections also reach Store.
    ScanDataEdit = ScanLogic::Store(ScanDataEdit, CurrentView(), channelItems_);
    gRadioData.FunctionData.ScanData = ScanDataEdit;
    accept();
}

void FrmScan::CommandCancel_Click() {
    reject();
}
