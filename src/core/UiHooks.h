#pragma once
// Redraws of the main window that the data operations ask for. The logic calls
// them through these hooks so that it needs no window; the main window fills
// them when it is built. An empty hook does nothing.

#include <functional>

struct MainWindowHooks {
    std::function<void()> ReShowListByData;      // channel grid
    std::function<void()> ReShowRadioListByData; // FM receiver grid
    std::function<void()> ReShowAMListByData;    // AM receiver grid
    std::function<void()> LoadShowByModel;       // model-dependent lists, menus and tree
};

// The hooks in force for the whole run.
MainWindowHooks& frmMainHooks();

namespace UiHooks {
// Calls a hook when it is set.
inline void Call(const std::function<void()>& hook) {
    if (hook) hook();
}
// Redraws the channel, FM and AM grids.
void ReShowAllLists();
} // namespace UiHooks
