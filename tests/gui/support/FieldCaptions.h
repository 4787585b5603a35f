#pragma once
// What a screen reader can say of a window's fields: each list, spin box, text
// box, slider, table and caption-less tick is to be told by its caption, never by
// its value alone. Qt on Linux names a list by its chosen item; a screen reader
// says a field's caption through the field's "labelled by" relation (a label
// beside it that has it as buddy) or through a name of the field's own.
//
// A field passes when
// - it is labelled by a shown label with a text that is not the field's value,
//   standing beside it (left on the same line, or right above it), or
// - it is labelled by its frame and is the only field of that frame, or
// - it is labelled by nothing and has a name of its own (its accessible name,
//   read as its name) that is not its value.
// Tables and lists of items pass only by a name of their own.
//
// An option button is told with its group: it stands in a frame with a title
// (a screen reader says the frame's title as its group), or its own name says
// its caption after the group's ("RX Frequency Increase"). No two option
// buttons or ticks of a window are read alike.
//
// Nothing stands shown out of sight: a control that the window does not show
// (outside it, or outside the part of it that it stands in) is hidden, so that
// neither Tab nor a screen reader reaches what nobody can see.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace FieldCaptions {

// A caption as it is read: without access-key marks, lines joined by a blank.
inline QString Plain(QString text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out.simplified();
}

// A field a person operates or reads, whose caption a screen reader must say.
inline bool IsField(const QWidget* w) {
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return true;
    if (qobject_cast<const QLineEdit*>(w)) {
        const QWidget* owner = w->parentWidget();
        return !qobject_cast<const QComboBox*>(owner) && !qobject_cast<const QAbstractSpinBox*>(owner);
    }
    if (qobject_cast<const QAbstractSlider*>(w)) return !qobject_cast<const QScrollBar*>(w);
    if (qobject_cast<const QAbstractItemView*>(w)) {
        // A list's drop-down part belongs to the list; a header to its table.
        for (const QObject* up = w->parent(); up; up = up->parent())
            if (qobject_cast<const QComboBox*>(up)) return false;
        return !qobject_cast<const QHeaderView*>(w);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->text().trimmed().isEmpty();
    return false;
}

inline bool IsTable(const QWidget* w) {
    return qobject_cast<const QAbstractItemView*>(w) != nullptr;
}

// The field's value as a screen reader reads it.
inline QString ValueOf(QWidget* w, QAccessibleInterface* face) {
    if (IsTable(w)) return {}; // a table has cells, no value of its own
    if (auto* combo = qobject_cast<QComboBox*>(w)) return Plain(combo->currentText());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return Plain(spin->text());
    if (auto* box = qobject_cast<QLineEdit*>(w)) return Plain(box->text());
    return face ? Plain(face->text(QAccessible::Value)) : QString();
}

inline QRect InWindow(const QWidget* w, const QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Whether the label stands where a sighted user reads it as the field's caption:
// on its left on the same line, or right above it.
inline bool StandsBeside(const QLabel* label, const QWidget* field) {
    constexpr int kNearLeft = 140;
    constexpr int kNearAbove = 40;
    const QWidget* window = field->window();
    const QRect f = InWindow(field, window);
    const QRect l = InWindow(label, window);
    const int toLeft = f.left() - (l.right() + 1);
    // (A field of several lines has its caption beside its first line.)
    const bool sameLine = (l.top() <= f.center().y() && f.center().y() <= l.bottom()) ||
                          (f.top() <= l.center().y() && l.center().y() <= f.bottom());
    const bool left = sameLine && toLeft >= -2 && toLeft < kNearLeft;
    const int toTop = f.top() - (l.bottom() + 1);
    const bool above = l.left() < f.right() && l.right() > f.left() && toTop >= -2 && toTop < kNearAbove;
    return left || above;
}

// The shown fields directly inside a frame (not inside a frame within it).
inline int FieldsOfFrame(const QGroupBox* frame) {
    int n = 0;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!w->isVisible() || !IsField(w)) continue;
        const QWidget* up = w->parentWidget();
        while (up && up != frame && !qobject_cast<const QGroupBox*>(up))
            up = up->parentWidget();
        if (up == frame) ++n;
    }
    return n;
}

// What a screen reader says as the field's caption; empty when it would say its
// value only. `why` tells what is missing. A screen reader takes the caption
// from the "labelled by" relation first (Qt gives a field the relation to a label
// that has it as buddy, and to the frame it stands in); a name of the field's own
// counts only where no such relation speaks instead.
inline QString Caption(QWidget* w, QString* why = nullptr) {
    auto fault = [why](const QString& what) {
        if (why && why->isEmpty()) *why = what;
        return QString();
    };
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    if (!face) return fault(QStringLiteral("no accessible face"));
    const QString value = ValueOf(w, face);
    const QString own = Plain(w->accessibleName());

    bool labelled = false;
    QString byFrame;
    for (const auto& rel : face->relations(QAccessible::Label)) {
        QObject* by = rel.first ? rel.first->object() : nullptr;
        if (auto* label = qobject_cast<QLabel*>(by)) {
            const QString text = Plain(label->text());
            if (!label->isVisible() || text.isEmpty()) continue;
            labelled = true;
            if (text == value) {
                fault(QStringLiteral("labelled by its value \"%1\"").arg(text));
                continue;
            }
            if (!StandsBeside(label, w)) {
                fault(QStringLiteral("labelled by \"%1\", which stands elsewhere").arg(text));
                continue;
            }
            return text;
        }
        if (auto* frame = qobject_cast<QGroupBox*>(by)) {
            const QString text = Plain(frame->title());
            if (text.isEmpty()) continue;
            labelled = true;
            if (FieldsOfFrame(frame) == 1 && text != value)
                byFrame = text;
            else
                fault(own.isEmpty()
                          ? QStringLiteral("only its frame \"%1\" names it, among other fields").arg(text)
                          : QStringLiteral("its name \"%1\" is hidden by its frame's \"%2\", which "
                                           "other fields share")
                                .arg(own, text));
        }
    }
    if (!byFrame.isEmpty()) return byFrame;
    if (labelled) return {};

    if (!own.isEmpty()) {
        if (Plain(face->text(QAccessible::Name)) != own)
            return fault(
                QStringLiteral("its name \"%1\" is read as \"%2\"").arg(own, face->text(QAccessible::Name)));
        if (own == value) return fault(QStringLiteral("its name repeats its value \"%1\"").arg(value));
        return own;
    }
    if (IsTable(w)) return fault(QStringLiteral("a table without a name"));
    return fault(value.isEmpty() ? QStringLiteral("no caption")
                                 : QStringLiteral("read by its value \"%1\" only").arg(value));
}

// Identifies a field in a report: its window's name and its own.
inline QString Key(const QWidget* w) {
    QString path = w->objectName();
    if (path.isEmpty()) path = QString::fromLatin1(w->metaObject()->className());
    return w->window()->objectName() + QLatin1Char('.') + path;
}

// What a screen reader says for an option button or a tick: the title of the
// frame it stands in, if any, then its name.
inline QString ButtonSaid(QAbstractButton* button) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
    const QString name = face ? Plain(face->text(QAccessible::Name)) : QString();
    const auto* frame = qobject_cast<const QGroupBox*>(button->parentWidget());
    const QString group = frame ? Plain(frame->title()) : QString();
    return group.isEmpty() ? name : group + QLatin1Char(' ') + name;
}

// Why an option button is told without its group; empty when it is told with
// it (and for any other button).
inline QString GroupFault(QAbstractButton* button) {
    const QString caption = Plain(button->text());
    const QString said = ButtonSaid(button);
    if (!qobject_cast<QRadioButton*>(button) || (said != caption && said.contains(caption))) return {};
    return QStringLiteral("an option button read as \"%1\", without its group").arg(said);
}

// Another of the buttons that is read as this one is; null when none.
inline QAbstractButton* ReadAlike(QAbstractButton* button, const QList<QAbstractButton*>& others) {
    for (QAbstractButton* other : others)
        if (other != button && ButtonSaid(other) == ButtonSaid(button)) return other;
    return nullptr;
}

// The part of the widget that its window shows: its rectangle, cut by the
// window and by every widget it stands in.
inline QRect SeenPart(const QWidget* w) {
    const QWidget* window = w->window();
    QRect seen = InWindow(w, window) & window->rect();
    for (const QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        seen &= InWindow(up, window);
    return seen;
}

// A control that a person operates or reads: a field, a button, a caption.
inline bool IsControl(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
    return IsField(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w);
}

// Content scrolled out of its view (a cell editor over a cell scrolled away) is
// in sight again once scrolled back.
inline bool InScrolledView(const QWidget* w) {
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up))
            if (area->viewport()->isAncestorOf(w)) return true;
    return false;
}

// Checks the fields the window shows now that were not checked before; adds a
// line per field without a caption, per option button without its group, per
// option button or tick read as another is, and per control shown out of sight
// to `faults`.
inline void CheckShown(QWidget* window, QSet<QString>& checked, QStringList& faults) {
    // The option buttons and the captioned ticks shown.
    QList<QAbstractButton*> choices;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if ((qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) && !IsField(b) &&
            b->isVisible() && b->window() == window)
            choices << b;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != window) continue;
        const QString key = Key(w);
        if (IsControl(w) && !InScrolledView(w) && SeenPart(w).isEmpty() &&
            !checked.contains(QStringLiteral("sight:") + key)) {
            checked.insert(QStringLiteral("sight:") + key);
            const bool tab = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
            faults << key + QStringLiteral(": shown out of sight, where %1 reach it")
                                .arg(tab ? QStringLiteral("Tab and a screen reader")
                                         : QStringLiteral("a screen reader"));
        }
        if (auto* choice = qobject_cast<QAbstractButton*>(w); choice && choices.contains(choice)) {
            if (!checked.contains(key)) {
                checked.insert(key);
                if (const QString why = GroupFault(choice); !why.isEmpty())
                    faults << key + QStringLiteral(": ") + why;
            }
            const QAbstractButton* alike = ReadAlike(choice, choices);
            if (alike && !checked.contains(QStringLiteral("alike:") + key)) {
                checked.insert(QStringLiteral("alike:") + key);
                faults << key + QStringLiteral(": read as \"%1\", as %2 is")
                                    .arg(ButtonSaid(choice), alike->objectName());
            }
            continue;
        }
        if (!IsField(w) || checked.contains(key)) continue;
        checked.insert(key);
        QString why;
        if (Caption(w, &why).isEmpty()) faults << key + QStringLiteral(": ") + why;
    }
}

// Runs `check` on the window as it is, then once with each page of every tab set shown.
inline void OnEveryPage(QWidget* window, const std::function<void()>& check) {
    check();
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check();
        }
        tabs->setCurrentIndex(was);
    }
}

// Checks the window's fields on every page of every tab set in turn.
inline void CheckAllPages(QWidget* window, QSet<QString>& checked, QStringList& faults) {
    OnEveryPage(window, [&] { CheckShown(window, checked, faults); });
}

} // namespace FieldCaptions
