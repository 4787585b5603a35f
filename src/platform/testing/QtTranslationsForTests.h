#pragma once
// For tests only: where Qt's translations are looked for (defined in
// platform/QtTranslations.cpp).

#include <QString>

namespace Platform {

// The folder the next UseQtTranslations looks in; an empty text gives Qt's own
// translations folder back. Takes back the translations in force, if any.
void SetQtTranslationsFolder(const QString& folder);

// The translations file UseQtTranslations loads for Chinese, in Qt's own
// translations folder.
QString QtChineseTranslationsFile();

} // namespace Platform
