#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "model/app_state.h"
#include "model/keyed_file.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

using testing::RecordingWindows;
using testing::TempDir;

struct KeyedFileTest : ::testing::Test {
  AppState state;
  RecordingWindows port;
  TempDir dir;
  void SetUp() override {
    port.AttachTo(state);
    state.Paths.Datapath = dir.path();
  }
};

// ---- Writer: initial bytes, writes, expected bytes -------------------------------------
struct WriteOp {
  const char *section, *key, *value;
};
struct WriteCase {
  const char *name;
  bool fileExists;
  std::string initial;
  std::vector<WriteOp> ops;
  std::string expected;
};

TEST_F(KeyedFileTest, WriterProducesExpectedBytes) {
  const WriteCase cases[] = {
      {"missing file gets two empty lines, header and key",
       false,
       "",
       {{"S", "K", "V"}},
       "\r\n\r\n[S]\r\nK=V\r\n"},
      {"empty file", true, "", {{"S", "K", "V"}}, "\r\n\r\n[S]\r\nK=V\r\n"},
      {"new key goes before the next header, after the empty lines",
       true,
       "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
       {{"A", "k", "v"}},
       "[A]\r\nx=1\r\n\r\nk=v\r\n[B]\r\ny=2\r\n"},
      {"new key in the last section goes to the end",
       true,
       "[A]\r\nx=1\r\n",
       {{"A", "k", "v"}},
       "[A]\r\nx=1\r\nk=v\r\n"},
      {"replacing keeps the line's place",
       true,
       "[A]\r\nx=1\r\ny=2\r\n",
       {{"A", "x", "9"}},
       "[A]\r\nx=9\r\ny=2\r\n"},
      {"key in other letter case is replaced with the caller's spelling",
       true,
       "[A]\r\nKEY=1\r\n",
       {{"A", "Key", "2"}},
       "[A]\r\nKey=2\r\n"},
      {"blank value removes the key",
       true,
       "[A]\r\nx=1\r\ny=2\r\n",
       {{"A", "x", "   "}},
       "[A]\r\ny=2\r\n"},
      {"empty value on a missing section still adds the header",
       true,
       "[A]\r\nx=1\r\n",
       {{"B", "x", ""}},
       "[A]\r\nx=1\r\n\r\n\r\n[B]\r\n"},
      {"removing a missing section changes nothing",
       true,
       "[A]\r\nx=1\r\n",
       {{"B", "", ""}},
       "[A]\r\nx=1\r\n"},
      {"removing a section drops header and lines",
       true,
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n\r\n[C]\r\nz=3\r\n",
       {{"B", "", ""}},
       "[A]\r\nx=1\r\n[C]\r\nz=3\r\n"},
      {"a section removed and written again moves to the end",
       true,
       "[A]\r\nx=1\r\n[B]\r\ny=2\r\n",
       {{"A", "", ""}, {"A", "x", "5"}},
       "[B]\r\ny=2\r\n\r\n\r\n[A]\r\nx=5\r\n"},
      {"stored key with a blank before = is replaced",
       true,
       "[A]\r\nx =1\r\n",
       {{"A", "x", "2"}},
       "[A]\r\nx=2\r\n"},
      {"section found in any case and with blanks around",
       true,
       "  [product] \r\nx=1\r\n",
       {{"PRODUCT", "y", "2"}},
       "  [product] \r\nx=1\r\ny=2\r\n"},
      {"value keeps = signs and trailing blanks",
       true,
       "[A]\r\n",
       {{"A", "k", "a=b  "}},
       "[A]\r\nk=a=b  \r\n"},
      {"lone LF ends lines",
       true,
       "[A]\nx=1\n\n[B]\ny=2",
       {{"A", "z", "3"}},
       "[A]\r\nx=1\r\n\r\nz=3\r\n[B]\r\ny=2\r\n"},
      {"lone CR ends lines", true, "[A]\rx=1\r", {{"A", "x", "2"}}, "[A]\r\nx=2\r\n"},
      {"a value that looks like a header is not taken for one",
       true,
       "[A]\r\nv=[B]\r\n[B]\r\ny=1\r\n",
       {{"B", "z", "2"}},
       "[A]\r\nv=[B]\r\n[B]\r\ny=1\r\nz=2\r\n"},
      {"a text line with brackets does not end a removed section",
       true,
       "[A]\r\nnote [x]\r\nw=2\r\n[B]\r\ny=1\r\n",
       {{"A", "", ""}},
       "[B]\r\ny=1\r\n"},
      {"other lines are copied unchanged",
       true,
       "free text\r\n[A]\r\nno key here\r\nx=1\r\n",
       {{"A", "x", "2"}},
       "free text\r\n[A]\r\nno key here\r\nx=2\r\n"},
      {"byte order mark is dropped",
       true,
       "\xEF\xBB\xBF[A]\r\nx=1\r\n",
       {{"A", "x", "2"}},
       "[A]\r\nx=2\r\n"},
      {"Windows-1252 text is written back as UTF-8",
       true,
       "[A]\r\nname=caf\xE9 \x80\r\n",
       {{"A", "x", "1"}},
       "[A]\r\nname=caf\xC3\xA9 \xE2\x82\xAC\r\nx=1\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("case.kel");
    std::filesystem::remove(path);
    if (c.fileExists) dir.Write("case.kel", c.initial);
    for (const auto &op : c.ops)
      EXPECT_TRUE(WriteIniValue(state, path, op.section, op.key, op.value));
    EXPECT_EQ(TempDir::Read(path), c.expected);
  }
  EXPECT_TRUE(port.messages.empty());
}

// ---- Reader: text, section, key, default, result -----------------------------------------
TEST_F(KeyedFileTest, ReaderFindsValuesByItsRules) {
  struct Case {
    const char *name;
    std::string text;
    const char *section, *key, *def, *expected;
  } cases[] = {
      {"plain value", "[A]\r\nx=1\r\n", "A", "x", "leeg", "1"},
      {"leading blanks removed, trailing kept, = kept", "[A]\r\nx=  a=b  \r\n", "A", "x", "leeg",
       "a=b  "},
      {"empty value is an empty text", "[A]\r\nx=\r\n", "A", "x", "leeg", ""},
      {"missing section gives the left-trimmed default", "[A]\r\nx=1\r\n", "B", "x", "  leeg",
       "leeg"},
      {"missing key gives the left-trimmed default", "[A]\r\nx=1\r\n", "A", "y", "  d ", "d "},
      {"blank key gives the left-trimmed default", "[A]\r\nx=1\r\n", "A", "  ", " d", "d"},
      {"stored key with a blank before = is not found", "[A]\r\nx =1\r\n", "A", "x", "leeg",
       "leeg"},
      {"letter case of section and key is ignored", "[PrOdUcT]\r\nNrLayers=3\r\n", "product",
       "NRLAYERS", "leeg", "3"},
      {"trimmed section and key", "[A]\r\nx=1\r\n", " A ", " x ", "leeg", "1"},
      {"search ends at the next header", "[A]\r\ny=1\r\n[B]\r\nx=2\r\n", "A", "x", "leeg", "leeg"},
      {"a [ line with = does not end the section", "[A]\r\n[q=1\r\nx=2\r\n", "A", "x", "leeg", "2"},
      {"an indented header line does not end the section", "[A]\r\n [B]\r\nx=2\r\n", "A", "x",
       "leeg", "2"},
      {"header line with blanks around", "  [A]  \r\nx=1\r\n", "A", "x", "leeg", "1"},
      {"first of two keys", "[A]\r\nx=1\r\nx=2\r\n", "A", "x", "leeg", "1"},
      {"lone LF line ends", "[A]\nx=1\ny=2\n", "A", "y", "leeg", "2"},
      {"lone CR line ends", "[A]\rx=1\ry=2", "A", "y", "leeg", "2"},
      {"Windows-1252 bytes", "[A]\r\nx=caf\xE9\r\n", "A", "x", "leeg", "caf\xC3\xA9"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Write("read.kel", c.text);
    EXPECT_EQ(ReadIniValue(state, path, c.section, c.key, c.def), c.expected);
  }
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(KeyedFileTest, OneTimeReaderAnswersAsTheReader) {
  const std::string path = dir.Write("r.kel", "[A]\nx=  1\n[B]\ny=2\n[Elements]\nElement0= 1,2\n");
  KeyedFileReader reader(state, path);
  struct Case {
    const char *section, *key, *def;
  } cases[] = {{"A", "x", "leeg"}, {"a", "X", "leeg"}, {"A", "y", " d"},
               {"C", "x", "  d"},  {"B", "y", "leeg"}, {"A", " ", " d"}};
  for (const auto &c : cases)
    EXPECT_EQ(reader.Read(c.section, c.key, c.def),
              ReadIniValue(state, path, c.section, c.key, c.def));
  EXPECT_EQ(reader.Lines().back(), "Element0= 1,2");
  KeyedFileReader none(state, dir.File("none.kel"));
  EXPECT_FALSE(none.Exists());
  EXPECT_EQ(none.Read("A", "x", "  d"), "  d");
  EXPECT_TRUE(port.messages.empty());
  KeyedFileReader folder(state, dir.path());
  EXPECT_TRUE(folder.Failed());
  EXPECT_EQ(folder.Read("A", "x"), "leeg");
  EXPECT_EQ(port.messages.size(), 1u);
}

TEST_F(KeyedFileTest, MissingFileGivesTheDefaultUnchanged) {
  EXPECT_EQ(ReadIniValue(state, dir.File("none.kel"), "A", "x", "  leeg"), "  leeg");
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(KeyedFileTest, FaultsAreShownAndReported) {
  const std::string path = dir.Write("a.kel", "[A]\r\nx=1\r\n");
  EXPECT_EQ(ReadIniValue(state, path, " ", "x", "d"), "d");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Geen sectienaam opgegeven :" + path + "/ /x");
  EXPECT_EQ(port.messages[0].title, "Foutmelding");
  EXPECT_EQ(port.messages[0].icon, MsgIcon::Critical);

  // A folder cannot be read as a file.
  port.Clear();
  EXPECT_EQ(ReadIniValue(state, dir.path(), "A", "x", "d"), "d");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind("Fout bij lezen Inifile/Sectie/Key :", 0), 0u);

  port.Clear();
  EXPECT_FALSE(WriteIniValue(state, "  ", "A", "x", "1"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Geen INI filenaam opgegeven :  /A/x");

  port.Clear();
  const std::string fresh = dir.File("fresh.kel");
  EXPECT_FALSE(WriteIniValue(state, fresh, "", "x", "1"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Geen sectienaam opgegeven :" + fresh + "//x");
  EXPECT_FALSE(std::filesystem::exists(fresh));

  // A data folder that does not exist: the write fails, nothing is created.
  port.Clear();
  const std::string lost = dir.File("nofolder/p.kel");
  EXPECT_FALSE(WriteIniValue(state, lost, "A", "x", "1"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text,
            "Fout bij schrijven Inifile/Sectie/Key :" + lost +
                "/A/x\r\nDe map bestaat niet of er mag niet in geschreven worden.");
  EXPECT_FALSE(std::filesystem::exists(dir.File("nofolder")));
}

TEST_F(KeyedFileTest, ReadOnlyFileIsReadButNotWrittenAndKeepsItsMode) {
  const std::string path = dir.Write("ro.kel", "[A]\r\nx=1\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(ReadIniValue(state, path, "A", "x"), "1");
  EXPECT_FALSE(WriteIniValue(state, path, "A", "x", "2"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Fout bij schrijven Inifile/Sectie/Key :" + path +
                                       "/A/x\r\nHet bestand is alleen-lezen.");
  EXPECT_EQ(TempDir::Read(path), "[A]\r\nx=1\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(KeyedFileTest, WriteLeavesNoTemporaryFileAndKeepsPermissions) {
  const std::string path = dir.Write("p.kel", "[A]\r\nx=1\r\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  EXPECT_TRUE(WriteIniValue(state, path, "A", "x", "2"));
  int files = 0;
  for (const auto &entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(KeyedFileTest, WriteThroughALinkReplacesTheFileItPointsTo) {
  const std::string target = dir.Write("real.kel", "[A]\r\nx=1\r\n");
  const std::string link = dir.File("link.kel");
  std::filesystem::create_symlink(target, link);
  EXPECT_TRUE(WriteIniValue(state, link, "A", "x", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(TempDir::Read(target), "[A]\r\nx=2\r\n");
}

TEST_F(KeyedFileTest, OnePassWriterGivesTheSameTextAsSingleWrites) {
  const std::string start = "[Projectsettings]\r\nName=a.kel\r\n\r\n[Product]\r\nProdName=x\r\n"
                            "Layer1= 1,A\r\n\r\n[Elements]\r\nElement0= 1,2\r\n";
  const std::vector<WriteOp> ops = {
      {"Product", "", ""},           {"Product", "ProdName", "Cheese block"},
      {"Product", "NrLayers", " 2"}, {"Projectsettings", "Date", "14-12-2025"},
      {"Product", "Layer1", " 1,A"}, {"Projectsettings", "Remarks", ""},
      {"Monitor", "MonT1", " 5"},    {"Product", "ProdDescript", "   "},
  };
  const std::string one = dir.Write("one.kel", start);
  const std::string many = dir.Write("many.kel", start);
  for (const auto &op : ops) ASSERT_TRUE(WriteIniValue(state, one, op.section, op.key, op.value));
  KeyedFileWriter writer(state, many);
  for (const auto &op : ops) writer.Write(op.section, op.key, op.value);
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(TempDir::Read(many), TempDir::Read(one));
}

TEST_F(KeyedFileTest, OnePassWriterAppendsWholeSections) {
  const std::string path =
      dir.Write("e.kel", "[Product]\r\nNrElements= 1\r\n[Elements]\r\nold\r\n");
  KeyedFileWriter writer(state, path);
  writer.RemoveSection("Elements");
  writer.AppendLines({"", "", "[Elements]", "Element0= 1"});
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(TempDir::Read(path),
            "[Product]\r\nNrElements= 1\r\n\r\n\r\n[Elements]\r\nElement0= 1\r\n");
}

// ---- Profile service ------------------------------------------------------------------
TEST_F(KeyedFileTest, ProfileReadsAsTheServiceDoes) {
  const std::string long300(300, 'a');
  std::string longUtf8;
  for (int i = 0; i < 300; ++i) longUtf8 += "\xC3\xA9"; // e acute, two bytes each
  const std::string path =
      dir.Write("s.ini", "; comment=1\r\n[Caldon settings]\r\n  Datapath =  /data/  \r\n"
                         "Quoted=\"  spaced  \"\r\nEmpty=\r\nLong=" +
                             long300 + "\r\nLongUtf8=" + longUtf8 +
                             "\r\n[Other]\r\nx=2\r\n[caldon SETTINGS]\r\nLate=3\r\n");
  struct Case {
    const char *section, *key, *def;
    std::string expected;
  } cases[] = {
      {"Caldon settings", "Datapath", "leeg", "/data/"},
      {"CALDON SETTINGS", "datapath", "leeg", "/data/"},
      {"Caldon settings", "Quoted", "leeg", "  spaced  "},
      {"Caldon settings", "Empty", "leeg", "leeg"},
      {"Caldon settings", "Missing", "Default.kel", "Default.kel"},
      {"Caldon settings", "Long", "leeg", std::string(254, 'a')},
      {"Other", "x", "leeg", "2"},
      {"Missing section", "x", "dflt", "dflt"},
      {"Caldon settings", "Late", "leeg", "leeg"}, // only the first section of a name counts
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ReadIniApi(state, path, c.section, c.key, c.def), c.expected);
  }
  const std::string cut = ReadIniApi(state, path, "Caldon settings", "LongUtf8", "leeg");
  EXPECT_EQ(cut.size(), 254u * 2); // 254 characters, not 254 bytes
  EXPECT_EQ(ReadIniApi(state, dir.File("none.ini"), "A", "x", "leeg"), "leeg");
  EXPECT_TRUE(port.messages.empty());

  EXPECT_EQ(ReadIniApi(state, dir.path(), "A", "x", "leeg"), "");
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].title, "Foutmelding");
}

TEST_F(KeyedFileTest, ProfileWritesCreateReplaceAndAppend) {
  const std::string path = dir.File("KORkel.ini");
  ASSERT_TRUE(WriteIniApi(state, path, "Caldon settings", "Datapath", "/home/u/KORkel Data/"));
  EXPECT_EQ(TempDir::Read(path), "[Caldon settings]\r\nDatapath=/home/u/KORkel Data/\r\n");
  ASSERT_TRUE(WriteIniApi(state, path, "Caldon settings", "Language", "2"));
  ASSERT_TRUE(WriteIniApi(state, path, "caldon settings", "DATAPATH", "/d/"));
  ASSERT_TRUE(WriteIniApi(state, path, "Caldon settings", "Lastproject", "a\r\nb\nc"));
  ASSERT_TRUE(WriteIniApi(state, path, "Other", "x", "1"));
  EXPECT_EQ(TempDir::Read(path), "[Caldon settings]\r\nDATAPATH=/d/\r\nLanguage=2\r\n"
                                 "Lastproject=a  b c\r\n\r\n[Other]\r\nx=1\r\n");
  EXPECT_EQ(ReadIniApi(state, path, "Caldon settings", "LastProject", "leeg"), "a  b c");

  // A new key joins its section before the empty line that ends it.
  const std::string p2 = dir.Write("two.ini", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ASSERT_TRUE(WriteIniApi(state, p2, "A", "z", "3"));
  EXPECT_EQ(TempDir::Read(p2), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
  EXPECT_TRUE(port.messages.empty());

  EXPECT_FALSE(WriteIniApi(state, dir.File("missing/dir.ini"), "A", "x", "1"));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text.rfind("Fout bij schrijven Inifile/Sectie/Key :", 0), 0u);
}

} // namespace
} // namespace caldon
