/*
 * Attaches one event filter object to a box and turns its key and focus events into optional
 * callbacks. Events finds or makes that object, and the caller then sets Enter, GotFocus or
 * LostFocus on it. An Enter key that is handled here goes no further, while focus events go on to
 * the box after the callback.
 */
#include "signalling/BoxEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

namespace SignallingForms {

BoxEvents::BoxEvents(QWidget* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

bool BoxEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) break;
        if (auto* combo = qobject_cast<QComboBox*>(box_);
            combo && combo->view() && combo->view()->isVisible())
            break; // Enter chooses in an open list
        if (Enter)
            Enter();
        else
            FocusNext(box_);
        return true;
    }
    case QEvent::FocusIn:
        // The filter also sits on the line edit inside an editable list; focus events of that
        // inner edit do not run the callbacks.
        if (watched == box_) {
            if (auto* edit = qobject_cast<QLineEdit*>(box_)) {
                // After the mouse press that gave the focus has placed the cursor.
                QPointer<QLineEdit> guard(edit);
                QTimer::singleShot(0, edit, [guard] {
                    if (guard && guard->hasFocus()) guard->selectAll();
                });
                edit->selectAll();
            }
            if (GotFocus) GotFocus();
        }
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a popup or switching to another window also takes the focus, but the user has
        // not left the box, so LostFocus does not run.
        if (watched == box_ && LostFocus && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            LostFocus();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

BoxEvents* Events(QWidget* box) {
    // The filter is a child of its box, so the box owns it and a second call finds it instead of
    // installing another.
    if (auto* existing = box->findChild<BoxEvents*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new BoxEvents(box);
}

void FocusNext(QWidget* from) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

void StartGridOnCell(QTableWidget* grid, int row, int col) {
    const QSignalBlocker quiet(grid);
    grid->setCurrentCell(row, col);
}

} // namespace SignallingForms
