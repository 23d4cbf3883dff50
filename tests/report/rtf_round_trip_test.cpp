#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "tests/report/png_maker.h"
#include "tests/report/report_samples.h"

namespace caldon {
namespace {

using testing::MakePng;

TEST(RtfWriter, SmallDocumentInFull) {
  ReportDocument doc;
  doc.AddReportLine(
      "Caf\xC3\xA9 \xE2\x82\xAC\t{x}\\");         // e-acute and the euro are in code page 1252
  doc.AddReportLine("\xCE\xA9 \xF0\x9F\x98\x80"); // omega and an emoji are not
  doc.AddTable({{{"Time", "T"}, {"0", "a\nb"}}, 1});
  doc.AddPicture(*ReportPicture::FromPng(MakePng(1, 1), 15, 15));
  const std::string png = MakePng(1, 1);
  std::string hex;
  for (unsigned char c : png) {
    static const char *digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
    if (hex.size() % 129 == 128) hex += '\n';
  }
  if (hex.back() != '\n') hex += '\n';
  EXPECT_EQ(WriteRtf(doc),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
            "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
            "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
            "\\pard\\plain\\f0\\fs20\n"
            "\\par\n"
            "Caf\\'e9 \\'80\\tab \\{x\\}\\\\\\par\n"
            "\\keepn \\u937\\'3f \\u-10179\\'3f\\u-8704\\'3f\\par\n"
            "\\pard\n"
            // Time: 2222/1000 em of 200 twips, 1/50 of that, 40 and the two gaps of 70.
            // The heading row repeats on later pages and keeps with the first row under it.
            "\\trowd\\trhdr\\trkeepfollow\\trgaph70\\trleft0\\cellx634\\cellx940\n"
            "\\pard\\intbl\\keepn Time\\cell T\\cell \\row\n"
            "\\trowd\\trgaph70\\trleft0\\cellx634\\cellx940\n"
            "\\pard\\intbl 0\\cell a\\line b\\cell \\row\n"
            "\\pard\n"
            "{\\pict\\pngblip\\picw1\\pich1\\picwgoal15\\pichgoal15\n" +
                hex +
                "}\\par\n"
                "}\n");
}

// Write, read, write again: the same document and the same bytes.
void ExpectRoundTrip(const ReportDocument &doc) {
  const std::string first = WriteRtf(doc);
  ReportDocument read;
  ASSERT_EQ(ReadRtf(first, read), RtfReadError::None);
  EXPECT_EQ(read.Dump(), doc.Dump());
  EXPECT_TRUE(read == doc);
  EXPECT_EQ(WriteRtf(read), first);
}

TEST(RtfRoundTrip, SampleReport) { ExpectRoundTrip(testing::SampleReport()); }

TEST(RtfRoundTrip, TextOfEveryKind) {
  ReportDocument doc;
  doc.AddReportLine("plain ASCII with  two blanks and a trailing blank ");
  doc.AddReportLine("   leading blanks");
  doc.AddReportLine("\t\ttwo tabs first, then a tab at the end\t");
  doc.AddReportLine("braces {} and backslashes \\\\ and \\par as text");
  doc.AddReportLine("accents \xC3\xA9\xC3\xA8\xC3\xAB\xC3\xAF\xC3\xB6\xC3\xBC\xC3\x9F "
                    "\xC3\x85 \xC2\xB0"
                    "C \xC2\xB1 \xC2\xB5m \xC2\xB2 \xC2\xA0nbsp");
  doc.AddReportLine("code page 1252 upper half: \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D "
                    "\xE2\x80\x93 \xE2\x80\x94 \xE2\x80\xA6 \xE2\x84\xA2 \xC5\x92 \xC5\xBD");
  doc.AddReportLine("others: \xCE\xB1\xCE\xB2\xCE\xB3 \xD0\x96 \xE2\x89\xA4 \xE2\x88\x9A "
                    "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8C\xA1 \xEF\xBF\xBD");
  doc.AddReportLine("");
  doc.AddReportLine("?");
  doc.AddReportLine("digits after a word: \\u 12 and a question mark ?");
  ExpectRoundTrip(doc);
}

TEST(RtfRoundTrip, TablesWithAwkwardCells) {
  ReportDocument doc;
  doc.AddReportLine("before");
  doc.AddTable({{{"", "\t", "a\nb\nc", "\xC3\xA9\xE2\x82\xAC\xCE\xA9", "{}\\"},
                 {"only one"},
                 {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}}});
  doc.AddReportLine("after");
  doc.AddTable({{{"last block is a table"}}});
  ExpectRoundTrip(doc);
}

// Per table row of the file (\trowd up to \row): the number of cell definitions (\cellx) and
// of cells (\cell).
std::vector<std::pair<int, int>> RowCells(const std::string &rtf) {
  std::vector<std::pair<int, int>> rows;
  for (std::size_t at = rtf.find("\\trowd"); at != std::string::npos;
       at = rtf.find("\\trowd", at + 1)) {
    const std::size_t end = rtf.find("\\row", at + 1);
    int defined = 0, cells = 0;
    for (std::size_t c = rtf.find("\\cell", at); c < end; c = rtf.find("\\cell", c + 1))
      ++(rtf[c + 5] == 'x' ? defined : cells);
    rows.emplace_back(defined, cells);
  }
  return rows;
}

TEST(RtfRoundTrip, RowsWithMoreCellsThanTheirDefinitionKeepEveryCell) {
  // A head row of four cells on two definitions, a row of four on one, a row of one on three.
  const std::string rtf = "{\\rtf1\\ansi\n"
                          "before\\par\n"
                          "\\trowd\\trhdr\\cellx1000\\cellx2000\n"
                          "\\pard\\intbl Tijd\\cell Kern\\cell Rand\\cell Midden\\cell\\row\n"
                          "\\trowd\\cellx1000\n"
                          "\\pard\\intbl 0\\cell 4.0\\cell 4.5\\cell 4\\par 2\\cell\\row\n"
                          "\\trowd\\cellx1000\\cellx2000\\cellx3000\n"
                          "\\pard\\intbl 10\\cell\\row\n"
                          "\\pard after\\par\n}";
  ReportDocument read;
  ASSERT_EQ(ReadRtf(rtf, read), RtfReadError::None);
  EXPECT_EQ(read.Dump(), "before\n|Tijd|Kern|Rand|Midden|\n|0|4.0|4.5|4\\n2|\n|10|\nafter\n");
  EXPECT_EQ(read.Blocks()[1].table.headRows, 1u);

  const std::string written = WriteRtf(read);
  EXPECT_EQ(RowCells(written), (std::vector<std::pair<int, int>>{{4, 4}, {4, 4}, {1, 1}}));
  ExpectRoundTrip(read);
}

TEST(RtfRoundTrip, ARowWithNothingInAPartOfASplitTableKeepsACell) {
  // The second column is as wide as the page, so the table is split into a part of the first
  // column and a part of the second alone, where the short rows have nothing.
  const std::string wide(300, 'W');
  ReportDocument doc;
  doc.AddTable({{{"x", wide}, {"y"}, {"z", "q"}}});
  const std::string written = WriteRtf(doc);
  EXPECT_EQ(RowCells(written),
            (std::vector<std::pair<int, int>>{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}));
  ReportDocument read;
  ASSERT_EQ(ReadRtf(written, read), RtfReadError::None);
  // Each part keeps one row for every row of the table, so the rows stay in line.
  EXPECT_EQ(read.Dump(), "|x|\n|y|\n|z|\n\n|" + wide + "|\n||\n|q|\n");
}

TEST(RtfRoundTrip, PicturesKeptByteForByte) {
  ReportDocument doc;
  doc.AddReportLine("[Wiregraph]");
  doc.AddReportLine("text");
  doc.AddReportLine("[Anigraph]");
  doc.ReplacePlaceholder("[Wiregraph]", *ReportPicture::FromPng(MakePng(300, 200, 1), 4500, 3000));
  doc.ReplacePlaceholder("[Anigraph]", *ReportPicture::FromPng(MakePng(533, 400, 2), 8000, 6000));
  // Pictures written one after the other, and a picture as the first and last block.
  doc.AddPicture(*ReportPicture::FromPng(MakePng(1, 1), 15, 15));
  ReportDocument first;
  first.AddPicture(*ReportPicture::FromPng(MakePng(2, 2), 30, 30));
  first.AddReportLine("x");
  ExpectRoundTrip(doc);
  ExpectRoundTrip(first);

  ReportDocument read;
  ASSERT_EQ(ReadRtf(WriteRtf(doc), read), RtfReadError::None);
  EXPECT_TRUE(read.Blocks()[1].picture.data == MakePng(300, 200, 1));
}

TEST(RtfRoundTrip, PicturesWeCannotShowAreWrittenUnchanged) {
  // A metafile, a JPEG, binary data holding braces, and a damaged PNG, as a word processor
  // might have saved them.
  const std::string rtf = std::string("{\\rtf1\\ansi\n"
                                      "before\\par\n"
                                      "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440"
                                      "\\pichgoal720 0100090000\n 0300}\\par\n"
                                      "{\\pict{\\*\\picprop\\shplid1025}\\jpegblip\\picw10\\pich5 "
                                      "ffd8ffe0 00104a46 4946}\\par\n"
                                      "{\\pict\\emfblip\\bin5 ") +
                          std::string("{}\x00\\}", 5) +
                          "}\\par\n"
                          "{\\pict\\pngblip\\picw4\\pich4 89504e47}\\par\n"
                          "after\\par\n}";
  ReportDocument doc;
  ASSERT_EQ(ReadRtf(rtf, doc), RtfReadError::None);
  ASSERT_EQ(doc.Blocks().size(), 6u);
  const auto kept = [&](std::size_t i) { return doc.Blocks()[i].picture; };
  EXPECT_EQ(kept(1).form, ReportPicture::Form::Kept);
  EXPECT_EQ(kept(1).keptType, "wmetafile8");
  EXPECT_EQ(kept(1).data, "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
                          "0100090000\n 0300}");
  EXPECT_EQ(kept(1).widthTwips, 1440);
  EXPECT_EQ(kept(1).heightTwips, 720);
  EXPECT_EQ(kept(2).keptType, "jpegblip");
  EXPECT_EQ(kept(2).widthTwips, 150); // 10 pixels at 96 per inch
  EXPECT_EQ(kept(2).widthPixels, 10);
  EXPECT_EQ(kept(3).keptType, "emfblip");
  EXPECT_EQ(kept(3).data, std::string("{\\pict\\emfblip\\bin5 {}\x00\\}}", 26));
  EXPECT_EQ(kept(4).keptType, "pngblip"); // not a whole PNG header: kept, not shown
  EXPECT_EQ(doc.Blocks()[5].text, "after");

  const std::string written = WriteRtf(doc);
  for (std::size_t i = 1; i <= 4; ++i)
    EXPECT_NE(written.find(kept(i).data), std::string::npos) << i;
  ExpectRoundTrip(doc);
}

TEST(RtfRoundTrip, WritingIsDeterministic) {
  const ReportDocument doc = testing::SampleReport();
  EXPECT_EQ(WriteRtf(doc), WriteRtf(ReportDocument(doc)));
  // Plain 7-bit text whatever the document holds.
  for (char c : WriteRtf(doc))
    if (c != '\n') {
      ASSERT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
    }
}

} // namespace
} // namespace caldon

namespace caldon {
namespace {

TEST(RtfWriter, KeptPictureThatIsNoGroupIsLeftOut) {
  ReportDocument doc;
  doc.AddReportLine("a");
  ReportPicture broken;
  broken.form = ReportPicture::Form::Kept;
  broken.data = "}\\par}{\\rtf1 injected";
  doc.AddPicture(broken);
  doc.AddReportLine("b");
  ReportDocument read;
  ASSERT_EQ(ReadRtf(WriteRtf(doc), read), RtfReadError::None);
  EXPECT_EQ(read.Dump(), "\na\nb\n");
}

} // namespace
} // namespace caldon
