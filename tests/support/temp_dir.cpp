/*
 * Creates a uniquely named folder under the system temporary folder on construction and hands out
 * paths inside it. Files are written and read whole as raw bytes. On destruction it gives the
 * owner full permissions on everything below the folder before removing it all.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace caldon::testing {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "caldon-test-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so tmpl names the created folder afterwards. A
  // failure throws rather than leaving path_ unset.
  if (::mkdtemp(tmpl.data()) == nullptr)
    throw std::runtime_error("cannot create a temporary folder");
  path_ = tmpl + "/";
}

TempDir::~TempDir() {
  std::error_code ec;
  // Make everything writable again so that read-only fixtures are removed as well.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  // The error_code overloads keep the destructor from throwing; if removal fails, the folder stays
  // behind.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string p = File(name);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(p).parent_path(), ec);
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string TempDir::Read(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace caldon::testing
