/*
 * Builds the radio's options dialog and moves its values between the radio data, a working copy
 * and the controls. Construction fixes the shape first, because the number of controls, their
 * places and the rule set depend on it. Loading then hides what the model lacks, sets captions,
 * fills the lists and shows the stored values, in that order. After that a user's choice in a list
 * or check box goes through its click handler into gEditOptionData, if the option block has a
 * field for it. OK gathers what is still only in the controls and commits it together with the
 * working copy into gRadioData.
 */
#include "options/FrmOption.h"

#include "core/DataEvents.h"
#include "core/ListIndex.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModPubFun.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "forms/BoxNames.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <numeric>
#include <span>

using OptionForms::FillList;
using OptionForms::SelectSilently;
using Platform::PlaceAtTwips;
namespace OL = OptionLogic;
namespace OB = OptionLogicB;

namespace {

QString OptionFormText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

// Twips. The gap is passed for each placed caption; the drop only for captions beside lists and
// the message boxes, while the captions of the frequency boxes pass 0.
constexpr double kLabelGap = 30;
constexpr double kLabelDrop = 45;
constexpr double kListHeight = 345;

// The design's place of each list: left, top, width (twips). The left column
// and the right column list their boxes top down, 360 twips apart; the shape
// with squelch levels (edition B) has no work-mode lists (30, 31) in its left
// column. Combo1(19) is hidden and lies below the visible area.
struct ListPlace {
    double left;
    double top;
    double width;
};
constexpr double kLeftColumn = 2400, kLeftWidth = 1575, kRightColumn = 5880, kRightWidth = 2535;
// The values are Combo1 indexes and the position in the array is the row. SetTabOrder walks the
// same arrays, so moving an entry changes both the place on screen and the Tab order.
constexpr int kLeftOrderA[] = {0, 1, 2, 30, 7, 4, 31, 8, 5, 15, 9, 10, 11, 12, 13};
constexpr int kLeftOrderB[] = {0, 1, 2, 7, 4, 8, 5, 15, 9, 10, 11, 12, 13};
constexpr int kRightOrder[] = {14, 21, 29, 16, 17, 20, 22, 23, 24, 3, 6, 25, 26, 27, 28};

// Searches the left column, then the right one; the row found gives the top. With bank links, list
// 7 is at position 4 of the left column, so its top is 840 + 360 * 4 = 2280; with squelch levels
// it is at position 3 and its top is 1920. An index in neither column is the extra display choice,
// put at the right end of the display-mode row, or falls through to the last return.
ListPlace ListPlaceOf(int index, bool squelchLevels) {
    const std::span<const int> left =
        squelchLevels ? std::span<const int>(kLeftOrderB) : std::span<const int>(kLeftOrderA);
    for (std::size_t k = 0; k < left.size(); ++k)
        if (left[k] == index) return {kLeftColumn, 840.0 + 360.0 * static_cast<double>(k), kLeftWidth};
    for (std::size_t k = 0; k < std::size(kRightOrder); ++k)
        if (kRightOrder[k] == index)
            return {kRightColumn, 120.0 + 360.0 * static_cast<double>(k), kRightWidth};
    if (index == OL::kDisplayModeExt) return {3960, 840, 1215};
    // A top of 7500 lies below the client height of 7020 set in the constructor.
    return {kRightColumn, 7500, kRightWidth}; // 19
}

// Tops of Check1 in Frame1, in twips (Check1(3) is two lines high).
double CheckTop(int index, bool squelchLevels) {
    // Boxes are 240 twips apart, but Check1(3) needs two lines, so the next box skips a row: 3 is
    // at 960 and 4 at 1440 instead of 1200. Check1(12) comes to 1440 + 240 * 8 = 3360.
    if (squelchLevels) return index <= 3 ? 240.0 + 240 * index : 1440.0 + 240 * (index - 4);
    // With bank links the rows do not follow the index: 14, 15, 12 and 13 stand between 7 and 8.
    // That is why the Tab order is sorted by this function's result and not by index.
    switch (index) {
    case 0:
        return 240;
    case 1:
        return 480;
    case 2:
        return 720;
    case 3:
        return 960;
    case 4:
        return 1440;
    case 5:
        return 1680;
    case 6:
        return 1920;
    case 7:
        return 2160;
    case 14:
        return 2400;
    case 15:
        return 2640;
    case 12:
        return 2880;
    case 13:
        return 3120;
    case 8:
        return 3360;
    case 9:
        return 3600;
    case 10:
        return 3840;
    case 11:
        return 4080;
    default:
        return 4320; // 16
    }
}

} // namespace

// The shape must be known before CreateControls, since ComboCount, CheckCount and the places read
// squelchLevels_. SetTabOrder and Form_Load use the controls, so they come after it.
FrmOption::FrmOption(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmOption"));
    shape_ = Edition::CurrentProfile().OptionDialog;
    squelchLevels_ = shape_ == TOptionDialog::SquelchLevels;
    Platform::SetClientSizeTwips(this, 12465, 7020);
    CreateControls();
    SetTabOrder();
    Form_Load();
}

// Creates only the controls of the current shape; the other array entries stay null, so later code
// must loop to ComboCount and CheckCount or test squelchLevels_ first. Captions that depend on the
// language are left to InitFormText.
void FrmOption::CreateControls() {
    for (int i = 0; i < ComboCount(); ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        const ListPlace p = ListPlaceOf(i, squelchLevels_);
        PlaceAtTwips(Combo1[i], p.left, p.top, p.width, kListHeight);
        Combo1[i]->installEventFilter(this);
        // Qt emits this signal for selections made by code too, not only by the user. Combo1_Click
        // therefore tests IsLoaded, and the dialog's own rules select through SelectSilently. The
        // index is captured by value because the loop variable is gone when the signal arrives.
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    }
    // Label1(18) keeps its design caption and names nothing; Label1(19) and
    // Combo1(19) (busy lock) are hidden; Combo1(18) shows with display mode
    // item 1.
    Label1[18]->setText(QStringLiteral("Label1"));
    PlaceAtTwips(Label1[18], kLeftColumn, 7500, 1215);
    Label1[18]->hide();
    // Each other caption is its list's buddy: a screen reader says it as the list's caption.
    for (int i = 0; i < ComboCount(); ++i)
        if (i != 18) Label1[i]->setBuddy(Combo1[i]);
    Label1[19]->hide();
    Combo1[19]->hide();
    Combo1[18]->hide();
    // InitFormText skips index 29, so this caption stays in both languages.
    Label1[29]->setText(QStringLiteral("PF1"));

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    const int textBoxes = squelchLevels_ ? OL::kMessageLength : static_cast<int>(Text1.size());
    for (int j = 0; j < textBoxes; ++j) {
        Text1[j] = new QLineEdit(this);
        Text1[j]->setObjectName(QStringLiteral("Text1_%1").arg(j));
        Text1[j]->setMaxLength(1);
        Text1[j]->setAlignment(Qt::AlignCenter);
        // The message stands in two rows of six. Box 7, for example, is at 2400 + 240 * 1 = 2640
        // in the second row, at 480. The boxes are 255 wide on a step of 240, so neighbours
        // overlap by 15.
        if (j < OL::kMessageLength) {
            PlaceAtTwips(Text1[j], kLeftColumn + 240 * (j % 6), j < 6 ? 120 : 480, 255, 330);
            FormValues::InstallFilter(Text1[j], OL::IsMessageChar, {}, 1);
            Text1[j]->installEventFilter(this);
        } else {
            // These boxes get no event filter and are not read on OK, which takes only the first
            // kMessageLength boxes.
            PlaceAtTwips(Text1[j], 240 * (j - 12), 7500, 255, 330);
            Text1[j]->hide();
        }
    }

    const char* const fixedLabel4[2] = {"SW Frequency[MHz]", "LW Frequency[MHz]"};
    for (int i = 0; i < 2; ++i) {
        Text3[i] = new QLineEdit(this);
        Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setMaxLength(OL::kSwLwLength);
        Text3[i]->setAlignment(Qt::AlignCenter);
        // 5520 is the next step of the right column: its fifteenth and last list is at 120 + 360 *
        // 14 = 5160.
        PlaceAtTwips(Text3[i], kRightColumn, 5520 + 360 * i, kRightWidth, 285);
        Text3[i]->installEventFilter(this);
        Label4[i] = new QLabel(QString::fromLatin1(fixedLabel4[i]), this);
        Label4[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));
    }

    if (!squelchLevels_) {
        // The power-on password group is never shown.
        Check2 = new QCheckBox(this);
        Check2->setObjectName(QStringLiteral("Check2"));
        PlaceAtTwips(Check2, 240, 7900, 1815, 255);
        Check2->hide();
        Text2 = new QLineEdit(this);
        Text2->setObjectName(QStringLiteral("Text2"));
        Text2->setMaxLength(6);
        FormValues::InstallFilter(Text2, FormValues::IsDecimalDigit, {}, 6);
        PlaceAtTwips(Text2, 4200, 7900, 1215, 285);
        Text2->hide();
        Label3 = new QLabel(this);
        Label3->setObjectName(QStringLiteral("Label3"));
        Label3->hide();

        Frame2 = new QGroupBox(this);
        Frame2->setObjectName(QStringLiteral("Frame2"));
        PlaceAtTwips(Frame2, 8520, 0, 3855, 1575);
        // Two columns of five, placed relative to Frame2. Box 7 is in the second column at 240 +
        // 240 * 2 = 720. The tenth box, index 9, is captioned 0.
        for (int k = 0; k < OL::kBankLinkCount; ++k) {
            Check3[k] = new QCheckBox(
                k < 9 ? QStringLiteral("Bank Link %1").arg(k + 1) : QStringLiteral("Bank Link 0"), Frame2);
            Check3[k]->setObjectName(QStringLiteral("Check3_%1").arg(k));
            PlaceAtTwips(Check3[k], k < 5 ? 120 : 2040, 240 + 240 * (k % 5), 1815, 255);
            connect(Check3[k], &QCheckBox::toggled, this, [this, k] { Check3_Click(k); });
        }
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    if (squelchLevels_)
        PlaceAtTwips(Frame1, 8520, 120, 3855, 3900);
    else
        PlaceAtTwips(Frame1, 8520, 1560, 3855, 4695);
    // The literal captions, shown in both languages; the repeater mute of the
    // shape with squelch levels (edition B) is captioned by its build.
    const std::string_view rptMute = Edition::CurrentProfile().RptMuteCaption;
    // Boxes left empty here get their caption from InitFormText. An index filled here must stay
    // out of the loops there, or the literal caption is overwritten.
    std::array<QString, OL::kCheck1Count> fixedCheck{};
    fixedCheck[8] = QStringLiteral("AM Enabled");
    fixedCheck[9] = QStringLiteral("FM Enabled");
    fixedCheck[10] = QStringLiteral("SW Enabled");
    fixedCheck[11] = QStringLiteral("LW Enabled");
    if (squelchLevels_)
        fixedCheck[OB::kRptMuteCheck] =
            QString::fromLatin1(rptMute.data(), static_cast<qsizetype>(rptMute.size()));
    else
        fixedCheck[16] = QStringLiteral("RPT Mute");
    for (int k = 0; k < CheckCount(); ++k) {
        Check1[k] = new QCheckBox(Frame1);
        Check1[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        if (!fixedCheck[k].isEmpty()) Check1[k]->setText(fixedCheck[k]);
        // Coordinates are relative to Frame1, the box's parent. The height of 495 for Check1(3)
        // matches the row that CheckTop leaves free below it.
        PlaceAtTwips(Check1[k], 120, CheckTop(k, squelchLevels_), 3615, k == 3 ? 495 : 255);
        Check1[k]->installEventFilter(this);
        connect(Check1[k], &QCheckBox::toggled, this, [this, k] { Check1_Click(k); });
    }

    // The buttons are placed by hand; the row that groups them elsewhere is not needed.
    delete MakeOkCancelRow(this, CommandOK, CommandCancel);
    PlaceAtTwips(CommandOK, 5280, 6480, 1335, 375);
    PlaceAtTwips(CommandCancel, 6840, 6480, 1335, 375);
    connect(CommandOK, &QPushButton::clicked, this, &FrmOption::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmOption::CommandCancel_Click);
}

void FrmOption::SetTabOrder() {
    // Tab follows the eye: the message boxes line by line, the extra display
    // choice beside the display mode, down the left column of lists, down the
    // right one, then the frames of ticks, each from the top; the buttons last.
    std::vector<QWidget*> order;
    for (int j = 0; j < OL::kMessageLength; ++j)
        order.push_back(Text1[j]);
    for (int i : squelchLevels_ ? std::span<const int>(kLeftOrderB) : std::span<const int>(kLeftOrderA)) {
        order.push_back(Combo1[i]);
        // The extra choice is chained even while it is hidden: Qt passes over hidden widgets on
        // Tab, so it has its place as soon as ApplyDisplayRule shows it.
        if (i == 0) order.push_back(Combo1[OL::kDisplayModeExt]);
    }
    for (int i : kRightOrder)
        order.push_back(Combo1[i]);
    order.push_back(Text3[0]);
    order.push_back(Text3[1]);
    if (!squelchLevels_)
        for (int k = 0; k < OL::kBankLinkCount; ++k)
            order.push_back(Check3[k]);
    std::vector<int> checks(static_cast<std::size_t>(CheckCount()));
    std::iota(checks.begin(), checks.end(), 0);
    // Sorting by top gives 0 to 7, 14, 15, 12, 13, 8 to 11, 16 with bank links, and plain index
    // order with squelch levels.
    std::stable_sort(checks.begin(), checks.end(), [this](int a, int b) {
        return CheckTop(a, squelchLevels_) < CheckTop(b, squelchLevels_);
    });
    for (int k : checks)
        order.push_back(Check1[k]);
    order.push_back(CommandOK);
    order.push_back(CommandCancel);
    ChainTabOrder(order);
}

// The order matters. The variant is needed for hiding and for the PF1 list, and the lists must
// have their items before ShowByData can select among them. While IsLoaded is false, Combo1_Click
// returns at once, so filling a list cannot store a choice.
void FrmOption::Form_Load() {
    IsLoaded = false;
    variant_ = OL::VariantOf(gModel);
    ApplyVariant();
    InitFormText();
    InitShowList();
    ShowByData();
    IsLoaded = true;
}

// Hides what the variant lacks and fills the one list that depends on it. Hiding is only visual:
// the hidden controls are still loaded by ShowByData and read by CommandOK_Click, so they must
// exist and hold a sensible value.
void FrmOption::ApplyVariant() {
    OB::Hidden hidden;
    // Only the part common to both shapes is assigned for bank links; the members that OB::Hidden
    // adds keep their defaults.
    if (squelchLevels_)
        hidden = OB::HiddenBy(variant_);
    else
        static_cast<OL::Hidden&>(hidden) = OL::HiddenBy(variant_);
    if (hidden.SubVolume) {
        Label1[OL::kSubVolume]->hide();
        Combo1[OL::kSubVolume]->hide();
    }
    if (hidden.AmDisplayFmAm)
        for (int i : {OL::kAmDisplay, OL::kAmMemory, OL::kFmAm}) {
            Label1[i]->hide();
            Combo1[i]->hide();
        }
    if (hidden.ReceiverChecks)
        for (int k = 8; k <= 11; ++k)
            Check1[k]->hide();
    if (hidden.RptMute) Check1[OB::kRptMuteCheck]->hide();
    if (hidden.SwLw)
        for (int i = 0; i < 2; ++i) {
            Label4[i]->hide();
            Text3[i]->hide();
        }
    // InitShowList skips this list, so it gets its items only here.
    FillList(Combo1[OL::kPf1Key], OL::Pf1Items(variant_));
}

// Sets the captions in the current language and places each label afterwards, beside its control.
// The text ids follow the control indexes in runs, so a new caption must not shift a run.
void FrmOption::InitFormText() {
    setWindowTitle(OptionFormText(1701));
    for (int i = 0; i <= 17; ++i)
        Label1[i]->setText(OptionFormText(1702 + i));
    // Label1(18) has no text id, so from here on the offset is one less: label 17 uses 1719 and
    // label 19 uses 1720.
    for (int i = 19; i <= 28; ++i)
        Label1[i]->setText(OptionFormText(1701 + i));
    Label2->setText(OptionFormText(1739));
    for (int i = 0; i < ComboCount(); ++i)
        if (i != 18) OptionForms::PlaceLabel(Label1[i], Combo1[i], kLabelGap, kLabelDrop);
    OptionForms::PlaceLabel(Label2, Text1[0], kLabelGap, kLabelDrop);
    for (int i = 0; i < 2; ++i)
        OptionForms::PlaceLabel(Label4[i], Text3[i], kLabelGap, 0);
    // The names assistive technology reads: the message's boxes by their place
    // under its caption, the other boxes their caption labels.
    for (int j = 0; j < OL::kMessageLength; ++j)
        BoxNames::Name(Text1[j], {Label2->text(), QString::number(j + 1)});
    // The extra display choice stands second on the display mode's line.
    BoxNames::Name(Combo1[18], {Label1[0]->text(), QStringLiteral("2")});
    for (int i = 0; i < 2; ++i)
        Label4[i]->setBuddy(Text3[i]);
    for (int k = 0; k <= 6; ++k)
        Check1[k]->setText(OptionFormText(1730 + k));
    Check1[7]->setText(OptionFormText(8103));
    if (!squelchLevels_) {
        Label1[30]->setText(OptionFormText(8140));
        Label1[31]->setText(OptionFormText(8141));
        // The loop above placed this label and the next before they had their text, so both are
        // placed again with their final captions.
        OptionForms::PlaceLabel(Label1[30], Combo1[30], kLabelGap, kLabelDrop);
        OptionForms::PlaceLabel(Label1[31], Combo1[31], kLabelGap, kLabelDrop);
        Check2->setText(OptionFormText(1737));
        Label3->setText(OptionFormText(1738));
        OptionForms::PlaceLabel(Label3, Text2, kLabelGap, 0);
        Label3->setBuddy(Text2);
        // The ids run on from 8142, so Check1(14) gets 8144.
        for (int k = 12; k <= 15; ++k)
            Check1[k]->setText(OptionFormText(8142 + (k - 12)));
    }
    ModPubFun::ShowOkCancelByLanguage(this);
}

// Gives each list its items, without choosing the stored ones; ShowByData does that. Fixed lists
// come from the shape's rules, the others from the radio data as it is now.
void FrmOption::InitShowList() {
    for (int i = 0; i < ComboCount(); ++i) {
        if (i == OL::kPf1Key) continue; // the variant's list
        if (i == OL::kMemoryChannel1 || i == OL::kMemoryChannel2) {
            // The bank-link shape fills these from the work modes and groups as they are shown.
            if (squelchLevels_)
                FillList(Combo1[i], OB::MemoryChannelItems(gChannel, gRadioData.ChannelCount));
        } else if (i == OL::kFmMemory) {
            FillList(Combo1[i], OL::FmMemoryItems(gRadioData));
        } else if (i == OL::kAmMemory) {
            FillList(Combo1[i], OL::AmMemoryItems(gRadioData));
        } else {
            FillList(Combo1[i], squelchLevels_ ? OB::FixedItems(i) : OL::FixedItems(i));
        }
    }
}

// Values of n other than 0, 1 and 2 do nothing. The caller has to choose an item afterwards, as
// ShowByData and ReselectMemoryChannel do.
void FrmOption::LoadChannelList(int n) {
    if (n == 0) {
        LoadChannelList(1);
        LoadChannelList(2);
        return;
    }
    if (n != 1 && n != 2) return;
    const int list = n == 1 ? OL::kMemoryChannel1 : OL::kMemoryChannel2;
    // This shape lists the channels without regard to work mode or group. It must return here,
    // because its work-mode lists are null and are read below.
    if (squelchLevels_) {
        FillList(Combo1[list], OB::MemoryChannelItems(gChannel, gRadioData.ChannelCount));
        return;
    }
    const int work = n == 1 ? OL::kWorkMode1 : OL::kWorkMode2;
    const int group = n == 1 ? OL::kMemoryGroup1 : OL::kMemoryGroup2;
    // The work mode and group are read from the lists and not from the working copy, so both must
    // already show their values when this runs.
    FillList(Combo1[list], OL::MemoryChannelItems(Combo1[work]->currentIndex(), Combo1[group]->currentIndex(),
                                                  gChannel, gRadioData.ChannelCount, gRadioData.GroupData));
}

// Gives the option-block field that holds the list's index, or null when the list has none.
// Callers must test for null before using it.
int16_t TOptionData::*FrmOption::IndexFieldOf(int comboIndex) const {
    return squelchLevels_ ? OB::IndexField(comboIndex) : OL::IndexField(comboIndex);
}

// Null means that the box's value lies outside the option block: it is then read through
// LooseCheckValue and stored only on OK.
int16_t TOptionData::*FrmOption::CheckFieldOf(int checkIndex) const {
    return squelchLevels_ ? OB::CheckField(checkIndex) : OL::CheckField(checkIndex);
}

// Valid only for boxes where CheckFieldOf gives null. With bank links ScanQuick is read by name
// and the other fields through the rules' table; both are widened to long long.
long long FrmOption::LooseCheckValue(int checkIndex) const {
    if (squelchLevels_) return gRadioData.*OB::LooseCheckField(checkIndex);
    return checkIndex == OL::kScanQuickCheck ? gRadioData.ScanQuick
                                             : gRadioData.*OL::LooseCheckField(checkIndex);
}

// Starts a fresh working copy, which drops edits left from an earlier dialog, and shows it.
// Selections and ticks are set silently, so showing a value does not run the handlers that store
// one.
void FrmOption::ShowByData() {
    gEditOptionData = gRadioData.FunctionData.OptionData;
    TOptionData& e = gEditOptionData;
    // Maps a stored value to an item using the list's present count, so the list has to be filled
    // before this is called.
    const auto byIndex = [this](int i, long long value) {
        SelectSilently(Combo1[i], ListIndex::Shown(value, Combo1[i]->count()));
    };

    // The option block's lists show their item; a value without one shows the
    // first item and stays as it is until the user chooses.
    for (int i = 0; i < ComboCount(); ++i)
        if (auto field = IndexFieldOf(i)) byIndex(i, e.*field);
    // Taken from the item shown, not from the stored number, so it agrees with what the user sees.
    // Only the enabled and visible states are set here: ApplyDisplayRule would also replace the
    // display methods just loaded.
    const bool extMode = Combo1[OL::kDisplayMode]->currentIndex() == 1;
    Combo1[OL::kDisplayMethod1]->setEnabled(!extMode);
    Combo1[OL::kDisplayMethod2]->setEnabled(!extMode);
    Combo1[OL::kDisplayModeExt]->setVisible(extMode);

    // The bank-link shape's memory-channel lists follow the work modes and
    // groups just shown. A memory channel that no longer exists shows the first
    // channel listed and is stored back unchanged unless the user chooses.
    if (!squelchLevels_) LoadChannelList(0);
    // Looked up by the channel's text and not by position, because the same channel can stand at
    // different places as the list's contents change.
    SelectSilently(Combo1[OL::kMemoryChannel1],
                   ModPubFun::SetComboTextIndex(ModPubFun::ComboItems(Combo1[OL::kMemoryChannel1]),
                                                OL::MemoryChannelText(e.MemoryChannel1)));
    SelectSilently(Combo1[OL::kMemoryChannel2],
                   ModPubFun::SetComboTextIndex(ModPubFun::ComboItems(Combo1[OL::kMemoryChannel2]),
                                                OL::MemoryChannelText(e.MemoryChannel2)));
    ModPubFun::SetComboText(Combo1[OL::kFmMemory], QString::number(e.RadioMemoryChannel));

    byIndex(OL::kSubVolume, gRadioData.SubVolume);
    byIndex(OL::kAmDisplay, gRadioData.AmDisplayMode);
    ModPubFun::SetComboText(Combo1[OL::kAmMemory], QString::number(gRadioData.AmMemoryChannel));
    byIndex(OL::kFmAm, gRadioData.FmAm);
    byIndex(OL::kPf1Key, gRadioData.Pf1Key);

    // Check boxes: the option block's boxes store only when changed; the outside
    // fields give their stored value back while their box is untouched.
    for (int k = 0; k < CheckCount(); ++k) {
        if (auto field = CheckFieldOf(k)) {
            // Check1_Click has no IsLoaded test and writes plain 1 or 0, so a tick that was not
            // silent would replace the stored number during loading.
            FormValues::SetChecked(Check1[k], OL::ShownTicked(e.*field), FormValues::Handler::Silent);
        } else {
            const long long stored = LooseCheckValue(k);
            FormValues::ShowStoredCheck(Check1[k], OL::ShownTicked(stored), stored,
                                        FormValues::Handler::Silent);
        }
    }
    if (!squelchLevels_)
        for (int k = 0; k < OL::kBankLinkCount; ++k) {
            // Unlike the boxes above, the working copy itself takes the shown form of the value,
            // whether or not the user touches the box.
            e.BankLink[k] = OL::ShownBankLink(e.BankLink[k]);
            FormValues::SetChecked(Check3[k], ModPubFun::IsPositive(e.BankLink[k]) == 1,
                                   FormValues::Handler::Silent);
        }

    FormValues::SetText(Text3[0], QString::fromStdString(OL::SwLwShown(gRadioData.SwFre)),
                        FormValues::Handler::Silent);
    FormValues::SetText(Text3[1], QString::fromStdString(OL::SwLwShown(gRadioData.LwFre)),
                        FormValues::Handler::Silent);

    message_.Show(std::span(Text1).first(OL::kMessageLength), OL::MessageBoxes(e.Message));
}

// Runs after a change of work mode or group: refills the list, then lets the rules pick an item
// from the new contents and the channel stored so far.
void FrmOption::ReselectMemoryChannel(int n) {
    const int list = n == 1 ? OL::kMemoryChannel1 : OL::kMemoryChannel2;
    // A reference into the working copy, so the assignment at the end changes gEditOptionData
    // directly.
    int16_t& stored = n == 1 ? gEditOptionData.MemoryChannel1 : gEditOptionData.MemoryChannel2;
    LoadChannelList(n);
    const OL::Reselect r = OL::ReselectMemoryChannel(ModPubFun::ComboItems(Combo1[list]), stored);
    SelectSilently(Combo1[list], r.Index);
    // An empty result keeps the stored channel as it is, even though the list may show another
    // item.
    if (r.Stored) stored = *r.Stored;
}

// Puts a display-mode rule into the controls only; nothing here writes the working copy. The
// method lists are set silently, so their own handler does not run. An empty ext leaves the
// selection of the extra list alone, while its visibility is set in either case.
void FrmOption::ApplyDisplayRule(int method1, int method2, bool enabled, std::optional<int> ext,
                                 bool extVisible) {
    SelectSilently(Combo1[OL::kDisplayMethod1], method1);
    SelectSilently(Combo1[OL::kDisplayMethod2], method2);
    Combo1[OL::kDisplayMethod1]->setEnabled(enabled);
    Combo1[OL::kDisplayMethod2]->setEnabled(enabled);
    if (ext) SelectSilently(Combo1[OL::kDisplayModeExt], *ext);
    Combo1[OL::kDisplayModeExt]->setVisible(extVisible);
}

// Stores a list's new selection and applies what follows from it. The item's text is passed along
// with its index, so the rules can store by either one.
void FrmOption::Combo1_Click(int index) {
    if (!IsLoaded) return;
    const int selected = Combo1[index]->currentIndex();
    const std::string text = Combo1[index]->currentText().toStdString();
    if (squelchLevels_) {
        if (selected < 0) return; // a list that lost its selection stores nothing
        if (index == OL::kDisplayMode) {
            const OB::DisplayRule r = OB::DisplayModeRule(selected);
            ApplyDisplayRule(r.Method1, r.Method2, r.MethodsEnabled, r.Ext, r.ExtVisible);
        }
        // Reached for the display mode as well, after its rule has set the dependent lists.
        OB::StoreListChoice(gEditOptionData, index, selected, text);
        return;
    }
    // With bank links the display mode, work modes and groups pass even an index of -1 on to their
    // rules; only the default case filters it out.
    switch (index) {
    case OL::kDisplayMode: {
        const OL::DisplayRule r = OL::DisplayModeRule(selected);
        ApplyDisplayRule(r.Method1, r.Method2, r.MethodsEnabled, r.Ext, r.ExtVisible);
        OL::StoreListChoice(gEditOptionData, index, selected, text);
        return;
    }
    case OL::kMemoryGroup1:
    case OL::kWorkMode1:
        OL::StoreListChoice(gEditOptionData, index, selected, text);
        // The work mode and group decide which channels list 1 offers, so the old selection may no
        // longer fit and is chosen anew.
        ReselectMemoryChannel(1);
        return;
    case OL::kMemoryGroup2:
    case OL::kWorkMode2:
        OL::StoreListChoice(gEditOptionData, index, selected, text);
        ReselectMemoryChannel(2);
        return;
    default:
        // A list that lost its selection stores nothing.
        if (selected >= 0) OL::StoreListChoice(gEditOptionData, index, selected, text);
        return;
    }
}

// A box whose field is outside the option block changes nothing here; CommandOK_Click reads it
// later.
void FrmOption::Check1_Click(int index) {
    if (auto field = CheckFieldOf(index)) gEditOptionData.*field = Check1[index]->isChecked() ? 1 : 0;
}

void FrmOption::Check3_Click(int index) {
    gEditOptionData.BankLink[index] = Check3[index]->isChecked() ? 1 : 0;
}

// Puts the typed frequency into the form the shape's rules give it. It is safe to repeat: it runs
// whenever the box loses the focus and again on OK.
void FrmOption::Text3_LostFocus(int index) {
    const std::string text = Text3[index]->text().toStdString();
    FormValues::SetTextIfChanged(Text3[index],
                                 QString::fromStdString(squelchLevels_ ? OB::NormaliseSwLw(index, text)
                                                                       : OL::NormaliseSwLw(index, text)),
                                 FormValues::Handler::Silent);
}

// Returns true when the key is used up, so the box does not see it, and false to let the box
// handle it normally.
bool FrmOption::MessageKey(QLineEdit* box, QKeyEvent* key) {
    switch (OptionForms::MessageBoxKey(key)) {
    case OptionForms::MessageKey::Pass:
        return false;
    case OptionForms::MessageKey::Drop:
        return true;
    case OptionForms::MessageKey::TypeAndMoveOn:
        // The box's own key handling is bypassed, so the character is inserted here.
        // QLineEdit::insert replaces selected text; with a maximum length of 1 a full box could
        // not take a new character otherwise, which is why eventFilter selects the content on
        // focus.
        box->insert(key->text());
        [[fallthrough]];
    case OptionForms::MessageKey::MoveOn:
        // Shared by both cases. After the last message box the focus goes on to the display mode,
        // the next in the Tab chain.
        focusNextChild();
        return true;
    }
    return true;
}

// Message boxes and frequency boxes return from their own loops, so the Enter rule at the end
// applies only to the lists and the Check1 boxes. Returning true stops the event from reaching the
// control.
bool FrmOption::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int j = 0; j < OL::kMessageLength; ++j) {
        if (watched != Text1[j]) continue;
        if (type == QEvent::FocusIn) Text1[j]->selectAll();
        if (type == QEvent::KeyPress) return MessageKey(Text1[j], static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != Text3[i]) continue;
        if (type == QEvent::FocusIn && !Text3[i]->text().isEmpty()) Text3[i]->selectAll();
        // The event is still passed on, because the line edit needs its own FocusOut handling.
        if (type == QEvent::FocusOut) Text3_LostFocus(i);
        return QDialog::eventFilter(watched, event);
    }
    if (type == QEvent::KeyPress && OptionForms::IsEnterKey(static_cast<QKeyEvent*>(event))) {
        // Enter in a list or on a check box moves on as Tab does.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Collects the values that live only in the controls, commits them with the working copy and
// closes the dialog.
void FrmOption::CommandOK_Click() {
    OL::LooseValues loose;
    loose.Message = message_.Read(std::span(Text1).first(OL::kMessageLength));
    for (int k = 0; k < CheckCount(); ++k)
        if (!CheckFieldOf(k)) loose.Checks[k] = FormValues::CheckToStore(Check1[k]);
    // An empty list or one without a selection has index -1, which becomes 0 here, so Commit gets
    // no negative index.
    for (int i = 0; i < ComboCount(); ++i)
        loose.ListIndex[i] = std::max(Combo1[i]->currentIndex(), 0);
    loose.AmMemoryText = Combo1[OL::kAmMemory]->currentText().toStdString();
    // OK can run without the box losing the focus first, for instance when this handler is called
    // directly, so both texts are normalised before they are read.
    Text3_LostFocus(0);
    Text3_LostFocus(1);
    loose.SwText = Text3[0]->text().toStdString();
    loose.LwText = Text3[1]->text().toStdString();

    if (squelchLevels_)
        OB::Commit(gRadioData, gEditOptionData, loose);
    else
        OL::Commit(gRadioData, gEditOptionData, loose);
    // Sent after Commit, so whoever reacts to it finds the new values in gRadioData.
    DataEvents::Notify(DataEvents::TDataChange::OptionsTree);
    accept();
}

// Edits stay behind in gEditOptionData but do not reach gRadioData; the next ShowByData overwrites
// them.
void FrmOption::CommandCancel_Click() {
    reject();
}
