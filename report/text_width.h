#pragma once
// The widths of text in the report's font: Arial, whose advance widths Liberation Sans shares,
// so a word processor on any system lays the text out as wide as measured here. The rich-text
// writer sizes the columns of its tables with these widths.
#include <cstdint>
#include <string_view>

namespace caldon {

// The advance width of a character in thousandths of the font size (em); characters outside the
// table (other scripts) count as a full em, wider than any Latin letter.
int ReportCharWidthMilliEm(std::uint32_t ch);

// The width in twips of the widest line of a text (lines end at "\n") set in the report's font
// at the given size in half-points (20 = 10 pt). A TAB moves to the next default tab stop
// (every 720 twips from the line's start).
int ReportTextWidthTwips(std::string_view text, int halfPoints);

} // namespace caldon
