/*
 * Builds and reads the text of save journals and recognises journal file names. A journal holds a
 * header line, the saving process id, the entry count, one tab-separated line per file, and an end
 * line with a checksum of everything before it. SaveJournalText writes a journal whole, while
 * HeldJournal builds the same text piece by piece from JournalHead, EntryLine and EndLine.
 * ParseJournal accepts only a complete journal whose checksum matches. LooseEntries salvages entry
 * lines from any text, and PlausibleEntry vets an entry's names.
 */
#include "model/save_journal_text.h"

#include <cstdint>

#include "model/save_file_replace.h"

namespace caldon {

namespace {

constexpr std::string_view kJournalHeader = "caldon save journal 2";
constexpr std::string_view kJournalPrefix = "save.";
constexpr std::string_view kToldMark = ".told";

// The checksum of the end line (FNV-1a, 64 bits), written as 16 hex digits.
std::uint64_t Checksum(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(std::uint64_t value) {
  static const char digits[] = "0123456789abcdef";
  // Digits are filled in from the right, four bits at a time, so 0x1f gives fourteen zeros
  // followed by "1f".
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = digits[value & 15];
  return out;
}

// A path on one line of the journal: blanks, control characters and "%" as "%" + two hex
// digits.
std::string Escape(std::string_view path) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    // Tabs and newlines fall under this test, so an escaped path can never split an entry's fields
    // or lines. For example, "a b" becomes "a%20b" and "%" becomes "%25".
    if (u <= 0x20 || u == 0x7f || c == '%') {
      out += '%';
      out += digits[u >> 4];
      out += digits[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    // Only uppercase hex is accepted, as Escape writes it. A "%" without two such digits after it
    // fails the whole path.
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = value(text[i + 1]), lo = value(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return out;
}

// True for a real absolute path: no empty, "." or ".." part.
bool IsRealFolder(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  if (path == "/") return true;
  std::size_t start = 1;
  for (;;) {
    const auto slash = path.find('/', start);
    // An empty part comes from a doubled or trailing slash: "/a/b" passes, while "/a//b" and "/a/"
    // fail.
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool IsBareName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// One entry line; nothing when it does not read.
std::optional<JournalEntry> ParseEntry(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // A tab inside a path would have been escaped, so any field count other than four means a
  // damaged line.
  if (fields.size() != 4) return std::nullopt;
  const auto folder = Unescape(fields[0]);
  const auto temp = Unescape(fields[1]);
  const auto file = Unescape(fields[2]);
  const auto before = FileState::Parse(fields[3]);
  if (!folder || !temp || !file || !before) return std::nullopt;
  return JournalEntry{*folder, *temp, *file, *before};
}

} // namespace

std::string JournalHead(long pid, std::size_t count) {
  return std::string(kJournalHeader) + "\n" + std::to_string(pid) + "\n" + std::to_string(count) +
         "\n";
}

std::string EntryLine(const JournalEntry &e) {
  return Escape(e.folder) + "\t" + Escape(e.temporary) + "\t" + Escape(e.file) + "\t" +
         e.before.Text() + "\n";
}

std::string EndLine(std::string_view text) { return "end " + Hex(Checksum(text)) + "\n"; }

std::string SaveJournalText(long pid, const std::vector<JournalEntry> &entries) {
  std::string text = JournalHead(pid, entries.size());
  for (const JournalEntry &e : entries) text += EntryLine(e);
  return text + EndLine(text);
}

std::string JournalFileName(long pid, std::string_view tag) {
  return std::string(kJournalPrefix) + std::to_string(pid) + "." + std::string(tag) +
         kJournalSuffix;
}

std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text) {
  const auto endAt = text.rfind("end ");
  // The end line is the last "end " that starts a line. It must equal, byte for byte and with its
  // newline, the end line recomputed from the text before it. Trailing text, a changed byte or a
  // missing end therefore reject the journal.
  if (endAt == std::string_view::npos || (endAt > 0 && text[endAt - 1] != '\n')) return {};
  if (text.substr(endAt) != EndLine(text.substr(0, endAt))) return {};
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < endAt;) {
    const auto nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // The pid line must hold digits only, and the count line must equal the number of entry lines.
  if (lines.size() < 3 || lines[0] != kJournalHeader || lines[1].empty() ||
      lines[1].find_first_not_of("0123456789") != std::string_view::npos ||
      lines[2] != std::to_string(lines.size() - 3))
    return {};
  std::vector<JournalEntry> entries;
  for (std::size_t i = 3; i < lines.size(); ++i) {
    auto entry = ParseEntry(lines[i]);
    if (!entry) return {};
    entries.push_back(std::move(*entry));
  }
  return entries;
}

// Each line is tried on its own; the head, the end line and any line that does not read are
// skipped.
std::vector<JournalEntry> LooseEntries(std::string_view text) {
  std::vector<JournalEntry> entries;
  for (std::size_t start = 0; start < text.size();) {
    auto nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    if (auto entry = ParseEntry(text.substr(start, nl - start))) entries.push_back(*entry);
    start = nl + 1;
  }
  return entries;
}

bool PlausibleEntry(const JournalEntry &e) {
  if (!IsRealFolder(e.folder) || !IsBareName(e.temporary) || !IsBareName(e.file)) return false;
  long pid = 0;
  // The temporary must have the program's temporary form and begin with "." + the file name + ".".
  // So for file "a.txt" only a name like ".a.txt.<pid>.…" is accepted, a temporary made for that
  // same file.
  return IsOwnTemporary(e.temporary, pid) && e.temporary.rfind("." + e.file + ".", 0) == 0;
}

bool IsJournalName(std::string_view name, bool &beingWritten, bool &told) {
  beingWritten = name.size() > kJournalBeingWritten.size() &&
                 name.substr(name.size() - kJournalBeingWritten.size()) == kJournalBeingWritten;
  // The being-written suffix is removed first, so both stages of a journal match. The prefix and
  // the suffix must leave at least one character between them.
  if (beingWritten) name.remove_suffix(kJournalBeingWritten.size());
  const std::string_view suffix = kJournalSuffix;
  if (name.size() <= kJournalPrefix.size() + suffix.size() ||
      name.substr(0, kJournalPrefix.size()) != kJournalPrefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return false;
  name.remove_suffix(suffix.size());
  // Example: "save.7.x.told" followed by the suffix sets told.
  told = name.size() > kToldMark.size() && name.substr(name.size() - kToldMark.size()) == kToldMark;
  return true;
}

std::string ToldJournalName(std::string_view name) {
  // The name is taken to end with the journal suffix, and ".told" is inserted just before it.
  const std::string base(name.substr(0, name.size() - std::string_view(kJournalSuffix).size()));
  return base + std::string(kToldMark) + kJournalSuffix;
}

bool IsEarlierJournal(std::string_view name, long &pid) {
  constexpr std::string_view prefix = ".caldon-save.";
  pid = 0;
  if (name.size() > kJournalBeingWritten.size() &&
      name.substr(name.size() - kJournalBeingWritten.size()) == kJournalBeingWritten)
    name.remove_suffix(kJournalBeingWritten.size());
  const std::string_view suffix = kJournalSuffix;
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return false;
  const std::string_view digits =
      name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // With at most nine digits the pid stays below one billion and cannot overflow a long.
  if (digits.size() > 9) return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    pid = pid * 10 + (c - '0');
  }
  return true;
}

} // namespace caldon
