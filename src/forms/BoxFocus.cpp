/*
 * Watches a box through an event filter and turns Enter and focus changes into signals, a move of
 * the focus or a selected text. Of looks for the adapter among the box's direct children before
 * making one, so repeated calls share it and its signals. An editable list's line edit is watched
 * too, but gotFocus and lostFocus follow events of the box itself.
 */
#include "forms/BoxFocus.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QString>
#include <QTimer>

BoxFocus::BoxFocus(QWidget* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
    // Make a list editable before its first Of call, as its line edit is looked up here alone.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
}

BoxFocus* BoxFocus::Of(QWidget* box) {
    if (auto* existing = box->findChild<BoxFocus*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    return new BoxFocus(box);
}

void BoxFocus::MoveOn(QWidget* from) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // This Tab press passes through eventFilter again, which lets it go on because it acts on
    // Return and Enter.
    QCoreApplication::sendEvent(from, &tab);
}

bool BoxFocus::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) break;
        if (auto* combo = qobject_cast<QComboBox*>(box_);
            combo && combo->view() && combo->view()->isVisible())
            break; // Enter chooses in an open list
        if (isSignalConnected(QMetaMethod::fromSignal(&BoxFocus::enterPressed)))
            emit enterPressed();
        else
            MoveOn(box_);
        return true;
    }
    case QEvent::FocusIn:
        if (watched == box_) {
            if (auto* edit = qobject_cast<QLineEdit*>(box_)) {
                // After the mouse press that gave the focus has placed the cursor.
                QPointer<QLineEdit> guard(edit);
                // The edit is the timer's context, so the call lapses with it; the focus may also
                // have moved on by then.
                QTimer::singleShot(0, edit, [guard] {
                    if (guard && guard->hasFocus()) guard->selectAll();
                });
                edit->selectAll();
            }
            emit gotFocus();
        }
        break;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == box_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit lostFocus();
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
