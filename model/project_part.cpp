#include "model/project_part.h"

#include <ctime>
#include <string>

#include "model/app_state.h"
#include "model/date_text.h"
#include "model/save_batch.h"

namespace caldon {

void UpdateProjectDate(AppState &state) {
  state.Doc.Project.Date = LongDateText(std::time(nullptr), state.Program.Language);
  state.Windows.Frame().ShowProjectDates();
}

bool HaveProjectFile(AppState &state) {
  return !state.Paths.ProjectFile.empty() || state.Windows.Frame().SaveProjectAs();
}

bool SaveProjectPart(AppState &state, const char *nameKey, const std::string &name,
                     const std::function<void(FileBatch &)> &writePart) {
  FileBatch batch(state);
  KeyedFileWriter &project = batch.For(state.Paths.ProjectFile);
  project.Write(kProjectSection, "Date", state.Doc.Project.Date);
  project.Write(kProjectSection, nameKey, name);
  writePart(batch);
  const bool ok = batch.Commit();
  UpdateProjectDate(state);
  return ok;
}

} // namespace caldon
