// The split of a measured profile into the steriliser's sections: the proposed lines, the checks
// of profiles and lines, and the lines applied to the scans.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/phase_split.h"

namespace caldon {
namespace {

// `count` scans one minute apart from 10:00 on 1 March 2008; the temperature is 20 degrees, and
// 121 from scan `hot` up to (not including) scan `cool`.
std::vector<TrackScanRec> Profile(int count, int hot, int cool, float minutes = 1) {
  // One spare entry is kept after the last scan; GetTrackFases fills it from the last scan.
  std::vector<TrackScanRec> scans(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    TrackScanRec &s = scans[static_cast<std::size_t>(i)];
    // The time is rounded to whole seconds; with 0.5 minutes, scan 3 gives 90 s, which is
    // 10:01:30.
    const int seconds = static_cast<int>(static_cast<float>(i) * minutes * 60 + 0.5f);
    const int h = 10 + seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
    char time[16];
    std::snprintf(time, sizeof time, "%d:%02d:%02d", h % 24, m, sec);
    char date[16];
    // Hours past 23 wrap, and the day of the date advances with them.
    std::snprintf(date, sizeof date, "%d/03/2008", 1 + h / 24);
    s.DateText = date;
    s.TimeText = time;
    s.TimeMin = static_cast<float>(i) * minutes;
    // Scans in the half-open range [hot, cool) are at 121 degrees.
    s.Temp = i >= hot && i < cool ? 121 : 20;
    s.Pres = 1;
  }
  return scans;
}

// Turns scan indices into their TimeMin, the form that GetTrackFases and CheckTrackLines take.
std::vector<float> Times(const std::vector<TrackScanRec> &scans,
                         const std::array<int, kTrackLines> &lines) {
  std::vector<float> t;
  for (int l : lines) t.push_back(scans[static_cast<std::size_t>(l)].TimeMin);
  return t;
}

// The table is indexed from 1 to 14; the fractions of sections 2 to 6 and 8 to 13 are summed and
// checked.
TEST(TrackPhaseTable, HoldsTheFourteenSections) {
  const TrackPhaseTable t = InitPhaseTable();
  EXPECT_EQ(t.name[1], "Luchtbeen/Voorloop");
  EXPECT_EQ(t.medium[1], "Lucht");
  EXPECT_EQ(t.name[7], "Sterilisatiesectie");
  EXPECT_EQ(t.medium[7], "Sproei");
  EXPECT_EQ(t.name[14], "RetourUitvoer");
  EXPECT_EQ(t.name[2], t.name[3]) << "one section passed in two media";
  float before = 0, after = 0;
  for (int k = 2; k <= 6; ++k) before += t.fraction[static_cast<std::size_t>(k)];
  for (int k = 8; k <= 13; ++k) after += t.fraction[static_cast<std::size_t>(k)];
  EXPECT_NEAR(before, 0.838, 1e-6);
  EXPECT_NEAR(after, 2.208, 1e-6);
}

TEST(SetTrackFases, TheWorkedExample) {
  const auto scans = Profile(240, 100, 140);
  const auto lines = SetTrackFases(scans, 240);
  const std::array<int, kTrackLines> want = {0,   66,  69,  77,  87,  90,  100, 140,
                                             148, 151, 161, 169, 173, 228, 239};
  EXPECT_EQ(lines, want);
}

TEST(SetTrackFases, HalvesGoToTheEvenScan) {
  // Phase 4 is a quarter of phase 7: 4.5 scan intervals give 4 scans, 5.5 give 6.
  const auto a = Profile(300, 100, 118);
  const auto la = SetTrackFases(a, 300);
  EXPECT_EQ(la[3], la[4] - 4);
  const auto b = Profile(300, 100, 122);
  const auto lb = SetTrackFases(b, 300);
  EXPECT_EQ(lb[3], lb[4] - 6);
}

TEST(SetTrackFases, LinesAreHeldToTheProfile) {
  // The forward steps pass the last scan: lines 8 to 13 collect on line 14.
  const auto short_ = Profile(150, 100, 140);
  const auto lines = SetTrackFases(short_, 150);
  EXPECT_EQ(lines[8], 148);
  for (int k = 9; k <= 14; ++k) EXPECT_EQ(lines[static_cast<std::size_t>(k)], 149) << k;
  // Backward steps before the first scan stop at scan 0.
  const auto early = Profile(300, 10, 50);
  const auto l2 = SetTrackFases(early, 300);
  EXPECT_EQ(l2[0], 0);
  EXPECT_EQ(l2[1], 0);
  EXPECT_EQ(l2[5], 0); // 10 - 10
  // A profile that ends hot ends phase 7 at the last scan.
  const auto hot = Profile(120, 100, 200);
  const auto l3 = SetTrackFases(hot, 120);
  EXPECT_EQ(l3[7], 119);
  EXPECT_EQ(l3[13], 119);
}

// TooFewScans comes either from a short profile or from a small count argument. NoInterval comes
// from two scans that share a TimeMin.
TEST(CheckTrackProfile, RefusesProfilesThatCannotBeSplit) {
  EXPECT_EQ(CheckTrackProfile(Profile(240, 100, 140), 240), SplitProblem::None);
  EXPECT_EQ(CheckTrackProfile(Profile(3, 1, 2), 3), SplitProblem::TooFewScans);
  EXPECT_EQ(CheckTrackProfile(Profile(240, 100, 140), 3), SplitProblem::TooFewScans);
  auto same = Profile(240, 100, 140);
  same[3].TimeMin = same[2].TimeMin;
  EXPECT_EQ(CheckTrackProfile(same, 240), SplitProblem::NoInterval);
  // Hot from the first scan: no rise of 10 degrees.
  EXPECT_EQ(CheckTrackProfile(Profile(240, 0, 140), 240), SplitProblem::NoRise);
  // The rise is measured from 20 degrees: 29.9 is a rise of 9.9 and is refused, while 30 is
  // exactly 10 and is accepted.
  auto flat = Profile(240, 100, 140);
  for (auto &s : flat) s.Temp = 20;
  flat[50].Temp = 29.9f;
  EXPECT_EQ(CheckTrackProfile(flat, 240), SplitProblem::NoRise);
  flat[50].Temp = 30;
  EXPECT_EQ(CheckTrackProfile(flat, 240), SplitProblem::None);
  // The text depends on the second argument as well as on the problem.
  for (auto p : {SplitProblem::TooFewScans, SplitProblem::NoInterval, SplitProblem::NoRise}) {
    EXPECT_FALSE(SplitProblemText(p, 1).empty());
    EXPECT_NE(SplitProblemText(p, 1), SplitProblemText(p, 2));
  }
}

// Lines on the first and last scan trim nothing; the vector keeps its spare entry.
TEST(GetTrackFases, TheProposedLinesGiveFourteenPhasesInOrder) {
  auto scans = Profile(240, 100, 140);
  const auto lines = SetTrackFases(scans, 240);
  std::int16_t n = 240;
  GetTrackFases(scans, n, Times(scans, lines));
  ASSERT_EQ(n, 240) << "lines on the first and last scan remove nothing";
  ASSERT_EQ(scans.size(), 241u);
  const TrackPhaseTable t = InitPhaseTable();
  // Phase k begins at the scan of line k-1: phase 7 at the first hot scan.
  EXPECT_EQ(scans[0].FaseNr, 1);
  EXPECT_EQ(scans[65].FaseNr, 1);
  EXPECT_EQ(scans[66].FaseNr, 2);
  EXPECT_EQ(scans[99].FaseNr, 6);
  EXPECT_EQ(scans[100].FaseNr, 7);
  EXPECT_EQ(scans[100].FaseName, "Sterilisatiesectie");
  EXPECT_EQ(scans[100].Medium, "Sproei");
  EXPECT_EQ(scans[139].FaseNr, 7);
  EXPECT_EQ(scans[140].FaseNr, 8);
  EXPECT_EQ(scans[227].FaseNr, 13);
  EXPECT_EQ(scans[228].FaseNr, 14);
  EXPECT_EQ(scans[239].FaseName, t.name[14]);
  for (std::size_t i = 1; i < 240; ++i) {
    EXPECT_GE(scans[i].FaseNr, scans[i - 1].FaseNr) << i;
    EXPECT_LE(scans[i].FaseNr, 14);
  }
  EXPECT_EQ(scans[240].FaseNr, scans[239].FaseNr) << "the spare entry carries the last phase";
  EXPECT_EQ(scans[240].Medium, scans[239].Medium);
  // TimeMin is rebased to the first kept scan, which here is scan 0, so it is unchanged.
  EXPECT_EQ(scans[0].TimeMin, 0);
  EXPECT_EQ(scans[239].TimeMin, 239);
}

TEST(GetTrackFases, TheBeginAndEndLinesTrimAndRebase) {
  auto scans = Profile(240, 100, 140);
  auto lines = SetTrackFases(scans, 240);
  // A begin line at 10 and an end line at 230 keep scans 10 to 230, moved to index 0 with TimeMin
  // rebased.
  lines[0] = 10;
  lines[14] = 230;
  const std::string time10 = scans[10].TimeText;
  std::int16_t n = 240;
  GetTrackFases(scans, n, Times(scans, lines));
  ASSERT_EQ(n, 221); // scans 10..230
  EXPECT_EQ(scans[0].TimeText, time10);
  EXPECT_EQ(scans[0].TimeMin, 0);
  EXPECT_EQ(scans[220].TimeMin, 220);
  EXPECT_EQ(scans[0].FaseNr, 1);
}

TEST(GetTrackFases, LinesInOneIntervalAdvanceThePhaseOnce) {
  auto scans = Profile(60, 20, 40);
  std::vector<float> lines(kTrackLines);
  lines[0] = 0;
  for (int k = 1; k <= 13; ++k) lines[static_cast<std::size_t>(k)] = k < 7 ? 4.5f : 30.25f;
  lines[14] = 59;
  std::int16_t n = 60;
  GetTrackFases(scans, n, lines);
  EXPECT_EQ(scans[4].FaseNr, 1);
  EXPECT_EQ(scans[5].FaseNr, 2);
  EXPECT_EQ(scans[30].FaseNr, 2);
  EXPECT_EQ(scans[31].FaseNr, 3);
  EXPECT_EQ(scans[31].FaseName, InitPhaseTable().name[3]);
  EXPECT_EQ(scans[59].FaseNr, 4) << "the end line lies in the last interval";
}

TEST(GetTrackFases, PhasesStopAtFourteen) {
  auto scans = Profile(60, 20, 40);
  std::vector<float> lines(kTrackLines);
  for (int k = 0; k < kTrackLines; ++k) lines[static_cast<std::size_t>(k)] = k == 0 ? 0 : k * 2.0f;
  lines[14] = 59;
  std::int16_t n = 60;
  GetTrackFases(scans, n, lines);
  EXPECT_EQ(scans[27].FaseNr, 14);
  EXPECT_EQ(scans[59].FaseNr, 14);
}

// The dates use dots here. The lines at 10 and 55 minutes keep scans 2 to 11; TimeMin is rebuilt
// from date and time, so it keeps rising past midnight.
TEST(GetTrackFases, AProfileOverMidnightKeepsRising) {
  // Scans every 5 minutes from 23:40.
  auto scans = Profile(12, 3, 6, 5);
  for (std::size_t i = 0; i < 12; ++i) {
    const int minute = 23 * 60 + 40 + static_cast<int>(i) * 5;
    char time[16], date[16];
    std::snprintf(time, sizeof time, "%d:%02d:00", minute / 60 % 24, minute % 60);
    std::snprintf(date, sizeof date, "%d.03.2008", 1 + minute / 1440);
    scans[i].TimeText = time;
    scans[i].DateText = date;
  }
  std::vector<float> lines(kTrackLines, 20);
  lines[0] = 10;
  lines[14] = 55;
  std::int16_t n = 12;
  GetTrackFases(scans, n, lines);
  ASSERT_EQ(n, 10);
  EXPECT_EQ(scans[0].TimeText, "23:50:00");
  for (int i = 0; i < n; ++i)
    EXPECT_FLOAT_EQ(scans[static_cast<std::size_t>(i)].TimeMin, static_cast<float>(i * 5)) << i;
}

// A released line moves to the nearest scan time, within the first and last counted scan. With a
// count of 4 the last scan is at 1.5, and with a count of 0 the released time is returned as it
// is.
TEST(SnapTrackLine, AReleasedLineStandsOnTheNearestScan) {
  const auto scans = Profile(20, 5, 10, 0.5f); // scans at 0, 0.5, ..., 9.5 minutes
  const struct {
    float released, snapped;
  } cases[] = {
      {5.3f, 5.5f}, {5.2f, 5}, {5.25f, 5}, // a tie goes to the earlier scan
      {5, 5},       {-3, 0},   {0.1f, 0},  {9.4f, 9.5f}, {40, 9.5f},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SnapTrackLine(scans, 20, c.released), c.snapped) << c.released;
  EXPECT_EQ(SnapTrackLine(scans, 4, 9), 1.5f) << "only the counted scans";
  EXPECT_EQ(SnapTrackLine(scans, 0, 3.3f), 3.3f);
}

// The begin line of the worked example dragged to about five minutes: released, it stands on
// scan 5; the five scans before it go and every phase keeps the scans between its lines.
TEST(GetTrackFases, ADraggedBeginLineSnapsAndShiftsNoPhase) {
  auto scans = Profile(240, 100, 140);
  const auto lines = SetTrackFases(scans, 240);
  std::vector<float> times = Times(scans, lines);
  times[0] = SnapTrackLine(scans, 240, 5.3f);
  times[7] = SnapTrackLine(scans, 240, 139.6f); // a boundary dragged a little and let go
  times[14] = SnapTrackLine(scans, 240, 230.4f);
  ASSERT_EQ(CheckTrackLines(scans, 240, times), LinesProblem::None);
  std::int16_t n = 240;
  GetTrackFases(scans, n, times);
  ASSERT_EQ(n, 226); // scans 5..230
  EXPECT_EQ(scans[0].TimeText, "10:05:00");
  const TrackPhaseTable t = InitPhaseTable();
  // Phase k runs from the scan of line k-1 up to the scan before line k (5 scans earlier now).
  for (int k = 1; k <= 13; ++k) {
    // Every index is 5 lower, because scans 0 to 4 were removed.
    const int from = k == 1 ? 0 : lines[static_cast<std::size_t>(k - 1)] - 5;
    const int to = lines[static_cast<std::size_t>(k)] - 5 - 1;
    for (int i = from; i <= to; ++i) {
      const TrackScanRec &scan = scans[static_cast<std::size_t>(i)];
      ASSERT_EQ(scan.FaseNr, k) << "scan " << i;
      ASSERT_EQ(scan.FaseName, t.name[static_cast<std::size_t>(k)]);
      ASSERT_EQ(scan.Medium, t.medium[static_cast<std::size_t>(k)]);
    }
  }
  EXPECT_EQ(scans[95].FaseName, "Sterilisatiesectie") << "the hot scans are the sterilisation";
  EXPECT_EQ(scans[135].FaseName, "Koelbeen1op");
  EXPECT_EQ(scans[135].Medium, "Water");
  EXPECT_EQ(scans[224].FaseNr, 14);
  EXPECT_EQ(scans[224].Medium, "Lucht");
}

TEST(CheckTrackLines, RefusesLinesThatMakeNoProfile) {
  const auto scans = Profile(240, 100, 140);
  auto lines = Times(scans, SetTrackFases(scans, 240));
  EXPECT_EQ(CheckTrackLines(scans, 240, lines), LinesProblem::None);
  auto crossed = lines;
  // A begin line after the end line is refused as Order.
  crossed[0] = 200;
  crossed[14] = 100;
  EXPECT_EQ(CheckTrackLines(scans, 240, crossed), LinesProblem::Order);
  auto narrow = lines;
  // Lines at 100 and 102 would keep three scans and are refused; with 103, four scans are kept and
  // accepted.
  narrow[0] = 100;
  narrow[14] = 102;
  EXPECT_EQ(CheckTrackLines(scans, 240, narrow), LinesProblem::TooFewKept);
  narrow[14] = 103;
  EXPECT_EQ(CheckTrackLines(scans, 240, narrow), LinesProblem::None);
}

} // namespace
} // namespace caldon
