#pragma once
// Language tables for the tests: entry n of a table reads as the table's name and n
// ("Menu10", "Label183"), up to a count per table.
#include "ui/kit/text_lookup.h"

namespace caldon::test {

struct TableCounts {
  int menus = 40;
  int buttons = 45;
  int labels = 189;
  int captions = 30;
  int messages = 70;
  int tooltips = 21;
};

inline TextLookup NumberedTexts(TableCounts counts = {}) {
  return [counts](TextKind table, int index) -> std::optional<QString> {
    int count = 0;
    switch (table) {
      case TextKind::Menu: count = counts.menus; break;
      case TextKind::Button: count = counts.buttons; break;
      case TextKind::Label: count = counts.labels; break;
      case TextKind::Caption: count = counts.captions; break;
      case TextKind::Message: count = counts.messages; break;
      case TextKind::Tooltip: count = counts.tooltips; break;
    }
    if (index < 1 || index > count) return std::nullopt;
    return QString::fromLatin1(TextTableName(table)) + QString::number(index);
  };
}

} // namespace caldon::test
