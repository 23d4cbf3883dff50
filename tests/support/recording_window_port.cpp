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
