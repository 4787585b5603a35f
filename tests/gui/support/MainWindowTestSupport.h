#pragma once
// Small reads of the main window the main-window tests share: the tree's keys,
// a list's items, a language text, the build's model, the first channel, a menu
// item by its name; the grids (mainwindow/testing).
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "mainwindow/testing/MainGridsForTests.h"

#include <QAction>
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <string>

namespace MainWindowTest {

// The key of the tree's root, then the keys of its children in order.
inline QStringList TreeKeys(QTreeWidget* tree) {
    QStringList keys;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    keys << root->data(0, Qt::UserRole).toString();
    for (int i = 0; i < root->childCount(); ++i)
        keys << root->child(i)->data(0, Qt::UserRole).toString();
    return keys;
}

inline QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QString Lang(int id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

inline std::string Build() {
    return std::string(Edition::CurrentProfile().BuildModel);
}

// Channel 1 (the first default channel) with a signalling entry and a bandwidth.
inline TChannel& FirstChannel() {
    return gChannel[0];
}

} // namespace MainWindowTest

// A menu item of the main window, by its name (null when the window has none).
inline QAction* MenuItem(const QWidget& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
}
inline QAction* MenuItem(const QWidget* window, const char* name) {
    return MenuItem(*window, name);
}
