#pragma once
// The texts of the chosen language as the program holds them: one table per kind, read from the
// language file. Every message box of the program takes its text and title from them.
#include <cstdint>
#include <string>
#include <vector>

namespace caldon {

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

} // namespace caldon
