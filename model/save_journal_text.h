#pragma once
// Part of the save machinery: the text of a save set's journal and the names it goes by. What
// a journal holds is written here and read back here; where it lies and how it is held while
// its save runs is model/save_journal, what a completion does with it model/save_set.
//
// A journal is a head (a header line, the process of the save, the number of entries), one
// line per file of the set (the file's real folder, its temporary, the file, and the file as it
// stood before; paths escaped so that each stays on its line) and, once every entry is in and
// the set is committed, an end line with a checksum of all before it. A journal without that
// line, or whose line does not match, is damaged and never followed.
//
// Names in the journal folder: "save." + the process id + "." + six characters + ".journal",
// with ".told" before the suffix once the user was told that its set could not finish, and
// ".new" after it while it is written (not yet committed). The earlier versions kept a journal
// beside the files of its set: ".caldon-save." + the process id + ".journal".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/save_pinned_folder.h"

namespace caldon {

// The entry of one file of a set.
struct JournalEntry {
  std::string folder; // the real path of the files' folder
  std::string temporary, file;
  FileState before; // the file as it stood before the set
};

// The whole text of a committed journal of the process `pid`.
std::string SaveJournalText(long pid, const std::vector<JournalEntry> &entries);
// The name a journal of the process gets in the journal folder (with `tag` for the six
// characters that keep it apart from the others).
std::string JournalFileName(long pid, std::string_view tag);
inline constexpr const char *kJournalSuffix = ".journal";
// Added to the name of a journal while it is written, until its commit.
inline constexpr std::string_view kJournalBeingWritten = ".new";

// The pieces of a journal's text as a save writes them one at a time: the head (the process
// and the number of entries), one entry's line, and the end line that commits `text`.
std::string JournalHead(long pid, std::size_t count);
std::string EntryLine(const JournalEntry &e);
std::string EndLine(std::string_view text);

// The entries of a journal's text; nothing when the text is damaged (a wrong header, owner,
// count or checksum, an entry that does not read).
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text);
// The entries that can still be read from a damaged journal, so that its temporaries can go.
std::vector<JournalEntry> LooseEntries(std::string_view text);
// True for an entry whose folder is a real path and whose temporary is one of the program's,
// beside its file and named after it.
bool PlausibleEntry(const JournalEntry &e);

// True for the name of a journal: "save." ... ".journal", or ".journal.new" for one being
// written; `told` when the user was told that it could not finish.
bool IsJournalName(std::string_view name, bool &beingWritten, bool &told);
// The name of the journal `name` (a committed one, not yet told) once the user was told.
std::string ToldJournalName(std::string_view name);
// True for a journal of the earlier versions, which lay in a folder that held every file of
// its set: ".caldon-save." + the process id + ".journal", with ".new" while it was written.
bool IsEarlierJournal(std::string_view name, long &pid);

} // namespace caldon
