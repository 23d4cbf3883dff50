#pragma once
// Keyed text files: sections headed by "[name]" holding lines of a key, "=" and a value.
//
// Two ways reach them:
// - the program's own line reader and writer (ReadIniValue, WriteIniValue) for the data files
//   of the data folder (project, product, process and settings files);
// - a profile service (ReadIniApi, WriteIniApi) for the program settings file and, for
//   reading, the language file.
//
// Files are read as UTF-8, or as Windows-1252 when their bytes are not valid UTF-8, and
// written as UTF-8 with CR LF line ends. A line ends at CR LF, a lone CR or a lone LF. Every
// write replaces the file through a temporary file beside it, so a failed write leaves the
// old file as it was. Faults are shown in a message box (title "Foutmelding") and reported
// to the caller through the result.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/save_file_replace.h"

namespace caldon {

struct AppState;

// ---- The program's own format, on lines in memory ----------------------------------------
// True for a header line of the section: the line, trimmed, is "[" + section + "]" in any case.
bool IsSectionHeader(std::string_view line, std::string_view section);
// True for a line that ends a section: no "=" and "[" as its first character.
bool EndsSection(std::string_view line);
// The reader's search: the value after the first "=" of the first key line of the section
// whose text before the "=" (untrimmed) equals the trimmed key in any letter case; leading
// blanks removed. The default (left-trimmed) when the section or key is missing.
std::string FindKeyValue(const std::vector<std::string> &lines, std::string_view section,
                         std::string_view key, std::string_view defaultValue);
// The text with every CR and LF turned into a blank: a value is one line of a file.
std::string OneLine(std::string_view text);
// The writer's edit; CR and LF in the key or value become blanks. Key and value non-blank:
// the key line is replaced in place or added at the end of its section (a new section goes to
// the end after two empty lines; empty lines already at the end are not counted). Key
// non-blank and value blank: the key line is removed. Key blank: the whole section is removed.
void ApplyKeyWrite(std::vector<std::string> &lines, std::string_view section, std::string_view key,
                   std::string_view value);

// ---- Program's reader and writer --------------------------------------------------------
// The value of the key with leading blanks removed, or the default (returned unchanged when
// the file does not exist).
std::string ReadIniValue(AppState &state, std::string_view path, std::string_view section,
                         std::string_view key, std::string_view defaultValue = "leeg");
// Sets, removes (blank value) or removes the whole section (blank key); false after a fault,
// which has been shown.
bool WriteIniValue(AppState &state, std::string_view path, std::string_view section,
                   std::string_view key, std::string_view value);

// Many reads from one file: the file is read once, and every Read gives what ReadIniValue
// would give for the same arguments. A read fault is shown once, when the file is read.
class KeyedFileReader {
public:
  KeyedFileReader(AppState &state, std::string path);
  std::string Read(std::string_view section, std::string_view key,
                   std::string_view defaultValue = "leeg") const;
  bool Exists() const { return status_ != FileStatus::Missing; }
  bool Failed() const { return status_ == FileStatus::Fault; }
  // The decoded lines of the file, for readers of whole sections.
  const std::vector<std::string> &Lines() const { return lines_; }

private:
  AppState &state_;
  std::string path_;
  FileStatus status_ = FileStatus::Missing;
  std::vector<std::string> lines_;
};

// Several writes to one file in one pass: the file text comes out the same as after the same
// WriteIniValue calls one by one, but the file is read once and replaced once.
class KeyedFileWriter {
public:
  KeyedFileWriter(AppState &state, std::string path);
  void Write(std::string_view section, std::string_view key, std::string_view value);
  void RemoveSection(std::string_view section) { Write(section, "", ""); }
  // Lines appended at the end of the file as they are (whole sections written at once).
  void AppendLines(const std::vector<std::string> &lines);
  // A whole section appended at the end of the file: two empty lines (empty lines already at
  // the end not counted), the header "[section]" and the lines, each kept to one line.
  void AppendSection(std::string_view section, const std::vector<std::string> &lines);
  // Writes the file; false after a fault, which has been shown.
  bool Commit();
  // The file's new content, without writing it: true with the bytes, false with the reason
  // when there is none (no file name, the file could not be read, a write was refused).
  // `changed` is false when no write was made at all (nothing to replace).
  bool Content(std::string &bytes, WriteError &error, bool &changed) const;
  const std::string &Path() const { return path_; }
  const std::vector<std::string> &Lines() const { return lines_; }
  // True when a write was refused for a blank section name (and shown).
  bool Refused() const { return refused_; }

private:
  // Reads the file's lines before the first edit (a missing file has none); false after a read
  // fault, which leaves the writer failed.
  bool Load();
  void AppendLines(const std::vector<std::string> &lines, bool trimEnd);

  AppState &state_;
  std::string path_;
  std::vector<std::string> lines_;
  std::string firstSection_, firstKey_;
  bool loaded_ = false;
  bool failed_ = false;
  bool touched_ = false;
  bool refused_ = false;
};

// ---- Profile service ---------------------------------------------------------------------
// Section and key names in any letter case; key and value trimmed, surrounding quotes removed;
// lines starting with ";" are comments. The first matching section and key count.
class ProfileFile {
public:
  FileStatus Load(std::string_view path);
  // The same from lines already in memory.
  void Parse(const std::vector<std::string> &lines);
  // The value of the key, or nullptr when the section or key is missing.
  const std::string *Find(std::string_view section, std::string_view key) const;
  // The value cut to 254 characters; the default when it is missing or empty.
  std::string Get(std::string_view section, std::string_view key,
                  std::string_view defaultValue) const;

private:
  struct Entry {
    std::string section;
    int sectionIndex; // occurrence of the header in the file
    std::string key, value;
  };
  std::vector<Entry> entries_;
  // Built once by Load, so that a look-up costs no scan of the file: the occurrence of the first
  // section of each name (upper-cased) that holds a key, and the first entry of each key
  // (occurrence, a separator and the upper-cased key).
  std::unordered_map<std::string, int> firstSection_;
  std::unordered_map<std::string, std::size_t> firstKey_;
};

inline constexpr std::size_t kProfileValueLimit = 254; // characters

// The value of the key cut to 254 characters; the default when the file, section or key is
// missing or the value is empty; an empty text after a read fault (which has been shown).
std::string ReadIniApi(AppState &state, std::string_view path, std::string_view section,
                       std::string_view key, std::string_view defaultValue);
// Stores key=value in the section (CR and LF in the value become blanks), creating the file,
// the section and the key as needed; false after a fault, which has been shown.
bool WriteIniApi(AppState &state, std::string_view path, std::string_view section,
                 std::string_view key, std::string_view value);
// Several keys of one section stored as WriteIniApi stores them, in one replacement of the
// file. A value that the reader would not give back as written (longer than its 254
// characters, a line break, blanks or quotes at its ends) is not stored: its key keeps
// its old line and is added to `refused`. False after a fault (shown) or a refusal.
// `links` says what is done with a link where the file goes.
bool WriteIniApiKeys(AppState &state, std::string_view path, std::string_view section,
                     const std::vector<std::pair<std::string, std::string>> &keys,
                     std::vector<std::string> &refused, LinkRule links = LinkRule::Follow);
// The edit of WriteIniApi on lines in memory.
void ApplyProfileWrite(std::vector<std::string> &lines, std::string_view section,
                       std::string_view key, std::string_view value);

} // namespace caldon
