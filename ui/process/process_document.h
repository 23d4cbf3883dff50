#pragma once
// The process as a document part on the one open / save / save-as sequence: its file in the
// data folder's process folder, the default process and the jar editions' open-process dialog
// for a new one, the authorised folder as a second place to open from, and what a new, opened
// or saved process shows and resets.
#include "model/document_sequence.h"

namespace caldon {

struct AppState;

// What the process document asks of the page that shows the process.
class ProcessView {
public:
  // The phase grid into the phase records.
  virtual void TakeGrid() = 0;
  // The process loaded or saved by a command: the page, and the project page and overview.
  virtual void ShowProcess() = 0;

protected:
  ~ProcessView() = default;
};

class ProcessDocument : public DocumentPart {
public:
  // Where an open takes its file from.
  enum Source { kDataFolder = 0, kAuthorisedFolder = 1 };

  ProcessDocument(AppState &state, ProcessView &page) : state_(state), page_(page) {}

  Titles titles() const override { return {18, 20, 20, 21}; }
  bool unsaved() const override;
  std::string unsavedNameForNew() const override;
  std::string unsavedNameForOpen(int source) const override;
  // The phase grid into the phase records.
  void commitEdits() override;
  // The default process of the data folder; in the edition with an authorised folder the
  // open-process dialog, which may open an authorised process itself.
  bool clear() override;
  void showCleared() override;
  FileDialogRequest openDialog(int source) const override;
  // Read from the folder it was chosen in; kept in the data folder's process folder.
  bool read(const std::string &chosen, int source) override;
  void showRead(int source) override;
  std::string saveTarget() override;
  bool write(const std::string &path) override;
  void showWritten(bool saved) override;
  FileDialogRequest saveDialog() const override;
  std::string extension() const override { return "prx"; }
  // Always the data folder's process folder, under the chosen name.
  std::optional<Place> place(const std::string &chosen) const override;
  bool writeAs(const std::string &path) override;
  std::string placedNote(const std::string &path) const override;

private:
  AppState &state_;
  ProcessView &page_;
  bool creating_ = false; // a new process is being begun: its unsaved work was asked about
  bool begunByDialog_ = false;
};

} // namespace caldon
