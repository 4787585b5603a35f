#pragma once
// Keeps the own DTMF ID, the remote kill code and the remote stun code apart:
// where the kill code equals the own ID, or the stun code equals the own ID or
// the kill code, the later code of the pair has its last digit raised by one.
// Codes are in their stored form (0-9, A-D, E for star, F for hash).

#include <string>

namespace ModSelfKillStun {

// When neither text is empty and both are equal, the code's last digit (read as
// a hexadecimal digit) becomes the next one (9 -> A, E -> F, F -> 0); the length
// never changes. A last character that is no hexadecimal digit is left alone.
void BumpIfEqual(const std::string& reference, std::string& code);

// The kill and stun codes moved off the own ID and off each other in one pass;
// both come back with trailing blanks removed and cut at their first NUL. The own
// ID is not changed.
void MakeCodesDiffer(const std::string& ownId, std::string& killCode, std::string& stunCode);

} // namespace ModSelfKillStun
