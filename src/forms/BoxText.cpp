/*
 * Converts box text to and from GBK bytes, with UTF-8 in a std::string as the step between the
 * two.
 */
#include "forms/BoxText.h"

#include "core/TextCodec.h"

namespace BoxText {

QString FromBytes(std::string_view bytes) {
    return QString::fromStdString(TextCodec::GbkToUtf8(bytes));
}

std::optional<std::string> ToBytes(const QString& text) {
    return TextCodec::Utf8ToGbk(text.toStdString());
}

std::string ToBytesOrEmpty(const QString& text) {
    return ToBytes(text).value_or(std::string());
}

} // namespace BoxText
