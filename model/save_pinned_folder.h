#pragma once
// A folder held open from a save's check to its last rename. It is opened once, one part of
// its real path at a time, none of them a link; every file of the save is then created,
// looked at and renamed relative to it. A link put in its path or over one of its files
// afterwards is never followed: the path is not resolved a second time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct stat;

namespace caldon {

class PinnedFolder {
public:
  PinnedFolder() = default;
  ~PinnedFolder();
  PinnedFolder(PinnedFolder &&other) noexcept;
  PinnedFolder &operator=(PinnedFolder &&other) noexcept;
  PinnedFolder(const PinnedFolder &) = delete;
  PinnedFolder &operator=(const PinnedFolder &) = delete;

  // Opens the folder at an absolute path none of whose parts is a link (a real path). Not
  // open on failure, with the errno in `error`: ELOOP or ENOTDIR where a link or a file
  // stands in the path, EINVAL for a path that is not absolute or holds "..".
  static PinnedFolder Open(std::string_view realPath, int &error);

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string &Path() const { return path_; }
  // Makes the folder's entries durable (its renames and removals).
  void Sync() const;

private:
  int fd_ = -1;
  std::string path_;
};

// The real path of a path: every link followed, "." for an empty one. Nothing when it does not
// resolve (a part missing, a link that leads nowhere).
std::optional<std::string> RealPath(const std::string &path);

// A file as it stands in its folder: absent, or its device, inode, size and time of last
// change. Two states are equal when the same file stands there unchanged.
struct FileState {
  bool present = false;
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, changedNs = 0;
  bool operator==(const FileState &other) const = default;
  // "absent" or "device:inode:size:nanoseconds"; Parse reads it back.
  std::string Text() const;
  static std::optional<FileState> Parse(std::string_view text);
};
// The state of a file looked at already.
FileState FileStateFrom(const struct stat &st);
// The state of the entry `name` of an open folder; a link is taken as itself.
FileState FileStateAt(int folder, const std::string &name);
// The same for a path (its last part not followed).
FileState FileStateOf(std::string_view path);

// Removes the entry `name` of an open folder without following a link: a folder with
// everything in it. False when something stayed.
bool RemoveEntryAt(int folder, const std::string &name);

// True while the entry `name` of an open folder is the file open as `fd` (a link taken as
// itself).
bool IsEntry(int folder, const std::string &name, int fd);
// The names in an open folder (without "." and "..").
std::vector<std::string> EntriesOf(int folder);

// Reads an open file from where it stands to its end into `bytes`; false on a read fault.
bool ReadAll(int fd, std::string &bytes);
// Writes every one of the bytes to an open file; false on a write fault.
bool WriteAll(int fd, std::string_view bytes);

// Six random letters and digits, for names no other save takes.
std::string RandomTag();

} // namespace caldon
