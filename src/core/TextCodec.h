#pragma once
// The one codec between the texts the radio and the data files keep (bytes of
// the Chinese Windows code page, GBK, of which ASCII is a part) and the UTF-8
// texts of the windows and message boxes.

#include <optional>
#include <string>
#include <string_view>

namespace TextCodec {

// GBK bytes as UTF-8. A byte sequence that is not GBK becomes U+FFFD and the
// conversion goes on with the next byte.
std::string GbkToUtf8(std::string_view gbk);

// UTF-8 text as GBK bytes; nothing when a character has no GBK code (or the
// text is not UTF-8).
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// The longest beginning of the GBK bytes that holds at most maxBytes bytes and
// does not end inside a two-byte character (a lead byte left alone at the very
// end is dropped too).
std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes);

} // namespace TextCodec
