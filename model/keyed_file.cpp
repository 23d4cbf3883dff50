/*
 * Reads and writes keyed text files in two ways: the program's own line format and a profile
 * service. FindKeyValue and ApplyKeyWrite work on lines held in memory. ReadIniValue and
 * KeyedFileReader look values up with FindKeyValue. KeyedFileWriter reads the file at its first
 * edit, runs ApplyKeyWrite for each Write, and replaces the file once in Commit. ProfileFile
 * parses lines into entries with first-match indexes, which ApplyProfileWrite's edits are checked
 * against. Every fault goes through ShowIniError to a message box.
 */
#include "model/keyed_file.h"

#include "model/app_state.h"
#include "model/paths.h"
#include "model/text_util.h"

namespace caldon {

// ---- The program's own format ------------------------------------------------------------

bool IsSectionHeader(std::string_view line, std::string_view section) {
  const std::string_view t = TrimBlanks(line);
  const std::string_view name = TrimBlanks(section);
  // The size test asks for exactly "[" + name + "]" after trimming: " [Proces] " trims to
  // "[Proces]", 8 = 6 + 2, so it matches, but "[Proces]x" does not.
  return t.size() == name.size() + 2 && t.front() == '[' && t.back() == ']' &&
         EqualsNoCase(t.substr(1, name.size()), name);
}

bool EndsSection(std::string_view line) {
  // The line is not trimmed, so " [B]" with a leading blank does not end a section, and a line
  // such as "[x]=1" counts as a key line.
  return !line.empty() && line[0] == '[' && line.find('=') == std::string_view::npos;
}

// Only the first header of the section is searched; lines without "=" (blank lines, say) are
// passed over until a section end.
std::string FindKeyValue(const std::vector<std::string> &lines, std::string_view section,
                         std::string_view key, std::string_view defaultValue) {
  std::string result(defaultValue);
  std::size_t i = 0;
  bool found = false;
  for (; i < lines.size(); ++i) {
    if (IsSectionHeader(lines[i], section)) {
      found = true;
      // Step past the header so the key search starts on the first line of the section.
      ++i;
      break;
    }
  }
  const std::string_view wanted = TrimBlanks(key);
  // A blank key, or a section not found, leaves the default.
  if (found && !wanted.empty()) {
    for (; i < lines.size(); ++i) {
      const std::string &line = lines[i];
      const auto eq = line.find('=');
      if (eq == std::string::npos) {
        if (EndsSection(line)) break;
        continue;
      }
      // The text before "=" is compared without trimming, so "Fasen =3" does not match the key
      // "Fasen".
      if (EqualsNoCase(std::string_view(line).substr(0, eq), wanted)) {
        // Everything after the first "=" is the value: "a=b=c" gives "b=c".
        result = line.substr(eq + 1);
        break;
      }
    }
  }
  // The default is left-trimmed as well, so a default of " x" comes back as "x".
  return std::string(TrimLeftBlanks(result));
}

std::string OneLine(std::string_view text) {
  std::string r(text);
  // Each CR or LF becomes exactly one blank, so the length stays the same: "a\r\nb" gives "a  b".
  for (auto &c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

void ApplyKeyWrite(std::vector<std::string> &lines, std::string_view section, std::string_view key,
                   std::string_view value) {
  std::vector<std::string> out;
  out.reserve(lines.size() + 4);
  std::size_t i = 0;
  bool headerFound = false;
  std::string header;
  // Lines before the first header of the section are copied unchanged; the header is kept aside so
  // it can be written back or left out.
  for (; i < lines.size(); ++i) {
    if (IsSectionHeader(lines[i], section)) {
      header = lines[i];
      headerFound = true;
      ++i;
      break;
    }
    out.push_back(lines[i]);
  }
  const std::string_view wanted = TrimBlanks(key);
  if (!wanted.empty()) {
    if (headerFound) {
      out.push_back(header);
    } else {
      // A new section goes to the end after two empty lines; empty lines left at the end by an
      // earlier removal do not add up.
      while (!out.empty() && out.back().empty()) out.pop_back();
      out.emplace_back();
      out.emplace_back();
      out.push_back("[" + std::string(section) + "]");
    }
    std::string held;
    bool holding = false;
    // Here the text before "=" is trimmed before the comparison, so " Fasen = 3" is replaced by a
    // write of "Fasen".
    for (; i < lines.size(); ++i) {
      const std::string &line = lines[i];
      const auto eq = line.find('=');
      if (eq != std::string::npos) {
        if (EqualsNoCase(TrimBlanks(std::string_view(line).substr(0, eq)), wanted)) {
          // The new line goes where the old one stood, because everything before it is already in
          // `out`.
          ++i; // the old line is dropped
          break;
        }
      } else if (EndsSection(line)) {
        held = line;
        holding = true;
        ++i;
        break;
      }
      out.push_back(line);
    }
    // A blank value pushes nothing, and that is how an existing key line is removed.
    if (!IsBlank(value)) out.push_back(OneLine(key) + "=" + OneLine(value));
    if (holding) out.push_back(held);
  } else if (headerFound) {
    while (i < lines.size() && !EndsSection(lines[i])) ++i;
  }
  // The remaining lines are copied as they are. With a blank key and the section found, `i` stands
  // at the next section end, so the header and its lines are left out. With the section not found,
  // nothing is left to copy and the lines stay as they were.
  for (; i < lines.size(); ++i) out.push_back(lines[i]);
  lines = std::move(out);
}

// ---- Program's reader and writer --------------------------------------------------------

namespace {
void ShowIniError(AppState &state, std::string_view phrase, std::string_view path,
                  std::string_view section, std::string_view key, const std::string &reason = "") {
  std::string text =
      std::string(phrase) + std::string(path) + "/" + std::string(section) + "/" + std::string(key);
  // The reason, when given, goes on a second line of the message.
  if (!reason.empty()) text += "\r\n" + reason;
  state.Windows.Prompt().ShowMessage(text, "Foutmelding", MsgIcon::Critical);
}
const std::string kUnreadable = WriteErrorText(WriteError::Unreadable);
constexpr std::string_view kReadFault = "Fout bij lezen Inifile/Sectie/Key :";
constexpr std::string_view kWriteFault = "Fout bij schrijven Inifile/Sectie/Key :";
constexpr std::string_view kNoSection = "Geen sectienaam opgegeven :";
constexpr std::string_view kNoPath = "Geen INI filenaam opgegeven :";
} // namespace

// Existence is checked first, so a missing file gives the default unchanged, with no message even
// when the section is blank.
std::string ReadIniValue(AppState &state, std::string_view path, std::string_view section,
                         std::string_view key, std::string_view defaultValue) {
  if (!FileExists(path)) return std::string(defaultValue);
  if (IsBlank(section)) {
    ShowIniError(state, kNoSection, path, section, key);
    return std::string(defaultValue);
  }
  std::vector<std::string> lines;
  if (ReadTextLines(path, lines) != FileStatus::Ok) {
    ShowIniError(state, kReadFault, path, section, key);
    return std::string(defaultValue);
  }
  return FindKeyValue(lines, section, key, defaultValue);
}

KeyedFileReader::KeyedFileReader(AppState &state, std::string path)
    : state_(state), path_(std::move(path)) {
  if (!FileExists(path_)) {
    status_ = FileStatus::Missing;
    return;
  }
  // The file is read once here; every later Read works on `lines_`.
  status_ = ReadTextLines(path_, lines_);
  if (status_ == FileStatus::Missing) // gone between the two looks
    status_ = FileStatus::Fault;
  if (status_ == FileStatus::Fault) {
    lines_.clear();
    // The fault is shown once, with no section or key to name, because no read has been asked for
    // yet.
    ShowIniError(state_, kReadFault, path_, "", "");
  }
}

std::string KeyedFileReader::Read(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
  // The checks come in ReadIniValue's order. A blank section is reported on every Read, including
  // for a file that could not be read.
  if (status_ == FileStatus::Missing) return std::string(defaultValue);
  if (IsBlank(section)) {
    ShowIniError(state_, kNoSection, path_, section, key);
    return std::string(defaultValue);
  }
  if (status_ == FileStatus::Fault) return std::string(defaultValue);
  return FindKeyValue(lines_, section, key, defaultValue);
}

bool WriteIniValue(AppState &state, std::string_view path, std::string_view section,
                   std::string_view key, std::string_view value) {
  KeyedFileWriter writer(state, std::string(path));
  writer.Write(section, key, value);
  // A write refused for a blank section loads nothing, so Commit returns !refused_, which is
  // false; the extra Refused test makes the result false in either case.
  return writer.Commit() && !writer.Refused();
}

KeyedFileWriter::KeyedFileWriter(AppState &state, std::string path)
    : state_(state), path_(std::move(path)) {}

bool KeyedFileWriter::Load() {
  if (loaded_) return true;
  // The read happens only once, at the first edit. A missing file starts empty and is created by
  // Commit.
  const FileStatus status = ReadTextLines(path_, lines_);
  if (status == FileStatus::Fault) {
    // After a read fault every later write is skipped, and Commit reports the file as unreadable.
    failed_ = true;
    return false;
  }
  if (status == FileStatus::Missing) lines_.clear();
  loaded_ = true;
  return true;
}

void KeyedFileWriter::Write(std::string_view section, std::string_view key,
                            std::string_view value) {
  // The first section and key are recorded even when this write is skipped, so Commit's messages
  // can name them.
  if (!touched_) {
    firstSection_ = std::string(section);
    firstKey_ = std::string(key);
    touched_ = true;
  }
  if (failed_ || IsBlank(path_)) return;
  if (IsBlank(section)) {
    ShowIniError(state_, kNoSection, path_, section, key);
    refused_ = true;
    return;
  }
  if (!Load()) return;
  ApplyKeyWrite(lines_, section, key, value);
}

void KeyedFileWriter::AppendSection(std::string_view section,
                                    const std::vector<std::string> &lines) {
  std::vector<std::string> block;
  block.reserve(lines.size() + 3);
  block.emplace_back();
  block.emplace_back();
  block.push_back("[" + std::string(section) + "]");
  for (const auto &l : lines) block.push_back(OneLine(l));
  // With trimEnd, trailing empty lines of the file are dropped first, so the block's two empty
  // lines are the only gap before the header.
  AppendLines(block, true);
}

void KeyedFileWriter::AppendLines(const std::vector<std::string> &lines) {
  AppendLines(lines, false);
}

void KeyedFileWriter::AppendLines(const std::vector<std::string> &lines, bool trimEnd) {
  // Setting touched_ here means a later Write does not record the section and key that Commit's
  // messages name.
  touched_ = true;
  if (failed_ || IsBlank(path_)) return;
  if (!Load()) return;
  if (trimEnd)
    while (!lines_.empty() && lines_.back().empty()) lines_.pop_back();
  lines_.insert(lines_.end(), lines.begin(), lines.end());
}

bool KeyedFileWriter::Content(std::string &bytes, WriteError &error, bool &changed) const {
  // `changed` is true once the file was read or a fault was met; a writer never written to gives
  // true with empty bytes.
  changed = loaded_ || failed_ || refused_;
  error = WriteError::None;
  if (IsBlank(path_)) {
    error = WriteError::NoFileName;
    return false;
  }
  if (failed_ || refused_) {
    // A refused write is reported ahead of a read fault when both occurred.
    error = refused_ ? WriteError::WriteFailed : WriteError::Unreadable;
    return false;
  }
  bytes = loaded_ ? JoinLinesCrLf(lines_) : std::string();
  return true;
}

bool KeyedFileWriter::Commit() {
  if (IsBlank(path_)) {
    // A blank path is reported even when no write was made.
    ShowIniError(state_, kNoPath, path_, firstSection_, firstKey_);
    return false;
  }
  // Nothing was read, so nothing is written; the result is false only when a write was refused.
  if (!failed_ && !loaded_) return !refused_; // nothing to write
  if (failed_) {
    ShowIniError(state_, kWriteFault, path_, firstSection_, firstKey_, kUnreadable);
    return false;
  }
  const WriteError error = WriteFileAtomic(path_, JoinLinesCrLf(lines_));
  if (error != WriteError::None) {
    ShowIniError(state_, kWriteFault, path_, firstSection_, firstKey_, WriteErrorText(error));
    // A failed replacement marks the writer failed, so a further Commit shows a fault and does not
    // try again.
    failed_ = true;
    return false;
  }
  return true;
}

// ---- Profile service ---------------------------------------------------------------------

namespace {
// The section name of a profile header line, or false when the line is no header.
bool ProfileHeader(std::string_view line, std::string &name) {
  const std::string_view t = TrimBlanks(line);
  if (t.empty() || t.front() != '[') return false;
  const auto close = t.find(']');
  if (close == std::string_view::npos) return false;
  // The name is the text up to the first "]", trimmed; whatever follows is ignored, so "[Taal] ;x"
  // gives "Taal".
  name = std::string(TrimBlanks(t.substr(1, close - 1)));
  return true;
}

bool ProfileKeyLine(std::string_view line, std::string &key, std::string &value) {
  const std::string_view t = TrimLeftBlanks(line);
  if (t.empty() || t.front() == ';') return false;
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = std::string(TrimBlanks(t.substr(0, eq)));
  std::string_view v = TrimBlanks(t.substr(eq + 1));
  // Matching quotes are stripped once: "\"a b\"" gives a b. A lone quote character (size 1) is
  // kept.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  value = std::string(v);
  return true;
}
} // namespace

namespace {
std::string EntryKey(int sectionIndex, std::string_view key) {
  // The occurrence number and the upper-cased key, joined by a separator: section 2 with key
  // "fasen" gives "2", the separator, then "FASEN".
  return std::to_string(sectionIndex) + '\x1f' + ToUpperAscii(key);
}
} // namespace

FileStatus ProfileFile::Load(std::string_view path) {
  std::vector<std::string> lines;
  const FileStatus status = ReadTextLines(path, lines);
  // Any status other than Ok parses no lines, so entries from an earlier Load do not linger.
  Parse(status == FileStatus::Ok ? lines : std::vector<std::string>());
  return status;
}

void ProfileFile::Parse(const std::vector<std::string> &lines) {
  entries_.clear();
  firstSection_.clear();
  firstKey_.clear();
  std::string section;
  // Key lines before the first header are ignored while the index is still -1.
  int sectionIndex = -1;
  for (const auto &line : lines) {
    std::string name;
    if (ProfileHeader(line, name)) {
      section = std::move(name);
      // Each header counts as a new occurrence, even when its name repeats: two "[A]" headers get
      // 0 and 1.
      ++sectionIndex;
      continue;
    }
    std::string key, value;
    if (sectionIndex >= 0 && ProfileKeyLine(line, key, value))
      entries_.push_back({section, sectionIndex, std::move(key), std::move(value)});
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry &e = entries_[i];
    // try_emplace keeps the first occurrence. A section name only enters the map through its
    // entries, so with an empty "[A]" followed by an "[A]" that has keys, the second one counts.
    firstSection_.try_emplace(ToUpperAscii(e.section), e.sectionIndex);
    firstKey_.try_emplace(EntryKey(e.sectionIndex, e.key), i);
  }
}

const std::string *ProfileFile::Find(std::string_view section, std::string_view key) const {
  // The first section of that name counts, and the first key in it.
  const auto s = firstSection_.find(ToUpperAscii(TrimBlanks(section)));
  if (s == firstSection_.end()) return nullptr;
  // The key is looked for only in that one occurrence; a key found only in a later section of the
  // same name is not found.
  const auto k = firstKey_.find(EntryKey(s->second, TrimBlanks(key)));
  return k == firstKey_.end() ? nullptr : &entries_[k->second].value;
}

std::string ProfileFile::Get(std::string_view section, std::string_view key,
                             std::string_view defaultValue) const {
  const std::string *v = Find(section, key);
  // The default is cut to the limit as well, but when the cut result is empty the full default is
  // returned.
  std::string result =
      v ? Utf8Left(*v, kProfileValueLimit) : Utf8Left(defaultValue, kProfileValueLimit);
  if (result.empty()) return std::string(defaultValue);
  return result;
}

std::string ReadIniApi(AppState &state, std::string_view path, std::string_view section,
                       std::string_view key, std::string_view defaultValue) {
  ProfileFile file;
  const FileStatus status = file.Load(path);
  if (status == FileStatus::Missing) {
    ProfileFile empty;
    // Get on an empty ProfileFile gives the same result as for a section that is missing.
    return empty.Get(section, key, defaultValue);
  }
  if (status == FileStatus::Fault) {
    ShowIniError(state, kReadFault, path, section, key);
    // After a read fault the result is an empty text, not the default.
    return std::string();
  }
  return file.Get(section, key, defaultValue);
}

void ApplyProfileWrite(std::vector<std::string> &lines, std::string_view section,
                       std::string_view key, std::string_view value) {
  std::string v(value);
  for (auto &c : v)
    if (c == '\r' || c == '\n') c = ' ';
  const std::string_view s = TrimBlanks(section);
  const std::string_view k = TrimBlanks(key);
  const std::string newLine = std::string(k) + "=" + v;

  std::size_t i = 0;
  for (; i < lines.size(); ++i) {
    std::string name;
    if (ProfileHeader(lines[i], name) && EqualsNoCase(name, s)) break;
  }
  if (i == lines.size()) {
    // A new section is separated from the content before it by one blank line, and only when the
    // last line is not blank already.
    if (!lines.empty() && !IsBlank(lines.back())) lines.emplace_back();
    lines.push_back("[" + std::string(s) + "]");
    lines.push_back(newLine);
    return;
  }
  // If the key is not found, the new line goes after the section's last non-blank line. For
  // "[A]","x=1","","[B]", adding y inserts it at index 2, so the blank line stays above "[B]".
  std::size_t lastContent = i; // last non-blank line of the section
  for (std::size_t j = i + 1; j < lines.size(); ++j) {
    std::string name;
    if (ProfileHeader(lines[j], name)) break;
    std::string lineKey, lineValue;
    if (ProfileKeyLine(lines[j], lineKey, lineValue) && EqualsNoCase(lineKey, k)) {
      lines[j] = newLine;
      return;
    }
    if (!IsBlank(lines[j])) lastContent = j;
  }
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastContent + 1), newLine);
}

bool WriteIniApiKeys(AppState &state, std::string_view path, std::string_view section,
                     const std::vector<std::pair<std::string, std::string>> &keys,
                     std::vector<std::string> &refused, LinkRule links) {
  // The first key names the file in messages about the whole file.
  const std::string_view firstKey = keys.empty() ? std::string_view() : keys.front().first;
  std::vector<std::string> lines;
  const FileStatus status = ReadTextLines(path, lines);
  if (status == FileStatus::Fault) {
    ShowIniError(state, kWriteFault, path, section, firstKey, kUnreadable);
    return false;
  }
  if (status == FileStatus::Missing) lines.clear();
  for (const auto &[key, value] : keys) {
    if (IsBlank(section) || IsBlank(key)) {
      ShowIniError(state, kWriteFault, path, section, key);
      // A blank section or key stops before anything is written, so the edits already accepted for
      // earlier keys are not stored either.
      return false;
    }
    // Stored only when the reader gives it back unchanged (an empty value reads back as the
    // reader's default, as it always has).
    std::vector<std::string> edited = lines;
    // Each edit is applied to a copy; a refused key leaves `lines` as it was.
    ApplyProfileWrite(edited, section, key, value);
    ProfileFile check;
    check.Parse(edited);
    // The value is read back from the edited copy: " a" comes back trimmed as "a", so it is
    // refused. An empty value is not checked.
    if (!value.empty() && check.Get(section, key, "") != value) {
      refused.push_back(key);
      continue;
    }
    lines = std::move(edited);
  }
  // The file is written even when some keys were refused.
  const WriteError error = WriteFileAtomic(path, JoinLinesCrLf(lines), links);
  if (error != WriteError::None) {
    ShowIniError(state, kWriteFault, path, section, firstKey, WriteErrorText(error));
    return false;
  }
  return refused.empty();
}

bool WriteIniApi(AppState &state, std::string_view path, std::string_view section,
                 std::string_view key, std::string_view value) {
  std::vector<std::string> lines;
  const FileStatus status = ReadTextLines(path, lines);
  // A read fault is reported before a blank section or key, and no read-back check is made here,
  // unlike in WriteIniApiKeys.
  if (status == FileStatus::Fault) {
    ShowIniError(state, kWriteFault, path, section, key, kUnreadable);
    return false;
  }
  if (IsBlank(section) || IsBlank(key)) {
    ShowIniError(state, kWriteFault, path, section, key);
    return false;
  }
  if (status == FileStatus::Missing) lines.clear();
  ApplyProfileWrite(lines, section, key, value);
  const WriteError error = WriteFileAtomic(path, JoinLinesCrLf(lines));
  if (error != WriteError::None) {
    ShowIniError(state, kWriteFault, path, section, key, WriteErrorText(error));
    return false;
  }
  return true;
}

} // namespace caldon
