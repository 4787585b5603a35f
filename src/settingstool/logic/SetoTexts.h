#pragma once
// The settings tool's own texts, in English and Chinese (it reads no language
// file), chosen once at start by the system's locale.

#include <array>
#include <cstdint>
#include <string>

namespace SetO {

// 1 English, 2 Chinese.
extern int16_t gLanguage;

// The language of a locale id: Chinese only for 0x0804 (Chinese as used in
// mainland China), English for every other id.
int16_t LanguageOfLocaleId(uint32_t localeId);

// One text in both languages (UTF-8).
struct TBiText {
    const char* English;
    const char* Chinese;
};
// The text of the current language.
std::string Pick(const TBiText& text);

namespace Texts {

// Captions of the main window.
inline constexpr TBiText kAreaCode{"Area Code", "销售区号"}; // Label2
// Label1 by index.
inline constexpr std::array<TBiText, 14> kLabel1{{
    {"Radio Type", "机型"},
    {"Frequency", "频段"},
    {"Serial Number", "序列号"},
    {"Producted Date", "出厂日期"},
    {"Maintained Date", "维修日期"},
    {"Maintained Description", "维修原因"},
    {"Version", "固件版本"},
    {"Manufacture Code", "生产批号"},
    {"User Code", "客户代码"},
    {"Dealer Code", "经销商代码"},
    {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},
    {"Seller", "经手人"},
    {"Program PassWord", "编程密码"},
}};
inline constexpr TBiText kKill{"Kill", "遥毙"};
inline constexpr TBiText kFaint{"Faint", "遥晕"};
inline constexpr TBiText kFreqSet{"Freq. Set", "频段设置"};
inline constexpr TBiText kRead{"&Read", "读出(&R)"};
inline constexpr TBiText kWrite{"&Write", "写入(&W)"};
inline constexpr TBiText kExit{"E&xit", "退出(&X)"};
inline constexpr TBiText kProtect{"&Protect", "密码保护(&P)"};
inline constexpr TBiText kComPort{"Com Port:", "串口选择:"};
inline constexpr TBiText kDealerInformation{"Dealer Information", "经销商信息"};
inline constexpr TBiText kRadioSetting{"Radio Setting", "机器配置"};

// The band-change question of a write.
inline constexpr TBiText kBandChanged{"Frequencys is different. Overwrite?", "频段类型不同。是否覆盖？"};

// The protect dialog.
inline constexpr TBiText kProtectCaption{"Protect PassWord", "密码保护"};
inline constexpr TBiText kQuestion{"Question", "问题"};
inline constexpr TBiText kAnswer{"Answer", "答案"};
inline constexpr TBiText kOK{"&OK", "确定(&O)"};
inline constexpr TBiText kCancel{"&Cancel", "取消(&C)"};
inline constexpr TBiText kProtectHelp{
    "For example,\r\nQuestion 4-bit my phone\r\nAnswer 6688\r\nNote:\r\n",
    "例如:\r\n问题 我的电话4位尾数\r\n答案 6688\r\n注:\r\n问题不多于16个英文字符或8个中文字符\r\n"
    "答案不多于8个英文字符或4个中文字符\r\n"};
inline constexpr TBiText kAnswerError{"Protect PassWord Answer Error!", "您没有正确回答密码保护问题！"};

// Messages of the link (the same in both languages unless given twice).
inline constexpr const char* kNoComPort = "No Com Port!";
inline constexpr const char* kCannotOpenPort = "Cannot Open Communication Port.";
inline constexpr const char* kCommError = "Communication Error!";
inline constexpr const char* kReadComplete = "Read Complete!";
inline constexpr const char* kWriteComplete = "Write Complete!";
inline constexpr TBiText kModelError{"Model Type Error!\r\nRadio is ", "机型错误!\r\n机器为"};

// The tool's own notices.
inline constexpr TBiText kSettingsWriteError{"The settings file cannot be written:\n",
                                             "无法写入设置文件：\n"};
inline constexpr TBiText kNoCredentialStore{
    "No credential store answers on this computer: the protect answer is not remembered and will be asked "
    "each time.",
    "本机没有可用的密码存储：密码保护答案不会被保存，每次都需要重新输入。"};
inline constexpr TBiText kExitDuringWrite{
    "A write to the radio is running. Stopping it now leaves the radio half written. Exit anyway?",
    "正在写入机器。现在退出会使机器只写入一部分。仍要退出吗？"};

} // namespace Texts

} // namespace SetO
