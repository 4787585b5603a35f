#pragma once
// Parts of the options, scan and alert dialogs: a label before its control
// (the controls themselves are placed in twips, forms/Twips.h), filling and
// selecting lists without running their change handlers, and the keys and
// values of the power-on message boxes (both editions' options dialogs).

#include "forms/Twips.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <array>
#include <span>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace OptionForms {

// Sizes the label to its caption and puts its right edge `gap` twips left of
// the control, `drop` twips below the control's top.
void PlaceLabel(QLabel* label, const QWidget* control, double gap, double drop);

// Replaces the list's items (UTF-8 texts); nothing is selected afterwards and
// no change handler runs.
void FillList(QComboBox* combo, const std::vector<std::string>& items);

// Selects an item (-1: none) without running the change handler; an index
// outside the list selects nothing.
void SelectSilently(QComboBox* combo, int index);

// ---- keys

bool IsEnterKey(const QKeyEvent* key);

// ---- the power-on message: twelve one-character boxes

inline constexpr int kMessageBoxes = 12;

// What a key does in a message box: the clipboard keys are dropped; Enter
// moves the focus on; a character the radio shows (printable ASCII but "\" and
// "~") is typed over the box's text and the focus moves on; any other character
// is dropped; the control keys (Backspace, the arrows) pass to the box.
enum class MessageKey { Pass, Drop, MoveOn, TypeAndMoveOn };
MessageKey MessageBoxKey(const QKeyEvent* key);

// The message as the boxes show it, and what they give back: a box the user
// did not change gives back the byte it was shown (a byte the radio cannot show
// appears as a replacement mark and is kept while untouched), a changed box its
// character, an empty box nothing (a blank in the message).
class MessageShown {
public:
    // Shows the message's bytes (OptionLogic::MessageBoxes) without running handlers.
    void Show(std::span<QLineEdit* const> boxes, const std::array<std::string, kMessageBoxes>& bytes);
    std::array<std::string, kMessageBoxes> Read(std::span<QLineEdit* const> boxes) const;

private:
    std::array<std::string, kMessageBoxes> bytes_{};
    std::array<QString, kMessageBoxes> shown_{};
};

} // namespace OptionForms
