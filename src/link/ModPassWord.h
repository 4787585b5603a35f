#pragma once
// The radio's program password: its test in the password block, and what the
// password dialog FrmPassWord keeps of an entry. The step machine
// (ModCommFun::StepMachine) sends the password block request after the
// identification (SendReadPassWordCmd), takes its reply (IsPassWordReply) and
// keeps the password last entered (gInputPassWord) for the rest of the run.
//
// The password the user enters lives in memory only: it is never written to a
// file, logged or shown in a message.

#include "link/proto/CommHost.h"

#include <string>

namespace ModPassWord {

// The radio's password in a password block reply: data bytes 12 to 15 up to the
// first 0x00 or 0xFF, right-trimmed and cut at its first NUL.
std::string GetRadioPassWord(const CommBytes& reply);
// The radio has no password, or it equals the password last entered exactly.
bool IsPassWordOK(const CommBytes& reply, const std::string& inputPassWord);

// FrmPassWord's OK: the text of its box as the password entered (right-trimmed,
// cut at its first NUL). Cancel keeps nothing.
std::string EnteredPassWord(const std::string& text);

} // namespace ModPassWord
