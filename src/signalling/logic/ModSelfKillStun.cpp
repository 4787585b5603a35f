/*
 * Separates the kill and stun codes from the own ID and from each other by raising last digits.
 */
#include "signalling/logic/ModSelfKillStun.h"

#include "core/ModShowFreFun.h"
#include "core/records/FixedStr.h"

namespace ModSelfKillStun {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

void BumpIfEqual(const std::string& reference, std::string& code) {
    if (code.empty() || reference.empty() || code != reference) return;
    const int v = HexValue(code.back());
    if (v < 0) return;
    // The table holds capitals, so a lower-case digit comes back as a capital: a becomes B.
    code.back() = "0123456789ABCDEF"[(v + 1) % 16];
}

void MakeCodesDiffer(const std::string& ownId, std::string& killCode, std::string& stunCode) {
    const std::string id = ModShowFreFun::CutNullStr(ownId);
    std::string k = ModShowFreFun::CutNullStr(killCode);
    std::string s = ModShowFreFun::CutNullStr(stunCode);
    BumpIfEqual(id, k);
    BumpIfEqual(id, s);
    // Compared with the kill code after its own change: ID 123, kill 123 and stun 124 give 124 and
    // 125.
    BumpIfEqual(k, s);
    killCode = k;
    stunCode = s;
}

} // namespace ModSelfKillStun
