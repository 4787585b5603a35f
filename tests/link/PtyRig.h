#pragma once
// The rig of the link tests over a pseudo-terminal: the simulated radio on its
// pty, the real serial adapter on the other end, a step machine of the test's
// own (and a look inside it, `ex`) with a window side that records what it was asked, scripted answers that
// count the boxes opened inside a serial or timer slot, and the program folder
// with the link's messages. Exchanges start as the commands start them (confirmation
// answered OK) and run in the Qt event loop until they and their deferred work
// have ended.

#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/image/ModCommImage.h"
#include "link/testing/StepMachineForTests.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/LinkTextFolder.h"
#include "sim/PtyRadio.h"
#include "unit/LinkRigBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace PtyTest {

// A radio holding a pattern of its own and no password.
inline void FillPattern(RadioSim::SimRadio& r) {
    for (std::size_t i = 0; i < r.memory.size(); ++i)
        r.memory[i] = static_cast<uint8_t>(i * 5 + 1);
    r.SetPassWord("");
}

// A radio with a blank image, no password, and channel 200 its one channel in use.
inline int OnlyChannel200InUse(RadioSim::SimRadio& r) {
    ModCommImage::InitImage(r.memory);
    r.SetPassWord("");
    ModCommImage::ClearBit(r.memory, ModCommImage::kChannelBitmap, 199);
    return 0;
}

template <class Base = ::testing::Test, class Messages = LinkTest::EventMessages> class PtyRig : public Base {
protected:
    RadioSim::PtyRadio pty;
    Platform::QtCommHost host;
    ModCommFun::StepMachine link; // after the adapter: it detaches from it first
    ModCommFun::StepMachineForTests ex{link};
    LinkTest::RecordingWindow window{[this] { return Platform::QtCommHostForTests::InSlot(host); }};
    Messages messages{[this] { return Platform::QtCommHostForTests::InSlot(host); }};
    std::optional<LinkTextFolder> texts; // the program folder with the link's messages

    // Starts the pseudo-terminal, points the adapter at it, writes the program
    // folder `folder` and puts the machine on the adapter and the window.
    void StartPty(const char* folder) {
        std::string error;
        ASSERT_TRUE(pty.Start(&error)) << error;
        host.SetPortName(QString::fromStdString(pty.SlavePath()));
        texts.emplace(folder);
        link.SetCommHost(&host);
        link.SetWindow(&window);
    }

    // The program's model `model`, its band 0 and no test data (the test's machine
    // is at rest, without a password).
    void ResetLink(const std::string& model) {
        gModel = model;
        gBandIndex = 0;
        gTestDataMode = false;
    }

    // Closes the adapter and the pseudo-terminal.
    void StopPty() {
        link.SetCommHost(nullptr);
        host.ClosePort();
        pty.Stop();
        texts.reset();
    }

    template <class F> auto Radio(F&& f) { return pty.WithRadio(std::forward<F>(f)); }

    // Starts an exchange as the commands do (confirmation answered OK).
    bool Start(int32_t mode) {
        if (mode == ModCommFun::kModeInfo) return link.ReadRMGDataFromRadio();
        if (!link.OpenExchange(mode)) return false;
        if (mode == ModCommFun::kModeRead)
            link.PrepareReadImage();
        else if (!link.PrepareWriteImage())
            return false;
        link.StartExchange();
        return true;
    }

    // Runs the event loop until the exchange and its deferred work have ended.
    bool RunUntilIdle(int limitMs = 60000) {
        QElapsedTimer clock;
        clock.start();
        while (link.IsCommBusy() || Platform::QtCommHostForTests::HasDeferredWork(host)) {
            if (clock.elapsed() > limitMs) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }

    // Starts an exchange and runs it to its end.
    bool Run(int32_t mode, int limitMs = 60000) { return Start(mode) && RunUntilIdle(limitMs); }

    // The image holds what this radio holds from `first` to `last`.
    bool ImageMatches(RadioSim::PtyRadio& radio, int32_t first, int32_t last) {
        return radio.WithRadio([&](RadioSim::SimRadio& r) {
            return std::equal(ex.gCommData.begin() + first, ex.gCommData.begin() + last + 1,
                              r.memory.begin() + first);
        });
    }

    int Count(RadioSim::SimRadio::Kind kind, int32_t addr = -1) {
        return Radio([&](RadioSim::SimRadio& r) { return r.Count(kind, addr); });
    }
};

} // namespace PtyTest
