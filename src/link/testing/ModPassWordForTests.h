#pragma once
// For tests, benchmarks and fuzzing only: the entered password forgotten between
// cases (defined in link/ModPassWord.cpp; the program never needs it).

namespace ModPassWord {

// Overwrites and clears gInputPassWord and clears gPassWordEntered.
void ClearPassWord();

} // namespace ModPassWord
