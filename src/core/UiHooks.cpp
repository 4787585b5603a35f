/*
 * Keeps one shared hook set, built on first use, and redraws the grids through it.
 */
#include "core/UiHooks.h"

MainWindowHooks& frmMainHooks() {
    static MainWindowHooks hooks;
    return hooks;
}

namespace UiHooks {
void ReShowAllLists() {
    Call(frmMainHooks().ReShowListByData);
    Call(frmMainHooks().ReShowRadioListByData);
    Call(frmMainHooks().ReShowAMListByData);
}
} // namespace UiHooks
