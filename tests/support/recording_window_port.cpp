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
      case MsgButtons::Ok: answer = MsgAnswer::Ok; break;
      case MsgButtons::YesNo: answer = MsgAnswer::No; break;
      default: answer = MsgAnswer::Cancel; break;
    }
  }
  messages.push_back({text, title, icon, buttons, answer});
  Record("MessageBox", {text, title});
  return answer;
}

void RecordingWindowPort::ShowComponentEditor() {
  Record("ShowComponentEditor");
  if (onShowComponentEditor) onShowComponentEditor();
}

void RecordingWindowPort::SetLanguageMenuCaption(int item, const std::string &caption) {
  if (item >= 1 && item <= 4) menuCaption[item] = caption;
  Record("SetLanguageMenuCaption", {std::to_string(item), caption});
}

void RecordingWindowPort::HideLanguageMenuItem(int item) {
  if (item >= 1 && item <= 4) menuHidden[item] = true;
  Record("HideLanguageMenuItem", {std::to_string(item)});
}

void RecordingWindowPort::EndProgramNow() {
  ended = true;
  Record("EndProgramNow");
}

void RecordingWindowPort::SetCalcTimer(bool enabled, int intervalMs) {
  calcTimer = enabled;
  calcTimerInterval = intervalMs;
  Record("SetCalcTimer", {enabled ? "on" : "off", std::to_string(intervalMs)});
}

void RecordingWindowPort::EnableCalcSettings(bool enabled) {
  calcSettingsEnabled = enabled;
  Record("EnableCalcSettings", {enabled ? "on" : "off"});
}

void RecordingWindowPort::SetCalcProgressMax(std::int32_t maximum) {
  progressMax = maximum;
  Record("SetCalcProgressMax", {std::to_string(maximum)});
}

void RecordingWindowPort::SetCalcProgress(std::int32_t value) {
  progress = value;
  Record("SetCalcProgress", {std::to_string(value)});
  if (onProgress) onProgress();
}

void RecordingWindowPort::HideCalcProgress() {
  progressHidden = true;
  Record("HideCalcProgress");
}

// Titles change at every tick: kept, not recorded as calls.
void RecordingWindowPort::SetCalcTitle(const std::string &title) { calcTitle = title; }

// Map values change at every output: kept and counted, not recorded as calls.
void RecordingWindowPort::ShowMapValues(const std::vector<float> &values) {
  mapValues = values;
  ++mapShows;
}

void RecordingWindowPort::MakeReport(bool finished, bool save) {
  Record("MakeReport", {finished ? "finished" : "interim", save ? "save" : "nosave"});
  if (onMakeReport) onMakeReport(finished, save);
}

bool RecordingWindowPort::StopCriterionMarked() {
  Record("StopCriterionMarked");
  return criterionMarked;
}

namespace {
std::optional<std::string> NextFileAnswer(std::deque<std::optional<std::string>> &answers) {
  if (answers.empty()) return std::nullopt;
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
  if (onGetActProc) onGetActProc(n);
}

void RecordingWindowPort::OpenProces(bool authorisedFolder) {
  Record("OpenProces", {authorisedFolder ? "1" : "0"});
  if (onOpenProces) onOpenProces(authorisedFolder);
}

std::optional<JarProcessChoice> RecordingWindowPort::ShowOpenMopProc() {
  Record("ShowOpenMopProc");
  return onShowOpenMopProc ? onShowOpenMopProc() : std::nullopt;
}

bool RecordingWindowPort::ShowWOInfo() {
  Record("ShowWOInfo");
  return onShowWOInfo ? onShowWOInfo() : false;
}

bool RecordingWindowPort::ShowTrackGraph() {
  Record("ShowTrackGraph");
  return onShowTrackGraph ? onShowTrackGraph() : false;
}

int RecordingWindowPort::Count(const std::string &method) const {
  int n = 0;
  for (const auto &c : calls)
    if (c.method == method) ++n;
  return n;
}

std::vector<std::string> RecordingWindowPort::Methods() const {
  std::vector<std::string> r;
  for (const auto &c : calls) r.push_back(c.method);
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
