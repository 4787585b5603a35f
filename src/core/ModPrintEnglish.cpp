/*
 * Fills the tables of print captions, each holding an empty element, the English text and the
 * Chinese text. InitPrintText assigns them all in one pass, and they are empty strings until it
 * has run. A fallback title is built from the program title at that moment, so a later language
 * change does not reach it until the function runs again.
 */
#include "core/ModPrintEnglish.h"

#include "core/ModFunLang.h"
#include "core/edition/EditionProfile.h"

namespace ModPrintEnglish {

PrnTable gPrnTitle;
PrnTable gPrnModelType;
PrnTable gPrnFrequency;
PrnTable gPrnFileName;
PrnTable gPrnSelectAll;
PrnTable gPrnClearAll;
PrnTable gPrnSetCaption;
PrnTable gPrnOkCaption;
PrnTable gPrnCancelCaption;
PrnTable gPrnSelectMsg;
std::array<PrnTable, 9> gPrnItemText;
std::array<PrnTable, 3> gPrnOnOff;

void InitPrintText() {
    const TEditionProfile& profile = Edition::CurrentProfile();
    const std::string title = ModFunLang::ProgramTitle();
    gPrnTitle = {"",
                 profile.PrintTitleEnglish.empty() ? title + " Radio Programming Information"
                                                   : std::string(profile.PrintTitleEnglish),
                 profile.PrintTitleChinese.empty() ? title + " 对讲机编程信息" : std::string(profile.PrintTitleChinese)};
    gPrnModelType = {"", "Model Type", "机型类型"};
    gPrnFrequency = {"", "Frequency", "频率"};
    gPrnFileName = {"", "File Name", "文件名"};
    // The "&" marks the access key, which is the same letter in both languages.
    gPrnSelectAll = {"", "Select &All", "选择所有(&A)"};
    gPrnClearAll = {"", "&Clear All", "清除所有(&C)"};
    gPrnSetCaption = {"", "&Set", "设置(&S)"};
    gPrnOkCaption = {"", "&OK", "确定(&O)"};
    gPrnCancelCaption = {"", "&Cancel", "取消(&C)"};
    gPrnSelectMsg = {"", "Please select printing items.", "请选择打印项目。"};
    gPrnItemText = {{
        {"", "Channel Infomation", "信道信息"},
        {"", "VHF Channel Infomation", "VHF信道信息"},
        {"", "Radio Channel Infomation", "Radio信道信息"},
        {"", "Option", "功能设定"},
        {"", "DTMF", "DTMF"},
        {"", "2Tone", "2Tone"},
        {"", "5Tone", "5Tone"},
        {"", "Communication Book", "通信簿"},
        {"", "Embedded Message", "嵌入信息"},
    }};
    // A flag of 0 reads element 1, "OFF", and 1 reads element 2, "ON"; -1 lands on the blank
    // element.
    gPrnOnOff = {{{"", "", ""}, {"", "OFF", "关"}, {"", "ON", "开"}}};
}

} // namespace ModPrintEnglish
