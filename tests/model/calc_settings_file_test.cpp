/*
 * Tests reading, writing, saving, opening and resetting the calculation settings record in
 * s.Doc.CalcSettings, which is kept in a keyed file under [CalcSettings]. A read either takes the
 * whole file or, on any value that cannot be read or that the calculation page refuses, leaves the
 * record untouched and shows one message that starts with Msg(48), the path, the key and the
 * value. A write also records the settings in the project file and, for some product files, the
 * active layer. Opening reads the chosen name from the Calc folder, not from the folder the dialog
 * showed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/calc_settings_file.h"
#include "model/file_common.h"
#include "model/keyed_file.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::Contains;
using testing::FileFixture;
using testing::TempDir;

struct CalcSettingsFileTest : FileFixture {
  // Writes s.cax with the section header before the given keys and returns its path.
  std::string Settings(const std::string &keys) {
    return dir.Write("s.cax", "[CalcSettings]\r\n" + keys);
  }
};

TEST_F(CalcSettingsFileTest, FileWithoutTheSectionReadsZeros) {
  s.Doc.CalcSettings.Labels = true;
  s.Doc.CalcSettings.Animation = 3;
  // Covers a file with only another section and a file that does not exist; both read
  // successfully.
  for (const std::string &path : {dir.Write("e.cax", "[Iets]\r\nx=1\r\n"), dir.File("geen.cax")}) {
    ASSERT_TRUE(ReadCalcSettings(s, path));
    const CalcSettingsRec &c = s.Doc.CalcSettings;
    // The zeros replace the Labels and Animation values set above; they are not the defaults
    // ResetCalcSettingsRecord gives.
    EXPECT_EQ(c.Stepsize, 0);
    EXPECT_EQ(c.OutputFrequency, 0);
    EXPECT_FALSE(c.StopCriteria);
    EXPECT_EQ(c.Animation, 0);
    EXPECT_FALSE(c.Labels);
    EXPECT_EQ(c.Criter[1], 0);
    EXPECT_EQ(c.CritVal, 0);
  }
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(CalcSettingsFileTest, ValuesAreReadByTheirRules) {
  struct Case {
    const char *keys;
    bool stop, labels;
    int frequency;
  };
  // StopCriteria and Labels are true only for the value 1, written as 1 or 1.0; 2 and -1 give
  // false. OutputFrequency rounds halves to the even number: 2.5 gives 2 and 3.5 gives 4. Keys
  // match in any letter case.
  const Case cases[] = {{"StopCriteria=2\r\nLabels=-1\r\nOutputFrequency=2.5\r\n", false, false, 2},
                        {"stopcriteria=1.0\r\nLABELS=1\r\nOutputFrequency=3.5\r\n", true, true, 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(ReadCalcSettings(s, Settings(c.keys)));
    EXPECT_EQ(s.Doc.CalcSettings.StopCriteria, c.stop);
    EXPECT_EQ(s.Doc.CalcSettings.Labels, c.labels);
    EXPECT_EQ(s.Doc.CalcSettings.OutputFrequency, c.frequency);
  }
}

TEST_F(CalcSettingsFileTest, ValueThatDoesNotFitRefusesTheFileWhole) {
  // Values that cannot be read, and values the calculation page refuses; the message names the
  // key and the value.
  struct Case {
    const char *line, *key, *value;
  } cases[] = {
      {"Criter1=70000", "Criter1", "70000"},
      {"Stepsize=1e39", "Stepsize", "1e39"},
      {"CritVal=nan", "CritVal", "nan"},
      {"Stepsize=-inf", "Stepsize", "-inf"},
      {"OutputFrequency=1e9", "OutputFrequency", "1e9"},
      {"Stepsize=-3e38", "Stepsize", "-3e38"},
      {"Stepsize=0.4", "Stepsize", "0.4"},
      {"Stepsize=40000", "Stepsize", "40000"},
      {"OutputFrequency=0", "OutputFrequency", "0"},
      {"OutputFrequency=-5", "OutputFrequency", "-5"},
      {"OutputFrequency=547", "OutputFrequency", "547"},
      {"CritVal=3e38", "CritVal", "3e38"},
      {"CritVal=-61", "CritVal", "-61"},
  };
  for (const auto &c : cases) {
    const std::string bad = c.line;
    SCOPED_TRACE(bad);
    // The record is set to known values away from the defaults, so the comparison below shows that
    // none of the valid lines after the bad one was applied.
    ResetCalcSettingsRecord(s.Doc);
    s.Doc.CalcSettings.Criter = {0, 2, 2, 2};
    s.Doc.CalcSettings.CritVal = 7;
    s.Doc.CalcSettings.Labels = false;
    const CalcSettingsRec before = s.Doc.CalcSettings;
    port.Clear();
    // The bad line comes first: the first line of a key counts.
    const std::string path =
        Settings(std::string(bad) + "\r\nStepsize=-5\r\nOutputFrequency=10\r\nAnimation=2\r\n"
                                    "StopCriteria=1\r\nCriter1=3\r\nCriter2=1\r\nCritVal=3\r\n"
                                    "Labels=1\r\n");
    EXPECT_FALSE(ReadCalcSettings(s, path));
    ASSERT_EQ(port.messages.size(), 1u);
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(
        port.messages[0].text.rfind(Msg(48) + path + "\r\n" + c.key + " (" + c.value + ")", 0), 0u)
        << port.messages[0].text;
    EXPECT_EQ(s.Doc.CalcSettings, before);
  }
}

TEST_F(CalcSettingsFileTest, ValuesThePageShowsAreKept) {
  // The presets, fixed steps up to the longest the slider takes, the longest output interval,
  // and a threshold at the edge of its quantity's range.
  const char *cases[] = {"Stepsize=-0.2",       "Stepsize=1.4", "Stepsize=32767",
                         "OutputFrequency=546", "CritVal=200",  "CritVal=-60"};
  for (const char *good : cases) {
    SCOPED_TRACE(good);
    port.Clear();
    // Criter2=1 is written beside each value.
    EXPECT_TRUE(ReadCalcSettings(s, Settings(std::string(good) + "\r\nCriter2=1\r\n")));
    EXPECT_TRUE(port.messages.empty());
  }
}

TEST_F(CalcSettingsFileTest, WriteAndReadGiveTheSameRecord) {
  s.Paths.ProjectFile = dir.File("p.kel");
  s.Doc.Project.SettingsName = "s.cax";
  // Covers negative steps, 0, a fractional negative step and a fixed one.
  const float steps[] = {-5, 0, 1, -0.2f, 37};
  for (float step : steps) {
    CalcSettingsRec c;
    c.Stepsize = step;
    c.OutputFrequency = 546;
    c.StopCriteria = step < 0;
    c.Criter = {0, 3, 4, 2};
    c.CritVal = -12.75f;
    c.Animation = 4;
    c.Labels = step > 0;
    s.Doc.CalcSettings = c;
    const std::string path = dir.File("rt.cax");
    ASSERT_TRUE(WriteCalcSettings(s, path));
    // The record is emptied between write and read, so every compared value must come from the
    // file.
    s.Doc.CalcSettings = CalcSettingsRec{};
    ASSERT_TRUE(ReadCalcSettings(s, path));
    EXPECT_EQ(s.Doc.CalcSettings.Stepsize, c.Stepsize);
    EXPECT_EQ(s.Doc.CalcSettings.OutputFrequency, c.OutputFrequency);
    EXPECT_EQ(s.Doc.CalcSettings.StopCriteria, c.StopCriteria);
    EXPECT_EQ(s.Doc.CalcSettings.Criter, c.Criter);
    EXPECT_EQ(s.Doc.CalcSettings.CritVal, c.CritVal);
    EXPECT_EQ(s.Doc.CalcSettings.Animation, c.Animation);
    EXPECT_EQ(s.Doc.CalcSettings.Labels, c.Labels);
  }
  // The file holds the last round, step 37: booleans are written as 0 or 1, Criter[0] is not
  // written, and -12.75 is written exactly.
  EXPECT_TRUE(Contains(TempDir::Read(dir.File("rt.cax")),
                       "[CalcSettings]\r\nAnimation=4\r\nStepsize=37\r\nOutputFrequency=546\r\n"
                       "StopCriteria=0\r\nLabels=1\r\nCriter1=3\r\nCriter2=4\r\nCriter3=2\r\n"
                       "CritVal=-12.75\r\n"));
}

TEST_F(CalcSettingsFileTest, ActiveLayerGoesOnlyIntoAnOwnKeyedProductFile) {
  s.Paths.ProjectFile = dir.File("p.kel");
  s.Doc.Project.Date = "vorige week";
  s.Doc.Project.SettingsName = "s.cax";
  s.Doc.Product.ActiveLayerNr = 3;
  struct Case {
    const char *file;
    bool written;
  };
  // Only an existing product file ending in .pdx or .pck, and not named default.pdx, takes the
  // active layer; a missing file is not created.
  const Case cases[] = {{"eigen.pdx", true},  {"verpakking.pck", true}, {"binair.ele", false},
                        {"basis.asc", false}, {"default.pdx", false},   {"nieuw.pdx", false}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.file);
    const bool exists = std::string(c.file) != "nieuw.pdx";
    const std::string before = "[Product]\r\nActiveLayerNr= 1\r\n";
    s.Paths.ProductFile = exists ? dir.Write(c.file, before) : dir.File(c.file);
    s.Doc.Project.Date = "vorige week";
    ASSERT_TRUE(WriteCalcSettings(s, dir.File("s.cax")));
    if (c.written)
      EXPECT_EQ(TempDir::Read(s.Paths.ProductFile), "[Product]\r\nActiveLayerNr=3\r\n");
    else if (exists)
      EXPECT_EQ(TempDir::Read(s.Paths.ProductFile), before);
    else
      EXPECT_FALSE(FileExists(s.Paths.ProductFile));
  }
  // The project file keeps its date and names the settings file.
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.ProjectFile),
                       "[Projectsettings]\r\nDate=vorige week\r\nSettingsName=s.cax\r\n"));
}

TEST_F(CalcSettingsFileTest, SaveWritesSettingsFileAndProjectFile) {
  s.Paths.ProjectFile = dir.File("p.kel");
  s.Paths.SettingsFile = dir.File("eigen.cax");
  s.Doc.Project.SettingsName = "eigen.cax";
  s.Doc.CalcSettings.OutputFrequency = 15;
  ASSERT_TRUE(SaveCalcSettings(s));
  EXPECT_TRUE(Contains(TempDir::Read(s.Paths.SettingsFile), "OutputFrequency=15"));
  const std::string project = TempDir::Read(s.Paths.ProjectFile);
  // Saving copies the settings values into the project file as well.
  EXPECT_TRUE(Contains(project, "OutputFrequency=15"));
  EXPECT_TRUE(Contains(project, "SettingsName=eigen.cax"));

  // Without a project file and with the save-as cancelled nothing is written.
  s.Paths.ProjectFile.clear();
  s.Paths.SettingsFile = dir.File("ander.cax");
  EXPECT_FALSE(SaveCalcSettings(s));
  // The new settings path is not created.
  EXPECT_FALSE(FileExists(s.Paths.SettingsFile));
}

// The open command reads the chosen name from the Calc folder and says so when the dialog showed
// another folder. When Calc has no such file, or its file is refused, the settings keep their
// values, their name and their path.
TEST_F(CalcSettingsFileTest, OpenReadsTheChosenNameFromTheCalcFolder) {
  const std::string full =
      "Stepsize=-5\r\nAnimation=2\r\nLabels=1\r\nCriter1=1\r\nCriter2=1\r\nCriter3=1\r\n";
  const std::string outside =
      dir.Write("buiten/buiten.cax", "[CalcSettings]\r\nOutputFrequency=7\r\n" + full);
  dir.Write("buiten/kopie.cax", "[CalcSettings]\r\nOutputFrequency=9\r\n" + full);
  dir.Write("buiten/leeg.cax", "[CalcSettings]\r\n" + full);
  dir.Write("Calc/kopie.cax", "[CalcSettings]\r\nOutputFrequency=3\r\n" + full);
  dir.Write("Calc/eigen.cax", "[CalcSettings]\r\nOutputFrequency=4\r\n" + full);
  dir.Write("Calc/leeg.cax", "[CalcSettings]\r\n" + full);
  dir.Write("Calc/nul.cax", "[CalcSettings]\r\nOutputFrequency=0\r\n" + full);
  // Builds the path of a file in the Calc folder under the test directory.
  const auto calc = [&](const char *name) { return DataFilePath(dir.path(), kCalcFolder, name); };
  const std::string note = "De rekeninstellingen worden gelezen uit de map Calc";
  struct Case {
    std::string chosen;
    bool opened;
    int frequency;                     // the output interval afterwards
    std::vector<std::string> messages; // the start of each message shown, in order
  };
  const Case cases[] = {
      {outside, false, 5, {Msg(2) + calc("buiten.cax") + "\r\n" + note}},
      {dir.File("buiten/kopie.cax"), true, 3, {note}},
      {calc("eigen.cax"), true, 4, {}},
      {dir.File("buiten/leeg.cax"), false, 5, {note, Msg(48) + calc("leeg.cax")}},
      {calc("nul.cax"), false, 5, {Msg(48) + calc("nul.cax")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chosen);
    ResetCalcSettingsRecord(s.Doc);
    // A previous name, path and interval are set, so a failed open can be seen to keep them.
    s.Doc.CalcSettings.OutputFrequency = 5;
    s.Doc.Project.SettingsName = "vorige.cax";
    s.Paths.SettingsFile = calc("vorige.cax");
    const CalcSettingsRec before = s.Doc.CalcSettings;
    port.Clear();
    EXPECT_EQ(OpenCalcSettings(s, c.chosen), c.opened);
    EXPECT_EQ(s.Doc.CalcSettings.OutputFrequency, c.frequency);
    if (c.opened) {
      const std::string name = std::filesystem::path(c.chosen).filename().string();
      EXPECT_EQ(s.Doc.Project.SettingsName, name);
      EXPECT_EQ(s.Paths.SettingsFile, calc(name.c_str()));
      EXPECT_EQ(s.Doc.CalcSettings.Stepsize, -5);
    } else {
      EXPECT_EQ(s.Doc.CalcSettings, before);
      EXPECT_EQ(s.Doc.Project.SettingsName, "vorige.cax");
      EXPECT_EQ(s.Paths.SettingsFile, calc("vorige.cax"));
    }
    ASSERT_EQ(port.messages.size(), c.messages.size());
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(port.messages[i].text.rfind(c.messages[i], 0), 0u) << port.messages[i].text;
      // A refused file is told as every file that cannot be read, the rest by the command.
      const bool refused = c.messages[i].starts_with(Msg(48));
      // Refusals carry Caption[8] as title, the command's own messages Button[24].
      EXPECT_EQ(port.messages[i].title,
                refused ? s.Program.Lang.Caption[8] : s.Program.Lang.Button[24]);
    }
  }
  // A failed open does not copy the outside file into Calc.
  EXPECT_FALSE(FileExists(calc("buiten.cax")));
}

TEST_F(CalcSettingsFileTest, ResetGivesTheDefaults) {
  // Every field is set away from its default.
  s.Doc.CalcSettings = {2.5f, 9, true, {0, 3, 3, 2}, 5, 3, false};
  s.Doc.MonT[4] = 7;
  s.Doc.MonTn[4] = "blijft";
  ResetCalcSettingsRecord(s.Doc);
  const CalcSettingsRec &c = s.Doc.CalcSettings;
  EXPECT_EQ(c.Stepsize, 0);
  EXPECT_EQ(c.OutputFrequency, 1);
  EXPECT_FALSE(c.StopCriteria);
  EXPECT_EQ(c.Criter, (std::array<std::int16_t, 4>{0, 1, 1, 1}));
  EXPECT_EQ(c.CritVal, 0);
  EXPECT_EQ(c.Animation, 1);
  EXPECT_TRUE(c.Labels);
  // The reset clears MonT values but keeps their names in MonTn.
  EXPECT_EQ(s.Doc.MonT[4], 0);
  EXPECT_EQ(s.Doc.MonTn[4], "blijft");
}

} // namespace
} // namespace caldon
