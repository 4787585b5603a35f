// The radio's program password.

#include "link/ModPassWord.h"
#include "link/testing/ModPassWordForTests.h"

#include "core/ModShowFreFun.h"
#include "core/records/FixedStr.h"
#include "link/image/ImageMap.h"
#include "link/proto/Frames.h"

std::string gInputPassWord;
bool gPassWordEntered = false;

namespace ModPassWord {

std::string GetRadioPassWord(const CommBytes& reply) {
    std::string password;
    // The password's bytes in the block, after the reply's head.
    constexpr std::size_t first =
        LinkProto::kDataStart + (ModCommImage::kInfoPassWord - ModCommImage::kPassWordBlock);
    for (std::size_t i = first; i < first + ModCommImage::kInfoPassWordSize && i < reply.size(); ++i) {
        if (reply[i] == 0x00 || reply[i] == 0xFF) break;
        password.push_back(static_cast<char>(reply[i]));
    }
    return ModShowFreFun::CutNullStr(password);
}

bool IsPassWordOK(const CommBytes& reply) {
    const std::string password = GetRadioPassWord(reply);
    return password.empty() || password == gInputPassWord;
}

std::string FormLoad() {
    gPassWordEntered = false;
    return gInputPassWord;
}

void CommandOK(const std::string& text) {
    gPassWordEntered = true;
    gInputPassWord = ModShowFreFun::CutNullStr(text);
}

void ClearPassWord() {
    gInputPassWord.assign(gInputPassWord.size(), '\0');
    gInputPassWord.clear();
    gPassWordEntered = false;
}

} // namespace ModPassWord
