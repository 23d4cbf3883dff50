// The phase grid of every layout from the records and back, the phase count, and the scan grid.
#include <gtest/gtest.h>

#include "model/grid_text.h"
#include "model/phase_grid.h"
#include "model/process_file.h"
#include "tests/model/file_fixture.h"

namespace caldon::testing {
namespace {

class PhaseGridTest : public FileFixture {
protected:
  MemoryGrid grid;
  // Looks up label n of the loaded language, so each expectation holds whichever language the
  // fixture loads.
  std::string L(int n) const { return s.Program.Lang.Label[n]; }
  std::string Cell(int r, int c) const { return grid.TextMatrix(r, c); }

  // Fills the 1-based phase i, stored at index i - 1, with a fixed temperature, humidity and view;
  // only time, medium, speed, distance and coefficient vary from test to test.
  void CoolingPhase(int i, float time, float medium, float speed, float distance, float coef) {
    FaseRec &f = s.Doc.Process.Fases[static_cast<std::size_t>(i - 1)];
    f.ProcName = "Fase " + std::to_string(i);
    f.Time = time;
    f.TempS = 20;
    f.TempE = -2.5f;
    f.Vocht = 85;
    f.Medium = medium;
    f.Snelheid = speed;
    f.Afstand = distance;
    f.WO_coef = coef;
    f.SO_coef = 1;
    f.Zicht = 0.5f;
  }
  // Fills the 1-based jar phase i; the medium is stored as given, and the record pads it to its
  // own width, as "LU" shown as "LU    " below proves.
  void JarPhase(int i, float time, const char *medium) {
    JarFaseRec &f = s.Doc.Process.JarFases[static_cast<std::size_t>(i - 1)];
    f.ProcName = "Stap " + std::to_string(i);
    f.Time = time;
    f.TempS = 70;
    f.TempE = 121;
    f.DrukS = 1;
    f.DrukE = 2.1f;
    f.Medium = medium;
  }
};

// The cooling layout is one label column plus one column per phase, so three phases give four
// columns, and twelve fixed rows.
TEST_F(PhaseGridTest, CoolingLayoutShowsPhasesAsColumns) {
  s.Doc.Process.nFasen = 3;
  CoolingPhase(1, 60, 0, 3, 0.4f, 0);
  CoolingPhase(2, 12.5f, 1, 2, 0.3f, 40);
  CoolingPhase(3, 30, 0.999f, 1.5f, 0.2f, 7);
  // The first column is held at 2100 twips; the phase columns share what is left of this width.
  grid.SetWidthTwips(4215);
  FillPhaseGrid(s, grid);
  ASSERT_EQ(grid.Cols(), 4);
  ASSERT_EQ(grid.Rows(), 12);
  EXPECT_EQ(Cell(0, 0), L(44));
  EXPECT_EQ(Cell(0, 2), L(43) + "2");
  EXPECT_EQ(Cell(6, 0), L(34));
  EXPECT_EQ(Cell(7, 0), L(33)) << "speed above distance";
  EXPECT_EQ(Cell(8, 0), L(32));
  EXPECT_EQ(Cell(9, 0), L(35) + " [W/m2K]");
  EXPECT_EQ(grid.ColWidth(0), 2100);
  EXPECT_EQ(grid.ColWidth(1), 504); // |4215 - 2200| / 4 = 503.75
  // Phase 1: air flow.
  EXPECT_EQ(Cell(1, 1), "Fase 1");
  EXPECT_EQ(Cell(2, 1), "60");
  EXPECT_EQ(Cell(4, 1), "-2.5");
  EXPECT_EQ(Cell(6, 1), "0");
  EXPECT_EQ(Cell(7, 1), "3");
  EXPECT_EQ(Cell(8, 1), "0.4");
  // Medium 0 is air flow, so the coefficient row shows the L(119) placeholder instead of the
  // stored 0.
  EXPECT_EQ(Cell(9, 1), L(119));
  EXPECT_EQ(Cell(11, 1), "0.5");
  // Phase 2: a fixed coefficient.
  EXPECT_EQ(Cell(2, 2), "12.5");
  // Medium exactly 1 selects a fixed coefficient: speed and distance show the placeholder and row
  // 9 shows the stored 40.
  EXPECT_EQ(Cell(7, 2), L(119));
  EXPECT_EQ(Cell(8, 2), L(119));
  EXPECT_EQ(Cell(9, 2), "40");
  // Phase 3: a medium that is not exactly 1 is air flow.
  EXPECT_EQ(Cell(6, 3), "0.999");
  EXPECT_EQ(Cell(7, 3), "1.5");
  EXPECT_EQ(Cell(9, 3), L(119));
  // Filling marks no cell as edited; GetActProc later relies on this flag for jar times.
  EXPECT_FALSE(grid.Edited(2, 1));
}

TEST_F(PhaseGridTest, SoilLayoutAddsItsThreeRows) {
  UseEdition(kKimrakel);
  s.Doc.Process.nFasen = 1;
  SoilFaseRec &f = s.Doc.Process.SoilFases[0];
  f.Time = 1440;
  f.Straling = 0.7f;
  f.Grondwater = 2;
  f.K_waarde = 12.5f;
  FillPhaseGrid(s, grid);
  // Twelve cooling rows plus the three soil rows give 15.
  ASSERT_EQ(grid.Rows(), 15);
  EXPECT_EQ(Cell(12, 0), L(40));
  EXPECT_EQ(Cell(14, 0), L(42));
  EXPECT_EQ(Cell(2, 1), "1440");
  EXPECT_EQ(Cell(12, 1), "0.7");
  EXPECT_EQ(Cell(13, 1), "2");
  EXPECT_EQ(Cell(14, 1), "12.5");
}

// The jar layout turns the grid round: a header row plus one row per phase, and nine fixed
// columns.
TEST_F(PhaseGridTest, JarLayoutShowsPhasesAsRowsWithTheirEndTimes) {
  UseEdition(kMopkel);
  s.Doc.Process.nFasen = 3;
  s.Doc.Process.ProcesStart = -10;
  JarPhase(1, 5, "LU");
  JarPhase(2, 10, "Stoom");
  JarPhase(3, 2.34f, "Water");
  FillPhaseGrid(s, grid);
  ASSERT_EQ(grid.Rows(), 4);
  ASSERT_EQ(grid.Cols(), 9);
  EXPECT_EQ(Cell(0, 4), L(84) + " " + L(85));
  EXPECT_EQ(Cell(0, 7), L(162));
  EXPECT_EQ(Cell(0, 8), L(163));
  // These widths are fixed by the layout; no grid width is set in this test.
  const double widths[9] = {500, 1700, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(grid.ColWidth(c), widths[c]) << c;
  EXPECT_EQ(Cell(2, 0), "2");
  EXPECT_EQ(Cell(1, 1), "Stap 1");
  EXPECT_EQ(Cell(1, 4), "LU    ") << "the medium as stored, blanks included";
  EXPECT_EQ(Cell(1, 6), "2.1");
  // The time column shows one decimal, so 5 becomes "5.0" and 2.34 becomes "2.3".
  EXPECT_EQ(Cell(1, 7), "5.0");
  EXPECT_EQ(Cell(3, 7), "2.3");
  // The end times carry the rounding of the row above: -10 + 5, then + 10, then + 2.34.
  EXPECT_EQ(Cell(1, 8), "-5");
  EXPECT_EQ(Cell(2, 8), "5.0");
  EXPECT_EQ(Cell(3, 8), "7.3");

  // The grid is filled again with start 0 and two phases: the first end time 0 + 30 shows as "30",
  // and the second, 30 + 15, shows as "45.0".
  s.Doc.Process.ProcesStart = 0;
  s.Doc.Process.nFasen = 2;
  JarPhase(1, 30, "LU");
  JarPhase(2, 15, "LU");
  FillPhaseGrid(s, grid);
  EXPECT_EQ(Cell(1, 8), "30");
  EXPECT_EQ(Cell(2, 8), "45.0");
}

// With ProcesType 3 in this edition, FillPhaseGrid keeps the grid's size and cells, and GetActProc
// writes no record.
TEST_F(PhaseGridTest, MeasuredProfileLeavesThePhaseGridAlone) {
  UseEdition(kVelnakel);
  s.Doc.Process.JarInfo.ProcesType = 3;
  s.Doc.Process.nFasen = 2;
  grid.SetRows(5);
  grid.SetCols(3);
  grid.SetTextMatrix(1, 1, "x");
  FillPhaseGrid(s, grid);
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ(Cell(1, 1), "x");
  // This marker would change if GetActProc read the grid into the jar records.
  s.Doc.Process.JarFases[0].TempS = 3;
  GetActProc(s, grid, 2);
  EXPECT_EQ(s.Doc.Process.JarFases[0].TempS, 3) << "no record changes";
}

// Cells are parsed leniently: a sign or a leading blank is accepted, parsing stops at the first
// non-number, an empty cell gives 0 and exponent form is read.
TEST_F(PhaseGridTest, CoolingCellsAreReadLeniently) {
  s.Doc.Process.nFasen = 5;
  for (int i = 1; i <= 5; ++i) CoolingPhase(i, 99, 0, 9, 0.9f, 9);
  grid.SetRows(12);
  grid.SetCols(6);
  struct Case {
    std::string cell;
    float value;
  };
  const Case cases[] = {{"-5", -5}, {" 7", 7}, {"12abc", 12}, {"", 0}, {"1E-05", 0.00001f}};
  for (int c = 1; c <= 5; ++c) {
    grid.SetTextMatrix(2, c, cases[c - 1].cell);
    // A medium of "0" in every column makes each phase air flow, so only the time row matters
    // here.
    grid.SetTextMatrix(6, c, "0");
  }
  // With a count of 3, only columns 1 to 3 are read; records 4 and 5 keep their time of 99.
  GetActProc(s, grid, 3);
  for (int c = 1; c <= 3; ++c)
    EXPECT_FLOAT_EQ(s.Doc.Process.Fases[static_cast<std::size_t>(c - 1)].Time, cases[c - 1].value)
        << cases[c - 1].cell;
  EXPECT_EQ(s.Doc.Process.Fases[3].Time, 99) << "phases after the count keep their records";
  EXPECT_EQ(s.Doc.Process.Fases[4].Time, 99);
  GetActProc(s, grid, 5);
  EXPECT_FLOAT_EQ(s.Doc.Process.Fases[4].Time, 0.00001f);
  // An empty phase: a blank name, zeros, air flow.
  EXPECT_EQ(s.Doc.Process.Fases[0].ProcName.str(), std::string(21, ' '));
  // The previous coefficient of 9 is replaced, because an air-flow phase stores no coefficient.
  EXPECT_EQ(s.Doc.Process.Fases[0].WO_coef, 0);
}

// "1" and "1.0" both parse to exactly 1, a fixed coefficient: speed and distance are stored as 0
// and the coefficient is taken from row 9. With "0.5", speed and distance are read and the
// coefficient is stored as 0.
TEST_F(PhaseGridTest, TheMediumChoosesBetweenAirFlowAndACoefficient) {
  s.Doc.Process.nFasen = 3;
  grid.SetRows(12);
  grid.SetCols(4);
  const char *media[] = {"1", "1.0", "0.5"};
  for (int c = 1; c <= 3; ++c) {
    grid.SetTextMatrix(6, c, media[c - 1]);
    grid.SetTextMatrix(7, c, "4");
    grid.SetTextMatrix(8, c, "0.3");
    grid.SetTextMatrix(9, c, "60");
  }
  GetActProc(s, grid, 3);
  for (int i = 0; i < 2; ++i) {
    const FaseRec &f = s.Doc.Process.Fases[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.Medium, 1);
    EXPECT_EQ(f.Snelheid, 0);
    EXPECT_EQ(f.Afstand, 0);
    EXPECT_EQ(f.WO_coef, 60);
  }
  const FaseRec &air = s.Doc.Process.Fases[2];
  EXPECT_EQ(air.Medium, 0.5f) << "a medium from a file is kept as read";
  EXPECT_EQ(air.Snelheid, 4);
  EXPECT_FLOAT_EQ(air.Afstand, 0.3f);
  EXPECT_EQ(air.WO_coef, 0);
}

// Names are cut or padded to 21 characters and jar media to 6. Trailing blanks in the cell give
// way to the padding, so "Kort   " becomes "Kort" plus 17 blanks.
TEST_F(PhaseGridTest, NamesAndJarMediaGetTheirRecordWidths) {
  UseEdition(kMopkel);
  s.Doc.Process.nFasen = 2;
  grid.SetRows(3);
  grid.SetCols(9);
  grid.SetTextMatrix(1, 1, "Een heel lange naam van 25");
  grid.SetTextMatrix(2, 1, "Kort   ");
  grid.SetTextMatrix(1, 4, "Sproeien");
  grid.SetTextMatrix(2, 4, "lu");
  GetActProc(s, grid, 2);
  EXPECT_EQ(s.Doc.Process.JarFases[0].ProcName.str(), "Een heel lange naam v");
  EXPECT_EQ(s.Doc.Process.JarFases[1].ProcName.str(), "Kort" + std::string(17, ' '));
  EXPECT_EQ(s.Doc.Process.JarFases[0].Medium.str(), "Sproei");
  EXPECT_EQ(s.Doc.Process.JarFases[1].Medium.str(), "lu    ") << "neither upper-cased nor trimmed";
}

// 12.26 is shown as "12.3". Unless the cell is flagged as edited, GetActProc keeps the stored
// value, so a save does not lose precision; once the cell is flagged, the shown text is parsed and
// stored.
TEST_F(PhaseGridTest, AJarTimeShownRoundedIsStoredOnlyWhenEdited) {
  UseEdition(kMopkel);
  s.Doc.Process.nFasen = 1;
  JarPhase(1, 12.26f, "Water");
  FillPhaseGrid(s, grid);
  ASSERT_EQ(Cell(1, 7), "12.3");
  GetActProc(s, grid, 1);
  EXPECT_EQ(s.Doc.Process.JarFases[0].Time, 12.26f) << "saving never rounds the stored time";
  grid.SetEdited(1, 7, true);
  GetActProc(s, grid, 1);
  EXPECT_FLOAT_EQ(s.Doc.Process.JarFases[0].Time, 12.3f);
}

// A shipped process, through the grid and back into its records, and written: the file reads
// back as the records the original gave.
class GridRoundTripTest
    : public PhaseGridTest,
      public ::testing::WithParamInterface<std::pair<const char *, const char *>> {};

// The records are cleared after filling, so only GetActProc can rebuild them from the grid before
// the copy is written to the fixture's directory and read back.
TEST_P(GridRoundTripTest, GridToRecordsToFileGivesTheFileBack) {
  const auto [edition, file] = GetParam();
  UseEdition(edition);
  const std::string shipped = ProgramDir() + "/Data/" + edition + "/Proces/" + file;
  ASSERT_TRUE(ReadProcess(s, shipped));
  const ProcessState original = s.Doc.Process;
  ASSERT_GT(original.nFasen, 0);
  grid.SetWidthTwips(4215);
  FillPhaseGrid(s, grid);
  s.Doc.Process.Fases = {};
  s.Doc.Process.SoilFases = {};
  s.Doc.Process.JarFases = {};
  GetActProc(s, grid, s.Doc.Process.nFasen);
  s.Paths.ProjectFile = dir.File("p.kel");
  const std::string copy = dir.File("copy.prx");
  ASSERT_TRUE(WriteProcess(s, copy));
  s.Doc.Process = ProcessState{};
  ASSERT_TRUE(ReadProcess(s, copy));
  const ProcessState &back = s.Doc.Process;
  ASSERT_EQ(back.nFasen, original.nFasen);
  for (std::size_t i = 0; i < static_cast<std::size_t>(original.nFasen); ++i) {
    // Jar editions compare every jar field. Other editions compare the cooling fields, and in soil
    // editions the soil record is used through its FaseRec part.
    if (EditionOf(edition).hasJarProcess) {
      const JarFaseRec &a = original.JarFases[i], &b = back.JarFases[i];
      EXPECT_EQ(a.ProcName, b.ProcName);
      EXPECT_EQ(a.Time, b.Time) << i;
      EXPECT_EQ(a.TempS, b.TempS);
      EXPECT_EQ(a.TempE, b.TempE);
      EXPECT_EQ(a.DrukS, b.DrukS);
      EXPECT_EQ(a.DrukE, b.DrukE);
      EXPECT_EQ(a.Medium, b.Medium);
      continue;
    }
    const SoilFaseRec &a = original.SoilFases[i], &b = back.SoilFases[i];
    const FaseRec &ac = EditionOf(edition).hasSoilModel ? a : original.Fases[i];
    const FaseRec &bc = EditionOf(edition).hasSoilModel ? b : back.Fases[i];
    EXPECT_EQ(ac.ProcName, bc.ProcName);
    for (auto field : {&FaseRec::Time, &FaseRec::TempS, &FaseRec::TempE, &FaseRec::Vocht,
                       &FaseRec::Medium, &FaseRec::SO_coef, &FaseRec::Zicht})
      EXPECT_EQ(ac.*field, bc.*field) << i;
    // Only the fields of the chosen branch survive the grid, because GetActProc zeroes the others:
    // the coefficient for a fixed coefficient, speed and distance for air flow.
    if (IsFixedCoefficient(ac.Medium)) {
      EXPECT_EQ(ac.WO_coef, bc.WO_coef);
    } else {
      EXPECT_EQ(ac.Snelheid, bc.Snelheid);
      EXPECT_EQ(ac.Afstand, bc.Afstand);
    }
    if (EditionOf(edition).hasSoilModel) {
      EXPECT_EQ(a.Straling, b.Straling);
      EXPECT_EQ(a.Grondwater, b.Grondwater);
      EXPECT_EQ(a.K_waarde, b.K_waarde);
    }
  }
}

// Each pair is an edition directory and a process file under Data/<edition>/Proces.
INSTANTIATE_TEST_SUITE_P(ShippedProcesses, GridRoundTripTest,
                         ::testing::Values(std::pair{"KORkel", "Koelen.prx"},
                                           std::pair{"KAVkel", "Invriezen.prx"},
                                           std::pair{"KIMRAkel", "Zomerdag.prx"},
                                           std::pair{"MOPkel", "Steriliseren.prx"},
                                           std::pair{"VELNAkel", "Steriliseren.prx"},
                                           std::pair{"MOPkel", "SterilisatieSjabloon.psx"}));

// SetGridPhaseCount first reads the grid into the records, so the edit of 25 is kept, then fills
// each new phase from the last phase's record.
TEST_F(PhaseGridTest, AddedPhasesTakeTheLastPhasesValues) {
  s.Doc.Process.nFasen = 2;
  CoolingPhase(1, 10, 0, 3, 0.4f, 0);
  CoolingPhase(2, 20, 1, 0, 0, 45);
  FillPhaseGrid(s, grid);
  grid.SetTextMatrix(2, 2, "25"); // an edit the records take before the grid grows
  SetGridPhaseCount(s, grid, 4);
  EXPECT_EQ(s.Doc.Process.nFasen, 4);
  ASSERT_EQ(grid.Cols(), 5);
  EXPECT_EQ(Cell(0, 4), L(43) + "4");
  for (int c = 3; c <= 4; ++c) {
    EXPECT_EQ(Cell(2, c), "25");
    EXPECT_EQ(Cell(9, c), "45");
    EXPECT_EQ(Cell(7, c), L(119));
    EXPECT_EQ(s.Doc.Process.Fases[static_cast<std::size_t>(c - 1)].Time, 25);
  }
  // Shrinking drops grid columns but leaves the records alone. Growing again copies the last
  // remaining phase (time 10), not the cells that were dropped.
  SetGridPhaseCount(s, grid, 1);
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(s.Doc.Process.Fases[3].Time, 25) << "records of cut phases stay";
  SetGridPhaseCount(s, grid, 2);
  EXPECT_EQ(Cell(2, 2), "10") << "growing back copies the last phase, not the dropped cells";
}

// Added jar rows get their number, the padded medium and the exact time 12.26. Their end time is
// the running sum: 3 × 12.26 = 36.78, shown as "36.8".
TEST_F(PhaseGridTest, AddedJarPhasesGetNumbersAndEndTimes) {
  UseEdition(kMopkel);
  s.Doc.Process.nFasen = 1;
  JarPhase(1, 12.26f, "Water");
  FillPhaseGrid(s, grid);
  SetGridPhaseCount(s, grid, 3);
  ASSERT_EQ(grid.Rows(), 4);
  EXPECT_EQ(Cell(3, 0), "3");
  EXPECT_EQ(Cell(3, 4), "Water ");
  EXPECT_EQ(s.Doc.Process.JarFases[2].Time, 12.26f) << "the exact time, not the shown one";
  EXPECT_EQ(Cell(3, 8), "36.8");
  // The requested count of 30 is held to the table size of 20.
  SetGridPhaseCount(s, grid, 30);
  EXPECT_EQ(s.Doc.Process.nFasen, 20) << "held to the table";
}

// TrackScans has one spare entry beyond nTrackScans. Temperatures show two decimals without a
// leading zero (0.5 as ".50", -3.125 as "-3.13"), pressures show four, and TimeMin shows one.
TEST_F(PhaseGridTest, ScanGridShowsEveryScanInItsPatterns) {
  UseEdition(kMopkel);
  ProcessState &pr = s.Doc.Process;
  pr.JarInfo.ProcesType = 3;
  pr.nTrackScans = 3;
  pr.TrackScans.assign(4, TrackScanRec{});
  for (int i = 0; i < 3; ++i) {
    TrackScanRec &t = pr.TrackScans[static_cast<std::size_t>(i)];
    t.FaseNr = static_cast<std::int16_t>(i + 1);
    t.FaseName = "Sectie" + std::to_string(i);
    t.Medium = "Water";
    t.DateText = "12/03/2008";
    t.TimeText = "10:0" + std::to_string(i);
    t.TimeMin = static_cast<float>(i);
  }
  pr.TrackScans[0].Temp = 20.5f;
  pr.TrackScans[1].Temp = 0.5f;
  pr.TrackScans[2].Temp = -3.125f;
  pr.TrackScans[0].Pres = 1.01325f;
  pr.TrackScans[1].Pres = 0.5f;
  FillScanGrid(s, grid);
  ASSERT_EQ(grid.Rows(), 4);
  ASSERT_EQ(grid.Cols(), 9);
  EXPECT_EQ(Cell(0, 0), "ScanNr");
  EXPECT_EQ(Cell(0, 8), L(163));
  EXPECT_EQ(grid.ColWidth(2), 1800);
  EXPECT_EQ(Cell(3, 0), "3");
  EXPECT_EQ(Cell(1, 1), "1");
  EXPECT_EQ(Cell(1, 2), "Sectie0");
  EXPECT_EQ(Cell(1, 3), "20.50");
  EXPECT_EQ(Cell(2, 3), ".50");
  EXPECT_EQ(Cell(3, 3), "-3.13");
  EXPECT_EQ(Cell(1, 5), "1.0133");
  EXPECT_EQ(Cell(2, 5), ".5000");
  EXPECT_EQ(Cell(2, 6), "12/03/2008");
  EXPECT_EQ(Cell(2, 7), "10:01");
  EXPECT_EQ(Cell(3, 8), "2.0");
  EXPECT_EQ(pr.nFasen, 3) << "the phase number of the last scan";
}

} // namespace
} // namespace caldon::testing
