/*
 * Reads, checks, compares and writes the data file and the channel list file beside it, and moves
 * their contents in and out of the program's working data. Two sets of globals are in play:
 * gRadioData and gChannel are being edited, while gFileData and gFileChannel hold the last loaded
 * or saved state, and a difference between them means unsaved changes. Opening reads into local
 * records, checks them, fills the file set and then copies it to the working set with
 * ApplyFileData. Saving goes the other way: the files are written first, and PrepareSaveData then
 * makes the working set the new file set.
 */
#include "core/files/ModPreFile.h"

#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/files/FileLayouts.h"
#include "core/settings/FileIO.h"
#include "core/settings/MySetup.h"
#include "core/text/TextRules.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cmath>
#include <memory>

// Becomes false once a file has been saved or opened successfully; the same step sets
// gDataFilePath to that file.
bool gIsNewFile = true;
std::string gDataFilePath = "new.dat";
std::string gCommBookPath = "new.cb";

namespace ModPreFile {

namespace {

// Language texts of the open refusals.
constexpr long kTextWrongLength = 9033;
constexpr long kTextUnknownModel = 9085;

// Bounds the loops and copies over a channel array, so a negative count gives none and a count
// above kMaxChannels stops at the end of the array.
int ClampCount(int count) {
    return std::clamp(count, 0, kMaxChannels);
}

// Unlike ClampCount this rejects a bad count instead of adjusting it; 0 is valid and means a file
// without channels.
bool IsValidCount(int count) {
    return count >= 0 && count <= kMaxChannels;
}

// Reads at most maxBytes from the start of the file; `length` is the whole file's
// length. Only a regular file is read (never a pipe, a device or a folder).
bool ReadPrefix(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                std::size_t& length) {
    return FileIO::ReadFilePrefix(path, maxBytes, out, length);
}

void ShowFileError() {
    Msg::Show(ModMain::MsgText(ModMain::gStrFileError), Msg::Buttons::Ok, Msg::Icon::None,
              ModFunLang::ProgramTitle());
}

void ShowLangText(long id) {
    Msg::Show(ModFunLang::GetLangText(id), Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::ProgramTitle());
}

// The model code as the data file keeps it (cut, in 7 characters).
FixedStr<7> ModelField(const std::string& model) {
    return FixedStr<7>(TextRules::CutNullStr(model));
}

// The working test block hooks, when the mode is on.
bool TestMode() {
    return gTestDataMode;
}

// ---- comparison helpers

template <std::size_t N> bool SameCut(const FixedStr<N>& a, const FixedStr<N>& b) {
    // Compares the texts as cut() returns them, so characters that cut() drops do not count as a
    // change.
    return a.cut() == b.cut();
}

// Equal lengths, and when the length is 1..maxLen the first `length` characters.
template <std::size_t N> bool SameDigits(const FixedStr<N>& a, const FixedStr<N>& b, int length, int maxLen) {
    // The lengths themselves are compared by the callers. A length of 0, or one above maxLen,
    // leaves no digits to compare, so the result is true whatever the fields hold.
    if (length < 1 || length > maxLen) return true;
    // Limits the comparison to the field's own N characters, even if a caller passes a maxLen
    // larger than the field. With length 3 and maxLen 24 the first 3 characters are compared.
    const auto n = static_cast<std::size_t>(std::min<int>(length, static_cast<int>(N)));
    return std::equal(a.b.begin(), a.b.begin() + static_cast<std::ptrdiff_t>(n), b.b.begin());
}

// The lengths are tested first, so a.CodeLen can stand for both sides in SameDigits.
template <class C> bool SameCode(const C& a, const C& b, int maxLen) {
    return a.CodeLen == b.CodeLen && SameDigits(a.Code, b.Code, a.CodeLen, maxLen);
}

// A channel with the fields that are not compared (or compared cut) blanked:
// the number (the partner is found by it), the DCS high bits (derived from the
// code) and what the program's channel list file does not keep.
TChannel ComparableChannel(TChannel c) {
    // The channel was passed by value, so blanking fields here does not touch the caller's record.
    c.No = 0;
    c.En_CDCSS_Hi = 0;
    c.De_CDCSS_Hi = 0;
    const TEditionProfile& profile = Edition::CurrentProfile();
    if (!profile.ChannelSqlLevel) c.SqlLevel = 0;
    if (!profile.ChannelDecodeEntry) c.OptSigDecode = 0;
    // Each text is rebuilt from its cut form, because the == on whole records would otherwise also
    // see the characters that the cut drops.
    c.Name = FixedStr<6>(c.Name.cut());
    c.RxFre = FixedStr<9>(c.RxFre.cut());
    c.PttIdCode = FixedStr<5>(c.PttIdCode.cut());
    c.OffsetFre = FixedStr<9>(c.OffsetFre.cut());
    return c;
}

// Walks the base channels and looks for an equal partner of each in the working list. The walk
// goes one way only, so IsDataSameAs compares the two channel counts before it calls this.
bool SameChannels(const TRadioData& work, const TChannelArray& workCh, const TRadioData& base,
                  const TChannelArray& baseCh) {
    const int count = ClampCount(base.ChannelCount);
    const int workCount = ClampCount(work.ChannelCount);
    for (int k = 0; k < count; ++k) {
        const TChannel& b = baseCh[static_cast<std::size_t>(k)];
        // The same slot is tried first, and the search by number runs only when that slot is past
        // the working count or holds another number. A channel that merely moved, say number 5
        // from slot 0 to slot 3, is therefore no change.
        int idx = k;
        if (k >= workCount || workCh[static_cast<std::size_t>(k)].No != b.No)
            idx = FindChannelIndexIn(workCh, workCount, b.No);
        // No working channel has this number, so the base channel was removed or renumbered.
        if (idx < 0) return false;
        if (!(ComparableChannel(workCh[static_cast<std::size_t>(idx)]) == ComparableChannel(b))) return false;
    }
    return true;
}

bool SameDtmf(const TDTMFData& a, const TDTMFData& b) {
    // The own ID is compared in its raw form, not cut, so a difference anywhere in the field
    // counts.
    if (a.OwnID.raw() != b.OwnID.raw()) return false;
    if (a.Ani != b.Ani || a.SendTime != b.SendTime || a.PttIdMode != b.PttIdMode ||
        a.Separator != b.Separator || a.GroupCode != b.GroupCode || a.DecodeResponse != b.DecodeResponse ||
        a.FirstDelay != b.FirstDelay || a.PreDelay != b.PreDelay || a.ResetTime != b.ResetTime ||
        a.PostDelay != b.PostDelay || a.PauseTime != b.PauseTime || a.SideTone != b.SideTone)
        return false;
    // The last argument is the longest code length whose digits are compared: 14 for these two
    // codes, 24 for the PTT-ID codes and the code list.
    if (!SameCode(a.KillCode, b.KillCode, 14) || !SameCode(a.StunCode, b.StunCode, 14)) return false;
    if (!SameCode(a.PttIdBegin, b.PttIdBegin, 24) || !SameCode(a.PttIdEnd, b.PttIdEnd, 24)) return false;
    for (std::size_t i = 0; i < a.Code.size(); ++i)
        if (!SameCode(a.Code[i], b.Code[i], 24)) return false;
    return true;
}

// Two tones are the same when equal, or both no number (a file may hold any 8 bytes).
bool SameTone(double a, double b) {
    // A NaN is not equal to itself, so with == alone a record holding one would count as changed
    // even directly after it was opened.
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameTwoTone(const TTwoToneData& a, const TTwoToneData& b) {
    // Every field the 2-Tone dialog edits: the whole header (own call and tones
    // A to D included) and each call's flag, tones, dividers and name.
    if (a.Header != b.Header) return false;
    for (std::size_t i = 0; i < a.Calls.size(); ++i) {
        const TTwoToneCall& x = a.Calls[i];
        const TTwoToneCall& y = b.Calls[i];
        if (x.Empty != y.Empty || x.Tone1 != y.Tone1 || x.Tone2 != y.Tone2 ||
            x.Tone1Divider != y.Tone1Divider || x.Tone2Divider != y.Tone2Divider || !SameCut(x.Name, y.Name))
            return false;
    }
    // Without a decode list the program ignores whatever the Decodes array holds in memory, so it
    // cannot make the data look changed.
    if (!Edition::CurrentProfile().TwoToneDecodes) return true; // no decode list
    for (std::size_t i = 0; i < a.Decodes.size(); ++i) {
        const TTwoToneDecode& x = a.Decodes[i];
        const TTwoToneDecode& y = b.Decodes[i];
        if (!SameCut(x.Name, y.Name) || x.Response != y.Response || x.Valid != y.Valid ||
            !SameTone(x.FirstTone, y.FirstTone) || !SameTone(x.SecondTone, y.SecondTone))
            return false;
    }
    return true;
}

// maxDigits differs by use: 24 for the PTT-ID codes and 40 for the code list. The digit counts are
// compared before SameDigits runs, so a.DigitCount holds for both codes.
bool SameFiveToneCode(const TFiveToneCode& a, const TFiveToneCode& b, int maxDigits) {
    return a.Reserved == b.Reserved && a.StandardIndex == b.StandardIndex && a.DigitCount == b.DigitCount &&
           a.TonePeriod == b.TonePeriod && SameDigits(a.Digits, b.Digits, a.DigitCount, maxDigits);
}

bool SameFiveTone(const TFiveToneData& a, const TFiveToneData& b) {
    if (a.UserFreq != b.UserFreq) return false;
    if (a.Reserved != b.Reserved || a.DecodeResponse != b.DecodeResponse ||
        a.StandardIndex != b.StandardIndex || a.OwnIdLen != b.OwnIdLen || a.TonePeriod != b.TonePeriod ||
        a.ResetTime != b.ResetTime || a.PreDelay != b.PreDelay || a.PostDelay != b.PostDelay ||
        a.SuspendTime != b.SuspendTime)
        return false;
    if (a.FirstDelay != b.FirstDelay || a.PauseTime != b.PauseTime || a.PauseCode != b.PauseCode ||
        a.PauseDelay != b.PauseDelay || a.SideTone != b.SideTone || a.AniSeparator != b.AniSeparator)
        return false;
    // OwnIdLen was found equal above, so a's length is valid for both IDs; with a length of 3 the
    // characters after the third are ignored.
    if (!SameDigits(a.OwnId, b.OwnId, a.OwnIdLen, 5)) return false;
    // The PTT-ID codes hold up to 24 digits, all of which the 5-Tone dialog edits.
    if (!SameFiveToneCode(a.PttIdBegin, b.PttIdBegin, 24) || !SameFiveToneCode(a.PttIdEnd, b.PttIdEnd, 24))
        return false;
    for (std::size_t i = 0; i < a.InfoCode.size(); ++i) {
        const TFiveToneInfoCode& x = a.InfoCode[i];
        const TFiveToneInfoCode& y = b.InfoCode[i];
        // Digits beyond DigitCount do not matter here: with a count of 4, only the first 4 are
        // compared. A count above 12 compares none.
        if (x.Function != y.Function || x.Response != y.Response || x.DigitCount != y.DigitCount ||
            !SameDigits(x.Digits, y.Digits, x.DigitCount, 12) || !SameCut(x.Name, y.Name))
            return false;
    }
    for (std::size_t i = 0; i < a.Code.size(); ++i)
        // The 5-Tone dialog also edits whether a code is in use, and its name.
        if (!SameFiveToneCode(a.Code[i], b.Code[i], 40) || a.Code[i].Empty != b.Code[i].Empty ||
            !SameCut(a.Code[i].Name, b.Code[i].Name))
            return false;
    return true;
}

bool SameMsk(const TMSKData& a, const TMSKData& b) {
    if (a.OwnID != b.OwnID || a.GroupID != b.GroupID) return false;
    if (a.PreDelay != b.PreDelay || a.SideTone != b.SideTone || a.PttId != b.PttId ||
        a.DecodeResponse != b.DecodeResponse || a.ResetTime != b.ResetTime || a.Frequency != b.Frequency)
        return false;
    for (std::size_t i = 0; i < a.Groups.size(); ++i) {
        const TMSKGroup& x = a.Groups[i];
        const TMSKGroup& y = b.Groups[i];
        // Both the stored length and the cut text of the info code must agree, so a change of
        // InfoCodeLen alone is a change too.
        if (!SameCut(x.InfoCode, y.InfoCode) || !SameCut(x.Name, y.Name) ||
            x.IndividualID != y.IndividualID || x.GroupID != y.GroupID || x.CallType != y.CallType ||
            x.Valid != y.Valid || x.InfoCodeLen != y.InfoCodeLen)
            return false;
    }
    return true;
}

bool SameOptions(const TRadioData& a, const TRadioData& b) {
    const TOptionData& x = a.FunctionData.OptionData;
    const TOptionData& y = b.FunctionData.OptionData;
    // The message is compared cut and apart from the rest, because the packed comparison below
    // would also see what lies after the cut.
    if (!SameCut(x.Message, y.Message)) return false;
    // Every Integer of the block as the file keeps it (all but the 12-character message).
    const TFileLayout layout = Edition::CurrentProfile().FileLayout;
    // Packing both sides by the current layout limits the comparison to the fields this program's
    // files keep; an option of the other edition cannot cause a difference.
    const auto px = FileLayout::PackOptionRecord(x, layout);
    const auto py = FileLayout::PackOptionRecord(y, layout);
    // The message is the last field in both layouts, so taking its size off the end leaves the
    // option values before it. Both blocks are packed by one layout, so py is as long as px.
    if (!std::equal(px.begin(), px.end() - TOptionData{}.Message.size, py.begin())) return false;
    // Scan-quick is an option of the dialog with bank links alone.
    if (Edition::CurrentProfile().OptionDialog == TOptionDialog::BankLinks && a.ScanQuick != b.ScanQuick)
        return false;
    return a.RptMute == b.RptMute && a.RadioOn == b.RadioOn;
}

bool SameMisc(const TRadioData& a, const TRadioData& b) {
    return SameCut(a.SwFre, b.SwFre) && SameCut(a.LwFre, b.LwFre) && a.Pf1Key == b.Pf1Key &&
           a.SubVolume == b.SubVolume && a.AmMemoryChannel == b.AmMemoryChannel &&
           a.AmDisplayMode == b.AmDisplayMode && a.FmAm == b.FmAm && a.LwEnabled == b.LwEnabled &&
           a.SwEnabled == b.SwEnabled && a.FmEnabled == b.FmEnabled && a.AmEnabled == b.AmEnabled;
}

// ---- frequency texts read from a file

bool AllDigits(std::string_view s) {
    // An empty text gives true, so callers that need at least one digit must test for that
    // themselves.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with at most one point among them, and at least one digit.
bool IsDecimalText(std::string_view s) {
    // Splits at the first point. "12.5" passes, "." fails because no digit is left, and "1.2.3"
    // fails because the second point stays in the part after the first. "5." and ".5" both pass.
    const std::size_t point = s.find('.');
    if (point == std::string_view::npos) return !s.empty() && AllDigits(s);
    const std::string_view whole = s.substr(0, point);
    const std::string_view frac = s.substr(point + 1);
    return whole.size() + frac.size() > 0 && AllDigits(whole) && AllDigits(frac);
}

// A stored frequency: blank, the empty value of its form, or what `isNumber` accepts.
template <std::size_t N> bool FreTextOk(const FixedStr<N>& field, bool (*isNumber)(std::string_view)) {
    // The all-F form has as many F characters as the field is wide, nine for a 9-character field;
    // a shorter run of F is rejected unless isNumber accepts it.
    const std::string s = field.cut();
    return s.empty() || s == std::string(N, 'F') || isNumber(s);
}

// The form for channel frequencies: exactly nine digits and no point, unlike the decimal texts of
// the receiver memories.
bool IsNineDigits(std::string_view s) {
    return s.size() == 9 && AllDigits(s);
}

// One bad text is enough to refuse the whole data file, since CheckDataRecord turns false into
// BadFrequency.
bool ReceiverFreTextsOk(const TRadioData& data) {
    for (const TRadioMemory& m : data.FmMemory)
        if (!FreTextOk(m.Fre, IsDecimalText)) return false;
    for (const auto& am : data.AmMemory)
        if (!FreTextOk(am, IsDecimalText)) return false;
    return FreTextOk(data.SwFre, IsDecimalText) && FreTextOk(data.LwFre, IsDecimalText);
}

// Keeps of the records only channels 1, 2 and 201..206, in their order.
int KeepInitChannels(TChannelArray& ch, int count) {
    // Packs the kept records to the front of the same array. kept never passes i, so no record is
    // overwritten before it is read. Numbers 1, 2, 3, 201 become 1, 2, 201 with a result of 3;
    // slot 3 still holds its old record, so the caller must take over the returned count.
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const TChannel& c = ch[static_cast<std::size_t>(i)];
        if (c.No <= 2 || c.No >= 201) ch[static_cast<std::size_t>(kept++)] = c;
    }
    return kept;
}

// Reads and checks the record of a data file.
FileCheck ReadCheckedRecord(const std::string& path, TRadioData& data, bool checkBand) {
    // ReadDataRecord also accepts a file of the wrong length; CheckDataRecord refuses it here by
    // the length the read reported.
    std::size_t length = 0;
    const FileCheck r = ReadDataRecord(path, data, length);
    return r != FileCheck::Ok ? r : CheckDataRecord(data, length, checkBand);
}

} // namespace

// ---------------------------------------------------------------- pure helpers

std::string ChannelFilePath(std::string_view dataPath) {
    // The dot counts as the start of an extension only when it comes after the last separator.
    // "new.dat" gives "new.fre", while "a.b/new" gives "a.b/new.fre" because its dot belongs to
    // the folder. A path ending in ".fre" comes back unchanged, which SaveDataFile has to refuse.
    const std::size_t sep = dataPath.find_last_of("/\\");
    const std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    const std::size_t dot = dataPath.find_last_of('.');
    std::string out(dataPath);
    if (dot != std::string_view::npos && dot >= nameStart) out.erase(dot);
    return out + ".fre";
}

// Compares the texts only and does not ask the file system: case is ignored and both slashes are
// equal, so "D\a.FRE" matches "d/A.fre". A relative and an absolute path to one file are different
// here.
bool SameFilePath(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '\\' ? '/' : a[i];
        char y = b[i] == '\\' ? '/' : b[i];
        // The cast is needed because std::tolower is undefined for the negative values a plain
        // char can have.
        if (std::tolower(static_cast<unsigned char>(x)) != std::tolower(static_cast<unsigned char>(y)))
            return false;
    }
    return true;
}

std::vector<uint8_t> PackDataFile(const TRadioData& data) {
    return FileLayout::PackDataRecord(data, Edition::CurrentProfile().FileLayout);
}

// Puts the records one after another with no header or count, so ReadChannelFile needs the channel
// count from the data file to know how much to read.
std::vector<uint8_t> PackChannelFile(const TChannelArray& channels, int count) {
    std::vector<uint8_t> out;
    const TEditionProfile& profile = Edition::CurrentProfile();
    out.reserve(static_cast<std::size_t>(ClampCount(count)) * profile.ChannelRecordLength);
    for (int i = 0; i < ClampCount(count); ++i) {
        const auto rec =
            FileLayout::PackChannelRecord(channels[static_cast<std::size_t>(i)], profile.FileLayout);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    return out;
}

// Reports Ok for any file that could be read, whatever its length, and leaves the length check to
// CheckDataRecord. OpenDataFile depends on this: it names the file's model before it refuses a
// length.
FileCheck ReadDataRecord(const std::string& path, TRadioData& out, std::size_t& fileLength) {
    std::vector<uint8_t> bytes;
    const TEditionProfile& profile = Edition::CurrentProfile();
    // At most one record's length is read, but fileLength is the length of the whole file, so a
    // file that is too long can still be recognised.
    if (!ReadPrefix(path, profile.DataFileLength, bytes, fileLength)) return FileCheck::CannotRead;
    bytes.resize(profile.DataFileLength, 0); // a short file reads as zeros past its end
    FileLayout::UnpackDataRecord(bytes, out, profile.FileLayout);
    return FileCheck::Ok;
}

// The length is checked first, because the fields of a record with another length may come from
// the wrong places. checkBand is false for a caller that replaces the band index itself, as
// LoadInitFile does.
FileCheck CheckDataRecord(const TRadioData& data, std::size_t fileLength, bool checkBand) {
    if (fileLength != Edition::CurrentProfile().DataFileLength) return FileCheck::WrongLength;
    if (!IsValidCount(data.ChannelCount)) return FileCheck::BadChannelCount;
    if (checkBand && (data.BandIndex < 0 || data.BandIndex >= kBandCount)) return FileCheck::BadBandIndex;
    if (!ReceiverFreTextsOk(data)) return FileCheck::BadFrequency;
    return FileCheck::Ok;
}

bool IsChannelFreTextOk(const TChannel& c) {
    return FreTextOk(c.RxFre, IsNineDigits) && FreTextOk(c.OffsetFre, IsNineDigits);
}

// Reads the first `count` records of the channel list file that belongs to dataPath. Records are
// unpacked into a separate array, and `out` is written only after every one has passed, so a
// refusal leaves it as it was.
FileCheck ReadChannelFile(const std::string& dataPath, int count, TChannelArray& out) {
    if (!IsValidCount(count)) return FileCheck::BadChannelCount;
    if (count == 0) return FileCheck::Ok; // no record is read
    const TEditionProfile& profile = Edition::CurrentProfile();
    const std::size_t recordLength = profile.ChannelRecordLength;
    // With 113 bytes a record, two channels need 226 bytes and the second starts at byte 113. A
    // shorter file is refused, while bytes after the last needed record are ignored.
    const std::size_t need = static_cast<std::size_t>(count) * recordLength;
    std::vector<uint8_t> bytes;
    std::size_t length = 0;
    if (!ReadPrefix(ChannelFilePath(dataPath), need, bytes, length) || bytes.size() < need)
        return FileCheck::ChannelFileShort;
    auto records = std::make_unique<TChannelArray>();
    // One bit more than there are channels, so a number from 1 to kMaxChannels is its own index
    // and bit 0 stays unused.
    std::bitset<kMaxChannels + 1> seen;
    for (int i = 0; i < count; ++i) {
        TChannel& c = (*records)[static_cast<std::size_t>(i)];
        FileLayout::UnpackChannelRecord(
            std::span<const uint8_t>(bytes).subspan(static_cast<std::size_t>(i) * recordLength, recordLength),
            c, profile.FileLayout);
        // The range tests must come before seen.test, which throws for a position outside the set.
        // A number that occurs twice is refused as well, since channels are looked up by their
        // number.
        if (c.No < 1 || c.No > kMaxChannels || seen.test(static_cast<std::size_t>(c.No)))
            return FileCheck::BadChannelNo;
        if (!IsChannelFreTextOk(c)) return FileCheck::BadFrequency;
        seen.set(static_cast<std::size_t>(c.No));
    }
    // Entries of `out` from count onwards keep their old contents; readers must go by the count.
    std::copy_n(records->begin(), count, out.begin());
    return FileCheck::Ok;
}

// Gives the index of the first channel with this number, or -1 when there is none within the
// clamped count.
int16_t FindChannelIndexIn(const TChannelArray& channels, int count, int16_t no) {
    for (int i = 0; i < ClampCount(count); ++i)
        if (channels[static_cast<std::size_t>(i)].No == no) return static_cast<int16_t>(i);
    return -1;
}

// The working band index comes as its own argument, because gBandIndex holds it while editing and
// the work record gets it only on saving. The model is not compared.
bool IsDataSameAs(const TRadioData& work, const TChannelArray& workCh, int16_t bandIndex,
                  const TRadioData& base, const TChannelArray& baseCh) {
    if (bandIndex != base.BandIndex) return false;
    for (std::size_t i = 0; i < work.FmMemory.size(); ++i)
        if (!SameCut(work.FmMemory[i].Fre, base.FmMemory[i].Fre) ||
            work.FmMemory[i].Used != base.FmMemory[i].Used)
            return false;
    // Must stay before SameChannels, which would not notice extra channels in the working list.
    if (work.ChannelCount != base.ChannelCount || work.FiveToneDecodeTime != base.FiveToneDecodeTime)
        return false;
    if (!SameChannels(work, workCh, base, baseCh)) return false;
    const TFunctionData& wf = work.FunctionData;
    const TFunctionData& bf = base.FunctionData;
    if (!SameDtmf(wf.DTMFData, bf.DTMFData)) return false;
    if (!SameTwoTone(wf.TwoToneData, bf.TwoToneData)) return false;
    if (!SameFiveTone(wf.FiveToneData, bf.FiveToneData)) return false;
    if (!SameMsk(work.MSKData, base.MSKData)) return false;
    if (!SameOptions(work, base)) return false;
    if (!SameMisc(work, base)) return false;
    for (std::size_t i = 0; i < work.AmMemory.size(); ++i)
        if (!SameCut(work.AmMemory[i], base.AmMemory[i])) return false;
    // Both books are taken under the same profile; call ID and name are compared cut.
    const auto workBook = Edition::CommBookInUse(work);
    const auto baseBook = Edition::CommBookInUse(base);
    for (std::size_t i = 0; i < workBook.size(); ++i)
        if (!SameCut(workBook[i].CallID, baseBook[i].CallID) || !SameCut(workBook[i].Name, baseBook[i].Name))
            return false;
    if (!(wf.ScanData == bf.ScanData) || !(wf.AlertData == bf.AlertData)) return false;
    // The bank table travels in the data file: an edit of it is a change too.
    return !Edition::CurrentProfile().HasBanks || work.GroupData == base.GroupData;
}

// ---------------------------------------------------------------- operations

bool SaveDataFile(const std::string& path) {
    const std::string channelPath = ChannelFilePath(path);
    // For a path such as "x.fre" the channel list path is the same file, and one would replace the
    // other, so saving is refused. An out-of-range channel count is refused too, because
    // ReadChannelFile would not accept it again.
    if (path.empty() || SameFilePath(path, channelPath) || !IsValidCount(gRadioData.ChannelCount)) {
        ShowFileError();
        return false;
    }
    if (!ModelFitsFile(gModel)) {
        // Cut to the field, the code would name no model on reopening.
        Msg::Show(ModMain::MsgText(ModMain::gStrModelTooLong), Msg::Buttons::Ok, Msg::Icon::None,
                  ModFunLang::ProgramTitle());
        return false;
    }
    // Band and model are put into a copy, so a failed write leaves gRadioData unchanged.
    auto rec = std::make_unique<TRadioData>(gRadioData);
    rec->BandIndex = gBandIndex;
    rec->Model = ModelField(gModel);

    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // The data file, its channel list file (SaveChannelFile) and, in test-data
    // mode, the test block's file beside it (SaveTestDataByFile) are written
    // together, all or nothing.
    files.emplace_back(path, PackDataFile(*rec));
    files.emplace_back(channelPath, PackChannelFile(gChannel, rec->ChannelCount));
    if (TestMode()) {
        gTestDataFilePath = ModTestData::TestDataFilePath(path);
        files.emplace_back(gTestDataFilePath, std::vector<uint8_t>(gTestData.begin(), gTestData.end()));
    }

    if (!FileIO::WriteFilesAtomic(files)) {
        ShowFileError();
        return false;
    }
    // From here on the written state is the one IsDataSame compares with, so the data no longer
    // counts as changed.
    PrepareSaveData();
    gIsNewFile = false;
    gDataFilePath = path;
    return true;
}

bool SaveDataFile() {
    return SaveDataFile(gDataFilePath);
}

// Finds the text by which OpenDataFile decides whose file this is. A file of this program's own
// length is read by its own layout, and so is one that no other profile claims.
std::string OpenedFileModelKey(const std::string& path, const TRadioData& fileData, std::size_t fileLength) {
    const TEditionProfile& own = Edition::CurrentProfile();
    if (fileLength != own.DataFileLength) {
        // A data file of another programming program of the tree (its record
        // length) names its model where that program's layout keeps it.
        for (const TEditionProfile* other : Edition::AllProfiles()) {
            // A profile with the same layout is skipped, as it would find the model in the same
            // place. For a program with 11871-byte files, a file of 12271 bytes is read again by
            // the layout of that length.
            if (other->DataFileLength != fileLength || other->FileLayout == own.FileLayout) continue;
            std::vector<uint8_t> bytes;
            std::size_t length = 0;
            auto rec = std::make_unique<TRadioData>();
            // The file is opened a second time here, so its length is checked again in case it
            // changed since the first read.
            if (ReadPrefix(path, other->DataFileLength, bytes, length) && length == fileLength &&
                bytes.size() == other->DataFileLength && FileLayout::UnpackDataRecord(bytes, *rec, other->FileLayout))
                return FileModelKey(*rec, *other);
        }
    }
    return FileModelKey(fileData);
}

// Everything is read into local records and checked before gFileData is touched, so a refused file
// leaves the open data as it is.
bool OpenDataFile(const std::string& path) {
    auto rec = std::make_unique<TRadioData>();
    std::size_t length = 0;
    if (ReadDataRecord(path, *rec, length) != FileCheck::Ok) {
        ShowFileError();
        return false;
    }

    // The model is settled before the length is checked. A file of another program thus leads to
    // the offer to start that program, not to the message about a wrong length.
    const std::string fileModel = OpenedFileModelKey(path, *rec, length);
    if (ModVerionMana::GetSoftModel(fileModel).empty()) {
        ShowLangText(kTextUnknownModel);
        return false;
    }
    // Both answers end with false: on Yes the other program is started, and this one does not load
    // the file.
    if (!ModVerionMana::IsSameSoft(gModel, fileModel)) {
        const Msg::Answer a = Msg::Show(ModVerionMana::GetModelDiffText(gModel, fileModel, 1),
                                        Msg::Buttons::YesNo, Msg::Icon::None, ModFunLang::ProgramTitle());
        if (a == Msg::Answer::Yes) ModVerionMana::RunModelSoft(fileModel);
        return false;
    }

    const FileCheck check = CheckDataRecord(*rec, length, true);
    if (check == FileCheck::WrongLength) {
        ShowLangText(kTextWrongLength);
        return false;
    }
    auto channels = std::make_unique<TChannelArray>();
    // The check result is tested first, so the channel list is read only with a channel count
    // already known to be valid.
    if (check != FileCheck::Ok ||
        LoadChannelFile(path, rec->ChannelCount, rec->Model.raw(), *channels) != FileCheck::Ok) {
        ShowFileError();
        return false;
    }
    // This is the last step that can refuse the file, and it comes before the file set and the
    // working set are replaced.
    if (TestMode() && !ModTestData::LoadTestDataByFile(path)) {
        ShowFileError();
        return false;
    }

    gFileData = *rec;
    gFileChannel = *channels;
    ApplyFileData();
    // Must follow ApplyFileData, which may have changed gModel to the model in the file.
    gModelName = ModModel::GetModelShowName(gModel);
    // The file is the current one before the window is redrawn: its caption names it.
    gIsNewFile = false;
    gDataFilePath = path;
    DataEvents::Notify(DataEvents::TDataChange::Model);
    DataEvents::NotifyAllLists();
    return true;
}

bool OpenDataFile() {
    return OpenDataFile(gDataFilePath);
}

bool IsDataChanged() {
    return !IsDataSame();
}

// The test block is held outside the data record, so it needs its own comparison, made only in
// test-data mode.
bool IsDataSame() {
    if (!IsDataSameAs(gRadioData, gChannel, gBandIndex, gFileData, gFileChannel)) return false;
    if (TestMode() && gTestData != gFileTestData) return false;
    return true;
}

// Makes the working data the file set without writing anything. Besides SaveDataFile, LoadInitFile
// calls it on failure, so that the current data then counts as unchanged.
void PrepareSaveData() {
    if (TestMode()) gFileTestData = gTestData;
    // Band and model must be stored before the record is copied, or gFileData would keep their old
    // values and the band would show as a change.
    gRadioData.BandIndex = gBandIndex;
    gRadioData.Model = ModelField(gModel);
    gFileData = gRadioData;
    std::copy_n(gChannel.begin(), ClampCount(gRadioData.ChannelCount), gFileChannel.begin());
}

// The reverse of PrepareSaveData: copies the file set over the working set, so edits not yet saved
// are lost.
void ApplyFileData() {
    if (TestMode()) gTestData = gFileTestData;
    gRadioData = gFileData;
    // A model code that IsBuildModel does not accept leaves gModel as it was; likewise a band
    // index out of range below leaves the current band.
    if (Edition::IsBuildModel(gFileData.Model.cut())) gModel = gFileData.Model.cut();
    if (gFileData.BandIndex >= 0 && gFileData.BandIndex < kBandCount) gBandIndex = gFileData.BandIndex;
    // The band text is made from the index settled just above, and the frequency range is set
    // after it, so these steps must keep their order.
    gBandText = GetBandText(gBandIndex);
    ModMain::SetFreRangeByBandText();
    std::copy_n(gFileChannel.begin(), ClampCount(gFileData.ChannelCount), gChannel.begin());
}

// Loads a data file as a starting point for the current model. The band and model stored in it are
// ignored, and neither the current path nor gIsNewFile is changed.
bool LoadInitFile(const std::string& path, TInitLoad what) {
    const bool withChannels = what == TInitLoad::WithChannels;
    auto rec = std::make_unique<TRadioData>();
    auto channels = std::make_unique<TChannelArray>();
    // The band index is not checked, because the current one replaces it below.
    if (ReadCheckedRecord(path, *rec, false) != FileCheck::Ok) {
        PrepareSaveData();
        return false;
    }
    rec->BandIndex = gBandIndex;
    // Must come before LoadChannelFile, which is given this field as the model of the channels.
    rec->Model = ModelField(gModel);
    if (withChannels) {
        // The channels of an initial data file are taken as the current model's.
        if (LoadChannelFile(path, rec->ChannelCount, rec->Model.raw(), *channels) != FileCheck::Ok) {
            PrepareSaveData();
            return false;
        }
        // Only when both values are 0 is the list reduced; the shortened count then hides the
        // records left over behind the kept ones.
        if (gFactoryFres == 0 && gNoClearAsk == 0)
            rec->ChannelCount = static_cast<int16_t>(KeepInitChannels(*channels, rec->ChannelCount));
    } else {
        // With a count of 0, ApplyFileData copies no channels from the file set.
        rec->ChannelCount = 0;
    }
    if (TestMode() && !ModTestData::LoadTestDataByFile(path)) {
        PrepareSaveData();
        return false;
    }
    gFileData = *rec;
    if (withChannels) gFileChannel = *channels;
    ApplyFileData();
    if (!withChannels) {
        // Only the settings are taken: the file's channels are replaced by the default ones.
        gRadioData.ChannelCount = 0;
        ModDataDefine::InitDefaultChannels();
        // Runs after the default channels are set up, so they belong to the file set and do not
        // count as a change.
        PrepareSaveData();
    }
    return true;
}

// Adjusts the channels only after a successful read; on a refusal `out` is still the caller's old
// content.
FileCheck LoadChannelFile(const std::string& dataPath, int count, std::string_view fileModel,
                          TChannelArray& out) {
    const FileCheck r = ReadChannelFile(dataPath, count, out);
    if (r == FileCheck::Ok) KeepTwoToneOfBuildModel(out, count, fileModel);
    return r;
}

std::string GetBandText(int bandIndex) {
    return ModModel::BandText(bandIndex);
}

int16_t FindChannelIndex(int16_t no) {
    return FindChannelIndexIn(gChannel, gRadioData.ChannelCount, no);
}

// Collects characters up to the first digit, point or minus sign: "AB12" gives "AB" and "145.5"
// gives an empty text.
std::string GetLeadingLetters(std::string_view text) {
    const std::string t = TextRules::CutNullStr(text);
    std::string out;
    for (const char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-') break;
        out.push_back(c);
    }
    return out;
}

std::string FileModelKey(const TRadioData& fileData) {
    return FileModelKey(fileData, Edition::CurrentProfile());
}

std::string FileModelKey(const TRadioData& fileData, const TEditionProfile& profile) {
    // Under this rule, letters at the start of the SwFre field are added to the model code. When
    // that field holds a plain number, GetLeadingLetters adds nothing and the key is the model
    // alone.
    if (profile.OpenKey == TOpenKeyRule::ModelAndSwFreLetters)
        return TextRules::CutNullStr(fileData.Model.raw()) + GetLeadingLetters(fileData.SwFre.raw());
    return CutModelText(fileData.Model.raw(), 6);
}

// A code of 7 characters such as "5270USA" fits a model field 7 wide but not one 6 wide, so
// SaveDataFile refuses it there.
bool ModelFitsFile(std::string_view model) {
    return TextRules::CutNullStr(model).size() <= Edition::CurrentProfile().ModelFieldWidth;
}

// Changes OptSig 2 to 3 in the first `count` channels, and only where the profile asks for it and
// the model is not a build model. Other values stay, so a second run changes nothing more.
void KeepTwoToneOfBuildModel(TChannelArray& channels, int count, std::string_view fileModel) {
    if (!Edition::CurrentProfile().TwoToneBuildModelOnly ||
        Edition::IsBuildModel(TextRules::CutNullStr(fileModel)))
        return;
    for (int i = 0; i < ClampCount(count); ++i) {
        TChannel& c = channels[static_cast<std::size_t>(i)];
        if (c.OptSig == 2) c.OptSig = 3;
    }
}

std::string CutModelText(std::string_view text, std::size_t n) {
    const std::string t = TextRules::CutNullStr(text);
    if (t.size() <= n) return t;
    std::string out = t.substr(0, n);
    // The first n characters are kept whatever they are; after them letters are added until a
    // digit, point or minus sign. With n = 6, "5270USA" keeps its final A, while "5270US12"
    // becomes "5270US".
    for (std::size_t i = n; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-') break;
        out.push_back(c);
    }
    return out;
}

} // namespace ModPreFile
