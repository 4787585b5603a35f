// The settings tool's link against the simulated radio on a virtual clock: the
// exact frames of a read and of a write, what the radio holds afterwards, the
// protect question during a write, and the replies that count as none.

#include "SetoLinkRig.h"

#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>

namespace {

using namespace SetO;
using namespace SetoLinkTest;
using RadioSim::SimRadio;

// The radio's memory is indexed by the address itself; the 0x10 offset applies only to the tool's
// image.
std::string Area(const SimRadio& r, int addr, int len) {
    return std::string(r.memory.begin() + addr, r.memory.begin() + addr + len);
}

// The form in which the tool writes a text: zeros up to the field's width. A longer text would be
// cut, so callers pass one that fits.
std::string Padded(const std::string& text, std::size_t len) {
    std::string s = text;
    s.resize(len, '\0');
    return s;
}

// Builds a valid block reply of 22 bytes: a 4-byte head, 16 data bytes, the sum and the closing
// 0x06. The tests then spoil one part of it at a time.
CommBytes Reply22(int addr, uint8_t fill) {
    CommBytes r{'W', static_cast<uint8_t>(addr >> 8), static_cast<uint8_t>(addr & 0xFF), 16};
    r.insert(r.end(), 16, fill);
    // The sum leaves out the leading 'W' and covers the 19 bytes after it: two of address, the
    // length and the data.
    r.push_back(RadioSim::FrameSum(r.data() + 1, r.size() - 1));
    r.push_back(0x06);
    return r;
}

// Each test drives the real step machine through a fake host, window and message box against its
// own simulated radio. The record, the image and the protect texts are globals of the tool, so
// SetUp has to reset all that a former test may have changed, and TearDown has to detach all that
// points into the fixture.
class SetoLink : public ::testing::Test {
protected:
    // Declared first and so destroyed last: link, window and messages all refer to it.
    FakeHost host;
    ModComm::StepMachine link; // after its host: it leaves the host first
    SimRadio radio;
    Window window{host};
    Messages messages{host};
    MemoryStore store;
    std::filesystem::path dir;
    // The protect dialog's script: each opening takes the next entry (nothing: Cancel).
    std::deque<std::optional<ModProtect::TDialogBoxes>> dialogAnswers;
    std::vector<ModProtect::TDialogMode> dialogModes;
    std::vector<ModProtect::TDialogBoxes> dialogLoaded;
    // Counts dialogs opened while the host is still delivering an event. TearDown wants 0 in each
    // test, so a dialog has to wait until the event is over.
    int dialogsInsideEvent = 0;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("seto_link_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted earlier run may have left, so that no old settings file is
        // found.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        gAppPath = dir.string();
        Settings::ResetWriteFailureNotice();
        // 1 gives the English messages that the tests compare. The wrong-model test switches to 2
        // and relies on this line to set it back for the next one.
        gLanguage = 1;
        gSetCommData.fill(0x00);
        ModData::SetDefaults();
        for (auto* f : {&gProtectAnswer, &gRadioAnswer})
            StoreText(*f, "");
        for (auto* f : {&gProtectQuestion, &gRadioQuestion})
            StoreText(*f, "");
        StoreText(gRadioPassword, "");
        gPasswordChanged = false;
        gRadioHasAnswer = false;

        // The model is set in the identity first, because PutInformationModel brings it into the
        // information area. A test that changes the model has to repeat both steps in this order.
        radio.identity.model = "VA761V";
        RadioSim::FillInformationArea(radio, 0x02);
        RadioSim::PutInformationModel(radio);
        radio.memory[0x1D] = 0xE3; // 5-Tone, 2-Tone, DTMF, and the two bits the tool does not use
        radio.memory[0x1E] = 0x00;
        radio.SetPassWord("1234");
        host.radio = &radio;
        host.link = &link;
        link.SetHost(&host);
        link.SetWindow(&window);
        ModProtect::SetCredentialStore(&store);
        ModProtect::SetDialog([this](ModProtect::TDialogMode mode) {
            // The mode and the loaded boxes are noted before the script is looked at, so a
            // cancelled dialog is recorded too. Only a scripted entry goes through DialogOK and
            // returns true.
            if (host.inEvent) ++dialogsInsideEvent;
            dialogModes.push_back(mode);
            dialogLoaded.push_back(ModProtect::DialogLoad(mode));
            if (dialogAnswers.empty()) return false;
            const auto a = dialogAnswers.front();
            dialogAnswers.pop_front();
            if (!a) return false;
            ModProtect::DialogOK(*a);
            return true;
        });
        // Fills the window from the default record, so that a test may start a write without
        // reading first.
        window.ShowRecord();
    }
    void TearDown() override {
        // Stops an exchange that a failed test may have left running, while host and window are
        // still attached. The dialog function holds this fixture's pointer and has to be cleared
        // before the fixture is gone.
        link.Abort();
        link.SetHost(nullptr);
        link.SetWindow(nullptr);
        ModProtect::SetDialog({});
        ModProtect::SetCredentialStore(nullptr);
        EXPECT_EQ(messages.opensInsideEvent, 0);
        EXPECT_EQ(dialogsInsideEvent, 0);
        EXPECT_EQ(window.takesInsideEvent, 0);
        std::filesystem::remove_all(dir);
    }

    // Runs one exchange to its end, 1 for a read and 2 for a write, and checks that the link is
    // idle and the port closed, however the exchange ended. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void Run(int16_t mode) {
        ASSERT_TRUE(link.StartExchange(mode));
        host.RunUntilIdle();
        EXPECT_FALSE(link.IsBusy());
        EXPECT_FALSE(host.open);
    }
    // The usual start of a write test: the window then holds the radio's own values, and the test
    // changes just the ones it is about. Log and messages are cleared so that later checks see the
    // write alone.
    void Read() {
        Run(1);
        window.ShowRecord();
        radio.log.clear();
        messages.shown.clear();
    }
    std::vector<std::string> Names() const { return radio.RequestNames(); }
};

TEST_F(SetoLink, ReadFetchesTheAreaAndShowsEveryField) {
    Run(1);
    // The names carry the address in decimal: R16 is 0x10 and R240 is 0xF0. Fifteen blocks of 16
    // bytes make up the 240-byte image, and the END frame closes the exchange.
    const std::vector<std::string> expected{"FACTORY", "R16",  "R32",  "R48",  "R64",  "R80",
                                            "R96",     "R112", "R128", "R144", "R160", "R176",
                                            "R192",    "R208", "R224", "R240", "END"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Read Complete!"});
    EXPECT_EQ(window.shows, 1);
    // The window is told twice: when the exchange begins and when it is over.
    EXPECT_EQ(window.running, (std::vector<bool>{true, false}));

    const TRadioSetData& r = gRadioSetData;
    EXPECT_EQ(r.ModelCode, "VA761V");
    EXPECT_EQ(r.RadioBand, 2);
    EXPECT_EQ(r.AreaCode, "0595");
    EXPECT_EQ(r.SerialNo.cut(), "5270A2405060017");
    EXPECT_EQ(r.ProductDate.cut(), "2024-05-06");
    EXPECT_EQ(r.ManufactureCode.cut(), "05-1-E-1");
    EXPECT_EQ(r.UserCode.cut(), "001A");
    EXPECT_EQ(r.ProgramPassword.cut(), "1234");
    EXPECT_EQ(r.MaintainDate.cut(), "2025-01-15");
    EXPECT_EQ(r.DealerCode.cut(), "DLR-0815");
    EXPECT_EQ(r.StockDate.cut(), "2024-06-01");
    EXPECT_EQ(r.SellDate.cut(), "2024-07-20");
    EXPECT_EQ(r.Seller.cut(), RadioSim::kSimSellerGbk);
    EXPECT_EQ(r.MaintainReason.cut(), RadioSim::kSimReasonGbk);
    EXPECT_EQ(r.Version, "V1.00");
    // 0xE3 is 1110 0011: the three top bits are the tone flags, and the two lowest are unused and
    // appear in no field. 0x1E is 0, so kill and stun are off.
    EXPECT_EQ(
        (std::array{r.FiveTone, r.TwoTone, r.DTMF, r.Scramble, r.FactoryMode, r.BandSet, r.Kill, r.Stun}),
        (std::array<int16_t, 8>{1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(SetoLink, WriteSendsItsFramesInOrderAndTheRadioHoldsTheEdits) {
    Read();
    // A copy of the whole radio, to compare the blocks that the write must leave alone.
    const SimRadio before = radio;
    window.edits.Text[8] = "DLR-4711";
    window.edits.Text[9] = "2026-12-01";
    // An emptied box has to clear the radio's text, which shows below as sixteen zeros at 0x80.
    window.edits.Text[10] = "";
    window.edits.Text[11] = "Li Si";
    window.edits.Check[4] = true;  // kill
    window.edits.Check[8] = true;  // band set
    window.edits.Check[1] = false; // a hidden flag: never written
    // Fields the write never sends, whatever the window holds.
    window.edits.Text[1] = "CHANGED-SERIAL";
    window.edits.Text[2] = "1999-01-01";
    window.edits.Text[3] = "1999-02-02";
    window.edits.Text[4] = "changed reason";
    Run(2);

    // R16 comes first because the model decides whether anything may be written. The block at 0x40
    // holds the password in its last four bytes and other data before it, and as the image starts
    // empty it has to be read before W64 can send it whole. R224 and R240 fetch question and
    // answer, which may be needed before the password is written.
    const std::vector<std::string> expected{"FACTORY", "R16",  "W16",  "R64",  "R224", "R240", "W64", "W16",
                                            "W96",     "W112", "W128", "W144", "W224", "W240", "END"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(window.takes, 2);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Write Complete!"});
    EXPECT_TRUE(dialogModes.empty()); // the password did not change

    EXPECT_EQ(Area(radio, 0x60, 16), Padded("DLR-4711", 16));
    EXPECT_EQ(Area(radio, 0x70, 16), Padded("2026-12-01", 16));
    EXPECT_EQ(Area(radio, 0x80, 16), std::string(16, '\0'));
    EXPECT_EQ(Area(radio, 0x90, 16), Padded("Li Si", 16));
    // Stun times 2 plus kill: 0 * 2 + 1.
    EXPECT_EQ(radio.memory[0x1E], 0x01);
    EXPECT_EQ(radio.memory[0x1D], 0xE7); // band set added; the other bits as the radio had them
    EXPECT_EQ(Area(radio, 0x10, 7), Padded("VA761V", 7));
    EXPECT_EQ(Area(radio, 0x4C, 4), "1234");
    // None of these blocks has a W frame in the list above, so the edits made to them in the
    // window must not show in the radio.
    for (const auto& [addr, len] :
         std::vector<std::pair<int, int>>{{0x20, 16}, {0x30, 16}, {0x50, 16}, {0xA0, 64}})
        EXPECT_EQ(Area(radio, addr, len), Area(before, addr, len)) << Hex(addr);
    // The window shows the serial number one higher (the radio keeps its own).
    EXPECT_EQ(gRadioSetData.SerialNo.cut(), "CHANGED-SERIAL");
}

// The steps keep their numbers: the step in force as each frame of a read and
// of a write goes out, and the one a radio of another model ends in.
TEST_F(SetoLink, StepNumbersOfAReadAndAWrite) {
    Run(1);
    // Step 0 sends the entry frame and step 3 asks for the model block. Step 4 then repeats for
    // the 14 remaining blocks, and 69 sends END.
    std::vector<int16_t> read{0, 3};
    read.insert(read.end(), 14, 4); // R32 .. R240
    read.push_back(69);
    EXPECT_EQ(host.steps, read);

    // Puts the band and password just read into the window, so that the write meets neither the
    // band question nor a dialog, which would add to what is tested here.
    window.ShowRecord();
    host.steps.clear();
    Run(2);
    // Fifteen steps for fifteen frames: 41 is R16, 4 the first W16, 91, 92 and 5 are R64, R224 and
    // R240, 6 is W64. Seven times 7 covers W16 to W240, and 69 is END.
    EXPECT_EQ(host.steps, (std::vector<int16_t>{0, 41, 4, 91, 92, 5, 6, 7, 7, 7, 7, 7, 7, 7, 69}));

    radio.identity.model = "NOTSERVED";
    RadioSim::PutInformationModel(radio);
    for (const int16_t mode : {1, 2}) {
        host.steps.clear();
        Run(mode);
        // Three frames only: entry, model block, END. The refusal ends in step 70 instead of 69,
        // for a read as for a write.
        EXPECT_EQ(host.steps, (std::vector<int16_t>{0, int16_t(mode == 1 ? 3 : 41), 70})) << mode;
    }
}

TEST_F(SetoLink, WriteIncreasesTheSerialNumberShown) {
    Read();
    Run(2);
    // The first eight characters "5270A240" stay. The rest, 5060017, becomes 5060018 and is filled
    // to eight digits as 05060018, so the text grows from 15 to 16 characters.
    EXPECT_EQ(gRadioSetData.SerialNo.cut(), "5270A24005060018");
    EXPECT_EQ(Area(radio, 0x20, 16), Padded("5270A2405060017", 16));
}

// The first eight characters of a longer text are kept as they are and the rest is counted up,
// with at least eight digits: "ABCDEFGH9" gives 10 and so "ABCDEFGH00000010". A text of up to
// eight characters is all number. If the rest is not a number, or the result would pass 16
// characters, the text comes back unchanged.
TEST(SetoSerialNumber, IncreaseKeepsWhatItCannotIncrease) {
    struct Case {
        std::string before, after;
    };
    for (const Case& c :
         {Case{"ABCDEFGH00000123", "ABCDEFGH00000124"}, Case{"123", "00000124"}, Case{"ABCD", "ABCD"},
          Case{"", ""}, Case{"99999999", "100000000"},
          Case{"ABCDEFGH99999999", "ABCDEFGH99999999"}, // 17 characters would not fit
          Case{"ABCDEFGH1234567X", "ABCDEFGH1234567X"}, Case{"ABCDEFGH9", "ABCDEFGH00000010"}})
        EXPECT_EQ(ModComm::IncreaseSerialNo(c.before), c.after) << c.before;
}

TEST_F(SetoLink, APickedBandIsAskedOnceAndWrittenOrKept) {
    Read();
    window.edits.BandIndex = 5;
    // Cancel refuses only the new band. The write goes on and leaves the radio's band 2 in place.
    messages.answer(Msg::Answer::Cancel);
    Run(2);
    EXPECT_EQ(radio.memory[0x17], 0x02);
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Frequencys is different. Overwrite?", "Write Complete!"}));

    // Loads the window from the record again, so the second write starts from a known state and
    // differs only in the band picked next.
    window.ShowRecord();
    window.edits.BandIndex = 5;
    messages.shown.clear();
    Run(2);
    EXPECT_EQ(radio.memory[0x17], 0x05);
    // One question and one completion: the band is asked about again in a new write, but only once
    // within it.
    EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(SetoLink, AWrongModelIsReportedAndNothingIsWritten) {
    radio.identity.model = "5270UVC";
    RadioSim::PutInformationModel(radio);
    Run(1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Model Type Error!\r\nRadio is 5270UVC"});
    // A refused radio must not replace what the window shows.
    EXPECT_EQ(window.shows, 0);
    messages.shown.clear();
    radio.log.clear();
    Run(2);
    // The END frame is sent even after a refusal, so the radio is not left in the mode that the
    // entry frame started.
    EXPECT_EQ(Names(), (std::vector<std::string>{"FACTORY", "R16", "END"}));
    EXPECT_EQ(radio.Count(SimRadio::Kind::Write), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);

    gLanguage = 2;
    messages.shown.clear();
    Run(1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"机型错误!\r\n机器为5270UVC"});
}

TEST_F(SetoLink, ModelBytesEndAtTheirFirstEraseByte) {
    // 0x16 is the last of the seven model bytes. A byte of 0xFF there must end the text and not
    // become part of the code, or the model would be refused.
    radio.memory[0x16] = 0xFF; // "VA761V" then 0xFF
    Run(1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Read Complete!"});
    // One letter in the other case is enough for a refusal, and the message shows the code just as
    // the radio sent it.
    radio.identity.model = "VA761v";
    RadioSim::PutInformationModel(radio);
    messages.shown.clear();
    Run(1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Model Type Error!\r\nRadio is VA761v"});
}

// ---- replies that count as none ----------------------------------------------------

TEST_F(SetoLink, FaultyRadiosEndWithACommunicationError) {
    struct Case {
        const char* name;
        std::function<void(SimRadio&)> fault;
        // Both directions unless a case says otherwise. The endless resend request is tried with a
        // write alone, since it is an answer to a written block.
        std::vector<int16_t> modes{1, 2};
    };
    // The faulty addresses 0xE0 and 0x40 are blocks that a read and a write both ask for (R224 and
    // R64), so one case serves both modes. A single bad reply is enough to end the exchange; the
    // link does not ask for the block again.
    const std::vector<Case> cases{
        {"silent", [](SimRadio& r) { r.faults.silent = true; }},
        {"bad checksum",
         [](SimRadio& r) {
             r.faults.badChecksumAddress = 0xE0;
             r.faults.badChecksumTimes = 1;
         }},
        {"another address",
         [](SimRadio& r) {
             r.faults.wrongAddressAddress = 0x40;
             r.faults.wrongAddressTimes = 1;
         }},
        {"noise before the reply", [](SimRadio& r) { r.faults.noiseBytes = 1; }},
        {"end not acknowledged", [](SimRadio& r) { r.faults.dropEndAcks = 1; }},
        {"resends forever", [](SimRadio& r) { r.faults.resendForever = true; }, {2}},
    };
    for (const Case& c : cases) {
        for (int16_t mode : c.modes) {
            // Each run gets its own copy, because a fault's counter is used up and a write changes
            // the memory.
            SimRadio fresh = radio;
            fresh.faults = {};
            fresh.log.clear();
            c.fault(fresh);
            host.radio = &fresh;
            window.shows = 0;
            window.edits.BandIndex = 2; // the radio's band: no band question
            messages.shown.clear();
            // A read that breaks leaves the window and the record as they were.
            const TRadioSetData record = gRadioSetData;
            ASSERT_TRUE(link.StartExchange(mode));
            host.RunUntilIdle();
            const bool writes = mode == 2 && std::string(c.name) == "resends forever";
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Communication Error!"}) << c.name << mode;
            EXPECT_EQ(window.shows, 0) << c.name;
            // The record is filled only once all blocks have arrived, apart from the model code,
            // which is taken from the first block. That one field is therefore allowed to differ;
            // in the silent case it does not.
            if (mode == 1) { // only the model of the radio's first block is taken
                TRadioSetData expected = record;
                expected.ModelCode = gRadioSetData.ModelCode;
                EXPECT_EQ(gRadioSetData, expected) << c.name;
            }
            EXPECT_FALSE(host.open);
            EXPECT_EQ(window.running.back(), false);
            if (writes) {
                // The first W16 is sent once and then again for each resend request up to the
                // limit, after which the link gives up.
                EXPECT_EQ(fresh.Count(SimRadio::Kind::Write, 0x10), 1 + ModComm::kMaxResendRequests);
            }
            // The host must let go of the local copy before it goes out of scope. Record and
            // window are set back as well, so the next case does not start with the model code
            // this one took.
            host.radio = &radio;
            ModData::SetDefaults();
            window.ShowRecord();
        }
    }
}

TEST_F(SetoLink, AResendRequestSendsTheSameFrameAgain) {
    Read();
    // Two requests meet the block at 0x60, so its frame goes out three times. The write then
    // carries on with the next block as if nothing had happened.
    radio.faults.resendTimes = 2;
    Run(2);
    EXPECT_EQ(messages.Texts().back(), "Write Complete!");
    EXPECT_EQ(radio.Count(SimRadio::Kind::Write, 0x60), 3);
    const auto names = Names();
    const auto at60 = std::find(names.begin(), names.end(), "W96");
    ASSERT_NE(at60, names.end());
    EXPECT_EQ(std::vector<std::string>(at60, at60 + 4),
              (std::vector<std::string>{"W96", "W96", "W96", "W112"}));
}

TEST_F(SetoLink, OnlyTheAwaitedReplyMakesAStep) {
    // Without a radio nothing answers by itself, so the test decides byte by byte what the link
    // receives.
    host.radio = nullptr;
    ASSERT_TRUE(link.StartExchange(1));
    ASSERT_EQ(host.sent.size(), 1u);
    // The entry answer in pieces, after stray bytes.
    host.Inject({0x06});
    // The awaited answer is 'Q', 'X', 0x06. The lone 0x06 and the 0x55 before it are passed over,
    // and the answer may be split between two deliveries.
    host.Inject({0x55, 'Q'});
    EXPECT_EQ(host.sent.size(), 1u);
    host.Inject({'X', 0x06});
    ASSERT_EQ(host.sent.size(), 2u);
    // A read request: 'R', the address with its high byte first, and the number of bytes wanted.
    EXPECT_EQ(host.sent.back(), (CommBytes{'R', 0x00, 0x10, 16}));
    // An acknowledgement, a reply for another block, one byte too many: no step.
    host.Inject({0x06});
    host.Inject(Reply22(0x20, 0x41));
    // 23 bytes instead of 22. The extra byte is itself a 0x06, so a check that looked only at the
    // last byte would let it pass.
    CommBytes tooLong = Reply22(0x10, 0x41);
    tooLong.push_back(0x06);
    host.Inject(tooLong);
    CommBytes badEnd = Reply22(0x10, 0x41);
    // Right address, length and sum, but the closing byte is not 0x06.
    badEnd.back() = 0x07;
    host.Inject(badEnd);
    EXPECT_EQ(host.sent.size(), 2u);
    // The link waits 500 units of the virtual clock for a reply. At 499 nothing has been reported
    // yet, and one more ends the exchange with the error.
    host.Advance(499);
    EXPECT_TRUE(messages.Texts().empty());
    host.Advance(1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Communication Error!"});
    EXPECT_FALSE(link.IsBusy());
}

TEST_F(SetoLink, EveryExchangeStartsFromACleanImage) {
    // A full read first fills the image with texts, among them those at 0x60 and later. Without
    // that, the zeros checked below would prove nothing.
    Read();
    // The blocks from 0x10 to 0x50 arrive in order and the one at 0x60 is refused, so no byte from
    // there on may come from the new exchange either.
    radio.faults.badChecksumAddress = 0x60;
    radio.faults.badChecksumTimes = 1;
    ASSERT_TRUE(link.StartExchange(1));
    host.RunUntilIdle();
    // The blocks before the broken one are this radio's; nothing of the last read is left.
    for (int a = 0x60; a <= 0xFF; ++a)
        EXPECT_EQ(gSetCommData[static_cast<std::size_t>(a - kImageFirst)], 0) << Hex(a);
}

TEST_F(SetoLink, APortThatCannotOpenIsReported) {
    host.openFails = true;
    // The failure shows in the return value and in a message at once, without the clock moving.
    // The window is not told of a start, so it has no end to wait for either.
    EXPECT_FALSE(link.StartExchange(1));
    EXPECT_FALSE(link.IsBusy());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot Open Communication Port.");
    EXPECT_EQ(messages.shown[0].icon, Msg::Icon::Critical);
    EXPECT_TRUE(window.running.empty());
}

// ---- the protect question during a write --------------------------------------------

TEST_F(SetoLink, ANewPasswordOnARadioWithoutAnswerOffersTheSetDialog) {
    Read();
    window.edits.Text[12] = "5678";
    // The question and answer that the user would type into the set dialog. They go out in the
    // same write as the password, in W224 and W240.
    dialogAnswers.push_back(ModProtect::TDialogBoxes{"my phone", "6688"});
    Run(2);
    EXPECT_EQ(dialogModes, std::vector<ModProtect::TDialogMode>{ModProtect::TDialogMode::Set});
    EXPECT_EQ(Area(radio, 0x4C, 4), "5678");
    EXPECT_EQ(Area(radio, 0xE0, 16), Padded("my phone", 16));
    EXPECT_EQ(Area(radio, 0xF0, 8), Padded("6688", 8));
    // The two parts are kept in different places: the answer in the credential store, the question
    // in the settings file, which must hold no answer.
    EXPECT_EQ(store.answer, std::optional<std::string>("6688"));
    EXPECT_EQ(Settings::Read("Question"), "my phone");
    EXPECT_FALSE(Settings::Has("Answer"));

    // Clearing the password of a radio without an answer opens nothing; Cancel
    // in the set dialog still writes the new password.
    SetProtect(radio, "", "");
    // The radio was changed behind the tool's back, so it is read again before the next write;
    // otherwise the tool would still go by the old answer.
    Read();
    window.edits.Text[12] = "";
    Run(2);
    // Still the one dialog from the first write: removing a password needs no question to protect
    // it.
    EXPECT_EQ(dialogModes.size(), 1u);
    EXPECT_EQ(Area(radio, 0x4C, 4), std::string(4, '\0'));
    Read();
    window.edits.Text[12] = "9";
    // The script is used up, so this dialog ends as a Cancel.
    Run(2);
    EXPECT_EQ(dialogModes.size(), 2u);
    EXPECT_EQ(Area(radio, 0x4C, 4), Padded("9", 4));
    EXPECT_EQ(Area(radio, 0xF0, 8), std::string(8, '\0'));
}

TEST_F(SetoLink, AProtectedRadioAsksItsQuestionUntilAnswered) {
    RadioSim::SetProtect(radio, "my phone", "6688");
    Read();
    // Once the radio is known to have an answer, its password is hidden in the window until the
    // question has been answered.
    EXPECT_TRUE(ModProtect::IsPasswordMasked());
    window.edits.Text[12] = "4321";
    // "668" is only the beginning of the answer and must not count as a match. The dialog simply
    // opens again, and the message check below shows that the wrong try brings no error of its
    // own.
    dialogAnswers.push_back(ModProtect::TDialogBoxes{"my phone", "668"});
    dialogAnswers.push_back(ModProtect::TDialogBoxes{"my phone", "6688"});
    Run(2);
    EXPECT_EQ(dialogModes, (std::vector<ModProtect::TDialogMode>{ModProtect::TDialogMode::Answer,
                                                                 ModProtect::TDialogMode::Answer}));
    // The dialog shows the radio's question.
    EXPECT_EQ(dialogLoaded[0].Question, "my phone");
    EXPECT_EQ(Area(radio, 0x4C, 4), "4321");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Write Complete!"});
    // The right answer is remembered, which also lifts the mask checked next.
    EXPECT_EQ(store.answer, std::optional<std::string>("6688"));
    EXPECT_FALSE(ModProtect::IsPasswordMasked());
}

TEST_F(SetoLink, CancelInTheQuestionKeepsThePasswordAndWritesTheRest) {
    RadioSim::SetProtect(radio, "my phone", "6688");
    Read();
    window.edits.Text[12] = "4321";
    window.edits.Text[8] = "NEW DEALER";
    window.edits.Check[6] = true;
    // An empty entry is a Cancel, which ends the asking at once, unlike a wrong answer.
    dialogAnswers.push_back(std::nullopt);
    Run(2);
    // The refusal is reported before the write completes. It costs only the password; dealer code
    // and stun are still written.
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Protect PassWord Answer Error!", "Write Complete!"}));
    EXPECT_EQ(Area(radio, 0x4C, 4), "1234");
    EXPECT_EQ(Area(radio, 0x60, 16), Padded("NEW DEALER", 16));
    // Stun alone: 1 * 2 + 0.
    EXPECT_EQ(radio.memory[0x1E], 0x02);
    // The question and answer go back as the radio had them.
    EXPECT_EQ(Area(radio, 0xE0, 16), Padded("my phone", 16));
    EXPECT_EQ(Area(radio, 0xF0, 8), Padded("6688", 8));
    // Only an answer that proved right is stored, so a Cancel leaves the store empty.
    EXPECT_FALSE(store.answer.has_value());
    // The typed "4321" is given up and the record goes back to the radio's password, so the tool
    // does not show one that was not written.
    EXPECT_EQ(gRadioSetData.ProgramPassword.cut(), "1234");
}

TEST_F(SetoLink, AnUnchangedPasswordWritesThePairBackAsRead) {
    RadioSim::SetProtect(radio, "Q", "A");
    // The stray bytes lie inside the question's and the answer's fields but behind their texts.
    // They are set before the read, so the tool has seen them and still drops them.
    radio.memory[0xE5] = 0x77; // bytes after a text's end go back as 0x00
    radio.memory[0xF4] = 0x77;
    Read();
    Run(2);
    // The radio has an answer, but with the password untouched there is nothing to ask, although
    // W224 and W240 are sent in this write too.
    EXPECT_TRUE(dialogModes.empty());
    EXPECT_EQ(Area(radio, 0xE0, 16), Padded("Q", 16));
    EXPECT_EQ(Area(radio, 0xF0, 8), Padded("A", 8));
}

} // namespace
