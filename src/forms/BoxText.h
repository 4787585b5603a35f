#pragma once
// The radio's text bytes (GBK, as the records, the data files and the radio keep
// them) as a box shows them, and a box's text back as those bytes: the one place
// where the windows convert them, through core's codec (core/TextCodec.h).

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace BoxText {

// The bytes as a box shows them; a sequence that is no GBK shows as U+FFFD.
QString FromBytes(std::string_view bytes);

// The box's text as bytes; nothing when a character has no GBK code.
std::optional<std::string> ToBytes(const QString& text);

// As ToBytes, with "" for a text the code page cannot hold (a box whose filter
// refuses such characters never holds one).
std::string ToBytesOrEmpty(const QString& text);

} // namespace BoxText
