#include "ui/main/program_services.h"

#include <QDir>

#include "model/app_state.h"
#include "model/paths.h"
#include "ui/main/program_places.h"

namespace caldon {

// PENDING: the settings and project file services of the data model.
bool LoadSettings(AppState &) { return true; }
void SaveSettings(AppState &) {}
void CopyTree(AppState &, const std::string &, const std::string &) {}
void NewProjectRecord(AppState &) {}
void ReadProjectFile(AppState &, const std::string &) {}
bool WriteProjectFile(AppState &, const std::string &) { return true; }
void RestoreProjectRecord(AppState &) {}

void CreateUserDataFolder(AppState &state, const QString &documentsDir) {
  const std::string programData = state.ProgramDir + kDataFolder + "/";
  state.Datapath =
      documentsDir.isEmpty()
          ? programData
          : WithSeparator(QDir(documentsDir).filePath(QString::fromStdString(state.Edition) +
                                                      QStringLiteral(" Data")))
                .toStdString();
  state.Project.Name = kDefaultProjectName;
  if (!QDir().mkpath(QString::fromStdString(state.Datapath))) {
    state.Window().ShowMessage("Error with creating User Data Directory", "Error",
                               MsgIcon::Critical);
    return;
  }
  if (state.Datapath != programData) CopyTree(state, programData, state.Datapath);
}

}  // namespace caldon
