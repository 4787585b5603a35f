// The radio's program password.

#include "link/ModPassWord.h"

#include "core/ModShowFreFun.h"
#include "link/image/ImageMap.h"
#include "link/proto/Frames.h"

namespace ModPassWord {

std::string GetRadioPassWord(const CommBytes& reply) {
    std::string password;
    // The password's bytes in the block, after the reply's head.
    constexpr std::size_t first =
        LinkProto::kDataStart + (ModCommImage::kInfoPassWord - ModCommImage::kPassWordBlock);
    // The test against reply.size() ends the loop at the end of a short reply.
    for (std::size_t i = first; i < first + ModCommImage::kInfoPassWordSize && i < reply.size(); ++i) {
        if (reply[i] == 0x00 || reply[i] == 0xFF) break;
        password.push_back(static_cast<char>(reply[i]));
    }
    return ModShowFreFun::CutNullStr(password);
}

bool IsPassWordOK(const CommBytes& reply, const std::string& inputPassWord) {
    const std::string password = GetRadioPassWord(reply);
    // With no password in the radio any entry passes, even an empty one; otherwise case counts
    // too.
    return password.empty() || password == inputPassWord;
}

std::string EnteredPassWord(const std::string& text) {
    // Uses the same trimming as GetRadioPassWord, so blanks typed at the end do not make equal
    // passwords differ.
    return ModShowFreFun::CutNullStr(text);
}

} // namespace ModPassWord
