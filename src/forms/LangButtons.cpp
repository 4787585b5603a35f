/*
 * Looks up a form's Close and Help buttons by object name and captions them from text tables
 * through ByLanguage, so a repeated call follows a language switch.
 */
#include "forms/LangButtons.h"

#include "core/ModFunLang.h"

#include <QAbstractButton>
#include <QWidget>

namespace ModFunLang {

namespace {
void SetCaption(QWidget* form, const char* name, const std::array<std::string, 3>& table) {
    if (!form) return;
    // The search covers all descendants; a form without that button is left unchanged.
    if (auto* button = form->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        button->setText(QString::fromStdString(ByLanguage(table)));
}
} // namespace

void ShowCloseByLanguage(QWidget* form) {
    SetCaption(form, "CommandClose", gStrClose);
}

void ShowHelpByLanguage(QWidget* form) {
    SetCaption(form, "CommandHelp", gStrHelp);
}

void ShowCloseHelpByLanguage(QWidget* form) {
    ShowCloseByLanguage(form);
    ShowHelpByLanguage(form);
}

} // namespace ModFunLang
