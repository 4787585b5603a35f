#pragma once
// Focus and Enter of a box (a text box, or a list): a text box selects its whole
// text when it gets the focus, also after the mouse press that gave it the focus
// has placed the cursor; Enter moves the focus on to the next control, as Tab
// does, or runs the box's own action when something listens to enterPressed, so
// that Enter never presses the dialog's default button from inside a box (Enter
// in an open list still chooses its item). A form listens to gotFocus and
// lostFocus for what it does when a box is entered or left.

#include <QObject>

class QEvent;
class QWidget;

class BoxFocus : public QObject {
    Q_OBJECT

public:
    // The adapter of the box, made and installed on the first call (the box owns it).
    static BoxFocus* Of(QWidget* box);

signals:
    // Enter was pressed in the box (with no receiver the focus moves on).
    void enterPressed();
    // The box got the focus (its text is selected by then).
    void gotFocus();
    // The focus went to another control of the program (not to a popup list or
    // menu, not to another window).
    void lostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BoxFocus(QWidget* box);
    // Moves the focus from the widget to the next control, as the Tab key does.
    static void MoveOn(QWidget* from);

    QWidget* box_;
};
