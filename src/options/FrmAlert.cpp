/*
 * Builds the alarm settings dialog and edits a copy of the alert data, which goes back to
 * gRadioData only on OK. The constructor creates and connects the widgets, then Form_Load sets the
 * texts, fills the lists, takes the copy and shows it. AlertLogic holds the rules: Show turns the
 * record into list indices, EnabledBy says which lists are usable, and Store turns the indices
 * read by CurrentView back into a record. The loading_ flag keep the click handlers quiet while
 * the form fills itself.
 */
#include "options/FrmAlert.h"

#include "core/ModFunLang.h"
#include "core/records/RadioData.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "options/OptionForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using OptionForms::FillList;
using OptionForms::SelectSilently;
using Platform::PlaceAtTwips;

namespace {

QString AlertFormText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

constexpr double kListLeft = 2520;
constexpr double kLabelGap = 100;
constexpr double kLabelDrop = 45;
// Tops of Combo1(0..9) in twips; Combo1(7) is hidden and lies below the visible area.
constexpr double kListTop[AlertLogic::kComboCount] = {480,  840,  1200, 1560, 1920,
                                                      2280, 2640, 4800, 3000, 3360};

} // namespace

FrmAlert::FrmAlert(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAlert"));
    Platform::SetClientSizeTwips(this, 5940, 4500);

    for (int i = 0; i < AlertLogic::kComboCount; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Label1[i]->setBuddy(Combo1[i]); // the caption a screen reader says for the list
        // The first list is wider than the others, 3255 twips against 2535.
        PlaceAtTwips(Combo1[i], kListLeft, kListTop[i], i == 0 ? 3255 : 2535);
    }
    // The hidden pair still exists, so loops over kComboCount can use every index without a null
    // check.
    Combo1[7]->hide();
    Label1[7]->hide();

    // The lone-worker group lies below the visible area and is never shown.
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PlaceAtTwips(Frame1, 120, 5400, 5640, 1560);
    Check1 = new QCheckBox(Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Placed relative to Frame1, its parent, not to the dialog; the same holds for the two lists
    // below.
    PlaceAtTwips(Check1, 240, 360, 4455, 255);
    for (int i = 0; i < 2; ++i) {
        Label2[i] = new QLabel(Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Combo2[i] = new QComboBox(Frame1);
        Combo2[i]->setObjectName(QStringLiteral("Combo2_%1").arg(i));
        Label2[i]->setBuddy(Combo2[i]);
        PlaceAtTwips(Combo2[i], 3000, 720 + 360 * i, 1335);
    }
    Frame1->hide();

    // The buttons must exist before they are placed, put into the tab order and connected below.
    MakeOkCancelRow(this, CommandOK, CommandCancel);
    PlaceAtTwips(CommandOK, 2160, 3960, 1335, 375);
    PlaceAtTwips(CommandCancel, 3960, 3960, 1335, 375);

    QWidget* previous = Combo1[0];
    for (int i = 1; i < AlertLogic::kComboCount; ++i) {
        // Chains the lists in index order, each to the one before; Qt passes over the hidden one
        // when tabbing.
        setTabOrder(previous, Combo1[i]);
        previous = Combo1[i];
    }
    setTabOrder(previous, CommandOK);
    setTabOrder(CommandOK, CommandCancel);

    // The index is captured by value, so each list reports its own number to the shared handler.
    for (int i = 0; i < AlertLogic::kComboCount; ++i)
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    connect(Check1, &QCheckBox::toggled, this, &FrmAlert::Check1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmAlert::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmAlert::CommandCancel_Click);

    // Comes last because it touches every widget made above. The signals are already connected by
    // now, which is why Form_Load needs loading_.
    Form_Load();
}

void FrmAlert::Form_Load() {
    loading_ = true;
    // The order matters: InitShowList sets channelItems_ and the next line fills AlertDataEdit,
    // and ShowAlertData reads both.
    ShowByLanguage();
    InitShowList();
    AlertDataEdit = gRadioData.FunctionData.AlertData;
    ShowAlertData();
    loading_ = false;
}

void FrmAlert::ShowByLanguage() {
    setWindowTitle(AlertFormText(2600));
    for (int i = 0; i < AlertLogic::kComboCount; ++i) {
        // Text numbers run with the index: list 0 has 2602 and list 9 has 2611, just before the
        // group's 2612.
        Label1[i]->setText(AlertFormText(2602 + i));
        OptionForms::PlaceLabel(Label1[i], Combo1[i], kLabelGap, kLabelDrop);
    }
    Frame1->setTitle(AlertFormText(2612));
    Check1->setText(AlertFormText(2613));
    for (int i = 0; i < 2; ++i) {
        Label2[i]->setText(AlertFormText(2614 + i));
        OptionForms::PlaceLabel(Label2[i], Combo2[i], kLabelGap, kLabelDrop);
    }
    ModPubFun::ShowOkCancelByLanguage(this);
}

void FrmAlert::InitShowList() {
    FillList(Combo1[0], AlertLogic::AlarmModeItems());
    FillList(Combo1[1], AlertLogic::CodeTypeItems());
    // Left empty for now, because its items depend on the code type; ShowAlertData fills it from
    // the record.
    FillList(Combo1[2], {});
    for (int i : {3, 4, 5})
        FillList(Combo1[i], AlertLogic::TimeItems());
    FillList(Combo1[6], AlertLogic::ChannelSelectItems());
    FillList(Combo1[7], {});
    // Kept as a member because Show and Store must work from the same list, or an index would
    // stand for another channel when stored.
    channelItems_ = AlertLogic::EmergencyChannelItems(gChannel, gRadioData.ChannelCount);
    FillList(Combo1[8], channelItems_);
    FillList(Combo1[9], AlertLogic::CycleItems());
    FillList(Combo2[0], AlertLogic::PreAlertItems());
    FillList(Combo2[1], AlertLogic::ValidTimeItems());
}

void FrmAlert::ShowAlertData() {
    const AlertLogic::View view = AlertLogic::Show(AlertDataEdit, channelItems_, gRadioData.FunctionData);
    // Filled before the selection below, since an index can only be selected once its item exists.
    FillList(Combo1[2], view.CodeItems);
    for (int i = 0; i < AlertLogic::kComboCount; ++i)
        SelectSilently(Combo1[i], view.Index[i]);
    for (int i = 0; i < 2; ++i)
        SelectSilently(Combo2[i], view.Combo2Index[i]);
    {
        // The braces end the blocking right after the change, so later clicks on the box are
        // signalled again.
        const QSignalBlocker block(Check1);
        Check1->setChecked(view.AutoDetect);
    }
    // Called directly, because the silent changes above do not run the click handlers.
    ApplyEnables();
}

void FrmAlert::ApplyEnables() {
    // Only the choices in lists 0 and 6 and the check box decide what is enabled, so only their
    // handlers call this method.
    const AlertLogic::Enables e =
        AlertLogic::EnabledBy(Combo1[0]->currentIndex(), Combo1[6]->currentIndex(), Check1->isChecked());
    for (int i = 0; i < AlertLogic::kComboCount; ++i)
        Combo1[i]->setEnabled(e.Combo[i]);
    for (int i = 0; i < 2; ++i)
        Combo2[i]->setEnabled(e.Combo2[i]);
}

AlertLogic::View FrmAlert::CurrentView() const {
    AlertLogic::View v;
    // A list with nothing selected gives -1, which is passed on to AlertLogic as it is.
    for (int i = 0; i < AlertLogic::kComboCount; ++i)
        v.Index[i] = Combo1[i]->currentIndex();
    for (int i = 0; i < 2; ++i)
        v.Combo2Index[i] = Combo2[i]->currentIndex();
    v.CodeItems = ModPubFun::ComboItems(Combo1[2]);
    v.AutoDetect = Check1->isChecked();
    return v;
}

void FrmAlert::Combo1_Click(int index) {
    if (loading_) return;
    switch (index) {
    case 0:
    case 6:
        ApplyEnables();
        break;
    case 1: {
        // Only the items and selection of list 2 are taken from the result; the user's unsaved
        // choices in the other lists stay as they are.
        const AlertLogic::View view = AlertLogic::ChangeCodeType(
            AlertDataEdit, CurrentView(), Combo1[1]->currentIndex(), gRadioData.FunctionData);
        FillList(Combo1[2], view.CodeItems);
        SelectSilently(Combo1[2], view.Index[2]);
        break;
    }
    default:
        break;
    }
}

void FrmAlert::Check1_Click() {
    if (loading_) return;
    ApplyEnables();
}

void FrmAlert::CommandOK_Click() {
    // The edited copy goes in as the base and the widgets' state on top; gRadioData is written
    // only after that.
    AlertDataEdit = AlertLogic::Store(AlertDataEdit, CurrentView(), channelItems_);
    gRadioData.FunctionData.AlertData = AlertDataEdit;
    accept();
}

void FrmAlert::CommandCancel_Click() {
    // Nothing has to be undone, since every change so far was made in the widgets or the dialog's
    // own copy.
    reject();
}
