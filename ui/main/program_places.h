#pragma once
// Where the program finds its own files and keeps the user's, and what it is started with.
#include <QSize>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace caldon {

// What one start of the program works with. The settings folder and the documents folder are
// the desktop's (the data model finds them); tests point those at temporary folders.
struct ProgramEnvironment {
  std::string edition;   // the edition built into the program
  QString programDir;    // language file, help topics and the shipped Data tree
  QStringList arguments; // the command line without the program's own name
  QSize screen;          // the screen's size in pixels
};

// The program folder: beside the executable in a build, "share/caldon" beside its "bin" folder
// when installed. The first of them that holds the language file; beside the executable
// when neither does.
QString FindProgramDir(const QString &executableDir);

// A start of the edition with these arguments (program name first) on the primary screen.
ProgramEnvironment DesktopEnvironment(std::string_view edition, const QStringList &arguments);

// The command-line switches. Each counts only as a whole argument, spelled exactly.
struct CommandSwitches {
  bool fullEdit = false;   // "/e"
  bool maintainer = false; // "/zqr"
  bool admin = false;      // "/admin"
};
CommandSwitches ParseSwitches(const QStringList &arguments);

// The main window's size at start-up: 85 % of the screen each way, but at least 800 by 576.
QSize StartupWindowSize(QSize screen);

// The folder of the help topics of a language: Dutch for language 1, English for every other.
QString HelpFolderFor(const QString &programDir, int language);

// A path as a label shows it: it may break into lines after each folder separator.
QString BreakablePath(const std::string &path);

// A folder path with one "/" at its end.
QString WithSeparator(const QString &folder);
// True when `inner` is `outer` or lies inside it (both absolute folders).
bool FolderWithin(const QString &inner, const QString &outer);

} // namespace caldon
