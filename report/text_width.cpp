/*
 * Measures how wide text will be set in the report's font by looking up each character's advance
 * width and summing those widths line by line. Widths come from two tables indexed by offset and a
 * short list searched in order, all in thousandths of an em. ReportTextWidthTwips scales each
 * width by the font size, moves a tab to the next 720-twip stop and keeps the largest line total.
 */
#include "report/text_width.h"

#include <algorithm>
#include <array>

#include "report/rtf_text.h"

namespace caldon {

namespace {

// U+0020 to U+007E.
constexpr std::array<std::uint16_t, 95> kAscii = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // U+0020
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // U+0030
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // U+0040
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // U+0050
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // U+0060
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // U+0070
};

// U+00A0 to U+00FF.
constexpr std::array<std::uint16_t, 96> kLatin1 = {
    278, 333, 556, 556, 556, 556, 260,  556, 333, 737, 370, 556, 584, 333, 737, 552, // U+00A0
    400, 549, 333, 333, 333, 576, 537,  278, 333, 333, 365, 556, 834, 834, 834, 611, // U+00B0
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278, // U+00C0
    722, 722, 778, 778, 778, 778, 778,  584, 778, 722, 722, 722, 722, 667, 667, 611, // U+00D0
    556, 556, 556, 556, 556, 556, 889,  500, 556, 556, 556, 556, 278, 278, 278, 278, // U+00E0
    556, 556, 556, 556, 556, 556, 556,  549, 611, 556, 556, 556, 556, 500, 556, 500, // U+00F0
};

// The other characters of code page 1252.
struct Wide {
  // Character code, compared with the decoded character passed to ReportCharWidthMilliEm.
  std::uint32_t ch;
  // Advance width in thousandths of an em, on the same scale as kAscii and kLatin1.
  std::uint16_t width;
};
// Searched from the front on each lookup, so entry order does not matter, but if a code were
// listed twice its first width would win.
constexpr Wide kCp1252Rest[] = {
    {0x0152, 1000}, {0x0153, 944}, {0x0160, 667},  {0x0161, 500},  {0x0178, 667},  {0x017D, 611},
    {0x017E, 500},  {0x0192, 556}, {0x02C6, 333},  {0x02DC, 333},  {0x2013, 556},  {0x2014, 1000},
    {0x2018, 222},  {0x2019, 222}, {0x201A, 222},  {0x201C, 333},  {0x201D, 333},  {0x201E, 333},
    {0x2020, 556},  {0x2021, 556}, {0x2022, 350},  {0x2026, 1000}, {0x2030, 1000}, {0x2039, 333},
    {0x203A, 333},  {0x20AC, 556}, {0x2122, 1000},
};

} // namespace

// Control characters below 0x20, 0x7F to 0x9F and anything not in kCp1252Rest fall through to the
// full-em default. For example, 'A' (0x41) reads kAscii[0x21], and 0xE9 reads kLatin1[0x49].
int ReportCharWidthMilliEm(std::uint32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return kAscii[ch - 0x20];
  if (ch >= 0xA0 && ch <= 0xFF) return kLatin1[ch - 0xA0];
  for (const Wide &w : kCp1252Rest)
    if (w.ch == ch) return w.width;
  return 1000;
}

// Sums widths in milli-twips so rounding happens only once, at the end. At halfPoints 20,
// twipsPerEm is 200, and a character of width 556 adds 111200, or 111.2 twips.
int ReportTextWidthTwips(std::string_view text, int halfPoints) {
  constexpr long kTabStop = 720;
  // Widths are summed in thousandths of an em times twips per em, then rounded up once.
  const long twipsPerEm = 10L * halfPoints; // 1 pt = 20 twips, a half-point 10
  long widest = 0, line = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    // length starts at 1 and i then advances by whatever value NextCharacter leaves in it, so
    // multi-byte characters are consumed whole.
    const std::uint32_t ch = rtf::NextCharacter(text, i, length);
    i += length;
    if (ch == '\n') {
      line = 0;
      continue;
    }
    if (ch == '\t') {
      // A tab first rounds the position up to whole twips, then moves to the next multiple of 720
      // strictly beyond it. At 1000500 milli-twips the position rounds to 1001 twips and the tab
      // lands at 1440; at exactly 720 it also lands at 1440, so a tab always advances.
      const long twips = (line + 999) / 1000;
      line = (twips / kTabStop + 1) * kTabStop * 1000;
    } else if (ch >= 0x20) {
      line += ReportCharWidthMilliEm(ch) * twipsPerEm;
    }
    // Updated after every character, so a line ending in a tab counts up to its tab stop.
    widest = std::max(widest, line);
  }
  // Rounds up the milli-twip total once, so 111200 becomes 112 twips.
  return static_cast<int>((widest + 999) / 1000);
}

} // namespace caldon
