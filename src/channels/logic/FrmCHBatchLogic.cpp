/*
 * Holds the control rules of the batch editor as functions without state of their own; the band
 * limits are read from globals at each call. Steps, offsets and frequencies are turned into whole
 * counts of 10 Hz by Count, moved onto the tuning grid in integer arithmetic and turned back, so
 * binary fractions cannot upset the remainder tests. NormaliseText2 picks the right correction for
 * each box, and Text2Key the right character filter.
 */
#include "channels/logic/FrmCHBatchLogic.h"

#include "channels/logic/ChannelRules.h"
#include "core/ChannelListTexts.h"
#include "core/ModMain.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace FrmCHBatchLogic {

namespace {

// Counts of 10 Hz (or 10 Hz-per-kHz) units are kept in 64 bits; a value so large
// that even those overflow is held at the largest count.
constexpr double kMaxCount = 9.0e15;

// perUnit is 100 for kHz and 100000 for MHz, so 12.5 kHz gives 1250. The bound comes before the
// cast, which has no defined result for larger values.
long long Count(double v, double perUnit) {
    const double n = Numbers::RoundHalfEven(std::clamp(v * perUnit, -kMaxCount, kMaxCount), 0);
    return static_cast<long long>(n);
}

// Kept on the 2.5 kHz or the 6.25 kHz grid, else lowered to the 2.5 kHz grid
// (the remainder takes the sign of the count).
long long OnGrid(long long n) {
    if (n % 250 == 0 || n % 625 == 0) return n;
    // Moves towards zero for either sign: 700 becomes 500 and -700 becomes -500.
    return n - n % 250;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string ToneText(int p, std::string_view noneText, std::string_view customText) {
    if (p < 0 || p >= kToneCount) return {};
    if (p == 0) return std::string(noneText);
    // Entry 0 is the no-tone text, so entry 1 is element 0 of the CTCSS texts and entry 51 is
    // element 50.
    if (p < kToneCustom) return ChannelListTexts::CtcssTexts()[static_cast<std::size_t>(p - 1)];
    if (p == kToneCustom) return std::string(customText);
    // Entries 53 to 1076 become 0 to 1023; the inverted codes start at 565 - 53 = 512.
    return ChannelListTexts::DcsEditorText(p - kToneDcsNormal);
}

std::vector<std::string> ToneList(std::string_view noneText, std::string_view customText) {
    std::vector<std::string> out;
    out.reserve(kToneCount);
    for (int p = 0; p < kToneCount; ++p)
        out.push_back(ToneText(p, noneText, customText));
    return out;
}

const std::vector<std::string>& WNItems() {
    static const std::vector<std::string> items = {"25KHz", "20KHz", "12.5KHz"};
    return items;
}

int16_t WNOfItem(int item) {
    // "20KHz" has no value of its own in the radio: it is stored as 25 kHz.
    return item == 2 ? 1 : 0;
}

std::vector<std::string> OptSigItems(std::string_view noneText, std::string_view model) {
    return ChannelRules::OptSigItems(noneText, model);
}

std::vector<std::string> SqlLevelItems() {
    std::vector<std::string> items;
    for (int i = 0; i <= 9; ++i)
        items.push_back(std::to_string(i));
    return items;
}

int Text2MaxLength(int index) {
    static constexpr int kMax[kValueBoxCount] = {9, 6, 8, 9, 6, 2, 2, 6, 6, 6};
    return index >= 0 && index < kValueBoxCount ? kMax[index] : 0;
}

bool Text1Accepts(char32_t c) {
    return IsDigit(c);
}

bool Text2Accepts(int index, char32_t c) {
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return IsDigit(c) || c == '.';
    case 7:
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    case 5:
    case 6:
    case 8:
    case 9:
        return IsDigit(c);
    default:
        return false;
    }
}

bool Text3Accepts(char32_t c) {
    return IsDigit(c) || c == '.';
}

KeyAction BoxKey(char32_t code, bool ctrl, bool (*accepts)(char32_t)) {
    if (code == 13) return KeyAction::Enter;
    // These are the control codes that Ctrl+C, Ctrl+V and Ctrl+X produce; the next test covers the
    // same keys arriving as letters with the Ctrl flag.
    if (code == 3 || code == 22 || code == 24) return KeyAction::Drop;
    if (ctrl && (code == 'c' || code == 'C' || code == 'v' || code == 'V' || code == 'x' || code == 'X'))
        return KeyAction::Drop;
    if (code > 127) return KeyAction::Drop;
    // Only printable codes are put to the box's own filter, so Backspace still works in a box that
    // accepts digits only.
    if (code >= 32 && code <= 126 && !accepts(code)) return KeyAction::Drop;
    return KeyAction::Pass;
}

KeyAction Text2Key(int index, char32_t code, bool ctrl) {
    switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        // BoxKey takes a plain function pointer, so the lambda cannot capture index. Box 0 stands
        // for all five boxes that accept a point.
        return BoxKey(code, ctrl, [](char32_t c) { return Text2Accepts(0, c); });
    case 7:
        return BoxKey(code, ctrl, [](char32_t c) { return Text2Accepts(7, c); });
    default:
        return BoxKey(code, ctrl, [](char32_t c) { return Text2Accepts(5, c); });
    }
}

std::string RangeText(std::string_view text) {
    const auto v = Numbers::ToDouble(text);
    if (!v) return "0";
    if (*v > 199) return "199";
    if (*v < 0) return "0";
    // The limits are tested before the cast, so even a huge number is in range here. "12.9" gives
    // "12".
    return std::to_string(static_cast<int>(std::trunc(*v)));
}

int RangeChannel(std::string_view text) {
    // RangeText returns only plain digits from 0 to 199, so stoi cannot throw.
    return std::stoi(RangeText(text)) + 1;
}

std::string StepLimitText(std::string_view text) {
    const auto v = Numbers::ToDouble(text);
    if (v && *v > 1000) return "1000";
    return std::string(text);
}

std::string DefaultData(std::string_view data, std::string_view def) {
    return std::string(Numbers::IsNumeric(data) ? data : def);
}

std::string StepData(std::string_view text) {
    const long long n = OnGrid(Count(Numbers::ToDoubleOr(text, 0.0), 100.0));
    return Numbers::ToText(static_cast<double>(n) / 100.0);
}

std::string StepDataFree(std::string_view text) {
    const long long n = OnGrid(Count(Numbers::ToDoubleOr(text, 0.0), 100000.0));
    return Numbers::Format(static_cast<double>(n) / 100000.0, "#0.00000");
}

double StepDataFre(double value, int16_t rxFlag) {
    const auto& low = rxFlag != 0 ? gBandLow : gTxBandLow;
    const auto& high = rxFlag != 0 ? gBandHigh : gTxBandHigh;
    std::size_t band = 0;
    for (std::size_t i = 0; i < 2; ++i)
        if (low[i] <= value && value <= high[i]) band = i;
    const long long edge = Count(low[band], 100000.0);
    long long n = Count(value, 100000.0);
    const long long d = n - edge;
    // The grid is counted from the band edge, not from zero. With an edge of 400 MHz, 400.007 lies
    // 700 counts above it, and the remainder of 200 is taken off to give 400.005.
    if (d % 250 != 0 && d % 625 != 0) n -= d % 250;
    return static_cast<double>(n) / 100000.0;
}

std::string NormaliseText2(int index, std::string_view text, std::string_view text8) {
    switch (index) {
    case 0:
    case 3: {
        const std::string checked = ModShowFreFun::CheckFre(text, 0, index == 0 ? 1 : 0, false);
        // Both start boxes are put on the grid of the receive limits; the transmit
        // limits are copies of them.
        return Numbers::Format(StepDataFre(Numbers::ToDoubleOr(checked, 0.0), 1), "#0.00000");
    }
    case 1:
    case 4:
        return StepData(text);
    case 2:
        return StepDataFree(text);
    case 5:
    case 6:
    case 8:
        return DefaultData(text, "0");
    case 9: {
        std::string s = DefaultData(text, "0");
        // With "05" in box 8, a step of "100" becomes "10". The size test matters because resize
        // would pad a shorter text with null characters.
        if (s.size() > text8.size()) s.resize(text8.size());
        return s;
    }
    default:
        return std::string(text);
    }
}

std::string NormaliseText3(std::string_view text) {
    return ModShowFreFun::CheckCtcss(text);
}

std::vector<std::string> StartText2() {
    // Boxes not set below start at "0". The band edges are read now, so limits changed later do
    // not reach texts already handed out.
    std::vector<std::string> t(kValueBoxCount, "0");
    t[0] = Numbers::Format(gBandLow[0], "#0.00000");
    t[2] = "0.00000";
    t[3] = Numbers::Format(gTxBandLow[0], "#0.00000");
    t[7] = "";
    return t;
}

} // namespace FrmCHBatchLogic
