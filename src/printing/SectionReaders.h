/*
 * Copies what the user would see in a dialog (captions, field texts, list items, ticks) into plain
 * structs for the print functions. The small helpers at the top deal with one control or one array
 * each and absorb null controls; the Read functions below apply them to a form's members and
 * return the filled struct. Nothing is written to the form, and the texts are copied out as UTF-8,
 * so the form can be released once a reader has returned.
 */
#pragma once
// What each print section reads of its dialog, in one place per section. The
// readers are templates over the form, so that a form of another edition with
// controls of the same names and indexes is read the same way. A control that a
// form does not have (a null member) reads as an empty text.

#include "printing/logic/PrintSections.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <string>
#include <vector>

namespace SectionReaders {

inline std::string Text(const QLabel* w) {
    return w ? w->text().toStdString() : std::string();
}
inline std::string Text(const QLineEdit* w) {
    return w ? w->text().toStdString() : std::string();
}
// Gives the text of the current choice; Items below gives the whole list.
inline std::string Text(const QComboBox* w) {
    return w ? w->currentText().toStdString() : std::string();
}
inline std::string Text(const QGroupBox* w) {
    return w ? w->title().toStdString() : std::string();
}
// Serves check boxes as well, through their base class.
inline std::string Text(const QAbstractButton* w) {
    return w ? w->text().toStdString() : std::string();
}
// A check box's value: 0 clear, 1 ticked, 2 greyed.
inline int Value(const QCheckBox* w) {
    // A missing box counts as clear, in line with the empty text its caption gets.
    if (!w) return 0;
    switch (w->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}
// The items keep their list order, so a position in the result equals the combo box index. A
// missing combo box gives an empty list.
inline std::vector<std::string> Items(const QComboBox* w) {
    std::vector<std::string> items;
    if (w)
        for (int i = 0; i < w->count(); ++i)
            items.push_back(w->itemText(i).toStdString());
    return items;
}
// Copies up to the shorter of the two lengths. The target must already have its size, since
// nothing is appended: with 5 controls and 3 places, three texts are copied; with 3 controls and 5
// places, the last two keep their initial value.
template <class Array, class Out> void TextsOf(const Array& controls, Out& out) {
    for (std::size_t i = 0; i < out.size() && i < controls.size(); ++i)
        out[i] = Text(controls[i]);
}

// The channel editor: captions and list items.
template <class Form> ModPrint::TChannelEditorTexts ReadChannelEditor(const Form& f) {
    ModPrint::TChannelEditorTexts t;
    t.NameCaption = Text(f.Label1[2]);
    TextsOf(f.Label2, t.Label2);
    t.Check1 = Text(f.Check1);
    t.Check5 = Text(f.Check5);
    t.Check6 = Text(f.Check6);
    TextsOf(f.Check4, t.Check4);
    t.Combo2 = Items(f.Combo2);
    // Lists are taken for these indexes alone; the other entries stay as constructed. The check
    // covers the form's array, while the target must reach index 13.
    for (std::size_t i : {0, 1, 2, 6, 7, 8, 11, 13})
        if (i < f.Combo1.size()) t.Combo1[i] = Items(f.Combo1[i]);
    return t;
}

// The radio information viewer.
template <class Form> ModPrint::TRadioInfoView ReadRadioInfo(const Form& f) {
    ModPrint::TRadioInfoView v;
    v.Label2 = Text(f.Label2);
    TextsOf(f.Label1, v.Label1);
    TextsOf(f.Text1, v.Text1);
    TextsOf(f.Combo1, v.Combo1);
    return v;
}

// The options dialog.
template <class Form> ModPrint::TOptionView ReadOption(const Form& f) {
    ModPrint::TOptionView v;
    v.Caption = f.windowTitle().toStdString();
    v.Label2 = Text(f.Label2);
    TextsOf(f.Text1, v.Text1);
    TextsOf(f.Label1, v.Label1);
    TextsOf(f.Combo1, v.Combo1);
    // The index is kept beside the text. It is -1 for a missing combo box and equally for one with
    // nothing selected.
    v.Combo1Index0 = f.Combo1[0] ? f.Combo1[0]->currentIndex() : -1;
    // Caption and value are read in one pass so that both belong to the same box; Check1Value must
    // be at least as long as Check1Caption.
    for (std::size_t k = 0; k < v.Check1Caption.size() && k < f.Check1.size(); ++k) {
        v.Check1Caption[k] = Text(f.Check1[k]);
        v.Check1Value[k] = Value(f.Check1[k]);
    }
    return v;
}

// The DTMF dialog.
template <class Form> ModPrint::TDtmfView ReadDtmf(const Form& f) {
    ModPrint::TDtmfView v;
    v.Caption = f.windowTitle().toStdString();
    TextsOf(f.Label3, v.Label3);
    TextsOf(f.Combo1, v.Combo1);
    v.Text3 = Text(f.Text3);
    v.Check1Caption = Text(f.Check1);
    v.Check1Value = Value(f.Check1);
    TextsOf(f.Label1, v.Label1);
    TextsOf(f.Text2, v.Text2);
    return v;
}

// The 2-Tone dialog with its call grid.
template <class Form> ModPrint::TTwoToneView ReadTwoTone(const Form& f) {
    ModPrint::TTwoToneView v;
    v.Caption = f.windowTitle().toStdString();
    // A missing tab widget or tab gives an empty caption: with a single tab, entry 1 is empty.
    for (int i = 0; i < 2; ++i)
        v.TabCaption[static_cast<std::size_t>(i)] =
            f.SSTab1 && i < f.SSTab1->count() ? f.SSTab1->tabText(i).toStdString() : std::string();
    TextsOf(f.Label2, v.Label2);
    TextsOf(f.Combo2, v.Combo2);
    TextsOf(f.Label3, v.Label3);
    TextsOf(f.Text2, v.Text2);
    TextsOf(f.Label1, v.Label1);
    TextsOf(f.Combo1, v.Combo1);
    v.Check1Caption = Text(f.Check1);
    v.Check1Value = Value(f.Check1);
    // The grid is stored flat, row after row, and GridCols is needed to find a cell again: cell
    // (r, c) is at r * GridCols + c, so with 3 columns cell (2, 1) is entry 7. The order of the
    // two loops must stay as it is.
    v.GridCols = f.Cols();
    for (int r = 0; r < f.Rows(); ++r)
        for (int c = 0; c < f.Cols(); ++c)
            v.GridCells.push_back(f.TextMatrix(r, c).toStdString());
    return v;
}

// The 5-Tone dialog.
template <class Form> ModPrint::TFiveToneView ReadFiveTone(const Form& f) {
    ModPrint::TFiveToneView v;
    v.Caption = f.windowTitle().toStdString();
    TextsOf(f.Label1, v.Label1);
    v.Text2 = Text(f.Text2);
    TextsOf(f.Combo1, v.Combo1);
    v.Check1Caption = Text(f.Check1);
    v.Check1Value = Value(f.Check1);
    v.Label3 = Text(f.Label3);
    TextsOf(f.Label4, v.Label4);
    // The complete lists are wanted here and for Combo2, whereas Combo1, Combo4 and Combo5 yield
    // their current choice.
    for (std::size_t i = 0; i < 2; ++i)
        v.Combo7[i] = Items(f.Combo7[i]);
    TextsOf(f.Frame1, v.Frame1);
    TextsOf(f.Text4, v.Text4);
    TextsOf(f.Combo4, v.Combo4);
    TextsOf(f.Combo5, v.Combo5);
    v.Combo2 = Items(f.Combo2);
    // Row 0 of the grid, its first six columns, is the part read here; the other rows are left
    // out. The section's function passes the stored 5-Tone data to the print function separately.
    for (int c = 0; c < 6; ++c)
        v.GridHead[static_cast<std::size_t>(c)] =
            f.MSHFlexGrid1 ? f.MSHFlexGrid1->TextMatrix(0, c).toStdString() : std::string();
    return v;
}

// The alert dialog.
template <class Form> ModPrint::TAlertView ReadAlert(const Form& f) {
    // Frame1 and Check1 are single controls in this dialog, so they are read directly; the arrays
    // go through TextsOf.
    ModPrint::TAlertView v;
    v.Caption = f.windowTitle().toStdString();
    TextsOf(f.Label1, v.Label1);
    TextsOf(f.Combo1, v.Combo1);
    v.Frame1 = Text(f.Frame1);
    v.Check1Caption = Text(f.Check1);
    v.Check1Value = Value(f.Check1);
    TextsOf(f.Label2, v.Label2);
    TextsOf(f.Combo2, v.Combo2);
    return v;
}

} // namespace SectionReaders
