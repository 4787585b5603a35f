#pragma once
// The built-in Close and Help captions of a form's buttons, by language.

class QWidget;

namespace ModFunLang {

// The form's button named "CommandClose" gets gStrClose of the current language.
void ShowCloseByLanguage(QWidget* form);
// The form's button named "CommandHelp" gets gStrHelp of the current language.
void ShowHelpByLanguage(QWidget* form);
// Both of the above.
void ShowCloseHelpByLanguage(QWidget* form);

} // namespace ModFunLang
