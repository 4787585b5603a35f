#pragma once
// Focus and Enter handling of the signalling dialogs' boxes: a box may select its
// whole text when it gets the focus, react when it loses the focus, and turn
// Enter into a move to the next control (or into its own action), so that Enter
// never presses the dialog's default button from inside a box.

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QTableWidget;
class QWidget;

namespace SignallingForms {

class BoxEvents : public QObject {
    Q_OBJECT

public:
    explicit BoxEvents(QWidget* box);

    std::function<void()> Enter;     // Enter pressed; empty: the focus moves on as with Tab
    std::function<void()> GotFocus;  // after the text was selected
    std::function<void()> LostFocus; // the focus went to another control of the program

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* box_;
};

// The events object of a box (made and installed on the first call).
BoxEvents* Events(QWidget* box);

// Moves the focus from the widget to the next control, as the Tab key does.
void FocusNext(QWidget* from);

// Makes cell (row, col) (0-based) the grid's current cell while its dialog
// loads, without telling the dialog's cell handler. A grid with no current cell
// makes its first cell current when it takes the focus, and the dialog would
// open an editor there and store that cell on the next move though the user
// never entered it; with a current cell already set, taking the focus opens
// nothing.
void StartGridOnCell(QTableWidget* grid, int row, int col);

} // namespace SignallingForms
