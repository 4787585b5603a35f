#pragma once
// What every fuzz target shares: a program folder on a temporary directory with
// an edition table and an English language file (made once for the run and
// removed at its end), a message service that records the last message and
// answers every question with its "no" (No, Cancel), a reader of the fuzzer's
// bytes, and a check that stops the run with a message when a property fails.

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/settings/FileIO.h"
#include "core/settings/MySetup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzenv {

namespace fs = std::filesystem;

// A failed property: the fuzzer keeps the input as a crash.
#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);                 \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

// Answers every box with its "no" and keeps only a count and the last text.
class QuietMessages : public Msg::MessageService {
public:
    Msg::Answer show(const std::string& text, const std::string&, Msg::Buttons buttons, Msg::Icon) override {
        ++count;
        last = text;
        if (!script.empty()) {
            const Msg::Answer a = script.back();
            script.pop_back();
            return a;
        }
        switch (buttons) {
        case Msg::Buttons::Ok:
            return Msg::Answer::Ok;
        case Msg::Buttons::YesNo:
            return Msg::Answer::No;
        default:
            return Msg::Answer::Cancel;
        }
    }
    int count = 0;
    std::string last;
    std::vector<Msg::Answer> script; // answers taken from the back first
};

inline QuietMessages& Messages() {
    static QuietMessages service;
    return service;
}

// Program "VRN5270ZUD_USA" serves 5270USD and 5270USA; "VRN761_D" serves VA761V
// and ZR761A; "VRN5270UV_D" serves 5270ZUD and 5270UVA.
inline const char* kVersionIni = "[Model]\r\nSoftModelCount=3\r\nFirmModelCount=6\r\n"
                                 "[MSoft]\r\n0SoftModel=VRN5270ZUD_USA\r\n1SoftModel=VRN761_D\r\n"
                                 "2SoftModel=VRN5270UV_D\r\n"
                                 "[MPath]\r\n0SoftPath=VRN5270ZUD_USA\r\n1SoftPath=VRN761_D\r\n"
                                 "2SoftPath=VRN5270UV_D\r\n"
                                 "[MFirm]\r\n0FirmModel=00,5270USD\r\n1FirmModel=00,5270USA\r\n"
                                 "2FirmModel=01,VA761V\r\n3FirmModel=01,ZR761A\r\n"
                                 "4FirmModel=02,5270ZUD\r\n5FirmModel=02,5270UVA\r\n";

inline const char* kEnglishIni = "[OTHER]\r\n8900=FuzzProgram\r\n9033=Wrong data file length.\r\n"
                                 "9085=Unknown model.\r\n9080=Radio:\r\n9081=Here:\r\n9082=Hand over?\r\n"
                                 "9084=File:\r\n2002=T2002\r\n2003=T2003\r\n2004=T2004\r\n2005=T2005\r\n"
                                 "2006=T2006\r\n2007=T2007\r\n2008=T2008\r\n9012=T9012\r\n";

// The temporary root of this run: <tmp>/radio-fuzz-<pid>, removed at exit.
inline const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path shm("/dev/shm");
        std::error_code ec;
        const fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
        return base / ("radio-fuzz-" + std::to_string(::getpid()));
    }();
    return root;
}

inline void RemoveRoot() {
    std::error_code ec;
    fs::remove_all(Root(), ec);
}

inline void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void SelectModelAndBand(const std::string& model, int16_t band) {
    gModel = model;
    gBandIndex = band;
    gBandText = ModPreFile::GetBandText(band);
    ModMain::SetFreRangeByBandText();
}

// The hand-over's side of a run in which no hand-over may end the program: the
// data counts as unchanged, and an end is a finding.
struct NoHandOver : ModVerionMana::HandOverSide {
    bool IsDataChanged() override { return false; }
    bool SaveData() override { return false; }
    void ClosePort() override {}
    void Quit() override { FUZZ_CHECK(!"the program was asked to end"); }
};

// Once per run: the program folder, the language, the edition table, the message service.
inline void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    const fs::path app = Root() / "VRN5270ZUD_USA";
    fs::create_directories(app / "language");
    fs::create_directories(app / "Init");
    fs::create_directories(Root() / "work");
    WriteText(Root() / "Version.ini", kVersionIni);
    WriteText(app / "language" / "english.ini", kEnglishIni);
    std::atexit(RemoveRoot);
    gAppPath = app.string();
    ModFunLang::SetLanguage(1);
    ModVerionMana::ReadVersionIniFrom((Root() / "Version.ini").string());
    // A hand-over never starts a program here: every question is answered No.
    static NoHandOver side;
    ModVerionMana::SetHandOverSide(&side);
    Msg::SetMessageService(&Messages());
}

// New data of the current program's own model, band 0, without initial data
// files; no test-data mode.
inline void ResetData() {
    gTestDataMode = false;
    gNoInitFile = 1;
    gFactoryFres = 0;
    gNoClearAsk = 0;
    SelectModelAndBand(std::string(Edition::CurrentProfile().BuildModel), 0);
    ModDataDefine::NewData();
    Messages().count = 0;
    Messages().last.clear();
    Messages().script.clear();
}

// Runs `f` with the profile of each programming program in force in turn
// (edition A, edition B with a 6- and with a 7-character model field), then
// edition A's again.
template <class F> void ForEachProgram(F&& f) {
    for (const TEditionProfile* profile : Edition::AllProfiles()) {
        Edition::SetCurrentProfile(*profile);
        f();
    }
    Edition::SetCurrentProfile(Edition::EditionA());
}

inline std::string WorkFile(const std::string& name) {
    return (Root() / "work" / name).string();
}

// Reads the fuzzer's bytes front to back; past the end everything is zero.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : p_(data), left_(size) {}
    bool empty() const { return left_ == 0; }
    std::size_t left() const { return left_; }
    uint8_t byte() {
        if (left_ == 0) return 0;
        --left_;
        return *p_++;
    }
    uint16_t word() { return static_cast<uint16_t>(byte() << 8 | byte()); }
    std::vector<uint8_t> bytes(std::size_t n) {
        n = std::min(n, left_);
        std::vector<uint8_t> out(p_, p_ + n);
        p_ += n;
        left_ -= n;
        return out;
    }
    std::vector<uint8_t> rest() { return bytes(left_); }

private:
    const uint8_t* p_;
    std::size_t left_;
};

} // namespace fuzzenv
