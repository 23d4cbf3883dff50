#pragma once
// Pieces shared by the readers and writers of the data files: messages about a file, the check
// of file names stored in files, writes to several files in one pass, and the item reader of
// the comma-separated element and scan lines.
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/keyed_file.h"
#include "model/save_set.h"

namespace caldon {

struct AppState;

// The Dutch text for language 1 (and 0), the English text for every other language.
std::string Say(const AppState &state, std::string_view dutch, std::string_view english);

// The reason for a count outside 0 to max: "<name> (<count>) does not fit 0 to <max>." in the
// language's words.
std::string CountRangeReason(const AppState &state, std::string_view dutchName,
                             std::string_view englishName, std::string_view count, int max);

// A value of a file as a message quotes it: trimmed, and cut to 24 characters with "..." after
// a longer one, so that a damaged file cannot flood a message.
std::string QuotedValue(std::string_view text);

// A message box about a file: Message(n) followed directly by the path, then, on a line of its
// own, the detail when there is one; title Caption(8), critical icon.
void ShowFileMessage(AppState &state, int message, std::string_view path,
                     std::string_view detail = {});

// The loaded documents, the data derived from the mesh and the file paths as they stood when
// it was made. A read that fails puts them back, so that a refused or half-read file changes
// nothing that was loaded.
class LoadedRecords {
public:
  explicit LoadedRecords(AppState &state);
  ~LoadedRecords();
  LoadedRecords(const LoadedRecords &) = delete;
  LoadedRecords &operator=(const LoadedRecords &) = delete;
  void Restore();

private:
  AppState &state_;
  struct Copy;
  std::unique_ptr<Copy> copy_;
};

// The check of a data file read whole before anything is replaced: nothing when it fits, else
// the reason.
using DataFileCheck = std::optional<std::string> (*)(const AppState &, const KeyedFileReader &);
// The reader of a data file's sections.
using DataFileRead = bool (*)(AppState &, std::string_view, const KeyedFileReader &);

// Opens a data file and reads it with `read` once every check has passed it. Saves that were
// cut off are completed first; a file of a set that could not be completed is read after a
// message that its files may not belong together. A file that cannot
// be read, or that a check refuses, gets Message(48) with the path (and the reason) and nothing
// is read; false then. A read that fails (its reader has shown why) leaves every loaded record
// as it was before it.
bool ReadDataFile(AppState &state, std::string_view path, DataFileRead read,
                  std::initializer_list<DataFileCheck> checks = {});

// True for a bare file name: not blank, not "." or "..", no folder separator, no control
// character ("a..b.pdx" is one). Names that files store must be bare, so that nothing is read
// or written outside the data folder because a file said so.
bool IsBareFileName(std::string_view name);

// The path of a file in a sub-folder of the data folder; the sub-folder and the file are found
// in any letter case when they exist (files made on other systems).
std::string DataFilePath(std::string_view datapath, std::string_view folder, std::string_view name);

// True when the extension (any letter case) is that of a keyed product file ("pdx", "pck"):
// a product file into which product keys may be written.
bool IsKeyedProductFile(std::string_view path);

// The reason of a write fault in the language's words.
std::string WriteFaultReason(const AppState &state, WriteError error);

// The folder of the save journals: Paths.JournalDir, else the user's own (SaveJournalFolder).
std::string JournalFolderOf(const AppState &state);
// Completes what saves that were cut off left behind (see CompleteInterruptedSaves). A set
// that cannot finish is reported once, in a message that names the files that may not belong
// together and the folder that refused. The sets that are still unfinished.
std::vector<UnfinishedSave> FinishInterruptedSaves(AppState &state);
// At the start, before a project is opened: the same, and the stale temporaries of the data
// folder, its part folders and the program's settings folder removed.
void FinishInterruptedSavesAtStart(AppState &state);

// Several files saved as one: one keyed-file writer per file (the same file, however spelled,
// gets the same writer); each file's new content is built once, as after the same writes one
// key at a time. A file given in the data folder must stay in it once its links are followed
// (see ResolveSaveTarget); the first look at a file completes the saves that were cut off
// (see FinishInterruptedSaves) and clears the stale temporaries of its folder. Commit replaces the
// files whose content changed as one set (see ReplaceFiles): a failure or a kill leaves them all
// old or all new, unless a rename itself fails part-way, and then the message names the files that
// were saved and those that were not.
class FileBatch {
public:
  explicit FileBatch(AppState &state) : state_(state) {}
  KeyedFileWriter &For(std::string_view path);
  // The whole new content of a file that is no keyed file (a report).
  void Put(std::string_view path, std::string bytes);
  // Saves every file; false when one failed. A failure shows one message: Message(27) with the
  // file at fault and why, and, for several files, which were saved and which were not.
  bool Commit();

private:
  struct Entry {
    std::string key;
    std::unique_ptr<KeyedFileWriter> writer; // none for a file given whole
    std::string path, bytes;
  };
  Entry &Find(std::string_view path);
  AppState &state_;
  std::vector<Entry> entries_;
  bool completed_ = false; // the saves cut off were completed before the first file was read
};

// Items of comma-separated lines, read as the element, scan and ASCII product lines are
// written: an item ends at a comma or at the end of a line, blanks before an item are skipped
// and blanks after it dropped, an item in double quotes runs to the closing quote. A comma at
// the end of a line leaves an empty item there. Items run on over line ends.
class ItemReader {
public:
  ItemReader(const std::vector<std::string> &lines, std::size_t firstLine)
      : lines_(lines), line_(firstLine) {}
  // The next item, or nothing at the end of the input. With `number`, the item also ends at a
  // blank (numbers may be separated by blanks) and a comma at the end of a line is passed over.
  std::optional<std::string> Next(bool number = false);
  // True when nothing but blanks and empty lines is left.
  bool AtEnd() const;

private:
  const std::vector<std::string> &lines_;
  std::size_t line_;
  std::size_t col_ = 0;
  bool afterComma_ = false;
};

// A text for one field of a comma-separated line: CR and LF become blanks, "," becomes ";" and
// a double quote a single one, so that the line reads back into the same fields.
std::string ListField(std::string_view text);
// A one-character field of such a line: a character that would break the line (",", a double
// quote, a control character) becomes a blank.
std::string ListChar(const std::string &ch);

} // namespace caldon
