#pragma once
// Qt's own texts (the standard buttons of message boxes, the file, folder and colour dialogs)
// in the program's language, from the translations the distribution ships with Qt.
#include <QString>

namespace caldon {

// The code of Qt's translation for a language of the language file: "nl" for language 1
// (Dutch), "en" for every other one (Qt's own texts are English).
QString QtLanguageCode(int language);

// Puts Qt's texts in the language on the application, replacing the ones put on before. False
// when the distribution has no translation for it; Qt's texts are then English.
bool UseQtTranslations(int language);

} // namespace caldon
