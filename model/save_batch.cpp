/*
 * Saves several files as one set and completes saves that were cut off. FileBatch keeps one entry
 * per normalized path, each holding either a keyed-file writer or whole bytes. The first new entry
 * completes interrupted saves, and every new entry sweeps its folder's stale temporaries. Commit
 * builds each file's content, resolves where it may be written, drops files whose bytes are
 * unchanged and hands the rest to ReplaceFiles with the journal folder, then names what was and
 * was not saved. The free functions report unfinished sets through the state's prompt and record
 * them in UnfinishedSavesTold, so a set is told of once per run.
 */
#include "model/save_batch.h"

#include <climits>
#include <cstdlib>

#include <algorithm>
#include <filesystem>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/paths.h"
#include "model/save_target.h"
#include "model/text_util.h"
#include "model/user_folders.h"

namespace caldon {

// An empty JournalDir falls back to the user's own journal folder; WriteFaultReason tests this
// result for empty to tell of a missing home folder.
std::string JournalFolderOf(const AppState &state) {
  return state.Paths.JournalDir.empty() ? SaveJournalFolder() : state.Paths.JournalDir;
}

namespace {
// Puts each file on its own line after CRLF, indented four blanks, so the list can follow a
// sentence of a message directly; an empty list gives an empty string.
std::string FileList(const std::vector<std::string> &files) {
  std::string list;
  for (const std::string &f : files) list += "\r\n    " + f;
  return list;
}
} // namespace

namespace {

// FinishInterruptedSaves; at the start also a word when the journal folder cannot be used.
std::vector<UnfinishedSave> FinishSaves(AppState &state, bool atStart) {
  const std::string journals = JournalFolderOf(state);
  CompletedSaves done = CompleteInterruptedSaves(journals);
  ProgramState &program = state.Program;
  // The refused-journals word and the refused-folder word share one flag, so at most one of them
  // is shown per run, whichever comes first; the second is given only at the start.
  if (done.journalsRefused && !program.RefusedJournalsTold) {
    program.RefusedJournalsTold = true;
    state.Windows.Prompt().ShowMessage(
        Say(state,
            "Een opslag die werd afgebroken wacht: de map van de opslagjournalen (" + journals +
                ") is niet van deze gebruiker alleen (een koppeling, een andere eigenaar, of "
                "anderen mogen erin schrijven), en wat erin ligt wordt niet gelezen.\r\nDe "
                "bestanden van die opslag horen mogelijk niet bij elkaar. De opslag wordt "
                "afgemaakt zodra de map weer van deze gebruiker alleen is.",
            "A save that was cut off waits: the folder of the save journals (" + journals +
                ") is not this user's alone (a link, another owner, or others may write to "
                "it), and what lies in it is not read.\r\nThe files of that save may not "
                "belong together. The save is completed as soon as the folder is this user's "
                "alone again."),
        program.Lang.Caption[8], MsgIcon::Critical);
  } else if (atStart && done.folderRefused && !program.RefusedJournalsTold) {
    // Nothing in it is known to be this user's: no save is said to wait. A save that needs the
    // folder says so itself.
    program.RefusedJournalsTold = true;
    ShowFileMessage(state, 76, journals, program.Lang.Message[77]);
  }
  // Sets told of before are skipped; every other set is recorded in UnfinishedSavesTold before its
  // message is shown, which is what lets FinishSavesBeforeReading avoid naming it again.
  for (const UnfinishedSave &set : done.unfinished) {
    if (set.toldBefore) continue;
    program.UnfinishedSavesTold.push_back(set.files);
    // An empty folder means a temporary of the set has vanished, so the set cannot be finished; a
    // named folder means writing there failed, and the message says the save is retried.
    const std::string text =
        set.folder.empty()
            ? Say(state,
                  "Een opslag die werd afgebroken kon niet worden afgemaakt: een tijdelijk "
                  "bestand ervan is verdwenen.\r\nDeze bestanden horen mogelijk niet bij "
                  "elkaar:",
                  "A save that was cut off could not be completed: one of its temporary files "
                  "has gone.\r\nThese files may not belong together:") +
                  FileList(set.files)
            : Say(state,
                  "Een opslag die werd afgebroken kon niet worden afgemaakt: in de map " +
                      set.folder +
                      " kon niet worden geschreven.\r\nDeze bestanden horen mogelijk niet bij "
                      "elkaar:",
                  "A save that was cut off could not be completed: the folder " + set.folder +
                      " could not be written to.\r\nThese files may not belong together:") +
                  FileList(set.files) +
                  Say(state, "\r\nDe opslag wordt afgemaakt zodra dat weer kan.",
                      "\r\nThe save is completed as soon as that is possible again.");
    state.Windows.Prompt().ShowMessage(text, state.Program.Lang.Caption[8], MsgIcon::Critical);
  }
  // Only sets with a folder are returned, as those remain to be completed; the sets moved out of
  // done here are not used afterwards.
  std::vector<UnfinishedSave> unfinished;
  for (UnfinishedSave &set : done.unfinished)
    if (!set.folder.empty()) unfinished.push_back(std::move(set));
  return unfinished;
}

} // namespace

std::vector<UnfinishedSave> FinishInterruptedSaves(AppState &state) {
  return FinishSaves(state, false);
}

void FinishSavesBeforeReading(AppState &state, std::string_view path) {
  const std::vector<UnfinishedSave> unfinished = FinishInterruptedSaves(state);
  const std::string native = NativePath(path);
  RemoveStaleTemporaries(FolderOf(native), JournalFolderOf(state));
  // A set that this run has told of (just now, or at its start) is not told of twice.
  const auto &told = state.Program.UnfinishedSavesTold;
  // The file is compared by its real path with the file lists of the unfinished sets; when
  // realpath fails, for instance for a file that is not there, no word is given.
  char real[PATH_MAX];
  if (::realpath(native.c_str(), real) != nullptr) {
    for (const UnfinishedSave &set : unfinished) {
      // A set already in the told list is skipped, and that list includes every set
      // FinishInterruptedSaves reported just above; a set that does not hold this file is skipped
      // too.
      if (std::find(told.begin(), told.end(), set.files) != told.end() ||
          std::find(set.files.begin(), set.files.end(), std::string(real)) == set.files.end())
        continue;
      state.Windows.Prompt().ShowMessage(
          Say(state,
              "Dit bestand hoort bij een opslag die niet kon worden afgemaakt; deze bestanden "
              "horen mogelijk niet bij elkaar:",
              "This file belongs to a save that could not be completed; these files may not "
              "belong together:") +
              FileList(set.files),
          state.Program.Lang.Caption[8], MsgIcon::Exclamation);
      // Shows one message at most, for the first set that matches.
      break;
    }
  }
}

void FinishInterruptedSavesAtStart(AppState &state) {
  // The returned sets are not needed here, because every set not told of before has just been
  // reported.
  FinishSaves(state, true);
  const std::string journals = JournalFolderOf(state);
  // The program's settings file is written beside the other files of its folder.
  if (!IsBlank(state.Paths.WinDir)) RemoveStaleTemporaries(state.Paths.WinDir, journals);
  const std::string &data = state.Paths.Datapath;
  // Without a data folder, neither it nor its part folders are swept.
  if (IsBlank(data)) return;
  RemoveStaleTemporaries(data, journals);
  // Each part folder is looked up by name, without regard to case, inside the data folder.
  for (const char *part : {kProductFolder, kProcesFolder, kCalcFolder, kReportFolder})
    RemoveStaleTemporaries(FindNoCase(data, part), journals);
}

// ---- FileBatch ---------------------------------------------------------------------------

namespace {
// Entries are keyed by their absolute, lexically normal path: "data/./a/../b.txt" taken from
// /home/u gives /home/u/data/b.txt. Links are not resolved here. When the absolute path cannot be
// formed, the given path is normalized as it stands.
std::string NormalPath(std::string_view path) {
  std::error_code ec;
  std::filesystem::path p(NativePath(path));
  std::filesystem::path abs = std::filesystem::absolute(p, ec);
  if (ec) abs = p;
  return abs.lexically_normal().string();
}
} // namespace

// Searches the entries one by one for the key. A blank path gets the empty key, so all blank paths
// share one entry and no folder is swept for it.
FileBatch::Entry &FileBatch::Find(std::string_view path) {
  const std::string key = IsBlank(path) ? std::string() : NormalPath(path);
  for (Entry &e : entries_)
    if (e.key == key) return e;
  // What saves that were cut off left behind is completed before a file is read, and the
  // file's folder cleared of stale temporaries.
  if (!completed_) {
    // Runs once per batch, on the first path not seen before, so later calls of Find do not repeat
    // it.
    FinishInterruptedSaves(state_);
    completed_ = true;
  }
  if (!key.empty()) RemoveStaleTemporaries(FolderOf(key), JournalFolderOf(state_));
  // The entry keeps the path as given; Commit uses that path both for resolving and in its
  // messages.
  entries_.push_back(Entry{key, nullptr, std::string(path), std::string()});
  return entries_.back();
}

KeyedFileWriter &FileBatch::For(std::string_view path) {
  Entry &e = Find(path);
  // The writer is made on first use and then kept, so every key written for one file goes through
  // the same writer.
  if (!e.writer) e.writer = std::make_unique<KeyedFileWriter>(state_, e.path);
  return *e.writer;
}

void FileBatch::Put(std::string_view path, std::string bytes) {
  Entry &e = Find(path);
  // Dropping the writer makes the given bytes the whole content at Commit; a later For on the same
  // path makes a fresh writer.
  e.writer.reset();
  e.bytes = std::move(bytes);
}

// Gives the same reasons as WriteErrorText, but in the state's language and with the journal
// folder named where it matters.
std::string WriteFaultReason(const AppState &state, WriteError error) {
  switch (error) {
    case WriteError::None: return std::string();
    case WriteError::NoFileName:
      return Say(state, "Er is geen bestandsnaam opgegeven.", "No file name was given.");
    case WriteError::NotAFile:
      return Say(state, "Dit is geen gewoon bestand.", "This is not an ordinary file.");
    case WriteError::ReadOnly:
      return Say(state, "Het bestand is alleen-lezen.", "The file is read-only.");
    case WriteError::CannotCreate:
      return Say(state, "De map bestaat niet of er mag niet in geschreven worden.",
                 "The folder does not exist or may not be written to.");
    case WriteError::WriteFailed:
      return Say(state, "Het bestand kon niet worden geschreven (is de schijf vol?).",
                 "The file could not be written (is the disk full?).");
    case WriteError::Unreadable:
      return Say(state, "Het bestand kon niet worden gelezen.", "The file could not be read.");
    case WriteError::OutsideFolder:
      return Say(state,
                 "Het bestand of zijn map ligt buiten de gegevensmap (een koppeling naar "
                 "elders); er is niets opgeslagen.",
                 "The file or its folder lies outside the data folder (a link to elsewhere); "
                 "nothing has been saved.");
    case WriteError::BrokenLink:
      return Say(state,
                 "Het bestand is een koppeling naar iets dat niet bestaat; er is niets "
                 "opgeslagen.",
                 "The file is a link to something that does not exist; nothing has been saved.");
    case WriteError::JournalNotWritten:
      return Say(state,
                 "Het opslagjournaal kon niet worden geschreven in de map " +
                     JournalFolderOf(state) + " (is de schijf vol?); er is niets opgeslagen.",
                 "The save journal could not be written in the folder " + JournalFolderOf(state) +
                     " (is the disk full?); nothing has been saved.");
    case WriteError::JournalUnusable:
      // An empty journal folder means that neither JournalDir nor the user's own folder is known.
      if (JournalFolderOf(state).empty())
        return Say(state,
                   "Er is geen map voor de opslagjournalen: de thuismap van deze gebruiker is "
                   "niet bekend; er is niets opgeslagen.",
                   "There is no folder for the save journals: this user's home folder is not "
                   "known; nothing has been saved.");
      return Say(state,
                 "De map van de opslagjournalen (" + JournalFolderOf(state) +
                     ") kon niet worden gemaakt of is niet van deze gebruiker alleen; er is "
                     "niets opgeslagen.",
                 "The folder of the save journals (" + JournalFolderOf(state) +
                     ") could not be made or is not this user's alone; nothing has been saved.");
  }
  // Reached only for a value outside the enum's named cases.
  return std::string();
}

bool FileBatch::Commit() {
  // The new content of every file that was written to, at the file's real path.
  std::vector<std::string> paths;
  std::vector<SaveItem> items;
  std::string faultPath;
  WriteError fault = WriteError::None;
  // Each entry goes one of four ways: skipped when unchanged, recorded as the fault, dropped when
  // the file already holds the bytes, or queued as an item. Until a fault, paths and items stay in
  // step, so an index into items is also an index into paths.
  for (Entry &e : entries_) {
    std::string bytes = std::move(e.bytes);
    bool changed = true;
    WriteError error = WriteError::None;
    // A file given whole counts as built; for a writer, Content fills bytes and reports through
    // error and changed. A failed build leaves real empty below, so its error becomes the fault.
    const bool built = !e.writer || e.writer->Content(bytes, error, changed);
    if (!changed) continue;
    paths.push_back(e.path); // every file of the save, for the message
    // After the first fault the remaining changed files are only listed, not resolved, so the
    // message can name them as not saved.
    if (fault != WriteError::None) continue;
    std::optional<std::string> real;
    // ResolveSaveTarget resolves the file against the data folder; when it gives nothing it has
    // set error, which becomes the fault.
    if (built) real = ResolveSaveTarget(state_.Paths.Datapath, e.path, error);
    if (!real) {
      fault = error;
      faultPath = e.path;
      continue;
    }
    // A file that would get the bytes it holds is left alone.
    std::string old;
    // A file that cannot be read is written again in full.
    if (ReadFileBytes(*real, old) == FileStatus::Ok && old == bytes) {
      paths.pop_back();
      continue;
    }
    items.push_back({*real, std::move(bytes)});
  }
  // The batch is empty after Commit whatever the outcome, so a failed save has to be built again.
  entries_.clear();

  std::vector<bool> saved(paths.size(), false);
  if (fault == WriteError::None) {
    std::size_t at = 0;
    // at reports the item that failed. Because paths and items match one to one when no earlier
    // fault was found, paths[at] names that file. saved marks the items that were replaced.
    fault = ReplaceFiles(JournalFolderOf(state_), items, saved, at);
    if (fault != WriteError::None) faultPath = paths[at];
  }
  if (fault == WriteError::None) return true;

  std::string detail = WriteFaultReason(state_, fault);
  const bool any = std::find(saved.begin(), saved.end(), true) != saved.end();
  // A single file with nothing saved gets only the reason. Otherwise the lists are shown: for
  // three files with only the first saved, Saved lists one and Not saved lists two.
  if (paths.size() > 1 || any) {
    std::string done, notDone;
    for (std::size_t i = 0; i < paths.size(); ++i)
      (saved[i] ? done : notDone) += "\r\n    " + paths[i];
    if (!any)
      detail += Say(state_, "\r\nGeen van deze bestanden is opgeslagen:",
                    "\r\nNone of these files has been saved:") +
                notDone;
    else
      detail += Say(state_, "\r\nOpgeslagen:", "\r\nSaved:") + done +
                Say(state_, "\r\nNiet opgeslagen:", "\r\nNot saved:") + notDone;
  }
  ShowFileMessage(state_, 27, faultPath, detail);
  return false;
}

} // namespace caldon
