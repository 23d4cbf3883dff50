#pragma once
// The report as a document: what the report sections write, what the report page shows, and
// what the rich-text writer and reader turn into a file and back.
//
// A document is a list of blocks, top to bottom:
// - a text line: one paragraph of UTF-8 text; a TAB character separates its columns. A line
//   never holds a line break (AddReportLine splits a text at its line breaks).
// - a table: rows of cells, each cell a UTF-8 text (a cell may hold TABs and line breaks "\n").
// - a picture: a PNG image with the size it is shown at, in twips (1/1440 inch), or a picture
//   read from a file that this program cannot show, kept as the file held it so that saving the
//   report again writes it unchanged.
// A placeholder is a text line that stands where a picture will go, such as "[Tgraph]";
// ReplacePlaceholder puts the picture in its place.
//
// Typical use by a report section:
//   ReportDocument doc;
//   doc.AddReportLine("PRODUCT INFO");
//   doc.AddReportLine("Time\tMean\tMax");
//   doc.AddReportLine("[Tgraph]");
//   ...
//   if (auto picture = ReportPicture::FromPng(pngBytes, 8000, 4000))
//     doc.ReplacePlaceholder("[Tgraph]", std::move(*picture));
//   std::string rtf = WriteRtf(doc);          // report/rtf_writer.h
//
// Dump() gives a plain-text form of the document for comparing with small expected files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace caldon {

struct ReportPicture {
  enum class Form {
    Png,  // data holds the bytes of a PNG file
    Kept, // data holds the picture's rich-text group, braces included, exactly as read; only
          // the rich-text reader makes these
  };
  Form form = Form::Png;
  std::string data;
  // Kept pictures: the rich-text word that names the picture's format ("wmetafile8",
  // "emfblip", "jpegblip", "dibitmap0", ...); empty for PNG pictures.
  std::string keptType;
  // The size the picture is shown at, in twips.
  int widthTwips = 0;
  int heightTwips = 0;
  // The size of the image in pixels: for PNG pictures from the image itself, for kept pictures
  // as the file gave it (0 when it gave none).
  int widthPixels = 0;
  int heightPixels = 0;

  // A PNG picture shown at the given size; nothing when the bytes are not a PNG image (its
  // header is checked, not the whole image) or a size is not positive.
  static std::optional<ReportPicture> FromPng(std::string png, int widthTwips, int heightTwips);

  bool operator==(const ReportPicture &) const = default;
};

// The width and height in pixels from the header of a PNG image; nothing when the bytes do not
// start with a PNG signature and a well-formed header chunk.
std::optional<std::pair<int, int>> PngPixelSize(std::string_view png);

struct ReportTable {
  std::vector<std::vector<std::string>> rows;
  // The number of leading rows that head the table (its head and unit lines); a table that
  // runs onto further pages repeats them there.
  std::size_t headRows = 0;
  bool operator==(const ReportTable &) const = default;
};

struct ReportBlock {
  enum class Kind { Line, Table, Picture };
  Kind kind = Kind::Line;
  std::string text;      // Line
  ReportTable table;     // Table
  ReportPicture picture; // Picture
  bool operator==(const ReportBlock &) const = default;
};

class ReportDocument {
public:
  // Appends a line as the report box did: a line break, then the text. On an empty document the
  // line break leaves an empty first line, so every report starts with an empty line and the
  // first text written is its second line. A text holding line breaks (CR LF, CR or LF) gives
  // one line per part.
  void AddReportLine(std::string_view text);
  // Appends a line as it is, without the empty first line of AddReportLine; line breaks in the
  // text split it as above. For documents built from a file.
  void AppendLine(std::string_view text);
  // Appends a table. A row without cells gets one empty cell; a table without rows adds
  // nothing; a table added right after a table joins it (a file cannot tell them apart) and
  // keeps the head rows of the first.
  void AddTable(ReportTable table);
  // Appends a picture as a block of its own.
  void AddPicture(ReportPicture picture);

  // Puts the picture in place of the first text line that equals the placeholder (the whole
  // line, e.g. "[Anigraph]"). False, with the document unchanged, when there is no such line.
  bool ReplacePlaceholder(std::string_view placeholder, ReportPicture picture);
  // Takes the first text line that equals the placeholder out of the document, for a picture
  // that cannot be made. False, with the document unchanged, when there is no such line.
  bool RemovePlaceholder(std::string_view placeholder);

  // Makes room for this many blocks at once, so that a long document is not moved as it grows.
  void Reserve(std::size_t blocks) { blocks_.reserve(blocks); }
  // Empties the document.
  void Clear() { blocks_.clear(); }
  // True when the document holds no text, no table and no picture (empty lines do not count).
  bool HasContent() const;
  bool Empty() const { return blocks_.empty(); }

  const std::vector<ReportBlock> &Blocks() const { return blocks_; }
  // The text lines in order, tables and pictures left out.
  std::vector<std::string> Lines() const;

  // A plain-text form of the document, one line per text line, table row or picture, each
  // ended by "\n":
  // - a text line as it is, with TAB written as "\t" and a backslash as "\\"; a line that
  //   starts with "|" or "#" gets a backslash in front;
  // - a table row as "|" followed by each cell and "|" ("|a|b|"); in cells TAB is "\t", a line
  //   break "\n", "|" is "\|" and a backslash "\\";
  // - a PNG picture as "#png <w>x<h> twips <pw>x<ph> px <n> bytes <crc>", a kept picture as
  //   "#kept <type> <w>x<h> twips <n> bytes <crc>", where crc is the CRC-32 of the data in
  //   eight hexadecimal digits.
  std::string Dump() const;

  bool operator==(const ReportDocument &) const = default;

private:
  std::vector<ReportBlock> blocks_;
};

// CRC-32 (as PNG and zip use it) of the bytes.
std::uint32_t Crc32(std::string_view bytes);

} // namespace caldon
