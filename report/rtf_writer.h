#pragma once
// The report document as a rich-text (RTF) file that word processors open.
//
// The file is plain 7-bit text: code page 1252 (characters of that code page as \'hh, every
// other character as \uN followed by a question mark \'3f for readers that do not know it), one
// font (Arial, 10 pt), A4 pages with 2 cm margins. Text lines are paragraphs with \tab between
// their columns; tables are table rows (\trowd ... \cell ... \row) across the width of the text,
// the columns as wide as their longest texts ask; PNG pictures are \pict groups with \pngblip,
// their pixel size in \picw and \pich and the size they are shown at in \picwgoal and \pichgoal
// (twips); a kept picture is written exactly as it was read. The output depends on the document
// alone, so writing the same document twice gives the same bytes.
#include <string>

#include "report/report_document.h"

namespace caldon {

std::string WriteRtf(const ReportDocument &document);

// The width of the text on the page, in twips: the width that tables take.
inline constexpr int kRtfTextWidthTwips = 11906 - 2 * 1134;

} // namespace caldon
