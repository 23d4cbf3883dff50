/*
 * Tests ReadLanguageFile, which reads languages.set from the program folder into the state's
 * language tables and, through the attached recording port, captions or hides the language menu
 * items and shows messages. The fixture points the program folder at a temporary directory, so
 * each test writes its own file there before the read. The cases cover the fallback to language 1,
 * "leeg" for missing or empty texts, table sizes taken from the counts in [Languages], and
 * failures that show one critical message and end the program. TextTable's out-of-range reads and
 * writes are checked on their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

using testing::RecordingWindows;
using testing::TempDir;

struct LanguageTest : ::testing::Test {
  // Members are built in declaration order, so owner must stand before s, the reference to the
  // state it holds.
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &s = *owner;
  RecordingWindows port;
  TempDir dir;
  void SetUp() override {
    port.AttachTo(s);
    s.Paths.ProgramDir = dir.path();
  }
  // The file lands in ProgramDir, which is where the reader looks for it.
  void File(const std::string &text) { dir.Write("languages.set", text); }
  // True only when the program was ended and exactly one critical message, with this text and
  // title, was shown.
  bool Failed(const std::string &expectedText, const std::string &expectedTitle) {
    return port.ended && port.messages.size() == 1 && port.messages[0].text == expectedText &&
           port.messages[0].title == expectedTitle && port.messages[0].icon == MsgIcon::Critical;
  }
};

// Language1 gives Message1 a trailing blank and an empty Message12 and leaves out Message2 to
// Message11; Language2 has no Message12 at all. The counts in [Languages] size the tables for both
// languages.
const char *kTwoLanguages = "[Languages]\r\nNrLanguages=2\r\nLanguage1=Nederlands\r\n"
                            "Language2=English\r\nNrMenus=2\r\nNrButtons=1\r\nNrLabels=1\r\n"
                            "NrCaptions=1\r\nNrMessages=12\r\nNrTooltips=0\r\n"
                            "[Language1]\r\nMenu1=Bestand\r\nMenu2=Nieuw\r\nButton1=OK\r\n"
                            "Label1=Project\r\nCaption1=Fout\r\nMessage1=Bestand bestaat: \r\n"
                            "Message12=\r\n"
                            "[Language2]\r\nMenu1=File\r\nMenu2=New\r\nButton1=OK\r\n"
                            "Label1=Project\r\nCaption1=Error\r\nMessage1=File exists: \r\n";

TEST_F(LanguageTest, LanguageZeroReadsTheFirstLanguage) {
  File(kTwoLanguages);
  // 0 is no language, so the reader falls back to 1 and stores it back, without a message.
  s.Program.Language = 0;
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(s.Program.Language, 1);
  EXPECT_EQ(s.Program.Lang.Menu[1], "Bestand");
  // Only entries 1 to the count are read from the file; entry 0 stays empty.
  EXPECT_EQ(s.Program.Lang.Menu[0], "");
  EXPECT_EQ(s.Program.Lang.Menu.Count(), 2);
  EXPECT_EQ(s.Program.Lang.Message.Count(), 12);
  EXPECT_EQ(s.Program.Lang.Message[1], "Bestand bestaat:"); // the service trims values
  EXPECT_EQ(s.Program.Lang.Message[12], "leeg");            // empty value
  EXPECT_EQ(s.Program.Lang.Message[5], "leeg");             // missing key
  EXPECT_EQ(s.Program.Lang.Tooltip.Count(), 0);             // a count of 0: entry 0 only
  EXPECT_EQ(s.Program.Lang.NrLanguages, 2);
  EXPECT_EQ(s.Program.Lang.Languages[2], "English");
  // With two languages, menu items 1 and 2 carry the language names and items 3 and 4 are hidden.
  EXPECT_EQ(port.menuCaption[1], "Nederlands");
  EXPECT_EQ(port.menuCaption[2], "English");
  EXPECT_FALSE(port.menuHidden[2]);
  EXPECT_TRUE(port.menuHidden[3]);
  EXPECT_TRUE(port.menuHidden[4]);
  EXPECT_TRUE(port.messages.empty());
  EXPECT_FALSE(port.ended);

  // Another language replaces every table as a whole.
  s.Program.Language = 2;
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(s.Program.Lang.Menu[2], "New");
  // Language2 has no Message12, so the new table gives "leeg" as well.
  EXPECT_EQ(s.Program.Lang.Message[12], "leeg");
}

TEST_F(LanguageTest, LanguageTheFileDoesNotHoldFallsBackToTheFirst) {
  File(kTwoLanguages);
  // 3 and 7 lie above NrLanguages=2 and -2 below 1; each falls back to language 1 with one message
  // naming the number and the file, and the program goes on.
  for (int language : {3, 7, -2}) {
    SCOPED_TRACE(language);
    // Clearing makes each round count only its own message.
    port.Clear();
    s.Program.Language = language;
    ASSERT_TRUE(ReadLanguageFile(s));
    EXPECT_EQ(s.Program.Language, 1);
    EXPECT_EQ(s.Program.Lang.Menu[1], "Bestand");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text,
              "Language " + std::to_string(language) + " is not in the language file: " +
                  dir.File("languages.set") + "\r\nThe texts of language 1 are used.");
    EXPECT_FALSE(port.ended);
  }
}

TEST_F(LanguageTest, LanguageWithoutSectionGivesLeegEverywhere) {
  // Keeps everything before "[Language2]", so language 2 is listed but has no section.
  File(std::string(kTwoLanguages).substr(0, std::string(kTwoLanguages).find("[Language2]")));
  s.Program.Language = 2;
  // Language 2 lies within NrLanguages, so no message is shown; the counts still size the tables
  // and every entry reads "leeg".
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(s.Program.Lang.Menu.Count(), 2);
  EXPECT_EQ(s.Program.Lang.Menu[1], "leeg");
  EXPECT_EQ(s.Program.Lang.Message[12], "leeg");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(LanguageTest, LanguageMenuByNumberOfLanguages) {
  struct Case {
    int languages;
    int shown;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 1}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.languages);
    std::string text = "[Languages]\r\nNrLanguages=" + std::to_string(c.languages) + "\r\n";
    for (int i = 1; i <= c.languages; ++i)
      text += "Language" + std::to_string(i) + "=L" + std::to_string(i) + "\r\n";
    File(text);
    // Each case records into a new port, so captions and hidden flags from the previous case do
    // not count.
    RecordingWindows fresh;
    fresh.AttachTo(s);
    ASSERT_TRUE(ReadLanguageFile(s));
    EXPECT_EQ(s.Program.Lang.Languages.Count(), c.languages);
    EXPECT_EQ(s.Program.Lang.Languages[c.languages], "L" + std::to_string(c.languages));
    for (int item = 1; item <= 4; ++item) {
      EXPECT_EQ(fresh.menuHidden[item], item > c.shown) << item;
      EXPECT_EQ(fresh.menuCaption[item], item <= c.shown ? "L" + std::to_string(item) : "");
    }
    // No counts in the file: every table holds entry 0 only, and the read succeeds.
    EXPECT_EQ(s.Program.Lang.Tooltip.Count(), 0);
    EXPECT_EQ(s.Program.Lang.Menu.Count(), 0);
    EXPECT_FALSE(fresh.ended);
  }
}

TEST_F(LanguageTest, ReadFailuresEndTheProgram) {
  const std::string path = dir.File("languages.set");
  // Every cause below gives this same text.
  const std::string failure = "Error reading language file :" + path + "\r\nApplication will stop";
  struct Case {
    const char *name;
    std::string text;
  } cases[] = {
      {"no number of languages", "[Languages]\r\nNrMenus=3\r\n"},
      {"zero languages", "[Languages]\r\nNrLanguages=0\r\n"},
      {"text instead of a number", "[Languages]\r\nNrLanguages=two\r\n"},
      {"negative count", "[Languages]\r\nNrLanguages=1\r\nNrLabels=-1\r\n"},
      {"count beyond 16 bits", "[Languages]\r\nNrLanguages=1\r\nNrMessages=40000\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    File(c.text);
    RecordingWindows fresh;
    fresh.AttachTo(s);
    EXPECT_FALSE(ReadLanguageFile(s));
    ASSERT_EQ(fresh.messages.size(), 1u);
    EXPECT_EQ(fresh.messages[0].text, failure);
    EXPECT_EQ(fresh.messages[0].title, "Error");
    EXPECT_TRUE(fresh.ended);
  }
}

TEST_F(LanguageTest, MissingFileEndsTheProgram) {
  // No file was written, so the read fails.
  EXPECT_FALSE(ReadLanguageFile(s));
  EXPECT_TRUE(Failed("File with language strings not found: " + dir.File("languages.set"),
                     "Critical Error"));
}

TEST_F(LanguageTest, ValuesAreCutAndCountsRounded) {
  // NrLanguages takes a leading blank and 1.4 gives 1; NrMenus=leeg gives a table of entry 0 only,
  // while NrLanguages=two fails the read. The section and key names match in any letter case.
  File("[Languages]\r\nNrLanguages= 1.4\r\nLanguage1=NL\r\nNrLabels=2.5\r\nNrMenus=leeg\r\n"
       "[LANGUAGE1]\r\nlabel1=" +
       std::string(300, 'x') + "\r\nLabel2=  padded  \r\n");
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(s.Program.Lang.NrLanguages, 1);
  EXPECT_EQ(s.Program.Lang.Label.Count(), 2); // 2.5 rounds to 2
  // The 300-character value is cut to 254 characters.
  EXPECT_EQ(s.Program.Lang.Label[1], std::string(254, 'x'));
  EXPECT_EQ(s.Program.Lang.Label[2], "padded");
  EXPECT_EQ(s.Program.Lang.Menu.Count(), 0);
}

// Every text is found through an index of the file: a file of large tables (120 000 texts,
// which a scan of the file per text took many seconds over) reads at once.
TEST_F(LanguageTest, LargeTablesAreReadWithoutAScanPerText) {
  constexpr int kCount = 20000;
  std::string text = "[Languages]\r\nNrLanguages=1\r\nLanguage1=NL\r\n";
  const char *tables[] = {"Menu", "Button", "Label", "Caption", "Message", "Tooltip"};
  for (const char *t : tables)
    text += std::string("Nr") + t + "s=" + std::to_string(kCount) + "\r\n";
  text += "[Language1]\r\n";
  for (const char *t : tables)
    for (int i = kCount; i >= 1; --i)
      text += std::string(t) + std::to_string(i) + "=" + t + " " + std::to_string(i) + "\r\n";
  File(text);
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(s.Program.Lang.Tooltip.Count(), kCount);
  EXPECT_EQ(s.Program.Lang.Tooltip[kCount], "Tooltip " + std::to_string(kCount));
  EXPECT_EQ(s.Program.Lang.Menu[1], "Menu 1");
}

TEST_F(LanguageTest, FileNameFoundInAnyLetterCase) {
  // The file name differs from languages.set only in letter case.
  dir.Write("Languages.SET", kTwoLanguages);
  s.Program.Language = 2;
  ASSERT_TRUE(ReadLanguageFile(s));
  EXPECT_EQ(s.Program.Lang.Menu[1], "File");
}

TEST(TextTable, OutOfRangeEntriesAreEmpty) {
  TextTable t;
  // A table that was never Reset counts -1.
  EXPECT_EQ(t.Count(), -1);
  EXPECT_EQ(t[0], "");
  t.Reset(3);
  t.Set(3, "c");
  // Index 4 lies past the count of 3, so Set leaves the table as it was.
  t.Set(4, "ignored");
  EXPECT_EQ(t[3], "c");
  EXPECT_EQ(t[4], "");
  EXPECT_EQ(t[-1], "");
  EXPECT_TRUE(t.Has(3));
  EXPECT_FALSE(t.Has(4));
}

} // namespace
} // namespace caldon
