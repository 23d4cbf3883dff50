#include <gtest/gtest.h>

#include "model/keyed_file.h"
#include "model/measured_profile.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::FileFixture;
using testing::TempDir;

struct MeasuredProfileTest : FileFixture {
  void SetUp() override {
    FileFixture::SetUp();
    UseEdition(kMopkel);
  }
  // A logger file: four header lines, then one TAB-separated line per scan.
  static std::string Logger(const std::vector<std::string> &scans) {
    std::string text = "TrackSense export\r\nLogger 12\r\nSensor\tT\tP\r\nNr\tDatum\tTijd\r\n";
    for (const auto &s : scans) text += s + "\r\n";
    return text;
  }
  static std::string Scan(int number, const std::string &date, const std::string &time,
                          const std::string &temp = "20.5", const std::string &pres = "1013") {
    return "x\ty\t" + std::to_string(number) + "\t" + date + "\t" + time + "\t" + temp + "\t" +
           pres + "\tz";
  }
  bool Import(const std::string &text, int first, int last) {
    return ImportTrackSenseFile(s, dir.Write("log.txt", text), first, last);
  }
};

TEST_F(MeasuredProfileTest, ImportTakesTheWindowOfScansWithTheLastOneAsTheSpare) {
  std::vector<std::string> scans;
  for (int n = 1; n <= 10; ++n)
    scans.push_back(Scan(n, "12.03.2008", "10:0" + std::to_string(n - 1) + ":30",
                         "2" + std::to_string(n), "2100"));
  ASSERT_TRUE(Import(Logger(scans), 3, 5));
  // Scans 3, 4 and 5 are taken; scan 5, the last, is the spare entry after the profile.
  ASSERT_EQ(s.Doc.Process.TrackScans.size(), 3u);
  EXPECT_EQ(s.Doc.Process.nTrackScans, 2);
  const auto &t = s.Doc.Process.TrackScans;
  EXPECT_EQ(t[0].TimeMin, 0);
  EXPECT_FLOAT_EQ(t[1].TimeMin, 1);
  EXPECT_FLOAT_EQ(t[2].TimeMin, 2);
  EXPECT_EQ(t[1].Temp, 24);
  EXPECT_EQ(t[2].Temp, 25);
  EXPECT_FLOAT_EQ(t[0].Pres, 2.1f);
  EXPECT_EQ(t[0].DateText, "12/03/2008");
  EXPECT_EQ(t[0].TimeText, "10:02:30");
  EXPECT_EQ(t[2].TimeText, "10:04:30");
  EXPECT_EQ(t[0].FaseNr, 0);
  EXPECT_TRUE(port.messages.empty());

  // The section stores the profile: the spare entry is not written.
  const std::string path = dir.File("p.prx");
  ASSERT_TRUE(WriteTrackSenseSection(s, path));
  const std::string text = TempDir::Read(path);
  EXPECT_NE(text.find("nTrackScans= 2\r\n"), std::string::npos);
  EXPECT_NE(text.find("Scan1= 0,,24,,2.1,12/03/2008,10:03:30,1\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Scan2="), std::string::npos);
}

TEST_F(MeasuredProfileTest, AFailedSectionWriteShowsMessage27WithThePath) {
  const std::string path = dir.File("weg/p.prx");
  EXPECT_FALSE(WriteTrackSenseSection(s, path));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(27) + path + "\r\n", 0), 0u) << port.messages[0].text;
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[8]);
}

TEST_F(MeasuredProfileTest, MinutesRunOnOverMidnightAndUnreadableDatesGiveZero) {
  ASSERT_TRUE(Import(Logger({Scan(1, "31-12-2007", "23:59:00"), Scan(2, "01-01-2008", "00:01:00"),
                             Scan(3, "1/1/08", "0:31"), Scan(4, "geen datum", "00:02:00"),
                             Scan(5, "2008-01-01", "12:01:00 PM")}),
                     1, 1000));
  const auto &t = s.Doc.Process.TrackScans;
  EXPECT_FLOAT_EQ(t[1].TimeMin, 2);
  EXPECT_FLOAT_EQ(t[2].TimeMin, 32);
  EXPECT_EQ(t[3].TimeMin, 0);
  EXPECT_FLOAT_EQ(t[4].TimeMin, 722);
}

TEST_F(MeasuredProfileTest, FailuresGiveTheirMessagesAndKeepTheLoadedScans) {
  struct Case {
    const char *name;
    std::string text;
    bool exists;
    int message;
    const char *detail = "";
  };
  const std::string two = Scan(1, "1-1-2008", "1:00") + "\r\n" + Scan(2, "1-1-2008", "1:01");
  const Case cases[] = {
      {"missing file", "", false, 54},
      {"fewer than four lines", "a\r\nb\r\nc\r\n", true, 54},
      {"a line of seven fields", Logger({two, "a\tb\t3\tc\td\te\tf"}), true, 55},
      {"a temperature outside the float range", Logger({two, Scan(3, "1-1-2008", "1:02", "1e39")}),
       true, 54, "7"},
      {"a temperature spelled nan", Logger({two, Scan(3, "1-1-2008", "1:02", "nan")}), true, 54,
       "7"},
      {"a pressure spelled inf", Logger({Scan(1, "1-1-2008", "1:00", "20", "-inf")}), true, 54,
       "5"},
      {"an over-long line", Logger({two, std::string(kMaxLoggerLine + 1, '\t')}), true, 54, "7"},
      // Values the scan grid refuses, and scans out of time order.
      {"a pressure above 1e30", Logger({two, Scan(3, "1-1-2008", "1:02", "20", "2e33")}), true, 54,
       "Regel 7: Druk (2E+30)"},
      {"a temperature above the grid's", Logger({two, Scan(3, "1-1-2008", "1:02", "250")}), true,
       54, "Regel 7: Temperatuur (250)"},
      {"a time before the scan before it", Logger({two, Scan(3, "1-1-2008", "0:59")}), true, 54,
       "Regel 7: de tijd 1-1-2008 0:59"},
      {"a day before the scan before it", Logger({two, Scan(3, "31-12-2007", "1:02")}), true, 54,
       "Regel 7"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    s.Doc.Process.TrackScans.assign(7, TrackScanRec{});
    s.Doc.Process.TrackScans[3].Temp = 99;
    s.Doc.Process.nTrackScans = 6;
    const std::string path = c.exists ? dir.Write("f.txt", c.text) : dir.File("missing.txt");
    EXPECT_FALSE(ImportTrackSenseFile(s, path, 1, 1000));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(c.message) + "\r\n" + path, 0), 0u)
        << port.messages[0].text;
    EXPECT_TRUE(testing::Contains(port.messages[0].text.substr(path.size()), c.detail))
        << port.messages[0].text;
    EXPECT_EQ(port.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(s.Doc.Process.TrackScans.size(), 7u);
    EXPECT_EQ(s.Doc.Process.TrackScans[3].Temp, 99);
    EXPECT_EQ(s.Doc.Process.nTrackScans, 6);
  }
}

// A line of twenty million TABs is refused without being split: made into one string per
// field, it took seconds and most of a gigabyte.
TEST_F(MeasuredProfileTest, AHugeLineIsRefusedWithoutSplittingIt) {
  std::string huge = Logger({Scan(1, "1-1-2008", "1:00")});
  huge += std::string(20'000'000, '\t') + "\r\n";
  EXPECT_FALSE(ImportTrackSenseFile(s, dir.Write("groot.txt", huge), 1, 1000));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(54), 0), 0u);
}

TEST_F(MeasuredProfileTest, NoScanInTheWindowLeavesTwoEmptyEntries) {
  ASSERT_TRUE(Import(Logger({Scan(1, "1-1-2008", "1:00"), Scan(0, "1-1-2008", "1:01"),
                             "x\ty\tgeen\t1-1-2008\t1:02\t20\t1000\tz", ""}),
                     3, 5));
  EXPECT_EQ(s.Doc.Process.TrackScans.size(), 2u);
  EXPECT_EQ(s.Doc.Process.nTrackScans, 0);
}

TEST_F(MeasuredProfileTest, CommaDecimalsAreReadAsPointsWithOneWarning) {
  ASSERT_TRUE(Import(Logger({Scan(1, "1-1-2008", "1:00", "20,5", "1013,5"),
                             Scan(2, "1-1-2008", "1:01", "21,5", "1014")}),
                     1, 10));
  EXPECT_FLOAT_EQ(s.Doc.Process.TrackScans[0].Temp, 20.5f);
  EXPECT_FLOAT_EQ(s.Doc.Process.TrackScans[0].Pres, 1.0135f);
  EXPECT_FLOAT_EQ(s.Doc.Process.TrackScans[1].Temp, 21.5f);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Alleen punten als decimaal scheidingsteken gebruiken !");
}

TEST_F(MeasuredProfileTest, SectionReadingRefusesADamagedSectionWhole) {
  const std::string good = "[Tracksense]\r\nnTrackScans= 3\r\nScan0= 1,a,1,W,1,d,t,0\r\n"
                           "Scan1= 1,a,2,W,1,d,t,1\r\nScan2= 2,b,3,W,1,d,t,2\r\n";
  ASSERT_TRUE(ReadTrackSenseSection(s, "p", SplitLines(good), "3"));
  EXPECT_EQ(s.Doc.Process.TrackScans.size(), 4u);
  EXPECT_EQ(s.Doc.Process.TrackScans[2].FaseName, "b");
  const std::vector<TrackScanRec> loaded = s.Doc.Process.TrackScans;

  auto changed = [&](const std::string &from, const std::string &to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char *name;
    std::string text, count;
    int message;
    const char *detail; // the key and value the message names, or "" for none
  };
  const Case cases[] = {
      {"a skipped scan number", changed("Scan2=", "Scan3="), "3", 9, ""},
      {"no section", "[Proces]\r\n", "1", 9, ""},
      {"more scans counted than written", good, "32766", 27, "Scan3"},
      {"a count beyond the table", good, "32767", 27, "nTrackScans (32767)"},
      {"a count spelled nan", good, "nan", 27, "nTrackScans (nan)"},
      {"a temperature outside the float range", changed("2,b,3,", "2,b,1e39,"), "3", 27,
       "Scan2 (1e39)"},
      {"minutes spelled inf", changed("d,t,1\r\n", "d,t,inf\r\n"), "3", 27, "Scan1 (inf)"},
      {"a temperature the scan grid refuses", changed("2,b,3,", "2,b,250,"), "3", 27,
       "Scan2: Temperatuur (250)"},
      {"a pressure the scan grid refuses", changed("2,b,3,W,1,", "2,b,3,W,3e30,"), "3", 27,
       "Scan2: Druk (3E+30)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    EXPECT_FALSE(ReadTrackSenseSection(s, "p", SplitLines(c.text), c.count));
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string &text = port.messages[0].text;
    if (*c.detail == '\0')
      EXPECT_EQ(text, Msg(c.message) + "p");
    else
      EXPECT_EQ(text.rfind(Msg(c.message) + "p\r\n", 0), 0u) << text;
    EXPECT_NE(text.find(c.detail), std::string::npos) << text;
    EXPECT_EQ(s.Doc.Process.nTrackScans, 3);
    EXPECT_EQ(s.Doc.Process.TrackScans, loaded);
  }
}

TEST(LoggerDates, ParseTheFormsLoggerFilesUse) {
  struct Case {
    const char *text;
    long days; // -1: no date
  };
  const Case cases[] = {{"01/01/1970", 0},
                        {"2/1/1970", 1},
                        {"31-12-2007", 13878},
                        {"01.01.2008", 13879},
                        {"2008-01-01", 13879},
                        {"1/1/08", 13879},
                        {"12/31/2007", 13878},
                        {"29/02/2008", 13938},
                        {"29/02/2007", -1},
                        {"32/01/2008", -1},
                        {"geen", -1},
                        {"1-1", -1},
                        {"", -1}};
  for (const auto &c : cases) {
    const std::optional<long> d = ParseLoggerDate(c.text);
    if (c.days < 0)
      EXPECT_FALSE(d) << c.text;
    else
      EXPECT_EQ(d.value_or(-99), c.days) << c.text;
  }
  struct TimeCase {
    const char *text;
    double seconds; // -1: no time
  };
  const TimeCase times[] = {{"0:00", 0},        {"23:59:59", 86399}, {"10:01:30.5", 36090.5},
                            {"12:00:00 AM", 0}, {"1:00 PM", 46800},  {"24:00", -1},
                            {"10:60", -1},      {"13:00 PM", -1},    {"abc", -1},
                            {"10", -1}};
  for (const auto &c : times) {
    const std::optional<double> t = ParseLoggerTime(c.text);
    if (c.seconds < 0)
      EXPECT_FALSE(t) << c.text;
    else
      EXPECT_DOUBLE_EQ(t.value_or(-99), c.seconds) << c.text;
  }
}

TEST_F(MeasuredProfileTest, ChooseCancelledSetsDialogResultFalse) {
  EXPECT_FALSE(ChooseTrackSenseFile(s));
  ASSERT_EQ(port.fileRequests.size(), 1u);
  EXPECT_EQ(port.fileRequests[0].title, s.Program.Lang.Button[19] + " TrackSense file");
  EXPECT_EQ(port.fileRequests[0].filter, "Tracksense TXT file (*.txt)|*.txt");

  const std::string path = dir.Write("l.txt", Logger({Scan(1, "1-1-2008", "1:00")}));
  port.fileAnswers.push_back(path);
  s.Doc.Process.ScanFrom = 1;
  s.Doc.Process.ScanTo = 5;
  EXPECT_TRUE(ChooseTrackSenseFile(s));
  EXPECT_EQ(s.Doc.Process.JarInfo.TrackSense, path);
  EXPECT_EQ(s.Doc.Process.nTrackScans, 0); // the one scan is the spare entry
}

} // namespace
} // namespace caldon
