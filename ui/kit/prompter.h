#pragma once
// Every message box, question and file, folder, colour or printer dialog of the window program
// goes through one prompter: the program's shows Qt dialogs, the tests' answers from a script.
#include <QColor>
#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace caldon {

enum class PromptIcon { None, Information, Question, Warning, Critical };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct FileRequest {
  QString title;
  QString folder;   // starting folder
  QString fileName; // file name the dialog starts with
  // Filters as pairs of description and pattern, separated by "|":
  // "KEL products (*.pdx)|*.pdx|Binary products (*.ele)|*.ele".
  QString filter;
  bool confirmOverwrite = true; // save dialogs: ask before replacing a file
  // Save dialogs: where the dialog puts the filter the user chose (0 the first), when given.
  int *chosenFilter = nullptr;
};

struct PrintRequest {
  bool selectionAvailable = false; // offer, and preset, printing only the selection
};

struct PrintChoice {
  bool selectionOnly = false;
};

class Prompter {
public:
  virtual ~Prompter() = default;

  // A message box or question; the answer is the button pressed (Cancel or No when closed).
  virtual PromptAnswer message(QWidget *parent, const QString &text, const QString &title,
                               PromptIcon icon, PromptButtons buttons) = 0;
  // An existing file to open; nothing when cancelled.
  virtual std::optional<QString> openFile(QWidget *parent, const FileRequest &request) = 0;
  // A file to write; nothing when cancelled.
  virtual std::optional<QString> saveFile(QWidget *parent, const FileRequest &request) = 0;
  // An existing folder; nothing when cancelled.
  virtual std::optional<QString> chooseFolder(QWidget *parent, const QString &title,
                                              const QString &folder) = 0;
  // A colour; nothing when cancelled.
  virtual std::optional<QColor> chooseColor(QWidget *parent, const QString &title,
                                            const QColor &initial) = 0;
  // Sets up `printer`; nothing when cancelled.
  virtual std::optional<PrintChoice> choosePrinter(QWidget *parent, QPrinter &printer,
                                                   const PrintRequest &request) = 0;
  // The short warning sound of a refused entry.
  virtual void beep() = 0;
};

// Qt's dialog filter for a "description|pattern|..." filter text.
QString QtFileFilter(const QString &filter);
// The path chosen in a save dialog, with the extension of the filter chosen (its first pattern
// "*.wmf", 0 the first filter) when the file's name has none; as it is otherwise, and when that
// filter names no one extension.
QString WithFilterExtension(const QString &path, const QString &filter, int chosenFilter);

} // namespace caldon
