#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <string>
#include <string_view>

namespace caldon::testing {

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  // The folder, ending with "/".
  const std::string &path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + std::string(name); }
  // Writes the bytes to a file in the folder (making its sub-folders) and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The bytes of a file ("" when it cannot be read).
  static std::string Read(const std::string &path);

private:
  std::string path_;
};

} // namespace caldon::testing
