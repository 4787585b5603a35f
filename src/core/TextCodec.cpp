#include "core/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace TextCodec {

namespace {

// One conversion descriptor for the whole call; closed on every path.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at an invalid or incomplete
    // sequence, with `in` and `inLeft` at the offending byte.
    bool run(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[256];
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            char* src = const_cast<char*>(in);
            const std::size_t r = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            in = src;
            out.append(buffer, sizeof buffer - dstLeft);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    std::string out;
    Converter conv("UTF-8", "GBK");
    if (!conv.ok()) { // no GBK module: keep ASCII, mark the rest
        for (unsigned char c : gbk)
            out += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("\xEF\xBF\xBD");
        return out;
    }
    const char* in = gbk.data();
    std::size_t left = gbk.size();
    while (!conv.run(in, left, out)) {
        out += "\xEF\xBF\xBD";
        ++in;
        --left;
    }
    return out;
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    Converter conv("GBK", "UTF-8");
    if (!conv.ok()) {
        for (unsigned char c : utf8)
            if (c >= 0x80) return std::nullopt;
        return std::string(utf8);
    }
    std::string out;
    const char* in = utf8.data();
    std::size_t left = utf8.size();
    if (!conv.run(in, left, out)) return std::nullopt;
    return out;
}

std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < gbk.size()) {
        const bool lead = IsLeadByte(static_cast<unsigned char>(gbk[i]));
        if (lead && i + 1 >= gbk.size()) break; // half a character at the end is dropped
        const std::size_t len = lead ? 2 : 1;
        if (i + len > maxBytes) break;
        i += len;
    }
    return gbk.substr(0, i);
}

} // namespace TextCodec
