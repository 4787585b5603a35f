#pragma once
// Text boxes whose right button opens no edit menu. The request is swallowed
// here (Qt::PreventContextMenu), not passed to the parent, so no menu of the
// window opens in its place either.

class QWidget;

namespace ModRidTextMenu {

// Stops the box's context menu; returns 0.
int HookTextMenu(QWidget* box);
// Gives a hooked box the context menu it had before; returns 0. A box that was
// never hooked is left as it is.
int UnHookTextMenu(QWidget* box);

} // namespace ModRidTextMenu
