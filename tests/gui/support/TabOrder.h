#pragma once
// Tabbing through a window as a keyboard user does, and what it should meet.
//
// The stops are the controls Tab can reach: shown, enabled, taking the focus by
// Tab (of a group of option buttons only the one last in focus: Qt takes the
// others out of the round, and the arrow keys move within the group). The
// window's buttons are the push buttons of its bottom row, those that stand
// below every other stop; every other stop is a field (a button among the
// fields, such as one that opens a part of the dialog, is read where it stands).
//
// Tab is right when, pressed from the first field (the stop after the last
// button) until the focus comes back,
// - it reaches every stop once;
// - it reaches the fields first and the buttons last;
// - it follows reading order: it never goes back up a column, nor back left
//   along a line. Of two stops one above the other, where the lower one's left
//   end stands under the upper one (as down a column), the upper one comes
//   first; of two on one line (the middle of one lies within the height of the
//   other), the one on the left comes first. A window read down each column,
//   column after column, passes, and so does one read row by row; a zigzag
//   between columns fails, and so does a jump back up;
// - it reaches the stops of a frame one after another.
// A tick or an option button stands where its box and caption are drawn, not
// where its widget's spare width reaches.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace TabOrder {

// A stop's name in a report.
inline QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The controls of the window Tab can reach now, in no particular order.
inline QList<QWidget*> Stops(QWidget* window) {
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisible() && w->isEnabled())
            stops << w;
    return stops;
}

// Where the stop stands in the window: a tick or an option button as far as its
// box and caption reach.
inline QRect Place(const QWidget* w) {
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        r.setWidth(std::min(r.width(), w->sizeHint().width()));
    return r;
}

inline bool IsButton(const QWidget* w, const QList<QWidget*>& stops) {
    if (!qobject_cast<const QPushButton*>(w)) return false;
    const QRect b = Place(w);
    return std::all_of(stops.begin(), stops.end(), [&](const QWidget* other) {
        return qobject_cast<const QPushButton*>(other) || Place(other).bottom() < b.top();
    });
}

// True when reading order puts `a` before `b`: `b` stands below `a` with its
// left end under `a`, or right of `a` on one line with it.
inline bool ReadBefore(const QRect& a, const QRect& b) {
    constexpr int kSlack = 2; // boxes drawn a pixel over each other
    const bool under =
        a.left() <= b.left() && b.left() < a.right() - kSlack && a.bottom() <= b.top() + kSlack;
    const bool oneLine = (a.top() <= b.center().y() && b.center().y() <= a.bottom()) ||
                         (b.top() <= a.center().y() && a.center().y() <= b.bottom());
    return under || (oneLine && a.right() <= b.left() + kSlack);
}

// Presses Tab from the focus until the focus comes back to where it started;
// the stops reached, from the one after the last button (the first field).
// Empty when the focus never comes back.
// `reached`, when given, is called after each Tab with the control reached.
inline QList<QWidget*> TabRound(QWidget* window, int most,
                                const std::function<void(QWidget*)>& reached = {}) {
    QWidget* start = QApplication::focusWidget();
    if (const QList<QWidget*> stops = Stops(window); !stops.contains(start)) {
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
            if (stops.contains(w)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        start = QApplication::focusWidget();
    }
    if (!start) return {};
    QList<QWidget*> round{start};
    for (int n = 0; n < most; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (reached) reached(now);
        if (now == start) {
            const QList<QWidget*> stops = Stops(window);
            qsizetype last = -1;
            for (qsizetype i = 0; i < round.size(); ++i)
                if (IsButton(round[i], stops)) last = i;
            std::rotate(round.begin(), round.begin() + (last + 1) % round.size(), round.end());
            return round;
        }
        round << now;
    }
    return {};
}

// Tabs through the window as it is shown now; adds a line per fault to `faults`.
inline void Check(QWidget* window, QStringList& faults) {
    const QString where = window->objectName() + QLatin1Char(' ');
    const QList<QWidget*> round = TabRound(window, static_cast<int>(Stops(window).size()) + 2);
    if (round.isEmpty()) {
        faults << where + QStringLiteral("Tab never comes back to where it started");
        return;
    }
    const QList<QWidget*> stops = Stops(window); // the option buttons settled by the round
    const qsizetype before = faults.size();
    for (QWidget* w : stops)
        if (round.count(w) != 1)
            faults << where + Name(w) + QStringLiteral(" reached %1 times").arg(round.count(w));
    for (QWidget* w : round)
        if (!stops.contains(w)) faults << where + Name(w) + QStringLiteral(" reached, though no stop");

    bool buttons = false;
    for (QWidget* w : round) {
        if (IsButton(w, stops))
            buttons = true;
        else if (buttons)
            faults << where + Name(w) + QStringLiteral(" reached after the buttons");
    }
    for (qsizetype i = 0; i < round.size(); ++i)
        for (qsizetype j = i + 1; j < round.size(); ++j)
            if (ReadBefore(Place(round[j]), Place(round[i])))
                faults << where + Name(round[j]) + QStringLiteral(" is read before ") + Name(round[i]) +
                              QStringLiteral(" but reached after it");
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        qsizetype first = -1, last = -1, inside = 0;
        for (qsizetype i = 0; i < round.size(); ++i)
            if (frame->isAncestorOf(round[i])) {
                if (first < 0) first = i;
                last = i;
                ++inside;
            }
        if (inside > 0 && last - first + 1 != inside)
            faults << where + QStringLiteral("the stops of ") + Name(frame) +
                          QStringLiteral(" are not reached one after another");
    }
    if (faults.size() > before) {
        QStringList names;
        for (QWidget* w : round)
            names << Name(w);
        faults << where + QStringLiteral("Tab: ") + names.join(QLatin1Char(' '));
    }
}

} // namespace TabOrder
