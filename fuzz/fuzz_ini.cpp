// The INI reader and writer (IniFile::Document).
//
// Input: a file's bytes, then (after the last byte 0x01, when there is one) up
// to three changes "section 0x02 key 0x02 value", separated by 0x03.
//
// Properties:
//  - parsing and writing back gives the same bytes;
//  - every key listed by keys() is found, and get() respects the buffer length;
//  - a change that set() takes is found again with the trimmed value, also after
//    the bytes are parsed anew, and every other key keeps its value; one that it
//    refuses changes nothing;
//  - removing a key or a section leaves every key of the other sections as it was;
//  - the same bytes read through a file (IniFile::ReadString, WriteString) agree,
//    whatever the case and the blanks around the names asked for.

#include "FuzzEnv.h"

#include "core/settings/IniFile.h"

#include <map>
#include <string_view>
#include <tuple>

using namespace fuzzenv;

namespace {

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    for (;;) {
        const auto at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == s.npos) return out;
        s.remove_prefix(at + 1);
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Every (section, key) the document lists, lower-cased, with what find() gives.
using Values = std::map<std::pair<std::string, std::string>, std::optional<std::string>>;

Values AllValues(const IniFile::Document& doc) {
    Values v;
    for (const auto& s : doc.sections())
        for (const auto& k : doc.keys(s)) {
            const auto id = std::make_pair(Lower(s), Lower(k));
            if (!v.count(id)) v[id] = doc.find(s, k);
        }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Setup();
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const auto split = all.rfind('\x01');
    const std::string_view text = split == all.npos ? all : all.substr(0, split);
    const std::string_view changes = split == all.npos ? std::string_view() : all.substr(split + 1);

    IniFile::Document doc(text);
    FUZZ_CHECK(doc.bytes() == text);
    FUZZ_CHECK(IniFile::Document(doc.bytes()).bytes() == doc.bytes());
    for (const auto& s : doc.sections())
        for (const auto& k : doc.keys(s)) {
            const auto v = doc.find(s, k);
            FUZZ_CHECK(v.has_value());
            FUZZ_CHECK(v->find('\0') == std::string::npos);
            for (std::size_t buffer :
                 {std::size_t{0}, std::size_t{1}, std::size_t{5}, IniFile::kLanguageBuffer}) {
                const std::string got = doc.get(s, k, "def", buffer);
                FUZZ_CHECK(got.size() + 1 <= std::max<std::size_t>(buffer, 1));
                FUZZ_CHECK(v->compare(0, got.size(), got) == 0);
            }
        }

    // The same through a file.
    const std::string path = WorkFile("fuzz.ini");
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    for (const auto& s : doc.sections())
        for (const auto& k : doc.keys(s)) {
            FUZZ_CHECK(IniFile::ReadString(path, s, k, "", 4096) == doc.get(s, k, "", 4096));
            // Other case and blanks around the names find the same.
            const std::string S = " " + Upper(s) + "\t", K = Upper(k) + " ";
            FUZZ_CHECK(IniFile::ReadString(path, S, K, "", 4096) == doc.get(S, K, "", 4096));
        }

    int n = 0;
    for (const std::string_view change : Split(changes, '\x03')) {
        if (changes.empty() || ++n > 3) break;
        const auto parts = Split(change, '\x02');
        const std::string_view section = parts[0];
        const std::string_view key = parts.size() > 1 ? parts[1] : std::string_view();
        const std::string_view value = parts.size() > 2 ? parts[2] : std::string_view();

        // Any names asked for answer as the document does.
        FUZZ_CHECK(IniFile::ReadString(path, section, key, "d", 4096) == doc.get(section, key, "d", 4096));
        const Values before = AllValues(doc);
        const std::string bytesBefore = doc.bytes();
        if (!doc.set(section, key, value)) {
            FUZZ_CHECK(doc.bytes() == bytesBefore);
            continue;
        }
        FUZZ_CHECK(doc.find(section, key) == std::string(Trim(value)));
        FUZZ_CHECK(IniFile::Document(doc.bytes()).find(section, key) == std::string(Trim(value)));
        const auto changed = std::make_pair(Lower(Trim(section)), Lower(Trim(key)));
        for (const auto& [id, v] : before)
            if (id != changed) FUZZ_CHECK(doc.find(id.first, id.second) == v);

        // The same change through the file.
        FUZZ_CHECK(IniFile::WriteString(path, section, key, value));
        FUZZ_CHECK(IniFile::ReadString(path, section, key, "", 4096) == std::string(Trim(value)));

        // Removing the key.
        IniFile::Document removed = doc;
        if (removed.removeKey(section, key))
            for (const auto& [id, v] : before)
                if (id.first != changed.first) FUZZ_CHECK(removed.find(id.first, id.second) == v);
    }
    return 0;
}
