/*
 * Builds and inspects the report document as a flat list of line, table and picture blocks. The
 * Add methods append blocks, and ReplacePlaceholder or RemovePlaceholder later turn the first
 * matching text line into a picture or drop it. Dump renders each block as one or more plain lines
 * for comparing documents. A PNG picture is accepted only once its header yields a pixel size, and
 * Dump identifies picture data by its length and CRC-32, not by its bytes.
 */
#include "report/report_document.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace caldon {

namespace {

// Reads four bytes at `at`, most significant first, as PNG headers store them; no bounds check, so
// the caller must ensure at + 4 <= size.
std::uint32_t ReadBigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The text split at its line breaks (CR LF, CR or LF); one part when it has none.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    parts.push_back(text.substr(start, i - start));
    // A CR directly followed by LF counts as one break, so "a\r\nb\n" gives "a", "b" and a final
    // empty part rather than an extra empty line between a and b.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // The text after the last break is always pushed, so a trailing break yields an empty last line
  // and an empty text yields one empty part.
  parts.push_back(text.substr(start));
  return parts;
}

// Backslashes are escaped too, so every escape sequence in the output stays unambiguous; newline
// and "|" are escaped only in cells, since text lines never hold a line break.
void DumpEscaped(std::string &out, std::string_view text, bool cell) {
  for (char c : text) {
    if (c == '\t')
      out += "\\t";
    else if (c == '\\')
      out += "\\\\";
    else if (cell && c == '\n')
      out += "\\n";
    else if (cell && c == '|')
      out += "\\|";
    else
      out += c;
  }
}

} // namespace

std::optional<std::pair<int, int>> PngPixelSize(std::string_view png) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // Signature, then the header chunk: length 13, "IHDR", width, height.
  if (png.size() < 8 + 8 + 13 + 4 || png.substr(0, 8) != kSignature) return std::nullopt;
  if (ReadBigEndian32(png, 8) != 13 || png.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint32_t w = ReadBigEndian32(png, 16);
  const std::uint32_t h = ReadBigEndian32(png, 20);
  // PNG allows at most 2^31 - 1; zero is not an image.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

std::optional<ReportPicture> ReportPicture::FromPng(std::string png, int widthTwips,
                                                    int heightTwips) {
  const auto size = PngPixelSize(png);
  // The pixel size comes from the header alone, so a truncated image with a good header still
  // passes.
  if (!size || widthTwips <= 0 || heightTwips <= 0) return std::nullopt;
  ReportPicture p;
  p.form = Form::Png;
  p.data = std::move(png);
  p.widthTwips = widthTwips;
  p.heightTwips = heightTwips;
  p.widthPixels = size->first;
  p.heightPixels = size->second;
  return p;
}

void ReportDocument::AddReportLine(std::string_view text) {
  // On an empty document the extra empty line is added once; from then on AddReportLine and
  // AppendLine append alike.
  if (blocks_.empty()) AppendLine("");
  AppendLine(text);
}

void ReportDocument::AppendLine(std::string_view text) {
  if (text.find_first_of("\r\n") == std::string_view::npos) { // one line: no split needed
    ReportBlock &block = blocks_.emplace_back();
    block.text = std::string(text);
    return;
  }
  for (std::string_view part : SplitLines(text)) {
    ReportBlock block;
    block.kind = ReportBlock::Kind::Line;
    block.text = std::string(part);
    blocks_.push_back(std::move(block));
  }
}

void ReportDocument::AddTable(ReportTable table) {
  if (table.rows.empty()) return;
  // A head count larger than the table is cut to its row count, e.g. 3 head rows on a 2-row table
  // become 2.
  table.headRows = std::min(table.headRows, table.rows.size());
  for (auto &row : table.rows)
    if (row.empty()) row.emplace_back();
  // The new table's rows join the previous table and its own headRows is dropped, since a saved
  // file cannot keep two adjacent tables apart.
  if (!blocks_.empty() && blocks_.back().kind == ReportBlock::Kind::Table) {
    auto &rows = blocks_.back().table.rows;
    rows.insert(rows.end(), std::make_move_iterator(table.rows.begin()),
                std::make_move_iterator(table.rows.end()));
    return;
  }
  ReportBlock block;
  block.kind = ReportBlock::Kind::Table;
  block.table = std::move(table);
  blocks_.push_back(std::move(block));
}

void ReportDocument::AddPicture(ReportPicture picture) {
  ReportBlock block;
  block.kind = ReportBlock::Kind::Picture;
  block.picture = std::move(picture);
  blocks_.push_back(std::move(block));
}

bool ReportDocument::ReplacePlaceholder(std::string_view placeholder, ReportPicture picture) {
  for (auto &block : blocks_) {
    if (block.kind != ReportBlock::Kind::Line || block.text != placeholder) continue;
    block.kind = ReportBlock::Kind::Picture;
    // The text is cleared so the block compares equal to one made by AddPicture with the same
    // picture.
    block.text.clear();
    block.picture = std::move(picture);
    return true;
  }
  return false;
}

bool ReportDocument::RemovePlaceholder(std::string_view placeholder) {
  const auto line = std::find_if(blocks_.begin(), blocks_.end(), [&](const ReportBlock &block) {
    return block.kind == ReportBlock::Kind::Line && block.text == placeholder;
  });
  if (line == blocks_.end()) return false;
  blocks_.erase(line);
  return true;
}

bool ReportDocument::HasContent() const {
  for (const auto &block : blocks_)
    if (block.kind != ReportBlock::Kind::Line || !block.text.empty()) return true;
  return false;
}

std::vector<std::string> ReportDocument::Lines() const {
  std::vector<std::string> lines;
  for (const auto &block : blocks_)
    if (block.kind == ReportBlock::Kind::Line) lines.push_back(block.text);
  return lines;
}

std::string ReportDocument::Dump() const {
  std::string out;
  char buf[160];
  for (const auto &block : blocks_) {
    switch (block.kind) {
      case ReportBlock::Kind::Line:
        // The backslash keeps a text line that starts with "|" or "#" from reading as a table row
        // or picture line.
        if (!block.text.empty() && (block.text[0] == '|' || block.text[0] == '#')) out += '\\';
        DumpEscaped(out, block.text, false);
        out += '\n';
        break;
      case ReportBlock::Kind::Table:
        for (const auto &row : block.table.rows) {
          out += '|';
          for (const auto &cell : row) {
            DumpEscaped(out, cell, true);
            out += '|';
          }
          out += '\n';
        }
        break;
      case ReportBlock::Kind::Picture: {
        const ReportPicture &p = block.picture;
        // Pictures are dumped by size, length and checksum, so two dumps differ when the picture
        // data differ without writing the data out.
        if (p.form == ReportPicture::Form::Png)
          std::snprintf(buf, sizeof buf, "#png %dx%d twips %dx%d px %zu bytes %08x\n", p.widthTwips,
                        p.heightTwips, p.widthPixels, p.heightPixels, p.data.size(),
                        static_cast<unsigned>(Crc32(p.data)));
        else
          std::snprintf(buf, sizeof buf, "#kept %.40s %dx%d twips %zu bytes %08x\n",
                        p.keptType.c_str(), p.widthTwips, p.heightTwips, p.data.size(),
                        static_cast<unsigned>(Crc32(p.data)));
        out += buf;
        break;
      }
    }
  }
  return out;
}

std::uint32_t Crc32(std::string_view bytes) {
  // The lookup table is built once, on the first call, one entry per byte value.
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // The register starts at all ones and is inverted at the end; for an empty input the two cancel
  // and the result is 0.
  std::uint32_t c = 0xFFFFFFFFu;
  for (char ch : bytes) c = kTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

} // namespace caldon
