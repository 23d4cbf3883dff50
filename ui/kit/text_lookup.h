#pragma once
// Access of the window code to the language tables.
#include <QString>

#include <functional>
#include <optional>

namespace caldon {

// The six tables of window texts, entry n at index n.
enum class TextKind { Menu, Button, Label, Caption, Message, Tooltip };

// Entry `index` of `table`, or nothing when the table has no such entry.
using TextLookup = std::function<std::optional<QString>(TextKind table, int index)>;

// A lookup that answers every entry with an empty text (windows built before any language).
TextLookup EmptyTextLookup();

// The entry, or an empty text when the table has no such entry.
QString TextOf(const TextLookup &lookup, TextKind table, int index);

// The table's name as the language file spells its keys ("Menu", "Button", ...).
const char *TextTableName(TextKind table);

} // namespace caldon
