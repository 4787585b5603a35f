// Factory test-data mode on the main window's link against the simulated radio
// on a pseudo-terminal: a write opens with the factory-mode entry command, reads
// the radio's test block, writes it merged (the radio's bytes 0, 1 and 15 kept),
// shakes hands again and writes the data blocks; a read fetches the block first.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModSetComm2.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "core/settings/MySetup.h"
#include "link/ModCommFun.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "platform/PortList.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/PtyRadio.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"
#include "support/TestCommandOwner.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Kind = RadioSim::SimRadio::Kind;

// Each test runs a whole transfer through the main window's commands and judges it by the messages
// shown, the requests the simulated radio logged and the bytes left in its memory and in
// gTestData. The fixture gives every test its own program folder, radio and link, joined by the
// global port number, so a request log covers one test alone. Scripted message answers must be in
// place before the command is clicked, and results are looked at after the link has gone idle.
class TestFactoryLink : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        gTestDataMode = true;
        pty = std::make_unique<RadioSim::PtyRadio>();
        std::string error;
        QVERIFY2(pty->Start(&error), error.c_str());
        // Bytes 0 to 15 become 0xA0 to 0xAF, so each byte shows both its position and that it came
        // from the radio.
        pty->WithRadio([](RadioSim::SimRadio& r) {
            r.SetPassWord("");
            for (int i = 0; i < 16; ++i)
                r.memory[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0xA0 + i);
        });
        // The variable has to be set before AvailablePorts is called below, or the pseudo-terminal
        // would be missing from the list.
        qputenv("RADIO_EXTRA_PORTS", QByteArray::fromStdString(pty->SlavePath()));
        ModSetComm2::SetPortLister(Platform::SystemPorts);
        // gComPort counts from 1: a device at index 1 gives 2. A device not found gives -1 + 1 =
        // 0, which the next check rejects.
        gComPort = static_cast<int16_t>(
            Platform::AvailablePorts().indexOf(QString::fromStdString(pty->SlavePath())) + 1);
        QVERIFY(gComPort > 0);
        owner = std::make_unique<QWidget>();
        link = std::make_unique<MainLink>(owner.get(), commands);
    }
    void cleanup() {
        // The link goes first, while the owner widget it was built with and the radio at the other
        // end of the port still exist.
        link.reset();
        owner.reset();
        pty.reset();
        // These globals outlive the fixture's objects, so they are put back by hand to keep one
        // test's block out of the next.
        gTestDataMode = false;
        gTestData.fill(0);
        gFileTestData.fill(0);
        qunsetenv("RADIO_EXTRA_PORTS");
        ModSetComm2::SetPortLister(nullptr);
        gComPortDevice.clear();
        folder.reset();
    }

    void writeMergesTheTestBlockThenWritesTheData() {
        // The pattern runs 0x00, 0x11 up to 0xFF and differs from the radio's 0xA0 + i at bytes 0,
        // 1 and 15, so the merge can be seen there.
        for (std::size_t i = 0; i < 16; ++i)
            gTestData[i] = static_cast<uint8_t>(0x11 * i);
        Msg::ScopedScriptedMessages msgs; // OK to the write question
        link->MnuProWrite_Click();
        // The transfer goes on while this wait runs the event loop. Both conditions are needed: an
        // idle machine may still have deferred work in its host.
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 30000);
        QCOMPARE(msgs.shown.back().text, ModFunLang::GetLangText(2005));

        const std::vector<std::string> opening = {"FACTORY", "ID", "R64", "R0",  "W0",
                                                  "PROGRAM", "ID", "R64", "W256"};
        const std::vector<std::string> requests = Requests();
        // This also keeps std::equal from reading past the end of a short log.
        QVERIFY(requests.size() > opening.size());
        QVERIFY(std::equal(opening.begin(), opening.end(), requests.begin()));
        QCOMPARE(requests.back(), std::string("END"));

        // Bytes 0, 1 and 15 are the radio's 0xA0, 0xA1 and 0xAF in place of 0x00, 0x11 and 0xFF;
        // bytes 2 to 14 are the program's, such as 0x22 at 2.
        const TTestBlock merged = {0xA0, 0xA1, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                   0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xAF};
        QCOMPARE(gTestData, merged);
        // A failed QVERIFY in here returns from the lambda, not from the test function.
        pty->WithRadio([&](RadioSim::SimRadio& r) {
            QVERIFY(std::equal(merged.begin(), merged.end(), r.memory.begin()));
            QVERIFY(!r.InProgramMode());
        });
    }

    void aRetryBeforeTheTestBlockStillWritesIt() {
        // The radio's test block does not come once: Retry opens with the
        // factory-mode entry command again, and the merged block is written.
        pty->WithRadio([](RadioSim::SimRadio& r) {
            // One reply for address 0 is withheld, so the first R0 goes unanswered and the R0 sent
            // after Retry succeeds.
            r.faults.dropAddress = 0x0000;
            r.faults.dropAddressTimes = 1;
        });
        for (std::size_t i = 0; i < 16; ++i)
            gTestData[i] = static_cast<uint8_t>(0x11 * i);
        Msg::ScopedScriptedMessages msgs;
        msgs.answer(Msg::Answer::Ok);    // the write question
        msgs.answer(Msg::Answer::Retry); // no reply
        link->MnuProWrite_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 30000);
        // The three are the write question, the no-reply message and the success message; a second
        // failure would add another.
        QCOMPARE(msgs.shown.size(), size_t(3));
        QCOMPARE(msgs.shown[1].text, ModFunLang::GetLangText(2003));
        QCOMPARE(msgs.shown.back().text, ModFunLang::GetLangText(2005));

        // The log holds both attempts: the first ends with END right after its unanswered R0, with
        // nothing written, and the second starts over from FACTORY.
        const std::vector<std::string> opening = {"FACTORY", "ID", "R64", "R0",  "END",
                                                  "FACTORY", "ID", "R64", "R0",  "W0",
                                                  "PROGRAM", "ID", "R64", "W256"};
        const std::vector<std::string> requests = Requests();
        QVERIFY(requests.size() > opening.size());
        QVERIFY(std::equal(opening.begin(), opening.end(), requests.begin()));
        // The block is written once, by the second attempt; the data blocks start at W256 and do
        // not touch address 0 again.
        QCOMPARE(std::count(requests.begin(), requests.end(), std::string("W0")), 1);
        QCOMPARE(requests.back(), std::string("END"));

        const TTestBlock merged = {0xA0, 0xA1, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                   0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xAF};
        QCOMPARE(gTestData, merged);
        pty->WithRadio([&](RadioSim::SimRadio& r) {
            QVERIFY(std::equal(merged.begin(), merged.end(), r.memory.begin()));
        });
    }

    void readFetchesTheTestBlock() {
        Msg::ScopedScriptedMessages msgs;
        msgs.answer(Msg::Answer::No); // the changed test block is not saved first
        // The fill makes the block differ from its cleared state, which brings up the save
        // question, and 0x01 matches none of the bytes the radio will send.
        gTestData.fill(0x01);
        link->mnuProRead_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 30000);
        QCOMPARE(msgs.shown.back().text, ModFunLang::GetLangText(2004));
        const std::vector<std::string> requests = Requests();
        QVERIFY(requests.size() > 5);
        // Unlike a write, a read opens with PROGRAM and no factory-mode entry; R0 covers bytes 0
        // to 15 and R16 follows on directly.
        QCOMPARE(requests[0], std::string("PROGRAM"));
        QCOMPARE(requests[3], std::string("R0"));
        QCOMPARE(requests[4], std::string("R16"));
        // All sixteen bytes come from the radio, 0, 1 and 15 included, as a read merges nothing.
        for (std::size_t i = 0; i < 16; ++i)
            QCOMPARE(gTestData[i], static_cast<uint8_t>(0xA0 + i));
        QVERIFY(!ModPreFile::IsDataChanged()); // the read block is the baseline
    }

private:
    // Returns the names in the order the radio received them, a letter and a decimal address for
    // block requests, as in W256.
    std::vector<std::string> Requests() {
        return pty->WithRadio([](RadioSim::SimRadio& r) { return r.RequestNames(); });
    }

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<RadioSim::PtyRadio> pty;
    std::unique_ptr<QWidget> owner;
    TestCommandOwner commands;
    // Declared last and so destroyed first, before the commands and owner it was constructed with.
    std::unique_ptr<MainLink> link;
};

QTEST_MAIN(TestFactoryLink)
#include "tst_factorylink.moc"
