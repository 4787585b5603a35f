#pragma once
// The names that assistive technology reads for the fields of the forms.
//
// A field whose caption is a label of its own takes that label as its buddy
// (QLabel::setBuddy, the label and the field under one parent): Qt then gives the
// field the "labelled by" relation to the label, reads the label's text as a
// box's name, and the caption follows the label whenever the form sets its
// captions again. On Linux a list is named by its chosen item, so for a list that
// relation is how a screen reader says its caption.
//
// A field without a label of its own (one of a row or column of fields under one
// caption, a cell editor over a grid, a box whose caption is an option button or
// the first line of its text, a table under a frame) is named here from the
// captions a sighted user reads for it; a form calls this wherever it sets those
// captions, so that a new language renames the field too. A list so named is
// read by that name.
//
// Every list offers its chosen item as read-only text, and tells of a new choice
// as a change of that text: a screen reader reads a list's value from its text.

#include <QString>

#include <initializer_list>

class QWidget;

namespace BoxNames {

// A caption as assistive technology reads it: without its access-key marks
// ("&Read" gives "Read"; "&&" stays one "&").
QString Plain(const QString& caption);

// Names the field after the captions, in order, each without its access-key
// marks, the empty ones left out, joined by a blank.
void Name(QWidget* box, std::initializer_list<QString> captions);

// Gives every list of the program the face that reads it by its name (its chosen
// item while it has none), offers the chosen item as its text and keeps its
// drop-down part as its child, opening on request. Called once the application
// object is made; later calls do nothing.
void InstallListFace();

// The first line of a text (a box named after the heading it shows).
QString FirstLine(const QString& text);

} // namespace BoxNames
