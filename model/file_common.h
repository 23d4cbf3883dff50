#pragma once
// Pieces shared by the readers and writers of the data files: a data file read whole and
// checked before anything is replaced, the check of file names stored in files, and the item
// reader of the comma-separated element and scan lines. Saving is in model/save_batch.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/keyed_file.h"

namespace caldon {

struct AppState;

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
// The reader of a data file's sections: a function, or one that carries something of its own
// (what the read noted on its way).
using DataFileRead = bool (*)(AppState &, std::string_view, const KeyedFileReader &);
using DataFileReader = std::function<bool(AppState &, std::string_view, const KeyedFileReader &)>;

// Opens a data file and reads it with `read` once every check has passed it. Saves that were
// cut off are completed first; a file of a set that could not be completed is read after a
// message that its files may not belong together. A file that cannot
// be read, or that a check refuses, gets Message(48) with the path (and the reason) and nothing
// is read; false then. A read that fails (its reader has shown why) leaves every loaded record
// as it was before it.
bool ReadDataFile(AppState &state, std::string_view path, DataFileRead read,
                  std::initializer_list<DataFileCheck> checks = {});
bool ReadDataFile(AppState &state, std::string_view path, const DataFileReader &read,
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
  // The text that followed the closing quote of the last item, up to the comma that ended it,
  // without its blanks: an item in double quotes ends at its closing quote and this text is
  // passed over. Empty for an item without quotes.
  const std::string &PassedOver() const { return passedOver_; }
  // True when nothing but blanks and empty lines is left.
  bool AtEnd() const;

private:
  const std::vector<std::string> &lines_;
  std::size_t line_;
  std::size_t col_ = 0;
  bool afterComma_ = false;
  std::string passedOver_;
};

// A text for one field of a comma-separated line: CR and LF become blanks, "," becomes ";" and
// a double quote a single one, so that the line reads back into the same fields.
std::string ListField(std::string_view text);
// A one-character field of such a line: a character that would break the line (",", a double
// quote, a control character) becomes a blank.
std::string ListChar(const std::string &ch);

} // namespace caldon
