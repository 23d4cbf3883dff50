#pragma once
// A prompter for the picture tools and the window benchmark: every box gets its first button
// (OK, or Yes) and is written to standard error; file, folder, colour and printer choices are
// cancelled. And a link opener that opens nothing.
#include <QColor>
#include <QString>
#include <QUrl>

#include <cstdio>
#include <optional>

#include "ui/kit/prompter.h"
#include "ui/main/links.h"

namespace caldon::tools {

class AnsweringPrompter : public Prompter {
public:
  PromptAnswer message(QWidget *, const QString &text, const QString &title, PromptIcon,
                       PromptButtons buttons) override {
    std::fprintf(stderr, "message: %s: %s\n", qPrintable(title), qPrintable(text));
    switch (buttons) {
      case PromptButtons::Ok:
      case PromptButtons::OkCancel: return PromptAnswer::Ok;
      default: return PromptAnswer::Yes;
    }
  }
  std::optional<QString> openFile(QWidget *, const FileRequest &) override { return {}; }
  std::optional<QString> saveFile(QWidget *, const FileRequest &) override { return {}; }
  std::optional<QString> chooseFolder(QWidget *, const QString &, const QString &) override {
    return {};
  }
  std::optional<QColor> chooseColor(QWidget *, const QString &, const QColor &) override {
    return {};
  }
  std::optional<PrintChoice> choosePrinter(QWidget *, QPrinter &, const PrintRequest &) override {
    return {};
  }
  void beep() override {}
};

class NoLinks : public LinkOpener {
public:
  void open(const QUrl &) override {}
};

} // namespace caldon::tools
