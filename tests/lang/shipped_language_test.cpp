// The language file shipped in the program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "lang/language_file.h"
#include "model/app_state.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/text_util.h"
#include "tests/support/recording_windows.h"

namespace caldon {
namespace {

using testing::RecordingWindows;

struct Named {
  TextTable LanguageTables::*table;
  const char *kind;
  std::vector<int> entries;
};

// The entries the data model and the calculation driver show.
const Named kNamed[] = {
    {&LanguageTables::Message, "Message", {1,  2,  3,  7,  9,  11, 12, 13, 15, 16, 17,
                                           19, 21, 22, 23, 24, 26, 27, 29, 30, 31, 39,
                                           45, 46, 47, 48, 49, 50, 54, 55, 61}},
    {&LanguageTables::Caption, "Caption", {2, 8, 10, 14, 15, 21, 24}},
    // The refusals of typed values: out of range, and no number at all.
    {&LanguageTables::Message, "Message", {47, 66}},
    // The causes of a component database fault, the first start's copy, no home folder, the
    // journal folder that cannot be used.
    {&LanguageTables::Message, "Message", {67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77}},
    {&LanguageTables::Label, "Label", {14, 15, 16, 17,  18,  19,  20,  21,  43,  46,
                                       47, 93, 94, 103, 164, 165, 166, 174, 177, 186}},
    {&LanguageTables::Button, "Button", {7, 8, 19, 23, 35, 36, 40}},
    // The report read from the report folder, no printer, and a field of an ASCII base product
    // that is no number (the sentence's end and the names of the fields).
    {&LanguageTables::Message, "Message", {78, 79, 80, 81, 82, 83, 84, 85, 86}},
    // A component whose data cannot be computed: the lead-in, the causes and the advice.
    {&LanguageTables::Message, "Message", {87, 88, 89, 90, 91, 92, 93, 94}},
    // What the calculation engine would refuse, said before it is called or at the edit.
    {&LanguageTables::Message,
     "Message",
     {95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}},
    // A rollback journal of the component database that came from elsewhere, and a settings
    // folder of another user's.
    {&LanguageTables::Message, "Message", {112, 113, 114, 115}},
    // The jar's begin temperatures, which the filling values set: a read that replaced some, and
    // the component chooser's box.
    {&LanguageTables::Message, "Message", {116}},
    // A jar the engine could not compute (no headspace, contents at 0 degrees or below, no
    // contents, no outer face, no face towards the headspace), a run whose jar contents outgrew
    // the headspace or came to 0 degrees, and a run the surroundings of a phase stopped.
    {&LanguageTables::Message, "Message", {142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152}},
    {&LanguageTables::Label, "Label", {191}},
    // The start-up's folders: a home the user database names that is not there, and a data
    // folder that is a link to where no folder stands.
    {&LanguageTables::Message, "Message", {kMessageMissingHome, kMessageDataFolderLinkToNothing}},
    // A value of the component database the calculation cannot compute with: the sentences of
    // the refusal, the ranges, and what each column with a range holds.
    {&LanguageTables::Message, "Message", {119, 120, 121, 122, 123, 124, 125, 126,
                                           127, 128, 129, 130, 131, 132, 133, 134,
                                           135, 136, 137, 138, 139, 140, 141}},
    // A component database refused for what stands beside it or for its WAL mode: the way out
    // offered, what it sets aside, a database that does not read whole, a set-aside that failed.
    {&LanguageTables::Message, "Message", {153, 154, 155, 156, 157, 158, 159, 160}},
    // The calculation page, the stop-criterion dialog and the result graphs.
    {&LanguageTables::Message, "Message", {43, 65}},
    {&LanguageTables::Caption, "Caption", {4}},
    {&LanguageTables::Label, "Label", {45,  49,  53,  54,  55,  64,  71,  72,  73,  74,  75,  76,
                                       77,  78,  79,  80,  82,  89,  90,  91,  92,  100, 101, 102,
                                       106, 121, 122, 123, 132, 133, 134, 135, 136, 137, 138, 139,
                                       140, 141, 142, 156, 167, 168, 169, 172, 188, 189, 190}},
    {&LanguageTables::Button, "Button", {24, 25, 26, 27, 28, 29, 39, 41, 42, 43, 44}},
    // A typed number with more decimals than its field takes, and a picture file's name
    // without the type of a picture.
    {&LanguageTables::Message, "Message", {161, 162, 163}},
    // The chart editor, the print preview and the export dialog: titles, labels and warnings.
    {&LanguageTables::Caption, "Caption", {19, 20, 26}},
    {&LanguageTables::Label, "Label", {192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203,
                                       204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215,
                                       216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227,
                                       228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239}},
    {&LanguageTables::Message, "Message", {164, 165, 166, 167, 168}},
};

class ShippedLanguageFile : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLanguageFile, HoldsTheWholeProgramsTablesAndTheNamedEntries) {
  auto state = std::make_unique<AppState>();
  RecordingWindows port;
  port.AttachTo(*state);
  state->Paths.ProgramDir = CALDON_PROGRAM_DIR;
  state->Program.Language = GetParam();
  ASSERT_TRUE(ReadLanguageFile(*state));
  EXPECT_TRUE(port.messages.empty());
  const LanguageTables &t = state->Program.Lang;
  EXPECT_EQ(t.NrLanguages, 2);
  EXPECT_EQ(t.Languages[1], "Nederlands");
  EXPECT_EQ(t.Languages[2], "English");
  // Sized for every window of the program.
  EXPECT_EQ(t.Menu.Count(), 40);
  EXPECT_EQ(t.Button.Count(), 45);
  EXPECT_EQ(t.Label.Count(), 239);
  EXPECT_EQ(t.Caption.Count(), 26);
  EXPECT_EQ(t.Message.Count(), 168);
  EXPECT_EQ(t.Tooltip.Count(), 21);

  for (const auto &named : kNamed)
    for (int n : named.entries) {
      const std::string &text = (t.*named.table)[n];
      EXPECT_FALSE(text.empty() || text == "leeg") << named.kind << n;
    }
  // Texts followed directly by a path or a name end with a blank.
  for (int n : {1,  2,  3,  9,  11, 12, 13, 15, 16, 17, 19, 21, 22,  23,
                24, 26, 27, 29, 45, 48, 50, 68, 73, 76, 78, 87, 114, kMessageMissingHome})
    EXPECT_EQ(t.Message[n].back(), ' ') << "Message" << n;
  // Where the link leads is said in the sentence.
  EXPECT_NE(t.Message[kMessageDataFolderLinkToNothing].find("%1"), std::string::npos);
  EXPECT_EQ(t.Label[43].back(), ' ');
  EXPECT_EQ(t.Label[47].back(), ' ');
  EXPECT_EQ(t.Label[46].substr(0, 3), "   "); // follows the phase name directly
  // The range literal begins with a blank.
  for (int n : {47, 66, 161, 162}) EXPECT_NE(t.Message[n].back(), ' ') << "Message" << n;
  EXPECT_EQ(t.Label[106].front(), ' '); // follows a word directly in graph titles

  // A run tells the medium of a jar phase from its first letters: L or A air, W water, SP
  // spray, anything else steam; a medium name is cut to six characters.
  const std::string air = t.Label[164], spray = t.Label[165], water = t.Label[166],
                    steam = t.Label[174];
  EXPECT_TRUE(air[0] == 'L' || air[0] == 'A');
  EXPECT_EQ(spray.substr(0, 2), std::string(spray.substr(0, 2) == "Sp" ? "Sp" : "SP"));
  EXPECT_EQ(toupper(spray[0]), 'S');
  EXPECT_EQ(toupper(spray[1]), 'P');
  EXPECT_EQ(water[0], 'W');
  EXPECT_TRUE(steam[0] != 'L' && steam[0] != 'A' && steam[0] != 'W' &&
              !(toupper(steam[0]) == 'S' && toupper(steam[1]) == 'P'));
  for (const std::string &m : {air, spray, water, steam}) EXPECT_LE(m.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, ::testing::Values(1, 2));

TEST(ShippedLanguageFileTexts, TheTwoLanguagesDiffer) {
  auto nl = std::make_unique<AppState>(), en = std::make_unique<AppState>();
  for (auto *s : {nl.get(), en.get()}) s->Paths.ProgramDir = CALDON_PROGRAM_DIR;
  nl->Program.Language = 1;
  en->Program.Language = 2;
  ASSERT_TRUE(ReadLanguageFile(*nl));
  ASSERT_TRUE(ReadLanguageFile(*en));
  EXPECT_EQ(nl->Program.Lang.Caption[8], "Fout");
  EXPECT_EQ(en->Program.Lang.Caption[8], "Error");
  EXPECT_EQ(nl->Program.Lang.Label[164], "Lucht");
  EXPECT_EQ(en->Program.Lang.Label[164], "Air");
  // A text with places ("%1" ...) has the same places in both languages.
  for (int n = 1; n <= nl->Program.Lang.Message.Count(); ++n) {
    auto places = [](const std::string &text) {
      std::string found;
      for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found += text[i + 1];
      std::sort(found.begin(), found.end());
      return found;
    };
    EXPECT_EQ(places(nl->Program.Lang.Message[n]), places(en->Program.Lang.Message[n]))
        << "Message" << n;
  }
}

// The reader takes a text up to the keyed files' value limit: a longer one would be shown cut.
TEST(ShippedLanguageFileTexts, EveryTextIsReadWhole) {
  std::ifstream file(std::string(CALDON_PROGRAM_DIR) + "/" + kLanguageFileName);
  ASSERT_TRUE(file);
  std::string line;
  int texts = 0;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t equals = line.find('=');
    if (line.empty() || line[0] == ';' || line[0] == '[' || equals == std::string::npos) continue;
    std::string_view text = std::string_view(line).substr(equals + 1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
      text = text.substr(1, text.size() - 2);
    EXPECT_LE(Utf8Length(text), kProfileValueLimit) << line.substr(0, equals);
    ++texts;
  }
  EXPECT_GT(texts, 0);
}

} // namespace
} // namespace caldon
