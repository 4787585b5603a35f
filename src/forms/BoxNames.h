#pragma once
// The names that assistive technology reads for the text boxes of the forms.
//
// A box whose caption is a label of its own takes that label as its buddy
// (QLabel::setBuddy): Qt then reads the label's text as the box's name, and the
// name follows the label whenever the form sets its captions again. A box without
// a label of its own (one of a row of boxes under one caption, a cell editor over
// a grid, a box whose caption is an option button or the first line of its text)
// is named here from the captions a sighted user reads for it; a form calls this
// wherever it sets those captions, so that a new language renames the box too.

#include <QString>

#include <initializer_list>

class QWidget;

namespace BoxNames {

// A caption as assistive technology reads it: without its access-key marks
// ("&Read" gives "Read"; "&&" stays one "&").
QString Plain(const QString& caption);

// Names the box after the captions, in order, each without its access-key
// marks, the empty ones left out, joined by a blank.
void Name(QWidget* box, std::initializer_list<QString> captions);

// The first line of a text (a box named after the heading it shows).
QString FirstLine(const QString& text);

} // namespace BoxNames
