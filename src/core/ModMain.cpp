/*
 * Holds the band limits, the grid cell being edited and the bilingual message texts, and derives
 * the UHF and VHF limits from a band text. Parsing goes in stages: BandPart isolates a bracketed
 * part, PartLimits reads its two numbers, and ParseBandText hands over results once both bands
 * have succeeded. SetFreRangeByBandText then makes the transmit limits equal to the general ones.
 * The message tables are filled during static initialization, and MsgText picks the language at
 * each call, so switching language needs no refill.
 */
#include "core/ModMain.h"

#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/Numbers.h"

#include <optional>

// Starting limits, which stay in force until a band text parses. SetFreRangeByBandText replaces
// the four two-element arrays; it does not touch the FM and air limits.
std::array<double, 2> gBandLow{400.0, 136.0};
std::array<double, 2> gBandHigh{480.0, 174.0};
std::array<double, 2> gTxBandLow{400.0, 136.0};
std::array<double, 2> gTxBandHigh{480.0, 174.0};
double gFmBandLow = 76.0;
double gFmBandHigh = 108.0;
double gAirBandLow = 118.0;
double gAirBandHigh = 136.0;

int16_t gNoInitFile = 0;
int16_t gPrintMenuOn = 0;
int16_t gNoClearAsk = 0;

int16_t gCurChannel = 0;
int16_t gCurRow = 0;
int16_t gCurCol = 0;

namespace ModMain {
namespace {

// The text between "<tag>(" and the first ")" after it.
std::optional<std::string_view> BandPart(std::string_view text, std::string_view tag) {
    // The tag includes its opening bracket, so the part starts right after it. Each band is
    // searched for from the start of the text, so UHF and VHF may come in either order. The result
    // is a view into the caller's text and must not outlive it.
    const std::size_t open = text.find(tag);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t start = open + tag.size();
    const std::size_t close = text.find(')', start);
    if (close == std::string_view::npos) return std::nullopt;
    return text.substr(start, close - start);
}

// "400 - 480 MHz": the number before the first blank and the number between
// the second and the third blank.
bool PartLimits(std::string_view part, double& low, double& high) {
    // For "400 - 480 MHz" the blanks are at 3, 5 and 9, giving "400" from position 0 and "480"
    // from position 6. The third blank is required, so a part ending right after the high number
    // is rejected. The word between the first two blanks is not checked.
    const std::size_t b1 = part.find(' ');
    if (b1 == std::string_view::npos) return false;
    const std::size_t b2 = part.find(' ', b1 + 1);
    if (b2 == std::string_view::npos) return false;
    const std::size_t b3 = part.find(' ', b2 + 1);
    if (b3 == std::string_view::npos) return false;
    const auto lo = Numbers::ToDouble(part.substr(0, b1));
    const auto hi = Numbers::ToDouble(part.substr(b2 + 1, b3 - b2 - 1));
    // Equal limits are accepted. The outputs are written after this check, so a rejected part
    // leaves them alone.
    if (!lo || !hi || *lo > *hi) return false;
    low = *lo;
    high = *hi;
    return true;
}

} // namespace

bool ParseBandText(std::string_view text, std::array<double, 2>& low, std::array<double, 2>& high) {
    const auto uhf = BandPart(text, "UHF(");
    const auto vhf = BandPart(text, "VHF(");
    if (!uhf || !vhf) return false;
    // Local copies are needed because the UHF limits are stored before the VHF part is read;
    // writing straight to low and high would leave them half changed when VHF fails.
    std::array<double, 2> l{}, h{};
    if (!PartLimits(*uhf, l[0], h[0]) || !PartLimits(*vhf, l[1], h[1])) return false;
    low = l;
    high = h;
    return true;
}

bool SetFreRangeByBandText() {
    // gBandText must already hold the wanted text. Returning here on failure also keeps the
    // transmit limits from being overwritten.
    if (!ParseBandText(gBandText, gBandLow, gBandHigh)) return false;
    gTxBandLow = gBandLow;
    gTxBandHigh = gBandHigh;
    return true;
}

} // namespace ModMain

namespace ModMain {

namespace {
// The blank first entry lets the language number serve directly as the index.
LangTable T(const char* english, const char* chinese) {
    return LangTable{"", english, chinese};
}
} // namespace

std::array<LangTable, 3> gStrCommTitle;
LangTable gStrProgress;
LangTable gStrReadAsk;
LangTable gStrWriteAsk;
LangTable gStrKilled;
LangTable gStrFainted;
LangTable gStrVersionWrong;
LangTable gStrFreWrong;
LangTable gStrClearAll;
LangTable gStrFileError;
LangTable gStrOverwrite;
LangTable gStrSaveAsk;
LangTable gStrDataFile;
LangTable gStrFreClear;
LangTable gStrWarning;
LangTable gStrModelTooLong;
LangTable gStrNotFrequency;

// Also called by the static initializer below, which has to stay after the table definitions so
// that the tables exist when they are filled. Static initializers in other source files cannot
// count on the texts being there yet. Calling it again simply assigns the same texts.
void InitMsgText() {
    gStrCommTitle[0] = LangTable{};
    gStrCommTitle[1] = T("Read data from radio", "从对讲机读取数据");
    gStrCommTitle[2] = T("Write data to radio", "向对讲机写入数据");
    gStrProgress = T("Completion percentage:", "完成进度:");
    gStrReadAsk = T("Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？");
    gStrWriteAsk = T("Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？");
    gStrKilled = T("Radio is killed,can't be written!", "对讲机被遥毙，不能写入！");
    gStrFainted = T("Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！");
    gStrVersionWrong = T("Version is wrong. Overwrite?", "版本错误。");
    gStrFreWrong = T("Frequencys is wrong!", "频段类型错误！");
    gStrClearAll = T("All data will be cleared.", "所有数据将被清空。");
    gStrFileError = T("file error.", "文件错误。");
    gStrOverwrite = T("file will be Overwrite,Continue?", "文件将被覆盖，是否继续？");
    gStrSaveAsk = T("File has been modify,save it now?", "当前文件已被修改，是否现在保存？");
    gStrDataFile = T("Data File", "数据文件");
    gStrFreClear = T("Frequency data will be cleared.", "频率数据将被清除。");
    gStrWarning = T("Warning", "警告");
    gStrModelTooLong = T("The model code is longer than the data file keeps. The data was not saved.",
                         "机型代码超出数据文件所能保存的长度，数据未保存。");
    gStrNotFrequency = T("The text entered is not a frequency. Nothing has been changed.",
                         "输入的内容不是频率，数据未作更改。");
}

namespace {
// The tables hold their texts from the start of the program.
[[maybe_unused]] const bool gFilledAtStart = (InitMsgText(), true);
} // namespace

const std::string& MsgText(const LangTable& table) {
    // Returns a reference into the table, not a copy. A caller that keeps the reference keeps the
    // language chosen at this call.
    return table[(gLanguage == 2) ? 2 : 1];
}

} // namespace ModMain

namespace ModMain {

// gCurChannel is left as it is; only the grid position is reset.
void ResetCurCell() {
    gCurRow = 0;
    gCurCol = 0;
}

} // namespace ModMain
