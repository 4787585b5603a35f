/*
 * Shows stored values in controls and later works out what to store. The state lives in dynamic
 * properties of each control: a ShowStored call writes the stored value, the index or state shown
 * and a cleared pick mark, and ValueToStore or CheckToStore compares these with the control as it
 * stands. SetIndex and SetChecked wipe the shown mark, so the control's own state counts from then
 * on. Separately, CharFilter maps and checks the characters of a text box and measures the result
 * through BoxText.
 */
#include "forms/FormValues.h"

#include "core/ListIndex.h"
#include "forms/BoxText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

namespace FormValues {

namespace {

// Dynamic properties a control keeps between showing and storing.
constexpr const char* kStored = "formValues.stored";     // the stored value shown
constexpr const char* kShown = "formValues.shown";       // the index or state it was shown as
constexpr const char* kPicked = "formValues.picked";     // the user chose since
constexpr const char* kWatching = "formValues.watching"; // the user's choice is watched

// The watching mark keeps a list that is shown again from getting a second connection.
void WatchUser(QComboBox* combo) {
    if (combo->property(kWatching).toBool()) return;
    combo->setProperty(kWatching, true);
    // Qt sends activated for a user's choice even when the item stays the same, so choosing the
    // displayed fallback on purpose counts as a change.
    QObject::connect(combo, &QComboBox::activated, combo, [combo] { combo->setProperty(kPicked, true); });
}

void WatchUser(QCheckBox* check) {
    if (check->property(kWatching).toBool()) return;
    check->setProperty(kWatching, true);
    // clicked does not come from setChecked; two clicks that end in the old state still count as a
    // change.
    QObject::connect(check, &QCheckBox::clicked, check, [check] { check->setProperty(kPicked, true); });
}

void SelectIndex(QComboBox* combo, int index, Handler handler) {
    if (handler == Handler::Silent) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(index);
    } else {
        combo->setCurrentIndex(index);
    }
}

} // namespace

// For example, value 5 with base 1 in a list of 3 asks for index 4, which is no item: the fallback
// is selected and false returned, yet an untouched list still stores 5.
bool ShowStoredValue(QComboBox* combo, long long value, int fallback, int base, Handler handler) {
    WatchUser(combo);
    const int index = ListIndex::Shown(value, combo->count(), fallback, base);
    SelectIndex(combo, index, handler);
    combo->setProperty(kStored, value);
    // Read back after the handlers ran, so an index that a handler chose instead becomes the one
    // to compare with. During those handlers the properties still hold the previous showing.
    combo->setProperty(kShown, combo->currentIndex());
    combo->setProperty(kPicked, false);
    return ListIndex::HasItem(value, combo->count(), base);
}

bool ShowStoredValueOrNone(QComboBox* combo, long long value, int base, Handler handler) {
    WatchUser(combo);
    SelectIndex(combo, ListIndex::ShownOrNone(value, combo->count(), base), handler);
    combo->setProperty(kStored, value);
    combo->setProperty(kShown, combo->currentIndex());
    combo->setProperty(kPicked, false);
    return ListIndex::HasItem(value, combo->count(), base);
}

bool Changed(const QComboBox* combo) {
    const QVariant shown = combo->property(kShown);
    // An invalid shown mark means no remembered value. The index comparison catches changes made
    // by the program, the pick mark those by the user.
    return !shown.isValid() || combo->property(kPicked).toBool() || shown.toInt() != combo->currentIndex();
}

long long ValueToStore(const QComboBox* combo, int base) {
    if (!Changed(combo)) return combo->property(kStored).toLongLong();
    // With nothing selected the index is -1, so base 1 gives 0.
    return static_cast<long long>(combo->currentIndex()) + base;
}

void SetIndex(QComboBox* combo, int index, Handler handler) {
    SelectIndex(combo, ListIndex::Shown(index, combo->count()), handler);
    // An invalid QVariant removes the property, which makes Changed return true until the next
    // showing.
    combo->setProperty(kShown, QVariant());
    combo->setProperty(kStored, QVariant());
}

void ShowStoredCheck(QCheckBox* check, bool on, long long stored, Handler handler) {
    WatchUser(check);
    // This must come before the properties are written, because SetChecked clears the shown mark.
    SetChecked(check, on, handler);
    check->setProperty(kStored, stored);
    check->setProperty(kShown, check->isChecked());
    check->setProperty(kPicked, false);
}

// A stored 5 shown as checked goes back as 5 while untouched; once clicked off and on again it
// becomes whenOn.
long long CheckToStore(const QCheckBox* check, long long whenOn, long long whenOff) {
    const QVariant shown = check->property(kShown);
    const bool unchanged =
        shown.isValid() && !check->property(kPicked).toBool() && shown.toBool() == check->isChecked();
    if (unchanged) return check->property(kStored).toLongLong();
    return check->isChecked() ? whenOn : whenOff;
}

void SetChecked(QCheckBox* check, bool on, Handler handler) {
    if (handler == Handler::Silent) {
        const QSignalBlocker block(check);
        check->setChecked(on);
    } else {
        check->setChecked(on);
    }
    check->setProperty(kShown, QVariant());
}

void SetText(QLineEdit* edit, const QString& text, Handler handler) {
    if (handler == Handler::Silent) {
        const QSignalBlocker block(edit);
        edit->setText(text);
    } else {
        edit->setText(text);
    }
}

void SetTextIfChanged(QLineEdit* edit, const QString& text, Handler handler) {
    if (edit->text() != text) SetText(edit, text, handler);
}

CharFilter::CharFilter(std::function<bool(char32_t)> accept, std::function<char32_t(char32_t)> map,
                       int maxBytes, QObject* parent)
    : QValidator(parent), accept_(std::move(accept)), map_(std::move(map)), maxBytes_(maxBytes) {}

std::optional<QString> CharFilter::Filter(const QString& input) const {
    QString out;
    out.reserve(input.size());
    for (const char32_t raw : input.toUcs4()) {
        // Mapping comes first, so accept judges the character that will stand in the text, and an
        // empty function skips its step.
        const char32_t c = map_ ? map_(raw) : raw;
        if (accept_ && !accept_(c)) return std::nullopt;
        out.append(QString::fromUcs4(&c, 1));
    }
    if (maxBytes_ > 0) {
        // The mapped text is measured: with a bound of 4, two Chinese characters fit and a third
        // makes 6. Under a bound, text without a GBK form is refused as well.
        const auto bytes = BoxText::ToBytes(out);
        if (!bytes || static_cast<int>(bytes->size()) > maxBytes_) return std::nullopt;
    }
    return out;
}

QValidator::State CharFilter::validate(QString& input, int& pos) const {
    const auto filtered = Filter(input);
    // Invalid makes the line edit reject the typed or pasted change. Intermediate is never
    // returned, so an empty text is acceptable.
    if (!filtered) return Invalid;
    if (*filtered != input) {
        input = *filtered;
        // Keeps the cursor inside the text should mapping have shortened it.
        pos = std::min<int>(pos, static_cast<int>(input.size()));
    }
    return Acceptable;
}

CharFilter* InstallFilter(QLineEdit* edit, std::function<bool(char32_t)> accept,
                          std::function<char32_t(char32_t)> map, int maxBytes) {
    // The box is the filter's parent and deletes it, so callers must not.
    auto* filter = new CharFilter(std::move(accept), std::move(map), maxBytes, edit);
    edit->setValidator(filter);
    return filter;
}

bool IsDecimalDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsHexDigit(char32_t c) {
    return IsDecimalDigit(c) || (c >= U'A' && c <= U'F');
}

char32_t ToUpperAscii(char32_t c) {
    // The two letters lie 32 apart: f (102) becomes F (70).
    return (c >= U'a' && c <= U'z') ? c - (U'a' - U'A') : c;
}

bool IsPrintableAscii(char32_t c) {
    return c >= 32 && c <= 126;
}

bool IsNameChar(char32_t c) {
    return IsPrintableAscii(c) && c != U'\\' && c != U'~';
}

bool IsGbkChar(char32_t c) {
    if (c < 32 || c == 127) return false;
    if (c < 128) return true;
    const QString one = QString::fromUcs4(&c, 1);
    const auto bytes = BoxText::ToBytes(one);
    // Beyond ASCII the codec must give exactly two bytes; a character it cannot convert gives none
    // and is refused.
    return bytes && bytes->size() == 2;
}

} // namespace FormValues
