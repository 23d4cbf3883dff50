#pragma once
// The calculation settings as a document part on the one open / save / save-as sequence: a
// settings file always lives in the data folder's Calc folder, whatever folder the dialog
// showed; what an opened or saved settings file shows and resets.
#include "model/document_sequence.h"

namespace caldon {

struct AppState;

// What the settings document asks of the page that shows the settings.
class SettingsView {
public:
  // The output interval from its slider into the records (the layer slider sets the active
  // layer as it moves).
  virtual void TakeSliders() = 0;
  // The whole page from the calculation settings, the product and the project.
  virtual void FillBerekenForm() = 0;
  // The settings file's name and date.
  virtual void ShowSettingsFile() = 0;
  // The project page and the overview show the project anew (its settings file changed).
  virtual void ShowProjectElsewhere() = 0;

protected:
  ~SettingsView() = default;
};

class SettingsDocument : public DocumentPart {
public:
  SettingsDocument(AppState &state, SettingsView &page) : state_(state), page_(page) {}

  // Settings have no new command.
  Titles titles() const override { return {0, 25, 26, 26}; }
  bool unsaved() const override;
  std::string unsavedNameForOpen(int source) const override;
  // The active layer and the output interval from their sliders.
  void commitEdits() override;
  FileDialogRequest openDialog(int source) const override;
  // The chosen name read from the Calc folder.
  bool read(const std::string &chosen, int source) override;
  void showRead(int source) override;
  std::string saveTarget() override;
  bool write(const std::string &path) override;
  void showWritten(bool saved) override;
  FileDialogRequest saveDialog() const override;
  std::string extension() const override { return "cax"; }
  std::optional<Place> place(const std::string &chosen) const override;
  bool writeAs(const std::string &path) override;
  std::string placedNote(const std::string &path) const override;

private:
  // The open and the save dialog: the Calc folder with the settings' name, titled Button(title).
  FileDialogRequest dialog(int title) const;

  AppState &state_;
  SettingsView &page_;
  bool wereChanged_ = false; // the settings had changed before the save
};

} // namespace caldon
