#pragma once
// The string tables of the chosen language and the reader of the language file.
#include <cstdint>
#include <string>
#include <vector>

namespace caldon {

struct AppState;

// A table of texts, entry n at index n; entry 0 stays empty.
class TextTable {
public:
  // Entry n, or an empty text when the table has no such entry.
  const std::string &operator[](int n) const;
  bool Has(int n) const { return n >= 0 && n < static_cast<int>(entries_.size()); }
  // The highest entry number (the count read from the file); -1 for a table never read.
  int Count() const { return static_cast<int>(entries_.size()) - 1; }
  void Reset(int count); // entries 0..count, all empty
  void Set(int n, std::string text);
  void Clear() { entries_.clear(); }

private:
  std::vector<std::string> entries_;
};

struct LanguageTables {
  TextTable Menu;
  TextTable Button;
  TextTable Label;
  TextTable Caption;
  TextTable Message;
  TextTable Tooltip;
  TextTable Languages; // language names, 1..NrLanguages
  std::int16_t NrLanguages = 0;
};

inline constexpr const char *kLanguageFileName = "languages.set";

// Reads the texts of state.Language from the language file in the program folder into
// state.Lang and puts the language names on the language menu. A missing or unreadable file
// shows its message and ends the program through the window interface; the result then is
// false so that the caller stops as well.
bool ReadLanguageFile(AppState &state);

} // namespace caldon
