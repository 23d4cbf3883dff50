#pragma once
// The one open / save / save-as sequence of every document part kept in a file: the project,
// the product, the process, the calculation settings and the report. Each command runs the same
// steps in the same order for every part:
//
//   new      refused during a run; what is typed is taken; unsaved work asked about; a fresh
//            part; its windows; the status bar
//   open     refused during a run; what is typed is taken; unsaved work asked about; the open
//            dialog (unless a path is given); the read; its windows; the status bar
//   save     refused during a run; what is typed is taken; the part's file (none: save as);
//            a save that would be refused is said before any question; the question before the
//            file is replaced; the write; its windows; the status bar
//   save as  the same after the save dialog, and with the part's place for the chosen file
//
// What differs between the parts (texts and folders, where a chosen file is kept, and what a
// read or a write resets and shows) is the part's: one DocumentPart per part holds it.
#include <optional>
#include <string>
#include <string_view>

#include "model/window_roles.h"

namespace caldon {

struct AppState;

class DocumentPart {
public:
  virtual ~DocumentPart() = default;

  // Button texts that title the new command's question, the question before the part's own
  // file is replaced, the save dialog with its questions, and the note that a file was kept
  // elsewhere than chosen.
  struct Titles {
    int create = 0;
    int save = 0;
    int saveAs = 0;
    int placed = 0;
  };
  virtual Titles titles() const = 0;

  // ---- Unsaved work ------------------------------------------------------------------------
  // Whether there is work that was not saved.
  virtual bool unsaved() const = 0;
  // What the question about unsaved work adds to Message(29) before new, and before an open
  // from `source`; its title is the command's (the new title, the open dialog's title).
  virtual std::string unsavedNameForNew() const { return {}; }
  virtual std::string unsavedNameForOpen(int source) const { return {}; }
  // Yes and No (No goes on without saving), or with Cancel as well (Cancel stops the command).
  // Yes saves through save-as first; a save that was cancelled or failed stops the command.
  virtual MsgButtons unsavedButtons() const { return MsgButtons::YesNo; }
  // What the part's page holds that a save takes into the records first (beyond the boxes
  // being typed in, which every command takes).
  virtual void commitEdits() {}

  // ---- New ---------------------------------------------------------------------------------
  // A fresh part in the records; false when none came (the part stays as it was).
  virtual bool clear() { return false; }
  // What a fresh part resets, and its windows.
  virtual void showCleared() {}

  // ---- Open --------------------------------------------------------------------------------
  // The open dialog for a file of `source` (a part with one kind of file knows source 0).
  virtual FileDialogRequest openDialog(int source) const = 0;
  // Takes the chosen file: names itself after it and reads it. False when nothing was loaded:
  // the part and its name stay as they were (the reader has said why).
  virtual bool read(const std::string &chosen, int source) = 0;
  // What an opened file resets, and the windows.
  virtual void showRead(int source) {}

  // ---- Save --------------------------------------------------------------------------------
  // The file a save writes the part to (the part may settle its path here); empty when the
  // part has none yet, and the save goes through save-as.
  virtual std::string saveTarget() = 0;
  // Writes the part to its own file; false when nothing was written (said by the writer).
  virtual bool write(const std::string &path) = 0;
  // What a save resets, and the windows; `saved` false when it failed (the part stays changed).
  virtual void showWritten(bool saved) {}

  // ---- Save as -----------------------------------------------------------------------------
  // The save dialog: its title, folder, the name it proposes and its filter.
  virtual FileDialogRequest saveDialog() const = 0;
  // The extension a name typed without one gets.
  virtual std::string extension() const = 0;
  // Where a file chosen in the save dialog is kept: the path and whether that is elsewhere than
  // chosen (a part kept in its own folder of the data folder). Nothing when the chosen name
  // cannot be kept (nothing is saved, nothing said).
  struct Place {
    std::string path;
    bool elsewhere = false;
  };
  virtual std::optional<Place> place(const std::string &chosen) const { return Place{chosen}; }
  // The part takes the name of `path` and writes there; when nothing was written it has its
  // former name again.
  virtual bool writeAs(const std::string &path) = 0;
  // The note that the file was kept elsewhere than chosen; empty for none.
  virtual std::string placedNote(const std::string &path) const { return {}; }
};

class DocumentSequence {
public:
  explicit DocumentSequence(AppState &state) : state_(state) {}

  // The new command. True when the part was replaced by a fresh one.
  bool create(DocumentPart &part);
  // The open command: `path`, or the file chosen in the open dialog of `source` when it is
  // empty. True when a file was opened.
  bool open(DocumentPart &part, const std::string &path = {}, int source = 0);
  // The save command: the part's own file after the question to replace it; a part without a
  // file goes through save-as. True when written.
  bool save(DocumentPart &part);
  // The save-as command. Refused during a run only when `refuseDuringRun`: the questions about
  // unsaved work save through it while the run is paused by them. True when written.
  bool saveAs(DocumentPart &part, bool refuseDuringRun = false);

  // Asks whether to save unsaved work first (Message(29) and `name`, titled `title`); false
  // when the command must not go on (Cancel, or the save was cancelled or failed).
  bool keepUnsavedWork(DocumentPart &part, const std::string &name, const std::string &title);
  // The question before an existing `path` is replaced (Message(1), the path, Message(3)),
  // titled by Button(`title`); true when it may be written (Yes, or no such file).
  bool mayReplace(const std::string &path, int title);

private:
  void takeTypedText();

  AppState &state_;
};

// True when two paths name the same folder, once their links are followed (as given when
// either cannot be followed): a part kept in a folder of its own tells by it whether a file was
// chosen elsewhere.
bool SameFolder(std::string_view a, std::string_view b);
// True when two paths name the same existing file, once their links are followed.
bool SameFile(std::string_view a, std::string_view b);

// The open of a part kept in a folder of its own reads the chosen name from that folder, at
// `path`; `elsewhere` says the dialog showed another folder. That is told first (`note`, an
// information box titled `title`). When the folder holds no file of that name, the box says
// Message(2) and the path, with the note on a line of its own when chosen elsewhere, and false:
// nothing may be read, and the part stays as it was.
bool OwnFolderFileThere(AppState &state, std::string_view path, bool elsewhere,
                        std::string_view note, std::string_view title);

// True, after saying so (Message(63)), while a calculation runs: a command that changes what a
// run reads waits for it.
bool RefusedDuringRun(AppState &state);

// Why a save to `path` would be refused, told before anything is asked or written (a link in
// the data folder that leads out of it or nowhere, a folder that does not exist); nothing when
// it may be written. Every save asks here before its question.
std::optional<std::string> SaveRefusal(const AppState &state, std::string_view path);
// The same, said (Message(27), the path and why): true when the save is refused.
bool SaveRefusedBeforeAsking(AppState &state, std::string_view path);

} // namespace caldon
