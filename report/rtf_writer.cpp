#include "report/rtf_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "report/rtf_text.h"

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

// The right edges of the columns (twips from the left margin): the text width shared out by
// the longest line of text in each column, each column at least a little wide.
std::vector<int> ColumnEdges(const ReportTable &table) {
  std::size_t columns = 0;
  for (const auto &row : table.rows) columns = std::max(columns, row.size());
  std::vector<std::int64_t> weight(columns, 0);
  for (const auto &row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      std::int64_t longest = 0, current = 0;
      for (std::size_t i = 0; i < row[c].size();) {
        std::size_t length = 1;
        const std::uint32_t ch = rtf::NextCharacter(row[c], i, length);
        current = ch == '\n' ? 0 : current + (ch == '\t' ? 4 : 1);
        longest = std::max(longest, current);
        i += length;
      }
      weight[c] = std::max(weight[c], longest);
    }
  }
  std::int64_t total = 0;
  for (auto &w : weight) total += (w = std::max<std::int64_t>(w, 2) + 2);
  std::vector<int> edges;
  std::int64_t sum = 0;
  for (auto w : weight) {
    sum += w;
    edges.push_back(static_cast<int>((sum * kRtfTextWidthTwips + total / 2) / total));
  }
  return edges;
}

void AppendTable(std::string &out, const ReportTable &table) {
  const std::vector<int> edges = ColumnEdges(table);
  for (const auto &row : table.rows) {
    out += "\\trowd\\trgaph70\\trleft0";
    for (std::size_t c = 0; c < row.size(); ++c) out += "\\cellx" + std::to_string(edges[c]);
    out += "\n\\pard\\intbl ";
    for (const auto &cell : row) {
      AppendText(out, cell, true);
      out += "\\cell ";
    }
    out += "\\row\n";
  }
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

std::string WriteRtf(const ReportDocument &document) {
  std::string out(kHeader);
  bool afterTable = false;
  for (const auto &block : document.Blocks()) {
    if (block.kind == ReportBlock::Kind::Table) {
      AppendTable(out, block.table);
      afterTable = true;
      continue;
    }
    if (afterTable) out += "\\pard\n";
    afterTable = false;
    if (block.kind == ReportBlock::Kind::Line) {
      AppendText(out, block.text, false);
      out += "\\par\n";
    } else {
      AppendPicture(out, block.picture);
    }
  }
  out += "}\n";
  return out;
}

} // namespace caldon
