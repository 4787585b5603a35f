#pragma once
// The shared combo-box helpers over real combo boxes, and the OK and Cancel
// captions of a dialog. The rules are those of core/ModPubFun.h; these only
// read and set the widgets.

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace ModPubFun {

// The items of the combo box as UTF-8 texts.
std::vector<std::string> ComboItems(const QComboBox* combo);

// "" for an empty list; the first item equal to the text; else the first item.
QString FindComboItem(const QComboBox* combo, const QString& text);
// "" for an empty list; the item at the index; the first item when the index is
// outside the list.
QString GetComboItem(const QComboBox* combo, int index);
// The default for an empty list or an empty text; the index of the first item
// equal to the text; 0 when none is equal.
int GetComboIndex(const QComboBox* combo, const QString& text, int def);
// Selects FindComboItem(combo, text); an empty list gets no selection (-1).
void SetComboText(QComboBox* combo, const QString& text);

// The form's buttons "CommandOK" and "CommandCancel" (found by object name)
// get the captions of language texts 101 and 102.
void ShowOkCancelByLanguage(QWidget* form);

} // namespace ModPubFun
