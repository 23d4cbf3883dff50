/*
 * Turns text typed into the component editor's cells into typed column values, keeps the pending
 * edits of one editor session, and writes them to table "Component". ParseComponentCell checks a
 * cell by its column kind from CellKindOf. ComponentEditSession then records the accepted values
 * over an unchanged copy of the table. On OK, CommitComponentEdits resolves the database's real
 * path under the data folder and hands Edits() to WriteComponentEdits. That function writes all
 * edits in one transaction or none of them.
 */
#include "model/component_db_edits.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>
#include <memory>

#include "model/app_state.h"
#include "model/component_db_way_out.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "model/save_batch.h"
#include "model/save_target.h"
#include "model/sqlite_handles.h"
#include "model/text_util.h"

namespace caldon {

bool EditorShowsColumn(int column, bool maintainer) {
  if (maintainer) return true;
  return (column >= 0 && column <= 9) || column == 19;
}

// The whole-number and text names are checked before kComponentColumns, so any of them that also
// appears in that list still gets Integer or Text.
ComponentCellKind CellKindOf(std::string_view name) {
  for (std::string_view n : {"Code", "COLOR", "PATROON"})
    if (EqualsNoCase(name, n)) return ComponentCellKind::Integer;
  for (std::string_view n : {"SHORTNAME", "DESCRIPT", "SORPTIE_X", "SORPTIE_Y"})
    if (EqualsNoCase(name, n)) return ComponentCellKind::Text;
  for (std::string_view n : kComponentColumns)
    if (EqualsNoCase(name, n)) return ComponentCellKind::Real;
  return ComponentCellKind::Text;
}

namespace {

// A number as typed: an optional minus sign, digits with at most one point, an optional
// exponent; nothing else, no blanks inside.
std::optional<double> TypedNumber(std::string_view t) {
  // Examples: "-1.5E-05", "1." and ".5" pass, but "+1", "-", "1e" and "1e+" are refused, since
  // only a leading minus is allowed and an exponent needs digits.
  if (t.empty()) return std::nullopt;
  std::size_t i = 0;
  if (t[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < t.size() && t[i] != 'e' && t[i] != 'E'; ++i) {
    if (t[i] >= '0' && t[i] <= '9')
      digits = true;
    else if (t[i] == '.' && !point)
      point = true;
    else
      return std::nullopt;
  }
  if (!digits) return std::nullopt;
  // The loop stopped at an 'e' or 'E', so the rest must be an exponent with an optional sign and
  // at least one digit.
  if (i < t.size()) { // exponent
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i == t.size()) return std::nullopt;
    for (; i < t.size(); ++i)
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
  }
  double v = 0;
  // The whole text must convert. A value beyond double range, such as "1e999", gives an error code
  // here and is refused.
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  if (res.ec != std::errc() || res.ptr != t.data() + t.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

} // namespace

std::string SorptionValuesRefusalText(const AppState &state) {
  return state.Program.Lang.Message[111];
}

CellParse ParseComponentCell(std::string_view columnName, std::string_view text) {
  CellParse r;
  const ComponentCellKind kind = CellKindOf(columnName);
  if (kind == ComponentCellKind::Text) {
    // A NUL character would cut the text when it is read back.
    if (text.find('\0') != std::string_view::npos) {
      r.refusal = CellRefusal::NulCharacter;
      return r;
    }
    // The engine is handed ten values of each sorption list.
    std::array<float, 11> values{};
    if ((EqualsNoCase(columnName, "SORPTIE_X") || EqualsNoCase(columnName, "SORPTIE_Y")) &&
        !SplitSorptionText(text, values)) {
      r.refusal = CellRefusal::SorptionValues;
      return r;
    }
    if (std::optional<ComponentValueFault> fault = SorptionValueFault(columnName, text)) {
      r.refusal = CellRefusal::NotComputable;
      r.fault = std::move(fault);
      return r;
    }
    DbValue v;
    v.kind = DbValue::Kind::Text;
    v.text = std::string(text);
    r.value = v;
    return r;
  }
  // Only number cells are trimmed: " 12 " becomes 12, while a text cell keeps its blanks.
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) {
    r.refusal = CellRefusal::Empty;
    return r;
  }
  // This is checked before parsing, so "1,5" is refused as Comma rather than as NotANumber.
  if (t.find(',') != std::string_view::npos) {
    r.refusal = CellRefusal::Comma;
    return r;
  }
  const std::optional<double> number = TypedNumber(t);
  if (!number) {
    r.refusal = CellRefusal::NotANumber;
    return r;
  }
  DbValue v;
  if (kind == ComponentCellKind::Real) {
    // The range is checked before computability, so a value failing both is reported as
    // OutOfRange.
    if (std::optional<std::string> range = ComponentValueRefusal(columnName, *number)) {
      r.refusal = CellRefusal::OutOfRange;
      r.range = std::move(*range);
      return r;
    }
    if (std::optional<ComponentValueFault> fault = NumberValueFault(columnName, *number)) {
      r.refusal = CellRefusal::NotComputable;
      r.fault = std::move(fault);
      return r;
    }
    v.kind = DbValue::Kind::Real;
    v.real = *number;
    r.value = v;
    return r;
  }
  const bool code = EqualsNoCase(columnName, "Code");
  std::int16_t whole = 0;
  // The exponent form is allowed here too: "1e3" gives 1000, but "2.5" is refused.
  if (*number != std::floor(*number)) {
    r.refusal = CellRefusal::NotANumber;
    return r;
  }
  // For example, 40000 is refused with "-32768 - 32767", and a Code of 0 with "1 - 32767".
  if (!ToInt16(*number, whole) || (code && whole <= 0)) {
    r.refusal = CellRefusal::OutOfRange;
    r.range = code ? "1 - 32767" : "-32768 - 32767";
    return r;
  }
  v.kind = DbValue::Kind::Integer;
  v.integer = whole;
  r.value = v;
  return r;
}

namespace {

using sqlite::Db;
using sqlite::Stmt;

// Returns an empty Stmt when the SQL does not prepare, so callers test it before stepping.
Stmt Prepare(sqlite3 *db, const std::string &sql) {
  sqlite3_stmt *raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return nullptr;
  }
  return Stmt(raw);
}

bool Exec(sqlite3 *db, const char *sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The column names of table "Component" by position, as the table defines them.
bool ColumnNames(sqlite3 *db, std::vector<std::string> &names) {
  // The names are ordered by cid so that ComponentEdit::column indexes the same position in this
  // vector.
  Stmt info = Prepare(db, "SELECT name FROM pragma_table_info('Component') ORDER BY cid");
  if (!info) return false;
  while (sqlite3_step(info.get()) == SQLITE_ROW) {
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(info.get(), 0));
    names.emplace_back(t ? t : "");
  }
  return !names.empty();
}

std::string QuotedIdentifier(const std::string &name) {
  std::string q = "\"";
  // An embedded quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
  for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

void Bind(sqlite3_stmt *s, int index, const DbValue &value) {
  switch (value.kind) {
    case DbValue::Kind::Null: sqlite3_bind_null(s, index); break;
    case DbValue::Kind::Integer: sqlite3_bind_int64(s, index, value.integer); break;
    case DbValue::Kind::Real: sqlite3_bind_double(s, index, value.real); break;
    case DbValue::Kind::Text:
      // SQLITE_TRANSIENT makes SQLite copy the text, so the DbValue need not outlive the step.
      sqlite3_bind_text(s, index, value.text.c_str(), static_cast<int>(value.text.size()),
                        SQLITE_TRANSIENT);
      break;
  }
}

} // namespace

bool WriteComponentEdits(const std::string &path, const std::vector<ComponentEdit> &edits,
                         std::string *error) {
  DbFault fault;
  const bool written = WriteComponentEdits(path, edits, fault);
  // The message is written only on failure, and only when a target was given.
  if (!written && error) *error = fault.detail;
  return written;
}

bool WriteComponentEdits(const std::string &path, const std::vector<ComponentEdit> &edits,
                         DbFault &fault) {
  // fail reports reasons found by this code; failed, below, takes the fault from the connection's
  // own last error.
  auto fail = [&](const std::string &why) {
    fault = DbFault{DbFault::Kind::Other, why};
    return false;
  };
  Db db = OpenComponentDb(path, true, &fault);
  if (!db) return false;
  sqlite3 *raw = db.get();
  std::vector<std::string> names;
  if (!ColumnNames(raw, names)) return fail("no table Component");
  // The NUL check happens before any transaction begins, so a refused text leaves nothing to roll
  // back.
  for (const ComponentEdit &e : edits)
    if (e.value.kind == DbValue::Kind::Text && e.value.text.find('\0') != std::string::npos)
      return fail("a text holds a NUL character");
  // A fault of the database itself is told by its cause.
  auto failed = [&] {
    fault = FaultOf(raw);
    return false;
  };
  // IMMEDIATE takes the write lock at the start. A busy database is then refused before any
  // update, not halfway through.
  if (!Exec(raw, "BEGIN IMMEDIATE")) return failed();
  for (const ComponentEdit &e : edits) {
    if (e.column < 0 || e.column >= static_cast<int>(names.size())) {
      Exec(raw, "ROLLBACK");
      return fail("no such column");
    }
    // The column's name is the table's own, quoted as an identifier; the value and the row
    // are bound parameters.
    Stmt upd = Prepare(raw, "UPDATE Component SET " +
                                QuotedIdentifier(names[static_cast<std::size_t>(e.column)]) +
                                " = ?1 WHERE rowid = ?2");
    if (!upd) {
      // The fault is recorded before the ROLLBACK, so it reports the failed prepare rather than
      // anything the rollback does.
      failed();
      Exec(raw, "ROLLBACK");
      return false;
    }
    Bind(upd.get(), 1, e.value);
    sqlite3_bind_int64(upd.get(), 2, e.rowid);
    if (sqlite3_step(upd.get()) != SQLITE_DONE) {
      failed();
      // The statement is finalised before the rollback, so no statement of this transaction is
      // left open.
      upd.reset();
      Exec(raw, "ROLLBACK");
      return false;
    }
    // A rowid that no longer exists updates zero rows without any SQLite error, so the count is
    // the only sign of it.
    if (sqlite3_changes(raw) != 1) {
      upd.reset();
      Exec(raw, "ROLLBACK");
      return fail("no such row");
    }
  }
  if (!Exec(raw, "COMMIT")) {
    failed();
    Exec(raw, "ROLLBACK");
    return false;
  }
  return true;
}

// A pending edit wins over the table. Out-of-range cells get a static null value, so the returned
// reference stays valid.
const DbValue &ComponentEditSession::Value(std::size_t row, std::size_t column) const {
  const auto it = edits_.find({row, column});
  if (it != edits_.end()) return it->second;
  static const DbValue kNull;
  if (row >= table_.rows.size() || column >= table_.rows[row].values.size()) return kNull;
  return table_.rows[row].values[column];
}

bool ComponentEditSession::Set(std::size_t row, std::size_t column, DbValue value) {
  if (row >= table_.rows.size() || column >= table_.rows[row].values.size()) return false;
  const DbValue &stored = table_.rows[row].values[column];
  // Values match when their kind and text form match. Setting Real 1.0 back over Real 1.0 drops
  // the edit, but Integer 1 over Real 1.0 is kept as an edit.
  const bool same = stored.kind == value.kind && stored.ToText() == value.ToText();
  if (same)
    edits_.erase({row, column});
  else
    edits_[{row, column}] = std::move(value);
  return true;
}

std::vector<ComponentEdit> ComponentEditSession::Edits() const {
  std::vector<ComponentEdit> list;
  // The map yields edits in (row, column) order. Each row index becomes the row's rowid, and Set
  // only stores indices that exist.
  for (const auto &[key, value] : edits_)
    list.push_back({table_.rows[key.first].rowid, static_cast<int>(key.second), value});
  return list;
}

bool CommitComponentEdits(AppState &state, const std::string &path,
                          const ComponentEditSession &session) {
  // With nothing edited, nothing is opened and no product change is marked.
  if (session.Empty()) return false;
  // The database belongs in its folder: a link from there to elsewhere, as the file or as its
  // folder, is not written through. The real path is opened with no link allowed in it, so a
  // link put in after this check is refused too.
  const std::string &root = EditionOf(state.Program.Edition).hasAuthorisedData
                                ? state.Paths.AuthDatapath
                                : state.Paths.Datapath;
  WriteError placeError = WriteError::None;
  // Gives the real path under the chosen root. On failure the reason stays in placeError for the
  // message below.
  const std::optional<std::string> real = ResolveSaveTarget(root, path, placeError);
  if (!real) {
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[15] + state.Paths.CompDbaseFile +
                                           "\r\n" + WriteFaultReason(state, placeError),
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  }
  // A refusal is told with its way out; once that is taken, the edits are written to the
  // database as it then stands.
  if (!WithDbWayOut(state, [&](DbFault &fault) {
        // The edits are listed inside the lambda, so each call it gets writes the same session
        // edits to the database as it then stands.
        return WriteComponentEdits(*real, session.Edits(), fault);
      }))
    return false;
  // The product is marked changed only after a successful write.
  MarkProductChanged(state);
  return true;
}

} // namespace caldon
