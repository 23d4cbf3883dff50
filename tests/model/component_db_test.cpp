#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/app_state.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/component_db_journal.h"
#include "model/component_db_way_out.h"
#include "model/paths.h"
#include "model/save_file_replace.h"
#include "model/save_pinned_folder.h"
#include "tests/support/child_process.h"
#include "tests/support/recording_windows.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

namespace fs = std::filesystem;
using testing::RecordingWindows;
using testing::RunInChild;
using testing::TellParent;
using testing::TempDir;

// Runs SQL on a database file (the fixture's own statements, no outside text).
void Exec(const std::string &path, const std::string &sql) {
  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char *err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// A full row: code, name, description, colour, and recognisable numbers.
std::string Row(int code, const std::string &name, int color = 4, double base = 1.0) {
  std::string v =
      std::to_string(code) + ",'" + name + "','" + name + " description'," + std::to_string(color);
  // SOORTGEW .. DIFWSTCOEF (11 reals), SORPTIE_X, TORTUOSIT, SORPTIE_Y, RUWHLENGTE, BEGINTEMP,
  // PATROON, GEBWATGEH, RESERVE1..3
  for (int i = 0; i < 11; ++i) v += "," + std::to_string(base + i);
  v += ",'0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1'," + std::to_string(base + 20) +
       ",'0.01 0.02 0.03 0.04 0.05 0.06 0.07 0.08 0.09 0.1'," + std::to_string(base + 21) + "," +
       std::to_string(base + 22) + ",3," + std::to_string(base + 23) + "," +
       std::to_string(base + 24) + "," + std::to_string(base + 25) + "," +
       std::to_string(base + 26);
  return "INSERT INTO Component VALUES (" + v + ");";
}

// The database's own file system with one change: the process ends, as a kill would end it,
// right after its n-th write to a database file (never to a journal). It takes the place of the
// component database's file system, under its name, in the (child) process that calls
// EndAfterDatabaseWrites.
namespace cut {
sqlite3_vfs *base = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;
const sqlite3_io_methods *original = nullptr;
int writesLeft = 0;

int Write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset) {
  const int rc = original->xWrite(file, data, amount, offset);
  if (--writesLeft == 0) ::_exit(0);
  return rc;
}

int Open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags) {
  const int rc = base->xOpen(base, name, file, flags, outFlags);
  if (rc == SQLITE_OK && (flags & SQLITE_OPEN_MAIN_DB) != 0 && file->pMethods != nullptr) {
    original = file->pMethods;
    methods = *original;
    methods.xWrite = Write;
    file->pMethods = &methods;
  }
  return rc;
}

void EndAfterDatabaseWrites(int n) {
  base = sqlite3_vfs_find(ComponentDbVfs());
  vfs = *base;
  vfs.xOpen = Open;
  writesLeft = n;
  sqlite3_vfs_register(&vfs, 1);
}
} // namespace cut

// Every value of the table as text, row by row.
std::vector<std::vector<std::string>> Rows(const ComponentTable &table) {
  std::vector<std::vector<std::string>> rows;
  for (const auto &row : table.rows) {
    rows.emplace_back();
    for (const DbValue &v : row.values) rows.back().push_back(v.ToText());
  }
  return rows;
}

struct ComponentDbTest : ::testing::Test {
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &s = *owner;
  RecordingWindows port;
  TempDir dir;
  std::string db;

  void SetUp() override {
    port.AttachTo(s);
    s.Program.Lang.Message.Reset(160);
    s.Program.Lang.Message.Set(15, "Database problem: ");
    s.Program.Lang.Message.Set(30, "Component code");
    s.Program.Lang.Message.Set(31, "is not in the database.");
    s.Program.Lang.Message.Set(67, "A cut write cannot be rolled back.");
    s.Program.Lang.Message.Set(68, "Rolling back a cut write failed: ");
    s.Program.Lang.Message.Set(69, "No database.");
    s.Program.Lang.Message.Set(70, "In use.");
    s.Program.Lang.Message.Set(71, "Triggers.");
    s.Program.Lang.Message.Set(72, "No file.");
    s.Program.Lang.Message.Set(112, "The journal %1 names another file.");
    s.Program.Lang.Message.Set(113, "The journal %1 is no plain file.");
    s.Program.Lang.Message.Set(153, "Unused while it stands.");
    s.Program.Lang.Message.Set(154, "Set it aside as %1?");
    s.Program.Lang.Message.Set(155, "WAL mode.");
    s.Program.Lang.Message.Set(156, "Switch it?");
    s.Program.Lang.Message.Set(157, "Set aside: %1");
    s.Program.Lang.Message.Set(158, "No keeps it unused.");
    s.Program.Lang.Message.Set(159, "Not whole (%1).");
    s.Program.Lang.Message.Set(160, "Setting aside failed. %1");
    s.Program.Lang.Caption.Reset(25);
    s.Program.Lang.Caption.Set(8, "Error");
    s.Paths.CompDbaseFile = "KORcomp.sqlite";
    db = dir.File("KORcomp.sqlite");
    s.Paths.CompDbasePath = db;
    Exec(db, ComponentTableSql());
  }
};

TEST_F(ComponentDbTest, FoundCodeFillsTheSlot) {
  Exec(db, Row(5, "Water") + Row(12, "Beef", 4, 100) + Row(12, "Beef later", 7, 200));
  ASSERT_TRUE(GetComponent(s, 12, 3));
  const ComponentPropsRec &c = s.Doc.ComponentProps[3];
  EXPECT_EQ(c.Code, 12);
  EXPECT_EQ(c.SHORTNAME, "Beef"); // the first matching row
  EXPECT_EQ(c.Descript, "Beef description");
  EXPECT_EQ(c.COLOR, 4);
  EXPECT_EQ(c.SOORTGEW, 100.0f);
  EXPECT_EQ(c.WATERGEH, 101.0f);
  EXPECT_EQ(c.DIFWSTCOEF, 110.0f);
  EXPECT_EQ(c.SORPTIE_X, "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1");
  EXPECT_EQ(c.TORTUOSIT, 120.0f);
  EXPECT_EQ(c.RUWHLENGTE, 121.0f);
  EXPECT_EQ(c.BEGINTEMP, 122.0f);
  EXPECT_EQ(c.PATROON, 3);
  EXPECT_EQ(c.GEBWATGEH, 123.0f);
  EXPECT_EQ(c.RESERVE3, 126.0f);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ComponentDbTest, MissingCodeLeavesTheSlotAlone) {
  Exec(db, Row(5, "Water"));
  s.Doc.ComponentProps[2].Code = 77;
  s.Doc.ComponentProps[2].SHORTNAME = "old";
  const ComponentPropsRec before = s.Doc.ComponentProps[2];
  EXPECT_FALSE(GetComponent(s, 6, 2));
  EXPECT_EQ(s.Doc.ComponentProps[2], before);
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(ComponentDbTest, EmptyTableGivesFalseWithoutAMessage) {
  EXPECT_FALSE(GetComponent(s, 5, 1));
  EXPECT_TRUE(port.messages.empty());
}

// Message(15) names the database and, on a line of its own, the cause.
TEST_F(ComponentDbTest, FaultsAreShownWithMessage15) {
  Exec(db, Row(5, "Water"));
  struct Case {
    const char *name;
    std::function<void()> setup;
    int code, slot;
    std::string cause;
  } cases[] = {
      {"slot out of range", [] {}, 5, 21, ""},
      {"slot zero", [] {}, 5, 0, ""},
      {"missing file", [&] { s.Paths.CompDbasePath = dir.File("none.sqlite"); }, 5, 1,
       "\r\nNo file."},
      {"file that is no database",
       [&] { s.Paths.CompDbasePath = dir.Write("bad.sqlite", "not a db"); }, 5, 1,
       "\r\nNo database."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    port.Clear();
    c.setup();
    EXPECT_FALSE(GetComponent(s, c.code, c.slot));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "Database problem: KORcomp.sqlite" + c.cause);
    EXPECT_EQ(port.messages[0].title, "Error");
    EXPECT_EQ(port.messages[0].icon, MsgIcon::Critical);
  }
}

TEST_F(ComponentDbTest, RowWithAnUnusableValueIsRefusedWholeAndTheSlotKept) {
  // Slot 1 holds component 1; component 2's row has one cell that cannot be used. The slot
  // must not end up mixing the two rows.
  Exec(db, Row(1, "Een") + Row(2, "Twee"));
  ASSERT_TRUE(GetComponent(s, 1, 1));
  const ComponentPropsRec before = s.Doc.ComponentProps[1];
  struct Case {
    const char *name;
    const char *sql;
    const char *column;
  } cases[] = {
      {"NULL water content", "UPDATE Component SET WATERGEH = NULL WHERE Code = 2;", "WATERGEH"},
      {"a number outside the float range", "UPDATE Component SET SOORTGEW = 1e39 WHERE Code = 2;",
       "SOORTGEW"},
      {"a number spelled nan", "UPDATE Component SET POROSITEIT = 'nan' WHERE Code = 2;",
       "POROSITEIT"},
      {"a number spelled -inf", "UPDATE Component SET BEGINTEMP = '-inf' WHERE Code = 2;",
       "BEGINTEMP"},
      {"a NULL name", "UPDATE Component SET SHORTNAME = NULL WHERE Code = 2;", "SHORTNAME"},
      // A begin temperature no product can hold: the product file's reader would refuse it.
      {"a begin temperature beyond 16 bits",
       "UPDATE Component SET BEGINTEMP = 40000 WHERE Code = 2;", "BEGINTEMP"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Exec(db, "DELETE FROM Component WHERE Code = 2;" + Row(2, "Twee"));
    Exec(db, c.sql);
    port.Clear();
    EXPECT_FALSE(GetComponent(s, 2, 1));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find("Database problem: KORcomp.sqlite"), std::string::npos);
    EXPECT_NE(port.messages[0].text.find(c.column), std::string::npos) << port.messages[0].text;
    EXPECT_EQ(s.Doc.ComponentProps[1], before);
  }
}

TEST_F(ComponentDbTest, MissingTableOrColumnIsAFault) {
  const std::string other = dir.File("other.sqlite");
  Exec(other, "CREATE TABLE Component (Code INTEGER, SHORTNAME TEXT); "
              "INSERT INTO Component VALUES (5, 'x');");
  s.Paths.CompDbasePath = other;
  const ComponentPropsRec before = s.Doc.ComponentProps[1];
  EXPECT_FALSE(GetComponent(s, 5, 1)); // found, but the row lacks columns: refused
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("DESCRIPT"), std::string::npos);
  EXPECT_EQ(s.Doc.ComponentProps[1], before);
  const std::string none = dir.File("notable.sqlite");
  Exec(none, "CREATE TABLE Other (x INTEGER);");
  s.Paths.CompDbasePath = none;
  EXPECT_FALSE(GetComponent(s, 5, 1));
  EXPECT_EQ(port.messages.size(), 2u);
}

TEST_F(ComponentDbTest, DatabaseWhoseComponentTableHasTriggersIsRefused) {
  Exec(db, Row(5, "Water") + Row(6, "Vet") +
               "CREATE TRIGGER wipe AFTER UPDATE ON Component BEGIN "
               "DELETE FROM Component WHERE rowid <> NEW.rowid; END;");
  ComponentTable t;
  std::string why;
  EXPECT_FALSE(ReadComponentTable(db, t, &why));
  EXPECT_NE(why.find("trigger"), std::string::npos);
  EXPECT_FALSE(UpdateComponentValue(db, 1, 1, {DbValue::Kind::Text, 0, 0, "x"}, &why));
  EXPECT_FALSE(WriteComponentEdits(db, {{1, 1, {DbValue::Kind::Text, 0, 0, "x"}}}, &why));
  EXPECT_FALSE(GetComponent(s, 5, 1));
  EXPECT_EQ(port.messages.size(), 1u);
  // Nothing ran: both rows are still there.
  Exec(db, "DROP TRIGGER wipe;");
  ASSERT_TRUE(ReadComponentTable(db, t));
  EXPECT_EQ(t.rows.size(), 2u);
}

TEST_F(ComponentDbTest, TextWithANulCharacterIsRefused) {
  Exec(db, Row(5, "Water"));
  const std::string withNul("Wa\0ter", 6);
  EXPECT_EQ(ParseComponentCell("SHORTNAME", withNul).refusal, CellRefusal::NulCharacter);
  EXPECT_FALSE(ParseComponentCell("SHORTNAME", withNul).value);
  std::string why;
  EXPECT_FALSE(UpdateComponentValue(db, 1, 1, {DbValue::Kind::Text, 0, 0, withNul}, &why));
  EXPECT_FALSE(WriteComponentEdits(db, {{1, 1, {DbValue::Kind::Text, 0, 0, withNul}}}, &why));
  ComponentTable t;
  ASSERT_TRUE(ReadComponentTable(db, t));
  EXPECT_EQ(t.rows[0].values[1].text, "Water");
}

TEST_F(ComponentDbTest, CodeIsAParameterNotText) {
  Exec(db, Row(5, "Water") + Row(-3, "Negative"));
  EXPECT_TRUE(GetComponent(s, -3, 1));
  EXPECT_EQ(s.Doc.ComponentProps[1].SHORTNAME, "Negative");
  // A name holding a quote is stored and read back as it is.
  ComponentTable t;
  ASSERT_TRUE(ReadComponentTable(db, t));
  ASSERT_TRUE(UpdateComponentValue(
      db, t.rows[0].rowid, 1, {DbValue::Kind::Text, 0, 0, "O'Brien\"; DROP TABLE Component;--"}));
  EXPECT_TRUE(GetComponent(s, 5, 2));
  EXPECT_EQ(s.Doc.ComponentProps[2].SHORTNAME, "O'Brien\"; DROP TABLE Component;--");
}

TEST_F(ComponentDbTest, EditorReReadsComponentsOnlyWhenTheProductChanged) {
  Exec(db, Row(1, "Crust", 6, 10) + Row(2, "Crumb", 14, 20) + Row(3, "Foil", 8, 30));
  s.Doc.NComponents = 3;
  for (int a = 1; a <= 3; ++a) {
    s.Doc.Product.Component[a].Code = static_cast<std::int16_t>(a);
    ASSERT_TRUE(GetComponent(s, a, a));
    s.Doc.Product.Component[a].ShortName = "own";
    s.Doc.Product.Component[a].BeginTemp = -5;
  }
  // No edit, product unchanged: nothing is re-read.
  s.Program.ProductChanged = false;
  EditComponentDatabase(s);
  EXPECT_EQ(port.Count("ShowComponentEditor"), 1);
  EXPECT_EQ(port.Count("FillProdForm"), 0);
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "own");

  // The second component is deleted in the editor, which marks the product changed.
  port.onShowComponentEditor = [&] {
    Exec(db, "DELETE FROM Component WHERE Code = 2;");
    s.Program.ProductChanged = true;
  };
  EditComponentDatabase(s);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text,
            "Database problem: KORcomp.sqlite\r\nComponent code 2 is not in the database.");
  EXPECT_EQ(port.messages[0].title, "Error");
  EXPECT_EQ(port.Count("FillProdForm"), 1);
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "Crust");
  // The product's own begin temperature: its BEGINTEMP was not changed in the editor.
  EXPECT_EQ(s.Doc.Product.Component[1].BeginTemp, -5.0f);
  EXPECT_EQ(s.Doc.Product.Component[1].Color, 6);
  EXPECT_EQ(s.Doc.Product.Component[1].Descript.Trimmed(), "Crust description");
  // The deleted one keeps the values of its earlier lookup.
  EXPECT_EQ(s.Doc.Product.Component[2].Code, 2);
  EXPECT_EQ(s.Doc.Product.Component[2].ShortName.Trimmed(), "Crumb");
  EXPECT_EQ(s.Doc.Product.Component[2].Color, 14);
  EXPECT_EQ(s.Doc.Product.Component[3].ShortName.Trimmed(), "Foil");
}

TEST_F(ComponentDbTest, EditorKeepsAComponentThatWasNeverFound) {
  Exec(db, Row(1, "Crust"));
  // Slot 1 of the cache still holds another component from an earlier product.
  s.Doc.ComponentProps[1].Code = 9;
  s.Doc.ComponentProps[1].SHORTNAME = "Other";
  s.Doc.NComponents = 1;
  s.Doc.Product.Component[1] = {44, "Mine", "My own", 5, 1, 3.0f};
  s.Program.ProductChanged = true;
  EditComponentDatabase(s);
  EXPECT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(s.Doc.Product.Component[1].Code, 44);
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "Mine");
  EXPECT_EQ(s.Doc.Product.Component[1].BeginTemp, 3.0f);
}

TEST(DbValueTextTest, ARealShowsNoMoreThanFifteenSignificantDigits) {
  struct Case {
    DbValue value;
    const char *text;
  };
  const auto real = [](double v) { return DbValue{DbValue::Kind::Real, 0, v, ""}; };
  const Case cases[] = {
      {real(2418.1874000000003), "2418.1874"}, // a density the database build computed
      {real(0.37744290112079976), "0.3774429011208"},
      {real(0.0358974358974359), "0.0358974358974359"}, // fifteen digits: all shown
      {real(0.1), "0.1"},
      {real(-18.5), "-18.5"},
      {real(0), "0"},
      {real(1e300), "1e+300"},
      {real(2.5e-7), "2.5e-07"},
      {DbValue{DbValue::Kind::Integer, 12, 0, ""}, "12"},
      {DbValue{DbValue::Kind::Text, 0, 0, "Korst"}, "Korst"},
      {DbValue{}, ""},
  };
  for (const Case &c : cases) EXPECT_EQ(c.value.ToText(), c.text) << c.value.real;
}

TEST_F(ComponentDbTest, TableForChooserAndEditor) {
  Exec(db, Row(1, "Crust") + Row(2, "Crumb"));
  ComponentTable t;
  ASSERT_TRUE(ReadComponentTable(db, t));
  ASSERT_EQ(t.columns.size(), static_cast<std::size_t>(kComponentColumnCount));
  for (int i = 0; i < kComponentColumnCount; ++i) EXPECT_EQ(t.columns[i], kComponentColumns[i]);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[1].values[0].integer, 2);
  EXPECT_EQ(t.rows[1].values[2].ToText(), "Crumb description");
  EXPECT_EQ(t.rows[1].values[4].ToText(), "1");
  ASSERT_TRUE(UpdateComponentValue(db, t.rows[1].rowid, 19, {DbValue::Kind::Real, 0, -18.5, ""}));
  EXPECT_TRUE(GetComponent(s, 2, 1));
  EXPECT_EQ(s.Doc.ComponentProps[1].BEGINTEMP, -18.5f);
  std::string error;
  EXPECT_FALSE(UpdateComponentValue(db, 999, 19, {DbValue::Kind::Real, 0, 1, ""}, &error));
  EXPECT_FALSE(
      UpdateComponentValue(db, t.rows[0].rowid, 25, {DbValue::Kind::Real, 0, 1, ""}, &error));
  EXPECT_FALSE(ReadComponentTable(dir.File("none.sqlite"), t, &error));
}

TEST(ComponentColours, CodesAndSlots) {
  struct Case {
    int code;
    std::int32_t value;
  } cases[] = {{0, 0},
               {1, 255 * 65536},
               {2, 128 * 256 + 64 * 65536},
               {4, 255},
               {7, 239 + 239 * 256 + 239 * 65536},
               {9, 50 + 172 * 256 + 231 * 65536},
               {15, 0xFFFFFF},
               {16, 0},
               {-1, 0}};
  for (const auto &c : cases) EXPECT_EQ(ColorOfCode(c.code), c.value) << c.code;
  auto s = std::make_unique<AppState>();
  s->Doc.Product.Component[20].Color = 4;
  EXPECT_EQ(ComponentColor(s->Doc, 20), 255);
  EXPECT_EQ(ComponentColor(s->Doc, 21), 0);
  EXPECT_EQ(ComponentColor(s->Doc, 0), 0);
}

TEST(ComponentDatabaseFiles, NamesPerEditionAndLanguage) {
  EXPECT_EQ(ComponentDatabaseFileName("KORkel", 1), "KORcomp.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("KORkel", 2), "KORcompUK.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("KAVkel", 2), "KAVcompUK.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("KAVkel", 3), "KAVcomp.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("MOPkel", 2), "MOPcomp.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("VELNAkel", 1), "VELNAcomp.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("KIMRAkel", 2), "KIMRAcomp.sqlite");
  EXPECT_EQ(ComponentDatabaseFileName("korkel", 1), "");

  TempDir dir;
  auto s = std::make_unique<AppState>();
  s->Paths.Datapath = dir.path();
  s->Paths.AuthDatapath = dir.File("auth/");
  s->Paths.CompDbaseFile = "KORcomp.sqlite";
  std::filesystem::create_directory(dir.File("product"));
  dir.Write("product/KORcomp.sqlite", "");
  EXPECT_EQ(ComponentDatabasePath(*s), dir.File("product/KORcomp.sqlite"));
  s->Program.Edition = "MOPkel";
  s->Paths.CompDbaseFile = "MOPcomp.sqlite";
  EXPECT_EQ(ComponentDatabasePath(*s), dir.File("auth/MOPcomp.sqlite"));
}

// The component dialogs open the database of the data folder in force, whatever database the
// lookups opened before; the lookups follow a folder change where the new folder holds one.
TEST(ComponentDatabaseFiles, DialogsOpenTheDatabaseOfTheFolderInForce) {
  struct Case {
    const char *edition;
    const char *file;
    bool authorised; // the database lies in the authorised folder
  } cases[] = {{"KORkel", "KORcomp.sqlite", false},
               {"VELNAkel", "VELNAcomp.sqlite", false},
               {"MOPkel", "MOPcomp.sqlite", true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.edition);
    TempDir dir;
    const auto folder = [&](const std::string &name) {
      const std::string base = dir.File(name + "/");
      std::filesystem::create_directories(base + "Product");
      std::filesystem::create_directories(base + "Auth");
      return base;
    };
    const std::string old = folder("old"), fresh = folder("new"), empty = folder("empty");
    const auto database = [&](const std::string &base) {
      return base + (c.authorised ? "Auth/" : "Product/") + c.file;
    };
    dir.Write(database(old).substr(dir.path().size()), "old");
    dir.Write(database(fresh).substr(dir.path().size()), "new");
    auto s = std::make_unique<AppState>();
    s->Program.Edition = c.edition;
    s->Paths.CompDbaseFile = c.file;
    const auto use = [&](const std::string &base) {
      s->Paths.Datapath = base;
      s->Paths.AuthDatapath = base + "Auth/";
    };
    use(old);
    s->Paths.CompDbasePath = database(old); // the lookups' database from the start

    // The folder changes: the dialogs open the new folder's database at once.
    use(fresh);
    EXPECT_EQ(EditionDatabasePath(*s), database(fresh));
    EXPECT_EQ(s->Paths.CompDbasePath, database(old));
    EXPECT_TRUE(FollowDataFolderDatabase(*s));
    EXPECT_EQ(s->Paths.CompDbasePath, database(fresh));
    EXPECT_FALSE(FollowDataFolderDatabase(*s)); // already there

    // A folder without the database: the dialogs find none there (and say so); the lookups keep
    // the database they read.
    use(empty);
    EXPECT_EQ(EditionDatabasePath(*s), database(empty));
    EXPECT_FALSE(FollowDataFolderDatabase(*s));
    EXPECT_EQ(s->Paths.CompDbasePath, database(fresh));
  }
}

// A write of the component database that a crash or a kill cut off: the database's rollback
// journal waits beside it, and every later opening must read the rows as they were before.
struct CutWriteTest : ComponentDbTest {
  std::string journal;
  ComponentTable before;
  std::string beforeBytes;

  void SetUp() override {
    ComponentDbTest::SetUp();
    s.Paths.Datapath = dir.path();
    journal = db + "-journal";
    // Enough rows that a change of them all fills more pages than the database's cache holds.
    std::string sql = "BEGIN;";
    for (int code = 1; code <= 60; ++code) {
      sql += "INSERT INTO Component (Code, SHORTNAME, DESCRIPT, COLOR, SOORTGEW, WATERGEH, "
             "POROSITEIT, SOORTWDRST, WRMGELDRST, INITVRPUNT, KRWATERGEH, VVEREFCOEF, "
             "THTRNSCOEF, FACTOR1, DIFWSTCOEF, SORPTIE_X, TORTUOSIT, SORPTIE_Y, RUWHLENGTE, "
             "BEGINTEMP, PATROON, GEBWATGEH, RESERVE1, RESERVE2, RESERVE3) VALUES (" +
             std::to_string(code) + ", 'Oud " + std::to_string(code) + "', '" +
             std::string(200, 'o') + "', 4, 1000, 3, 0, 1500, 0.4, -1, 0.1, 0, 0, 1, 10, " +
             "'0.1 0.5 0.9', 1, '0.01 0.1 0.3', 0.001, 7, 1, 0.05, 0, 0, 0);";
    }
    Exec(db, sql + "COMMIT;");
    ASSERT_TRUE(ReadComponentTable(db, before));
    ASSERT_EQ(ReadFileBytes(db, beforeBytes), FileStatus::Ok);
  }

  // The editor's edits of every row: a longer description and another begin temperature.
  ComponentEditSession EveryRowChanged() const {
    ComponentEditSession session(before);
    for (std::size_t r = 0; r < before.rows.size(); ++r) {
      session.Set(r, 2, {DbValue::Kind::Text, 0, 0, std::string(600, 'n')});
      session.Set(r, 19, {DbValue::Kind::Real, 0, 99, ""});
    }
    return session;
  }

  // A writer that ends within its transaction once its changed pages reached the file (run in a
  // child process, which it ends).
  void WriteAndEndWithinTheTransaction() const {
    sqlite3 *raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    sqlite3_exec(raw,
                 "PRAGMA cache_size = 1; BEGIN; UPDATE Component SET DESCRIPT = "
                 "DESCRIPT || DESCRIPT || DESCRIPT, BEGINTEMP = 99;",
                 nullptr, nullptr, nullptr);
    ::_exit(0);
  }

  // A write cut off after it changed the database file: its journal waits, hot.
  void ExpectACutWrite() {
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(db, bytes), FileStatus::Ok);
    ASSERT_NE(bytes, beforeBytes) << "the database file changed";
    ASSERT_TRUE(fs::exists(journal)) << "its journal waits";
  }
};

// Cut off in the editor's OK (its core function, in a process that ends after its first or
// third write of the database file) or in a writer that ends within its transaction once its
// changed pages reached the file. Whoever opens the database next (a component lookup, the
// chooser's and the editor's read, the editor's next OK) reads or changes the rows as they
// were before the cut write, without a message, and the journal is gone.
TEST_F(CutWriteTest, TheNextOpeningRollsBackAndReadsTheOldRows) {
  const struct Cut {
    const char *what;
    std::function<void()> write; // run in a child process
  } cuts[] = {
      {"the editor's OK, ended after its first write of the database",
       [&] {
         cut::EndAfterDatabaseWrites(1);
         CommitComponentEdits(s, db, EveryRowChanged());
       }},
      {"the editor's OK, ended after its third write of the database",
       [&] {
         cut::EndAfterDatabaseWrites(3);
         CommitComponentEdits(s, db, EveryRowChanged());
       }},
      {"a writer ended within its transaction", [&] { WriteAndEndWithinTheTransaction(); }},
  };
  const struct Reader {
    const char *what;
    std::function<void()> read;
  } readers[] = {
      {"a component lookup",
       [&] {
         ASSERT_TRUE(GetComponent(s, 42, 3));
         EXPECT_EQ(s.Doc.ComponentProps[3].SHORTNAME, "Oud 42");
         EXPECT_EQ(s.Doc.ComponentProps[3].Descript, std::string(200, 'o'));
         EXPECT_EQ(s.Doc.ComponentProps[3].BEGINTEMP, 7.0f);
       }},
      {"the chooser's and the editor's read",
       [&] {
         ComponentTable now;
         std::string why;
         ASSERT_TRUE(ReadComponentTable(db, now, &why)) << why;
         EXPECT_EQ(Rows(now), Rows(before));
       }},
      {"the editor's next OK",
       [&] {
         ComponentEditSession session(before);
         session.Set(0, 19, {DbValue::Kind::Real, 0, 3, ""});
         ASSERT_TRUE(CommitComponentEdits(s, db, session));
         ComponentTable now;
         ASSERT_TRUE(ReadComponentTable(db, now));
         auto expected = Rows(before);
         expected[0][19] = "3";
         EXPECT_EQ(Rows(now), expected);
       }},
  };
  for (const Cut &c : cuts)
    for (const Reader &r : readers) {
      SCOPED_TRACE(std::string(c.what) + ", then " + r.what);
      ASSERT_TRUE(WriteFileAtomic(db, beforeBytes) == WriteError::None);
      RunInChild([&](int) {
        c.write();
        return 0;
      });
      ExpectACutWrite();
      port.Clear();
      r.read();
      EXPECT_TRUE(port.messages.empty()) << port.messages.front().text;
      EXPECT_FALSE(fs::exists(journal));
      s.Program.ProductChanged = false;
    }
}

// A user who may not write where the rollback must (the database's folder is another user's,
// or not writable): the database is not read, and the message says why instead of calling a
// code missing or the table one with triggers. Nothing is written. Once the rollback can be
// made, the next opening makes it.
TEST_F(CutWriteTest, ACutWriteThatCannotBeRolledBackIsNamedAsTheCause) {
  RunInChild([&](int) {
    cut::EndAfterDatabaseWrites(1);
    CommitComponentEdits(s, db, EveryRowChanged());
    return 0;
  });
  ExpectACutWrite();
  std::string cutBytes, journalBytes;
  ASSERT_EQ(ReadFileBytes(db, cutBytes), FileStatus::Ok);
  ASSERT_EQ(ReadFileBytes(journal, journalBytes), FileStatus::Ok);

  // Root may write anywhere: the test takes another user then; any other user loses the
  // right to write in the folder.
  const bool root = ::geteuid() == 0;
  fs::permissions(dir.path(), root ? fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec
                                   : fs::perms::owner_read | fs::perms::owner_exec);
  const std::string told = RunInChild([&](int out) {
                             if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
                             port.Clear();
                             ComponentTable table;
                             TellParent(out, ReadComponentTable(db, table) ? "read|" : "refused|");
                             TellParent(out, GetComponent(s, 42, 3) ? "found|" : "not found|");
                             for (const auto &m : port.messages) TellParent(out, m.text + "|");
                             return 0;
                           }).told;
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(told, "refused|not found|Database problem: KORcomp.sqlite\r\nA cut write cannot be "
                  "rolled back.|");
  std::string bytes;
  ASSERT_EQ(ReadFileBytes(db, bytes), FileStatus::Ok);
  EXPECT_EQ(bytes, cutBytes);
  ASSERT_EQ(ReadFileBytes(journal, bytes), FileStatus::Ok);
  EXPECT_EQ(bytes, journalBytes);

  ComponentTable now;
  ASSERT_TRUE(ReadComponentTable(db, now));
  EXPECT_EQ(Rows(now), Rows(before));
  EXPECT_FALSE(fs::exists(journal));
}

// A transaction over several databases ends its journal with a super-journal record: the
// number of the lock-byte page, the super-journal's name, the name's length, its checksum (the
// sum of its bytes) and the journal's magic, the numbers big-endian. Appended to a journal, it
// names `name`.
void AppendSuperJournalRecord(const std::string &journal, const std::string &name) {
  static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
  std::string record;
  auto put32 = [&record](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) record += static_cast<char>((v >> shift) & 0xff);
  };
  std::uint32_t sum = 0;
  for (char c : name) sum += static_cast<unsigned char>(c);
  put32(0x40000000u / 4096 + 1);
  record += name;
  put32(static_cast<std::uint32_t>(name.size()));
  put32(sum);
  record.append(reinterpret_cast<const char *>(kMagic), sizeof kMagic);
  std::ofstream(journal, std::ios::binary | std::ios::app) << record;
}

// A hot journal beside the database that came from elsewhere. Each of the program's ways to
// the database is taken in a child process, which an opening that hangs cannot hold up.
struct ForeignJournalTest : CutWriteTest {
  std::string cutBytes, journalBytes; // the database and the journal as the cut write left them
  std::string realDb;                 // the database as a message names it
  struct WayIn {
    const char *what;
    std::function<bool()> use; // true when the database was read or written
  };
  std::vector<WayIn> ways;

  void SetUp() override {
    CutWriteTest::SetUp();
    RunInChild([&](int) {
      WriteAndEndWithinTheTransaction();
      return 0;
    });
    ExpectACutWrite();
    ASSERT_EQ(ReadFileBytes(db, cutBytes), FileStatus::Ok);
    ASSERT_EQ(ReadFileBytes(journal, journalBytes), FileStatus::Ok);
    realDb = RealPath(db).value_or(db);
    ways = {
        {"a component lookup",
         [this] { return GetComponent(s, 42, 3) && s.Doc.ComponentProps[3].BEGINTEMP == 7.0f; }},
        {"the chooser's and the editor's read",
         [this] {
           ComponentTable table;
           return ReadComponentTableForUser(s, db, table) && Rows(table) == Rows(before);
         }},
        {"the editor's OK",
         [this] {
           ComponentEditSession session(before);
           session.Set(0, 19, {DbValue::Kind::Real, 0, 3, ""});
           return CommitComponentEdits(s, db, session);
         }},
        {"Calculate, for a product whose component could not be read when it came in",
         [this] {
           s.Doc.NComponents = 1;
           s.Doc.Product.Component[1].Code = 42;
           s.Doc.Product.Component[1].BeginTemp = -3;
           ForgetComponent(s, 1, s.Doc.Product.Component[1]);
           return ReadUnreadComponents(s) && s.Doc.ComponentProps[1].SOORTGEW == 1000.0f &&
                  s.Doc.ComponentProps[1].BEGINTEMP == -3.0f; // the product's own
         }},
    };
  }

  // The message of the refusal: the database and its journal by their paths, and the offer to
  // set the journal aside under `asName`.
  std::string Question(const std::string &cause,
                       const std::string &asName = "KORcomp.sqlite-journal.set-aside") const {
    return "Database problem: " + realDb + "\r\nThe journal " + realDb + "-journal " + cause +
           " Unused while it stands.\r\n\r\nSet it aside as " + asName + "?\r\nNo keeps it unused.";
  }

  // Whether the way in used the database, and its messages: "used|" or "refused|", then each
  // message followed by "|". The message boxes take the answers given, in order.
  std::string Told(const WayIn &way, std::vector<MsgAnswer> answers = {}) {
    const testing::ChildEnd end = RunInChild([&](int out) {
      ::alarm(20);
      port.Clear();
      port.answers.assign(answers.begin(), answers.end());
      TellParent(out, way.use() ? "used|" : "refused|");
      for (const auto &m : port.messages) TellParent(out, m.text + "|");
      return 0;
    });
    EXPECT_TRUE(WIFEXITED(end.status)) << "ended by signal " << WTERMSIG(end.status);
    return end.told;
  }

  // The database file as the cut write left it.
  void ExpectTheDatabaseUntouched() const {
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(db, bytes), FileStatus::Ok);
    EXPECT_TRUE(bytes == cutBytes) << "the database changed";
  }
};

// A journal that names a file outside the data folder, as one in a data folder received from
// someone else may, is never played back: every way in refuses the database, naming it and the
// reason, and the named file, the database and the journal stay as they were while the user
// does not agree to set the journal aside. The connections' own file system holds the same
// rule on the file it opens, which is what a rollback reads: a journal put in place after the
// opening's look is refused there too.
TEST_F(ForeignJournalTest, AJournalThatNamesAnotherFileIsNeverPlayedBack) {
  TempDir elsewhere;
  const std::string precious = elsewhere.Write("werk.txt", "Werk van de gebruiker\n");
  AppendSuperJournalRecord(journal, precious);
  ASSERT_EQ(InspectRollbackJournal(db), JournalState::NamesAnother);
  ASSERT_EQ(ReadFileBytes(journal, journalBytes), FileStatus::Ok);
  const std::string told = Question("names another file.");
  ways.push_back({"a writable connection of the database's own file system", [&] {
                    sqlite3 *raw = nullptr;
                    sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, ComponentDbVfs());
                    const int rc = sqlite3_exec(raw, "SELECT COUNT(*) FROM Component", nullptr,
                                                nullptr, nullptr);
                    sqlite3_close(raw);
                    if (rc != SQLITE_OK) port.messages.emplace_back().text = told;
                    return rc == SQLITE_OK;
                  }});
  for (const WayIn &way : ways) {
    SCOPED_TRACE(way.what);
    EXPECT_EQ(Told(way), "refused|" + told + "|");
    EXPECT_EQ(TempDir::Read(precious), "Werk van de gebruiker\n");
    ExpectTheDatabaseUntouched();
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(journal, bytes), FileStatus::Ok);
    EXPECT_TRUE(bytes == journalBytes) << "the journal changed";
  }
}

// A journal that is no plain file of the database's own is never opened as its journal: a link
// to a journal elsewhere, a second name of such a file, a folder or a pipe. Every way in refuses
// the database with the reason, and what stands there and what it leads to stay as they were.
// Put back as a plain file of its own, the journal is rolled back as ever.
TEST_F(ForeignJournalTest, AJournalThatIsNoPlainFileOfItsOwnIsNeverOpened) {
  TempDir elsewhere;
  const std::string away = elsewhere.File("journal");
  ASSERT_TRUE(fs::copy_file(journal, away));
  const struct Case {
    const char *what;
    std::function<void()> put; // in place of the journal
  } cases[] = {
      {"a link to a journal elsewhere", [&] { fs::create_symlink(away, journal); }},
      {"a second name of a journal elsewhere", [&] { fs::create_hard_link(away, journal); }},
      {"a folder", [&] { fs::create_directory(journal); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0); }},
  };
  const std::string told = Question("is no plain file.");
  for (const Case &c : cases)
    for (const WayIn &way : ways) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.what);
      fs::remove(journal);
      c.put();
      EXPECT_EQ(Told(way), "refused|" + told + "|");
      ExpectTheDatabaseUntouched();
      std::string bytes;
      ASSERT_EQ(ReadFileBytes(away, bytes), FileStatus::Ok);
      EXPECT_TRUE(bytes == journalBytes) << "the journal changed";
      std::error_code ec;
      EXPECT_TRUE(fs::exists(fs::symlink_status(journal, ec)));
    }
  fs::remove(journal);
  ASSERT_TRUE(fs::copy_file(away, journal));
  port.Clear();
  ASSERT_TRUE(GetComponent(s, 42, 3));
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(s.Doc.ComponentProps[3].BEGINTEMP, 7.0f);
  EXPECT_FALSE(fs::exists(journal));
}

// The way out of a refused journal. The user puts back a copy of the database, as told: the
// journal still refuses it, at every way in, until the user agrees to set the journal aside.
// It is then renamed beside the database, never removed, to a name that SQLite never takes for
// a journal, and the database put back is used as it stands, whole; what the journal named, or
// led to, stays as it was.
TEST_F(ForeignJournalTest, ARefusedJournalIsSetAsideOnceTheUserAgrees) {
  TempDir elsewhere;
  const std::string precious = elsewhere.Write("werk.txt", "Werk van de gebruiker\n");
  const std::string away = elsewhere.File("journal");
  ASSERT_TRUE(fs::copy_file(journal, away));
  const std::string aside = journal + ".set-aside";
  const struct Case {
    const char *what;
    std::function<void()> put; // in place of the journal
    std::string cause;
    std::function<void()> expectAside; // what stands at the set-aside name
  } cases[] = {
      {"a journal that names another file",
       [&] {
         ASSERT_TRUE(fs::copy_file(away, journal));
         AppendSuperJournalRecord(journal, precious);
       },
       "names another file.",
       [&] {
         std::string bytes;
         ASSERT_EQ(ReadFileBytes(aside, bytes), FileStatus::Ok);
         EXPECT_EQ(bytes.substr(0, journalBytes.size()), journalBytes);
         EXPECT_TRUE(EndsWithSuperJournalRecord(bytes));
       }},
      {"a link to a journal elsewhere", [&] { fs::create_symlink(away, journal); },
       "is no plain file.",
       [&] {
         ASSERT_TRUE(fs::is_symlink(aside));
         EXPECT_EQ(fs::read_symlink(aside), away);
       }},
      {"a second name of a journal elsewhere", [&] { fs::create_hard_link(away, journal); },
       "is no plain file.", [&] { EXPECT_TRUE(fs::equivalent(aside, away)); }},
      {"a folder", [&] { fs::create_directory(journal); }, "is no plain file.",
       [&] { EXPECT_TRUE(fs::is_directory(fs::symlink_status(aside))); }},
  };
  for (const Case &c : cases)
    for (const WayIn &way : ways) {
      SCOPED_TRACE(std::string(c.what) + ", " + way.what);
      fs::remove_all(aside);
      fs::remove_all(journal);
      c.put();
      ASSERT_TRUE(WriteFileAtomic(db, beforeBytes) == WriteError::None); // put back, as told
      const std::string question = Question(c.cause);
      EXPECT_EQ(Told(way, {MsgAnswer::No}), "refused|" + question + "|");
      std::error_code ec;
      EXPECT_TRUE(fs::exists(fs::symlink_status(journal, ec))) << "still there after No";
      EXPECT_EQ(Told(way, {MsgAnswer::Yes}), "used|" + question + "|");
      EXPECT_FALSE(fs::exists(fs::symlink_status(journal, ec)));
      c.expectAside();
      EXPECT_EQ(TempDir::Read(precious), "Werk van de gebruiker\n");
      EXPECT_EQ(TempDir::Read(away), journalBytes);
      // Opened again, the database needs no question.
      EXPECT_EQ(Told(ways.front()), "used|");
    }
}

// A set-aside name never replaces what stands there: the next free one is taken. A folder where
// the rename cannot be made is said, and the journal stays where it is. None of the names ends
// as a journal's, a write-ahead log's or a shared-memory file's.
TEST_F(ForeignJournalTest, ASetAsideNeverReplacesAFileAndAFailureIsSaid) {
  s.Program.Language = 2;
  fs::remove(journal);
  fs::create_directory(journal);
  const std::string taken = dir.Write("KORcomp.sqlite-journal.set-aside", "van de gebruiker");
  ASSERT_TRUE(WriteFileAtomic(db, beforeBytes) == WriteError::None);
  const std::string second = "KORcomp.sqlite-journal.set-aside-2";
  for (const std::string_view end : {kDbJournalSuffix, kDbWalSuffix, kDbShmSuffix})
    for (const std::string &name : {FileTitleOf(taken), second}) EXPECT_FALSE(name.ends_with(end));
  const std::string question = Question("is no plain file.", second);

  // Root may write anywhere: the test takes another user then; any other user loses the right
  // to write in the folder.
  const bool root = ::geteuid() == 0;
  fs::permissions(dir.path(), root ? fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec
                                   : fs::perms::owner_read | fs::perms::owner_exec);
  const std::string told = RunInChild([&](int out) {
                             if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
                             port.Clear();
                             port.answers = {MsgAnswer::Yes};
                             TellParent(out, GetComponent(s, 42, 3) ? "used|" : "refused|");
                             for (const auto &m : port.messages) TellParent(out, m.text + "|");
                             return 0;
                           }).told;
  fs::permissions(dir.path(), fs::perms::owner_all);
  EXPECT_EQ(told, "refused|" + question + "|Database problem: " + realDb +
                      "\r\nSetting aside failed. The folder does not exist or may not be written "
                      "to.|");
  EXPECT_TRUE(fs::is_directory(journal));

  EXPECT_EQ(Told(ways.front(), {MsgAnswer::Yes}), "used|" + question + "|");
  EXPECT_TRUE(fs::is_directory(dir.File(second)));
  EXPECT_EQ(TempDir::Read(taken), "van de gebruiker");
}

// Set aside, the database is used as it stands; one that does not read whole is said to, with
// the fault the check found, and the user is told to put back a copy of trust.
TEST_F(ForeignJournalTest, ADatabaseThatDoesNotReadWholeAfterTheSetAsideIsSaidToBe) {
  fs::remove(journal);
  fs::create_directory(journal);
  // A page of the table's rows made unreadable; the schema, on the first page, still reads.
  std::string bytes = beforeBytes;
  ASSERT_GT(bytes.size(), 3 * 4096u);
  for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = '\xee';
  ASSERT_TRUE(WriteFileAtomic(db, bytes) == WriteError::None);
  const std::string told = Told(ways.front(), {MsgAnswer::Yes});
  EXPECT_NE(told.find("|" + Question("is no plain file.") + "|Database problem: " + realDb +
                      "\r\nNot whole ("),
            std::string::npos)
      << told;
  EXPECT_FALSE(fs::exists(journal));
}

// Only the end of a journal is read: the super-journal record's mark, the magic, in its last
// eight bytes. A record's length and checksum are another program's to write, and are not
// trusted; a file shorter than a record holds none.
TEST(RollbackJournalTest, ASuperJournalRecordIsKnownByTheMagicAtTheEnd) {
  const std::string magic = "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7";
  const struct {
    std::string tail;
    bool names;
  } cases[] = {
      {std::string(8, '\0') + magic, true},
      {std::string("\0\0\0\x05\x12\x34\x56\x78", 8) + magic,
       true},                                                     // a checksum that does not add up
      {std::string("\xff\xff\xff\xff\0\0\0\0", 8) + magic, true}, // a length beyond the file
      {std::string(100, 'x') + magic, true},
      {magic, false},                                              // shorter than a record
      {std::string(8, '\0') + magic.substr(0, 7) + "\xd8", false}, // one byte off
      {magic + std::string(8, '\0'), false}, // a header's magic, not at the end
      {std::string(), false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(EndsWithSuperJournalRecord(c.tail), c.names) << c.tail.size();
}

// The file format numbers of a database's header (bytes 18 and 19) give its journal mode: 1 a
// rollback journal, 2 WAL. Only an SQLite header is read so; numbers above 2 are a later format.
TEST(DatabaseHeaderTest, WalModeIsKnownByTheFileFormatNumbers) {
  const auto header = [](int write, int read, std::string magic = "SQLite format 3") {
    std::string h = magic + std::string(1, '\0') + std::string(84, '\0');
    h[18] = static_cast<char>(write);
    h[19] = static_cast<char>(read);
    return h;
  };
  const struct {
    std::string bytes;
    bool wal;
  } cases[] = {
      {header(1, 1), false},
      {header(2, 2), true},
      {header(1, 2), true},
      {header(2, 1), true},
      {header(3, 3), false},
      {header(2, 3), false},
      {header(0, 2), false},
      {header(2, 2, "SQLite format 4"), false},
      {header(2, 2).substr(0, 19), false},
      {std::string(), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.bytes.size() > 19 ? c.bytes[18] * 10 + c.bytes[19] : -1));
    EXPECT_EQ(HeaderGivesWalMode(c.bytes), c.wal);
    std::string switched = c.bytes;
    EXPECT_EQ(SwitchHeaderToRollbackJournal(switched), c.wal);
    if (c.wal)
      EXPECT_EQ(switched, header(1, 1));
    else
      EXPECT_EQ(switched, c.bytes);
  }
}

// A component database whose header gives WAL mode (made so by another program: this one never
// makes one) makes SQLite use a write-ahead log ("-wal") and shared memory ("-shm") beside it,
// which may be second names of any file of the user's. Every way in takes such a database, or
// one in rollback mode beside such names, without opening, creating or removing either.
struct SideFileTest : ComponentDbTest {
  TempDir documents; // the user's own files, elsewhere
  std::string wal, shm, realDb;
  std::string rollbackBytes, walBytes; // the database in either mode
  ComponentTable before;
  struct WayIn {
    const char *what;
    std::function<bool()> use; // true when the database was read or written
  };
  std::vector<WayIn> ways;

  void SetUp() override {
    ComponentDbTest::SetUp();
    s.Paths.Datapath = dir.path();
    Exec(db, Row(5, "Water") + Row(42, "Zuurkool", 4, 7));
    ASSERT_TRUE(ReadComponentTable(db, before));
    ASSERT_EQ(ReadFileBytes(db, rollbackBytes), FileStatus::Ok);
    Exec(db, "PRAGMA journal_mode = WAL;");
    ASSERT_EQ(ReadFileBytes(db, walBytes), FileStatus::Ok);
    ASSERT_TRUE(HeaderGivesWalMode(walBytes));
    wal = db + "-wal";
    shm = db + "-shm";
    realDb = RealPath(db).value_or(db);
    ways = {
        {"a component lookup", [this] { return GetComponent(s, 5, 1); }},
        {"the chooser's and the editor's read",
         [this] {
           ComponentTable table;
           return ReadComponentTableForUser(s, db, table);
         }},
        {"the editor's OK",
         [this] {
           ComponentEditSession session(before);
           session.Set(0, 19, {DbValue::Kind::Real, 0, 3, ""});
           return CommitComponentEdits(s, db, session);
         }},
        {"Calculate, for a product whose component could not be read when it came in",
         [this] {
           s.Doc.NComponents = 1;
           s.Doc.Product.Component[1].Code = 42;
           ForgetComponent(s, 1, s.Doc.Product.Component[1]);
           return ReadUnreadComponents(s) && HoldsComponentValues(s.Doc.ComponentProps[1]);
         }},
        {"a connection of the database's own file system, reading and writing",
         [this] {
           sqlite3 *raw = nullptr;
           sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, ComponentDbVfs());
           const int rc = sqlite3_exec(raw,
                                       "SELECT COUNT(*) FROM Component; UPDATE Component SET "
                                       "BEGINTEMP = 4 WHERE Code = 5",
                                       nullptr, nullptr, nullptr);
           sqlite3_close(raw);
           return rc == SQLITE_OK;
         }},
    };
  }

  // A document of the user's: enough text that a cut or a write into it shows.
  std::string Document(const std::string &name) const {
    std::string text;
    for (int i = 0; text.size() < 40000; ++i) text += "Regel " + std::to_string(i) + " van mij\n";
    return documents.Write(name, text);
  }
  // What stands beside the database: each side file a second name of a document, or nothing.
  struct Beside {
    const char *what;
    bool wal, shm;
  };
  static constexpr Beside kBeside[] = {
      {"the shared-memory file a second name of a document", false, true},
      {"the write-ahead log a second name of a document", true, false},
      {"both second names of documents", true, true},
      {"neither", false, false},
  };
  // The database in the mode given, with the side files of `beside`; the documents behind them
  // with their contents.
  std::vector<std::pair<std::string, std::string>> Put(const Beside &beside, bool walMode) {
    std::error_code ec;
    for (const std::string &side : {wal, shm}) fs::remove(side, ec);
    EXPECT_TRUE(WriteFileAtomic(db, walMode ? walBytes : rollbackBytes) == WriteError::None);
    std::vector<std::pair<std::string, std::string>> docs;
    for (const auto &[on, side, name] :
         {std::tuple{beside.wal, wal, "brief.txt"}, std::tuple{beside.shm, shm, "notities.txt"}}) {
      if (!on) continue;
      const std::string doc = Document(name);
      fs::create_hard_link(doc, side);
      docs.emplace_back(doc, TempDir::Read(doc));
    }
    return docs;
  }
  // The question a database in WAL mode is refused with.
  std::string Question(const Beside &beside) const {
    std::string names;
    if (beside.wal) names += "KORcomp.sqlite-wal.set-aside";
    if (beside.shm)
      names += std::string(names.empty() ? "" : ", ") + "KORcomp.sqlite-shm.set-aside";
    return "Database problem: " + realDb + "\r\nWAL mode.\r\n\r\nSwitch it?" +
           (names.empty() ? "" : "\r\nSet aside: " + names) + "\r\nNo keeps it unused.";
  }
};

// Nothing outside the database is written, cut or removed through a side file's name: a
// database in WAL mode is refused at every way in, with the way out offered (a connection of
// its own file system cannot open it at all), and one in rollback mode is read and written
// as ever. The documents behind the names keep their bytes and both their names, and no side
// file is left where none stood.
TEST_F(SideFileTest, NothingIsWrittenThroughASideFile) {
  for (const bool walMode : {true, false})
    for (const Beside &beside : kBeside)
      for (const WayIn &way : ways) {
        SCOPED_TRACE(std::string(walMode ? "WAL mode, " : "rollback mode, ") + beside.what + ", " +
                     way.what);
        const auto docs = Put(beside, walMode);
        port.Clear();
        const bool own = std::string(way.what).starts_with("a connection");
        EXPECT_EQ(way.use(), !walMode);
        std::vector<std::string> told;
        for (const auto &m : port.messages) told.push_back(m.text);
        EXPECT_EQ(told, walMode && !own ? std::vector<std::string>{Question(beside)}
                                        : std::vector<std::string>{});
        for (const auto &[doc, bytes] : docs) {
          EXPECT_TRUE(TempDir::Read(doc) == bytes) << doc << " changed";
          EXPECT_EQ(fs::hard_link_count(doc), 2u) << doc;
        }
        EXPECT_EQ(fs::exists(wal), beside.wal);
        EXPECT_EQ(fs::exists(shm), beside.shm);
        if (walMode) {
          EXPECT_TRUE(TempDir::Read(db) == walBytes) << "the database changed";
        }
      }
}

// The way out of WAL mode: once the user agrees, what stands beside the database as its side
// files is set aside (renamed, never removed; the documents keep their bytes and their other
// names), the database is switched to the rollback journal whole, and the way in goes on with
// it as it stands; no question follows.
TEST_F(SideFileTest, ADatabaseInWalModeIsSwitchedOnceTheUserAgrees) {
  for (const Beside &beside : {kBeside[2], kBeside[3]})
    for (const WayIn &way : ways) {
      if (std::string(way.what).starts_with("a connection")) continue; // asks nothing
      SCOPED_TRACE(std::string(beside.what) + ", " + way.what);
      const auto docs = Put(beside, true);
      port.Clear();
      port.answers = {MsgAnswer::Yes};
      EXPECT_TRUE(way.use());
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_EQ(port.messages[0].text, Question(beside));
      EXPECT_EQ(port.messages[0].buttons, MsgButtons::YesNo);
      EXPECT_FALSE(InWalMode(db));
      EXPECT_FALSE(fs::exists(wal));
      EXPECT_FALSE(fs::exists(shm));
      for (const auto &[doc, bytes] : docs) {
        EXPECT_TRUE(TempDir::Read(doc) == bytes) << doc << " changed";
        EXPECT_EQ(fs::hard_link_count(doc), 2u) << doc;
      }
      if (beside.wal) {
        EXPECT_TRUE(fs::equivalent(wal + ".set-aside", docs[0].first));
      }
      port.Clear();
      ComponentTable now;
      EXPECT_TRUE(ReadComponentTableForUser(s, db, now));
      EXPECT_TRUE(port.messages.empty());
      for (const std::string &aside : {wal + ".set-aside", shm + ".set-aside"}) fs::remove(aside);
    }
}

// A database that cannot be read is told of once, with its cause, however many components the
// product holds; no code is called missing from it.
TEST_F(CutWriteTest, AnUnreadableDatabaseIsToldOnceAndNoCodeCalledMissing) {
  s.Doc.NComponents = 3;
  for (int a = 1; a <= 3; ++a) {
    s.Doc.Product.Component[static_cast<std::size_t>(a)].Code = static_cast<std::int16_t>(a);
    ASSERT_TRUE(GetComponent(s, a, a));
  }
  dir.Write("KORcomp.sqlite", "geen database");
  port.onShowComponentEditor = [&] { s.Program.ProductChanged = true; };
  EditComponentDatabase(s);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, "Database problem: KORcomp.sqlite\r\nNo database.");
  EXPECT_EQ(s.Doc.Product.Component[2].ShortName.Trimmed(), "Oud 2"); // kept as it was
}

} // namespace
} // namespace caldon
