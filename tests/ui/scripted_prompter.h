#pragma once
// Test doubles of the window program's prompter and link opener: every request is recorded and
// answered from a script written by the test.
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>
#include <vector>

#include "ui/kit/prompter.h"
#include "ui/main/links.h"

namespace caldon::test {

class ScriptedPrompter : public Prompter {
public:
  enum class Kind { Message, OpenFile, SaveFile, Folder, Colour, Printer, Beep };
  struct Call {
    Kind kind;
    QString text;
    QString title;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    FileRequest file;
    PrintRequest print;
  };

  // Replies, taken in order by the requests of their kind's group.
  void replyMessage(PromptAnswer answer) {
    script_.push_back({Group::Message, answer, {}, false, {}, {}});
  }
  // A path, or nothing for Cancel; a save dialog's chosen filter (0 the first) beside it.
  void replyFile(const std::optional<QString> &path, int filter = 0) {
    script_.push_back({Group::File, {}, path.value_or(QString()), !path, {}, {}, filter});
  }
  void replyFolder(const std::optional<QString> &path) {
    script_.push_back({Group::Folder, {}, path.value_or(QString()), !path, {}, {}});
  }
  void replyColour(std::optional<QColor> colour) {
    script_.push_back({Group::Colour, {}, {}, false, colour, {}});
  }
  // A printer choice, or nothing for Cancel; with a file name the printer writes that PDF file,
  // without one it is left as the dialog leaves it on a computer without printers: a PDF writer
  // without a file, which no print reaches.
  void replyPrinter(std::optional<PrintChoice> choice, const QString &pdfFile = {}) {
    script_.push_back({Group::Printer, {}, pdfFile, false, {}, choice});
  }

  const std::vector<Call> &calls() const { return calls_; }
  std::vector<Call> messages() const;
  // Requests without a fitting reply, and replies left over; empty when the script was kept.
  QStringList problems() const;
  void clear();

  PromptAnswer message(QWidget *parent, const QString &text, const QString &title, PromptIcon icon,
                       PromptButtons buttons) override;
  std::optional<QString> openFile(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> saveFile(QWidget *parent, const FileRequest &request) override;
  std::optional<QString> chooseFolder(QWidget *parent, const QString &title,
                                      const QString &folder) override;
  std::optional<QColor> chooseColor(QWidget *parent, const QString &title,
                                    const QColor &initial) override;
  std::optional<PrintChoice> choosePrinter(QWidget *parent, QPrinter &printer,
                                           const PrintRequest &request) override;
  void beep() override;

private:
  enum class Group { Message, File, Folder, Colour, Printer };
  struct Reply {
    Group group;
    PromptAnswer answer = PromptAnswer::Cancel;
    QString path; // file dialogs: the path chosen; printer: the PDF file printed to
    bool cancelled = false;
    std::optional<QColor> colour;
    std::optional<PrintChoice> print;
    int filter = 0; // save dialogs: the filter chosen
  };
  // The next reply when it is of `group`; nothing (and a problem noted) otherwise.
  std::optional<Reply> take(Group group, const char *what);

  std::deque<Reply> script_;
  std::vector<Call> calls_;
  QStringList problems_;
};

// Records the links instead of opening them.
class RecordingLinkOpener : public LinkOpener {
public:
  void open(const QUrl &url) override { opened.push_back(url); }
  std::vector<QUrl> opened;
};

} // namespace caldon::test
