#pragma once
// The language file: the texts of every language the program speaks, in one keyed file in the
// program folder. The reader gives the tables of one language; loading puts them into the
// program state.
#include <string>

#include "model/text_tables.h"

namespace caldon {

struct AppState;
class MainFrame;

inline constexpr const char *kLanguageFileName = "languages.set";

// What a read of the language file gives: the tables of one language, or why there are none.
struct LanguageFileRead {
  enum class Failure {
    None,
    Missing,    // no language file in the folder
    Unreadable, // the file cannot be read, or a count in it is missing or out of range
  };
  Failure failure = Failure::None;
  std::string path; // the file looked for (Missing) or found (the others)
  LanguageTables tables;
  int language = 1;        // the language whose texts the tables hold
  int unknownLanguage = 0; // a language asked for that the file does not hold; 0 when none

  bool ok() const { return failure == Failure::None; }
  // The message a user is shown for a failure (it says the program stops), and its title.
  std::string FailureText() const;
  std::string FailureTitle() const;
  // The message a user is shown when the first language took the place of an unknown one.
  std::string FallbackText() const;
};

// Reads the texts of `language` (0 counts as 1) from the language file in `folder`, its name in
// any letter case. A language the file does not hold (beyond NrLanguages) is replaced by the
// first language, and `unknownLanguage` names it. A language within NrLanguages without a
// section of its own reads "leeg" everywhere.
LanguageFileRead ReadLanguageTables(const std::string &folder, int language);

// Number of language menu items shown for a language file of `nrLanguages` languages: all of
// them for two to four languages, else only the first.
int LanguageItemsShown(int nrLanguages);
// Puts the language names of the tables on the language menu and hides the items beyond them.
void ShowLanguageMenu(const LanguageTables &tables, MainFrame &frame);

// Reads the texts of state.Language (0 becomes 1) from the program folder into state.Lang and
// puts the language names on the language menu. A language the file does not hold becomes 1,
// with a message. A missing or unreadable file shows its message and ends the program through
// the main frame; the result then is false so that the caller stops as well.
bool ReadLanguageFile(AppState &state);

} // namespace caldon
