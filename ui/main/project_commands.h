#pragma once
// The project's commands: new, open, save and save-as, the cancel of the project page and its
// buttons to the other pages.
#include <QString>

#include "model/document_sequence.h"
#include "ui/main/command_context.h"

namespace caldon {

// The project as a document part: its file, its reads and writes, its pages, and what a new,
// opened or saved project resets.
class ProjectDocument : public DocumentPart {
public:
  ProjectDocument(AppState &state, PageViews &views) : state_(state), views_(views) {}

  Titles titles() const override { return {6, 8, 8, 8}; }
  // Any change of the project or its parts counts.
  bool unsaved() const override;
  std::string unsavedNameForOpen(int source) const override;
  bool clear() override;
  void showCleared() override;
  FileDialogRequest openDialog(int source) const override;
  bool read(const std::string &chosen, int source) override;
  void showRead(int source) override;
  std::string saveTarget() override;
  bool write(const std::string &path) override;
  void showWritten(bool saved) override;
  FileDialogRequest saveDialog() const override;
  std::string extension() const override { return "kel"; }
  bool writeAs(const std::string &path) override;

private:
  AppState &state_;
  PageViews &views_;
};

class ProjectCommands : public CommandGroup {
public:
  ProjectCommands(CommandContext &context, DocumentSequence &files, PageViews &views)
      : context_(context), files_(files), views_(views), project_(context.state, views) {}

  std::vector<CommandEntry> entries() override;

  // Each says whether it was carried out.
  bool NewProject() { return files_.create(project_); }
  // Opens `path`, or the file chosen in the open dialog when it is empty.
  bool OpenProject(const QString &path) { return files_.open(project_, path.toStdString()); }
  bool SaveProject() { return files_.save(project_); }
  // Save-as without the refusal during a run (the questions about unsaved work use it).
  bool SaveProjectAs() { return files_.saveAs(project_); }

  void mnuProject_Click() { views_.showPage(PageTab::Project); }
  void mnuNieuw_Click() { NewProject(); }
  void mnuOpenen_Click() { OpenProject(QString()); }
  void mnuOpslaan_Click() { SaveProject(); }
  void mnuOpslaanAls_Click() { files_.saveAs(project_, true); }
  // The project page's buttons 0 .. 7: new, open, save, save as, cancel, and the product,
  // process and calculation pages.
  void CmdProject_Click(int index);

  DocumentPart &document() { return project_; }

private:
  CommandContext &context_;
  DocumentSequence &files_;
  PageViews &views_;
  ProjectDocument project_;
};

} // namespace caldon
