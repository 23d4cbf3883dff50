/*
 * Tests the path helpers, which do pure string work on both '/' and '\\' separators, and the
 * checks that look at the disk: FileExists, FolderExists, FileDateText, FindNoCase and
 * ResolveNoCase. The file dialog filters are also checked, for form and for one consistent name
 * per extension across all dialogs. The disk tests build their files in a TempDir.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "model/calc_settings_file.h"
#include "model/paths.h"
#include "model/process_file.h"
#include "model/product_commands.h"
#include "model/project_file.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

using testing::TempDir;

// Every file dialog's filter is pairs "Name (*.ext)|*.ext", and a file type has one name in every
// dialog that offers it.
TEST(FileFilters, WellFormedWithOneNamePerFileType) {
  const char *filters[] = {kProjectFilter,         kProcessFilter,     kSettingsFilter,
                           kBaseProductFilter,     kPackagingFilter,   kAuthProductFilter,
                           kAuthProductFullFilter, kOpenProductFilter, kSaveProductFilter};
  // A name that starts with a letter and ends in a lowercase letter, then " (*.ext)|*.ext".
  const std::regex pair(R"(([A-Za-z][A-Za-z ]*[a-z]) \(\*\.([a-z]+)\)\|\*\.([a-z]+))");
  std::map<std::string, std::string> nameOf;
  for (const char *filter : filters) {
    std::string rest = filter;
    while (!rest.empty()) {
      // Searching from just past the first bar finds the second one, so the item is one
      // name-and-pattern pair. When no bar follows, find gives npos and substr takes the rest.
      const std::string item = rest.substr(0, rest.find('|', rest.find('|') + 1));
      // The item is removed together with its separating bar; min keeps the last item, which has
      // no bar after it, within the string.
      rest.erase(0, std::min(rest.size(), item.size() + 1));
      std::smatch m;
      ASSERT_TRUE(std::regex_match(item, m, pair)) << filter;
      // The extension in the name must equal the one in the pattern.
      EXPECT_EQ(m[2], m[3]) << filter;
      // emplace keeps the first name met for an extension, so every later filter that offers it
      // must use that same name.
      const auto [known, added] = nameOf.emplace(m[2], m[1]);
      EXPECT_EQ(known->second, m[1].str()) << "*." << m[2] << " in " << filter;
    }
  }
}

// Both separators end a folder, and the extension comes from the file title only. So
// "data.v2/Product/kaas" has none, ".hidden" has none, and "my.project.kel" splits at its last
// dot.
TEST(PathHelpers, BothSeparatorsAndExtensionsFromTheFileNameOnly) {
  struct Case {
    const char *path, *title, *stripped, *ext;
  } cases[] = {
      {"C:\\Data\\Product\\kaas.pdx", "kaas.pdx", "C:\\Data\\Product\\kaas", "pdx"},
      {"/home/u/KORkel Data/Product/kaas.pdx", "kaas.pdx", "/home/u/KORkel Data/Product/kaas",
       "pdx"},
      {"/home/u/data.v2/Product/kaas", "kaas", "/home/u/data.v2/Product/kaas", ""},
      {"C:\\data.v2\\kaas", "kaas", "C:\\data.v2\\kaas", ""},
      {"/mixed\\folder/base.asc", "base.asc", "/mixed\\folder/base", "asc"},
      {"Default.kel", "Default.kel", "Default", "kel"},
      {"my.project.kel", "my.project.kel", "my.project", "kel"},
      {"noext", "noext", "noext", ""},
      {"/dir/.hidden", ".hidden", "/dir/.hidden", ""},
      {"/dir/", "", "/dir/", ""},
      {"", "", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FileTitleOf(c.path), c.title);
    EXPECT_EQ(StripExtension(c.path), c.stripped);
    EXPECT_EQ(ExtensionOf(c.path), c.ext);
  }
  // A separator is added only when the folder is not empty and does not already end in one.
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("C:\\a\\", "b"), "C:\\a\\b");
  EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
  EXPECT_EQ(FolderOf("/a/b/c.kel"), "/a/b/");
  EXPECT_EQ(FolderOf("C:\\x\\c.kel"), "C:\\x\\");
  // NativePath turns backslashes into slashes.
  EXPECT_EQ(NativePath("C:\\x\\y"), "C:/x/y");
}

// Each word and path segment gets a capital first letter and lowercase for the rest: "OPT" becomes
// "Opt" and "c:" becomes "C:".
TEST(PathHelpers, ProperCase) {
  EXPECT_EQ(ProperCasePath("/OPT/caldon program/BIN"), "/Opt/Caldon Program/Bin");
  EXPECT_EQ(ProperCasePath("c:\\a\\b\\prog files"), "C:\\A\\B\\Prog Files");
}

TEST(FileExistence, FilesAndFoldersWithoutChangingPermissions) {
  TempDir dir;
  const std::string file = dir.Write("x.kel", "[A]\r\n");
  EXPECT_TRUE(FileExists(file));
  // The temporary folder's path ends in a separator.
  EXPECT_TRUE(FileExists(dir.path()));                                  // with separator
  EXPECT_TRUE(FileExists(dir.path().substr(0, dir.path().size() - 1))); // without
  EXPECT_FALSE(FileExists(""));
  // An empty path or a bare root, in either separator, does not count as existing.
  EXPECT_FALSE(FileExists("\\"));
  EXPECT_FALSE(FileExists("/"));
  EXPECT_FALSE(FileExists(dir.File("none.kel")));
  // Hidden files and folders are not seen, with or without a trailing separator.
  dir.Write(".hidden.kel", "[A]\r\n");
  std::filesystem::create_directory(dir.File(".folder"));
  EXPECT_FALSE(FileExists(dir.File(".hidden.kel")));
  EXPECT_FALSE(FileExists(dir.File(".folder")));
  EXPECT_FALSE(FileExists(dir.File(".folder/")));
  // "." is a dot name too, yet it is found.
  EXPECT_TRUE(FileExists(dir.File(".")));
  EXPECT_TRUE(FolderExists(dir.path()));
  EXPECT_FALSE(FolderExists(file));

  // A read-only file is still found, and its mode is still 0444 after the check.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_TRUE(FileExists(file));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);

  // A missing file gives the text "Nonexisting"; an existing one gives 19 characters with '-' at
  // index 2 and ':' at index 13.
  EXPECT_EQ(FileDateText(dir.File("none.kel")), "Nonexisting");
  const std::string date = FileDateText(file);
  ASSERT_EQ(date.size(), 19u);
  EXPECT_EQ(date[2], '-');
  EXPECT_EQ(date[13], ':');
}

TEST(FileExistence, BuiltInNamesFoundInAnyLetterCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("product"));
  dir.Write("product/KORCOMP.sqlite", "x");
  dir.Write("default.kel", "x");
  // FindNoCase returns the name as it is on disk. When nothing matches, it returns the name asked
  // for, joined to the folder.
  EXPECT_EQ(FindNoCase(dir.path(), "Default.kel"), dir.File("default.kel"));
  EXPECT_EQ(FindNoCase(dir.path(), "Product"), dir.File("product"));
  EXPECT_EQ(FindNoCase(dir.path(), "Missing.kel"), dir.File("Missing.kel"));
  // Each segment is matched in any case. A segment that is missing ("Report") and the ones after
  // it stay as given, and a backslash stays in place.
  EXPECT_EQ(ResolveNoCase(dir.File("Product/KORcomp.sqlite")), dir.File("product/KORCOMP.sqlite"));
  EXPECT_EQ(ResolveNoCase(dir.File("Product\\KORcomp.sqlite")),
            dir.File("product\\KORCOMP.sqlite"));
  EXPECT_EQ(ResolveNoCase(dir.File("Report/x.rtf")), dir.File("Report/x.rtf"));
  // The exact spelling wins when both exist.
  dir.Write("Default.kel", "y");
  EXPECT_EQ(FindNoCase(dir.path(), "Default.kel"), dir.File("Default.kel"));
}

} // namespace
} // namespace caldon
