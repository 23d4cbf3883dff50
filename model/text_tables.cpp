#include "model/text_tables.h"

namespace caldon {

const std::string &TextTable::operator[](int n) const {
  static const std::string kNone;
  return Has(n) ? entries_[static_cast<std::size_t>(n)] : kNone;
}

void TextTable::Reset(int count) {
  entries_.assign(count >= 0 ? static_cast<std::size_t>(count) + 1 : 0, std::string());
}

void TextTable::Set(int n, std::string text) {
  if (Has(n)) entries_[static_cast<std::size_t>(n)] = std::move(text);
}

} // namespace caldon
