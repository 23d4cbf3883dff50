/*
 * Checks how a process is written to and read from a process file, and that what is read survives
 * a second write unchanged. The fixture prepares a project file, a project date and a process
 * name, and has builders for cooling phases, jar phases and jar settings. RoundTrip writes the
 * process, reads it into a fresh AppState that shares the port, language and edition, writes that
 * state again and compares the two files byte for byte. Other cases give files with bad counts or
 * values; each must be refused with a message while the loaded process stays as it was. The last
 * cases check how saving behaves with and without a project file.
 */
#include <gtest/gtest.h>

#include "model/keyed_file.h"
#include "model/measured_profile.h"
#include "model/process_file.h"
#include "model/project_file.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::Contains;
using testing::FileFixture;
using testing::TempDir;

// SetUp writes a small project file because a process write also records the date and the process
// name in the project file.
struct ProcessFileTest : FileFixture {
  void SetUp() override {
    FileFixture::SetUp();
    s.Paths.ProjectFile = dir.Write("p.kel", "[Projectsettings]\r\nName=p.kel\r\n");
    s.Doc.Project.ProcesName = "p.prx";
    // This date works as a marker: the save must put it into the project file and then replace
    // Project.Date.
    s.Doc.Project.Date = "eergisteren";
    s.Doc.Process.ProcesDescript = "Een proces";
  }
  // Time grows with i and Medium alternates between 1 and 0, so the phases write different keys;
  // for example, Cooling(1) has Time 10.5 and Medium 1.
  FaseRec Cooling(int i) {
    FaseRec f;
    f.ProcName = "Fase " + std::to_string(i);
    f.Time = 10.5f * i;
    f.TempS = -2.25f;
    f.TempE = 4;
    f.Vocht = 95;
    f.Afstand = 0.1f;
    f.Snelheid = 1.5f;
    f.Medium = static_cast<float>(i % 2);
    f.WO_coef = 12;
    f.SO_coef = 0.5f;
    f.Zicht = 1;
    return f;
  }
  // Time grows with i (Jar(2) has Time 10.5). The medium text is read back padded to six
  // characters.
  JarFaseRec Jar(int i, const char *medium) {
    JarFaseRec f;
    f.ProcName = "Jar " + std::to_string(i);
    f.Time = 5.25f * i;
    f.TempS = 20;
    f.TempE = 121.1f;
    f.DrukS = 1;
    f.DrukE = 2.1f;
    f.Medium = medium;
    return f;
  }
  // Every jar field is filled. Pres1 2.1 and TijdSteri 65.652 are checked later to confirm that
  // reading a template does not overwrite them.
  void JarInfo(std::int16_t type) {
    JarInfoRec &j = s.Doc.Process.JarInfo;
    j.TempF0 = 121.1f;
    j.ZF0 = 10;
    j.Vlucht = 2;
    j.Afstand = 0.2f;
    j.WOsproei = 500;
    j.WOwater = 800;
    j.WOstoom = 5000;
    j.Pres1 = 2.1f;
    j.Pres2 = 3.2f;
    j.TijdSteri = 65.652f;
    j.TijdPast = 11.46f;
    j.TrackSense = "/data/logger.txt";
    j.ProcesType = type;
  }
  // Writes the process, reads it into a fresh state of the same edition and writes that again.
  std::unique_ptr<AppState> RoundTrip(const std::string &name) {
    const std::string first = dir.File(name);
    EXPECT_TRUE(WriteProcess(s, first));
    // The fresh state is attached to the same port, so any message raised while reading it is
    // recorded where the test can see it.
    auto fresh = std::make_unique<AppState>();
    port.AttachTo(*fresh);
    fresh->Program.Lang = s.Program.Lang;
    fresh->Program.Edition = s.Program.Edition;
    // A different project path for the fresh state keeps its write from touching the fixture's
    // project file.
    fresh->Paths.ProjectFile = dir.File("q.kel");
    fresh->Paths.JournalDir = s.Paths.JournalDir;
    EXPECT_TRUE(ReadProcess(*fresh, first));
    const std::string second = dir.File("again-" + name);
    EXPECT_TRUE(WriteProcess(*fresh, second));
    // Equal bytes show that every written key was read back into a value that writes the same
    // text.
    EXPECT_EQ(TempDir::Read(second), TempDir::Read(first));
    return fresh;
  }
};

// In the default edition each phase is written as eleven keys. ProcName is padded to 21
// characters, so "Fase 1" gets 15 trailing spaces.
TEST_F(ProcessFileTest, CoolingProcessRoundTripsInElevenKeysPerPhase) {
  s.Doc.Process.nFasen = 3;
  s.Doc.Process.ProcesStart = -30;
  s.Doc.Process.ProcesDescript = "Drie fasen";
  for (int i = 0; i < 3; ++i) s.Doc.Process.Fases[static_cast<std::size_t>(i)] = Cooling(i + 1);
  auto fresh = RoundTrip("k.prx");
  for (int i = 0; i < 3; ++i) {
    const FaseRec &a = s.Doc.Process.Fases[static_cast<std::size_t>(i)];
    const FaseRec &b = fresh->Doc.Process.Fases[static_cast<std::size_t>(i)];
    EXPECT_EQ(b.ProcName, a.ProcName);
    EXPECT_EQ(b.Time, a.Time);
    EXPECT_EQ(b.Medium, a.Medium);
    EXPECT_EQ(b.SO_coef, a.SO_coef);
  }
  EXPECT_EQ(fresh->Doc.Process.ProcesStart, -30);
  const std::string text = TempDir::Read(dir.File("k.prx"));
  EXPECT_TRUE(Contains(text,
                       "[Proces]\r\nFasen=3\r\nStart=-30\r\nDescript=Drie fasen\r\n"
                       "ProcName1=Fase 1               \r\nTime1=10.5\r\nTempS1=-2.25\r\n"
                       "TempE1=4\r\nVocht1=95\r\nAfstand1=0.1\r\nSnelheid1=1.5\r\nMedium1=1\r\n"
                       "WO_coef1=12\r\nSO_coef1=0.5\r\nZicht1=1\r\nProcName2="));
  // A cooling process writes no jar settings section.
  EXPECT_FALSE(Contains(text, "SteriInfo"));
  // The project file got the date from before the save and the process name.
  const std::string project = TempDir::Read(s.Paths.ProjectFile);
  // The project file holds the date as it stood before the save, and after the save Project.Date
  // no longer has that value.
  EXPECT_TRUE(Contains(project, "Date=eergisteren\r\nProcesName=p.prx\r\n"));
  EXPECT_NE(s.Doc.Project.Date, "eergisteren");
}

// The kKimrakel edition adds Straling, Grondwater and K_waarde to the eleven cooling keys. The
// value 1e-7 is written as "1E-07".
TEST_F(ProcessFileTest, SoilProcessRoundTripsInFourteenKeysPerPhase) {
  UseEdition(kKimrakel);
  s.Doc.Process.nFasen = 2;
  for (int i = 0; i < 2; ++i) {
    SoilFaseRec f;
    // This copies only the FaseRec part of the soil phase; the three soil fields are set after it.
    static_cast<FaseRec &>(f) = Cooling(i + 1);
    f.Straling = 0.75f;
    f.Grondwater = 1e-7f;
    f.K_waarde = 25;
    s.Doc.Process.SoilFases[static_cast<std::size_t>(i)] = f;
  }
  auto fresh = RoundTrip("b.prx");
  EXPECT_EQ(fresh->Doc.Process.SoilFases[1].Grondwater, 1e-7f);
  EXPECT_TRUE(Contains(TempDir::Read(dir.File("b.prx")),
                       "Zicht2=1\r\nStraling2=0.75\r\nGrondwater2=1E-07\r\nK_waarde2=25\r\n"));
}

// ProcesType 0, 1 and 2 each make a full round trip. ProcesType is written with a leading space,
// and Medium is padded, so "Stoom" becomes "Stoom ".
TEST_F(ProcessFileTest, JarProcessOfEveryKindRoundTrips) {
  UseEdition(kMopkel);
  for (std::int16_t type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    JarInfo(type);
    s.Doc.Process.nFasen = 3;
    s.Doc.Process.JarFases[0] = Jar(1, "Stoom");
    s.Doc.Process.JarFases[1] = Jar(2, "Sproei");
    s.Doc.Process.JarFases[2] = Jar(3, "W");
    auto fresh = RoundTrip("j" + std::to_string(type) + ".prx");
    EXPECT_EQ(fresh->Doc.Process.JarInfo.ProcesType, type);
    EXPECT_EQ(fresh->Doc.Process.JarInfo.TrackSense, "/data/logger.txt");
    EXPECT_EQ(fresh->Doc.Process.JarFases[2].Medium.str(), "W     ");
    const std::string text = TempDir::Read(dir.File("j" + std::to_string(type) + ".prx"));
    EXPECT_TRUE(Contains(text, "\r\nProcesType= " + std::to_string(type) + "\r\n"));
    EXPECT_TRUE(Contains(text, "Medium1=Stoom \r\nDrukS1=1\r\nDrukE1=2.1\r\n"));
  }
}

// ProcesType 3 writes only the jar header and the scans, with no phase keys. The scan table holds
// four entries while the count says three. Reading keeps the table at four entries, leaves the
// spare one empty and does not touch the jar phases.
TEST_F(ProcessFileTest, MeasuredProfileHoldsOnlyTheHeaderAndTheScans) {
  UseEdition(kMopkel);
  JarInfo(3);
  s.Doc.Process.nFasen = 2;
  s.Doc.Process.JarFases[0] = Jar(1, "Stoom");
  s.Doc.Process.nTrackScans = 3;
  s.Doc.Process.TrackScans.assign(4, TrackScanRec{});
  for (int i = 0; i < 3; ++i) {
    TrackScanRec &t = s.Doc.Process.TrackScans[static_cast<std::size_t>(i)];
    t.FaseNr = static_cast<std::int16_t>(i < 2 ? 1 : 2);
    t.FaseName = i < 2 ? "Opwarmen" : "Koelen, snel";
    t.Medium = "Water";
    t.Temp = 20.5f + static_cast<float>(i);
    t.Pres = 1.013f;
    t.DateText = "12/03/2008";
    t.TimeText = "10:0" + std::to_string(i) + ":00";
    t.TimeMin = static_cast<float>(i);
  }
  const std::string path = dir.File("m.prx");
  // An old phase list in the file goes when the profile is written.
  ASSERT_TRUE(WriteIniValue(s, path, "Proces", "ProcName7", "oud"));
  auto fresh = RoundTrip("m.prx");
  const std::string text = TempDir::Read(path);
  EXPECT_FALSE(Contains(text, "ProcName"));
  // Two blank lines come before the scan section. A comma in a phase name is written as ";", so
  // "Koelen, snel" becomes "Koelen; snel" and the scan fields still split correctly.
  EXPECT_TRUE(Contains(text, "\r\n\r\n\r\n[Tracksense]\r\nnTrackScans= 3\r\n"
                             "Scan0= 1,Opwarmen,20.5,Water,1.013,12/03/2008,10:00:00,0\r\n"));
  EXPECT_TRUE(Contains(text, "Scan2= 2,Koelen; snel,22.5,"));
  ASSERT_EQ(fresh->Doc.Process.TrackScans.size(), 4u);
  EXPECT_EQ(fresh->Doc.Process.nTrackScans, 3);
  EXPECT_EQ(fresh->Doc.Process.TrackScans[1].TimeText, "10:01:00");
  EXPECT_EQ(fresh->Doc.Process.TrackScans[2].FaseName, "Koelen; snel");
  EXPECT_EQ(fresh->Doc.Process.TrackScans[3].DateText, "");         // the spare entry
  EXPECT_EQ(fresh->Doc.Process.JarFases[0].ProcName.Trimmed(), ""); // phases untouched by reading

  // A later phase list removes the profile.
  JarInfo(0);
  s.Doc.Process.nFasen = 1;
  ASSERT_TRUE(WriteProcess(s, path));
  EXPECT_FALSE(Contains(TempDir::Read(path), "Tracksense"));
}

// A missing file, or one without Fasen, still reads successfully as zero phases. A fractional
// count rounds to even, so 2.5 gives 2 and 3.5 gives 4. A missing description becomes Label[177],
// and phase names are cut or padded to 21 characters, with "leeg" used for a missing name.
TEST_F(ProcessFileTest, ReadingFollowsTheRulesOfTheKeys) {
  struct Case {
    const char *name;
    std::string text;
    int phases;
    const char *firstName;
  };
  const Case cases[] = {
      {"missing file", "", 0, ""},
      {"Fasen missing", "[Proces]\r\nStart=-5\r\n", 0, ""},
      {"two and a half", "[Proces]\r\nFasen=2.5\r\n", 2, "leeg"},
      {"three and a half", "[Proces]\r\nFasen=3.5\r\nProcName1=Een naam die veel te lang is\r\n", 4,
       "Een naam die veel te "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.text.empty() ? dir.File("none.prx") : dir.Write("r.prx", c.text);
    ASSERT_TRUE(ReadProcess(s, path));
    EXPECT_EQ(s.Doc.Process.nFasen, c.phases);
    EXPECT_EQ(s.Doc.Process.ProcesDescript, s.Program.Lang.Label[177]);
    if (c.phases > 0) {
      const std::string name = c.firstName;
      // The expected name is padded out to the fixed width of 21.
      EXPECT_EQ(s.Doc.Process.Fases[0].ProcName.str(), name + std::string(21 - name.size(), ' '));
    }
  }
  EXPECT_TRUE(port.messages.empty());
}

// In the kMopkel edition an old [MopInfo] section is read as the jar settings. A missing
// TrackSense becomes "leeg" and a missing medium becomes "Lucht ". ComponentProps[1] takes its
// begin temperature from PotTemp, and Product.Component[2] takes its begin temperature from
// VulTemp.
TEST_F(ProcessFileTest, JarReadingTakesOldSectionsTemplatesAndBeginTemperatures) {
  UseEdition(kMopkel);
  s.Doc.NComponents = 2;
  s.Doc.ComponentProps[1].Code = s.Doc.Product.Component[1].Code = 69;
  s.Doc.ComponentProps[2].Code = s.Doc.Product.Component[2].Code = 12;
  s.Doc.PotTemp = 55;
  s.Doc.VulTemp = 80;
  JarInfo(0);
  const std::string old =
      dir.Write("oud.prx", "[Proces]\r\nFasen=1\r\nTime1=5\r\n[MopInfo]\r\nTempF0=118\r\n"
                           "Pres1=4\r\nProcesType= 2\r\n");
  ASSERT_TRUE(ReadProcess(s, old));
  EXPECT_EQ(s.Doc.Process.JarInfo.TempF0, 118);
  EXPECT_EQ(s.Doc.Process.JarInfo.Pres1, 4);
  EXPECT_EQ(s.Doc.Process.JarInfo.ProcesType, 2);
  EXPECT_EQ(s.Doc.Process.JarInfo.TrackSense, "leeg");
  EXPECT_EQ(s.Doc.Process.JarFases[0].Medium.str(), "Lucht ");
  EXPECT_EQ(s.Doc.ComponentProps[1].BEGINTEMP, 55);
  EXPECT_EQ(s.Doc.Product.Component[2].BeginTemp, 80);
  // The next write drops [MopInfo] for [SteriInfo].
  ASSERT_TRUE(WriteProcess(s, old));
  const std::string text = TempDir::Read(old);
  EXPECT_FALSE(Contains(text, "MopInfo"));
  EXPECT_TRUE(Contains(text, "[SteriInfo]\r\nTempF0=118\r\n"));

  // A template keeps the pressure levels and times the open-process dialog gave.
  JarInfo(1);
  for (const char *name : {"t.psx", "t.PSX", "t.Psx"}) {
    const std::string path = dir.Write(name, "[SteriInfo]\r\nTempF0=121\r\nPres1=5\r\nPres2=5\r\n"
                                             "TijdSteri=1\r\nTijdPast=1\r\nProcesType=1\r\n");
    ASSERT_TRUE(ReadProcess(s, path));
    EXPECT_EQ(s.Doc.Process.JarInfo.Pres1, 2.1f) << name;
    EXPECT_EQ(s.Doc.Process.JarInfo.TijdSteri, 65.652f) << name;
    EXPECT_EQ(s.Doc.Process.JarInfo.TempF0, 121) << name;
  }
}

// The refusal message is Msg(48), then the path, a line break and a sentence naming the count and
// its range in the chosen language.
TEST_F(ProcessFileTest, ARefusedCountIsNamedInTheUsersLanguage) {
  const std::string path = dir.Write("bad.prx", "[Proces]\r\nFasen=11\r\n");
  const struct {
    int language;
    const char *detail;
  } cases[] = {{1, "Het aantal fasen (11) past niet in 0 tot 10."},
               {2, "The number of phases (11) does not fit 0 to 10."}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.language);
    s.Program.Language = c.language;
    port.Clear();
    EXPECT_FALSE(ReadProcess(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, Msg(48) + path + "\r\n" + c.detail);
  }
}

// Cooling and soil processes refuse 11 phases, kVelnakel refuses 21 jar phases, and kMopkel
// refuses scan counts of -4 and 40000. Each message names the offending number. Both phase lists
// stay as they were.
TEST_F(ProcessFileTest, FilesBreakingTheCountsAreRefusedAndTheProcessStays) {
  struct Case {
    const char *name;
    std::string_view edition;
    std::string text;
    const char *detail;
  };
  const Case cases[] = {
      {"eleven cooling phases", kKorkel, "[Proces]\r\nFasen=11\r\n", "11"},
      {"negative phase count", kKavkel, "[Proces]\r\nFasen=-1\r\n", "-1"},
      {"eleven soil phases", kKimrakel, "[Proces]\r\nFasen=11\r\n", "11"},
      {"21 jar phases", kVelnakel, "[Proces]\r\nFasen=21\r\n", "21"},
      {"negative scan count", kMopkel,
       "[Proces]\r\nFasen=1\r\n[SteriInfo]\r\nProcesType=3\r\n[Tracksense]\r\nnTrackScans=-4\r\n",
       "-4"},
      {"scan count beyond the table", kMopkel,
       "[Proces]\r\nFasen=1\r\n[SteriInfo]\r\nProcesType=3\r\n[Tracksense]\r\nnTrackScans="
       "40000\r\n",
       "40000"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    UseEdition(c.edition);
    // Resetting the whole process keeps data left by an earlier case from hiding a partial read.
    s.Doc.Process = ProcessState{};
    s.Doc.Process.nFasen = 1;
    s.Doc.Process.Fases[0] = Cooling(1);
    s.Doc.Process.JarFases[0] = Jar(1, "Stoom");
    port.Clear();
    const std::string path = dir.Write("bad.prx", c.text);
    EXPECT_FALSE(ReadProcess(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(48) + path + "\r\n", 0), 0u);
    EXPECT_TRUE(Contains(port.messages[0].text, c.detail)) << port.messages[0].text;
    EXPECT_EQ(s.Doc.Process.nFasen, 1);
    EXPECT_EQ(s.Doc.Process.Fases[0].ProcName.Trimmed(), "Fase 1");
    EXPECT_EQ(s.Doc.Process.JarFases[0].ProcName.Trimmed(), "Jar 1");
  }
}

// A value outside the float range, a value written as nan or inf, or a value outside the ranges
// the editor accepts refuses the whole file. The detail names the key with the raw text, for
// example "Start (-61)".
TEST_F(ProcessFileTest, ValueThatDoesNotFitRefusesTheFileAndKeepsTheProcess) {
  struct Case {
    std::string_view edition;
    const char *text, *detail;
  } cases[] = {
      {kMopkel,
       "[Proces]\r\nFasen=1\r\nStart=-10\r\n[SteriInfo]\r\nTempF0=117\r\nProcesType=99999\r\n",
       "ProcesType (99999)"},
      {kMopkel, "[Proces]\r\nFasen=1\r\n[SteriInfo]\r\nZF0=1e39\r\n", "ZF0 (1e39)"},
      {kKorkel, "[Proces]\r\nFasen=1\r\nTime1=nan\r\n", "Time1 (nan)"},
      {kKorkel, "[Proces]\r\nFasen=1\r\nTempS1=-INF\r\n", "TempS1 (-INF)"},
      {kKimrakel, "[Proces]\r\nFasen=1\r\nStraling1=4E38\r\n", "Straling1 (4E38)"},
      // Values the phase grid and the start box refuse.
      {kKorkel, "[Proces]\r\nFasen=1\r\nTime1=3e38\r\n", "Time1 (3e38)"},
      {kKimrakel, "[Proces]\r\nFasen=1\r\nTime1=-5\r\n", "Time1 (-5)"},
      {kKorkel, "[Proces]\r\nFasen=1\r\nStart=5\r\n", "Start (5)"},
      {kMopkel, "[Proces]\r\nFasen=1\r\nStart=-61\r\n", "Start (-61)"},
      {kKorkel, "[Proces]\r\nFasen=1\r\nTempE1=201\r\n", "TempE1 (201)"},
      {kKavkel, "[Proces]\r\nFasen=1\r\nVocht1=101\r\n", "Vocht1 (101)"},
      {kVelnakel, "[Proces]\r\nFasen=1\r\nDrukS1=9\r\n[SteriInfo]\r\nProcesType=1\r\n",
       "DrukS1 (9)"},
      {kKorkel, "[Proces]\r\nFasen=1e9\r\n", "1e9"},
      {kKorkel, "[Proces]\r\nFasen=nan\r\n", "nan"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    UseEdition(c.edition);
    s.Doc.Process = ProcessState{};
    s.Doc.Process.nFasen = 1;
    // Start 3 lies outside the range the start box allows, so it serves only as a marker that the
    // refused read stored no Start.
    s.Doc.Process.ProcesStart = 3;
    s.Doc.Process.Fases[0] = Cooling(1);
    s.Doc.Process.JarInfo.TempF0 = 121;
    port.Clear();
    const std::string path = dir.Write("v.prx", c.text);
    EXPECT_FALSE(ReadProcess(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text.rfind(Msg(48) + path + "\r\n", 0), 0u) << port.messages[0].text;
    EXPECT_TRUE(Contains(port.messages[0].text, c.detail)) << port.messages[0].text;
    EXPECT_EQ(s.Doc.Process.ProcesStart, 3);
    EXPECT_EQ(s.Doc.Process.nFasen, 1);
    // The whole phase record is compared, so no field of it may be touched by a refused read.
    EXPECT_EQ(s.Doc.Process.Fases[0], Cooling(1));
    EXPECT_EQ(s.Doc.Process.JarInfo.TempF0, 121);
  }
}

// With no project file, WriteProcess asks for a save-as. When that is not accepted, it writes
// nothing, returns false and shows no message.
TEST_F(ProcessFileTest, WriteWithoutProjectFileStopsWhenSaveAsIsCancelled) {
  s.Paths.ProjectFile.clear();
  s.Doc.Process.nFasen = 1;
  const std::string path = dir.File("x.prx");
  EXPECT_FALSE(WriteProcess(s, path));
  EXPECT_EQ(port.Count("SaveProjectAs"), 1);
  EXPECT_FALSE(FileExists(path));
  EXPECT_TRUE(port.messages.empty());

  // With a save-as that chooses a file, the process is written there and into the file.
  port.onSaveProjectAs = [&] {
    s.Paths.ProjectFile = dir.File("gekozen.kel");
    return true;
  };
  EXPECT_TRUE(WriteProcess(s, path));
  EXPECT_TRUE(Contains(TempDir::Read(path), "Fasen=1"));
  EXPECT_TRUE(Contains(TempDir::Read(dir.File("gekozen.kel")), "ProcesName=p.prx"));
}

// StoreProcess writes to Paths.ProcesFile and also copies the phase keys, together with
// ProcesName, into the project file.
TEST_F(ProcessFileTest, StoreProcessWritesTheProcessFileAndTheProjectFile) {
  s.Doc.Process.nFasen = 1;
  s.Doc.Process.Fases[0] = Cooling(1);
  s.Paths.ProcesFile = dir.File("p.prx");
  ASSERT_TRUE(StoreProcess(s));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProcesFile), "ProcName1=Fase 1"));
  const std::string project = TempDir::Read(s.Paths.ProjectFile);
  EXPECT_TRUE(Contains(project, "ProcName1=Fase 1"));
  EXPECT_TRUE(Contains(project, "ProcesName=p.prx"));
}

} // namespace
} // namespace caldon
