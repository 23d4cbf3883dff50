#pragma once
// The report document as a rich-text (RTF) file that word processors open.
//
// The file is plain 7-bit text: code page 1252 (characters of that code page as \'hh, every
// other character as \uN followed by a question mark \'3f for readers that do not know it), one
// font (Arial, 10 pt), A4 pages with 2 cm margins. Text lines are paragraphs with \tab between
// their columns; a heading line (no lower-case letter) and a line that stands right above a
// table or a picture are kept on the page of what follows them (\keepn). Tables are table rows
// (\trowd ... \cell ... \row), each column as wide as the widest text it holds in the font
// (see LayOutRtfTable), their head rows repeated on every page the table runs onto (\trhdr);
// PNG pictures are \pict groups with \pngblip,
// their pixel size in \picw and \pich and the size they are shown at in \picwgoal and \pichgoal
// (twips); a kept picture is written exactly as it was read. The output depends on the document
// alone, so writing the same document twice gives the same bytes.
#include <cstddef>
#include <string>
#include <vector>

#include "report/report_document.h"

namespace caldon {

std::string WriteRtf(const ReportDocument &document);

// The width of the text on the page, in twips: no table is wider.
inline constexpr int kRtfTextWidthTwips = 11906 - 2 * 1134;
// The blank on either side of a cell's text (\trgaph), in twips.
inline constexpr int kRtfCellGapTwips = 70;

// How a table is set: the font size of its cells and, per part, the columns and their widths.
// A table is set in the report's 10 pt when its columns fit the text width, else in the largest
// of 9 and 8 pt at which they fit; a table too wide even at 8 pt is split into parts of
// columns that fit, each part starting with the table's first column, so that a cell never
// has to wrap its text. (Only a single cell wider than the page on its own wraps.)
struct RtfTableLayout {
  int halfPoints = 20;
  struct Part {
    std::vector<std::size_t> columns; // indices into the table's rows
    std::vector<int> widths;          // twips, the cell gaps included
  };
  std::vector<Part> parts;
};
// A column's width: the widest text of the column at that size, a little room for the word
// processor's rounding, and the cell gaps.
int RtfColumnWidth(int textWidthTwips);
RtfTableLayout LayOutRtfTable(const ReportTable &table);

} // namespace caldon
