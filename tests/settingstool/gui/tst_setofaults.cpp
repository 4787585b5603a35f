// Fault runs of the settings tool's window and link through the real serial
// adapter, against the simulated radio on a pseudo-terminal: the device going
// away in the middle of a read, a write and a reply, noise between frames,
// replies arriving in many small pieces, a radio that restarts (forgets
// factory mode) in the middle of an exchange, and a silent radio, damaged
// replies, a reply for another block and a radio of another model.
//
// After each: the exchange ends (no hang) with "Communication Error!" or its
// completion, no box opens inside a serial or timer slot, the window shows what
// it showed before a failed exchange, the port is closed, Read and Write are
// offered again, the radio's blocks that a write never sends are untouched, and
// the next exchange with a well-behaved radio works.

#include "core/MessageService.h"
#include "platform/testing/QtCommHostForTests.h"
#include "settingstool/FrmMain.h"
#include "settingstool/logic/ModComm.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoPorts.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"
#include "settingstool/testing/FrmMainForTests.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>

using namespace SetO;

namespace {

// Scripted boxes (OK to every one) that count the boxes opened inside a slot.
class FaultMessages : public Msg::ScopedScriptedMessages {
public:
    std::function<bool()> inSlot;
    int opensInSlot = 0;
    Msg::Answer show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                     Msg::Icon icon) override {
        if (inSlot && inSlot()) ++opensInSlot;
        return ScopedScriptedMessages::show(text, title, buttons, icon);
    }
};

// What the window shows.
struct Shown {
    QStringList texts;
    QList<bool> checks;
    int band = -1;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const FrmMain& frm) {
    Shown s;
    for (const QLineEdit* t : frm.Text1)
        s.texts << t->text();
    for (const QCheckBox* c : {frm.Check1, frm.Check2, frm.Check3, frm.Check4, frm.Check5, frm.Check6,
                               frm.Check7, frm.Check8})
        s.checks << c->isChecked();
    s.band = frm.Combo1[1]->currentIndex();
    return s;
}

// A dealer's radio: the information area filled, model 5270ZUD, band 4.
std::unique_ptr<RadioSim::PtyRadio> StartRadio(const std::function<void(RadioSim::SimRadio&)>& faults = {}) {
    auto pty = std::make_unique<RadioSim::PtyRadio>();
    pty->WithRadio([&](RadioSim::SimRadio& r) {
        r.identity.model = "5270ZUD";
        RadioSim::FillInformationArea(r, 0x04);
        RadioSim::PutInformationModel(r);
        r.memory[0x1D] = 0xE0;
        r.memory[0x1E] = 0x00;
        r.SetPassWord("1234");
        if (faults) faults(r);
    });
    if (!pty->Start()) return nullptr;
    return pty;
}

std::string Area(RadioSim::PtyRadio& pty, int addr, int len) {
    return pty.WithRadio([&](RadioSim::SimRadio& r) {
        return std::string(r.memory.begin() + addr, r.memory.begin() + addr + len);
    });
}

std::string Padded(const std::string& text, std::size_t len) {
    std::string s = text;
    s.resize(len, '\0');
    return s;
}

// The blocks a write never sends: serial number, dates, maintenance reason.
std::string NeverWritten(RadioSim::PtyRadio& pty) {
    return Area(pty, 0x20, 0x20) + Area(pty, 0x50, 0x10) + Area(pty, 0xA0, 0x40);
}

} // namespace

class TestSetoFaults : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<FaultMessages> messages;
    std::shared_ptr<std::string> device = std::make_shared<std::string>();
    std::unique_ptr<FrmMain> frm;

    // The window lists the one device that *device names.
    void Open() {
        auto d = device;
        frm = std::make_unique<FrmMain>([d] { return Ports::TPortList{*d}; });
        frm->show();
        QApplication::setActiveWindow(frm.get());
        messages->inSlot = [this] { return frm && Platform::QtCommHostForTests::InSlot(frm->CommHost()); };
    }
    // The radio is plugged in (the list follows it within a refresh).
    bool PlugIn(RadioSim::PtyRadio& pty) {
        *device = pty.SlavePath();
        return QTest::qWaitFor([&] { return gComPortDevice == *device && gComPort != 0; }, 5000);
    }
    // Presses a command and waits for the box that ends the exchange.
    std::string Run(QPushButton* command) {
        const std::size_t before = messages->shown.size();
        QTest::mouseClick(command, Qt::LeftButton);
        const bool ended = QTest::qWaitFor(
            [&] { return messages->shown.size() > before && !FrmMainForTests::Link(*frm).IsBusy(); }, 15000);
        if (!ended) return "(no end)";
        QTest::qWait(50); // nothing more follows
        return messages->shown.back().text;
    }
    // The exchange ended cleanly.
    void ExpectIdle() {
        QVERIFY(!FrmMainForTests::Link(*frm).IsBusy());
        QVERIFY(!frm->CommHost().IsPortOpen());
        QVERIFY(frm->Command1->isEnabled());
        QVERIFY(frm->Command2->isEnabled());
        QVERIFY(frm->Combo2->isEnabled());
    }
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Reads a well-behaved radio and edits the dealer code and the kill flag.
    void ReadAndEdit(const QString& dealer) {
        auto good = StartRadio();
        QVERIFY(good && PlugIn(*good));
        QCOMPARE(Run(frm->Command1), std::string("Read Complete!"));
        QCOMPARE(frm->Text1[8]->text(), QString("DLR-0815"));
        Type(frm->Text1[8], dealer);
        if (!frm->Check4->isChecked()) QTest::mouseClick(frm->Check4, Qt::LeftButton);
    }
    // The next exchanges work: a fresh radio is read and written with the window's edits.
    void ExpectNextExchangesWork() {
        auto good = StartRadio();
        QVERIFY(good && PlugIn(*good));
        QCOMPARE(Run(frm->Command1), std::string("Read Complete!"));
        QCOMPARE(frm->Text1[8]->text(), QString("DLR-0815"));
        QCOMPARE(frm->Text1[11]->text(), QString("张三丰"));
        Type(frm->Text1[8], QStringLiteral("DLR-NEXT"));
        QCOMPARE(Run(frm->Command2), std::string("Write Complete!"));
        QCOMPARE(Area(*good, 0x60, 16), Padded("DLR-NEXT", 16));
        ExpectIdle();
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        gAppPath = dir.path().toStdString();
        std::ofstream(dir.filePath("mysetup.ini").toStdString(), std::ios::binary)
            << "[language]\ncomPort=1\n";
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        messages = std::make_unique<FaultMessages>();
        Settings::ResetWriteFailureNotice();
        ModProtect::SetCredentialStore(nullptr);
        *device = "/dev/null-radio";
        Open();
    }
    void cleanup() {
        QCOMPARE(messages->opensInSlot, 0);
        frm.reset();
        messages.reset();
        QLocale::setDefault(QLocale::c());
    }

    void portGoesAwayMidReadAndMidWrite_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("midReply");
        QTest::addColumn<int>("afterBlocks");
        // A read answers 15 blocks; a write reads 0x10, writes it, reads 0x40, 0xE0, 0xF0,
        // writes 0x40, 0x10, 0x60 ... 0xF0.
        QTest::newRow("read") << false << false << 5;
        QTest::newRow("read, half a reply") << false << true << 5;
        QTest::newRow("write, before the protect step") << true << false << 3;
        QTest::newRow("write, among the dealer blocks") << true << false << 8;
        QTest::newRow("write, half a read reply") << true << true << 3;
    }
    void portGoesAwayMidReadAndMidWrite() {
        QFETCH(bool, write);
        QFETCH(bool, midReply);
        QFETCH(int, afterBlocks);
        ReadAndEdit(QStringLiteral("DLR-9090"));
        const Shown before = ShownBy(*frm);

        auto radio = StartRadio([&](RadioSim::SimRadio& r) {
            (midReply ? r.faults.vanishMidReplyAfterBlocks : r.faults.vanishAfterBlocks) = afterBlocks;
        });
        QVERIFY(radio && PlugIn(*radio));
        const std::string kept = NeverWritten(*radio);
        QCOMPARE(Run(write ? frm->Command2 : frm->Command1), std::string("Communication Error!"));
        QVERIFY(radio->Vanished());
        ExpectIdle();
        // The window as it was: nothing of the half-read radio is shown.
        QCOMPARE(ShownBy(*frm), before);
        QCOMPARE(NeverWritten(*radio), kept);
        radio->Stop();

        ExpectNextExchangesWork();
    }

    void noiseBetweenFrames() {
        ReadAndEdit(QStringLiteral("DLR-7070"));
        const Shown before = ShownBy(*frm);

        // A read: noise in front of the reply of block 0x50 spoils it; a reply
        // is taken only whole and exact, so the read ends at its reply time.
        auto radio = StartRadio([](RadioSim::SimRadio& r) {
            r.faults.noiseAfterAddress = 0x40;
            r.faults.noiseAfterBytes = 7;
        });
        QVERIFY(radio && PlugIn(*radio));
        QCOMPARE(Run(frm->Command1), std::string("Communication Error!"));
        ExpectIdle();
        QCOMPARE(ShownBy(*frm), before);
        // The noise is over: the same radio reads whole.
        QCOMPARE(Run(frm->Command1), std::string("Read Complete!"));
        QCOMPARE(frm->Text1[8]->text(), QString("DLR-0815"));

        // A write: noise after the acknowledgement of block 0x70 either comes
        // alone (dropped, the write goes on) or with the next acknowledgement
        // (no reply: the write ends). Either way nothing wrong reaches the radio
        // and the write made again completes.
        Type(frm->Text1[8], QStringLiteral("DLR-6060"));
        QTest::mouseClick(frm->Check4, Qt::LeftButton); // kill
        const std::string kept = NeverWritten(*radio);
        radio->WithRadio([](RadioSim::SimRadio& r) {
            r.faults.noiseAfterAddress = 0x70;
            r.faults.noiseAfterBytes = 7;
        });
        const std::string first = Run(frm->Command2);
        QVERIFY2(first == "Write Complete!" || first == "Communication Error!", first.c_str());
        ExpectIdle();
        QCOMPARE(Area(*radio, 0x60, 16), Padded("DLR-6060", 16)); // written before the noise
        QCOMPARE(NeverWritten(*radio), kept);
        if (first != "Write Complete!") QCOMPARE(Run(frm->Command2), std::string("Write Complete!"));
        QCOMPARE(Area(*radio, 0x90, 16), Padded(RadioSim::kSimSellerGbk, 16));
        QCOMPARE(Area(*radio, 0x1E, 1), std::string("\x01"));
        radio->Stop();
    }

    void repliesSplitIntoSmallPieces_data() {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("gapMs");
        QTest::newRow("one byte at a time") << 1 << 3;
        QTest::newRow("pieces of five") << 5 << 10;
    }
    void repliesSplitIntoSmallPieces() {
        QFETCH(int, chunk);
        QFETCH(int, gapMs);
        auto radio = StartRadio([&](RadioSim::SimRadio& r) {
            r.faults.chunkBytes = chunk;
            r.faults.chunkGapMs = gapMs;
        });
        QVERIFY(radio && PlugIn(*radio));
        QCOMPARE(Run(frm->Command1), std::string("Read Complete!"));
        QCOMPARE(frm->Text1[1]->text(), QString("5270A2405060017"));
        QCOMPARE(frm->Text1[11]->text(), QString("张三丰"));
        QCOMPARE(frm->Combo1[1]->currentIndex(), 4);

        Type(frm->Text1[9], QStringLiteral("2026-12-17"));
        radio->WithRadio([](RadioSim::SimRadio& r) { r.log.clear(); });
        QCOMPARE(Run(frm->Command2), std::string("Write Complete!"));
        // Every frame once: no reply was taken for another or asked for again.
        const std::vector<std::string> expected{"FACTORY", "R16",  "W16",  "R64",  "R224",
                                                "R240",    "W64",  "W16",  "W96",  "W112",
                                                "W128",    "W144", "W224", "W240", "END"};
        QCOMPARE(radio->WithRadio([](RadioSim::SimRadio& r) { return r.RequestNames(); }), expected);
        QCOMPARE(Area(*radio, 0x70, 16), Padded("2026-12-17", 16));
        ExpectIdle();
        radio->Stop();
    }

    void damagedOrWrongRepliesEndTheExchange_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QString>("ending");
        const QString error = QStringLiteral("Communication Error!");
        QTest::newRow("read, silent radio") << 0 << false << error;
        QTest::newRow("read, bad checksum") << 1 << false << error;
        QTest::newRow("read, reply for another block") << 2 << false << error;
        QTest::newRow("write, bad checksum of 0xE0") << 3 << true << error;
        QTest::newRow("write, another model") << 4 << true << QStringLiteral("Model Type Error!\r\nRadio is 5270UVC");
    }
    void damagedOrWrongRepliesEndTheExchange() {
        QFETCH(int, fault);
        QFETCH(bool, write);
        QFETCH(QString, ending);
        ReadAndEdit(QStringLiteral("DLR-3030"));
        const Shown before = ShownBy(*frm);
        auto radio = StartRadio([&](RadioSim::SimRadio& r) {
            switch (fault) {
            case 0:
                r.faults.silent = true;
                break;
            case 1:
                r.faults.badChecksumAddress = 0x30;
                r.faults.badChecksumTimes = 1;
                break;
            case 2:
                r.faults.wrongAddressAddress = 0x30;
                r.faults.wrongAddressTimes = 1;
                break;
            case 3:
                r.faults.badChecksumAddress = 0xE0;
                r.faults.badChecksumTimes = 1;
                break;
            case 4:
                r.identity.model = "5270UVC";
                RadioSim::PutInformationModel(r);
                break;
            }
        });
        QVERIFY(radio && PlugIn(*radio));
        const std::string area = Area(*radio, 0x10, 0xF0);
        QCOMPARE(QString::fromStdString(Run(write ? frm->Command2 : frm->Command1)), ending);
        ExpectIdle();
        QCOMPARE(ShownBy(*frm), before);
        if (fault == 3) {
            // Only block 0x10 went out before the damaged reply; the rest is as it was.
            QCOMPARE(Area(*radio, 0x20, 0xE0), area.substr(0x10));
        } else {
            QCOMPARE(Area(*radio, 0x10, 0xF0), area); // nothing written
        }
        const auto requests = radio->WithRadio([](RadioSim::SimRadio& r) { return r.RequestNames(); });
        if (fault == 4) QVERIFY(std::none_of(requests.begin(), requests.end(), [](const std::string& q) {
            return q.front() == 'W';
        }));
        radio->Stop();
    }

    void radioRestartsMidExchange() {
        ReadAndEdit(QStringLiteral("DLR-5050"));
        const Shown before = ShownBy(*frm);

        // A read: the radio stops answering after 6 blocks.
        auto radio = StartRadio([](RadioSim::SimRadio& r) { r.faults.restartAfterBlocks = 6; });
        QVERIFY(radio && PlugIn(*radio));
        QCOMPARE(Run(frm->Command1), std::string("Communication Error!"));
        ExpectIdle();
        QCOMPARE(ShownBy(*frm), before);

        // A write that the restart cuts after the dealer code: the radio holds
        // what was written before, and the write made again brings the rest.
        radio->WithRadio([](RadioSim::SimRadio& r) {
            // R10 W10 R40 RE0 RF0 W40 W10 W60, then silence.
            r.faults.restartAfterBlocks = r.DataBlocks() + 8;
            r.log.clear();
        });
        const std::string kept = NeverWritten(*radio);
        Type(frm->Text1[11], QStringLiteral("DLR"));
        QCOMPARE(Run(frm->Command2), std::string("Communication Error!"));
        ExpectIdle();
        QCOMPARE(Area(*radio, 0x60, 16), Padded("DLR-5050", 16));
        QCOMPARE(Area(*radio, 0x90, 16), Padded(RadioSim::kSimSellerGbk, 16));
        QCOMPARE(Area(*radio, 0x1E, 1), std::string("\x01"));
        QCOMPARE(NeverWritten(*radio), kept);
        QCOMPARE(Run(frm->Command2), std::string("Write Complete!"));
        QCOMPARE(Area(*radio, 0x90, 16), Padded("DLR", 16));
        QCOMPARE(NeverWritten(*radio), kept);
        radio->Stop();
    }
};

QTEST_MAIN(TestSetoFaults)
#include "tst_setofaults.moc"
