#include "settingstool/logic/ModProtect.h"

#include "core/MessageService.h"
#include "core/text/TextRules.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/SetoTexts.h"

namespace SetO {

TSetText<16> gProtectQuestion;
TSetText<8> gProtectAnswer;
TSetText<4> gRadioPassword;
bool gPasswordChanged = false;
bool gRadioHasAnswer = false;

namespace ModProtect {

namespace {

TOpenDialog gOpenDialog;
TCredentialStore* gStore = nullptr;
bool gNoStoreShown = false;

bool OpenDialog(TDialogMode mode) {
    return gOpenDialog && gOpenDialog(mode);
}

// The radio holds an answer that this PC's answer does not match.
bool AnswerDiffers() {
    const std::string radio = gRadioAnswer.cut();
    return !radio.empty() && gProtectAnswer.cut() != radio;
}

void SayNoStoreOnce() {
    if (gNoStoreShown) return;
    gNoStoreShown = true;
    Msg::Show(Pick(Texts::kNoCredentialStore), Msg::Buttons::Ok, Msg::Icon::Information);
}

} // namespace

void SetDialog(TOpenDialog open) {
    gOpenDialog = std::move(open);
}

void SetCredentialStore(TCredentialStore* store) {
    gStore = store;
    gNoStoreShown = false;
}

void LoadProtectPair() {
    StoreText(gProtectQuestion, Settings::Read("Question"));
    std::string answer;
    const TCredentialStore::Status status =
        gStore ? gStore->ReadAnswer(answer) : TCredentialStore::Status::Unavailable;
    if (status != TCredentialStore::Status::Found) answer.clear();
    if (Settings::Has("Answer")) {
        // An answer left in clear in the settings file: taken when the store holds
        // none, and removed from the file once the store keeps the answer. Without
        // a store it stays where it is (removing it would lose it).
        if (status == TCredentialStore::Status::Found) {
            Settings::Remove("Answer");
        } else {
            answer = Settings::Read("Answer");
            if (status == TCredentialStore::Status::NotFound &&
                gStore->WriteAnswer(TextRules::CutNullStr(answer)))
                Settings::Remove("Answer");
        }
    }
    StoreText(gProtectAnswer, answer);
    gRadioQuestion = gProtectQuestion;
    gRadioAnswer = gProtectAnswer;
}

void SaveProtectPair() {
    Settings::Write("Question", gProtectQuestion.cut());
    if (!gStore || !gStore->WriteAnswer(gProtectAnswer.cut())) {
        SayNoStoreOnce();
        return;
    }
    // The answer lives in the store only: an old clear copy in the file goes.
    if (Settings::Has("Answer")) Settings::Remove("Answer");
}

bool IsPasswordMasked() {
    return AnswerDiffers();
}

bool ProtectCommand() {
    OpenDialog(TDialogMode::Answer);
    if (AnswerDiffers()) return false;
    SaveProtectPair();
    return true;
}

bool NewProtectPassword() {
    if (!OpenDialog(TDialogMode::Set)) return false;
    if (!gProtectAnswer.cut().empty()) SaveProtectPair();
    return true;
}

bool SetProtectPassword() {
    if (AnswerDiffers()) {
        // Wrong answers are not reported: the question comes again until it is
        // answered or the dialog is left without OK.
        while (OpenDialog(TDialogMode::Answer) && AnswerDiffers()) {
        }
    }
    if (AnswerDiffers()) {
        Msg::Show(Pick(Texts::kAnswerError), Msg::Buttons::Ok);
        return false;
    }
    if (!gRadioAnswer.cut().empty()) SaveProtectPair();
    return true;
}

bool CheckProtectBeforeWrite() {
    if (!gPasswordChanged) return false;
    if (gRadioHasAnswer) {
        if (!SetProtectPassword()) gRadioSetData.ProgramPassword = gRadioPassword;
        return false;
    }
    return !gRadioSetData.ProgramPassword.cut().empty();
}

void PackProtectData(TSetCommData& image) {
    ModData::PutTextIntoImage(image, kPasswordAddr, gRadioSetData.ProgramPassword.cut(), kPasswordLen);
    ModData::PutTextIntoImage(image, kQuestionAddr, gRadioQuestion.cut(), kQuestionLen);
    ModData::PutTextIntoImage(image, kAnswerAddr, gRadioAnswer.cut(), kAnswerLen);
}

void PackProtectData() {
    PackProtectData(gSetCommData);
}

TDialogBoxes DialogLoad(TDialogMode mode) {
    return {mode == TDialogMode::Set ? gProtectQuestion.cut() : gRadioQuestion.cut(), gProtectAnswer.cut()};
}

void DialogOK(const TDialogBoxes& boxes) {
    StoreText(gProtectQuestion, boxes.Question);
    StoreText(gProtectAnswer, boxes.Answer);
}

bool QuestionKeyAccepted(char32_t c) {
    return c != U'?';
}

bool AnswerKeyAccepted(char32_t c) {
    return c != U'?' && c != U' ';
}

} // namespace ModProtect

} // namespace SetO
