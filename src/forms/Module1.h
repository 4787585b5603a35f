#pragma once
// Localisation of a whole form from the language file. A widget, action or tree
// item names its text by a language id kept in a dynamic property, so the form can
// be localised again after a language switch:
//   "langId"    – id of the caption (window title, label/button/check text, menu text)
//   "langTipId" – id of the tool tip
//   "langNameId" – id of the accessible name (the name a screen reader reads): a
//                  widget's own, an action's on the buttons that show it
// A property that is missing or not a positive number leaves the text as it is.

#include <QWidget>

class QAction;

namespace Module1 {

inline constexpr const char* kLangId = "langId";
inline constexpr const char* kLangTipId = "langTipId";
inline constexpr const char* kLangNameId = "langNameId";

// Sets the language ids on a widget or action (0 = none).
void SetLangId(QObject* object, int captionId, int tipId = 0);
// Sets the language id of the accessible name of a widget or action (0 = none).
void SetNameId(QObject* object, int nameId);

// Localises the form and every widget and action below it; each step is done on
// its own, and one that does not apply is skipped. The form's font takes the name
// of text 20 and the point size of text 21 when those are given.
void LoadFormLang(QWidget* form);

// Text `id` of the language file's texts, and of its option texts.
QString Lang(long id);
QString Option(long id);
// Text `id` without its access-key marks, as a tool tip or a screen reader reads
// it: "(&N)" goes, a lone "&" goes, "&&" stays as one "&".
QString PlainLang(long id);

} // namespace Module1
