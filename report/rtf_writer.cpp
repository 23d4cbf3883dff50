#include "report/rtf_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "report/rtf_text.h"
#include "report/text_width.h"

namespace caldon {

namespace {

constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
    "\\pard\\plain\\f0\\fs20\n";

void AppendHexByte(std::string &out, unsigned value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += kDigits[(value >> 4) & 0xF];
  out += kDigits[value & 0xF];
}

// One character of text. Control words end with a blank, so the next character never joins
// them.
void AppendCharacter(std::string &out, std::uint32_t ch, bool inCell) {
  if (ch == '\\' || ch == '{' || ch == '}') {
    out += '\\';
    out += static_cast<char>(ch);
  } else if (ch == '\t') {
    out += "\\tab ";
  } else if (ch == '\n') {
    if (inCell) out += "\\line ";
  } else if (ch < 0x20) {
    // Other control characters have no place in a document.
  } else if (ch < 0x7F) {
    out += static_cast<char>(ch);
  } else if (const int byte = rtf::UnicodeToCp1252(ch); byte >= 0) {
    out += "\\'";
    AppendHexByte(out, static_cast<unsigned>(byte));
  } else {
    // UTF-16 units as signed 16-bit numbers, each followed by its one-character stand-in: a
    // question mark, written \'3f because some readers pass over a plain "?" and the next
    // character.
    const auto unit = [&out](std::uint32_t u) {
      out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(u))) +
             "\\'3f";
    };
    if (ch >= 0x10000) {
      unit(0xD800 + ((ch - 0x10000) >> 10));
      unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
      unit(ch);
    }
  }
}

void AppendText(std::string &out, std::string_view text, bool inCell) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const std::uint32_t ch = rtf::NextCharacter(text, i, length);
    AppendCharacter(out, ch, inCell);
    i += length;
  }
}

void AppendRows(std::string &out, const ReportTable &table, const RtfTableLayout &layout,
                const RtfTableLayout::Part &part) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto &row = table.rows[r];
    // Heading rows are repeated on the pages the table continues on, and stay on the page of
    // the first row under them (the row marked to keep with the next, its text too, for the
    // word processors that read only the one or the other).
    const bool head = r < table.headRows;
    out += "\\trowd";
    if (head) out += "\\trhdr\\trkeepfollow";
    out += "\\trgaph" + std::to_string(kRtfCellGapTwips) + "\\trleft0";
    // A row with fewer cells than the table ends at its last cell. Every cell written has its
    // definition (\cellx), and a row keeps at least one cell: a row with nothing in a part
    // that leaves out the first column gets an empty one, so that no row without cells stands
    // in the file and the rows of the part stay in line with those of the other parts.
    std::size_t cells = 0;
    while (cells < part.columns.size() && part.columns[cells] < row.size()) ++cells;
    const std::size_t defined = std::max<std::size_t>(cells, 1);
    int edge = 0;
    for (std::size_t k = 0; k < defined; ++k)
      out += "\\cellx" + std::to_string(edge += part.widths[k]);
    out += "\n\\pard\\intbl";
    if (head) out += "\\keepn";
    if (layout.halfPoints != 20) out += "\\fs" + std::to_string(layout.halfPoints);
    out += ' ';
    for (std::size_t k = 0; k < defined; ++k) {
      if (k < cells) AppendText(out, row[part.columns[k]], true);
      out += "\\cell ";
    }
    out += "\\row\n";
  }
}

void AppendTable(std::string &out, const ReportTable &table) {
  const RtfTableLayout layout = LayOutRtfTable(table);
  for (std::size_t p = 0; p < layout.parts.size(); ++p) {
    // The parts of a split table stand one under the other, an empty line between them.
    if (p > 0) out += "\\pard\\par\n";
    AppendRows(out, table, layout, layout.parts[p]);
  }
  if (layout.halfPoints != 20) out += "\\pard\\fs20\n";
}

// A line that heads what follows it: it has a letter and no lower-case letter.
bool IsHeading(std::string_view text) {
  bool letter = false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    const std::uint32_t ch = rtf::NextCharacter(text, i, length);
    i += length;
    if ((ch >= 'a' && ch <= 'z') || (ch >= 0xDF && ch <= 0xFF && ch != 0xF7)) return false;
    letter = letter || (ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
  }
  return letter;
}

bool IsBlankLine(const ReportBlock &block) {
  return block.kind == ReportBlock::Kind::Line &&
         block.text.find_first_not_of(' ') == std::string::npos;
}

// Per block: whether it is a line kept with what follows it. A line right above a table or a
// picture (blank lines between count as part of the gap) and a heading are kept, and so are the
// blank lines between a kept line and what it is kept with.
std::vector<bool> KeptLines(const std::vector<ReportBlock> &blocks) {
  std::vector<bool> kept(blocks.size(), false);
  bool keepNext = false; // the next text block below is a table or a picture
  for (std::size_t i = blocks.size(); i-- > 0;) {
    const ReportBlock &b = blocks[i];
    if (b.kind != ReportBlock::Kind::Line) {
      keepNext = true;
      continue;
    }
    if (IsBlankLine(b)) {
      kept[i] = keepNext;
      continue;
    }
    kept[i] = keepNext || IsHeading(b.text);
    keepNext = false;
  }
  // A heading keeps the blank lines under it too; blank lines above what nothing keeps do not
  // need keeping.
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!kept[i] || IsBlankLine(blocks[i])) continue;
    for (std::size_t j = i + 1; j < blocks.size() && IsBlankLine(blocks[j]); ++j) kept[j] = true;
  }
  return kept;
}

void AppendPicture(std::string &out, const ReportPicture &picture) {
  if (picture.form == ReportPicture::Form::Kept) {
    // Only a group as the reader kept it can stand in the file as it is.
    const std::string &data = picture.data;
    if (data.size() < 2 || data.front() != '{' || data.back() != '}') return;
    out += data;
    out += "\\par\n";
    return;
  }
  char head[160];
  std::snprintf(head, sizeof head, "{\\pict\\pngblip\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d\n",
                picture.widthPixels, picture.heightPixels, picture.widthTwips, picture.heightTwips);
  out += head;
  // 64 bytes (128 hexadecimal digits) a line.
  for (std::size_t i = 0; i < picture.data.size(); ++i) {
    AppendHexByte(out, static_cast<unsigned char>(picture.data[i]));
    if (i % 64 == 63 || i + 1 == picture.data.size()) out += '\n';
  }
  out += "}\\par\n";
}

} // namespace

int RtfColumnWidth(int textWidthTwips) {
  return textWidthTwips + (textWidthTwips + 49) / 50 + 40 + 2 * kRtfCellGapTwips;
}

RtfTableLayout LayOutRtfTable(const ReportTable &table) {
  std::size_t columns = 0;
  for (const auto &row : table.rows) columns = std::max(columns, row.size());
  const auto widthsAt = [&](int halfPoints) {
    std::vector<int> widths(columns, 0);
    for (const auto &row : table.rows)
      for (std::size_t c = 0; c < row.size(); ++c)
        widths[c] = std::max(widths[c], ReportTextWidthTwips(row[c], halfPoints));
    for (int &w : widths) w = RtfColumnWidth(w);
    return widths;
  };
  RtfTableLayout layout;
  std::vector<int> widths;
  for (const int halfPoints : {20, 18, 16}) {
    layout.halfPoints = halfPoints;
    widths = widthsAt(halfPoints);
    long total = 0;
    for (const int w : widths) total += w;
    if (total <= kRtfTextWidthTwips) break;
  }
  // One part per run of columns that fits beside the first column; a column wider than the
  // page on its own is cut to the page.
  for (int &w : widths) w = std::min(w, kRtfTextWidthTwips);
  RtfTableLayout::Part part;
  long used = 0;
  const auto add = [&](std::size_t c) {
    part.columns.push_back(c);
    part.widths.push_back(widths[c]);
    used += widths[c];
  };
  for (std::size_t c = 0; c < columns; ++c) {
    if (!part.columns.empty() && used + widths[c] > kRtfTextWidthTwips) {
      layout.parts.push_back(std::move(part));
      part = {};
      used = 0;
      if (widths[0] + widths[c] <= kRtfTextWidthTwips) add(0);
    }
    add(c);
  }
  if (!part.columns.empty()) layout.parts.push_back(std::move(part));
  return layout;
}

std::string WriteRtf(const ReportDocument &document) {
  std::string out(kHeader);
  bool afterTable = false;
  const auto &blocks = document.Blocks();
  const std::vector<bool> kept = KeptLines(blocks);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const ReportBlock &block = blocks[i];
    if (block.kind == ReportBlock::Kind::Table) {
      AppendTable(out, block.table);
      afterTable = true;
      continue;
    }
    if (afterTable) out += "\\pard\n";
    afterTable = false;
    if (block.kind == ReportBlock::Kind::Line) {
      if (kept[i]) out += "\\keepn ";
      AppendText(out, block.text, false);
      out += "\\par\n";
      if (kept[i]) out += "\\pard\n";
    } else {
      AppendPicture(out, block.picture);
    }
  }
  out += "}\n";
  return out;
}

} // namespace caldon
