/*
 * Answers and changes INI text in two ways that must agree. A Document keeps every line with its
 * own ending and classifies the lines afresh for each question, so an unedited one gives back the
 * parsed bytes. Lookups by path go through LoadCached and FindCached, which keep up to four files
 * and search a hash index built by the same Classify. Changes by path copy the cached Document,
 * edit the copy and pass both states to Store, which rewrites the file when they differ. The cache
 * is one unlocked static container, so calls must come from one thread at a time.
 */
#include "core/settings/IniFile.h"

#include "core/settings/FileIO.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>

namespace IniFile {

namespace {

// A longer file fails to load: reads then give their default, and LoadForChange refuses the change
// because the file exists.
constexpr std::size_t kMaxIniBytes = 8u << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

enum class Kind { Other, Section, Comment, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;  // section or key name (trimmed)
    std::string_view value; // key value (trimmed, not cut at NUL)
};

// The first character decides before any "=" is looked for, so "[a=b" is a section named "a=b",
// its missing bracket tolerated. A ";" further in is plain text: " Port = 3 ;x" gives name "Port"
// and value "3 ;x". The returned views point into the argument, which must outlive them.
Parsed Classify(std::string_view text) {
    Parsed p;
    const std::string_view t = Trim(text);
    if (t.empty()) return p;
    if (t.front() == '[') {
        p.kind = Kind::Section;
        std::string_view inner = t.substr(1);
        const auto close = inner.find(']');
        if (close != std::string_view::npos) inner = inner.substr(0, close);
        p.name = Trim(inner);
        return p;
    }
    if (t.front() == ';') {
        p.kind = Kind::Comment;
        return p;
    }
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return p;
    p.kind = Kind::Key;
    p.name = Trim(t.substr(0, eq));
    p.value = Trim(t.substr(eq + 1));
    return p;
}

std::string CutAtNul(std::string_view s) {
    const auto nul = s.find('\0');
    return std::string(nul == std::string_view::npos ? s : s.substr(0, nul));
}

// Size 0 has to be handled first, since bufferSize - 1 would wrap to a huge number. A buffer of
// 255 keeps 254 bytes, leaving room for the terminator, and the cut may fall inside a multi-byte
// character.
std::string CutToBuffer(std::string s, std::size_t bufferSize) {
    if (bufferSize == 0) return {};
    if (s.size() > bufferSize - 1) s.resize(bufferSize - 1);
    return s;
}

bool HasLineBreakOrNul(std::string_view s) {
    // The length 3 is spelled out because a view made from the literal alone would end at its NUL
    // and never look for one.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos;
}

std::string LowerName(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// What identifies a file's content without reading it: its device, inode, size
// and modification time.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// A stamp may be trusted to stand for the bytes read with it only when the file
// was last written well before: the system's file times advance in coarse ticks,
// so a file written twice within one tick keeps its time (and perhaps its size).
bool SettledStamp(const FileStamp& stamp) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const int64_t nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // A file written 1.5 seconds ago is not settled, one written 3 seconds ago is; a time in the
    // future gives a negative difference and is not settled either.
    return nowNs - stamp.modifiedNs > int64_t{2'000'000'000};
}

// The first section of each name, and in it the first key of each name, with its
// value as the file holds it (trimmed, not cut): how Document::find answers.
using KeyIndex = std::unordered_map<std::string, std::string>;
using SectionIndex = std::unordered_map<std::string, KeyIndex>;

// The last few files read, with their bytes, so that repeated lookups in one file
// (a form's captions, a program's language texts) do not read and parse it again
// while its content is the same. A file whose stamp is settled and unchanged is
// not read again; any other is read, and parsed again when its bytes changed.
struct CacheEntry {
    std::string path;
    std::string raw;
    Document doc;
    std::optional<FileStamp> stamp;
    bool settled = false;
    std::optional<SectionIndex> index; // made at the first lookup
};

std::deque<CacheEntry>& Cache() {
    static std::deque<CacheEntry> cache;
    return cache;
}

CacheEntry* LoadCached(const std::string& path) {
    // Taken before the bytes are read: if the file is written in between, the older stamp is kept
    // with newer bytes, and the next call sees a different stamp and reads again.
    const std::optional<FileStamp> stamp = StampOf(path);
    auto& cache = Cache();
    if (stamp)
        for (auto& e : cache)
            if (e.path == path && e.settled && e.stamp == stamp) return &e;
    std::vector<uint8_t> bytes;
    if (!FileIO::ReadFileBytes(path, bytes, kMaxIniBytes)) return nullptr;
    std::string raw(bytes.begin(), bytes.end());
    const bool settled = stamp && SettledStamp(*stamp);
    for (auto& e : cache)
        if (e.path == path && e.raw == raw) {
            e.stamp = stamp;
            e.settled = settled;
            return &e;
        }
    // Entries leave in the order they were added; a hit does not move one forward.
    if (cache.size() >= 4) cache.pop_back();
    Document doc(raw);
    cache.push_front(CacheEntry{path, std::move(raw), std::move(doc), stamp, settled, std::nullopt});
    return &cache.front();
}

SectionIndex MakeIndex(const std::string& raw) {
    SectionIndex index;
    KeyIndex* current = nullptr; // keys before the first section, or of a repeated one, count nowhere
    std::string_view bytes(raw);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    while (!bytes.empty()) {
        // Lines as Document::parse splits them: a CR is part of the line break
        // only before an LF.
        const auto nl = bytes.find('\n');
        std::string_view line = bytes.substr(0, nl);
        bytes.remove_prefix(nl == std::string_view::npos ? bytes.size() : nl + 1);
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        const Parsed p = Classify(line);
        if (p.kind == Kind::Section) {
            // Only the first section of a name is inserted. With "[A]", "x=1", "[a]", "x=2" the
            // second header finds "a" taken, current becomes null and "x=2" is dropped. Pointers
            // to map values survive later insertions, so current stays valid.
            const auto [it, first] = index.try_emplace(LowerName(p.name));
            current = first ? &it->second : nullptr;
        } else if (p.kind == Kind::Key && current) {
            current->try_emplace(LowerName(p.name), std::string(p.value));
        }
    }
    return index;
}

// Document::find on a cached file, through its index.
std::optional<std::string> FindCached(CacheEntry& e, std::string_view section, std::string_view key) {
    // A line such as "=5" is indexed under the empty name, so an empty key is refused here, as
    // Document::find does.
    if (Trim(key).empty()) return std::nullopt;
    if (!e.index) e.index = MakeIndex(e.raw);
    const auto s = e.index->find(LowerName(Trim(section)));
    if (s == e.index->end()) return std::nullopt;
    const auto k = s->second.find(LowerName(Trim(key)));
    if (k == s->second.end()) return std::nullopt;
    return CutAtNul(k->second);
}

} // namespace

void Document::parse(std::string_view bytes) {
    lines_.clear();
    bom_.clear();
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bom_ = std::string(bytes.substr(0, 3));
        bytes.remove_prefix(3);
    }
    while (!bytes.empty()) {
        const auto nl = bytes.find('\n');
        Line line;
        if (nl == std::string_view::npos) {
            line.text = std::string(bytes);
            bytes = {};
        } else {
            std::string_view t = bytes.substr(0, nl);
            if (!t.empty() && t.back() == '\r') {
                t.remove_suffix(1);
                line.eol = "\r\n";
            } else {
                line.eol = "\n";
            }
            line.text = std::string(t);
            bytes.remove_prefix(nl + 1);
        }
        lines_.push_back(std::move(line));
    }
}

std::optional<std::pair<std::size_t, std::size_t>> Document::sectionRange(std::string_view section) const {
    section = Trim(section); // names are matched as the file keeps them: trimmed
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Parsed p = Classify(lines_[i].text);
        if (p.kind != Kind::Section || !SameName(p.name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && Classify(lines_[end].text).kind != Kind::Section)
            ++end;
        return std::make_pair(i, end);
    }
    return std::nullopt;
}

std::optional<std::size_t> Document::keyLine(std::size_t begin, std::size_t end, std::string_view key) const {
    key = Trim(key);
    for (std::size_t i = begin; i < end; ++i) {
        const Parsed p = Classify(lines_[i].text);
        if (p.kind == Kind::Key && SameName(p.name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> Document::find(std::string_view section, std::string_view key) const {
    if (Trim(key).empty()) return std::nullopt;
    const auto range = sectionRange(section);
    if (!range) return std::nullopt;
    const auto line = keyLine(range->first + 1, range->second, key);
    if (!line) return std::nullopt;
    return CutAtNul(Classify(lines_[*line].text).value);
}

std::string Document::get(std::string_view section, std::string_view key, std::string_view def,
                          std::size_t bufferSize) const {
    auto v = find(section, key);
    return CutToBuffer(v ? std::move(*v) : CutAtNul(def), bufferSize);
}

std::string Document::newLineEnding() const {
    bool anyLf = false;
    for (const auto& l : lines_) {
        if (l.eol == "\r\n") return "\r\n";
        if (l.eol == "\n") anyLf = true;
    }
    return anyLf ? "\n" : "\r\n";
}

bool Document::set(std::string_view section, std::string_view key, std::string_view value) {
    if (Trim(section).empty() || Trim(key).empty()) return false;
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value)) return false;
    if (key.find('=') != key.npos || section.find(']') != section.npos) return false;
    // Such a key would be read back by Classify as a header or a comment and never be found.
    // front() is valid because empty keys were turned away above.
    if (Trim(key).front() == '[' || Trim(key).front() == ';') return false;
    const std::string eol = newLineEnding();
    const std::string_view val = Trim(value);

    const auto range = sectionRange(section);
    if (range) {
        const auto [begin, end] = *range;
        if (const auto line = keyLine(begin + 1, end, key)) {
            const std::string name(Classify(lines_[*line].text).name);
            // The file's spelling of the name stays, but blanks around it and the "=" go: "  Port
            // = 3" set to 5 becomes "Port=5". The line ending is kept.
            lines_[*line].text = name + "=" + std::string(val);
            return true;
        }
        // Starts at the header, so a section without keys gets the new one right below it. Blank
        // lines and comments after the last key stay behind the new line: header, key, blank,
        // header puts it at index 2.
        std::size_t after = begin;
        for (std::size_t i = begin + 1; i < end; ++i)
            if (Classify(lines_[i].text).kind == Kind::Key) after = i;
        // Without this the new line would be glued to the text of an unterminated last line.
        if (lines_[after].eol.empty()) lines_[after].eol = eol;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1),
                      Line{std::string(Trim(key)) + "=" + std::string(val), eol});
        return true;
    }
    if (!lines_.empty()) {
        if (lines_.back().eol.empty()) lines_.back().eol = eol;
        // A blank line sets the new section apart unless the document already ends in one; an
        // empty document starts with the header itself.
        if (!Trim(lines_.back().text).empty()) lines_.push_back(Line{"", eol});
    }
    lines_.push_back(Line{"[" + std::string(Trim(section)) + "]", eol});
    lines_.push_back(Line{std::string(Trim(key)) + "=" + std::string(val), eol});
    return true;
}

// Takes out the whole line with its ending. If the section repeats the key, the next occurrence
// becomes the one find returns.
bool Document::removeKey(std::string_view section, std::string_view key) {
    const auto range = sectionRange(section);
    if (!range) return false;
    const auto line = keyLine(range->first + 1, range->second, key);
    if (!line) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

std::vector<std::string> Document::keys(std::string_view section) const {
    std::vector<std::string> out;
    const auto range = sectionRange(section);
    if (!range) return out;
    for (std::size_t i = range->first + 1; i < range->second; ++i) {
        const Parsed p = Classify(lines_[i].text);
        if (p.kind == Kind::Key && !p.name.empty()) out.emplace_back(p.name);
    }
    return out;
}

std::vector<std::string> Document::sections() const {
    std::vector<std::string> out;
    for (const auto& l : lines_) {
        const Parsed p = Classify(l.text);
        if (p.kind == Kind::Section) out.emplace_back(p.name);
    }
    return out;
}

std::string Document::bytes() const {
    std::string out = bom_;
    for (const auto& l : lines_) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

std::string ReadString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view def, std::size_t bufferSize) {
    if (CacheEntry* e = LoadCached(path)) {
        auto v = FindCached(*e, section, key);
        return CutToBuffer(v ? std::move(*v) : CutAtNul(def), bufferSize);
    }
    return CutToBuffer(CutAtNul(def), bufferSize);
}

std::optional<long> ParseWholeNumber(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    // from_chars accepts no "+", so one sign is taken off by hand; the digits-only test below then
    // rejects a second one, as in "+-5", and a lone sign.
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long v = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Digits too large for a long give an error here, not a clipped value. The sign is put on
    // afterwards, so the smallest long, whose digits alone do not fit, is rejected as well.
    if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
    return negative ? -v : v;
}

std::optional<long> ReadNumber(const std::string& path, std::string_view section, std::string_view key,
                               std::size_t bufferSize) {
    CacheEntry* e = LoadCached(path);
    if (!e) return std::nullopt;
    const auto v = FindCached(*e, section, key);
    if (!v) return std::nullopt;
    return ParseWholeNumber(CutToBuffer(*v, bufferSize));
}

bool Load(const std::string& path, Document& doc) {
    if (const CacheEntry* cached = LoadCached(path)) {
        doc = cached->doc;
        return true;
    }
    doc = Document();
    return false;
}

namespace {
// Loads the file for a change: a missing file is an empty document; a file that
// exists but cannot be read is a failure (it must not be replaced by a new one).
bool LoadForChange(const std::string& path, Document& doc) {
    if (Load(path, doc)) return true;
    // FileExists counts regular files only: a folder at the path gets an empty document here, and
    // WriteFileAtomic then refuses it.
    return !FileIO::FileExists(path);
}

bool Store(const std::string& path, const Document& before, const Document& after) {
    const std::string old = before.bytes();
    const std::string now = after.bytes();
    // Skips the write when nothing changed, but only while the file is still there; one deleted
    // since loading is written again.
    if (old == now && FileIO::FileExists(path)) return true;
    return FileIO::WriteFileAtomic(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(now.data()), now.size()));
}
} // namespace

bool WriteString(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view value) {
    Document doc;
    if (!LoadForChange(path, doc)) return false;
    // Copied before set so that Store can compare. The cache is not updated on a write; the
    // replaced file has another stamp, which makes the next lookup read it again.
    const Document before = doc;
    if (!doc.set(section, key, value)) return false;
    return Store(path, before, doc);
}

bool DeleteKey(const std::string& path, std::string_view section, std::string_view key) {
    Document doc;
    if (!LoadForChange(path, doc)) return false;
    const Document before = doc;
    // Nothing to remove counts as success, so a missing file is not created.
    if (!doc.removeKey(section, key)) return true;
    return Store(path, before, doc);
}

} // namespace IniFile
