#pragma once
// The program's own pictures, drawn: edition pictures, the maker's logo, window and tool icons.
#include <QIcon>
#include <QPixmap>

#include "ui/kit/tool_glyph.h"

namespace caldon {

// Picture of the about and splash windows: 0 bakery, 1 cooling, 2 jars.
QPixmap EditionPicture(int index);
// The small picture at the top right of the about and splash windows.
QPixmap MakerLogo();
// Window icon of an edition: 0 cooling, 1 bakery and soil, 2 jars.
QIcon EditionIcon(int iconIndex);
// A toolbar button's icon: the desktop theme's where it has one, else our own drawing.
QIcon ToolIcon(ToolGlyph glyph);
// Our own drawing of a toolbar button's icon.
QIcon DrawnToolIcon(ToolGlyph glyph);

} // namespace caldon
