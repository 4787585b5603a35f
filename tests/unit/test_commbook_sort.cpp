#include "core/ModCommBook.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Edition A's call book.
constexpr int kCommBookCount = 80;

std::array<TCommBookEntry, kCommBookCount> EmptyBook() {
    std::array<TCommBookEntry, kCommBookCount> book{};
    for (int i = 0; i < kCommBookCount; ++i) {
        book[i].Index = static_cast<int16_t>(i);
        book[i].CallID.assignWithNul("");
        book[i].Name.assignWithNul("");
    }
    return book;
}

TEST(CommBookSort, KeysOrderDigitByDigitWithEmptyLast) {
    struct Case {
        const char* id;
        int32_t key;
    } cases[] = {{"123", 0x123BB}, {"12345", 0x12345}, {"", 0xBBBBB}, {"1", 0x1BBBB}, {"10", 0x10BBB}};
    for (const auto& c : cases) {
        FixedStr<5> id;
        id.assignWithNul(c.id);
        EXPECT_EQ(ModCommBook::CallIdSortKey(id), c.key) << c.id;
    }
    FixedStr<5> odd;
    odd.assignWithNul("1x");
    EXPECT_GT(ModCommBook::CallIdSortKey(odd), 0xBBBBB);
}

TEST(CommBookSort, SortsRenumbersAndKeepsTexts) {
    auto book = EmptyBook();
    const char* ids[] = {"2", "10", "", "1"};
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        book[i].CallID.assignWithNul(ids[i]);
        book[i].Name.assignWithNul(names[i]);
    }
    book[10].Name.assignWithNul("LATE"); // an empty entry with a name keeps its place among the empties
    ModCommBook::SortCommuBook(book);

    EXPECT_EQ(book[0].CallID.cut(), "10");
    EXPECT_EQ(book[0].Name.cut(), "B");
    EXPECT_EQ(book[1].CallID.cut(), "1");
    EXPECT_EQ(book[1].Name.cut(), "D");
    EXPECT_EQ(book[2].CallID.cut(), "2");
    EXPECT_EQ(book[2].Name.cut(), "A");
    EXPECT_EQ(book[3].Name.cut(), "C");
    EXPECT_EQ(book[0].CallID.raw(), std::string("10\0  ", 5)); // no key letters stored
    for (int k = 0; k < kCommBookCount; ++k)
        EXPECT_EQ(book[k].Index, k);
    int late = -1;
    for (int k = 0; k < kCommBookCount; ++k)
        if (book[k].Name.cut() == "LATE") late = k;
    EXPECT_EQ(late, 10);
}

TEST(CommBookSort, EqualKeysChangeNothingAndBadIndexesAreNotTrusted) {
    auto book = EmptyBook();
    const auto before = book;
    ModCommBook::SortCommuBook(book);
    EXPECT_EQ(book, before);

    // Index values from a foreign file are out of range: the sort must not use them.
    for (auto& e : book)
        e.Index = 999;
    book[5].CallID.assignWithNul("7");
    ModCommBook::SortCommuBook(book);
    EXPECT_EQ(book[0].CallID.cut(), "7");
    for (int k = 0; k < kCommBookCount; ++k)
        EXPECT_EQ(book[k].Index, k);
}

// A book that holds one ID twice: the two entries keep their order, in the
// first sort and in every sort after it (an exchange sort moved the first one
// past the second whenever a smaller key stood behind them both).
TEST(CommBookSort, EqualIdsKeepTheirOrderSortAfterSort) {
    for (const TEditionProfile* p : Edition::AllProfiles()) {
        Edition::SetCurrentProfile(*p);
        gRadioData = TRadioData{};
        const auto book = Edition::CommBookInUse(gRadioData);
        for (std::size_t i = 0; i < book.size(); ++i) {
            book[i].Index = static_cast<int16_t>(i);
            book[i].CallID.assignWithNul("");
            book[i].Name.assignWithNul("");
        }
        const struct {
            const char* id;
            const char* name;
        } entries[] = {{"55555", "FIRST"}, {"55555", "SECOND"}, {"", "NOID1"},
                       {"12345", "OTHER"}, {"", "NOID2"},       {"12345", "THIRD"}};
        for (std::size_t i = 0; i < std::size(entries); ++i) {
            book[i].CallID.assignWithNul(entries[i].id);
            book[i].Name.assignWithNul(entries[i].name);
        }
        const std::vector<std::string> expected = {"OTHER", "THIRD", "FIRST", "SECOND", "NOID1", "NOID2"};
        for (int round = 1; round <= 2; ++round) {
            ModCommBook::SortCommuBook();
            std::vector<std::string> names;
            for (std::size_t i = 0; i < expected.size(); ++i)
                names.push_back(book[i].Name.cut());
            EXPECT_EQ(names, expected) << p->ProgramName << " sort " << round;
            EXPECT_EQ(book[2].CallID.cut(), "55555") << p->ProgramName;
            for (std::size_t k = 0; k < book.size(); ++k)
                EXPECT_EQ(book[k].Index, static_cast<int16_t>(k)) << p->ProgramName;
        }
    }
    Edition::SetCurrentProfile(Edition::EditionA());
    gRadioData = TRadioData{};
}

// The program's call book: 80 entries in edition A, all 128 in edition B; the
// slots an edition does not keep are left alone. Edition A keeps the call IDs as
// typed; edition B keeps the keys the sort used ("5" -> "5BBBB").
TEST(CommBookSort, TheProgramsCallBookHasItsEditionsLength) {
    for (const TEditionProfile* p : Edition::AllProfiles()) {
        Edition::SetCurrentProfile(*p);
        gRadioData = TRadioData{};
        for (std::size_t i = 0; i < gRadioData.CommBook.size(); ++i)
            gRadioData.CommBook[i].CallID.assignWithNul("");
        gRadioData.CommBook[127].CallID.assignWithNul("5");
        gRadioData.CommBook[79].CallID.assignWithNul("6");
        ModCommBook::SortCommuBook();
        const bool b = p->Edition == TEdition::B;
        EXPECT_EQ(gRadioData.CommBook[0].CallID.cut(), b ? "5BBBB" : "6") << p->ProgramName;
        EXPECT_EQ(gRadioData.CommBook[1].CallID.cut(), b ? "6BBBB" : "") << p->ProgramName;
        EXPECT_EQ(gRadioData.CommBook[2].CallID.cut(), b ? "BBBBB" : "") << p->ProgramName;
        EXPECT_EQ(gRadioData.CommBook[127].CallID.cut(), b ? "BBBBB" : "5") << p->ProgramName;
        EXPECT_EQ(gRadioData.CommBook[127].Index, b ? 127 : 0) << p->ProgramName;
    }
    Edition::SetCurrentProfile(Edition::EditionA());
    gRadioData = TRadioData{};
}

} // namespace
