#pragma once
// Where the program finds its own files and keeps the user's, and what it is started with.
#include <QSize>
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace caldon {

// The places and arguments one start of the program works with. The program takes them from
// the desktop; tests give temporary folders.
struct ProgramEnvironment {
  std::string edition;    // the edition built into the program
  QString programDir;     // language file, help topics and the shipped Data tree
  QString configDir;      // the settings files of the editions and the single-instance lock
  QString documentsDir;   // the user's documents folder; empty when there is none
  QStringList arguments;  // the command line without the program's own name
  QSize screen;           // the screen's size in pixels
};

// The program folder: beside the executable in a build, "share/caldon" beside its "bin" folder
// when installed. The first of them that holds the language file; beside the executable
// when neither does.
QString FindProgramDir(const QString &executableDir);

// The desktop's places for a start of the edition with these arguments (program name first).
ProgramEnvironment DesktopEnvironment(std::string_view edition, const QStringList &arguments);

// The command-line switches. Each counts only as a whole argument, spelled exactly.
struct CommandSwitches {
  bool fullEdit = false;    // "/e"
  bool maintainer = false;  // "/zqr"
  bool admin = false;       // "/admin"
};
CommandSwitches ParseSwitches(const QStringList &arguments);

// The main window's size at start-up: 85 % of the screen each way, but at least 800 by 576.
QSize StartupWindowSize(QSize screen);

// The folder of the help topics of a language: Dutch for language 1, English for every other.
QString HelpFolderFor(const QString &programDir, int language);
// The file of one help topic, and of the contents page.
QString HelpTopicFile(const QString &helpFolder, int topic);
QString HelpContentsFile(const QString &helpFolder);

// A folder path with one "/" at its end.
QString WithSeparator(const QString &folder);
// True when `inner` is `outer` or lies inside it (both absolute folders).
bool FolderWithin(const QString &inner, const QString &outer);

}  // namespace caldon
