/*
 * Reads data files so that a refused or failed read leaves the loaded state as it was, and holds
 * small helpers that the file readers and writers share. ReadDataFile finishes pending saves,
 * opens the file in a KeyedFileReader and runs the checks in order. Only after that does it take a
 * LoadedRecords snapshot of the documents, mesh data and paths, which it restores when the reader
 * returns false. ItemReader walks comma-separated items over a vector of lines with a line and
 * column cursor, while ListField and ListChar turn texts into fields that such lines read back.
 */
#include "model/file_common.h"

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/paths.h"
#include "model/save_batch.h"
#include "model/text_util.h"

namespace caldon {

// The members are held by value, so making a Copy copies the three parts of the state, and Restore
// can assign them back any number of times.
struct LoadedRecords::Copy {
  Documents doc;
  MeshData mesh;
  ProgramPaths paths;
};

LoadedRecords::LoadedRecords(AppState &state)
    : state_(state), copy_(new Copy{state.Doc, state.Mesh, state.Paths}) {}

LoadedRecords::~LoadedRecords() = default;

void LoadedRecords::Restore() {
  state_.Doc = copy_->doc;
  state_.Mesh = copy_->mesh;
  state_.Paths = copy_->paths;
}

bool ReadDataFile(AppState &state, std::string_view path, DataFileRead read,
                  std::initializer_list<DataFileCheck> checks) {
  // The plain function is wrapped in a DataFileReader so that both overloads share one path.
  return ReadDataFile(state, path, DataFileReader(read), checks);
}

bool ReadDataFile(AppState &state, std::string_view path, const DataFileReader &read,
                  std::initializer_list<DataFileCheck> checks) {
  // This runs before the file is opened, so that the checks and the read see the completed file
  // and not one that a cut-off save left behind.
  FinishSavesBeforeReading(state, path);
  KeyedFileReader reader(state, std::string(path));
  if (reader.Failed()) {
    ShowFileMessage(state, 48, path);
    return false;
  }
  // Checks run in list order, and the first one that gives a reason stops the read before any
  // state is copied or changed.
  for (const DataFileCheck check : checks) {
    if (const auto reason = check(state, reader)) {
      ShowFileMessage(state, 48, path, *reason);
      return false;
    }
  }
  LoadedRecords before(state);
  if (read(state, path, reader)) return true;
  // The reader may have replaced some records before it failed; the snapshot puts all three parts
  // back.
  before.Restore();
  return false;
}

bool IsBareFileName(std::string_view name) {
  if (IsBlank(name) || name == "." || name == "..") return false;
  if (name.find_first_of("/\\") != std::string_view::npos) return false;
  // The byte is read unsigned, so UTF-8 bytes from 0x80 up pass and only control bytes and DEL
  // refuse the name.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

std::string DataFilePath(std::string_view datapath, std::string_view folder,
                         std::string_view name) {
  // The folder is looked up under the data path first, then the name under that result.
  return FindNoCase(FindNoCase(datapath, folder), name);
}

bool IsKeyedProductFile(std::string_view path) {
  // Letter case is ignored by upper-casing first: "Plan.Pdx" gives "PDX".
  const std::string ext = ToUpperAscii(ExtensionOf(path));
  return ext == "PDX" || ext == "PCK";
}

// ---- ItemReader --------------------------------------------------------------------------

namespace {
bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }
} // namespace

// Each call skips blanks and empty lines, reads one item, then consumes the comma after it;
// afterComma_ remembers that comma so that a line end right behind it gives an empty text item.
// For the lines `"ab" x, 7,` and `9` in text mode, the calls give "ab" (PassedOver "x"), "7", ""
// and "9"; with number set, the third call skips the line end and gives "9".
std::optional<std::string> ItemReader::Next(bool number) {
  // Find the start of the next item.
  for (;;) {
    if (line_ >= lines_.size()) return std::nullopt;
    const std::string &s = lines_[line_];
    while (col_ < s.size() && IsBlankChar(s[col_])) ++col_;
    if (col_ < s.size()) break;
    if (afterComma_ && !number) { // "...," at the end of a line: an empty text item
      afterComma_ = false;
      ++line_;
      col_ = 0;
      return std::string();
    }
    ++line_;
    col_ = 0;
  }
  afterComma_ = false;
  passedOver_.clear();
  const std::string &s = lines_[line_];
  std::string item;
  if (s[col_] == '"') {
    const auto close = s.find('"', col_ + 1);
    // A quote with no closing partner takes the rest of the line as the item.
    if (close == std::string::npos) {
      item = s.substr(col_ + 1);
      col_ = s.size();
    } else {
      item = s.substr(col_ + 1, close - col_ - 1);
      col_ = close + 1;
      // Anything up to the next comma after the closing quote is passed over.
      const std::size_t from = col_;
      while (col_ < s.size() && s[col_] != ',') ++col_;
      passedOver_ = TrimBlanks(std::string_view(s).substr(from, col_ - from));
    }
  } else {
    std::size_t end = col_;
    while (end < s.size() && s[end] != ',' && !(number && IsBlankChar(s[end]))) ++end;
    item = std::string(TrimRightBlanks(std::string_view(s).substr(col_, end - col_)));
    col_ = end;
  }
  while (col_ < s.size() && IsBlankChar(s[col_])) ++col_;
  if (col_ < s.size() && s[col_] == ',') {
    ++col_;
    afterComma_ = true;
  } else if (col_ >= s.size()) {
    ++line_;
    col_ = 0;
  }
  return item;
}

bool ItemReader::AtEnd() const {
  for (std::size_t l = line_; l < lines_.size(); ++l) {
    const std::string &s = lines_[l];
    for (std::size_t c = (l == line_ ? col_ : 0); c < s.size(); ++c)
      if (!IsBlankChar(s[c])) return false;
  }
  return true;
}

// Example: `a,"b"` becomes `a;'b'`.
std::string ListField(std::string_view text) {
  std::string r(text);
  for (auto &c : r) {
    if (c == '\r' || c == '\n')
      c = ' ';
    else if (c == ',')
      c = ';';
    else if (c == '"')
      c = '\'';
  }
  return r;
}

std::string ListChar(const std::string &ch) {
  // Only a one-byte text is checked; longer texts, such as one multi-byte UTF-8 character, pass as
  // they are, and an empty text becomes a blank.
  if (ch.size() == 1) {
    const auto u = static_cast<unsigned char>(ch[0]);
    if (ch[0] == ',' || ch[0] == '"' || u < 0x20 || u == 0x7f) return " ";
  }
  return ch.empty() ? std::string(" ") : ch;
}

} // namespace caldon
