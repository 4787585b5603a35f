#pragma once
// The edition profile: everything in which one programming program of this tree
// differs from another, as one constant row per program. The build names each
// program; their shared entry (apps/common/ProgramMain.cpp) looks the row of that
// name up and hands it to the start-up; everything else asks CurrentProfile() or
// the model helpers below. Model codes and program names are written nowhere else
// in the programs' code.

#include "core/edition/ModelNames.h"
#include "core/records/Records.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The two editions of the programming programs: A keeps banks and the larger
// records, B has neither. The edition names a row for the reader; what a
// program can do is in the row's capabilities, which the forms and rules read.
enum class TEdition : uint8_t { A, B };

// The byte layout of the data file and the channel list file (files/FileLayouts.h).
enum class TFileLayout : uint8_t {
    EditionA,  // 12271-byte data file, 113-byte channels
    EditionB6, // 11870-byte data file (6-character model field), 109-byte channels
    EditionB7, // 11871-byte data file (7-character model field), 109-byte channels
};

// The memory image's block tables (link/image/ImageLayout.h).
enum class TImageFormat : uint8_t {
    EditionA, // the blocks with banks, squelch levels and 2-Tone decodes
    EditionB, // the blocks without them
};

// The options dialog's shape and the rules it runs by (options/FrmOption.h).
enum class TOptionDialog : uint8_t {
    // Work modes and memory groups with their channel lists, bank links,
    // scan-quick, the further options and the power-on password group
    // (options/logic/OptionLogic.h).
    BankLinks,
    // Squelch levels where the memory groups stand, the repeater mute in
    // Check1(12), only the twelve message boxes (options/logic/OptionLogicB.h).
    SquelchLevels,
};

// The 2-Tone defaults of new data (ModDataDefine::InitTwoToneHeader, InitToneData).
enum class TTwoToneDefaults : uint8_t {
    AllCallsEmpty, // the whole header from the defaults; every call empty
    // The header defaults but bytes 16 to 19, which keep what they hold; call 0 in
    // use with the own tones.
    OwnCallInUse,
};

// How an opened data file names its model (the key looked up in the edition table).
enum class TOpenKeyRule : uint8_t {
    // The model field cut (trailing blanks, then from the first NUL); a text of
    // more than six characters keeps its first six and the letters after them up
    // to the first digit, "." or "-" (ModPreFile::CutModelText with 6).
    CutModelText6,
    // The 6-character model field cut, followed by the letters that lead the
    // short-wave text after it (where a 7-character field keeps its last letter).
    ModelAndSwFreLetters,
};

// A model code that a radio reports in a short form, and the code it stands for.
struct TModelAlias {
    std::string_view Reported;
    std::string_view Means;
};

// The link's fixed bytes of the program.
struct TFactorySettings {
    std::array<uint8_t, 2> HandshakeAnswer{}; // the radio's answer to the programming command, before 0x06
    std::array<uint8_t, 7> FactoryCommand{};  // the factory-mode entry command
};

// No field has a default value: a row states every one of them, and a row that
// leaves one out does not compile (-Wextra's missing field initializers, with
// warnings as errors).
struct TEditionProfile {
    // ---- names
    std::string_view ProgramName; // folder and executable; the title where no language text gives one
    TEdition Edition;

    // ---- models and bands
    std::string_view BuildModel;       // the start-up model; every test of the program's own model
    std::string_view VariantReduced;   // the options dialog hides every receiver control ("...A")
    std::string_view VariantSubVolume; // ... all but the sub-unit volume ("...C")
    // The model codes the model dialog offers (shown by display name); empty: the current model only.
    std::span<const std::string_view> ModelList;
    std::span<const TModelAlias> ModelAliases;
    // Display name -> model code (the model dialog's choice), tried in order.
    std::span<const TModelNameRow> ModelCodesByName;
    std::string_view ProgramVersion; // the radio firmware version the program serves
    std::array<std::string_view, 8> BandTexts;

    // ---- files
    TFileLayout FileLayout;
    uint32_t DataFileLength;      // one TRadioData record
    uint32_t ChannelRecordLength; // one TChannel record of the channel list file
    uint8_t ModelFieldWidth;      // characters of TRadioData::Model in the data file
    TOpenKeyRule OpenKey;
    uint16_t CommBookCount; // call-book entries in use (of the record set's 128 slots)
    uint8_t BatchItemCount; // items of the batch editor's choice (its file's record length)

    // ---- link
    int32_t ImageEnd; // the last block of a read and a write
    TImageFormat ImageFormat;
    TFactorySettings Factory;

    // ---- capabilities: what the program can do, each named for what it enables.
    // The forms and rules read these, never the edition.

    // Banks: a memory channel's bank list (channel editor, grid column, bank dialog), new
    // and deleted channels in the bank table, the banks compared and saved with the data.
    bool HasBanks;
    // A channel's squelch level: its list in the channel editor, batch item 20 and its
    // list, the grid's squelch-level field, 3 in a new channel, compared on close.
    bool ChannelSqlLevel;
    // A channel's offset type: its list (REP, TX Frequency) in the channel editor, 1 in a new channel.
    bool ChannelOffsetType;
    // A 2-Tone channel's decode entry: the decode-entry lists of the channel and batch
    // editors, repaired to an entry in use, compared on close.
    bool ChannelDecodeEntry;
    // The 2-Tone data's 16 decode entries: the 2-Tone dialog's decode tab (its own-call
    // tab then read-only), their defaults, compared on close.
    bool TwoToneDecodes;
    TTwoToneDefaults TwoToneDefaults;
    // 2-Tone signalling for the build model alone: the signalling lists offer it, and the
    // 2-Tone dialog is listed, only under that model, and an opened file of another model
    // has its 2-Tone channels turned to 5-Tone. Without it every model has 2-Tone.
    bool TwoToneBuildModelOnly;
    // The call-book sort first normalises each call ID (a 5-digit ID or none).
    bool CommBookSortNormalisesIds;
    // A batch item file shorter than the choice gives the items it lacks their defaults
    // (ticked); without it they stay clear.
    bool BatchFunShortFileDefaults;
    // The batch editor's scrambler row, never in view, stands below the client area;
    // without it, right of it.
    bool BatchScramblerRowBelow;
    // The channel editor switches its custom-tone box off, with the other controls,
    // while the channel has no receive frequency; without it that box stays open.
    bool ChannelEditLocksCustomTone;
    TOptionDialog OptionDialog;
    // A list editor opened in a channel grid stores the item it opens with, as if it
    // had been chosen; without it only what the user picks is stored.
    bool GridListStoresOnOpen;
    // The port search takes only a radio of the current model, code for code; without
    // it the short codes map to their models and a read also takes the build model.
    bool SearchExactModel;

    // ---- options
    std::span<const std::string_view> Pf1Items; // the PF1 key list under the build's own model
    std::string_view RptMuteCaption;            // empty: the language file's caption

    // ---- texts
    // The factory test-data marker's access text (a setting of the build, never shown or written).
    std::string_view MarkerAccess;
    bool TitleFromLanguage;             // the title is language text 8900 (else ProgramName)
    std::string_view PrintTitleEnglish; // print title; empty: the title + " Radio Programming Information"
    std::string_view PrintTitleChinese;
    std::string_view HelpFileChinese; // help file names; empty: the title + "C.chm" / "E.chm"
    std::string_view HelpFileEnglish;
    // The per-user store's key of the window position; empty: the title.
    std::string_view WindowKey;

    // ---- commands
    // The write command stores a value still open in a channel grid editor before
    // it packs the data, so the radio receives what the grid shows.
    bool WriteCommitsOpenEditor;

    // ---- start-up
    // The start-up replaces a configured port that the system does not list by the
    // first listed one and writes the port number back. Without it the configured
    // port stays as it is (an adapter unplugged at start is found again when it
    // comes back), and the setting is written only when the user picks a port.
    bool StartupWritesPort;
};

// The radio settings tool: a program of its own (no edition, no records); it
// enters the radio's factory mode with the same bytes as the programming programs.
struct TSettingsToolProfile {
    std::string_view ProgramName;
    TFactorySettings Factory;
    std::string_view ModelItem;        // the one entry of its model list, the name of every served code
    std::string_view DefaultModelCode; // the model code of a new information record
    std::array<std::string_view, 3> ServedModels; // the radio models it reads and writes
    // One of the served model codes (whole and exact).
    constexpr bool Serves(std::string_view code) const {
        for (const std::string_view m : ServedModels)
            if (code == m) return true;
        return false;
    }
};

namespace Edition {

// Edition A's row: the row in force until a program sets its own.
const TEditionProfile& EditionA();
// All rows of the table, one per programming program, A first.
std::span<const TEditionProfile* const> AllProfiles();
// The row of a program name; nullptr for a name without one.
const TEditionProfile* ProfileByName(std::string_view programName);
// The radio settings tool's row.
const TSettingsToolProfile& SettingsTool();

// The profile of the running program (edition A until a program sets its own).
// The row handed over must outlive its use (the rows above live for the run).
const TEditionProfile& CurrentProfile();
void SetCurrentProfile(const TEditionProfile& profile);

// ---- model helpers (whole codes, exact and case-sensitive)

// The program's own model (the start-up model).
bool IsBuildModel(std::string_view model);
// A model code of the profile's table: the build model, the variants, the model
// list and the codes the aliases stand for.
bool IsProfileModel(std::string_view model);
// Those codes, each once, the build model first.
std::vector<std::string> ProfileModels();
// The initial data file that stands in where the current model and band have
// none: the build model's file of band 0 ("<build model>_0.dat").
std::string FallbackInitFile();
// The variants whose options dialog hides receiver controls.
bool IsReducedVariant(std::string_view model);
bool IsSubVolumeVariant(std::string_view model);
// The code a radio reports, cleaned (trailing blanks, then from the first NUL)
// and taken through the profile's aliases.
std::string ModelAlias(std::string_view reported);

// The call-book entries that the program uses: the first CommBookCount slots.
std::span<TCommBookEntry> CommBookInUse(TRadioData& data);
std::span<const TCommBookEntry> CommBookInUse(const TRadioData& data);

} // namespace Edition
