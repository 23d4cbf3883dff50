/*
 * Gives the window code a lookup that answers with empty texts, an accessor that turns a missing
 * entry into an empty text, and the tables' key names.
 */
#include "ui/kit/text_lookup.h"

namespace caldon {

TextLookup EmptyTextLookup() {
  return [](TextKind, int index) -> std::optional<QString> {
    // Entries are numbered from 1, so index 0 or below has no entry.
    if (index < 1) return std::nullopt;
    return QString();
  };
}

QString TextOf(const TextLookup &lookup, TextKind table, int index) {
  if (!lookup) return {};
  return lookup(table, index).value_or(QString());
}

const char *TextTableName(TextKind table) {
  switch (table) {
    case TextKind::Menu: return "Menu";
    case TextKind::Button: return "Button";
    case TextKind::Label: return "Label";
    case TextKind::Caption: return "Caption";
    case TextKind::Message: return "Message";
    case TextKind::Tooltip: return "Tooltip";
  }
  return "";
}

} // namespace caldon
