#include <gtest/gtest.h>

#include "report/report_document.h"
#include "tests/report/png_maker.h"

namespace caldon {
namespace {

using testing::MakePng;

ReportPicture Png(int w, int h, int twipsW, int twipsH, std::uint8_t seed = 0) {
  auto picture = ReportPicture::FromPng(MakePng(w, h, seed), twipsW, twipsH);
  EXPECT_TRUE(picture.has_value());
  return picture.value_or(ReportPicture{});
}

TEST(ReportDocument, LinesAreAppendedAsTheReportBoxDid) {
  ReportDocument doc;
  EXPECT_TRUE(doc.Empty());
  doc.AddReportLine("PROJECT INFO");
  doc.AddReportLine(" ");
  doc.AddReportLine("a\tb");
  // The first line is empty, the first text written is the second line.
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"", "PROJECT INFO", " ", "a\tb"}));
  // Line breaks inside a text give a line each, whatever their kind.
  doc.AddReportLine("one\r\ntwo\rthree\nfour\n");
  EXPECT_EQ(doc.Lines().size(), 9u);
  EXPECT_EQ(doc.Lines()[4], "one");
  EXPECT_EQ(doc.Lines()[7], "four");
  EXPECT_EQ(doc.Lines()[8], "");

  ReportDocument read;
  read.AppendLine("first");
  EXPECT_EQ(read.Lines(), (std::vector<std::string>{"first"}));
}

TEST(ReportDocument, ContentIsTextTablesOrPictures) {
  ReportDocument doc;
  EXPECT_FALSE(doc.HasContent());
  doc.AddReportLine("");
  EXPECT_FALSE(doc.Empty());
  EXPECT_FALSE(doc.HasContent()); // empty lines only
  doc.AddReportLine(" ");
  EXPECT_TRUE(doc.HasContent());
  doc.Clear();
  EXPECT_TRUE(doc.Empty());
  doc.AddPicture(Png(2, 2, 30, 30));
  EXPECT_TRUE(doc.HasContent());
}

TEST(ReportDocument, PlaceholderLineGivesWayToItsPicture) {
  ReportDocument doc;
  doc.AddReportLine("[Tgraph] is drawn below"); // not the whole line: stays
  doc.AddReportLine("[Tgraph]");
  doc.AddReportLine(" ");
  doc.AddReportLine("[Tgraph]");
  const ReportPicture picture = Png(40, 20, 8000, 4000);
  ASSERT_TRUE(doc.ReplacePlaceholder("[Tgraph]", picture));
  ASSERT_EQ(doc.Blocks().size(), 5u);
  EXPECT_EQ(doc.Blocks()[1].text, "[Tgraph] is drawn below");
  EXPECT_EQ(doc.Blocks()[2].kind, ReportBlock::Kind::Picture);
  EXPECT_EQ(doc.Blocks()[2].picture, picture);
  EXPECT_EQ(doc.Blocks()[4].text, "[Tgraph]"); // only the first one
  ASSERT_TRUE(doc.ReplacePlaceholder("[Tgraph]", picture));

  const ReportDocument before = doc;
  EXPECT_FALSE(doc.ReplacePlaceholder("[Tgraph]", picture));
  EXPECT_FALSE(doc.ReplacePlaceholder("[Xgraph]", picture));
  EXPECT_EQ(doc, before);
}

TEST(ReportDocument, APlaceholderWithoutPictureIsTakenOut) {
  ReportDocument doc;
  doc.AddReportLine("[Anigraph] is drawn below"); // not the whole line: stays
  doc.AddReportLine("[Anigraph]");
  doc.AddReportLine(" ");
  doc.AddReportLine("[Anigraph]");
  ASSERT_TRUE(doc.RemovePlaceholder("[Anigraph]"));
  EXPECT_EQ(doc.Lines(),
            (std::vector<std::string>{"", "[Anigraph] is drawn below", " ", "[Anigraph]"}));
  ASSERT_TRUE(doc.RemovePlaceholder("[Anigraph]"));
  const ReportDocument before = doc;
  EXPECT_FALSE(doc.RemovePlaceholder("[Anigraph]"));
  EXPECT_EQ(doc, before);
}

TEST(ReportDocument, TablesKeepEveryRowAndJoinWhenAdjacent) {
  ReportDocument doc;
  doc.AddTable({});
  EXPECT_TRUE(doc.Empty()); // no rows: nothing
  doc.AddTable({{{"Time", "Mean"}, {}}});
  doc.AddTable({{{"0", "12.5", "extra"}}});
  ASSERT_EQ(doc.Blocks().size(), 1u);
  const auto &rows = doc.Blocks()[0].table.rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{""})); // a row without cells gets one
  EXPECT_EQ(rows[2].size(), 3u);
  doc.AddReportLine("between");
  doc.AddTable({{{"x"}}});
  EXPECT_EQ(doc.Blocks().size(), 3u);
}

TEST(ReportDocument, PngPicturesTakeTheirPixelSizeFromTheImage) {
  const auto picture = ReportPicture::FromPng(MakePng(533, 267), 8000, 4000);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->form, ReportPicture::Form::Png);
  EXPECT_EQ(picture->widthPixels, 533);
  EXPECT_EQ(picture->heightPixels, 267);
  EXPECT_EQ(picture->widthTwips, 8000);
  EXPECT_EQ(picture->heightTwips, 4000);

  std::string png = MakePng(4, 3);
  EXPECT_FALSE(ReportPicture::FromPng(png, 0, 100));
  EXPECT_FALSE(ReportPicture::FromPng(png, 100, -1));
  EXPECT_FALSE(ReportPicture::FromPng(png.substr(0, 20), 100, 100)); // header cut off
  EXPECT_FALSE(ReportPicture::FromPng("GIF89a" + png, 100, 100));
  std::string zeroWide = png;
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  EXPECT_FALSE(PngPixelSize(zeroWide));
  std::string tooWide = png;
  tooWide[16] = static_cast<char>(0x80);
  EXPECT_FALSE(PngPixelSize(tooWide));
}

TEST(ReportDocument, DumpShowsEveryBlockOnALine) {
  ReportDocument doc;
  doc.AddReportLine("Caf\xC3\xA9\tC:\\data");
  doc.AddReportLine("|not a table");
  doc.AddReportLine("#not a picture");
  doc.AddTable({{{"a|b", "two\nlines", "x\ty"}, {""}}});
  doc.AddPicture(Png(3, 2, 45, 30));
  ReportPicture kept;
  kept.form = ReportPicture::Form::Kept;
  kept.keptType = "wmetafile8";
  kept.data = "{\\pict\\wmetafile8 0100}";
  kept.widthTwips = 1440;
  kept.heightTwips = 720;
  doc.AddPicture(kept);
  const std::string png = MakePng(3, 2);
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(png)));
  EXPECT_EQ(doc.Dump(), "\n"
                        "Caf\xC3\xA9\\tC:\\\\data\n"
                        "\\|not a table\n"
                        "\\#not a picture\n"
                        "|a\\|b|two\\nlines|x\\ty|\n"
                        "||\n"
                        "#png 45x30 twips 3x2 px " +
                            std::to_string(png.size()) + " bytes " + crc +
                            "\n"
                            "#kept wmetafile8 1440x720 twips 23 bytes e431aead\n");
}

TEST(ReportDocument, Crc32OfKnownTexts) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

} // namespace
} // namespace caldon
