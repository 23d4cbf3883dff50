#include "ui/main/text_lookup.h"

namespace caldon {

TextLookup EmptyTextLookup() {
  return [](TextTable, int index) -> std::optional<QString> {
    if (index < 1) return std::nullopt;
    return QString();
  };
}

QString TextOf(const TextLookup &lookup, TextTable table, int index) {
  if (!lookup) return {};
  return lookup(table, index).value_or(QString());
}

const char *TextTableName(TextTable table) {
  switch (table) {
    case TextTable::Menu: return "Menu";
    case TextTable::Button: return "Button";
    case TextTable::Label: return "Label";
    case TextTable::Caption: return "Caption";
    case TextTable::Message: return "Message";
    case TextTable::Tooltip: return "Tooltip";
  }
  return "";
}

}  // namespace caldon
