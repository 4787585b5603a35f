/*
 * Maps radio model codes to sibling programs through a table read from an ini file, and starts the
 * program that serves another model. ReadVersionIni has to run before the lookups, which otherwise
 * find nothing and return empty texts. The lookups search the flat gFirmTable, GetSoftProgramPath
 * turns their result into a checked file path, and RunModelSoft uses that path to save, close the
 * port, start the program and quit. The tables and the registered HandOverSide are plain globals
 * without locking.
 */
#include "core/ModVerionMana.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ProcessStarter.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace ModVerionMana {

int16_t gSoftModelCount = 0;
int16_t gFirmModelCount = 0;
std::vector<std::string> gSoftModels;
std::vector<std::string> gSoftPaths;
std::vector<std::string> gFirmTable;
std::string gCurrentVersion;
std::vector<std::string> gSoftVersions;
std::vector<std::string> gFirmVersions;

namespace {

// Not owned: the object must stay alive while it is registered, or be replaced with nullptr
// through SetHandOverSide before it goes away.
HandOverSide* gHandOverSide = nullptr;

// Text ids of the hand-over messages.
constexpr long kTextRadioModel = 9080;
constexpr long kTextCurrentModel = 9081;
constexpr long kTextModelDiffers = 9082;
constexpr long kTextNoProgram = 9083;
constexpr long kTextFileModel = 9084;
constexpr long kTextCannotStart = 9086;

// Cut at the first NUL, then trailing blanks dropped.
std::string ModelKey(std::string_view model) {
    // The cut comes before the trimming, so blanks in front of a NUL are dropped too: "AB  ", a
    // NUL and more bytes gives "AB".
    const auto nul = model.find('\0');
    if (nul != std::string_view::npos) model = model.substr(0, nul);
    while (!model.empty() && model.back() == ' ')
        model.remove_suffix(1);
    return std::string(model);
}

std::optional<long> ReadCount(const IniFile::Document& doc, std::string_view section, std::string_view key,
                              long max) {
    const auto n = IniFile::ParseWholeNumber(doc.get(section, key, "", IniFile::kSettingsBuffer));
    // The upper bound also protects the callers, which size tables from the count and narrow it to
    // int16_t.
    if (!n || *n < 0 || *n > max) return std::nullopt;
    return n;
}

std::string Value(const IniFile::Document& doc, std::string_view section, const std::string& key) {
    return doc.get(section, key, "", IniFile::kSettingsBuffer);
}

// Index of the first (or last) firmware entry with the model code.
std::optional<std::size_t> FindEntry(std::string_view model, bool last) {
    const std::string key = ModelKey(model);
    std::optional<std::size_t> found;
    // Entries are three texts wide, so j steps by 3 and the returned index points at the program
    // name, with the folder at + 1 and the code at + 2.
    for (std::size_t j = 0; j + 2 < gFirmTable.size(); j += 3) {
        // A skipped entry holds three empty texts; without the test for an empty name, an empty
        // model code would match it.
        if (gFirmTable[j].empty() || gFirmTable[j + 2] != key) continue;
        found = j;
        if (!last) break;
    }
    return found;
}

bool IsPlainName(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    // The length 4 is given explicitly so that the NUL is part of the searched set; a plain
    // literal would end before it.
    return s.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

bool IsExecutableFile(const fs::path& p) {
    std::error_code ec;
    const auto st = fs::status(p, ec);
    if (ec || !fs::is_regular_file(st)) return false;
#ifdef _WIN32
    return true;
#else
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    // One execute bit for owner, group or others is enough; whether the current user may run the
    // file is only known when it is started.
    return (st.permissions() & exec) != fs::perms::none;
#endif
}

fs::path ProgramFolder() {
    fs::path app = fs::absolute(fs::path(gAppPath)).lexically_normal();
    // A path that ends in a separator has no file name part. Dropping that separator matters
    // because GetParentPath cuts at the last one: "/opt/radio/a/" would give "/opt/radio/a"
    // instead of "/opt/radio".
    if (!app.has_filename() && app.has_parent_path()) app = app.parent_path();
    return app;
}

std::string DisplayName(std::string_view model) {
    return ModModel::GetModelShowName(model);
}

} // namespace

void ClearVersionTable() {
    gSoftModelCount = 0;
    gFirmModelCount = 0;
    gSoftModels.clear();
    gSoftPaths.clear();
    gFirmTable.clear();
    gCurrentVersion.clear();
    gSoftVersions.clear();
    gFirmVersions.clear();
}

bool ReadVersionIniFrom(const std::string& path) {
    // Cleared first, so that each early return below leaves empty tables and not those of a
    // previous read.
    ClearVersionTable();
    IniFile::Document doc;
    if (!IniFile::Load(path, doc)) return false;
    const auto softCount = ReadCount(doc, "Model", "SoftModelCount", kMaxSoftModels);
    const auto firmCount = ReadCount(doc, "Model", "FirmModelCount", kMaxFirmModels);
    // Both counts are checked before a table is sized, so a bad one can't leave the tables half
    // built.
    if (!softCount || !firmCount) return false;

    const auto p = static_cast<std::size_t>(*softCount);
    const auto f = static_cast<std::size_t>(*firmCount);
    gSoftModels.resize(p);
    gSoftPaths.resize(p);
    for (std::size_t i = 0; i < p; ++i) {
        gSoftModels[i] = Value(doc, "MSoft", std::to_string(i) + "SoftModel");
        gSoftPaths[i] = Value(doc, "MPath", std::to_string(i) + "SoftPath");
    }
    // All slots exist from the start, so a rejected entry stays as three empty texts and the later
    // entries keep their position 3 * j.
    gFirmTable.assign(3 * f, std::string());
    for (std::size_t j = 0; j < f; ++j) {
        const std::string entry = Value(doc, "MFirm", std::to_string(j) + "FirmModel");
        // Two decimal digits (the program index), one separator, then the model code.
        if (entry.size() < 4) continue;
        const auto index = IniFile::ParseWholeNumber(entry.substr(0, 2));
        // Both characters are checked as digits in addition to the parse, since the index has a
        // fixed width: "03 ABC" means program 3 and model "ABC", while "3 ABC" is skipped.
        if (!index || entry[0] < '0' || entry[0] > '9' || entry[1] < '0' || entry[1] > '9') continue;
        // The index must name one of the p programs read above, or the table accesses below would
        // run out of range.
        if (static_cast<std::size_t>(*index) >= p) continue;
        const std::string model = ModelKey(entry.substr(3));
        if (model.empty()) continue;
        gFirmTable[3 * j] = gSoftModels[static_cast<std::size_t>(*index)];
        gFirmTable[3 * j + 1] = gSoftPaths[static_cast<std::size_t>(*index)];
        gFirmTable[3 * j + 2] = model;
    }
    gSoftModelCount = static_cast<int16_t>(p);
    gFirmModelCount = static_cast<int16_t>(f);

    gCurrentVersion = Value(doc, "Version", "CurrentVersion");
    // The version lists are optional: a missing or bad count leaves that list empty and the read
    // still succeeds.
    if (const auto n = ReadCount(doc, "Version", "SoftVersionCount", kMaxVersions))
        for (long k = 0; k < *n; ++k)
            gSoftVersions.push_back(Value(doc, "Soft", std::to_string(k) + "Version"));
    if (const auto n = ReadCount(doc, "Version", "FirmVersionCount", kMaxVersions))
        for (long l = 0; l < *n; ++l)
            gFirmVersions.push_back(Value(doc, "Firm", std::to_string(l) + "Firm"));
    return true;
}

bool ReadVersionIni() {
    return ReadVersionIniFrom((fs::path(GetParentPath(ProgramFolder().string())) / "Version.ini").string());
}

std::string GetSoftModel(std::string_view model) {
    // With duplicate codes the last entry wins here, while GetSoftPath and GetSoftName take the
    // first. IsSameSoft therefore compares the programs of the last entries.
    const auto j = FindEntry(model, true);
    return j ? gFirmTable[*j] : std::string();
}

bool IsSameSoft(std::string_view modelA, std::string_view modelB) {
    return GetSoftModel(modelA) == GetSoftModel(modelB);
}

std::string GetSoftPath(std::string_view model) {
    const auto j = FindEntry(model, false);
    return j ? gFirmTable[*j + 1] : std::string();
}

std::string GetSoftName(std::string_view model) {
    // Uses the same search direction as GetSoftPath, because GetSoftProgramPath joins the two
    // results and they must come from one entry.
    const auto j = FindEntry(model, false);
    return j ? gFirmTable[*j] : std::string();
}

std::string GetModelDiffText(std::string_view currentModel, std::string_view otherModel, int kind) {
    using ModFunLang::GetLangText;
    return GetLangText(kTextModelDiffers) + "\r\n" +
           GetLangText(kind == 0 ? kTextRadioModel : kTextFileModel) + " " + DisplayName(otherModel) +
           "\r\n" + GetLangText(kTextCurrentModel) + " " + DisplayName(currentModel);
}

std::string GetParentPath(std::string_view path) {
    const auto last = path.find_last_of("\\/");
    // A separator at position 0 is the root itself, and cutting there would leave an empty path,
    // so "/radio" stays as it is.
    if (last == std::string_view::npos || last == 0) return std::string(path);
    return std::string(path.substr(0, last));
}

std::string GetSoftProgramPath(std::string_view model) {
    const std::string folder = GetSoftPath(model);
    std::string name = GetSoftName(model);
    // Checked before joining: an absolute path or a ".." from the table would otherwise lead out
    // of the parent folder.
    if (!IsPlainName(folder) || !IsPlainName(name)) return {};
#ifdef _WIN32
    name += ".exe";
#endif
    const fs::path parent = GetParentPath(ProgramFolder().string());
    const fs::path program = parent / folder / name;
    if (!IsExecutableFile(program)) return {};
    std::error_code ec;
    // Both paths are resolved because a plain name can still be a symbolic link to somewhere else.
    // Under "/opt/radio", a link to "/usr/bin/x" gives the relative path "../../usr/bin/x", which
    // is refused by its first part. An empty relative path means the two have no common root.
    const fs::path realParent = fs::canonical(parent, ec);
    if (ec) return {};
    const fs::path realProgram = fs::canonical(program, ec);
    if (ec) return {};
    const fs::path rel = realProgram.lexically_relative(realParent);
    if (rel.empty() || *rel.begin() == "..") return {};
    return realProgram.string();
}

HandOverResult RunModelSoft(std::string_view model) {
    using ModFunLang::GetLangText;
    // An empty folder text counts as not listed, even if an entry for the model exists.
    if (GetSoftPath(model).empty()) {
        Msg::Show(GetLangText(kTextNoProgram), Msg::Buttons::Ok, Msg::Icon::Exclamation);
        return HandOverResult::NotListed;
    }
    // The program is checked before the save question, so the user isn't asked to save for a
    // hand-over that can't happen.
    const std::string program = GetSoftProgramPath(model);
    if (program.empty()) {
        Msg::Show(GetLangText(kTextCannotStart), Msg::Buttons::Ok, Msg::Icon::Exclamation);
        return HandOverResult::StartFailed;
    }
    if (gHandOverSide && gHandOverSide->IsDataChanged()) {
        const Msg::Answer a = Msg::Show(ModMain::MsgText(ModMain::gStrSaveAsk), Msg::Buttons::YesNoCancel,
                                        Msg::Icon::Exclamation);
        if (a == Msg::Answer::Cancel) return HandOverResult::Cancelled;
        // A failed save stops the hand-over, since quitting afterwards would lose the changes.
        // Answering No goes on without saving.
        if (a == Msg::Answer::Yes && !gHandOverSide->SaveData()) return HandOverResult::Cancelled;
    }
    // The port is closed before the start, so that the new program can open it. If the start then
    // fails, this program goes on with the port closed.
    if (gHandOverSide) gHandOverSide->ClosePort();
    Platform::ProcessStarter* starter = Platform::GetProcessStarter();
    const std::string workDir = fs::path(program).parent_path().string();
    if (!starter || !starter->StartDetached(program, workDir)) {
        Msg::Show(GetLangText(kTextCannotStart), Msg::Buttons::Ok, Msg::Icon::Exclamation);
        return HandOverResult::StartFailed;
    }
    // Reached only after a successful start, so a failure never leaves the user without a running
    // program.
    if (gHandOverSide)
        gHandOverSide->Quit();
    else
        std::exit(0);
    return HandOverResult::Started;
}

void SetHandOverSide(HandOverSide* side) {
    gHandOverSide = side;
}

HandOverSide* GetHandOverSide() {
    return gHandOverSide;
}

} // namespace ModVerionMana
