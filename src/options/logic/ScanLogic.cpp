/*
 * Turns the scan record into list positions and back. Show fills a View from the working copy,
 * ChangePriorityMode and ChooseRevert keep the revert byte in step while editing, and Store reads
 * the View into a new record. The revert byte holds an entry of the full list, while the control
 * holds a place in the shorter RevertOffered. Store must get the same channel list as Show,
 * because it turns positions back into numbers through it.
 */
#include "options/logic/ScanLogic.h"

#include "core/ListIndex.h"
#include "core/ModFunLang.h"
#include "core/ModPubFun.h"
#include "core/Numbers.h"

#include <algorithm>

namespace ScanLogic {

namespace {

std::string ScanText(long id) {
    return ModFunLang::GetLangText(id);
}

std::vector<std::string> Tenths(int first, int count) {
    std::vector<std::string> items;
    for (int k = 0; k < count; ++k)
        items.push_back(Numbers::Format((first + k) / 10.0, "0.0"));
    return items;
}

// A list's selected index as its byte (no selection counts as the first item).
uint8_t IndexByte(int index, int plus = 0) {
    // Negative indexes become 0 before plus is added, so no selection with plus 2 gives 2 and not
    // 1.
    return static_cast<uint8_t>(std::clamp(std::max(index, 0) + plus, 0, 255));
}

} // namespace

std::vector<std::string> ScanModeItems() {
    return {ScanText(2430), ScanText(2431)};
}

std::vector<std::string> PriorityModeItems() {
    const std::string p = ScanText(2403);
    return {ScanText(2430), p + "1", p + "2", p + "1" + " + " + p + "2"};
}

std::vector<std::string> FullRevertItems() {
    const std::string p = ScanText(2403);
    const std::string talkback = ScanText(2433);
    // RevertChoices and the stored revert byte refer to these entries by position, so a change of
    // order changes what a record means.
    return {ScanText(2432),
            ScanText(2432) + " + " + talkback,
            p + "1",
            p + "2",
            ScanText(2434),
            ScanText(2435),
            p + "1 + " + talkback,
            p + "2 + " + talkback};
}

std::vector<std::string> LookBackItems() {
    return Tenths(5, 46);
}

std::vector<std::string> ResumeDelayItems() {
    return Tenths(1, 50);
}

std::vector<std::string> ScanTypeItems() {
    return {ScanText(2436), ScanText(2437), ScanText(2438), ScanText(2439)};
}

std::vector<std::string> WaitTimeItems() {
    std::vector<std::string> items;
    // Item k stands for the stored byte k + 2: byte 2 shows 50 and byte 255 shows 6375, the last
    // that fits.
    for (int k = 0; k <= 253; ++k)
        items.push_back(std::to_string((k + 2) * 25));
    return items;
}

std::vector<std::string> PriorityChannelItems(const TChannelArray& channels, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < std::clamp(count, 0, kMaxChannels); ++i) {
        const int no = channels[static_cast<std::size_t>(i)].No;
        if (no >= 1 && no <= 200) ModPubFun::AddComboItem(items, std::to_string(no));
    }
    // Compared as numbers, since text order would put 10 before 2; stoi cannot fail because the
    // items come from to_string.
    std::ranges::sort(items, {}, [](const std::string& no) { return std::stoi(no); });
    return items;
}

std::vector<int> RevertChoices(int priorityModeIndex) {
    // Entries 2 and 6 need priority channel 1 and entries 3 and 7 need channel 2; the other four
    // are offered in each known mode.
    switch (priorityModeIndex) {
    case 0:
        return {0, 1, 4, 5};
    case 1:
        return {0, 1, 2, 4, 5, 6};
    case 2:
        return {0, 1, 3, 4, 5, 7};
    case 3:
        return {0, 1, 2, 3, 4, 5, 6, 7};
    default:
        return {};
    }
}

int RevertShown(const std::vector<int>& offered, int revert) {
    if (offered.empty()) return -1;
    const int wanted = ListIndex::HasItem(revert, kRevertCount) ? revert : 0;
    // With mode 2 offering 0, 1, 3, 4, 5, 7, entry 7 is at place 5, while entry 2 is missing and
    // gives place 0.
    const auto it = std::find(offered.begin(), offered.end(), wanted);
    return it == offered.end() ? 0 : static_cast<int>(it - offered.begin());
}

Enables EnabledByMode(int scanModeIndex, int priorityModeIndex) {
    Enables e;
    e.Combo[0] = true;
    if (scanModeIndex != 1) return e; // scan off: only the scan mode can be changed
    for (int i = 1; i < kComboCount; ++i)
        e.Combo[static_cast<std::size_t>(i)] = true;
    e.Check = true;
    // No selection (a negative index) counts as using both channels, so neither list is locked.
    const bool first = priorityModeIndex == 1 || priorityModeIndex == 3 || priorityModeIndex < 0;
    const bool second = priorityModeIndex == 2 || priorityModeIndex == 3 || priorityModeIndex < 0;
    e.Combo[2] = e.Combo[3] = first;
    e.Combo[4] = e.Combo[5] = second;
    return e;
}

namespace {

// Needs RevertOffered filled for the current mode first. The byte is rewritten from the place
// shown, so a choice the mode lacks becomes entry 0; an empty list also stores 0.
void FollowRevert(TScanData& edit, View& view) {
    view.Index[6] = RevertShown(view.RevertOffered, edit.RevertChannel);
    edit.RevertChannel =
        view.Index[6] < 0 ? uint8_t{0}
                          : static_cast<uint8_t>(view.RevertOffered[static_cast<std::size_t>(view.Index[6])]);
}

int ChannelShown(const std::vector<std::string>& items, uint8_t stored) {
    return ModPubFun::SetComboTextIndex(items, std::to_string(stored + 1));
}

} // namespace

View Show(TScanData& edit, const std::vector<std::string>& channelItems) {
    View v;
    v.Index[0] = ListIndex::Shown(edit.ScanMode, 2);
    v.Index[1] = ListIndex::Shown(edit.PriorityMode, 4);
    v.RevertOffered = RevertChoices(v.Index[1]);
    FollowRevert(edit, v);
    v.Index[2] = ChannelShown(channelItems, edit.PriorityChannel1);
    v.Index[3] = -1;
    v.Index[4] = ChannelShown(channelItems, edit.PriorityChannel2);
    v.Index[5] = -1;
    v.Index[7] = ListIndex::Shown(edit.LookBackTimeA, 46);
    v.Index[8] = ListIndex::Shown(edit.LookBackTimeB, 46);
    v.Index[9] = ListIndex::Shown(edit.RxResumeDelay, 50);
    v.Index[10] = ListIndex::Shown(edit.TxResumeDelay, 50);
    v.Index[11] = ListIndex::Shown(edit.ScanType, 4);
    v.Index[12] = ListIndex::Shown(edit.WaitTime, 254, 0, 2);
    if (edit.EntryTone > 1) edit.EntryTone = 0;
    v.EntryTone = edit.EntryTone == 1;
    return v;
}

// The priority mode byte itself is not written here; Store takes it from the View. Going from mode
// 1 to 3 with revert entry 6 moves the place from 5 to 6 and keeps the byte.
View ChangePriorityMode(TScanData& edit, const View& view, int priorityModeIndex) {
    View v = view;
    v.Index[1] = priorityModeIndex;
    v.RevertOffered = RevertChoices(priorityModeIndex);
    FollowRevert(edit, v);
    return v;
}

void ChooseRevert(TScanData& edit, const View& view, int shownIndex) {
    const bool listed = shownIndex >= 0 && shownIndex < static_cast<int>(view.RevertOffered.size());
    edit.RevertChannel =
        listed ? static_cast<uint8_t>(view.RevertOffered[static_cast<std::size_t>(shownIndex)]) : uint8_t{0};
}

TScanData Store(const TScanData& edit, const View& controls, const std::vector<std::string>& channelItems) {
    TScanData s = edit;
    const auto& ix = controls.Index;
    s.ScanMode = IndexByte(ix[0]);
    s.PriorityMode = IndexByte(ix[1]);
    // Undoes ChannelShown: item 200 is stored as 199, and no selection counts as channel 1, stored
    // as 0.
    const auto channel = [&](int index) {
        const bool listed = index >= 0 && index < static_cast<int>(channelItems.size());
        const int32_t no =
            listed ? ModPubFun::GetLongOrDefault(channelItems[static_cast<std::size_t>(index)], 1) : 1;
        return static_cast<uint8_t>(std::clamp(no - 1, 0, 255));
    };
    s.PriorityChannel1 = channel(ix[2]);
    s.PriorityChannel2 = channel(ix[4]);
    // The place is read against controls.RevertOffered, so that list must belong to the mode in
    // ix[1].
    ChooseRevert(s, controls, ix[6]);
    s.LookBackTimeA = IndexByte(ix[7]);
    s.LookBackTimeB = IndexByte(ix[8]);
    s.RxResumeDelay = IndexByte(ix[9]);
    s.TxResumeDelay = IndexByte(ix[10]);
    s.ScanType = IndexByte(ix[11]);
    s.WaitTime = IndexByte(ix[12], 2);
    s.EntryTone = controls.EntryTone ? 1 : 0;
    return s;
}

} // namespace ScanLogic
