#include "model/component_db_way_out.h"

#include <sqlite3.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "model/app_state.h"
#include "model/component_db_journal.h"
#include "model/core_texts.h"
#include "model/paths.h"
#include "model/save_batch.h"
#include "model/save_file_replace.h"
#include "model/sqlite_handles.h"

namespace caldon {

namespace {

// Messages of the language file.
constexpr int kSetJournalAside = 154;
constexpr int kSwitchFromWal = 156;
constexpr int kSideFilesSetAside = 157;
constexpr int kNoKeepsTheRefusal = 158;
constexpr int kNotWhole = 159;
constexpr int kSetAsideFailed = 160;

// How many times one way in offers a way out before it only tells the refusal: each offer
// taken ends one refusal, and a journal and WAL mode are two.
constexpr int kOffers = 3;

bool IsJournalFault(const DbFault &fault) {
  return fault.kind == DbFault::Kind::JournalNamesAnother ||
         fault.kind == DbFault::Kind::JournalNotPlain;
}

// The reason a rename in the database's folder failed, in the language's words.
std::string RenameFaultReason(const AppState &state, int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return WriteFaultReason(state, WriteError::CannotCreate);
    default: return WriteFaultReason(state, WriteError::WriteFailed);
  }
}

// Nothing when the database reads whole; else the first fault an integrity check finds, in the
// database's own words. A database that does not open is told by the read that follows.
std::optional<std::string> IntegrityFault(const std::string &path) {
  DbFault fault;
  sqlite::Db db = OpenComponentDb(path, false, &fault);
  if (!db) return std::nullopt;
  sqlite3_stmt *raw = nullptr;
  if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return std::string(sqlite3_errmsg(db.get()));
  }
  sqlite::Stmt check(raw);
  if (sqlite3_step(check.get()) != SQLITE_ROW) return std::string(sqlite3_errmsg(db.get()));
  const auto *first = reinterpret_cast<const char *>(sqlite3_column_text(check.get(), 0));
  const std::string result = first ? first : "";
  if (result == "ok") return std::nullopt;
  return result;
}

// A database in WAL mode switched to the rollback journal: the file replaced whole, through
// the save machinery, by its bytes with the header switched. False when told.
bool SwitchToRollbackJournal(AppState &state, const std::string &path) {
  std::string bytes;
  if (ReadFileBytes(path, bytes) != FileStatus::Ok || !SwitchHeaderToRollbackJournal(bytes)) {
    // Changed or gone since it was looked at: the next opening looks again.
    return true;
  }
  FileBatch batch(state);
  batch.Put(path, std::move(bytes));
  return batch.Commit();
}

} // namespace

bool HasWayOut(const DbFault &fault) {
  return (IsJournalFault(fault) || fault.kind == DbFault::Kind::WalMode) && !fault.database.empty();
}

bool SwitchHeaderToRollbackJournal(std::string &bytes) {
  if (!HeaderGivesWalMode(bytes)) return false;
  bytes[18] = 1; // the file format numbers: written, read
  bytes[19] = 1;
  return true;
}

bool TellDbRefusal(AppState &state, const DbFault &fault, bool offer) {
  const TextTable &m = state.Program.Lang.Message;
  const std::string &title = state.Program.Lang.Caption[8];
  const std::string told = DbFaultMessage(state, fault);
  if (!offer || !HasWayOut(fault)) {
    state.Windows.Prompt().ShowMessage(told, title, MsgIcon::Critical);
    return false;
  }
  const bool journal = IsJournalFault(fault);
  std::vector<SetAsideEntry> plan = PlanSetAside(
      fault.database, journal ? std::vector<std::string_view>{kDbJournalSuffix}
                              : std::vector<std::string_view>{kDbWalSuffix, kDbShmSuffix});
  // A journal gone since it was refused ends the refusal by itself.
  if (journal && plan.empty()) return true;
  std::string question = told + "\r\n\r\n";
  if (journal) {
    question += FillIn(m[kSetJournalAside], {FileTitleOf(plan.front().to)});
  } else {
    question += m[kSwitchFromWal];
    std::string names;
    for (const SetAsideEntry &e : plan) names += (names.empty() ? "" : ", ") + FileTitleOf(e.to);
    if (!plan.empty()) question += "\r\n" + FillIn(m[kSideFilesSetAside], {names});
  }
  question += "\r\n" + m[kNoKeepsTheRefusal];
  if (state.Windows.Prompt().Ask(question, title, MsgIcon::Exclamation, MsgButtons::YesNo) !=
      MsgAnswer::Yes)
    return false;

  const std::string database = m[15] + fault.database + "\r\n";
  int error = 0;
  if (!SetAside(plan, error)) {
    state.Windows.Prompt().ShowMessage(
        database + FillIn(m[kSetAsideFailed], {RenameFaultReason(state, error)}), title,
        MsgIcon::Critical);
    return false;
  }
  if (!journal && !SwitchToRollbackJournal(state, fault.database)) return false;
  if (const std::optional<std::string> broken = IntegrityFault(fault.database))
    state.Windows.Prompt().ShowMessage(database + FillIn(m[kNotWhole], {*broken}), title,
                                       MsgIcon::Exclamation);
  return true;
}

bool WithDbWayOut(AppState &state, const std::function<bool(DbFault &)> &attempt) {
  for (int offers = 0;; ++offers) {
    DbFault fault;
    if (attempt(fault)) return true;
    if (!TellDbRefusal(state, fault, offers < kOffers)) return false;
  }
}

bool ReadComponentTableForUser(AppState &state, const std::string &path, ComponentTable &table) {
  return WithDbWayOut(state,
                      [&](DbFault &fault) { return ReadComponentTable(path, table, fault); });
}

} // namespace caldon
