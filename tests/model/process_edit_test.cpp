// Edits of the process as a whole: start time, F0 values, phase count, and reading a process in
// place of the current one.
#include <gtest/gtest.h>

#include <functional>

#include "model/grid_text.h"
#include "model/helpers.h"
#include "model/phase_grid.h"
#include "model/process_edit.h"
#include "tests/model/file_fixture.h"

namespace caldon::testing {
namespace {

// Adds to FileFixture only a shortcut for the latest text the port recorded.
class ProcessEditTest : public FileFixture {
protected:
  // Returns "" when nothing was shown, so an accepted edit can be checked as showing no message.
  std::string Shown() const { return port.messages.empty() ? "" : port.messages.back().text; }
};

TEST_F(ProcessEditTest, StartTimeIsJudgedAtEveryKeystroke) {
  // Each case gives the typed text, whether it is accepted, the start that must follow, and the
  // message number expected if it is refused.
  struct Case {
    std::string text;
    bool ok;
    int start;
    int message = 47; // on refusal; 66 for a text that is no number, 161 for its decimals
  };
  // A refused text changes nothing: the start keeps the value of the text before it.
  const Case cases[] = {{"-60", true, -60},    {"0", true, 0},          {"-", true, 0},
                        {".", true, 0},        {"-3", true, -3},        {"-7.5", true, -8},
                        {"-6.5", true, -6},    {"-12.5", true, -12},    {"-13.5", true, -14},
                        {"-7,5", true, -8},    {"-60.25", false, -30},  {"5", false, -30},
                        {"", false, -30, 66},  {"-600", false, -30},    {"-1.234", false, -30, 161},
                        {"a", false, -30, 66}, {"-1e1", false, -30, 66}};
  // Each case starts from -30 with the flag cleared, so a refused text must leave -30. An accepted
  // half rounds to even: "-7.5" gives -8, "-6.5" gives -6, "-12.5" gives -12 and "-13.5" gives
  // -14. A bare "-" or "." is accepted as 0 so that typing can continue.
  for (const Case &c : cases) {
    port.Clear();
    s.Doc.Process.ProcesStart = -30;
    s.Program.ProcesChanged = false;
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(EditProcesStart(s, c.text), c.ok);
    EXPECT_EQ(s.Doc.Process.ProcesStart, c.start);
    // Message 161 is built by DecimalsLead(2) rather than Msg. Every refusal text ends with the
    // range -60 to 0.
    const std::string lead = c.message == 161 ? DecimalsLead(2) : Msg(c.message);
    EXPECT_EQ(Shown(), c.ok ? "" : lead + " -60 & 0 min");
    // The changed flag is set exactly when the text is accepted.
    EXPECT_EQ(s.Program.ProcesChanged, c.ok);
  }
}

// A stored start of 30 lies outside -60 to 0, so it is set to 0 with the range message but without
// marking the process changed. The bound -60 itself passes silently.
TEST_F(ProcessEditTest, AStartTimeFromAFileOutsideItsRangeBecomesZeroWithoutAFlag) {
  s.Doc.Process.ProcesStart = 30;
  EXPECT_FALSE(CheckStoredProcesStart(s));
  EXPECT_EQ(s.Doc.Process.ProcesStart, 0);
  EXPECT_EQ(Shown(), Msg(47) + " -60 & 0 min");
  EXPECT_FALSE(s.Program.ProcesChanged);
  port.Clear();
  s.Doc.Process.ProcesStart = -60;
  EXPECT_TRUE(CheckStoredProcesStart(s));
  EXPECT_TRUE(port.messages.empty());
}

// Box 1 holds TempF0 with range 25 to 200, and box 2 holds ZF0 above 0 up to 100, as the message
// endings show. A text equal to the stored value, such as "121.1" or "10.0", is accepted without a
// change.
TEST_F(ProcessEditTest, F0BoxesStoreValidChangesOnly) {
  UseEdition(kMopkel);
  struct Case {
    int index;
    std::string text;
    bool ok;
    bool changes;
  };
  const Case cases[] = {
      {1, "25", true, true},      {1, "200.00", true, true},   {1, "121.1", true, false},
      {1, "24.99", false, false}, {1, "200.01", false, false}, {1, "-30", false, false},
      {1, "1.234", false, false}, {1, "1,5", false, false},    {1, "", false, false},
      {1, "121,5", true, true},   {1, "12x", false, false},    {2, "100", true, true},
      {2, "100.5", false, false}, {2, "0", false, false},      {2, "0.01", true, true},
      {2, "10.0", true, false},
  };
  for (const Case &c : cases) {
    port.Clear();
    s.Doc.Process.JarInfo.TempF0 = 121.1f;
    s.Doc.Process.JarInfo.ZF0 = 10;
    s.Program.ProcesChanged = false;
    // These are the same values the loop stores before each case.
    const float before = c.index == 1 ? 121.1f : 10.0f;
    std::string text = c.text;
    SCOPED_TRACE(std::to_string(c.index) + " '" + c.text + "'");
    // The last argument is the text the page showed before the edit. On refusal, CheckF0Box
    // rewrites the text argument to that stored value.
    EXPECT_EQ(CheckF0Box(s, c.index, text, SingleToText(before)), c.ok);
    EXPECT_EQ(s.Program.ProcesChanged, c.changes);
    const float stored = c.index == 1 ? s.Doc.Process.JarInfo.TempF0 : s.Doc.Process.JarInfo.ZF0;
    if (!c.ok) {
      EXPECT_EQ(stored, before);
      EXPECT_EQ(text, SingleToText(before)) << "the stored value is put back";
      // An empty text or one with a letter gives message 66. Any other refused text, for example
      // "1,5" read as 1.5 and so below 25, gives message 47.
      const bool number = !c.text.empty() && c.text.find('x') == std::string::npos;
      EXPECT_EQ(Shown(),
                Msg(number ? 47 : 66) + (c.index == 1 ? " 25 / 200 dgC " : " > 0 / 100 dgC "));
      EXPECT_EQ(port.Count("Beep"), 1);
    } else if (c.changes) {
      // An accepted change stores the leading number of the text, with any comma turned into a
      // point.
      EXPECT_EQ(stored, static_cast<float>(LeadingNumber(CommaToPoint(c.text))));
    }
  }
  // A box left as the page showed it is not judged, whatever it holds.
  s.Doc.Process.JarInfo.ZF0 = 0;
  port.Clear();
  std::string text = "0";
  EXPECT_TRUE(CheckF0Box(s, 2, text, "0"));
  EXPECT_TRUE(port.messages.empty());
}

// Shrinking from 4 to 3 phases asks a Yes/No question. No keeps the count, the grid and the flag,
// while Yes applies the change. Growing to 5 asks nothing, and asking for the current count
// returns true without setting the flag.
TEST_F(ProcessEditTest, FewerPhasesAreAskedForMoreAreNot) {
  s.Doc.Process.nFasen = 4;
  MemoryGrid grid;
  // The grid has one column more than there are phases, so 4 phases give 5 columns.
  FillPhaseGrid(s, grid);
  // The port gives the queued answers, in order, to the questions it is asked.
  port.answers = {MsgAnswer::No};
  EXPECT_FALSE(ChangePhaseCount(s, grid, 3));
  EXPECT_EQ(s.Doc.Process.nFasen, 4);
  EXPECT_EQ(grid.Cols(), 5);
  EXPECT_FALSE(s.Program.ProcesChanged);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(5));
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[12]);
  EXPECT_EQ(port.messages[0].buttons, MsgButtons::YesNo);

  port.answers = {MsgAnswer::Yes};
  EXPECT_TRUE(ChangePhaseCount(s, grid, 3));
  EXPECT_EQ(s.Doc.Process.nFasen, 3);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_TRUE(s.Program.ProcesChanged);

  port.Clear();
  s.Program.ProcesChanged = false;
  EXPECT_TRUE(ChangePhaseCount(s, grid, 5));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(grid.Cols(), 6);
  EXPECT_TRUE(s.Program.ProcesChanged);

  s.Program.ProcesChanged = false;
  EXPECT_TRUE(ChangePhaseCount(s, grid, 5));
  EXPECT_FALSE(s.Program.ProcesChanged) << "the same count changes nothing";
}

// A missing file, Fasen=0, a missing Fasen key and Fasen=11 are each refused with one message that
// begins with Msg(48) and the path. The current count, description and first phase time are kept.
TEST_F(ProcessEditTest, AProcessWhoseCountDoesNotFitIsRefusedAndTheProcessStays) {
  s.Doc.Process.nFasen = 2;
  s.Doc.Process.ProcesDescript = "Eigen";
  s.Doc.Process.Fases[0].Time = 42;
  struct Case {
    std::string name;
    std::string text; // "" for a file that does not exist
  };
  const Case cases[] = {
      {"weg.prx", ""},
      {"nul.prx", "[Proces]\r\nFasen=0\r\nDescript=Nul\r\n"},
      {"leeg.prx", "[Proces]\r\nDescript=Leeg\r\n"},
      {"veel.prx", "[Proces]\r\nFasen=11\r\nTime1=5\r\n"},
  };
  for (const Case &c : cases) {
    port.Clear();
    // dir.File only builds the path, so the "weg.prx" case reads a file that does not exist.
    const std::string path = c.text.empty() ? dir.File(c.name) : dir.Write(c.name, c.text);
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LoadProcessFile(s, path));
    EXPECT_EQ(s.Doc.Process.nFasen, 2);
    EXPECT_EQ(s.Doc.Process.ProcesDescript, "Eigen");
    EXPECT_EQ(s.Doc.Process.Fases[0].Time, 42);
    ASSERT_EQ(port.messages.size(), 1u);
    // A result of 0 from rfind with position 0 means the text starts with this prefix.
    EXPECT_EQ(port.messages[0].text.rfind(Msg(48) + path, 0), 0u) << port.messages[0].text;
  }
  port.Clear();
  // A single phase fits, so this file replaces the process and shows no message.
  EXPECT_TRUE(LoadProcessFile(s, dir.Write("goed.prx", "[Proces]\r\nFasen=1\r\nTime1=5\r\n")));
  EXPECT_EQ(s.Doc.Process.nFasen, 1);
  EXPECT_EQ(s.Doc.Process.Fases[0].Time, 5);
  EXPECT_TRUE(port.messages.empty());
}

// A ProcesType 3 file with zero scans is refused and leaves ProcesType at 0 and the count at 2.
// The same file with two scans loads.
TEST_F(ProcessEditTest, AMeasuredProfileNeedsScans) {
  UseEdition(kMopkel);
  const std::string empty = dir.Write(
      "leeg.prx", "[Proces]\r\nFasen=1\r\n[SteriInfo]\r\nProcesType=3\r\n\r\n\r\n[Tracksense]\r\n"
                  "nTrackScans= 0\r\n");
  s.Doc.Process.nFasen = 2;
  EXPECT_FALSE(LoadProcessFile(s, empty));
  EXPECT_EQ(s.Doc.Process.JarInfo.ProcesType, 0);
  EXPECT_EQ(s.Doc.Process.nFasen, 2);
  const std::string two = dir.Write(
      "twee.prx", "[Proces]\r\nFasen=1\r\n[SteriInfo]\r\nProcesType=3\r\n\r\n\r\n[Tracksense]\r\n"
                  "nTrackScans= 2\r\nScan0= 1,A,20,Lucht,1,1/1/2008,10:00,0\r\n"
                  "Scan1= 1,A,21,Lucht,1,1/1/2008,10:01,1\r\n");
  EXPECT_TRUE(LoadProcessFile(s, two));
  EXPECT_EQ(s.Doc.Process.nTrackScans, 2);
}

// What a replaced or saved process resets, whatever the flags were.
TEST_F(ProcessEditTest, AReplacedOrSavedProcessResetsItsFlagsAndTheReport) {
  // Each case starts with ProjectChanged false and the other three flags true. Both replace
  // commands clear CalcPaused and ResultsFinal, and only the template form keeps ProcesChanged.
  // Saving clears only the two changed flags. Every command asks for one new report.
  struct Case {
    const char *what;
    std::function<void()> command;
    bool projectChanged, procesChanged, calcPaused, resultsFinal;
    int reports;
  };
  const Case cases[] = {
      {"replaced", [&] { MarkProcessReplaced(s); }, true, false, false, false, 1},
      {"begun from a template", [&] { MarkProcessReplaced(s, true); }, true, true, false, false, 1},
      {"saved", [&] { MarkProcessSaved(s); }, false, false, true, true, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    port.Clear();
    ProgramState &p = s.Program;
    p.ProjectChanged = false;
    p.ProcesChanged = true;
    p.CalcPaused = true;
    p.ResultsFinal = true;
    c.command();
    EXPECT_EQ(p.ProjectChanged, c.projectChanged);
    EXPECT_EQ(p.ProcesChanged, c.procesChanged);
    EXPECT_EQ(p.CalcPaused, c.calcPaused);
    EXPECT_EQ(p.ResultsFinal, c.resultsFinal);
    EXPECT_EQ(port.Count("NewReport"), c.reports);
  }
  // A process saved without changes keeps its report.
  port.Clear();
  MarkProcessSaved(s);
  EXPECT_EQ(port.Count("NewReport"), 0);
}

} // namespace
} // namespace caldon::testing
