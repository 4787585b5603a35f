#pragma once
// Showing stored values in a dialog's controls and reading back what OK stores.
//
// A dialog shows a record by setting its lists, check boxes and text boxes.
// Setting a value either runs the control's change handler (Handler::Run, as a
// user's change would) or does not (Handler::Silent: nothing reacts, nothing is
// stored). Setting a control to what it holds already is no change and runs
// nothing.
//
// A list or check box shown from a stored value remembers that value. Until the
// selection changes (by the user, or by a rule of the dialog), what OK stores is
// the remembered value itself, even when it had no item of its own and the list
// shows a fallback: a field the user did not touch goes back unchanged.
//
// Character filters for text boxes check every change of the text (typed,
// pasted, dropped, from an input method), may map characters (a-f to A-F) and
// bound the text's length in bytes of the data's code page (GBK: a Chinese
// character counts two).

#include <QValidator>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace FormValues {

enum class Handler { Silent, Run };

// --- Lists ------------------------------------------------------------------

// Selects the item of the stored value (index = value - base); a value without
// an item selects `fallback` (item 0 when the fallback is no item either;
// nothing in an empty list). Returns true when the value had an item.
bool ShowStoredValue(QComboBox* combo, long long value, int fallback = 0, int base = 0,
                     Handler handler = Handler::Silent);

// As ShowStoredValue, but a value without an item selects nothing: the list
// shows no entry (an unknown value) and, untouched, stores the value back.
bool ShowStoredValueOrNone(QComboBox* combo, long long value, int base = 0, Handler handler = Handler::Silent);

// What OK stores for a list shown by ShowStoredValue: the stored value while
// the selection has not changed since, else the selected index + base. A list
// never shown that way gives its selected index + base.
long long ValueToStore(const QComboBox* combo, int base = 0);

// True when the selection changed since the list was last shown.
bool Changed(const QComboBox* combo);

// Selects an index (bounded as ShowStoredValue) without remembering a stored
// value: from now on the list stores its selection.
void SetIndex(QComboBox* combo, int index, Handler handler);

// --- Check boxes --------------------------------------------------------------

// Shows a stored on/off value (checked when `on`) and remembers the value.
void ShowStoredCheck(QCheckBox* check, bool on, long long stored, Handler handler = Handler::Silent);

// What OK stores: the stored value while the box has not changed since, else
// `whenOn` or `whenOff`.
long long CheckToStore(const QCheckBox* check, long long whenOn = 1, long long whenOff = 0);

// Sets the state without remembering a stored value.
void SetChecked(QCheckBox* check, bool on, Handler handler);

// --- Text boxes -----------------------------------------------------------------

// Sets the text; with Handler::Silent no textChanged/textEdited handler runs.
void SetText(QLineEdit* edit, const QString& text, Handler handler);

// As SetText, for a box put right as it is left: the text is written only when
// it differs from the box's own. Writing a box's text again would tell a screen
// reader of a delete and an insert each time a box is left unchanged.
void SetTextIfChanged(QLineEdit* edit, const QString& text, Handler handler);

// A filter over every change of a text box.
class CharFilter : public QValidator {
public:
    // `accept` says whether a character may stand in the text; `map` may replace
    // it first (for example a-f by A-F); `maxBytes` bounds the text's length in
    // GBK bytes (0 = no bound). A change with a character that is refused, or one
    // that would make the text too long, is refused as a whole.
    CharFilter(std::function<bool(char32_t)> accept, std::function<char32_t(char32_t)> map, int maxBytes,
               QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

    // The text as the filter would leave it (mapped), or nothing when refused.
    std::optional<QString> Filter(const QString& input) const;

private:
    std::function<bool(char32_t)> accept_;
    std::function<char32_t(char32_t)> map_;
    int maxBytes_;
};

// Installs the filter on the box (it also bounds the length); returns the filter.
CharFilter* InstallFilter(QLineEdit* edit, std::function<bool(char32_t)> accept,
                          std::function<char32_t(char32_t)> map = {}, int maxBytes = 0);

// Ready-made character classes.
bool IsDecimalDigit(char32_t c);
bool IsHexDigit(char32_t c); // 0-9, A-F (map a-f first with ToUpperAscii)
char32_t ToUpperAscii(char32_t c);
// Printable ASCII (32 to 126).
bool IsPrintableAscii(char32_t c);
// Printable ASCII without "\" and "~" (names kept by the radio).
bool IsNameChar(char32_t c);
// A character that the data's code page (GBK) can hold, control characters excluded.
bool IsGbkChar(char32_t c);

} // namespace FormValues
