/*
 * Supplies the program's fixed prompts, warnings and window titles in two languages. InitMsgText
 * fills the tables during static initialization, and MsgText reads gLanguage at each call, so a
 * language switch shows at the next lookup without a refill. The progress titles have one more
 * level: the operation is chosen first, as in MsgText(gStrCommTitle[1]) for reading.
 */
#include "core/ModMainMsg.h"

#include "core/Globals.h"

namespace ModMain {

namespace {
// Puts a blank at index 0 so that language numbers 1 and 2 index the table directly.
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

void InitMsgText() {
    // No operation has number 0, so its three texts stay blank.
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
}

namespace {
// The tables hold their texts from the start of the program.
[[maybe_unused]] const bool gFilledAtStart = (InitMsgText(), true);
} // namespace

const std::string& MsgText(const LangTable& table) {
    // Testing for 2 alone keeps the index in range whatever gLanguage holds, and never selects the
    // blank entry.
    return table[(gLanguage == 2) ? 2 : 1];
}

} // namespace ModMain
