// Opening a data file with its channel list file, as File Open does: the real
// ModPreFile::OpenDataFile on files written into a temporary folder, after new
// data. Each input is tried with the profile of each programming program in
// force (edition A, edition B with a 6- and with a 7-character model field), on
// that program's own valid pair.
//
// The input describes the pair of files as changes to a valid pair (so that a
// seed stays a few bytes long and every byte of both files can still be reached):
//   byte 0  flags: bits 0-1 data file length (0, 3: the program's length; 1:
//           shorter by byte 1 + 1; 2: longer by byte 1 + 1); bits 2-3 channel list
//           file (0: 206 records; 1: cut to byte 2 bytes x 7; 2: missing; 3: empty);
//           bit 4: the program's current model is its first variant; bit 5: band index 3;
//           bit 6: the pair is loaded as the initial data files instead (bit 7:
//           with the factory-frequency flag, which keeps all their channels)
//   byte 1  length change of the data file
//   byte 2  length of a cut channel list file (x 7 bytes)
//   then    pieces: offset (high, low) into the data file followed by the
//           channel list file (modulo their length), a length, that many new
//           bytes from the offset on (wrapping at the end).
// The valid pair is new data (channels 1, 2 and 201..206) in the data file and
// 206 channel records numbered 1..206 in the channel list file.
//
// Properties:
//  - a refused open shows a message and changes nothing (data, baseline, path,
//    model, band, "new file" flag);
//  - an accepted open leaves data that counts as unchanged, saves, and opens
//    again to the same data; packing it for a write does not crash;
//  - loading initial data files, taken or not, leaves valid channels and the
//    current model and band, and the data as its own baseline.

#include "FuzzEnv.h"

#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"

#include <algorithm>
#include <memory>

using namespace fuzzenv;

namespace {

struct Snapshot {
    std::vector<uint8_t> radio, channels, file, fileChannels;
    std::string path;
    bool isNew = false;
    std::string model;
    int16_t band = 0;
    std::string bandText;

    static Snapshot Take() {
        Snapshot s;
        s.radio = ModPreFile::PackDataFile(gRadioData);
        s.channels = ModPreFile::PackChannelFile(gChannel, kMaxChannels);
        s.file = ModPreFile::PackDataFile(gFileData);
        s.fileChannels = ModPreFile::PackChannelFile(gFileChannel, kMaxChannels);
        s.path = gDataFilePath;
        s.isNew = gIsNewFile;
        s.model = gModel;
        s.band = gBandIndex;
        s.bandText = gBandText;
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// What an accepted open leaves: the working data (its channels up to the count).
struct Opened {
    std::vector<uint8_t> radio, channels;
    std::string model;
    int16_t band = 0;

    static Opened Take() {
        return {ModPreFile::PackDataFile(gRadioData),
                ModPreFile::PackChannelFile(gChannel, gRadioData.ChannelCount), gModel, gBandIndex};
    }
    bool operator==(const Opened&) const = default;
};

struct BasePair {
    std::vector<uint8_t> data;
    std::vector<uint8_t> channels;
};

BasePair MakeBase() {
    {
        ResetData();
        BasePair b;
        b.data = ModPreFile::PackDataFile(gFileData);
        auto all = std::make_unique<TChannelArray>(gChannel);
        const TChannel model = gChannel[0];
        for (int i = 0; i < kMaxChannels; ++i) {
            TChannel c = i < gRadioData.ChannelCount ? gChannel[static_cast<std::size_t>(i)] : model;
            c.No = static_cast<int16_t>(i + 1);
            (*all)[static_cast<std::size_t>(i)] = c;
        }
        // The new-data channels first (in their order), then every other number.
        std::vector<int16_t> order;
        for (int i = 0; i < gRadioData.ChannelCount; ++i)
            order.push_back(gChannel[static_cast<std::size_t>(i)].No);
        for (int16_t no = 1; no <= kMaxChannels; ++no)
            if (std::find(order.begin(), order.end(), no) == order.end()) order.push_back(no);
        auto sorted = std::make_unique<TChannelArray>();
        for (std::size_t i = 0; i < order.size(); ++i)
            (*sorted)[i] = (*all)[static_cast<std::size_t>(order[i] - 1)];
        b.channels = ModPreFile::PackChannelFile(*sorted, kMaxChannels);
        return b;
    }
}

// The valid pair of the program in force, made once per program.
const BasePair& Base() {
    static std::vector<std::pair<const TEditionProfile*, BasePair>> bases;
    const TEditionProfile* p = &Edition::CurrentProfile();
    for (const auto& [profile, base] : bases)
        if (profile == p) return base;
    bases.emplace_back(p, MakeBase());
    return bases.back().second;
}

// The working channels are numbered 1..206, each once, with a count in range.
void CheckChannels() {
    FUZZ_CHECK(gRadioData.ChannelCount >= 0 && gRadioData.ChannelCount <= kMaxChannels);
    std::vector<bool> seen(kMaxChannels + 1);
    for (int i = 0; i < gRadioData.ChannelCount; ++i) {
        const int16_t no = gChannel[static_cast<std::size_t>(i)].No;
        FUZZ_CHECK(no >= 1 && no <= kMaxChannels && !seen[static_cast<std::size_t>(no)]);
        seen[static_cast<std::size_t>(no)] = true;
    }
}

void LoadAsInitialFiles(const std::string& path, bool factoryFres) {
    for (const bool byModel : {true, false}) {
        ResetData();
        gFactoryFres = factoryFres ? 1 : 0;
        const std::string model = gModel;
        const int16_t band = gBandIndex;
        ModPreFile::LoadInitFile(path, byModel ? ModPreFile::TInitLoad::WithChannels
                                               : ModPreFile::TInitLoad::SettingsOnly);
        CheckChannels();
        FUZZ_CHECK(gModel == model && gBandIndex == band);
        FUZZ_CHECK(!ModPreFile::IsDataChanged());
        FUZZ_CHECK(Messages().count == 0);
    }
    gFactoryFres = 0;
}

void TryWithProgramInForce(const uint8_t* input, std::size_t size) {
    const BasePair& base = Base();
    Reader in(input, size);
    const uint8_t flags = in.byte();
    const uint8_t lengthChange = in.byte();
    const uint8_t channelCut = in.byte();

    std::vector<uint8_t> data = base.data;
    std::vector<uint8_t> channels = base.channels;
    const std::size_t total = data.size() + channels.size();
    while (!in.empty()) {
        std::size_t at = in.word() % total;
        for (const uint8_t value : in.bytes(in.byte())) {
            if (at < data.size())
                data[at] = value;
            else
                channels[at - data.size()] = value;
            at = (at + 1) % total;
        }
    }
    switch (flags & 3) {
    case 1:
        data.resize(data.size() - (lengthChange + 1u));
        break;
    case 2:
        data.resize(data.size() + lengthChange + 1u, 0x5A);
        break;
    default:
        break;
    }
    const int channelMode = (flags >> 2) & 3;
    if (channelMode == 1) channels.resize(std::min<std::size_t>(channels.size(), channelCut * 7u));
    if (channelMode == 3) channels.clear();

    const std::string path = WorkFile("fuzz.dat");
    const std::string channelPath = ModPreFile::ChannelFilePath(path);
    WriteBytes(path, data);
    std::error_code ec;
    fs::remove(channelPath, ec);
    if (channelMode != 2) WriteBytes(channelPath, channels);

    if (flags & 0x40) {
        LoadAsInitialFiles(path, (flags & 0x80) != 0);
        return;
    }

    ResetData();
    if (flags & 0x10) SelectModelAndBand(std::string(Edition::CurrentProfile().VariantReduced), 0);
    if (flags & 0x20) SelectModelAndBand(gModel, 3);
    ModPreFile::PrepareSaveData();
    const Snapshot before = Snapshot::Take();

    if (!ModPreFile::OpenDataFile(path)) {
        FUZZ_CHECK(Messages().count > 0);
        FUZZ_CHECK(Snapshot::Take() == before);
        return;
    }
    FUZZ_CHECK(Messages().count == 0);
    FUZZ_CHECK(gDataFilePath == path);
    FUZZ_CHECK(!gIsNewFile);
    CheckChannels();
    FUZZ_CHECK(!ModPreFile::IsDataChanged());

    // Saved and opened again, the data is the same.
    const std::string path2 = WorkFile("fuzz2.dat");
    FUZZ_CHECK(ModPreFile::SaveDataFile(path2));
    FUZZ_CHECK(!ModPreFile::IsDataChanged());
    const Opened saved = Opened::Take();
    ResetData();
    SelectModelAndBand(saved.model, 0);
    FUZZ_CHECK(ModPreFile::OpenDataFile(path2));
    FUZZ_CHECK(Opened::Take() == saved);
    FUZZ_CHECK(!ModPreFile::IsDataChanged());

    // What a write does with it next: a packer may refuse, nothing may crash.
    auto image = std::make_unique<ModComm::TCommImage>();
    ModComm::InitCommData(*image);
    (void)ModComm::SetCommData(*image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, std::size_t size) {
    Setup();
    ForEachProgram([&] { TryWithProgramInForce(input, size); });
    return 0;
}
