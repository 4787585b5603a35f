// The protect question and answer on this PC: where the pair is kept (the
// question in the settings file, the answer only in the credential store), the
// masking rule, the Protect command and the dialog's rules.

#include "SetoLinkRig.h"

#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace SetO;
using SetoLinkTest::MemoryStore;
using Mode = ModProtect::TDialogMode;

// These tests run ModProtect against a MemoryStore in place of the credential store and a scripted
// dialog in place of the real one. Each opening of the dialog records its mode in opened and takes
// the next entry of answers: boxes go through DialogOK as if OK was pressed, and an empty entry
// means Cancel. Two pairs of globals are in play, gProtect for this PC and gRadio for the radio,
// and masking depends on how their answers compare. SetUp installs the store and the dialog, and
// TearDown must remove them because both refer to the fixture.
class SetoProtect : public ::testing::Test {
protected:
    Msg::ScopedScriptedMessages messages;
    MemoryStore store;
    std::filesystem::path dir;
    std::deque<std::optional<ModProtect::TDialogBoxes>> answers;
    std::vector<Mode> opened;

    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("seto_protect_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        gAppPath = dir.string();
        Settings::ResetWriteFailureNotice();
        gLanguage = 1;
        ModProtect::SetCredentialStore(&store);
        ModProtect::SetDialog([this](Mode mode) {
            opened.push_back(mode);
            // An empty queue counts as Cancel too, so an opening that was not scripted returns
            // false and never calls front() on an empty deque. A scripted Cancel is removed, so
            // that the next opening gets the entry after it.
            if (answers.empty() || !answers.front()) {
                if (!answers.empty()) answers.pop_front();
                return false;
            }
            // The boxes are read in place, so the entry may be popped only after this call.
            ModProtect::DialogOK(*answers.front());
            answers.pop_front();
            return true;
        });
        // The four texts are globals and would carry one test's pair into the next.
        for (auto* f : {&gProtectQuestion, &gRadioQuestion})
            StoreText(*f, "");
        for (auto* f : {&gProtectAnswer, &gRadioAnswer})
            StoreText(*f, "");
    }
    void TearDown() override {
        ModProtect::SetDialog({});
        ModProtect::SetCredentialStore(nullptr);
        std::filesystem::remove_all(dir);
    }
    void Ini(const std::string& text) { std::ofstream(dir / "mysetup.ini", std::ios::binary) << text; }
    // Returns the whole file, so a test can show that an answer is nowhere in it, whatever key it
    // might stand under.
    std::string IniText() const {
        std::ifstream in(dir / "mysetup.ini", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SetoProtect, StartUpTakesThePairAndMovesAClearAnswerIntoTheStore) {
    Ini("[language]\r\ncomPort=1\r\nQuestion=my phone\r\nAnswer=6688\r\n");
    ModProtect::LoadProtectPair();
    EXPECT_EQ(gProtectQuestion.cut(), "my phone");
    EXPECT_EQ(gProtectAnswer.cut(), "6688");
    // The radio's pair starts as a copy of this PC's, so the answers match and the password is not
    // masked after start-up.
    EXPECT_EQ(gRadioQuestion, gProtectQuestion);
    EXPECT_EQ(gRadioAnswer, gProtectAnswer);
    EXPECT_EQ(store.answer, std::optional<std::string>("6688"));
    EXPECT_FALSE(Settings::Has("Answer"));
    EXPECT_EQ(Settings::Read("comPort"), "1");

    // The store's answer wins over a clear one, which goes.
    store.answer = "1357";
    Ini("[language]\r\nQuestion=q\r\nAnswer=6688\r\n");
    ModProtect::LoadProtectPair();
    // The store holds 1357 and the file 6688: the store's answer is used, and the clear one is
    // still deleted.
    EXPECT_EQ(gProtectAnswer.cut(), "1357");
    EXPECT_FALSE(Settings::Has("Answer"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SetoProtect, WithoutAStoreTheAnswerIsNotRememberedAndTheToolSaysSoOnce) {
    store.available = false;
    Ini("[language]\r\nQuestion=my phone\r\nAnswer=6688\r\n");
    ModProtect::LoadProtectPair();
    // An answer already in the file is still used, and left where it is.
    EXPECT_EQ(gProtectAnswer.cut(), "6688");
    // With no store to take the answer, deleting the key would lose the only saved copy.
    EXPECT_TRUE(Settings::Has("Answer"));
    EXPECT_TRUE(messages.shown.empty());

    StoreText(gProtectQuestion, "new question");
    StoreText(gProtectAnswer, "2468");
    ModProtect::SaveProtectPair();
    // The second save meets the same missing store but must not add a second message.
    ModProtect::SaveProtectPair();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Pick(Texts::kNoCredentialStore));
    EXPECT_EQ(Settings::Read("Question"), "new question");
    EXPECT_EQ(IniText().find("2468"), std::string::npos);

    // No store at all: the same.
    ModProtect::SetCredentialStore(nullptr);
    Ini("[language]\r\n");
    ModProtect::LoadProtectPair();
    // The global still held 2468 from above, so loading has to clear it when neither the file nor
    // a store has an answer.
    EXPECT_EQ(gProtectAnswer.cut(), "");
}

TEST_F(SetoProtect, ThePasswordIsMaskedWhenTheRadiosAnswerIsNotThisPcs) {
    struct Case {
        const char* radio;
        const char* pc;
        bool masked;
    };
    // With no answer from the radio nothing is masked, whatever this PC holds. Otherwise the two
    // must be equal including case, so abc against ABC is masked.
    for (const Case c : {Case{"", "", false}, Case{"", "6688", false}, Case{"6688", "6688", false},
                         Case{"6688", "", true}, Case{"abc", "ABC", true}}) {
        StoreText(gRadioAnswer, c.radio);
        StoreText(gProtectAnswer, c.pc);
        EXPECT_EQ(ModProtect::IsPasswordMasked(), c.masked) << c.radio << "/" << c.pc;
    }
}

TEST_F(SetoProtect, TheProtectCommandRevealsOnlyWithTheRightAnswer) {
    StoreText(gRadioQuestion, "my phone");
    StoreText(gRadioAnswer, "6688");
    answers.push_back(ModProtect::TDialogBoxes{"my phone", "1111"});
    EXPECT_FALSE(ModProtect::ProtectCommand());
    // This PC's answer is still empty and the radio's is 6688, so the password starts masked; the
    // wrong 1111 changes neither that nor the store.
    EXPECT_TRUE(ModProtect::IsPasswordMasked());
    EXPECT_FALSE(store.answer.has_value());
    answers.push_back(std::nullopt);
    EXPECT_FALSE(ModProtect::ProtectCommand());
    answers.push_back(ModProtect::TDialogBoxes{"my phone", "6688"});
    EXPECT_TRUE(ModProtect::ProtectCommand());
    EXPECT_FALSE(ModProtect::IsPasswordMasked());
    // The right answer becomes this PC's own: it goes to the store and the question to the
    // settings file, so a later start has the pair.
    EXPECT_EQ(store.answer, std::optional<std::string>("6688"));
    EXPECT_EQ(Settings::Read("Question"), "my phone");
    EXPECT_EQ(opened, (std::vector<Mode>{Mode::Answer, Mode::Answer, Mode::Answer}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SetoProtect, TheSetDialogSavesOnlyANonEmptyAnswer) {
    answers.push_back(ModProtect::TDialogBoxes{"q", ""});
    // True means that the dialog ended with OK, not that something was saved: with an empty answer
    // neither the store nor the question key is written.
    EXPECT_TRUE(ModProtect::NewProtectPassword());
    EXPECT_FALSE(store.answer.has_value());
    EXPECT_FALSE(Settings::Has("Question"));
    answers.push_back(std::nullopt);
    EXPECT_FALSE(ModProtect::NewProtectPassword());
    answers.push_back(ModProtect::TDialogBoxes{"q", "a"});
    EXPECT_TRUE(ModProtect::NewProtectPassword());
    EXPECT_EQ(store.answer, std::optional<std::string>("a"));
}

TEST_F(SetoProtect, TheDialogLoadsAndStoresItsBoxes) {
    StoreText(gProtectQuestion, "pc question");
    StoreText(gRadioQuestion, "radio question");
    StoreText(gProtectAnswer, "ans");
    // The mode chooses whose question is shown: Set takes this PC's, Answer takes the radio's. The
    // answer box is filled from this PC's answer even in Answer mode.
    EXPECT_EQ(ModProtect::DialogLoad(Mode::Set).Question, "pc question");
    EXPECT_EQ(ModProtect::DialogLoad(Mode::Answer).Question, "radio question");
    EXPECT_EQ(ModProtect::DialogLoad(Mode::Answer).Answer, "ans");
    // What OK stores is cut to the fields on a character boundary.
    const std::string nineChinese(18, '\xB0');
    ModProtect::DialogOK({nineChinese, "123456789"});
    // The 18 bytes are nine characters of two bytes; the 16-byte field takes eight of them. The
    // answer field holds 8 bytes, so the 9 is dropped.
    EXPECT_EQ(gProtectQuestion.raw(), nineChinese.substr(0, 16));
    EXPECT_EQ(gProtectAnswer.raw(), "12345678");
    EXPECT_FALSE(ModProtect::QuestionKeyAccepted(U'?'));
    // A blank may be typed in a question but not in an answer; a question mark is refused in both.
    EXPECT_TRUE(ModProtect::QuestionKeyAccepted(U' '));
    EXPECT_FALSE(ModProtect::AnswerKeyAccepted(U'?'));
    EXPECT_FALSE(ModProtect::AnswerKeyAccepted(U' '));
    EXPECT_TRUE(ModProtect::AnswerKeyAccepted(U'7'));
}

} // namespace
