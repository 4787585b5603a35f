#include "forms/ModRidTextMenu.h"

#include <QVariant>
#include <QWidget>

namespace ModRidTextMenu {

namespace {
// The policy a hooked box had before, kept on the box itself.
constexpr const char* kOldPolicy = "ridTextMenuOldPolicy";
} // namespace

int HookTextMenu(QWidget* box) {
    if (!box) return 0;
    if (!box->property(kOldPolicy).isValid())
        box->setProperty(kOldPolicy, static_cast<int>(box->contextMenuPolicy()));
    box->setContextMenuPolicy(Qt::PreventContextMenu);
    return 0;
}

int UnHookTextMenu(QWidget* box) {
    if (!box) return 0;
    const QVariant old = box->property(kOldPolicy);
    if (!old.isValid()) return 0;
    box->setContextMenuPolicy(static_cast<Qt::ContextMenuPolicy>(old.toInt()));
    box->setProperty(kOldPolicy, QVariant());
    return 0;
}

} // namespace ModRidTextMenu
