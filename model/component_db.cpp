#include "model/component_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/component_db_journal.h"
#include "model/component_db_way_out.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/helpers.h"
#include "model/paths.h"
#include "model/save_batch.h"
#include "model/save_pinned_folder.h"
#include "model/sqlite_handles.h"
#include "model/text_util.h"

namespace caldon {

bool SplitSorptionText(std::string_view text, std::array<float, 11> &values) {
  std::array<float, 11> v{};
  std::string_view rest = text;
  for (int i = 1; i <= 9; ++i) {
    const std::size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return false;
    v[static_cast<std::size_t>(i)] =
        static_cast<float>(LeadingNumber(TrimBlanks(rest.substr(0, blank))));
    rest = rest.substr(blank + 1);
  }
  v[10] = static_cast<float>(LeadingNumber(TrimBlanks(rest)));
  values = v;
  return true;
}

std::string ComponentTableSql() {
  std::string sql = "CREATE TABLE Component (";
  for (int i = 0; i < kComponentColumnCount; ++i) {
    const std::string_view c = kComponentColumns[i];
    std::string type = "REAL";
    if (c == "Code" || c == "COLOR" || c == "PATROON")
      type = "INTEGER";
    else if (c == "SHORTNAME" || c == "DESCRIPT" || c == "SORPTIE_X" || c == "SORPTIE_Y")
      type = "TEXT";
    sql += (i ? ", " : "") + std::string(c) + " " + type;
  }
  sql += ")";
  return sql;
}

std::string ComponentDatabaseFileName(std::string_view edition, int language) {
  const EditionInfo &e = EditionOf(edition);
  if (e.componentDatabase.empty()) return std::string();
  std::string base(e.componentDatabase);
  if (e.hasEnglishComponentDatabase && language == 2) base += "UK";
  return base + kComponentDbExtension;
}

std::string ComponentDatabasePath(const AppState &state) {
  if (EditionOf(state.Program.Edition).hasAuthorisedData)
    return FindNoCase(state.Paths.AuthDatapath, state.Paths.CompDbaseFile);
  return FindNoCase(FindNoCase(state.Paths.Datapath, kProductFolder), state.Paths.CompDbaseFile);
}

bool FollowLanguageDatabase(AppState &state) {
  const std::string name = ComponentDatabaseFileName(state.Program.Edition, state.Program.Language);
  if (name.empty() || name == state.Paths.CompDbaseFile) return false;
  const std::string before = state.Paths.CompDbaseFile;
  state.Paths.CompDbaseFile = name;
  const std::string path = ComponentDatabasePath(state);
  if (!FileExists(path)) {
    state.Paths.CompDbaseFile = before; // the one in use serves on
    return false;
  }
  state.Paths.CompDbasePath = path;
  return true;
}

bool FollowDataFolderDatabase(AppState &state) {
  const std::string path = ComponentDatabasePath(state);
  if (path == state.Paths.CompDbasePath || !FileExists(path)) return false;
  state.Paths.CompDbasePath = path;
  return true;
}

namespace {

using sqlite::Db;
using sqlite::Stmt;

Stmt Prepare(sqlite3 *db, const std::string &sql, std::string *error);

DbFault Fault(DbFault::Kind kind, std::string detail) { return DbFault{kind, std::move(detail)}; }

} // namespace

DbFault FaultOf(sqlite3 *db) {
  const int code = sqlite3_extended_errcode(db);
  std::string detail = sqlite3_errmsg(db);
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Fault(DbFault::Kind::NotADatabase, std::move(detail));
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault(DbFault::Kind::Busy, std::move(detail));
    case SQLITE_FULL: return Fault(DbFault::Kind::Full, std::move(detail));
    case SQLITE_READONLY:
      // A journal left by a write that was cut off, which a read-only connection may not roll
      // back.
      if (code == SQLITE_READONLY_ROLLBACK)
        return Fault(DbFault::Kind::CutWriteWaits,
                     "a write that was cut off must be rolled back: " + detail);
      return Fault(DbFault::Kind::ReadOnly, std::move(detail));
    default: return Fault(DbFault::Kind::Other, std::move(detail));
  }
}

namespace {

// The fault of a rollback: this user may not write where it must (the database, its journal or
// their folder), or it failed otherwise.
DbFault RollbackFaultOf(sqlite3 *db) {
  DbFault fault = FaultOf(db);
  const int code = sqlite3_extended_errcode(db);
  const int primary = code & 0xff;
  const bool mayNotWrite = primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
                           primary == SQLITE_PERM || primary == SQLITE_AUTH ||
                           code == SQLITE_IOERR_DELETE;
  if (mayNotWrite)
    fault = Fault(DbFault::Kind::CutWriteWaits,
                  "a write that was cut off must be rolled back, and this user may not write "
                  "there: " +
                      fault.detail);
  else if (fault.kind == DbFault::Kind::Other)
    fault = Fault(DbFault::Kind::RollbackFailed,
                  "a write that was cut off could not be rolled back: " + fault.detail);
  return fault;
}

Db OpenWithFlags(const std::string &path, int flags, DbFault &fault) {
  sqlite3 *raw = nullptr;
  // Every file of the connection is opened through the confined file system: a journal that
  // names another file is never played back, and no other file is ever opened or removed.
  const int rc = sqlite3_open_v2(NativePath(path).c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX,
                                 ComponentDbVfs());
  Db db(raw);
  if (rc != SQLITE_OK) {
    fault = raw ? FaultOf(raw) : Fault(DbFault::Kind::Other, "cannot open the database");
    return nullptr;
  }
  // The file is data, not code: no writes to the schema by way of SQL, and no functions with
  // side effects called from views or triggers of the file.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // One database per connection: a transaction of the program never spans several, so its
  // journal never names a super-journal.
  sqlite3_limit(raw, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_busy_timeout(raw, 2000);
  return db;
}

// The number of triggers on table "Component" (an edit or a lookup would run code that the
// file brought along); -1 with the fault when the schema cannot be read. This is the
// connection's first read.
int ComponentTriggers(sqlite3 *db, DbFault &fault) {
  Stmt s = Prepare(db,
                   "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND "
                   "tbl_name = 'Component' COLLATE NOCASE",
                   nullptr);
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) {
    fault = FaultOf(db);
    return -1;
  }
  return static_cast<int>(sqlite3_column_int64(s.get(), 0));
}

// Rolls back the write that the journal beside the database holds: the first read of a
// writable connection does it, and writes nothing else. The file is opened by its real path,
// with no link allowed in it.
bool RollBackCutWrite(const std::string &path, DbFault &fault) {
  const std::optional<std::string> real = RealPath(NativePath(path));
  if (!real) {
    fault = Fault(DbFault::Kind::RollbackFailed, "the database's real path cannot be found");
    return false;
  }
  Db db = OpenWithFlags(*real, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, fault);
  if (!db) return false;
  Stmt s = Prepare(db.get(), "SELECT COUNT(*) FROM sqlite_master", nullptr);
  if (!s || sqlite3_step(s.get()) != SQLITE_ROW) {
    fault = RollbackFaultOf(db.get());
    return false;
  }
  return true;
}

} // namespace

namespace {

// Messages of the language file.
constexpr int kJournalNamesAnother = 112;
constexpr int kJournalNotPlain = 113;
constexpr int kWhileTheJournalStands = 153;
constexpr int kDatabaseInWalMode = 155;

// The journal beside the database a fault names.
std::string JournalOf(const DbFault &fault) {
  return BesideDatabase(fault.database, kDbJournalSuffix);
}

} // namespace

std::string DbFaultText(const AppState &state, const DbFault &fault) {
  const TextTable &m = state.Program.Lang.Message;
  switch (fault.kind) {
    case DbFault::Kind::None: return std::string();
    case DbFault::Kind::Missing: return m[72];
    case DbFault::Kind::CutWriteWaits: return m[67];
    case DbFault::Kind::RollbackFailed: return m[68] + fault.detail;
    case DbFault::Kind::NotADatabase: return m[69];
    case DbFault::Kind::Busy: return m[70];
    case DbFault::Kind::ReadOnly: return WriteFaultReason(state, WriteError::ReadOnly);
    case DbFault::Kind::Full: return WriteFaultReason(state, WriteError::WriteFailed);
    case DbFault::Kind::Triggers: return m[71];
    case DbFault::Kind::JournalNamesAnother:
      return FillIn(m[kJournalNamesAnother], {JournalOf(fault)}) + " " + m[kWhileTheJournalStands];
    case DbFault::Kind::JournalNotPlain:
      return FillIn(m[kJournalNotPlain], {JournalOf(fault)}) + " " + m[kWhileTheJournalStands];
    case DbFault::Kind::WalMode: return m[kDatabaseInWalMode];
    case DbFault::Kind::Other: return fault.detail;
  }
  return fault.detail;
}

std::string DbFaultMessage(const AppState &state, const DbFault &fault) {
  std::string text = state.Program.Lang.Message[15] +
                     (fault.database.empty() ? state.Paths.CompDbaseFile : fault.database);
  if (fault.kind != DbFault::Kind::None) text += "\r\n" + DbFaultText(state, fault);
  return text;
}

namespace {

// A fault that names the database by its real path.
DbFault FaultBeside(DbFault::Kind kind, std::string detail, const std::string &path) {
  DbFault fault = Fault(kind, std::move(detail));
  const std::string database = NativePath(path);
  fault.database = RealPath(database).value_or(database);
  return fault;
}

// The fault of a rollback journal beside the database that no rollback may take (see
// InspectRollbackJournal), or of a database in WAL mode; none when there is no journal or a
// rollback may take it, and the database is in rollback-journal mode.
std::optional<DbFault> JournalFault(const std::string &path) {
  switch (InspectRollbackJournal(path)) {
    case JournalState::NamesAnother:
      return FaultBeside(DbFault::Kind::JournalNamesAnother,
                         "its rollback journal names another file (a super-journal), which a "
                         "rollback would remove",
                         path);
    case JournalState::NotPlain:
      return FaultBeside(DbFault::Kind::JournalNotPlain,
                         "its rollback journal is a link, a second name of a file or no file",
                         path);
    case JournalState::None:
    case JournalState::Plain:
    case JournalState::Unreadable: break; // SQLite meets an unreadable one and says so
  }
  if (InWalMode(path))
    return FaultBeside(DbFault::Kind::WalMode,
                       "it is in WAL mode, whose side files (-wal, -shm) are not used", path);
  return std::nullopt;
}

} // namespace

Db OpenComponentDb(const std::string &path, bool writable, DbFault *fault) {
  DbFault local;
  DbFault &f = fault ? *fault : local;
  f = DbFault{};
  if (!FileExists(path)) {
    f = Fault(DbFault::Kind::Missing, "file not found");
    return nullptr;
  }
  // A journal beside the database that came from elsewhere, and a database in WAL mode, are
  // refused before any connection is made. The confined file system holds every connection to
  // the same rule on the file it opens, so a journal put in its place or a header changed after
  // this look is refused there; the refusal is then named by a second look.
  if (std::optional<DbFault> journal = JournalFault(path)) {
    f = *journal;
    return nullptr;
  }
  auto refused = [&] {
    if (std::optional<DbFault> journal = JournalFault(path)) f = *journal;
    return nullptr;
  };
  // A database opened for writing is opened by a path without a link in it: a link put in
  // where the file or one of its folders was is refused, not followed.
  const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW : SQLITE_OPEN_READONLY;
  Db db = OpenWithFlags(path, flags, f);
  if (!db) return refused();
  int triggers = ComponentTriggers(db.get(), f);
  // A reading connection may not roll back what a cut write left: a connection of its own does
  // that, and the file is read as it stood before that write.
  if (triggers < 0 && !writable && sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK) {
    db.reset();
    if (!RollBackCutWrite(path, f)) return refused();
    f = DbFault{};
    db = OpenWithFlags(path, flags, f);
    if (!db) return refused();
    triggers = ComponentTriggers(db.get(), f);
  }
  if (triggers < 0) return refused();
  if (triggers > 0) {
    f = Fault(DbFault::Kind::Triggers, "the table Component has triggers");
    return nullptr;
  }
  return db;
}

namespace {

Stmt Prepare(sqlite3 *db, const std::string &sql, std::string *error) {
  sqlite3_stmt *raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    if (error) *error = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Stmt(raw);
}

// A column value as a number; false for NULL or a text that is not wholly a number.
bool ColumnNumber(sqlite3_stmt *s, int col, double &out) {
  switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: out = static_cast<double>(sqlite3_column_int64(s, col)); return true;
    case SQLITE_FLOAT: out = sqlite3_column_double(s, col); return true;
    case SQLITE_TEXT: {
      const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, col));
      const std::string_view v = TrimBlanks(t ? t : "");
      if (v.empty()) return false;
      const char *begin = v.data() + (v.front() == '+' ? 1 : 0);
      const auto res = std::from_chars(begin, v.data() + v.size(), out);
      return res.ec == std::errc() && res.ptr == v.data() + v.size();
    }
    default: return false;
  }
}

bool ColumnText(sqlite3_stmt *s, int col, std::string &out) {
  if (sqlite3_column_type(s, col) == SQLITE_NULL) return false;
  const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, col));
  out = t ? t : "";
  return true;
}

int ColumnIndex(sqlite3_stmt *s, std::string_view name) {
  const int n = sqlite3_column_count(s);
  for (int i = 0; i < n; ++i)
    if (EqualsNoCase(sqlite3_column_name(s, i), name)) return i;
  return -1;
}

// Copies the row's columns into the cache record in its field order; false at the first
// column that is missing or does not hold a usable value, with that column's name.
bool CopyRow(sqlite3_stmt *s, ComponentPropsRec &c, std::string &badColumn) {
  bool ok = true;
  auto fail = [&](std::string_view name) {
    if (ok) badColumn = std::string(name);
    ok = false;
  };
  auto text = [&](std::string_view name, std::string &field) {
    const int i = ColumnIndex(s, name);
    if (ok && !(i >= 0 && ColumnText(s, i, field))) fail(name);
  };
  auto real = [&](std::string_view name, float &field) {
    const int i = ColumnIndex(s, name);
    double v = 0;
    if (!ok) return;
    if (i < 0 || !ColumnNumber(s, i, v) || ComponentValueRefusal(name, v)) return fail(name);
    field = static_cast<float>(v);
  };
  auto int16 = [&](std::string_view name, std::int16_t &field) {
    const int i = ColumnIndex(s, name);
    double v = 0;
    if (ok && !(i >= 0 && ColumnNumber(s, i, v) && ToInt16(v, field))) fail(name);
  };
  auto int32 = [&](std::string_view name, std::int32_t &field) {
    const int i = ColumnIndex(s, name);
    double v = 0;
    if (ok && !(i >= 0 && ColumnNumber(s, i, v) && ToInt32(v, field))) fail(name);
  };
  text("SHORTNAME", c.SHORTNAME);
  text("DESCRIPT", c.Descript);
  int32("COLOR", c.COLOR);
  int16("PATROON", c.PATROON);
  real("SOORTGEW", c.SOORTGEW);
  real("WATERGEH", c.WATERGEH);
  real("POROSITEIT", c.POROSITEIT);
  real("SOORTWDRST", c.SOORTWDRST);
  real("WRMGELDRST", c.WRMGELDRST);
  real("INITVRPUNT", c.INITVRPUNT);
  real("KRWATERGEH", c.KRWATERGEH);
  real("VVEREFCOEF", c.VVEREFCOEF);
  real("THTRNSCOEF", c.THTRNSCOEF);
  real("FACTOR1", c.FACTOR1);
  real("DIFWSTCOEF", c.DIFWSTCOEF);
  text("SORPTIE_X", c.SORPTIE_X);
  real("TORTUOSIT", c.TORTUOSIT);
  text("SORPTIE_Y", c.SORPTIE_Y);
  real("BEGINTEMP", c.BEGINTEMP);
  real("RUWHLENGTE", c.RUWHLENGTE);
  real("GEBWATGEH", c.GEBWATGEH);
  real("RESERVE1", c.RESERVE1);
  real("RESERVE2", c.RESERVE2);
  real("RESERVE3", c.RESERVE3);
  return ok;
}

void ShowLookupFault(AppState &state, const DbFault &fault) { TellDbRefusal(state, fault, false); }

// The database the lookups read.
std::string LookupDatabasePath(const AppState &state) {
  return state.Paths.CompDbasePath.empty() ? ComponentDatabasePath(state)
                                           : state.Paths.CompDbasePath;
}

} // namespace

bool BeginTemperatureFits(double value) {
  std::int16_t out = 0;
  return ToInt16(value, out);
}

std::string BeginTemperatureRange() { return "-32768 / 32767 dgC"; }

std::optional<std::string> ComponentValueRefusal(std::string_view column, double value) {
  if (EqualsNoCase(column, "BEGINTEMP")) {
    if (BeginTemperatureFits(value)) return std::nullopt;
    return BeginTemperatureRange();
  }
  // A value outside the float range would become infinite when narrowed.
  constexpr float kLargest = std::numeric_limits<float>::max();
  if (std::fabs(value) <= static_cast<double>(kLargest)) return std::nullopt;
  return SingleToText(-kLargest) + " / " + SingleToText(kLargest);
}

bool GetComponent(AppState &state, int code, int slot) {
  return LookUpComponent(state, code, slot) == ComponentLookup::Found;
}

ComponentLookup LookUpComponent(AppState &state, int code, int slot) {
  if (slot < 1 || slot > kMaxComponents) {
    ShowLookupFault(state, DbFault{});
    return ComponentLookup::Refused;
  }
  const std::string path = LookupDatabasePath(state);
  // The file is opened anew for every lookup, so edits made since the last one are seen. A
  // refusal is told once, with its way out where it has one.
  Db db;
  if (!WithDbWayOut(state, [&](DbFault &fault) {
        db = OpenComponentDb(path, false, &fault);
        return db != nullptr;
      }))
    return ComponentLookup::Unreadable;
  auto failed = [&] {
    ShowLookupFault(state, FaultOf(db.get()));
    return ComponentLookup::Unreadable;
  };
  Stmt count = Prepare(db.get(), "SELECT COUNT(*) FROM Component", nullptr);
  if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return failed();
  if (sqlite3_column_int64(count.get(), 0) == 0) return ComponentLookup::Missing;
  Stmt find =
      Prepare(db.get(), "SELECT * FROM Component WHERE Code = ?1 ORDER BY rowid LIMIT 1", nullptr);
  if (!find) return failed();
  sqlite3_bind_int(find.get(), 1, code);
  const int rc = sqlite3_step(find.get());
  if (rc == SQLITE_DONE) return ComponentLookup::Missing;
  if (rc != SQLITE_ROW) return failed();
  // The row is taken whole or not at all: a row with one unusable value is refused and the
  // slot keeps what it held.
  ComponentPropsRec row = state.Doc.ComponentProps[static_cast<std::size_t>(slot)];
  row.Code = static_cast<std::int16_t>(code);
  std::string badColumn;
  if (!CopyRow(find.get(), row, badColumn)) {
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[15] + state.Paths.CompDbaseFile +
                                           "\r\n" +
                                           Say(state,
                                               "Component " + std::to_string(code) + ": kolom " +
                                                   badColumn + " heeft geen bruikbare waarde.",
                                               "Component " + std::to_string(code) + ": column " +
                                                   badColumn + " holds no usable value."),
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
    return ComponentLookup::Refused;
  }
  state.Doc.ComponentProps[static_cast<std::size_t>(slot)] = row;
  return ComponentLookup::Found;
}

bool HoldsComponentValues(const ComponentPropsRec &props) {
  std::array<float, 11> values{};
  return SplitSorptionText(props.SORPTIE_X, values) && SplitSorptionText(props.SORPTIE_Y, values);
}

bool ReadUnreadComponents(AppState &state) {
  const int n = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  bool read = false, told = false;
  for (int a = 1; a <= n && !told; ++a) {
    ComponentPropsRec &cache = state.Doc.ComponentProps[static_cast<std::size_t>(a)];
    if (HoldsComponentValues(cache)) continue;
    const ComponentRec &comp = state.Doc.Product.Component[static_cast<std::size_t>(a)];
    const ComponentLookup found = LookUpComponent(state, comp.Code, a);
    if (found == ComponentLookup::Found) {
      SetBeginTemp(state, a, comp.BeginTemp); // the product's own, not the database's
      read = true;
    }
    told = found == ComponentLookup::Refused || found == ComponentLookup::Unreadable;
  }
  // The masses are the components' own.
  if (read) CalcElementVolumes(state);
  return !told;
}

void CopyComponentRow(const ComponentPropsRec &props, ComponentRec &row) {
  row.Code = props.Code;
  row.ShortName = props.SHORTNAME;
  row.Descript = props.Descript;
  std::int16_t color = 0;
  row.Color = ToInt16(props.COLOR, color) ? color : std::int16_t(0);
  row.Patroon = props.PATROON;
}

void EditComponentDatabase(AppState &state) {
  // The table as the editor finds it and as it leaves it tell a begin temperature the user
  // changed there from one left alone. When either cannot be read, none counts as changed.
  ComponentTable before;
  const bool readBefore = ReadComponentTable(LookupDatabasePath(state), before);
  state.Windows.Product().ShowComponentEditor();
  if (!state.Program.ProductChanged) return;
  ComponentTable after;
  const bool compared = readBefore && ReadComponentTable(LookupDatabasePath(state), after);
  const int n = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  ComponentLookup found = ComponentLookup::Found;
  for (int a = 1; a <= n; ++a) {
    ComponentRec &comp = state.Doc.Product.Component[static_cast<std::size_t>(a)];
    const std::int16_t code = comp.Code;
    const float own = comp.BeginTemp;
    // A database that cannot be read is told of once.
    if (found != ComponentLookup::Unreadable) found = LookUpComponent(state, code, a);
    if (found == ComponentLookup::Missing) {
      state.Windows.Prompt().ShowMessage(
          state.Program.Lang.Message[15] + state.Paths.CompDbaseFile + "\r\n" +
              state.Program.Lang.Message[30] + SignedDecimalText(code) + " " +
              state.Program.Lang.Message[31],
          state.Program.Lang.Caption[8], MsgIcon::Critical);
    }
    const ComponentPropsRec &cache = state.Doc.ComponentProps[static_cast<std::size_t>(a)];
    // A slot that never held this component (its code was missing from the start) keeps the
    // product's own values instead of taking another component's.
    if (cache.Code != code) continue;
    CopyComponentRow(cache, comp);
    // The product's begin temperature is the user's: only a new one for the code in the
    // database replaces it (and in a jar not even that: its filling values set them).
    const bool changedThere =
        compared && DatabaseBeginTemp(before, code) != DatabaseBeginTemp(after, code);
    SetBeginTemp(state, a, changedThere ? cache.BEGINTEMP : own);
  }
  state.Windows.Product().FillProdForm();
}

std::int32_t ColorOfCode(int colorCode) {
  struct Rgb {
    int r, g, b;
  };
  static constexpr Rgb kColors[16] = {
      {0, 0, 0},       {0, 0, 255},    {0, 128, 64},  {0, 128, 128},
      {255, 0, 0},     {128, 0, 128},  {128, 64, 0},  {239, 239, 239},
      {192, 192, 192}, {50, 172, 231}, {0, 255, 0},   {128, 255, 255},
      {255, 128, 128}, {255, 0, 255},  {255, 255, 0}, {255, 255, 255},
  };
  if (colorCode < 1 || colorCode > 15) return 0;
  const Rgb &c = kColors[colorCode];
  return c.r + 256 * c.g + 65536 * c.b;
}

std::int32_t ComponentColor(const Documents &doc, int slot) {
  if (slot < 1 || slot > kMaxComponents) return 0;
  return ColorOfCode(doc.Product.Component[static_cast<std::size_t>(slot)].Color);
}

std::string DbValue::ToText() const {
  switch (kind) {
    case Kind::Null: return std::string();
    case Kind::Integer: return std::to_string(integer);
    case Kind::Real: {
      // At most 15 significant digits, the digits a double keeps of any decimal text: the
      // shortest text of the value without the digits its binary rounding adds (2418.1874 for
      // 2418.1874000000003). A value that needs no more digits shows as it always did.
      char buf[64];
      const auto res =
          std::to_chars(buf, buf + sizeof buf, real, std::chars_format::general, kShownDigits);
      return std::string(buf, res.ptr);
    }
    case Kind::Text: return text;
  }
  return std::string();
}

bool ReadComponentTable(const std::string &path, ComponentTable &table, std::string *error) {
  DbFault fault;
  const bool read = ReadComponentTable(path, table, fault);
  if (!read && error) *error = fault.detail;
  return read;
}

bool ReadComponentTable(const std::string &path, ComponentTable &table, DbFault &fault) {
  table = ComponentTable{};
  Db db = OpenComponentDb(path, false, &fault);
  if (!db) return false;
  Stmt s = Prepare(db.get(), "SELECT rowid, * FROM Component ORDER BY rowid", nullptr);
  if (!s) {
    fault = FaultOf(db.get());
    return false;
  }
  const int n = sqlite3_column_count(s.get());
  for (int i = 1; i < n; ++i) table.columns.emplace_back(sqlite3_column_name(s.get(), i));
  int rc;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    ComponentTable::Row row;
    row.rowid = sqlite3_column_int64(s.get(), 0);
    for (int i = 1; i < n; ++i) {
      DbValue v;
      switch (sqlite3_column_type(s.get(), i)) {
        case SQLITE_INTEGER:
          v.kind = DbValue::Kind::Integer;
          v.integer = sqlite3_column_int64(s.get(), i);
          break;
        case SQLITE_FLOAT:
          v.kind = DbValue::Kind::Real;
          v.real = sqlite3_column_double(s.get(), i);
          break;
        case SQLITE_NULL: break;
        default:
          v.kind = DbValue::Kind::Text;
          ColumnText(s.get(), i, v.text);
          break;
      }
      row.values.push_back(std::move(v));
    }
    table.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    fault = FaultOf(db.get());
    return false;
  }
  return true;
}

std::optional<double> CellNumber(const ComponentTable::Row &row, std::size_t column) {
  if (column >= row.values.size()) return std::nullopt;
  const DbValue &v = row.values[column];
  switch (v.kind) {
    case DbValue::Kind::Integer: return static_cast<double>(v.integer);
    case DbValue::Kind::Real: return v.real;
    case DbValue::Kind::Text: {
      std::string text = v.text;
      if (!CheckNumericControl(std::string(TrimBlanks(text)), true, 16)) return std::nullopt;
      return LeadingNumber(text);
    }
    case DbValue::Kind::Null: break;
  }
  return std::nullopt;
}

std::optional<double> DatabaseBeginTemp(const ComponentTable &table, int code) {
  int beginColumn = -1;
  for (std::size_t c = 0; c < table.columns.size(); ++c)
    if (EqualsNoCase(table.columns[c], "BEGINTEMP")) beginColumn = static_cast<int>(c);
  for (const ComponentTable::Row &row : table.rows) {
    const std::optional<double> rowCode = CellNumber(row, 0);
    if (!rowCode || *rowCode != code) continue;
    if (beginColumn < 0) return std::nullopt;
    return CellNumber(row, static_cast<std::size_t>(beginColumn));
  }
  return std::nullopt;
}

bool UpdateComponentValue(const std::string &path, std::int64_t rowid, int column,
                          const DbValue &value, std::string *error) {
  if (value.kind == DbValue::Kind::Text && value.text.find('\0') != std::string::npos) {
    if (error) *error = "the text holds a NUL character";
    return false;
  }
  DbFault fault;
  Db db = OpenComponentDb(path, true, &fault);
  if (!db) {
    if (error) *error = fault.detail;
    return false;
  }
  // The column name comes from the table's own definition and is quoted as an identifier.
  Stmt info =
      Prepare(db.get(), "SELECT name FROM pragma_table_info('Component') ORDER BY cid", error);
  if (!info) return false;
  std::string name;
  for (int i = 0; sqlite3_step(info.get()) == SQLITE_ROW; ++i)
    if (i == column) ColumnText(info.get(), 0, name);
  if (name.empty()) {
    if (error) *error = "no such column";
    return false;
  }
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  quoted += "\"";
  Stmt upd = Prepare(db.get(), "UPDATE Component SET " + quoted + " = ?1 WHERE rowid = ?2", error);
  if (!upd) return false;
  switch (value.kind) {
    case DbValue::Kind::Null: sqlite3_bind_null(upd.get(), 1); break;
    case DbValue::Kind::Integer: sqlite3_bind_int64(upd.get(), 1, value.integer); break;
    case DbValue::Kind::Real: sqlite3_bind_double(upd.get(), 1, value.real); break;
    case DbValue::Kind::Text:
      sqlite3_bind_text(upd.get(), 1, value.text.c_str(), static_cast<int>(value.text.size()),
                        SQLITE_TRANSIENT);
      break;
  }
  sqlite3_bind_int64(upd.get(), 2, rowid);
  if (sqlite3_step(upd.get()) != SQLITE_DONE) {
    if (error) *error = sqlite3_errmsg(db.get());
    return false;
  }
  if (sqlite3_changes(db.get()) != 1) {
    if (error) *error = "no such row";
    return false;
  }
  return true;
}

} // namespace caldon
