/*
 * Helpers for laying out labels, filling and selecting lists silently, and handling the power-on
 * message boxes. For a message box, MessageBoxKey sorts a key press into an action that the caller
 * carries out. MessageShown remembers what Show put into the boxes, so that Read can tell an
 * untouched box from an edited one.
 */
#include "options/OptionForms.h"

#include "forms/FormValues.h"
#include "options/logic/OptionLogic.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QSignalBlocker>

namespace OptionForms {

using Platform::TwipsToPixels;

// The control must already be in place, because the label's position is worked out from it.
void PlaceLabel(QLabel* label, const QWidget* control, double gap, double drop) {
    label->adjustSize();
    label->move(control->x() - label->width() - TwipsToPixels(gap), control->y() + TwipsToPixels(drop));
}

void FillList(QComboBox* combo, const std::vector<std::string>& items) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item));
    // Qt selects the first item added to an empty combo box, so the selection has to be cleared
    // after filling.
    combo->setCurrentIndex(-1);
}

void SelectSilently(QComboBox* combo, int index) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

bool IsEnterKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

namespace {

bool IsClipboardKey(const QKeyEvent* key) {
    // The last test also catches Ctrl with a further modifier, such as Shift, which the standard
    // shortcuts need not match.
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
           key->matches(QKeySequence::Cut) ||
           ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_C || key->key() == Qt::Key_V || key->key() == Qt::Key_X));
}

// The text a message box shows for a byte of the message.
QString MessageBoxText(const std::string& byte) {
    if (byte.empty()) return {};
    const auto c = static_cast<unsigned char>(byte[0]);
    return (c >= 32 && c <= 126) ? QString(QChar(c)) : QString(QChar(0xFFFD));
}

} // namespace

MessageKey MessageBoxKey(const QKeyEvent* key) {
    // Tested first: Ctrl+C may carry a control character as its text, which the test further down
    // would pass on to the box.
    if (IsClipboardKey(key)) return MessageKey::Drop;
    if (IsEnterKey(key)) return MessageKey::MoveOn;
    const QString text = key->text();
    // Arrows have no text, Backspace gives 8 and Delete gives 127, so all three pass.
    if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() == 127) return MessageKey::Pass;
    // "\", "~" and everything the radio cannot show are dropped.
    return OptionLogic::IsMessageChar(text[0].unicode()) ? MessageKey::TypeAndMoveOn : MessageKey::Drop;
}

void MessageShown::Show(std::span<QLineEdit* const> boxes,
                        const std::array<std::string, kMessageBoxes>& bytes) {
    bytes_ = bytes;
    for (std::size_t j = 0; j < bytes_.size() && j < boxes.size(); ++j) {
        shown_[j] = MessageBoxText(bytes_[j]);
        FormValues::SetText(boxes[j], shown_[j], FormValues::Handler::Silent);
    }
}

// Needs an earlier Show with the boxes in the same order. A byte 0x80 is shown as U+FFFD and comes
// back as 0x80 while untouched; after typing A over it, the result is "A".
std::array<std::string, kMessageBoxes> MessageShown::Read(std::span<QLineEdit* const> boxes) const {
    std::array<std::string, kMessageBoxes> out;
    for (std::size_t j = 0; j < out.size() && j < boxes.size(); ++j) {
        const QString text = boxes[j]->text();
        if (text == shown_[j]) {
            out[j] = bytes_[j];
        } else if (text.size() == 1 && OptionLogic::IsMessageChar(text[0].unicode())) {
            out[j] = std::string(1, static_cast<char>(text[0].unicode()));
        }
    }
    return out;
}

} // namespace OptionForms
