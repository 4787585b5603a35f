#pragma once
// Private-profile (INI) files: the settings file, the language files, the edition
// table and the small marker files all go through here.
//
// Reading: sections and keys are matched without regard to (ASCII) case; the
// first matching section and, in it, the first matching key count; the value is
// the text after the first "=" with leading and trailing blanks (space, tab)
// removed, cut at its first NUL, and cut to the read buffer as the system call
// would: at most bufferSize - 1 bytes. A missing file, section or key gives the
// default (cut the same way). Lines starting with ";" are comments; a leading
// UTF-8 byte-order mark is skipped. Lines may end in LF or CR LF.
//
// Writing: the rest of the file stays as it was (other sections, keys, comments,
// blank lines, order, line endings); a missing key is added after the last key of
// its section, a missing section at the end of the file, a missing file is
// created. Every write replaces the file atomically and reports failure.
//
// Bytes in, bytes out: no encoding conversion is made here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace IniFile {

// Buffer sizes the callers pass (the original's fixed buffers).
inline constexpr std::size_t kSettingsBuffer = 512; // mysetup.ini, Version.ini
inline constexpr std::size_t kLanguageBuffer = 255; // language files

// One parsed file. Useful where many keys are read at once; the free functions
// below parse the file on every call (with a small cache of the last files read).
class Document {
public:
    Document() = default;
    explicit Document(std::string_view bytes) { parse(bytes); }

    // The value, trimmed and cut at its first NUL, not cut to any buffer;
    // nullopt when the section or the key is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // Value as a private-profile read gives it (see the file comment).
    std::string get(std::string_view section, std::string_view key, std::string_view def,
                    std::size_t bufferSize) const;

    // Sets the key's value; adds the key and its section when missing. False (and
    // no change) when the section, key or value cannot be written as one line
    // (empty section or key, CR, LF or NUL anywhere, "=" in the key, "]" in the section).
    bool set(std::string_view section, std::string_view key, std::string_view value);

    // Removes the key's line (its first occurrence in the first matching
    // section). True when the document changed.
    bool removeKey(std::string_view section, std::string_view key);

    // Names of the keys of the first matching section, in file order.
    std::vector<std::string> keys(std::string_view section) const;
    // Names of all sections, in file order (duplicates included).
    std::vector<std::string> sections() const;

    std::string bytes() const;

private:
    struct Line {
        std::string text; // without its line ending
        std::string eol;  // "\n", "\r\n" or "" for a last line without one
    };
    void parse(std::string_view bytes);
    // Index range [begin, end) of the lines of the first matching section, the
    // header line included at begin; nullopt when there is no such section.
    std::optional<std::pair<std::size_t, std::size_t>> sectionRange(std::string_view section) const;
    std::optional<std::size_t> keyLine(std::size_t begin, std::size_t end, std::string_view key) const;
    std::string newLineEnding() const;

    std::string bom_;
    std::vector<Line> lines_;
};

// Reads a value (GetPrivateProfileString): see the file comment.
std::string ReadString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view def, std::size_t bufferSize);

// Reads a value that must be a whole decimal number (optional sign, digits only,
// after trimming); nullopt when the key is missing or holds anything else.
std::optional<long> ReadNumber(const std::string& path, std::string_view section, std::string_view key,
                               std::size_t bufferSize = kSettingsBuffer);

// Writes a value (WritePrivateProfileString); false when the value cannot be
// written or the file cannot be replaced (the old file then stays as it was).
bool WriteString(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view value);

// Removes a key; true when the file is as asked afterwards (also when there was
// nothing to remove), false when it could not be written.
bool DeleteKey(const std::string& path, std::string_view section, std::string_view key);

// Parses the file; false when it cannot be read (then `doc` is empty).
bool Load(const std::string& path, Document& doc);

// Parses a whole decimal number as ReadNumber does.
std::optional<long> ParseWholeNumber(std::string_view text);

} // namespace IniFile
