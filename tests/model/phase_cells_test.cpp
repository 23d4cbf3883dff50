// The cell checks of the phase grid and the scan grid, per layout, and the commit of a cell:
// what it stores, what it corrects, which flags it changes.
#include <gtest/gtest.h>

#include "model/grid_text.h"
#include "model/helpers.h"
#include "model/phase_cells.h"
#include "model/phase_grid.h"
#include "tests/model/file_fixture.h"

namespace caldon::testing {
namespace {

class PhaseCellTest : public FileFixture {
protected:
  MemoryGrid grid;
  std::string L(int n) const { return s.Program.Lang.Label[n]; }

  // One cooling (or soil) phase whose medium cell holds `medium`.
  void CoolingGrid(const std::string &medium) {
    grid.SetRows(EditionOf(s.Program.Edition).hasSoilModel ? 15 : 12);
    grid.SetCols(2);
    s.Doc.Process.nFasen = 1;
    grid.SetTextMatrix(6, 1, medium);
  }
  // The first words of a refusal: Message(n), or for a number with more decimals than its field
  // takes (161) the decimals it takes, or that it takes whole numbers.
  std::string Lead(int message, int decimals = 2) const {
    return message == 161 ? DecimalsLead(decimals) : Msg(message);
  }
  // The one message shown since the last Clear: its text; "" when none.
  std::string Shown() const { return port.messages.empty() ? "" : port.messages.back().text; }
  void Clear() { port.Clear(); }
};

// A typed text, the medium of its column, and what the check makes of it.
struct CoolingCase {
  int row;
  std::string typed;
  std::string medium; // the column's medium cell
  bool accepted;
  std::string stored; // the text after the check ("=" for the typed text)
  std::string range;  // the range named on refusal ("" for none)
  bool beep = false;
  int message = 47; // the refusal's message: 66 for a text that is no number, 161 for decimals
};

TEST_F(PhaseCellTest, CoolingRowsCheckTheirRanges) {
  const std::string na = L(119);
  const CoolingCase cases[] = {
      {1, "Een naam van tweeentwintig", "0", true, "Een naam van tweeentw", ""},
      {2, "1", "0", true, "=", ""},
      {2, "3600", "0", true, "=", ""},
      {2, "0.5", "0", false, "", " 1 - 3600 min "},
      {2, "3601", "0", false, "", " 1 - 3600 min "},
      {2, "", "0", false, "", " 1 - 3600 min ", false, 66},
      {2, "1x", "0", false, "", " 1 - 3600 min ", false, 66},
      {2, "2.125", "0", false, "", " 1 - 3600 min ", false, 161},
      {3, "-60", "0", true, "=", ""},
      {3, "200", "0", true, "=", ""},
      {3, "-12.75", "0", true, "=", ""},
      {4, "-60.5", "0", false, "", " -60 / + 200 dgC "},
      {4, "200.01", "0", false, "", " -60 / + 200 dgC "},
      {4, "1,5", "0", true, "1.5", ""}, // the Dutch decimal mark, stored with a point
      {4, "-0,25", "0", true, "-0.25", ""},
      {4, "1,5.5", "0", false, "", " -60 / + 200 dgC ", false, 66},
      {5, "100", "0", true, "=", ""},
      {5, "-1", "0", false, "", " 0 / 100 % RH"},
      {7, "25", "0", true, "=", ""},
      {7, "30", "0", false, "", " 0 - 25 m/s", true},
      {7, "3,5", "0", true, "3.5", ""},
      {7, "drie", "0", false, "", " 0 - 25 m/s", true, 66},
      {7, "30", "0.5", false, "", " 0 - 25 m/s", true},
      {7, "30", "1", true, na, ""},
      {8, "0.01", "0", true, "=", ""},
      {8, "1", "0", true, "=", ""},
      {8, "0", "0", false, "", " > 0 - 1 m."},
      {8, "abc", "1", true, na, ""},
      {9, "25000", "1", true, "=", ""},
      {9, "25001", "1", false, "", " 0 - 25000 W/m2K"},
      {9, "12", "0", true, na, ""},
      {9, "12", "0.5", true, na, ""},
      {10, "1", "0", true, "=", ""},
      {10, "1.01", "0", false, "", " 0 - 1"},
      {11, "0", "0", true, "=", ""},
      {11, "2", "0", false, "", " 0 - 1 "},
      {12, "1", "0", false, "", ""}, // no soil rows in the cooling layout
  };
  for (const CoolingCase &c : cases) {
    CoolingGrid(c.medium);
    Clear();
    std::string text = c.typed;
    const bool ok = CheckPhaseCell(s, grid, c.row, 1, text);
    SCOPED_TRACE("row " + std::to_string(c.row) + " '" + c.typed + "' medium " + c.medium);
    EXPECT_EQ(ok, c.accepted);
    if (ok) {
      EXPECT_EQ(text, c.stored == "=" ? c.typed : c.stored);
    }
    if (c.range.empty()) {
      EXPECT_TRUE(port.messages.empty()) << Shown();
    } else {
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_EQ(Shown(), Lead(c.message) + c.range);
      EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
      EXPECT_EQ(port.messages[0].buttons, MsgButtons::Ok);
    }
    EXPECT_EQ(port.Count("Beep"), c.beep ? 1 : 0);
    EXPECT_EQ(port.Count("SetStatus"), 0) << "a check changes no flag";
  }
}

TEST_F(PhaseCellTest, SoilRowsAcceptNumbersWithoutAnUpperBoundAndSayWhyTheyRefuse) {
  UseEdition(kKimrakel);
  struct Case {
    std::string typed;
    bool ok;
    int message; // 0 for none
  };
  // A third decimal is refused for the decimals, not as outside the range.
  const Case cases[] = {{"0", true, 0},        {"12.5", true, 0},     {"12,5", true, 0},
                        {"1000000", true, 0},  {"10000000", true, 0}, {"-1", false, 47},
                        {"1.234", false, 161}, {"1,234", false, 161}, {"x", false, 66},
                        {"1E+07", false, 66}};
  for (int row = 12; row <= 14; ++row)
    for (const Case &c : cases) {
      SCOPED_TRACE(std::to_string(row) + " '" + c.typed + "'");
      CoolingGrid("0");
      Clear();
      std::string text = c.typed;
      EXPECT_EQ(CheckPhaseCell(s, grid, row, 1, text), c.ok);
      if (c.message == 0) {
        EXPECT_TRUE(port.messages.empty());
      } else {
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(Shown(), Lead(c.message) + " >= 0 ");
      }
    }
}

// Whatever value a soil phase holds, the grid shows it in a form its cell takes back when typed
// again, and that text reads as the value held.
TEST_F(PhaseCellTest, SoilRowsTakeBackWhatTheGridShows) {
  UseEdition(kKimrakel);
  const float values[] = {0.0f, 12.5f, 1e6f, 1e7f, 12345678.0f, 2.5e9f};
  for (const float value : values) {
    SCOPED_TRACE(value);
    s.Doc.Process.nFasen = 1;
    SoilFaseRec &f = s.Doc.Process.SoilFases[0];
    f.Straling = f.Grondwater = f.K_waarde = value;
    FillPhaseGrid(s, grid);
    for (int row = 12; row <= 14; ++row) {
      Clear();
      std::string text = grid.TextMatrix(row, 1);
      EXPECT_TRUE(CheckPhaseCell(s, grid, row, 1, text)) << row << " '" << text << "': " << Shown();
      EXPECT_FLOAT_EQ(static_cast<float>(LeadingNumber(text)), value) << row;
    }
  }
}

TEST_F(PhaseCellTest, TheMediumRowBringsDefaultsOnlyWhenTheMediumChanges) {
  const std::string na = L(119);
  struct Case {
    std::string before, typed, stored;
    bool defaults;
  };
  const Case cases[] = {
      {"1", "2", "0", true},     // any other number is air flow: speed 5, distance 1
      {"0", "1", "1", true},     // a fixed coefficient of 50
      {"0", "1.0", "1", true},   //
      {"0", "0", "0", false},    // passing the cell keeps speed and distance
      {"1", "1", "1", false},    //
      {"0.5", "0", "0", false},  // air flow stays air flow
      {"0", "lucht", "0", false} // a text reads as 0
  };
  for (const Case &c : cases) {
    CoolingGrid(c.before);
    const bool fixedBefore = c.before == "1";
    grid.SetTextMatrix(7, 1, fixedBefore ? na : "3");
    grid.SetTextMatrix(8, 1, fixedBefore ? na : "0.4");
    grid.SetTextMatrix(9, 1, fixedBefore ? "70" : na);
    std::string text = c.typed;
    bool others = false;
    ASSERT_TRUE(CheckPhaseCell(s, grid, 6, 1, text, &others));
    SCOPED_TRACE(c.before + " -> " + c.typed);
    EXPECT_EQ(text, c.stored);
    EXPECT_EQ(others, c.defaults);
    const bool fixed = c.stored == "1";
    if (c.defaults) {
      EXPECT_EQ(grid.TextMatrix(7, 1), fixed ? na : "5");
      EXPECT_EQ(grid.TextMatrix(8, 1), fixed ? na : "1");
      EXPECT_EQ(grid.TextMatrix(9, 1), fixed ? "50" : na);
    } else {
      EXPECT_EQ(grid.TextMatrix(7, 1), fixedBefore ? na : "3");
      EXPECT_EQ(grid.TextMatrix(9, 1), fixedBefore ? "70" : na);
    }
  }
}

struct JarCase {
  int col;
  std::string typed;
  bool accepted;
  std::string stored; // "=" for the typed text; "Lnnn" for label nnn
  std::string range;
  int decimals = -1; // refused for its decimals: those the field takes
};

TEST_F(PhaseCellTest, JarColumnsCheckTheirFields) {
  UseEdition(kMopkel);
  const JarCase cases[] = {
      {1, "Een naam van tweeentwintig", true, "Een naam van tweeentw", ""},
      {2, "-60", true, "=", ""},
      {3, "200.01", false, "", " -60 / + 200 dgC "},
      {4, "water", true, "L166", ""},
      {4, "Wa", true, "L166", ""},
      {4, "Steam", true, "L174", ""},
      {4, "spray", true, "L165", ""},
      {4, "lucht", true, "L164", ""},
      {4, "air", true, "L164", ""},
      {4, "xyz", true, "L164", ""},
      {4, "w", true, "L164", ""},
      {5, "0.123456", true, "=", ""},
      {5, "0.1234567", false, "", " 0.1 / 5 bara ", 6},
      {5, "0.05", false, "", " 0.1 / 5 bara "},
      {6, "5.5", false, "", " 0.1 / 5 bara "},
      {6, "5", true, "=", ""},
      {7, "0", false, "", " 1 - 3600 min "},
      {7, "12.26", true, "=", ""},
      {8, "12", false, "", ""},
      {9, "12", false, "", ""},
  };
  for (const JarCase &c : cases) {
    Clear();
    std::string text = c.typed;
    SCOPED_TRACE(std::to_string(c.col) + " '" + c.typed + "'");
    EXPECT_EQ(CheckJarPhaseCell(s, 1, c.col, text), c.accepted);
    if (c.accepted) {
      const std::string want = c.stored == "="      ? c.typed
                               : c.stored[0] == 'L' ? L(std::stoi(c.stored.substr(1)))
                                                    : c.stored;
      EXPECT_EQ(text, want);
    }
    EXPECT_EQ(Shown(),
              c.range.empty() ? "" : Lead(c.decimals < 0 ? 47 : 161, c.decimals) + c.range);
  }
}

TEST_F(PhaseCellTest, ScanColumnsCheckTheirFields) {
  UseEdition(kMopkel);
  const JarCase cases[] = {
      {1, "20", true, "=", ""},
      {1, "21", false, "", " 1 / 20 "},
      {1, "0", false, "", " 1 / 20 "},
      {1, "-1", false, "", " 1 / 20 "},
      {1, "1.5", false, "", " 1 / 20 ", 0},
      {2, "Een naam van vijfentwintig", true, "Een naam van vijfentw", ""},
      {3, "-60", true, "=", ""},
      {3, "200.01", false, "", " -60 / + 200 dgC "},
      {3, "12.345", false, "", " -60 / + 200 dgC ", 2},
      {4, "w", true, "L166", ""},
      {4, "water", true, "L166", ""},
      {4, "s", true, "L165", ""},
      {4, "steam", true, "L165", ""},
      {4, "x", true, "L164", ""},
      {5, "0.1", true, "=", ""},
      {5, "5", true, "=", ""},
      {5, "0.09", false, "", " 0.1 / 5 bara "},
      {5, "5.000001", false, "", " 0.1 / 5 bara "},
      {5, "-1", false, "", " 0.1 / 5 bara "},
  };
  for (const JarCase &c : cases) {
    Clear();
    std::string text = c.typed;
    SCOPED_TRACE(std::to_string(c.col) + " '" + c.typed + "'");
    EXPECT_EQ(CheckScanCell(s, c.col, text), c.accepted);
    if (c.accepted) {
      const std::string want = c.stored == "="      ? c.typed
                               : c.stored[0] == 'L' ? L(std::stoi(c.stored.substr(1)))
                                                    : c.stored;
      EXPECT_EQ(text, want);
    }
    EXPECT_EQ(Shown(),
              c.range.empty() ? "" : Lead(c.decimals < 0 ? 47 : 161, c.decimals) + c.range);
  }
  for (int col = 6; col <= 8; ++col) {
    Clear();
    std::string text = "x";
    EXPECT_FALSE(CheckScanCell(s, col, text));
    EXPECT_EQ(Shown(), Msg(58));
  }
}

TEST_F(PhaseCellTest, ACommitStoresMarksAndCopiesIntoTheRecords) {
  s.Doc.Process.nFasen = 1;
  s.Doc.Process.Fases[0].Time = 60;
  s.Doc.Process.Fases[0].Snelheid = 3;
  FillPhaseGrid(s, grid);
  s.Program.CalcPaused = true;
  s.Program.ResultsFinal = true;

  // Passing a cell without changing it: accepted, nothing marked.
  std::string text = "60";
  EXPECT_TRUE(CommitPhaseCell(s, grid, 2, 1, text));
  std::string medium = "0";
  EXPECT_TRUE(CommitPhaseCell(s, grid, 6, 1, medium));
  EXPECT_FALSE(s.Program.ProcesChanged);
  EXPECT_TRUE(s.Program.CalcPaused);
  EXPECT_EQ(grid.TextMatrix(7, 1), "3");

  // A refused value: the cell and the flags stay.
  text = "0";
  EXPECT_FALSE(CommitPhaseCell(s, grid, 2, 1, text));
  EXPECT_EQ(grid.TextMatrix(2, 1), "60");
  EXPECT_FALSE(s.Program.ProcesChanged);

  // An accepted change: the cell, the record, the flags.
  text = "75.5";
  EXPECT_TRUE(CommitPhaseCell(s, grid, 2, 1, text));
  EXPECT_EQ(grid.TextMatrix(2, 1), "75.5");
  EXPECT_TRUE(grid.Edited(2, 1));
  EXPECT_EQ(s.Doc.Process.Fases[0].Time, 75.5f);
  EXPECT_TRUE(s.Program.ProcesChanged);
  EXPECT_FALSE(s.Program.CalcPaused);
  EXPECT_FALSE(s.Program.ResultsFinal);
  EXPECT_EQ(port.Count("SetStatus"), 1);

  // A medium change reaches the record with its defaults.
  medium = "1";
  EXPECT_TRUE(CommitPhaseCell(s, grid, 6, 1, medium));
  EXPECT_EQ(s.Doc.Process.Fases[0].Medium, 1);
  EXPECT_EQ(s.Doc.Process.Fases[0].WO_coef, 50);
  EXPECT_EQ(s.Doc.Process.Fases[0].Snelheid, 0);
}

TEST_F(PhaseCellTest, TheEndTimesFollowEveryCommit) {
  UseEdition(kMopkel);
  s.Doc.Process.nFasen = 3;
  s.Doc.Process.ProcesStart = -10;
  for (int i = 0; i < 3; ++i) s.Doc.Process.JarFases[static_cast<std::size_t>(i)].Time = 5;
  FillPhaseGrid(s, grid);
  ASSERT_EQ(grid.TextMatrix(3, 8), "5.0");
  std::string text = "10";
  ASSERT_TRUE(CommitPhaseCell(s, grid, 2, 7, text));
  EXPECT_EQ(grid.TextMatrix(2, 8), "5.0");
  EXPECT_EQ(grid.TextMatrix(3, 8), "10.0");
  // The end-time column takes nothing.
  text = "99";
  EXPECT_FALSE(CommitPhaseCell(s, grid, 1, 8, text));
  EXPECT_EQ(grid.TextMatrix(1, 8), "-5");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(PhaseCellTest, ScanEditsReachTheScanRecords) {
  UseEdition(kMopkel);
  ProcessState &pr = s.Doc.Process;
  pr.JarInfo.ProcesType = 3;
  pr.nTrackScans = 2;
  pr.TrackScans.assign(3, TrackScanRec{});
  pr.TrackScans[0].FaseNr = 1;
  pr.TrackScans[1].FaseNr = 1;
  pr.TrackScans[1].Temp = 99.125f;
  pr.TrackScans[1].Pres = 1.5f;
  FillScanGrid(s, grid);
  ASSERT_EQ(pr.nFasen, 1);
  std::string text = "2";
  ASSERT_TRUE(CommitScanCell(s, grid, 2, 1, text));
  EXPECT_EQ(pr.TrackScans[1].FaseNr, 2);
  EXPECT_EQ(pr.nFasen, 2) << "the last scan's phase is the phase count";
  EXPECT_EQ(pr.TrackScans[2].FaseNr, 2) << "the spare entry follows the last scan";
  text = "Koelen";
  ASSERT_TRUE(CommitScanCell(s, grid, 1, 2, text));
  EXPECT_EQ(pr.TrackScans[0].FaseName, "Koelen");
  text = "121.5";
  ASSERT_TRUE(CommitScanCell(s, grid, 1, 3, text));
  EXPECT_EQ(pr.TrackScans[0].Temp, 121.5f);
  text = "sproei";
  ASSERT_TRUE(CommitScanCell(s, grid, 1, 4, text));
  EXPECT_EQ(pr.TrackScans[0].Medium, L(165));
  text = "2.5";
  ASSERT_TRUE(CommitScanCell(s, grid, 1, 5, text));
  EXPECT_EQ(pr.TrackScans[0].Pres, 2.5f);
  EXPECT_TRUE(s.Program.ProcesChanged);
  // Cells passed unchanged keep the exact values behind their rounded texts.
  text = grid.TextMatrix(2, 3);
  ASSERT_TRUE(CommitScanCell(s, grid, 2, 3, text));
  EXPECT_EQ(pr.TrackScans[1].Temp, 99.125f);
  // Date, time and minutes are the logger's.
  text = grid.TextMatrix(2, 6);
  EXPECT_FALSE(CommitScanCell(s, grid, 2, 6, text));
  EXPECT_EQ(Shown(), Msg(58));
}

TEST_F(PhaseCellTest, EditableCellsFollowTheLayout) {
  FillPhaseGrid(s, grid); // no phases: nothing to edit
  EXPECT_FALSE(PhaseCellEditable(s, grid, 1, 1));
  s.Doc.Process.nFasen = 2;
  FillPhaseGrid(s, grid);
  EXPECT_TRUE(PhaseCellEditable(s, grid, 11, 2));
  EXPECT_FALSE(PhaseCellEditable(s, grid, 0, 1));
  EXPECT_FALSE(PhaseCellEditable(s, grid, 1, 0));
  UseEdition(kMopkel);
  FillPhaseGrid(s, grid);
  EXPECT_TRUE(PhaseCellEditable(s, grid, 2, 7));
  EXPECT_FALSE(PhaseCellEditable(s, grid, 2, 8));
  EXPECT_TRUE(ScanCellEditable(grid, 1, 5));
  EXPECT_FALSE(ScanCellEditable(grid, 1, 6));
}

} // namespace
} // namespace caldon::testing
