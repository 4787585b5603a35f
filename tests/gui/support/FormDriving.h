#pragma once
// Driving forms in the form tests as a user does: a list chosen with the arrow
// keys, a box typed again, a window made active, and a modal dialog handled as
// soon as it has opened.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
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

// Shows the window at least this large and makes it the active one (focus
// changes then reach its boxes); false when it does not become active.
inline bool Activate(QWidget& window, QSize atLeast = {}) {
    window.resize(window.sizeHint().expandedTo(atLeast));
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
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
