#pragma once
// Checks that the data-file tests of every edition share: reading a saved file's
// fields, spoiled copies of a good pair refused without a change, edits counted
// (or not) as changed data, and failed saves that keep the old pair.

#include "DataTestEnv.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datatest {

// A little-endian 16-bit Integer of a file's bytes.
inline int Int16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(b[at] | (b[at + 1] << 8)));
}

// `n` bytes of a file as they stand.
inline std::string Text(const std::vector<uint8_t>& b, std::size_t at, std::size_t n) {
    return std::string(reinterpret_cast<const char*>(b.data()) + at, n);
}

// Saves the program's data as work/<name> (and its channel list file beside it).
inline std::string SaveAs(const DataTestEnv& env, const std::string& name) {
    const std::string p = env.WorkFile(name);
    EXPECT_TRUE(ModPreFile::SaveDataFile(p));
    return p;
}

// A good pair spoiled in its data file, its channel list file or both, and the
// one message its open shows.
struct SpoiledPair {
    const char* name;
    std::function<void(std::vector<uint8_t>& dat, std::vector<uint8_t>& fre)> spoil;
    std::string message;
};

// Opens a spoiled copy of the pair at `good` for each case: refused with exactly
// its message, and nothing of the program changed. `also` checks more of each
// refusal.
inline void ExpectEachRefused(
    const DataTestEnv& env, const std::string& good, const std::vector<SpoiledPair>& cases,
    const std::function<void(const SpoiledPair&, const Msg::ScriptedMessages::Shown&)>& also = {}) {
    const auto goodDat = ReadBytes(good);
    const auto goodFre = ReadBytes(ModPreFile::ChannelFilePath(good));
    for (const SpoiledPair& c : cases) {
        auto d = goodDat;
        auto f = goodFre;
        c.spoil(d, f);
        const std::string p = env.WorkFile("bad.dat");
        WriteBytes(p, d);
        WriteBytes(ModPreFile::ChannelFilePath(p), f);
        const ProgramSnapshot before;
        Msg::ScopedScriptedMessages msgs;
        EXPECT_FALSE(ModPreFile::OpenDataFile(p)) << c.name;
        ASSERT_EQ(msgs.shown.size(), 1u) << c.name;
        EXPECT_EQ(msgs.shown[0].text, c.message) << c.name;
        EXPECT_TRUE(ProgramSnapshot{} == before) << c.name;
        if (also) also(c, msgs.shown[0]);
    }
}

// An edit of new data, and whether the program counts it as changed data.
struct DataEdit {
    const char* name;
    std::function<void()> apply;
    bool changed;
};

inline void ExpectChangeDetection(const std::vector<DataEdit>& edits) {
    for (const DataEdit& e : edits) {
        ModDataDefine::NewData();
        ASSERT_FALSE(ModPreFile::IsDataChanged());
        e.apply();
        EXPECT_EQ(ModPreFile::IsDataChanged(), e.changed) << e.name;
    }
}

// Saves the changed data over the pair at `path` with the write of the data file,
// then of the channel list file, failing: each save fails with "file error.",
// both old files stay as they were and the data still counts as changed. `also`
// checks more after each.
inline void ExpectFailedSavesKeepThePair(const std::string& path,
                                         const std::function<void(const std::string& failing)>& also = {}) {
    const std::string fre = ModPreFile::ChannelFilePath(path);
    const auto oldDat = ReadBytes(path);
    const auto oldFre = ReadBytes(fre);
    ASSERT_TRUE(ModPreFile::IsDataChanged());
    for (const std::string& target : {path, fre}) {
        FileIO::SetWriteFailureHook([&](const std::string& p) { return p == target; });
        Msg::ScopedScriptedMessages msgs;
        EXPECT_FALSE(ModPreFile::SaveDataFile(path)) << target;
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "file error.");
        EXPECT_EQ(ReadBytes(path), oldDat);
        EXPECT_EQ(ReadBytes(fre), oldFre);
        EXPECT_TRUE(ModPreFile::IsDataChanged());
        if (also) also(target);
    }
    FileIO::SetWriteFailureHook(nullptr);
}

} // namespace datatest
