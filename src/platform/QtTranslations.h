#pragma once
// Qt's own texts (the standard buttons under a message box, the file dialog,
// the context menu of a text box) in the language the program's windows speak.
// The program's own texts come from its language files and tables; these are
// the texts Qt itself shows.

#include <cstdint>

namespace Platform {

// Qt's texts for a language of the program (1 English, 2 Chinese; anything else
// counts as English): for Chinese, Qt's Chinese (China) translations from Qt's
// translations folder, replacing whatever an earlier call put in force; for
// English, Qt's built-in texts. Where the translations are not installed the
// texts stay English and nothing is reported. True when Chinese texts are now
// in force. Needs the application object.
bool UseQtTranslations(int16_t language);

} // namespace Platform
