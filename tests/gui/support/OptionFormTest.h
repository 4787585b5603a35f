#pragma once
// What the options dialog's form tests of both editions share: the model code of
// each model variant of the program in force, the rows of a test run once per
// variant, the values far from the defaults that both editions keep, and the
// message boxes read as one text.

#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "options/FrmOption.h"
#include "options/logic/OptionLogic.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <string>
#include <utility>

namespace OptionFormTest {

// The model code of the variant in the profile in force; "NOMODEL" for a model
// the program does not name.
inline std::string ModelOf(OptionLogic::Variant v) {
    const TEditionProfile& p = Edition::CurrentProfile();
    switch (v) {
    case OptionLogic::Variant::Build:
        return std::string(p.BuildModel);
    case OptionLogic::Variant::Reduced:
        return std::string(p.VariantReduced);
    case OptionLogic::Variant::SubVolume:
        return std::string(p.VariantSubVolume);
    case OptionLogic::Variant::Other:
        break;
    }
    return "NOMODEL";
}

// The variants, each with the name of its test row.
inline constexpr std::pair<const char*, OptionLogic::Variant> kVariants[] = {
    {"build", OptionLogic::Variant::Build},
    {"reduced", OptionLogic::Variant::Reduced},
    {"subvolume", OptionLogic::Variant::SubVolume},
    {"other", OptionLogic::Variant::Other},
};

// The fields both editions keep, far from the defaults, some outside their lists:
// the display and the options from the scan time to the message, the receivers'
// switches and memories (FM memory 3 in use, AM memory 7 set and chosen), the
// sub-unit volume, PF1 and the repeater mute. The memory channels, the display
// methods, the short- and long-wave texts and each edition's own fields are left
// to the test.
inline void SetNonDefaultCommonFields() {
    TOptionData& o = gRadioData.FunctionData.OptionData;
    o.DisplayModeExt = 1;
    o.DisplayMode2 = 1;
    o.RadioDisplayMode = 1;
    o.ScanTime = 3;
    o.KeyTime = 4;
    o.Backlight = 2;
    o.BacklightColor = 1;
    o.SubDisplayMode = 2;
    o.SqlKey = 1;
    o.MainSelect = 1;
    o.Tot = 27;
    o.AutoPowerOff = 3;
    o.BusyLock = 2; // never shown, stays
    o.PowerSave = 5;
    o.ToneBurst = 4;
    o.VoxLevel = 10;
    o.VoxDelay = 25;
    o.TailElimMode = -1; // negative: the first shows, the value stays
    o.FunctionOperation = 1;
    o.InitKey = 1;
    o.TailToneElim = 1;
    o.Alarm = 1;
    o.Message.assignWithNul("RADIO 1");
    gRadioData.FmMemory[3].Used = 1;
    gRadioData.AmMemory[7] = "120.0000";
    gRadioData.RadioOn = 1;
    gRadioData.AmEnabled = 1;
    gRadioData.SwEnabled = 1;
    gRadioData.LwEnabled = 2; // shown ticked, given back while untouched
    gRadioData.RptMute = 1;
    gRadioData.SubVolume = 9; // no item: stored as the item shown
    gRadioData.AmDisplayMode = 1;
    gRadioData.AmMemoryChannel = 7;
    gRadioData.FmAm = 3;
    gRadioData.Pf1Key = 5;
}

// The twelve message boxes as one text, "_" for an empty box.
inline QString Message(const FrmOption& f) {
    QString m;
    for (int j = 0; j < OptionLogic::kMessageLength; ++j)
        m += f.Text1[j]->text().isEmpty() ? QString("_") : f.Text1[j]->text();
    return m;
}

// The display-mode list moved to its last item (2): the second method shows its
// second item and can be chosen; OK then stores mode 2 with both methods 1 and
// no extra choice.
inline void ExpectLastDisplayModeStored(FrmOption& f) {
    QTest::keyClick(f.Combo1[0], Qt::Key_End); // item 2
    QCOMPARE(f.Combo1[2]->currentIndex(), 1);
    QVERIFY(f.Combo1[2]->isEnabled());
    QTest::mouseClick(f.CommandOK, Qt::LeftButton);
    const TOptionData& o = gRadioData.FunctionData.OptionData;
    QCOMPARE(o.DisplayMode, int16_t(2));
    QCOMPARE(o.DisplayMode1, int16_t(1));
    QCOMPARE(o.DisplayMode2, int16_t(1));
    QCOMPARE(o.DisplayModeExt, int16_t(0));
}

} // namespace OptionFormTest
