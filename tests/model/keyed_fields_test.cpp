// The field tables of the keyed files: each row is written in its form and read back with its
// check, and a record with every field set to a value of its own comes back whole from each
// file's writer and reader, so that a field the writer writes and the reader does not take (or
// the other way round) fails.
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "model/begin_temps.h"
#include "model/calc_settings_file.h"
#include "model/edition.h"
#include "model/input_check.h"
#include "model/keyed_fields.h"
#include "model/keyed_file.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/project_file.h"
#include "model/save_batch.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::Contains;
using testing::FileFixture;
using testing::TempDir;

// A record of every kind a table holds.
struct Sample {
  std::string name = "leeg";
  FixedText<4> code;
  std::int16_t count = 0;
  std::int16_t shift = 0;
  float size = 0;
  bool on = false;
};

const FieldRule kSizeRule{{false, 2, 1, 10, false}, " 1 - 10 "};

template <class Rec, class Visit> void SampleFields(Rec &r, Visit &&field) {
  field(KeyedField("S", "Name"), r.name);
  field(KeyedField("S", "Code"), r.code);
  field(KeyedField("S", "Count"), r.count);
  field(KeyedField("S", "Shift").Signed(), r.shift);
  field(KeyedField("S", "Size").Range(Within(kSizeRule, true)), r.size);
  field(KeyedField("S", "On"), r.on);
}

struct KeyedFieldsTest : FileFixture {
  std::string Save(const Sample &r) {
    const std::string path = dir.File("sample.ini");
    KeyedFileWriter w(s, path);
    SampleFields(r, FieldWriter(w));
    EXPECT_TRUE(w.Commit());
    return TempDir::Read(path);
  }
  // The reason of the refusal, empty when the file is taken.
  std::string Load(const std::string &text, Sample &r, std::vector<std::string_view> order = {}) {
    KeyedFileReader reader(s, dir.Write("in.ini", "[S]\r\n" + text));
    FieldReader read(s, reader, std::move(order));
    SampleFields(r, read);
    EXPECT_EQ(read.Ok(), read.Reason().empty());
    return read.Reason();
  }
};

TEST_F(KeyedFieldsTest, EachKindIsWrittenInItsFormAndReadBack) {
  struct Case {
    Sample record;
    const char *text;
  };
  const Case cases[] = {
      {{"Blok", "ab", 12, 12, 2.5f, true},
       "[S]\r\nName=Blok\r\nCode=ab  \r\nCount=12\r\nShift= 12\r\nSize=2.5\r\nOn=1\r\n"},
      {{"x y", "abcd", -3, -3, 7.125f, false},
       "[S]\r\nName=x y\r\nCode=abcd\r\nCount=-3\r\nShift=-3\r\nSize=7.125\r\nOn=0\r\n"},
      // A blank text leaves its key out; it reads back as the reader's default, "leeg".
      {{"", "", 0, 0, 0, false}, "[S]\r\nCount=0\r\nShift= 0\r\nSize=0\r\nOn=0\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // A new file starts its first section as any new section: after two empty lines.
    const std::string text = Save(c.record);
    EXPECT_EQ(text, std::string("\r\n\r\n") + c.text);
    Sample back;
    EXPECT_EQ(Load(text.substr(9), back), "");
    EXPECT_EQ(back.name, c.record.name.empty() ? "leeg" : c.record.name);
    EXPECT_EQ(back.code, IsBlank(c.record.code.str()) ? FixedText<4>("leeg") : c.record.code);
    EXPECT_EQ(back.count, c.record.count);
    EXPECT_EQ(back.shift, c.record.shift);
    EXPECT_EQ(back.size, c.record.size);
    EXPECT_EQ(back.on, c.record.on);
  }
}

TEST_F(KeyedFieldsTest, NumbersAreRefusedWithTheEditorsReasons) {
  struct Case {
    const char *text;
    std::string reason;
  };
  const Case cases[] = {
      {"Count=nan\r\n", UnusableValueReason(s, "Count", "nan")},
      {"Count=40000\r\n", UnusableValueReason(s, "Count", "40000")},
      {"Size=1e40\r\n", UnusableValueReason(s, "Size", "1e40")},
      {"On=inf\r\n", UnusableValueReason(s, "On", "inf")},
      {"Size=11\r\n", OutOfRangeReason(s, "Size", "11", " 1 - 10 ")},
      // 0 passes a rule that takes it; the first refusal is the one named.
      {"Size=0\r\nOn=2\r\n", ""},
      {"Count=inf\r\nSize=11\r\n", UnusableValueReason(s, "Count", "inf")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    Sample r;
    EXPECT_EQ(Load(c.text, r), c.reason);
  }
  // A check order names the refusal of the key earliest in it, whatever the file's order.
  Sample r;
  EXPECT_EQ(Load("Count=inf\r\nSize=11\r\n", r, {"Size", "Count"}),
            OutOfRangeReason(s, "Size", "11", " 1 - 10 "));
}

// What an editor is about to store is judged as the reader judges it once written: the checker
// refuses exactly what a save and a read refuse, and names the same key, value and range.
TEST_F(KeyedFieldsTest, TheCheckerRefusesWhatTheReaderWouldRefuse) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float big = std::numeric_limits<float>::infinity();
  const Sample cases[] = {
      {"x", "ab", 3, -3, 10, true},          {"x", "ab", 3, -3, 0, true},
      {"x", "ab", 3, -3, 10.000001f, false}, // written as 10: taken
      {"x", "ab", 3, -3, 10.00001f, false},  {"x", "ab", 3, -3, 0.5f, false},
      {"x", "ab", 3, -3, -1, false},         {"x", "ab", 3, -3, nan, false}, // written as 0
      {"x", "ab", 3, -3, big, false},
  };
  for (const Sample &c : cases) {
    SCOPED_TRACE(c.size);
    FieldChecker check;
    SampleFields(c, check);
    Sample back;
    const std::string text = Save(c);
    const std::string reason = Load(text.substr(9), back);
    EXPECT_EQ(check.Refusal().has_value(), !reason.empty());
    if (check.Refusal()) {
      EXPECT_EQ(check.Refusal()->key, "Size");
      EXPECT_EQ(FieldRefusalReason(s, *check.Refusal()), reason);
    }
  }
}

TEST_F(KeyedFieldsTest, MissingValuesLenientFlagsAndReaderSpellings) {
  struct Flags {
    bool on = false;
    std::string label;
  };
  auto table = [](auto &r, auto &&field) {
    field(KeyedField("S", "On").Missing("1").Lenient(), r.on);
    field(KeyedField("S", "Label").Missing("geen"), r.label);
  };
  const std::pair<const char *, bool> cases[] = {
      {"", true}, {"On=1\r\n", true}, {"On=0\r\n", false}, {"On=ja\r\n", false}};
  for (const auto &[text, on] : cases) {
    SCOPED_TRACE(text);
    Flags r;
    KeyedFileReader reader(s, dir.Write("f.ini", std::string("[S]\r\n") + text));
    FieldReader read(s, reader);
    table(r, read);
    EXPECT_TRUE(read.Ok());
    EXPECT_EQ(r.on, on);
    EXPECT_EQ(r.label, "geen");
  }
  // The reader's spelling of a key is the one it looks up and names.
  float v = 0;
  KeyedFileReader reader(s, dir.Write("f.ini", "[S]\r\nSTOPcriteria=nan\r\n"));
  FieldReader read(s, reader);
  read(KeyedField("S", "StopCriteria").ReadAs("Stopcriteria"), v);
  EXPECT_EQ(read.Reason(), UnusableValueReason(s, "Stopcriteria", "nan"));
}

// ---- Every field of each file, written and read back ----------------------------------------

// The members of the phase and jar records, for comparing them whole.
auto Members(const SoilFaseRec &f) {
  return std::tie(static_cast<const FaseRec &>(f), f.Straling, f.Grondwater, f.K_waarde);
}
auto Members(const JarFaseRec &f) {
  return std::tie(f.ProcName, f.Time, f.TempS, f.TempE, f.DrukS, f.DrukE, f.Medium);
}
auto Members(const JarInfoRec &j) {
  return std::tie(j.TempF0, j.ZF0, j.Vlucht, j.Afstand, j.WOsproei, j.WOwater, j.WOstoom, j.Pres1,
                  j.Pres2, j.TijdSteri, j.TijdPast, j.TrackSense, j.ProcesType);
}
template <class Rec, std::size_t N>
void ExpectSamePhases(const std::array<Rec, N> &got, const std::array<Rec, N> &want) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_TRUE(Members(got[i]) == Members(want[i])) << i;
}

struct FileTablesTest : testing::ProjectFixture {
  // A program state that reads what this one wrote.
  std::unique_ptr<AppState> back;
  AppState &Back() {
    back = Fresh();
    return *back;
  }
};

TEST_F(FileTablesTest, ProjectSettingsComeBackWhole) {
  for (bool tables : {true, false}) {
    SCOPED_TRACE(tables);
    ProjectRec &p = s.Doc.Project;
    p = {"proef.kel", "Een proef", "Ingenieur", "1 mei 2020", "Geen",
         "blok.pdx",  "koel.prx",  "koel.cax",  "proef.rtf",  tables};
    const std::string path = dir.File("proef.kel");
    ASSERT_TRUE(WriteProjectSettings(s, path));
    AppState &b = Back();
    ASSERT_TRUE(ReadProjectSettings(b, path));
    EXPECT_EQ(b.Doc.Project, p);
    EXPECT_TRUE(port.messages.empty());
  }
}

TEST_F(FileTablesTest, CalcSettingsComeBackWhole) {
  for (std::string_view edition : {kKorkel, kMopkel}) {
    UseEdition(edition);
    for (bool flags : {true, false}) {
      SCOPED_TRACE(std::string(edition) + (flags ? " flags on" : " flags off"));
      CalcSettingsRec &c = s.Doc.CalcSettings;
      c = {37, 546, flags, {0, 3, 4, 2}, -12.75f, 4, !flags};
      const std::string path = dir.File("c.cax");
      FileBatch batch(s);
      WriteCalcSettingsSections(s, batch, path);
      ASSERT_TRUE(batch.Commit());
      AppState &b = Back();
      ASSERT_TRUE(ReadCalcSettings(b, path));
      EXPECT_EQ(b.Doc.CalcSettings, c);
    }
  }
}

TEST_F(FileTablesTest, ProcessOfEachLayoutComesBackWhole) {
  struct Case {
    std::string_view edition;
    std::int16_t jarType; // the jar layout's process type
  };
  const Case cases[] = {{kKorkel, 0}, {kKavkel, 0},   {kKimrakel, 0},
                        {kMopkel, 0}, {kVelnakel, 1}, {kVelnakel, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.edition) + " " + std::to_string(c.jarType));
    UseEdition(c.edition);
    ProcessState &pr = s.Doc.Process;
    pr = ProcessState{};
    pr.nFasen = static_cast<std::int16_t>(MaxPhases(c.edition));
    pr.ProcesStart = -15;
    pr.ProcesDescript = "Koelen in fasen";
    for (int i = 1; i <= pr.nFasen; ++i) {
      const float x = static_cast<float>(i);
      if (i <= kMaxFases) {
        SoilFaseRec &f = pr.SoilFases[static_cast<std::size_t>(i - 1)];
        f.ProcName = "Fase " + std::to_string(i);
        f.Time = 10.5f * x;
        f.TempS = -2.25f - x;
        f.TempE = 4 + x;
        f.Vocht = 90 + x / 4;
        f.Afstand = x / 32;
        f.Snelheid = 1.5f + x;
        f.Medium = 1 + x;
        f.WO_coef = 12 + x;
        f.SO_coef = 0.5f + x;
        f.Zicht = 2 + x;
        f.Straling = x / 16;
        f.Grondwater = 3 + x;
        f.K_waarde = 7 + x;
        pr.Fases[static_cast<std::size_t>(i - 1)] = f;
      }
      JarFaseRec &j = pr.JarFases[static_cast<std::size_t>(i - 1)];
      j.ProcName = "Pot " + std::to_string(i);
      j.Time = 5.25f * x;
      j.TempS = 20 + x;
      j.TempE = 100 + x;
      j.DrukS = 1 + x / 8;
      j.DrukE = 1.5f + x / 8;
      j.Medium = i % 2 ? "W" : "SP";
    }
    JarInfoRec &info = pr.JarInfo;
    info = {121.1f, 10, 2, 0.2f, 500, 800, 5000, 2.1f, 3.2f, 12, 8, "log.txt", c.jarType};
    const std::string path = dir.File("p.prx");
    FileBatch batch(s);
    WriteProcessSections(s, batch.For(path));
    ASSERT_TRUE(batch.Commit());
    AppState &b = Back();
    ASSERT_TRUE(ReadProcess(b, path)) << (port.messages.empty() ? "" : port.messages[0].text);
    const ProcessState &got = b.Doc.Process;
    EXPECT_EQ(got.nFasen, pr.nFasen);
    EXPECT_EQ(got.ProcesStart, pr.ProcesStart);
    EXPECT_EQ(got.ProcesDescript, pr.ProcesDescript);
    if (c.edition == kKorkel || c.edition == kKavkel) {
      EXPECT_EQ(got.Fases, pr.Fases);
    } else if (c.edition == kKimrakel) {
      ExpectSamePhases(got.SoilFases, pr.SoilFases);
    } else {
      EXPECT_TRUE(Members(got.JarInfo) == Members(pr.JarInfo));
      ExpectSamePhases(got.JarFases, pr.JarFases);
    }
  }
}

TEST_F(FileTablesTest, ProductFieldsComeBackWhole) {
  for (std::string_view edition : {kKorkel, kMopkel}) {
    SCOPED_TRACE(edition);
    UseEdition(edition);
    MakeProduct(3, 2, 2);
    ProductRec &p = s.Doc.Product;
    p.ProdName = "Pot";
    p.ProdDescript = "Een pot met saus";
    p.BaseGeometrie = "Cilinder";
    p.LayerOrient = "3";
    p.ActiveLayerNr = 2;
    p.Xlen = 31;
    p.Ylen = 32;
    p.Zlen = 33;
    s.Doc.ScaleFactor = 250.5f;
    s.Doc.CircSym = 45;
    s.Doc.VulTemp = 85.5f;
    s.Doc.PotTemp = 60.25f;
    s.Doc.Tkop = 70.5f;
    s.Doc.Pkop = 0.75f;
    s.Doc.Vkop = 4.5f;
    // In a jar the filling values give the begin temperatures, as the filling dialog sets them.
    FollowFillingValues(s);
    for (int i = 1; i <= kMonitorPoints; ++i) {
      const auto slot = static_cast<std::size_t>(i);
      s.Doc.MonT[slot] = static_cast<std::int16_t>(i);
      s.Doc.MonX[slot] = static_cast<std::int16_t>(11 - i);
      s.Doc.MonTn[slot] = "Kern " + std::to_string(i);
      s.Doc.MonXn[slot] = "Rand " + std::to_string(i);
    }
    const std::string path = dir.File("p.pdx");
    ASSERT_TRUE(WriteProductFile(s, path));
    AppState &b = Back();
    ASSERT_TRUE(ReadProductFile(b, path)) << (port.messages.empty() ? "" : port.messages[0].text);
    EXPECT_EQ(b.Doc.Product, p);
    EXPECT_EQ(b.Doc.NComponents, s.Doc.NComponents);
    EXPECT_EQ(b.Doc.ScaleFactor, s.Doc.ScaleFactor);
    EXPECT_EQ(b.Doc.CircSym, s.Doc.CircSym);
    EXPECT_EQ(b.Doc.MonT, s.Doc.MonT);
    EXPECT_EQ(b.Doc.MonX, s.Doc.MonX);
    EXPECT_EQ(b.Doc.MonTn, s.Doc.MonTn);
    EXPECT_EQ(b.Doc.MonXn, s.Doc.MonXn);
    // The filling of a jar is a field of the jar editions only.
    const bool jar = edition == kMopkel;
    const float none = 0;
    EXPECT_EQ(b.Doc.VulTemp, jar ? s.Doc.VulTemp : none);
    EXPECT_EQ(b.Doc.PotTemp, jar ? s.Doc.PotTemp : none);
    EXPECT_EQ(b.Doc.Tkop, jar ? s.Doc.Tkop : none);
    EXPECT_EQ(b.Doc.Pkop, jar ? s.Doc.Pkop : none);
    EXPECT_EQ(b.Doc.Vkop, jar ? s.Doc.Vkop : none);
  }
}

} // namespace
} // namespace caldon
