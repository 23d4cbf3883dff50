// The report's tables in a word processor: the widths of text in the report's font, the
// columns sized from them, a smaller font or a split for tables wider than the page, head rows
// repeated on every page and headings kept with what follows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "report/text_width.h"

namespace caldon {
namespace {

TEST(ReportTextWidth, MeasuresTheWidestLineInTheFontsWidths) {
  struct Case {
    const char *text;
    int halfPoints;
    int twips;
  } const cases[] = {
      {"", 20, 0},
      {"0", 20, 112},    // 556/1000 em of 200 twips, rounded up
      {"Time", 20, 445}, // T 611, i 222, m 833, e 556
      {"Time", 16, 356}, // the same at 8 pt
      {"iiii", 20, 178}, // narrow letters stay narrow
      {"WWWW", 20, 756}, // and wide ones wide
      {"\xC2\xB0"
       "C",
       20, 225},                 // degree sign 400, C 722: UTF-8 counts as one character
      {"ab\nWWWW\nc", 20, 756},  // the widest of the lines
      {"a\tb", 20, 832},         // the tab moves to 720 twips, then b
      {"\xE4\xB8\xAD", 20, 200}, // outside the font's table: a full em
  };
  for (const Case &c : cases)
    EXPECT_EQ(ReportTextWidthTwips(c.text, c.halfPoints), c.twips) << c.text;
}

// Every cell's text fits its column (the gaps left free) and every part fits the page.
void ExpectCellsFit(const ReportTable &table, const RtfTableLayout &layout) {
  for (const auto &part : layout.parts) {
    long total = 0;
    for (int w : part.widths) total += w;
    EXPECT_LE(total, kRtfTextWidthTwips);
    for (const auto &row : table.rows)
      for (std::size_t k = 0; k < part.columns.size(); ++k) {
        if (part.columns[k] >= row.size()) continue;
        const std::string &cell = row[part.columns[k]];
        EXPECT_LE(ReportTextWidthTwips(cell, layout.halfPoints) + 2 * kRtfCellGapTwips,
                  part.widths[k])
            << "\"" << cell << "\" in column " << part.columns[k];
      }
  }
}

ReportTable Wide(int columns, const std::string &text) {
  ReportTable t;
  t.headRows = 1;
  std::vector<std::string> head{"Tijd"}, row{"120"};
  for (int c = 1; c < columns; ++c) {
    head.push_back(text + std::to_string(c));
    row.push_back("100.00");
  }
  t.rows = {head, row, row};
  return t;
}

TEST(RtfTableLayout, ColumnsHoldTheirTextsAndTheTableFitsThePage) {
  struct Case {
    const char *what;
    ReportTable table;
    int halfPoints;
    std::size_t parts;
  };
  const std::vector<Case> cases = {
      {"a narrow table at the report's size", Wide(4, "Gemiddeld"), 20, 1},
      {"eleven columns of names, smaller", Wide(11, "Boven "), 18, 1},
      {"eleven wider names, smaller still", Wide(11, "Onder a"), 16, 1},
      {"too wide even at 8 pt: split", Wide(11, "Omgevingstemperatuur"), 16, 3},
      {"one cell wider than the page", {{{"x", std::string(300, 'W')}}, 0}, 16, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const RtfTableLayout layout = LayOutRtfTable(c.table);
    EXPECT_EQ(layout.halfPoints, c.halfPoints);
    ASSERT_EQ(layout.parts.size(), c.parts);
    if (c.table.rows[0].size() == 2 && c.parts == 2) continue; // the page-wide cell wraps
    ExpectCellsFit(c.table, layout);
    // Every column is in a part, each part after the first starts with the first column.
    std::vector<int> seen(c.table.rows[0].size(), 0);
    for (std::size_t p = 0; p < layout.parts.size(); ++p) {
      if (p > 0) {
        EXPECT_EQ(layout.parts[p].columns.front(), 0u);
      }
      for (std::size_t col : layout.parts[p].columns) ++seen[col];
    }
    for (std::size_t col = 1; col < seen.size(); ++col) {
      EXPECT_EQ(seen[col], 1) << col;
    }
  }
}

TEST(RtfTableLayout, HeadRowsRepeatAndReadBack) {
  ReportDocument doc;
  doc.AddReportLine("PRODUCTINFO");
  doc.AddReportLine("Omschrijving : een pot");
  doc.AddReportLine("Temperatuur");
  ReportTable table = Wide(3, "Gemiddeld");
  table.rows.insert(table.rows.begin() + 1, {"[min]", "[C]", "[C]"});
  table.headRows = 2;
  doc.AddTable(table);
  doc.AddReportLine("slot");
  const std::string rtf = WriteRtf(doc);
  // Two head rows, then value rows without the mark.
  const std::size_t first = rtf.find("\\trowd");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(rtf.compare(first, 12, "\\trowd\\trhdr"), 0);
  const std::size_t second = rtf.find("\\trowd", first + 1);
  EXPECT_EQ(rtf.compare(second, 12, "\\trowd\\trhdr"), 0);
  const std::size_t third = rtf.find("\\trowd", second + 1);
  EXPECT_NE(rtf.compare(third, 12, "\\trowd\\trhdr"), 0);
  // The heading and the title above the table stay with what follows; plain text does not.
  EXPECT_NE(rtf.find("\\keepn PRODUCTINFO\\par"), std::string::npos);
  EXPECT_NE(rtf.find("\\keepn Temperatuur\\par"), std::string::npos);
  EXPECT_EQ(rtf.find("\\keepn Omschrijving"), std::string::npos);
  EXPECT_EQ(rtf.find("\\keepn slot"), std::string::npos);

  ReportDocument read;
  ASSERT_EQ(ReadRtf(rtf, read), RtfReadError::None);
  EXPECT_TRUE(read == doc);
  EXPECT_EQ(read.Blocks()[4].table.headRows, 2u);
}

TEST(RtfTableLayout, ASmallerFontIsSetInTheCellsAndEndsWithTheTable) {
  ReportDocument doc;
  doc.AddTable(Wide(11, "Onder a"));
  doc.AddReportLine("after");
  const std::string rtf = WriteRtf(doc);
  EXPECT_NE(rtf.find("\\pard\\intbl\\fs16 "), std::string::npos);
  EXPECT_NE(rtf.find("\\pard\\fs20\n"), std::string::npos);
  EXPECT_LT(rtf.find("\\pard\\fs20\n"), rtf.find("after"));
}

} // namespace
} // namespace caldon
