#pragma once
// What the link's test rigs share, whatever carries the bytes (the fake host
// with its virtual clock, or the real serial adapter on a pseudo-terminal):
// scripted answers that count the boxes opened inside a serial or timer event,
// the program's starting state, and a window side that records what the step
// machine asked of it and the redraws it set off. The host with the virtual clock and the scripted answers
// come from ClockHostRig.h, which the settings tool's rig shares.

#include "core/DataEvents.h"
#include "core/ModDataDefine.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "link/LinkWindow.h"
#include "link/ModCommFun.h"
#include "link/ModPassWord.h"
#include "link/image/ModCommImage.h"
#include "link/testing/StepMachineForTests.h"
#include "unit/ClockHostRig.h"
#include "unit/ImageTestData.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LinkTest {

// The program as an exchange finds it: edition A's model and band, the full
// data set with every entry in use (so a write moves every block of its plan)
// as the baseline, no test data and an existing "radio.dat" (a new machine has
// no password and is at rest).
inline void ResetProgramForLink() {
    gModel = "5270USD";
    gModelName.clear();
    gBandIndex = 0;
    gBandText = std::string(Edition::CurrentProfile().BandTexts[0]);
    ModMain::SetFreRangeByBandText();
    gTestDataMode = false;
    const ImageTest::TFullData full = ImageTest::MakeEveryEntryData();
    gRadioData = full.Data;
    gChannel = full.Channels;
    ModPreFile::PrepareSaveData();
    gIsNewFile = false;
    gDataFilePath = "radio.dat";
}

// Marks every entry of a radio's memory in use (its valid bits cleared), so
// that a read of it moves every block of its plan.
inline void MarkEveryEntryInUse(ModCommImage::TCommImage& memory) {
    using namespace ModCommImage;
    for (int i = 0; i < 100; ++i) {
        ClearBit(memory, kAmFmBitsA, i);
        ClearBit(memory, kAmFmBitsB, i);
    }
    for (int j = 0; j < 32; ++j)
        ClearBit(memory, kTwoToneCallBits, j);
    for (int k = 0; k < 100; ++k)
        ClearBit(memory, kFiveToneCodeBits, k);
    for (int c = 0; c < 200; ++c)
        ClearBit(memory, kChannelBitmap, c);
}

// What a successful read did with the image, `before` being the working data
// before it: the radio's model and band are the current ones, the image has
// been unpacked into the working data, and those data are the baseline (no
// change to save).
inline void ExpectReadAdopted(ModCommFun::StepMachine& machine, const TRadioData& before,
                              const TChannelArray& beforeChannels) {
    const ModCommFun::StepMachineForTests ex(machine);
    EXPECT_EQ(gModel, gRadioModel);
    EXPECT_EQ(gModelName, ModModel::GetModelShowName(gRadioModel));
    EXPECT_EQ(gBandIndex, ex.gRadioBand);
    EXPECT_EQ(gBandText, ex.gRadioBandText);
    TRadioData data = before;
    TChannelArray channels = beforeChannels;
    ModCommImage::UnpackAll(ex.gCommData, data, channels, gModel);
    EXPECT_TRUE(data == gRadioData) << "the working data are not the image unpacked";
    EXPECT_TRUE(channels == gChannel);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(gIsNewFile);
    EXPECT_EQ(gDataFilePath, "new.dat");
}

// What the windows are told to redraw after a read (core/DataEvents.h), in order.
inline const std::vector<std::string> kReadRedraw = {"Model", "Channels", "FmMemories", "AmMemories"};

// The window side of the link as the tests see it: it records the progress
// window's values, closes and captions, the redraws and viewers asked for, and
// answers the password dialog (the information viewer and the password dialog
// also check that they are not opened inside an event). The port search opens
// its ports through `searchPortOpener` (none: no port opens).
class RecordingWindow : public ModCommFun::LinkWindow, private DataEvents::DataObserver {
public:
    explicit RecordingWindow(std::function<bool()> inEvent) : inEvent_(std::move(inEvent)) {
        DataEvents::Subscribe(*this);
    }
    ~RecordingWindow() override { DataEvents::Unsubscribe(*this); }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    std::optional<std::string> passwordEntry; // OK with this text; none: Cancel
    int passwordAsked = 0;
    std::vector<std::string> passwordShown; // what the dialog's box started with, each time
    // The redraws told ("Model", "Channels", "FmMemories", "AmMemories") and
    // "ShowRadioInfo", in the order they came.
    std::vector<std::string> calls;
    std::vector<int> progress;
    int closeProgress = 0;
    std::vector<std::string> captions;
    std::function<bool(int16_t, int16_t, int16_t)> searchPortOpener;

    void SetProgressValue(int value) override { progress.push_back(value); }
    void SetProgressCaption(const std::string& caption) override { captions.push_back(caption); }
    void CloseProgress() override { ++closeProgress; }
    void ShowRadioInfo() override {
        EXPECT_FALSE(inEvent_());
        calls.push_back("ShowRadioInfo");
    }
    std::optional<std::string> AskPassWord(const std::string& lastEntry) override {
        EXPECT_FALSE(inEvent_());
        ++passwordAsked;
        passwordShown.push_back(lastEntry);
        if (!passwordEntry) return std::nullopt; // Cancel
        return ModPassWord::EnteredPassWord(*passwordEntry);
    }
    bool OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) override {
        return searchPortOpener && searchPortOpener(port, handshaking, stopBits);
    }

private:
    void DataChanged(const DataEvents::TDataEvent& event) override {
        // The windows redraw the data of the read, already its baseline.
        EXPECT_FALSE(ModPreFile::IsDataChanged());
        EXPECT_EQ(gDataFilePath, "new.dat");
        calls.push_back(ChangeName(event.What));
    }
    static std::string ChangeName(DataEvents::TDataChange what) {
        switch (what) {
        case DataEvents::TDataChange::Channels:
            return "Channels";
        case DataEvents::TDataChange::ChannelRow:
            return "ChannelRow";
        case DataEvents::TDataChange::FmMemories:
            return "FmMemories";
        case DataEvents::TDataChange::AmMemories:
            return "AmMemories";
        case DataEvents::TDataChange::Model:
            return "Model";
        case DataEvents::TDataChange::OptionsTree:
            return "OptionsTree";
        }
        return "?";
    }

    std::function<bool()> inEvent_;
};

} // namespace LinkTest
