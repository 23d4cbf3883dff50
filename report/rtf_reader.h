#pragma once
// Reads a rich-text (RTF) file into a report document: the files the report writer makes and
// what word processors save of them (LibreOffice Writer, WordPad, Word).
//
// What is read: the text of the paragraphs (code page 1252 \'hh escapes, \uN characters with
// their \ucN stand-ins skipped, the special characters such as \tab, \emdash, \lquote), line
// breaks (\par, \line, \page, \sect: one text line each), table rows (\cell, \row; paragraphs
// of a cell joined with "\n"), field results and pictures. A PNG picture (\pngblip) becomes a
// PNG picture of the document; any other picture (WMF, EMF, JPEG, device-independent bitmaps,
// a PNG whose data is damaged) is kept as the group the file holds, byte for byte, so that
// writing the document again writes it unchanged. Fonts, colours, styles, document
// information, headers and footers, the alternative pictures meant for older readers, and
// every destination marked \* that is not known here are passed over. Formatting (fonts,
// sizes, bold, indents) is not kept. Bytes and \'hh escapes are read as code page 1252,
// whatever code page the file or a font names (other characters come as \uN in the files of
// today's word processors).
//
// Damaged files are read as far as they make sense: a file that ends inside groups is read up
// to its end (a picture cut off there is dropped unless it is a whole PNG image), braces after
// the end of the document are ignored, and a hexadecimal digit without its pair is dropped.
// The reader never recurses and holds at most a bounded amount: files over kRtfMaxBytes, groups
// nested deeper than kRtfMaxDepth and documents with more paragraphs or cells than a report can
// hold are refused.
#include <cstddef>
#include <string_view>

#include "report/report_document.h"

namespace caldon {

enum class RtfReadError {
  None,
  NotRtf,   // the bytes do not start with "{\rtf"
  TooLarge, // over kRtfMaxBytes, or more paragraphs, rows or cells than kRtfMaxParagraphs and
            // kRtfMaxCells
  TooDeep,  // groups nested deeper than kRtfMaxDepth
};

inline constexpr std::size_t kRtfMaxBytes = 128u << 20;
inline constexpr int kRtfMaxDepth = 256;
inline constexpr std::size_t kRtfMaxParagraphs = 500'000; // text lines, table rows and pictures
inline constexpr std::size_t kRtfMaxCells = 2'000'000;

// Reads the bytes of an RTF file. On success the document is replaced by what was read; on an
// error it is left as it was.
RtfReadError ReadRtf(std::string_view rtf, ReportDocument &document);

} // namespace caldon
