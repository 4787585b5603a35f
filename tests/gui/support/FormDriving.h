#pragma once
// Driving forms in the form tests as a user does: a list chosen with the arrow
// keys, a box typed again, a check box clicked on its tick, a character without
// a key of its own typed, a window made active, and a modal dialog handled as
// soon as it has opened; and a list's items read.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace FormDriving {

// Moves the list's selection with the arrow keys until the item is chosen.
inline void Choose(QComboBox* combo, int index) {
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Gives the box the focus, deletes its text and types the new one.
inline void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Types the keys over the box's whole text where the focus is (no keys: the
// text is deleted with Backspace).
inline void Overtype(QLineEdit* box, const QString& keys) {
    box->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, keys);
}

// Gives the box the focus, waits until it has it, and types the keys over its
// whole text (no keys: Backspace).
inline void TypeOver(QLineEdit* box, const QString& keys) {
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    Overtype(box, keys);
}

// A click on the box's tick (a click beside a short caption misses the box).
inline void Click(QCheckBox* box) {
    QStyleOptionButton opt;
    opt.initFrom(box);
    const QRect tick = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, tick.center());
}

// A key press carrying a character that has no key of its own here.
inline void TypeChar(QWidget* w, const QString& ch) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
    QApplication::sendEvent(w, &release);
}

// The list's item texts in order.
inline QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Shows the window as it is and makes it the active one; false when it does not
// become active.
inline bool ShowActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Shows the window at least this large and makes it the active one (focus
// changes then reach its boxes); false when it does not become active.
inline bool Activate(QWidget& window, QSize atLeast = {}) {
    window.resize(window.sizeHint().expandedTo(atLeast));
    return ShowActive(window);
}

// Runs `act` on the modal dialog of type D once it is open. A dialog that `act`
// leaves open (a failed check) is closed, so that the test goes on.
template <class D> void WhenOpen(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenOpen<D>(act); // not open yet: look again
            return;
        }
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
}

} // namespace FormDriving
