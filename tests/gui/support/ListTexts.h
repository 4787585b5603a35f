#pragma once
// What a screen reader reads as a list's value: its text. Every list offers its
// chosen item as read-only text, selected, and tells of a new choice as a change
// of that text (the new item put in); its caption (the label it is labelled by,
// or a name of its own) stays what it was and is never its value.

#include "support/AccessibleEvents.h"
#include "support/FieldCaptions.h"

#include <QAccessible>
#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTest>

namespace ListTexts {

// The list's text as assistive technology reads it; `ok` is false when it offers none.
inline QString TextOf(QComboBox* list, bool* ok) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    QAccessibleTextInterface* text = face ? face->textInterface() : nullptr;
    *ok = text != nullptr;
    return text ? text->text(0, text->characterCount()) : QString();
}

// Checks the list: its text is its chosen item; an item chosen with the arrow
// keys (an enabled list of more than one item) becomes its text and is told as
// a change of the text, and its caption stays. The list is left as it was found
// (the keys back). Returns what is wrong, or nothing.
inline QString Check(QComboBox* list, AccessibleEvents& log) {
    bool ok = false;
    const QString text = TextOf(list, &ok);
    if (!ok) return QStringLiteral("offers no text");
    if (text != list->currentText())
        return QStringLiteral("reads \"%1\" as its text, its chosen item is \"%2\"")
            .arg(text, list->currentText());
    if (!list->isEnabled() || list->count() < 2) return {};

    const QString caption = FieldCaptions::Caption(list);
    const int was = list->currentIndex();
    const bool down = was < list->count() - 1;
    log.events.clear();
    QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up);
    if (list->currentIndex() == was) return {}; // (no other item may be chosen: a rule refused it)
    const QString chosen = list->currentText();
    QString fault;
    const QString now = TextOf(list, &ok);
    if (now != chosen)
        fault = QStringLiteral("reads \"%1\" as its text after \"%2\" was chosen").arg(now, chosen);
    else if (!log.TextChanges(list).contains(QStringLiteral(" -> ") + chosen))
        fault = QStringLiteral("did not tell of its new text \"%1\" (told: %2)")
                    .arg(chosen, log.TextChanges(list).join(QStringLiteral(", ")));
    else if (const QString after = FieldCaptions::Caption(list); after != caption)
        fault = QStringLiteral("its caption \"%1\" became \"%2\"").arg(caption, after);
    // The item chosen before, by the keys back.
    if (list->isVisible() && list->isEnabled()) QTest::keyClick(list, down ? Qt::Key_Up : Qt::Key_Down);
    return fault;
}

// Checks the lists the window shows now that were not checked before; adds a
// line per fault to `faults`.
inline void CheckShown(QWidget* window, QSet<QString>& checked, QStringList& faults, AccessibleEvents& log) {
    QList<QPointer<QComboBox>> lists;
    for (QComboBox* list : window->findChildren<QComboBox*>())
        lists << list;
    for (const QPointer<QComboBox>& list : lists) {
        // (A choice may hide a list, or close the window.)
        if (!list || !list->isVisible() || list->window() != window) continue;
        const QString key = FieldCaptions::Key(list) + QStringLiteral(" (text)");
        if (checked.contains(key)) continue;
        checked.insert(key);
        if (const QString fault = Check(list, log); !fault.isEmpty())
            faults << FieldCaptions::Key(list) + QStringLiteral(": ") + fault;
    }
}

} // namespace ListTexts
