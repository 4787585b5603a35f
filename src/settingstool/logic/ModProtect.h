#pragma once
// The protect question and answer: the radio keeps a question (16 bytes at
// 0xE0) and an answer (8 bytes at 0xF0) that guard its program password (4 bytes
// at 0x4C); this PC keeps one pair of its own: the question in the settings file,
// the answer in the system's credential store (never in a file, never in clear
// on the screen).

#include "settingstool/logic/ModData.h"

#include <functional>
#include <optional>
#include <string>

namespace SetO {

// This PC's pair: the question from the settings file, the answer from the
// credential store, then what the protect dialog held at its last OK.
extern TSetText<16> gProtectQuestion;
extern TSetText<8> gProtectAnswer;
// The radio's program password as a write last read it.
extern TSetText<4> gRadioPassword;
// The window's password differs from the radio's (set while a write takes the window's data).
extern bool gPasswordChanged;
// The radio holds an answer (set when a write reads its block 0xF0).
extern bool gRadioHasAnswer;

// The system's credential store, holding this PC's protect answer.
class TCredentialStore {
public:
    enum class Status { Found, NotFound, Unavailable };
    virtual ~TCredentialStore() = default;
    // The answer (GBK bytes) when Found.
    virtual Status ReadAnswer(std::string& answer) = 0;
    // False when the store does not answer.
    virtual bool WriteAnswer(const std::string& answer) = 0;
};

namespace ModProtect {

enum class TDialogMode { Set, Answer };

// The protect dialog: opens modal in a mode; true when closed with OK (it has
// then stored its boxes into gProtectQuestion and gProtectAnswer).
using TOpenDialog = std::function<bool(TDialogMode)>;
void SetDialog(TOpenDialog open);
// Where this PC's answer is kept (none: it is not remembered).
void SetCredentialStore(TCredentialStore* store);

// Start-up: this PC's question from the settings file, its answer from the
// credential store, both copied to the radio's pair. An "Answer" key left in the
// settings file is taken when the store holds none, moved into the store and
// removed from the file.
void LoadProtectPair();
// Saves this PC's pair: the question into the settings file, the answer into the
// credential store. Without a store the answer is not remembered (said once a run).
void SaveProtectPair();

// The window masks the program password: the radio holds an answer and this
// PC's answer is not the same.
bool IsPasswordMasked();

// The Protect command: the dialog in answer mode; a right answer saves the pair.
// Returns whether the password may now be shown in clear.
bool ProtectCommand();
// The set dialog of a write; true when closed with OK (a non-empty answer is saved).
bool NewProtectPassword();
// The radio's question answered: true when no answer was needed or it matched
// (the pair is then saved), false when the user gave up (after the error message).
bool SetProtectPassword();
// Before a write: true when the set dialog is to open. A changed password of a
// radio with an answer asks its question first; a wrong answer or Cancel puts
// the radio's password back into the record.
bool CheckProtectBeforeWrite();
// The password, the radio's question and answer into the image at 0x4C, 0xE0, 0xF0.
void PackProtectData(TSetCommData& image);
void PackProtectData();

// The dialog's rules: what its boxes show on load (GBK) and what OK stores.
struct TDialogBoxes {
    std::string Question;
    std::string Answer;
};
TDialogBoxes DialogLoad(TDialogMode mode);
void DialogOK(const TDialogBoxes& boxes);
// The keys the boxes take: "?" in neither, a blank not in the answer.
bool QuestionKeyAccepted(char32_t c);
bool AnswerKeyAccepted(char32_t c);
inline constexpr int kQuestionBytes = 16;
inline constexpr int kAnswerBytes = 8;

} // namespace ModProtect

} // namespace SetO
