#pragma once
// The radio's program password: its test in the password block, and the state
// of the password dialog FrmPassWord. The step machine (ModCommFun::StepMachine)
// sends the password block request after the identification
// (SendReadPassWordCmd) and takes its reply (IsPassWordReply).
//
// The password the user enters lives in memory only for the rest of the run:
// it is never written to a file, logged or shown in a message.

#include "link/proto/CommHost.h"

#include <string>

// The password last entered in FrmPassWord (right-trimmed, cut at its first NUL).
extern std::string gInputPassWord;
// FrmPassWord was closed with OK (cleared each time it loads).
extern bool gPassWordEntered;

namespace ModPassWord {

// The radio's password in a password block reply: data bytes 12 to 15 up to the
// first 0x00 or 0xFF, right-trimmed and cut at its first NUL.
std::string GetRadioPassWord(const CommBytes& reply);
// The radio has no password, or it equals gInputPassWord exactly.
bool IsPassWordOK(const CommBytes& reply);

// FrmPassWord: its load (returns the text its box starts with) and OK; Cancel
// stores nothing.
std::string FormLoad();
void CommandOK(const std::string& text);

} // namespace ModPassWord
