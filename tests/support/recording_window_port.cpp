#include "tests/support/recording_window_port.h"

namespace caldon::testing {

MsgAnswer RecordingWindowPort::MessageBox(const std::string &text, const std::string &title,
                                          MsgIcon icon, MsgButtons buttons) {
  MsgAnswer answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else {
    switch (buttons) {
    case MsgButtons::Ok:
      answer = MsgAnswer::Ok;
      break;
    case MsgButtons::YesNo:
      answer = MsgAnswer::No;
      break;
    default:
      answer = MsgAnswer::Cancel;
      break;
    }
  }
  messages.push_back({text, title, icon, buttons, answer});
  Record("MessageBox", {text, title});
  return answer;
}

void RecordingWindowPort::ShowComponentEditor() {
  Record("ShowComponentEditor");
  if (onShowComponentEditor)
    onShowComponentEditor();
}

void RecordingWindowPort::SetLanguageMenuCaption(int item, const std::string &caption) {
  if (item >= 1 && item <= 4)
    menuCaption[item] = caption;
  Record("SetLanguageMenuCaption", {std::to_string(item), caption});
}

void RecordingWindowPort::HideLanguageMenuItem(int item) {
  if (item >= 1 && item <= 4)
    menuHidden[item] = true;
  Record("HideLanguageMenuItem", {std::to_string(item)});
}

void RecordingWindowPort::EndProgramNow() {
  ended = true;
  Record("EndProgramNow");
}

namespace {
std::optional<std::string> NextFileAnswer(std::deque<std::optional<std::string>> &answers) {
  if (answers.empty())
    return std::nullopt;
  std::optional<std::string> a = answers.front();
  answers.pop_front();
  return a;
}
} // namespace

std::optional<std::string> RecordingWindowPort::OpenFileDialog(const FileDialogRequest &request) {
  fileRequests.push_back(request);
  Record("OpenFileDialog", {request.title, request.folder, request.fileName, request.filter});
  return NextFileAnswer(fileAnswers);
}

std::optional<std::string> RecordingWindowPort::SaveFileDialog(const FileDialogRequest &request) {
  fileRequests.push_back(request);
  Record("SaveFileDialog", {request.title, request.folder, request.fileName, request.filter});
  return NextFileAnswer(fileAnswers);
}

bool RecordingWindowPort::SaveProjectAs() {
  Record("SaveProjectAs");
  return onSaveProjectAs ? onSaveProjectAs() : false;
}

void RecordingWindowPort::GetActProc(std::int16_t n) {
  Record("GetActProc", {std::to_string(n)});
  if (onGetActProc)
    onGetActProc(n);
}

void RecordingWindowPort::OpenProces(bool authorisedFolder) {
  Record("OpenProces", {authorisedFolder ? "1" : "0"});
  if (onOpenProces)
    onOpenProces(authorisedFolder);
}

bool RecordingWindowPort::ShowOpenMopProc() {
  Record("ShowOpenMopProc");
  return onShowOpenMopProc ? onShowOpenMopProc() : false;
}

void RecordingWindowPort::ShowWOInfo() {
  Record("ShowWOInfo");
  if (onShowWOInfo)
    onShowWOInfo();
}

bool RecordingWindowPort::ShowTrackGraph() {
  Record("ShowTrackGraph");
  return onShowTrackGraph ? onShowTrackGraph() : false;
}

int RecordingWindowPort::Count(const std::string &method) const {
  int n = 0;
  for (const auto &c : calls)
    if (c.method == method)
      ++n;
  return n;
}

std::vector<std::string> RecordingWindowPort::Methods() const {
  std::vector<std::string> r;
  for (const auto &c : calls)
    r.push_back(c.method);
  return r;
}

void RecordingWindowPort::Clear() {
  calls.clear();
  messages.clear();
}

void RecordingWindowPort::Record(std::string method, std::vector<std::string> args) {
  calls.push_back({std::move(method), std::move(args)});
}

} // namespace caldon::testing
