#include "core/ModBatch.h"

#include "core/ModFunLang.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/settings/FileIO.h"
#include "core/text/TextRules.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

TBatchFun gBatchFun;

namespace ModBatch {

namespace {
constexpr long kTextCustomTone = 4030;
} // namespace

std::string BatchFunPath() {
    return FileIO::AppFile("\\BatchFun.ini");
}

std::size_t BatchFunLength() {
    const std::size_t n = Edition::CurrentProfile().BatchItemCount;
    return n == 0 ? gBatchFun.Flag.size() : std::min(n, gBatchFun.Flag.size());
}

void DefaultBatchFun() {
    gBatchFun.Flag.fill(0);
    std::fill_n(gBatchFun.Flag.begin(), BatchFunLength(), uint8_t{1});
    gBatchFun.Flag[kBatchItemCompander] = 0;
}

bool SaveBatchFun() {
    return FileIO::WriteFileAtomic(BatchFunPath(),
                                   std::span<const uint8_t>(gBatchFun.Flag.data(), BatchFunLength()));
}

void StoreBatchFun() {
    (void)SaveBatchFun();
}

void LoadBatchFun() {
    const std::string path = BatchFunPath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // A file that cannot be read (or a folder of that name) leaves every item off.
        std::vector<uint8_t> bytes;
        if (!FileIO::ReadFileBytes(path, bytes)) return;
        // A short file gives its bytes to the first items; the rest are off, or
        // take their defaults where the profile says so.
        if (Edition::CurrentProfile().BatchFunShortFileDefaults)
            DefaultBatchFun();
        else
            gBatchFun.Flag.fill(0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), BatchFunLength()), gBatchFun.Flag.begin());
    } else {
        DefaultBatchFun();
        if (!SaveBatchFun()) return;
    }
    gBatchFun.Flag[kBatchItemCompander] = 0;
}

int16_t IsBatchFunOn(const uint8_t& flag) {
    return flag != 0 ? 1 : 0;
}

void GetToneByText(std::string_view text, int index, int16_t& toneType, int16_t& ctcss, int16_t& dcs,
                   int16_t& invert) {
    const std::string custom = ModFunLang::GetLangText(kTextCustomTone);
    GetToneByText(text, index, custom, toneType, ctcss, dcs, invert);
}

void GetToneByText(std::string_view text, int index, std::string_view customText, int16_t& toneType,
                   int16_t& ctcss, int16_t& dcs, int16_t& invert) {
    if (index == 0) {
        toneType = 0;
        return;
    }
    if (Numbers::IsNumeric(text) || TextRules::CutNullStr(text) == customText) {
        toneType = 1;
        ctcss = Numbers::ClampToInt16(static_cast<long long>(index) - 1);
        return;
    }
    // "D" + three octal digits + "N" or "I". Digits 8 and 9, or anything else in
    // the middle, never come from the lists; such a text counts as no tone.
    const bool octal = text.size() == 5 && std::all_of(text.begin() + 1, text.begin() + 4,
                                                       [](char c) { return c >= '0' && c <= '7'; });
    if (!octal || text[0] != 'D' || (text[4] != 'N' && text[4] != 'I')) {
        toneType = 0;
        return;
    }
    invert = text[4] == 'I' ? 1 : 0;
    toneType = 2;
    dcs = static_cast<int16_t>((text[1] - '0') * 64 + (text[2] - '0') * 8 + (text[3] - '0'));
}

int16_t GetNumByText(std::string_view text, int16_t def, std::string_view chars) {
    if (text.empty()) return def;
    std::string rest;
    for (char c : text)
        if (chars.find(c) == std::string_view::npos) rest.push_back(c);
    const auto v = Numbers::ToDouble(rest);
    return v ? Numbers::ToInt16Bounded(*v) : def;
}

} // namespace ModBatch
