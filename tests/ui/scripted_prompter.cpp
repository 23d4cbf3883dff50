/*
 * Each prompter request is first recorded in calls_ and then answered from the front of script_, a
 * queue the test fills beforehand. A reply is used only when its group matches the request;
 * otherwise the request gets a cancel-like answer and a note in problems_. problems() also reports
 * replies still queued, so a test can check both sides of the script. clear() resets all three
 * containers, so one object can serve several scenarios.
 */
#include "tests/ui/scripted_prompter.h"

#include <QPrinter>

namespace caldon::test {

std::optional<ScriptedPrompter::Reply> ScriptedPrompter::take(Group group, const char *what) {
  // A reply of the wrong group stays at the front, where a later request of its group can still
  // take it.
  if (script_.empty() || script_.front().group != group) {
    problems_ << QStringLiteral("unscripted %1").arg(QLatin1String(what));
    return std::nullopt;
  }
  Reply reply = script_.front();
  script_.pop_front();
  return reply;
}

std::vector<ScriptedPrompter::Call> ScriptedPrompter::messages() const {
  std::vector<Call> out;
  for (const Call &c : calls_)
    if (c.kind == Kind::Message) out.push_back(c);
  return out;
}

QStringList ScriptedPrompter::problems() const {
  QStringList all = problems_;
  // Leftover replies are counted only when problems() is called, so a test should call it after
  // the code under test has finished.
  if (!script_.empty()) all << QStringLiteral("%1 replies left unused").arg(script_.size());
  return all;
}

void ScriptedPrompter::clear() {
  script_.clear();
  calls_.clear();
  problems_.clear();
}

PromptAnswer ScriptedPrompter::message(QWidget *, const QString &text, const QString &title,
                                       PromptIcon icon, PromptButtons buttons) {
  calls_.push_back({Kind::Message, text, title, icon, buttons, {}, {}});
  // A box with only OK leaves nothing to choose: it needs no reply.
  if (buttons == PromptButtons::Ok) {
    // A scripted Ok at the front is consumed if present, so a test may script these boxes or leave
    // them out.
    if (!script_.empty() && script_.front().group == Group::Message &&
        script_.front().answer == PromptAnswer::Ok)
      script_.pop_front();
    return PromptAnswer::Ok;
  }
  if (const std::optional<Reply> reply = take(Group::Message, "message")) return reply->answer;
  // An unanswered question falls back to the negative choice: No for Yes/No boxes, Cancel for the
  // others.
  return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
}

std::optional<QString> ScriptedPrompter::openFile(QWidget *, const FileRequest &request) {
  calls_.push_back({Kind::OpenFile, {}, request.title, {}, {}, request, {}});
  const std::optional<Reply> reply = take(Group::File, "open dialog");
  if (!reply || reply->cancelled) return std::nullopt;
  return reply->path;
}

std::optional<QString> ScriptedPrompter::saveFile(QWidget *, const FileRequest &request) {
  calls_.push_back({Kind::SaveFile, {}, request.title, {}, {}, request, {}});
  const std::optional<Reply> reply = take(Group::File, "save dialog");
  if (!reply || reply->cancelled) return std::nullopt;
  // chosenFilter is an optional out-pointer; it is written only for a reply that was not
  // cancelled.
  if (request.chosenFilter) *request.chosenFilter = reply->filter;
  return reply->path;
}

std::optional<QString> ScriptedPrompter::chooseFolder(QWidget *, const QString &title,
                                                      const QString &folder) {
  FileRequest request;
  request.title = title;
  request.folder = folder;
  calls_.push_back({Kind::Folder, {}, title, {}, {}, request, {}});
  const std::optional<Reply> reply = take(Group::Folder, "folder dialog");
  if (!reply || reply->cancelled) return std::nullopt;
  return reply->path;
}

std::optional<QColor> ScriptedPrompter::chooseColor(QWidget *, const QString &title,
                                                    const QColor &) {
  calls_.push_back({Kind::Colour, {}, title, {}, {}, {}, {}});
  const std::optional<Reply> reply = take(Group::Colour, "colour dialog");
  // A colour reply holding no colour gives nullopt, the same result as an unscripted request.
  return reply ? reply->colour : std::nullopt;
}

std::optional<PrintChoice> ScriptedPrompter::choosePrinter(QWidget *, QPrinter &printer,
                                                           const PrintRequest &request) {
  calls_.push_back({Kind::Printer, {}, {}, {}, {}, {}, request});
  const std::optional<Reply> reply = take(Group::Printer, "printer dialog");
  if (!reply) return std::nullopt;
  // With an empty path the printer still gets PDF format, but no file name.
  if (reply->print) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(reply->path);
  }
  return reply->print;
}

// A beep is only recorded and never takes a reply from the script.
void ScriptedPrompter::beep() { calls_.push_back({Kind::Beep, {}, {}, {}, {}, {}, {}}); }

} // namespace caldon::test
