/*
 * Tests the scaling of the jar process templates and the whole OpenJarProcess command.
 * ScaleSterilisationTemplate stretches phases 1 to 18 by TijdSteri / 65.652 and moves pressure
 * minutes between phases. ScalePasteuriserTemplate stretches every phase up to nFasen by TijdPast
 * / 11.46. OpenJarProcess takes the open-process dialog's answer from port.onShowOpenMopProc and
 * then, by process type, opens the authorised folder, scales a template file, or reads a logger
 * file and shows its graph. Each way that is cancelled or refused must leave the project, paths,
 * process and flags exactly as the fixture set them, which ExpectUnchanged checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "model/jar_process.h"
#include "model/process_file.h"
#include "model/save_batch.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::FileFixture;

// A process of 20 phases whose times are 10, 20, ... 200 minutes.
ProcessState TwentyPhases() {
  // Phase i gets time 10·i: 10, 20, ... 200. A moved or scaled phase shows up as a plain number.
  ProcessState pr;
  pr.nFasen = 20;
  for (int i = 0; i < 20; ++i)
    pr.JarFases[static_cast<std::size_t>(i)].Time = 10.0f * static_cast<float>(i + 1);
  return pr;
}

// Shows how a pressure moves minutes between phases. c is 9.98 minutes per bar of Pres1 above 1,
// and d is 9.98 per bar of Pres2 above Pres1. For 2.1 and 3.2 both come to about 10.98: phases 3
// and 13 lose c, phase 4 gains c, phase 6 loses d and phase 7 gains d.
TEST(JarTemplateScaling, PhaseTimesFollowTimeAndPressures) {
  struct Case {
    float tijd, pres1, pres2;
    // Expected times of phases 3, 4, 6, 7, 13 and 19.
    float p3, p4, p6, p7, p13, p19;
  };
  // Computed in double from the float inputs, so the expectations carry the same rounding as the
  // float pressures the function receives.
  const double c = 9.98 * (static_cast<double>(2.1f) - 1.0);
  const double d = 9.98 * (static_cast<double>(3.2f) - static_cast<double>(2.1f));
  const Case cases[] = {
      // The reference time at 1 bar: unchanged.
      {65.652f, 1, 1, 30, 40, 60, 70, 130, 190},
      // Twice the reference time: phases 1 to 18 doubled, 19 and 20 as they are.
      {131.304f, 1, 1, 60, 80, 120, 140, 260, 190},
      // Pressure minutes move between the phases, the time stays the reference.
      {65.652f, 2.1f, 3.2f, static_cast<float>(30 - c), static_cast<float>(40 + c),
       static_cast<float>(60 - d), static_cast<float>(70 + d), static_cast<float>(130 - c), 190},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.tijd);
    ProcessState pr = TwentyPhases();
    pr.JarInfo.TijdSteri = k.tijd;
    pr.JarInfo.Pres1 = k.pres1;
    pr.JarInfo.Pres2 = k.pres2;
    ScaleSterilisationTemplate(pr);
    EXPECT_NEAR(pr.JarFases[2].Time, k.p3, 1e-4);
    EXPECT_NEAR(pr.JarFases[3].Time, k.p4, 1e-4);
    EXPECT_NEAR(pr.JarFases[5].Time, k.p6, 1e-4);
    EXPECT_NEAR(pr.JarFases[6].Time, k.p7, 1e-4);
    EXPECT_NEAR(pr.JarFases[12].Time, k.p13, 1e-4);
    // An exact compare: phase 19 is not scaled, so 190 must stay bit for bit.
    EXPECT_EQ(pr.JarFases[18].Time, k.p19);
    // The moves cancel in the sum of the eighteen phases.
    double sum = 0;
    for (int i = 0; i < 18; ++i) sum += pr.JarFases[static_cast<std::size_t>(i)].Time;
    // 1710 is 10 + 20 + ... + 180. The sum must depend on the time alone, for example 3420 at
    // 131.304 minutes.
    EXPECT_NEAR(sum, 1710.0 * k.tijd / 65.652, 1e-2);
  }
}

// Template levels in the pressure fields are replaced by the chosen ones. Here 2.9 and 2.1 become
// Pres1 (3.5), while 3.0 and 3.99 become Pres2 (4.2). The pair 1.5 and 4 is left as it was.
TEST(JarTemplateScaling, PressurePlaceholdersTakeTheChosenLevels) {
  ProcessState pr = TwentyPhases();
  pr.nFasen = 4;
  const float values[4][2] = {{2.9f, 3.0f}, {1.5f, 4}, {2, 3.99f}, {2.1f, 2.1f}};
  for (std::size_t i = 0; i < 4; ++i) {
    pr.JarFases[i].DrukS = values[i][0];
    pr.JarFases[i].DrukE = values[i][1];
  }
  pr.JarInfo.TijdSteri = 65.652f;
  pr.JarInfo.Pres1 = 3.5f; // a field that took Pres1 is not looked at again
  pr.JarInfo.Pres2 = 4.2f;
  ScaleSterilisationTemplate(pr);
  EXPECT_EQ(pr.JarFases[0].DrukS, 3.5f);
  EXPECT_EQ(pr.JarFases[0].DrukE, 4.2f);
  EXPECT_EQ(pr.JarFases[1].DrukS, 1.5f);
  EXPECT_EQ(pr.JarFases[1].DrukE, 4);
  EXPECT_EQ(pr.JarFases[2].DrukE, 4.2f);
  EXPECT_EQ(pr.JarFases[3].DrukE, 3.5f);
}

// 22.92 / 11.46 is 2, so phases 1 and 3 go from 10 and 30 to 20 and 60.
TEST(JarTemplateScaling, PasteuriserTimesScaleWithThePasteurisationTime) {
  ProcessState pr = TwentyPhases();
  pr.nFasen = 3;
  pr.JarInfo.TijdPast = 22.92f;
  ScalePasteuriserTemplate(pr);
  EXPECT_NEAR(pr.JarFases[0].Time, 20, 1e-4);
  EXPECT_NEAR(pr.JarFases[2].Time, 60, 1e-4);
  EXPECT_EQ(pr.JarFases[3].Time, 40); // beyond nFasen
  pr.JarInfo.TijdPast = 0;            // counts as 0.0001: no division by zero
  ScalePasteuriserTemplate(pr);
  EXPECT_TRUE(std::isfinite(pr.JarFases[0].Time));
}

// Sets up a one-phase process of its own, named eigen.prx, in a Proces folder. ProcesChanged is
// false and CalcPaused and ResultsFinal are true, so any change a failed command leaves behind is
// caught.
struct JarProcessTest : FileFixture {
  std::string proces;
  void SetUp() override {
    FileFixture::SetUp();
    UseEdition(kMopkel);
    proces = dir.File("Proces/");
    std::filesystem::create_directories(proces);
    // The process before the command.
    s.Doc.Project.ProcesName = "eigen.prx";
    s.Paths.ProcesFile = proces + "eigen.prx";
    s.Doc.Process.nFasen = 1;
    s.Doc.Process.JarFases[0].ProcName = "Eigen fase";
    s.Doc.Process.JarInfo.TempF0 = 121.1f;
    s.Program.ProcesChanged = false;
    s.Program.CalcPaused = true;
    s.Program.ResultsFinal = true;
  }
  // The open-process dialog answers OK with these choices.
  void Dialog(std::int16_t type, float tijdSteri = 65.652f, float pres1 = 1, float pres2 = 1) {
    // The answer clears ResultsFinal while the dialog is open. Tests that fail after the dialog
    // still expect it true, so OpenJarProcess must put it back on every failure after this point.
    port.onShowOpenMopProc = [this, type, tijdSteri, pres1, pres2] {
      JarProcessChoice choice;
      choice.ProcesType = type;
      choice.TijdSteri = tijdSteri;
      choice.Pres1 = pres1;
      choice.Pres2 = pres2;
      choice.TijdPast = 22.92f;
      // Passes the document's scan numbers through, so only the time and pressures differ from
      // what is stored.
      choice.ScanFrom = s.Doc.Process.ScanFrom;
      choice.ScanTo = s.Doc.Process.ScanTo;
      s.Program.ResultsFinal = false;
      return std::optional<JarProcessChoice>(choice);
    };
  }
  // Each phase gets the same whole-minute time and DrukS 2.1. SteriInfo carries Pres1=9, so a test
  // can tell whether a value came from the template or from the dialog.
  void SterilisationTemplate(float phaseTime) {
    std::string text = "[Proces]\r\nFasen=20\r\n";
    for (int i = 1; i <= 20; ++i)
      text += "ProcName" + std::to_string(i) + "=T" + std::to_string(i) + "\r\nTime" +
              std::to_string(i) + "=" + std::to_string(static_cast<int>(phaseTime)) + "\r\nDrukS" +
              std::to_string(i) + "=2.1\r\nMedium" + std::to_string(i) + "=Water\r\n";
    text += "[SteriInfo]\r\nTempF0=121\r\nZF0=10\r\nPres1=9\r\nProcesType= 1\r\n";
    dir.Write("Proces/SterilisatieSjabloon.psx", text);
  }
  void ExpectUnchanged() {
    EXPECT_EQ(s.Doc.Project.ProcesName, "eigen.prx");
    EXPECT_EQ(s.Paths.ProcesFile, proces + "eigen.prx");
    EXPECT_EQ(s.Doc.Process.nFasen, 1);
    EXPECT_EQ(s.Doc.Process.JarFases[0].ProcName.Trimmed(), "Eigen fase");
    EXPECT_EQ(s.Doc.Process.JarInfo.ProcesType, 0);
    EXPECT_FALSE(s.Program.ProcesChanged);
    EXPECT_TRUE(s.Program.CalcPaused);
    EXPECT_TRUE(s.Program.ResultsFinal);
  }
};

// No dialog answer is set, and the command returns false without touching anything.
TEST_F(JarProcessTest, CancelInTheDialogChangesNothing) {
  EXPECT_FALSE(OpenJarProcess(s));
  ExpectUnchanged();
}

// The authorised way asks OpenProces once, and its first argument is "1".
TEST_F(JarProcessTest, AuthorisedProcessOpensInTheAuthorisedFolder) {
  Dialog(0);
  port.onOpenProces = [](bool) { return true; };
  EXPECT_TRUE(OpenJarProcess(s));
  ASSERT_EQ(port.Count("OpenProces"), 1);
  EXPECT_EQ(port.calls.back().args[0], "1");
}

// onOpenProces is not set, so the folder is cancelled. The dialog's TijdSteri of 100 must not
// reach the stored 77.
TEST_F(JarProcessTest, CancelInTheAuthorisedFolderChangesNothing) {
  s.Doc.Process.JarInfo.TijdSteri = 77;
  Dialog(0, 100);
  EXPECT_FALSE(OpenJarProcess(s));
  EXPECT_EQ(port.Count("OpenProces"), 1);
  ExpectUnchanged();
  EXPECT_EQ(s.Doc.Process.JarInfo.TijdSteri, 77) << "the dialog's values are not kept";
}

// Fasen=0 is refused with a message that begins with message 48. The refusal comes before
// ShowWOInfo is called.
TEST_F(JarProcessTest, ATemplateWithoutPhasesIsRefused) {
  dir.Write("Proces/BandpasteurSjabloon.psx", "[Proces]\r\nFasen=0\r\n");
  Dialog(2);
  EXPECT_FALSE(OpenJarProcess(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(48), 0), 0u);
  EXPECT_EQ(port.Count("ShowWOInfo"), 0);
  ExpectUnchanged();
}

// A time of 131.304 doubles the template, so phase 1 goes from 30 to 60. Phase 3 becomes 2·(30 −
// 9.98·1.1): the pressure minutes are taken off before the doubling. Phase 20 stays at 30, and
// TempF0 comes from the template.
TEST_F(JarProcessTest, SterilisationTemplateIsScaledAndNamed) {
  SterilisationTemplate(30);
  Dialog(1, 131.304f, 2.1f, 3.2f);
  EXPECT_TRUE(OpenJarProcess(s));
  EXPECT_EQ(s.Doc.Project.ProcesName, "sterilisatie.prx");
  EXPECT_EQ(s.Paths.ProcesFile, proces + "sterilisatie.prx");
  EXPECT_EQ(s.Doc.Process.nFasen, 20);
  EXPECT_NEAR(s.Doc.Process.JarFases[0].Time, 60, 1e-3);
  EXPECT_NEAR(s.Doc.Process.JarFases[2].Time, 2 * (30 - 9.98 * 1.1), 1e-3);
  EXPECT_EQ(s.Doc.Process.JarFases[19].Time, 30);
  EXPECT_EQ(s.Doc.Process.JarFases[5].DrukS, 2.1f);
  EXPECT_EQ(s.Doc.Process.JarInfo.Pres1, 2.1f); // from the dialog, not from the template
  EXPECT_EQ(s.Doc.Process.JarInfo.TempF0, 121);
  EXPECT_TRUE(s.Program.ProcesChanged);
  EXPECT_FALSE(s.Program.CalcPaused);
  EXPECT_TRUE(port.messages.empty());
}

// At 3.5 bar phase 3 loses 24.95 minutes, which leaves 10 − 24.95 = −14.95. The refusal begins
// with message 47 and names phase 3.
TEST_F(JarProcessTest, NegativePhaseTimesAreRefused) {
  SterilisationTemplate(10); // phase 3 loses 9.98 * 2.5 minutes at 3.5 bar
  Dialog(1, 65.652f, 3.5f, 3.5f);
  EXPECT_FALSE(OpenJarProcess(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind(Msg(47), 0), 0u);
  EXPECT_NE(port.messages[0].text.find(" 3 "), std::string::npos) << port.messages[0].text;
  ExpectUnchanged();
}

// A scaled template is begun only when its reader takes it again once it is saved: phase times
// from 1 to 3600 minutes. The dialog's OK makes the same check on trial and changes nothing.
TEST_F(JarProcessTest, AScaledTemplateItsReaderWouldRefuseIsNotBegun) {
  struct Case {
    std::int16_t type;
    float time; // the sterilisation or pasteurisation time chosen
    const char *refusedKey;
  };
  const Case cases[] = {
      {1, 10, "Time1"},   // 3 min times 10 / 65.652: 0.46 min
      {1, 21, "Time1"},   // 0.96 min
      {1, 22, nullptr},   // 1.005 min
      {2, 2, "Time2"},    // 5 min times 2 / 11.46: 0.87 min
      {2, 3000, nullptr}, // 11.46 min becomes 3000
      {2, 3700, "Time1"}, // 3700 min
  };
  for (const Case &c : cases) {
    // Resets the fixture for each case and writes both templates again, so no case sees what an
    // earlier one began.
    SetUp();
    std::string sterilisation = "[Proces]\r\nFasen=20\r\n";
    for (int i = 1; i <= 20; ++i)
      sterilisation += "Time" + std::to_string(i) + "=" + (i == 1 ? "3" : "30") + "\r\nDrukS" +
                       std::to_string(i) + "=1\r\nDrukE" + std::to_string(i) + "=1\r\n";
    dir.Write("Proces/SterilisatieSjabloon.psx", sterilisation);
    dir.Write("Proces/BandpasteurSjabloon.psx",
              "[Proces]\r\nFasen=2\r\nTime1=11.46\r\nTime2=5\r\n[SteriInfo]\r\nTempF0=70\r\n");
    port.onShowOpenMopProc = [c] {
      JarProcessChoice choice;
      choice.ProcesType = c.type;
      choice.TijdSteri = c.time;
      choice.TijdPast = c.time;
      choice.Pres1 = choice.Pres2 = 1;
      return std::optional<JarProcessChoice>(choice);
    };
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.time));
    JarProcessChoice trial;
    trial.ProcesType = c.type;
    trial.TijdSteri = trial.TijdPast = c.time;
    trial.Pres1 = trial.Pres2 = 1;
    // The trial check must give the same verdict as the command and change nothing.
    EXPECT_EQ(CheckJarChoice(s, trial), c.refusedKey == nullptr);
    ExpectUnchanged();
    // On refusal the trial shows one message and the command a second. Both begin with message 47
    // and the refused key.
    const std::size_t trialMessages = port.messages.size();
    EXPECT_EQ(OpenJarProcess(s), c.refusedKey == nullptr);
    if (c.refusedKey) {
      ExpectUnchanged();
      ASSERT_EQ(trialMessages, 1u);
      ASSERT_EQ(port.messages.size(), 2u);
      for (const auto &m : port.messages) {
        EXPECT_EQ(m.text.rfind(Msg(47) + " " + c.refusedKey + " (", 0), 0u) << m.text;
        EXPECT_EQ(m.title, s.Program.Lang.Caption[15]);
      }
      continue;
    }
    EXPECT_TRUE(port.messages.empty());
    // What was begun opens again.
    FileBatch batch(s);
    WriteProcessSections(s, batch.For(proces + "begun.prx"));
    ASSERT_TRUE(batch.Commit());
    ProcessState begun = s.Doc.Process;
    s.Doc.Process = ProcessState();
    ASSERT_TRUE(ReadProcess(s, proces + "begun.prx"));
    EXPECT_EQ(s.Doc.Process.nFasen, begun.nFasen);
    EXPECT_FLOAT_EQ(s.Doc.Process.JarFases[0].Time, begun.JarFases[0].Time);
  }
}

// The missing template is reported with the path of the process it would have begun,
// Bandpasteur.prx, under caption 8.
TEST_F(JarProcessTest, MissingTemplateNamesTheNewProcessAndChangesNothing) {
  Dialog(2);
  EXPECT_FALSE(OpenJarProcess(s));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, Msg(45) + proces + "Bandpasteur.prx");
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[8]);
  ExpectUnchanged();
}

// The template's TempF0 of 70 and ZF0 of 7 give way to 95 and 10. The times double, since 22.92 /
// 11.46 is 2.
TEST_F(JarProcessTest, PasteuriserTemplateSetsItsF0Values) {
  dir.Write(
      "Proces/BandpasteurSjabloon.psx",
      "[Proces]\r\nFasen=2\r\nTime1=11.46\r\nTime2=5\r\n[SteriInfo]\r\nTempF0=70\r\nZF0=7\r\n");
  Dialog(2);
  EXPECT_TRUE(OpenJarProcess(s));
  EXPECT_NEAR(s.Doc.Process.JarFases[0].Time, 22.92, 1e-3);
  EXPECT_NEAR(s.Doc.Process.JarFases[1].Time, 10, 1e-3);
  EXPECT_EQ(s.Doc.Process.JarInfo.TempF0, 95);
  EXPECT_EQ(s.Doc.Process.JarInfo.ZF0, 10);
  EXPECT_EQ(port.Count("ShowWOInfo"), 1);
  EXPECT_EQ(s.Doc.Project.ProcesName, "Bandpasteur.prx");
}

// The logger text has four header lines, then tab-separated scans. Each OpenJarProcess run here is
// given one file path through fileAnswers.
TEST_F(JarProcessTest, MeasuredProfileIsBegunOnlyWhenTheGraphIsConfirmed) {
  const std::string logger = dir.Write("log.txt", "a\r\nb\r\nc\r\nd\r\n"
                                                  "x\ty\t1\t1-1-2008\t10:00\t20\t1000\tz\r\n"
                                                  "x\ty\t2\t1-1-2008\t10:01\t30\t1000\tz\r\n");
  // Cancel in the graph window: the process stays as it was.
  Dialog(3);
  port.fileAnswers.push_back(logger);
  EXPECT_FALSE(OpenJarProcess(s));
  // The graph is shown but not confirmed, so no scans may be stored.
  EXPECT_EQ(port.Count("ShowTrackGraph"), 1);
  ExpectUnchanged();
  EXPECT_TRUE(s.Doc.Process.TrackScans.empty());

  // OK in the graph window.
  port.fileAnswers.push_back(logger);
  port.onShowTrackGraph = [] { return true; };
  EXPECT_TRUE(OpenJarProcess(s));
  EXPECT_EQ(s.Doc.Project.ProcesName, "Tarvo.prx");
  EXPECT_EQ(s.Paths.ProcesFile, proces + "Tarvo.prx");
  EXPECT_EQ(s.Doc.Process.JarInfo.TempF0, 120);
  EXPECT_EQ(s.Doc.Process.JarInfo.TrackSense, logger);
  EXPECT_EQ(s.Doc.Process.nTrackScans, 1); // the second scan is the spare entry
  EXPECT_TRUE(s.Program.ProcesChanged);

  // A logger file that cannot be read: nothing begun.
  s.Doc.Project.ProcesName = "eigen.prx";
  // A path to a file that was never written stands for an unreadable logger file.
  port.fileAnswers.push_back(dir.File("weg.txt"));
  EXPECT_FALSE(OpenJarProcess(s));
  EXPECT_EQ(s.Doc.Project.ProcesName, "eigen.prx");
}

} // namespace
} // namespace caldon
