#pragma once
// Path helpers. Both "/" and "\" separate folders, so paths written by older installations
// keep working; the extension is taken from the file name only.
#include <string>
#include <string_view>

namespace caldon {

// Canonical spellings of the names the program builds itself. A lookup of one of them falls
// back to a match in any letter case (FindNoCase).
inline constexpr const char *kDefaultProjectName = "Default.kel";
inline constexpr const char *kProductFolder = "Product";
inline constexpr const char *kProcesFolder = "Proces";
inline constexpr const char *kCalcFolder = "Calc";
inline constexpr const char *kReportFolder = "Report";
inline constexpr const char *kDataFolder = "Data";

bool IsPathSeparator(char c);
// The path with every "\" turned into "/", as the file system needs it.
std::string NativePath(std::string_view path);
// The folder and the name joined by one separator.
std::string JoinPath(std::string_view folder, std::string_view name);
// A native path made absolute against the working folder, its links and ".." left as they
// stand; the path as it is when the working folder cannot be had.
std::string AbsolutePath(std::string_view path);
// The folder part of a path including its final separator ("" when there is none).
std::string FolderOf(std::string_view path);

// The text after the last separator; the whole text when it holds none.
std::string FileTitleOf(std::string_view path);
// The path without the extension of its file name (the text from the last "." of the file
// name on); a point in a folder name is never taken for one.
std::string StripExtension(std::string_view path);
// The extension of the file name without its point; empty when the name has none.
std::string ExtensionOf(std::string_view path);
// Proper case: a letter at the start or after white space upper case, others lower case; the
// character after every separator upper case.
std::string ProperCasePath(std::string_view path);

// True when a file or folder exists at the path (a trailing separator is ignored; an empty
// path is false). A hidden file or folder, whose name begins with a point, counts as missing.
// It does not change the file's permissions.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);
// The date and time of last change as "dd-mm-yyyy hh:mm:ss", or "Nonexisting".
std::string FileDateText(std::string_view path);

// The existing entry named `name` in `folder` in any letter case, the exact spelling first;
// the joined path with the given spelling when there is none.
std::string FindNoCase(std::string_view folder, std::string_view name);
// The path with each component that does not exist as spelled replaced by an existing entry
// of the same name in another letter case, where there is one.
std::string ResolveNoCase(std::string_view path);

} // namespace caldon
