#include "ui/main/program_places.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "lang/language_file.h"

namespace caldon {

QString FindProgramDir(const QString &executableDir) {
  const QDir bin(executableDir);
  const QString candidates[] = {
      bin.absolutePath(), QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/caldon")))};
  for (const QString &dir : candidates)
    if (QFileInfo::exists(QDir(dir).filePath(QString::fromLatin1(kLanguageFileName)))) return dir;
  return bin.absolutePath();
}

ProgramEnvironment DesktopEnvironment(std::string_view edition, const QStringList &arguments) {
  ProgramEnvironment env;
  env.edition = std::string(edition);
  const QString executable = arguments.isEmpty() ? QString() : arguments.first();
  env.programDir = FindProgramDir(executable.isEmpty() ? QDir::currentPath()
                                                       : QFileInfo(executable).absolutePath());
  env.arguments = arguments.mid(1);
  if (const QScreen *screen = QGuiApplication::primaryScreen()) env.screen = screen->size();
  return env;
}

CommandSwitches ParseSwitches(const QStringList &arguments) {
  CommandSwitches s;
  for (const QString &a : arguments) {
    if (a == QLatin1String("/e")) s.fullEdit = true;
    if (a == QLatin1String("/zqr")) s.maintainer = true;
    if (a == QLatin1String("/admin")) s.admin = true;
  }
  return s;
}

QSize StartupWindowSize(QSize screen) {
  // 85 % of the screen, but never less than 800 by 576 pixels.
  constexpr int kLeastWidthPx = 800;
  constexpr int kLeastHeightPx = 576;
  const double w = 0.85 * screen.width();
  const double h = 0.85 * screen.height();
  return {kLeastWidthPx >= w ? kLeastWidthPx : static_cast<int>(w),
          kLeastHeightPx >= h ? kLeastHeightPx : static_cast<int>(h)};
}

QString HelpFolderFor(const QString &programDir, int language) {
  return QDir(programDir)
      .filePath(language == 1 ? QStringLiteral("help/nl") : QStringLiteral("help/en"));
}

QString BreakablePath(const std::string &path) {
  QString text = QString::fromStdString(path);
  text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
  return text;
}

QString WithSeparator(const QString &folder) {
  QString f = QDir::fromNativeSeparators(folder);
  if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
  return f;
}

bool FolderWithin(const QString &inner, const QString &outer) {
  const QString in = WithSeparator(QDir::cleanPath(QFileInfo(inner).absoluteFilePath()));
  const QString out = WithSeparator(QDir::cleanPath(QFileInfo(outer).absoluteFilePath()));
  return in.startsWith(out);
}

} // namespace caldon
