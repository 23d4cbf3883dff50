#pragma once
// A program folder, a configuration folder and a documents folder in a temporary folder, and a
// main window on a fresh program state that starts in them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

#include "model/app_state.h"
#include "tests/ui/scripted_prompter.h"
#include "tests/ui/test_texts.h"
#include "ui/main/main_window.h"

namespace caldon::test {

// Writes a language file whose entry n of a table reads "<code> <Table><n>" in language i
// (code "NL" for language 1, "EN" for language 2, "L3" ... beyond).
inline void WriteLanguageFile(const QString &folder, int nrLanguages = 2, TableCounts counts = {}) {
  QDir().mkpath(folder);
  QFile file(QDir(folder).filePath(QStringLiteral("languages.set")));
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  QTextStream out(&file);
  out << "[Languages]\r\nNrLanguages=" << nrLanguages << "\r\n";
  for (int i = 1; i <= nrLanguages; ++i) out << "Language" << i << "=Language " << i << "\r\n";
  const std::pair<const char *, int> tables[] = {
      {"Menu", counts.menus},       {"Button", counts.buttons},   {"Label", counts.labels},
      {"Caption", counts.captions}, {"Message", counts.messages}, {"Tooltip", counts.tooltips}};
  const char *countKeys[] = {"NrMenus",    "NrButtons",  "NrLabels",
                             "NrCaptions", "NrMessages", "NrTooltips"};
  for (int t = 0; t < 6; ++t) out << countKeys[t] << "=" << tables[t].second << "\r\n";
  for (int i = 1; i <= nrLanguages; ++i) {
    const QString code = i == 1   ? QStringLiteral("NL")
                         : i == 2 ? QStringLiteral("EN")
                                  : QStringLiteral("L%1").arg(i);
    out << "[Language" << i << "]\r\n";
    for (const auto &[table, count] : tables)
      for (int n = 1; n <= count; ++n)
        out << table << n << "=" << code << " " << table << n << "\r\n";
  }
}

// The program folder of the build: language file, help topics, Data tree.
inline QString BuildProgramDir() { return QStringLiteral(CALDON_TEST_PROGRAM_DIR); }

struct ProgramFixture {
  QTemporaryDir root;
  AppState state;
  ScriptedPrompter prompter;
  RecordingLinkOpener links;
  std::unique_ptr<MainWindow> window;
  int splashes = 0;

  // The desktop's configuration, documents and state folders lie in the temporary folder.
  ProgramFixture() {
    qputenv("XDG_CONFIG_HOME", folder("config").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", folder("documents").toLocal8Bit());
    qputenv("XDG_STATE_HOME", folder("state").toLocal8Bit());
    make();
  }

  void make() {
    window.reset();
    splashes = 0;
    window = std::make_unique<MainWindow>(state, prompter, links);
    window->setSplashShower([this](const SplashContent &) { ++splashes; });
  }

  QString folder(const char *name) const { return QDir(root.path()).filePath(QLatin1String(name)); }

  // The folder of the settings files and the lock, and the documents folder.
  QString configDir() const { return folder("config/caldon"); }
  QString documentsDir() const { return folder("documents"); }
  QString settingsFile(const char *edition = "KORkel") const {
    return QDir(configDir()).filePath(QLatin1String(edition) + QStringLiteral(".ini"));
  }

  // One start of the edition with the build's program folder.
  ProgramEnvironment environment(const std::string &edition = "KORkel",
                                 QStringList arguments = {}) const {
    ProgramEnvironment env;
    env.edition = edition;
    env.programDir = BuildProgramDir();
    env.arguments = std::move(arguments);
    env.screen = QSize(1920, 1080);
    return env;
  }
};

} // namespace caldon::test
