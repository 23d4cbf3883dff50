#pragma once
// The one open / save / save-as sequence of every document part that is kept in a file: it
// refuses during a run, asks to keep unsaved work, shows the file dialog, reads or writes, and
// updates the status bar and the part's windows.
#include <QString>

#include <string>

#include "ui/main/command_context.h"

namespace caldon {

// A document part as a file, and how its windows follow its reads and writes.
class DocumentPart {
public:
  virtual ~DocumentPart() = default;

  // Button texts that title the dialogs and questions of the new, open and save commands.
  struct Titles {
    int create = 0;
    int open = 0;
    int save = 0;
  };
  virtual Titles titles() const = 0;
  // Dialog filter ("description|pattern") and the extension a name typed without one gets.
  virtual QString filter() const = 0;
  virtual QString extension() const = 0;
  // The folder the dialogs start in.
  virtual QString folder() const = 0;
  // The file the part is kept in now; empty when it has none yet.
  virtual std::string file() const = 0;
  virtual void setFile(const std::string &path) = 0;
  // The part's name as the open command's question names it.
  virtual QString name() const { return {}; }

  // Values still being typed reach the records.
  virtual void commitEdits() {}
  // Whether there is work that was not saved.
  virtual bool unsaved() const = 0;

  // Reads `path`; false when nothing was loaded (the part stays as it was).
  virtual bool read(const std::string &path) = 0;
  // Writes the part to `path`; false when the write failed.
  virtual bool write(const std::string &path) = 0;
  // Save-as: the part takes the name of its new file.
  virtual void rename(const QString &fileName) { (void)fileName; }
  // A fresh part in memory, and its windows after that (after the status bar).
  virtual void clear() = 0;
  virtual void showCleared() {}
  // The windows after a successful read (before the status bar).
  virtual void showRead() {}
  // The windows after a write; `saved` false when it failed (the part stays changed).
  virtual void showWritten(bool saved) { (void)saved; }
};

class DocumentSequence {
public:
  explicit DocumentSequence(CommandContext &context) : context_(context) {}

  // The new command: a fresh part once unsaved work is kept or let go.
  bool create(DocumentPart &part);
  // The open command: `path`, or the file chosen in the open dialog when it is empty.
  bool open(DocumentPart &part, const QString &path);
  // The save command: the part's own file after the question to replace it; a part without a
  // file goes through save-as.
  bool save(DocumentPart &part);
  // The save-as command. Refused during a run only when `refuseDuringRun`: the questions about
  // unsaved work save through it while the run is paused by them.
  bool saveAs(DocumentPart &part, bool refuseDuringRun = false);
  // Asks whether to save unsaved work first; false when the command must not go on (the save
  // was cancelled or failed).
  bool keepUnsavedWork(DocumentPart &part, const QString &question, const QString &title);

private:
  QString text(TextKind table, int index) const { return context_.text(table, index); }
  bool written(DocumentPart &part, const std::string &path);

  CommandContext &context_;
};

} // namespace caldon
