#include <gtest/gtest.h>

#include <random>
#include <string>

#include "report/rtf_reader.h"
#include "report/rtf_writer.h"
#include "tests/report/png_maker.h"
#include "tests/report/report_samples.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

using testing::TempDir;

std::string DataFile(const char *name) {
  return TempDir::Read(std::string(CALDON_REPORT_TEST_DATA) + "/" + name);
}

ReportDocument Read(std::string_view rtf) {
  ReportDocument doc;
  EXPECT_EQ(ReadRtf(rtf, doc), RtfReadError::None);
  return doc;
}

// Files saved by word processors: what the reader makes of them, and that our own save of
// what was read reads back the same, with every kept picture written as the file held it.
class WordProcessorFile : public ::testing::TestWithParam<const char *> {};

TEST_P(WordProcessorFile, ReadsTextTablesAndPictures) {
  const std::string name = GetParam();
  const std::string rtf = DataFile((name + ".rtf").c_str());
  ASSERT_FALSE(rtf.empty());
  const ReportDocument doc = Read(rtf);
  EXPECT_EQ(doc.Dump(), DataFile((name + ".txt").c_str()));

  const std::string saved = WriteRtf(doc);
  const ReportDocument again = Read(saved);
  EXPECT_TRUE(again == doc) << again.Dump();
  EXPECT_EQ(WriteRtf(again), saved);
  for (const auto &block : doc.Blocks()) {
    if (block.kind != ReportBlock::Kind::Picture) continue;
    if (block.picture.form == ReportPicture::Form::Kept) {
      EXPECT_NE(rtf.find(block.picture.data), std::string::npos) << block.picture.keptType;
      EXPECT_NE(saved.find(block.picture.data), std::string::npos) << block.picture.keptType;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WordProcessorFile,
                         ::testing::Values("libreoffice_style", "wordpad_style"));

TEST(RtfReader, PngOfAShapePictureIsShownAtItsScaledSize) {
  const ReportDocument doc = Read(DataFile("libreoffice_style.rtf"));
  const ReportPicture *png = nullptr;
  for (const auto &block : doc.Blocks())
    if (block.kind == ReportBlock::Kind::Picture && !png) png = &block.picture;
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->form, ReportPicture::Form::Png);
  EXPECT_TRUE(png->data == testing::MakePng(2, 2, 9));
  EXPECT_EQ(png->widthTwips, 7995);
  EXPECT_EQ(png->heightTwips, 3964); // 4005 at 99 per cent
}

TEST(RtfReader, RefusesWhatIsNoRtfAndKeepsTheDocument) {
  ReportDocument doc;
  doc.AddReportLine("current report");
  const ReportDocument before = doc;
  for (std::string_view bytes :
       {std::string_view(""), std::string_view("plain text"), std::string_view("{\\rtx1 x}"),
        std::string_view("\\rtf1 x}"), std::string_view("{rtf1}")}) {
    EXPECT_EQ(ReadRtf(bytes, doc), RtfReadError::NotRtf) << bytes;
    EXPECT_TRUE(doc == before);
  }
  EXPECT_EQ(ReadRtf(std::string(200, '{'), doc), RtfReadError::NotRtf);
  // Blanks before the document are allowed.
  EXPECT_EQ(ReadRtf("\r\n  {\\rtf1 x\\par}", doc), RtfReadError::None);
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"x"}));
}

TEST(RtfReader, DamagedFilesAreReadAsFarAsTheyGo) {
  struct Case {
    const char *what;
    std::string rtf;
    std::string dump;
  } cases[] = {
      {"ends inside groups", "{\\rtf1 first\\par {\\b second", "first\nsecond\n"},
      {"braces after the end", "{\\rtf1 a\\par}}}} b\\par", "a\n"},
      {"a closing brace too many inside", "{\\rtf1 {a}}\\par b}", "a\n"},
      {"hex digit without its pair", "{\\rtf1 caf\\'e", "caf\n"},
      {"hex escape that is no hex", "{\\rtf1 caf\\'zz\\par}", "cafzz\n"},
      {"backslash at the end", "{\\rtf1 a\\", "a\n"},
      {"huge parameters", "{\\rtf1\\uc99999999999999999 a\\u99999999999999999 b\\par}",
       "a\xEF\xBF\xBF\n"}, // held to 2^31 - 1, taken as 16 bits; 8 stand-ins passed over
      {"negative parameters", "{\\rtf1\\uc-5 a\\u-1 b\\bin-20 c\\par}",
       "a\xEF\xBF\xBF"
       "bc\n"},
      {"binary data beyond the end", "{\\rtf1 a\\par\\bin999999999 {}}}", "a\n"},
      {"word of 40 letters", "{\\rtf1 a\\abcdefghijabcdefghijabcdefghijabcdefghij b\\par}", "ab\n"},
      {"lone surrogates", "{\\rtf1\\uc0 \\u-10179 x\\u-8704 y\\par}",
       "\xEF\xBF\xBDx\xEF\xBF\xBDy\n"},
      {"control characters", std::string("{\\rtf1 a\x01\x7f\\'00\\'0d\\'0ab\\par}", 27),
       "a\x7f"
       "b\n"},
      {"cell without a row", "{\\rtf1\\intbl a\\cell b", "|a|b|\n"},
      {"row without cells", "{\\rtf1\\trowd\\row x\\par}", "x\n"},
      {"text of a cell left open", "{\\rtf1\\intbl a\\cell\\pard b\\par}", "|a|\nb\n"},
      {"picture cut off", "{\\rtf1 a\\par{\\pict\\wmetafile8 0100", "a\n"},
      {"picture in a picture", "{\\rtf1{\\pict\\jpegblip{\\pict\\pngblip 00}ffd8}\\par}",
       "#kept jpegblip 15x15 twips 38 bytes 54f052c8\n"},
      {"picture without data or sizes", "{\\rtf1{\\pict}\\par}",
       "#kept unknown 15x15 twips 7 bytes 98c50f6f\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    ReportDocument doc;
    ASSERT_EQ(ReadRtf(c.rtf, doc), RtfReadError::None);
    EXPECT_EQ(doc.Dump(), c.dump);
    // Whatever was read is written as a sound file.
    ReportDocument again;
    EXPECT_EQ(ReadRtf(WriteRtf(doc), again), RtfReadError::None);
    EXPECT_TRUE(again == doc);
  }
}

TEST(RtfReader, PictureInATableCellComesAfterTheRowsBeforeIt) {
  const std::string png = testing::MakePng(1, 1);
  std::string hex;
  for (unsigned char c : png) {
    static const char *digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  const ReportDocument doc = Read("{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\intbl b{\\pict"
                                  "\\pngblip " +
                                  hex + "}c\\cell\\row\\pard after\\par}");
  EXPECT_EQ(doc.Dump().substr(0, 4), "|a|\n");
  ASSERT_EQ(doc.Blocks().size(), 4u);
  EXPECT_EQ(doc.Blocks()[1].kind, ReportBlock::Kind::Picture);
  EXPECT_EQ(doc.Blocks()[2].table.rows[0], (std::vector<std::string>{"bc"}));
  EXPECT_EQ(doc.Blocks()[3].text, "after");
}

TEST(RtfReader, NestingHasALimit) {
  const auto nested = [](int depth) {
    return "{\\rtf1 " + std::string(static_cast<std::size_t>(depth - 1), '{') + "deep" +
           std::string(static_cast<std::size_t>(depth - 1), '}') + "\\par}";
  };
  ReportDocument doc;
  EXPECT_EQ(ReadRtf(nested(kRtfMaxDepth), doc), RtfReadError::None);
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"deep"}));
  doc.Clear();
  EXPECT_EQ(ReadRtf(nested(kRtfMaxDepth + 1), doc), RtfReadError::TooDeep);
  EXPECT_TRUE(doc.Empty());
  // A million opening braces: refused at once, not read to the end.
  EXPECT_EQ(ReadRtf("{\\rtf1" + std::string(1'000'000, '{'), doc), RtfReadError::TooDeep);
}

TEST(RtfReader, SizeHasALimit) {
  ReportDocument doc;
  std::string big = "{\\rtf1 ";
  big.resize(kRtfMaxBytes + 1, 'x');
  EXPECT_EQ(ReadRtf(big, doc), RtfReadError::TooLarge);
  // Many small paragraphs or cells in a file of an allowed size.
  std::string lines = "{\\rtf1 ";
  for (std::size_t i = 0; i <= kRtfMaxParagraphs; ++i) lines += "\\par";
  EXPECT_EQ(ReadRtf(lines + "}", doc), RtfReadError::TooLarge);
  std::string cells = "{\\rtf1\\intbl ";
  for (std::size_t i = 0; i <= kRtfMaxCells; ++i) cells += "\\cell";
  EXPECT_EQ(ReadRtf(cells + "}", doc), RtfReadError::TooLarge);
  EXPECT_TRUE(doc.Empty());
  // Just inside the limit.
  lines = "{\\rtf1 ";
  for (std::size_t i = 0; i < kRtfMaxParagraphs; ++i) lines += "\\par";
  EXPECT_EQ(ReadRtf(lines + "}", doc), RtfReadError::None);
  EXPECT_EQ(doc.Blocks().size(), kRtfMaxParagraphs);
}

// Damaged copies of a real report: bytes changed, dropped, doubled and cut, at random places.
// The reader must come back every time, with a document that writes a sound file.
TEST(RtfReader, SurvivesDamagedCopiesOfAReport) {
  const std::string original = WriteRtf(testing::SampleReport()).substr(0, 40'000);
  const std::string fixture = DataFile("wordpad_style.rtf");
  std::mt19937 random(20240312);
  const char specials[] = "{}\\'*0123456789abcdef- u?";
  for (int round = 0; round < 400; ++round) {
    std::string bytes = round % 2 ? original : fixture;
    const int edits = 1 + static_cast<int>(random() % 12);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 5) {
        case 0: bytes[at] = specials[random() % (sizeof specials - 1)]; break;
        case 1: bytes[at] = static_cast<char>(random()); break;
        case 2: bytes.erase(at, 1 + random() % 16); break;
        case 3: bytes.insert(at, bytes.substr(at, 1 + random() % 64)); break;
        case 4: bytes.resize(at); break;
      }
    }
    ReportDocument doc;
    const RtfReadError error = ReadRtf(bytes, doc);
    if (error != RtfReadError::None) continue;
    ReportDocument again;
    ASSERT_EQ(ReadRtf(WriteRtf(doc), again), RtfReadError::None) << "round " << round;
    ASSERT_TRUE(again == doc) << "round " << round;
  }
}

} // namespace
} // namespace caldon
