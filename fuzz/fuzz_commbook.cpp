// The call book file (one record of 128 entries of 13 bytes) read as the call
// book editor's Load reads it, and what the editor does with a book it takes,
// under the profile of each programming program (edition A uses 80 entries,
// edition B all 128): the entries go into the program's call book, which is
// sorted as the editor leaves (edition B first turns every call ID into its sort
// key), kept by the data file and packed for a write.
//
// Input:
//   byte 0  bit 0: the file is a valid book of varied entries changed by the
//           pieces below (else the file is the rest of the input as it stands);
//           bits 1-2 with bit 0: 1 the file shorter by byte 1 + 1, 2 longer by
//           byte 1 + 1 (blanks after the record)
//   byte 1  the length change
//   then    pieces: offset (high, low; modulo the file's length), a length, that
//           many new bytes from the offset on (wrapping at the end).
//
// Properties:
//  - the file is read when its first record holds 128 call-book entries (an
//    index of a place, a call ID of digits, a printable name); otherwise the
//    read fails and the editor's book is left as it was;
//  - a book read packs to exactly the record's bytes, and written to a file and
//    read again it is the same;
//  - in the program, the sort leaves the entries in use in ascending order of
//    their keys, numbered by place, with the same names (and in edition A the
//    same call IDs, in edition B each call ID's key text); the slots past the
//    entries in use keep their bytes; a second sort changes nothing;
//  - the data file keeps the sorted book, and a write's packing does not crash
//    (a packer may refuse, and then says so).

#include "FuzzEnv.h"

#include "core/ModCommBook.h"
#include "core/files/FileLayouts.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "signalling/logic/CommBookRules.h"

#include <algorithm>
#include <memory>

using namespace fuzzenv;
namespace CB = CommBookRules;

namespace {

// 128 entries that the editor writes: five-digit IDs, shorter ones ended by a
// NUL, empty ones, repeated keys, names of every length.
std::vector<uint8_t> ValidBook() {
    CB::TEditCommBook book{};
    for (std::size_t i = 0; i < book.size(); ++i) {
        TCommBookEntry& e = book[i];
        e.Index = static_cast<int16_t>(i);
        switch (i % 4) {
        case 0:
            e.CallID = std::to_string(10000 + (i * 7919) % 90000);
            break;
        case 1:
            e.CallID.assignWithNul(std::to_string(i % 97));
            break;
        case 2:
            e.CallID.assignWithNul("");
            break;
        default:
            e.CallID = book[i - 1].CallID; // the key of the entry before it
            break;
        }
        e.Name.assignWithNul(std::string("NAME ").substr(0, i % 6) + std::to_string(i % 10));
    }
    return CB::PackCommBookFile(book);
}

std::vector<uint8_t> MakeFile(Reader& in) {
    const uint8_t flags = in.byte();
    const uint8_t lengthChange = in.byte();
    if (!(flags & 1)) return in.rest();
    static const std::vector<uint8_t> valid = ValidBook();
    std::vector<uint8_t> file = valid;
    while (!in.empty()) {
        std::size_t at = in.word() % file.size();
        for (const uint8_t value : in.bytes(in.byte())) {
            file[at] = value;
            at = (at + 1) % file.size();
        }
    }
    switch ((flags >> 1) & 3) {
    case 1:
        file.resize(file.size() - (lengthChange + 1u));
        break;
    case 2:
        file.resize(file.size() + lengthChange + 1u, ' ');
        break;
    default:
        break;
    }
    return file;
}

// An editor's book that no file gives: index -1 everywhere.
CB::TEditCommBook Untouched() {
    CB::TEditCommBook book{};
    for (TCommBookEntry& e : book) {
        e.Index = -1;
        e.CallID = "x";
    }
    return book;
}

void CheckInProgram(const CB::TEditCommBook& book) {
    const TEditionProfile& profile = Edition::CurrentProfile();
    const bool editionB = profile.Edition == TEdition::B;
    ResetData();
    // The slots past the entries in use hold something of their own.
    for (std::size_t i = 0; i < gRadioData.CommBook.size(); ++i)
        gRadioData.CommBook[i].Name = "SLOT" + std::to_string(i % 10);
    const std::size_t n = Edition::CommBookInUse(gRadioData).size();
    FUZZ_CHECK(n == profile.CommBookCount);
    std::copy_n(book.begin(), n, gRadioData.CommBook.begin());
    const auto before = std::make_unique<TRadioData>(gRadioData);

    ModCommBook::SortCommuBook();

    std::vector<std::string> namesBefore, namesAfter, idsBefore, idsAfter;
    for (std::size_t i = 0; i < n; ++i) {
        const TCommBookEntry& was = before->CommBook[i];
        const TCommBookEntry& is = gRadioData.CommBook[i];
        namesBefore.push_back(was.Name.raw());
        namesAfter.push_back(is.Name.raw());
        idsBefore.push_back(editionB ? ModCommBook::CallIdKeyText(was.CallID) : was.CallID.raw());
        idsAfter.push_back(editionB ? ModCommBook::CallIdKeyText(is.CallID) : is.CallID.raw());
        FUZZ_CHECK(is.Index == static_cast<int16_t>(i));
        if (editionB) FUZZ_CHECK(is.CallID.raw().substr(0, 5) == ModCommBook::CallIdKeyText(is.CallID));
        if (i > 0)
            FUZZ_CHECK(ModCommBook::CallIdSortKey(gRadioData.CommBook[i - 1].CallID) <=
                       ModCommBook::CallIdSortKey(is.CallID));
    }
    std::sort(namesBefore.begin(), namesBefore.end());
    std::sort(namesAfter.begin(), namesAfter.end());
    std::sort(idsBefore.begin(), idsBefore.end());
    std::sort(idsAfter.begin(), idsAfter.end());
    FUZZ_CHECK(namesBefore == namesAfter);
    FUZZ_CHECK(idsBefore == idsAfter);
    for (std::size_t i = n; i < gRadioData.CommBook.size(); ++i)
        FUZZ_CHECK(PackRecord(gRadioData.CommBook[i]) == PackRecord(before->CommBook[i]));

    const auto sorted = std::make_unique<TRadioData>(gRadioData);
    ModCommBook::SortCommuBook();
    FUZZ_CHECK(gRadioData == *sorted);

    // The data file keeps the entries in use.
    const std::vector<uint8_t> bytes = ModPreFile::PackDataFile(gRadioData);
    FUZZ_CHECK(bytes.size() == profile.DataFileLength);
    auto back = std::make_unique<TRadioData>();
    FUZZ_CHECK(FileLayout::UnpackDataRecord(bytes, *back, profile.FileLayout));
    for (std::size_t i = 0; i < n; ++i)
        FUZZ_CHECK(PackRecord(back->CommBook[i]) == PackRecord(gRadioData.CommBook[i]));

    auto image = std::make_unique<ModComm::TCommImage>();
    ModComm::InitCommData(*image);
    Messages().count = 0;
    FUZZ_CHECK(ModComm::SetCommData(*image) == (Messages().count == 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, std::size_t size) {
    Setup();
    Reader in(input, size);
    const std::vector<uint8_t> file = MakeFile(in);
    const std::string path = WorkFile("book.dat");
    WriteBytes(path, file);

    CB::TEditCommBook book = Untouched();
    const bool read = CB::ReadCommBookFile(path, book);
    const std::optional<CB::TEditCommBook> parsed = CB::ParseCommBookFile(file);
    FUZZ_CHECK(read == parsed.has_value());
    if (!read) {
        FUZZ_CHECK(book == Untouched());
        return 0;
    }
    FUZZ_CHECK(book == *parsed);
    for (const TCommBookEntry& e : book)
        FUZZ_CHECK(CB::IsCommBookEntry(e));
    const std::vector<uint8_t> packed = CB::PackCommBookFile(book);
    FUZZ_CHECK(packed.size() == CB::kFileLength);
    FUZZ_CHECK(std::equal(packed.begin(), packed.end(), file.begin()));
    const std::string copy = WorkFile("book2.dat");
    FUZZ_CHECK(CB::WriteCommBookFile(copy, book));
    CB::TEditCommBook again = Untouched();
    FUZZ_CHECK(CB::ReadCommBookFile(copy, again));
    FUZZ_CHECK(again == book);

    ForEachProgram([&] { CheckInProgram(book); });
    return 0;
}
