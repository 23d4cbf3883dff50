#include "tests/support/recording_windows.h"

namespace caldon::testing {

MsgAnswer RecordingWindows::MessageBox(const std::string &text, const std::string &title,
                                       MsgIcon icon, MsgButtons buttons) {
  MsgAnswer answer = UnchangingAnswer(buttons);
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  messages.push_back({text, title, icon, buttons, answer});
  Record("MessageBox", {text, title});
  return answer;
}

void RecordingWindows::ShowComponentEditor() {
  Record("ShowComponentEditor");
  if (onShowComponentEditor) onShowComponentEditor();
}

void RecordingWindows::SetLanguageMenuCaption(int item, const std::string &caption) {
  if (item >= 1 && item <= 4) menuCaption[item] = caption;
  Record("SetLanguageMenuCaption", {std::to_string(item), caption});
}

void RecordingWindows::HideLanguageMenuItem(int item) {
  if (item >= 1 && item <= 4) menuHidden[item] = true;
  Record("HideLanguageMenuItem", {std::to_string(item)});
}

void RecordingWindows::EndProgramNow() {
  ended = true;
  Record("EndProgramNow");
}

void RecordingWindows::SetCalcTimer(bool enabled, int intervalMs) {
  calcTimer = enabled;
  calcTimerInterval = intervalMs;
  Record("SetCalcTimer", {enabled ? "on" : "off", std::to_string(intervalMs)});
}

void RecordingWindows::EnableCalcSettings(bool enabled) {
  calcSettingsEnabled = enabled;
  Record("EnableCalcSettings", {enabled ? "on" : "off"});
}

void RecordingWindows::SetCalcProgressMax(std::int32_t maximum) {
  progressMax = maximum;
  Record("SetCalcProgressMax", {std::to_string(maximum)});
}

void RecordingWindows::SetCalcProgress(std::int32_t value) {
  progress = value;
  Record("SetCalcProgress", {std::to_string(value)});
  if (onProgress) onProgress();
}

void RecordingWindows::HideCalcProgress() {
  progressHidden = true;
  Record("HideCalcProgress");
}

// Titles change at every tick: kept, not recorded as calls.
void RecordingWindows::SetCalcTitle(const std::string &title) { calcTitle = title; }

// Map values change at every output: kept and counted, not recorded as calls.
void RecordingWindows::ShowMapValues(const std::vector<float> &values) {
  mapValues = values;
  ++mapShows;
}

void RecordingWindows::MakeReport(bool finished, bool save) {
  Record("MakeReport", {finished ? "finished" : "interim", save ? "save" : "nosave"});
  if (onMakeReport) onMakeReport(finished, save);
}

bool RecordingWindows::StopCriterionMarked() {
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

std::optional<std::string> RecordingWindows::OpenFileDialog(const FileDialogRequest &request) {
  fileRequests.push_back(request);
  Record("OpenFileDialog", {request.title, request.folder, request.fileName, request.filter});
  return NextFileAnswer(fileAnswers);
}

std::optional<std::string> RecordingWindows::SaveFileDialog(const FileDialogRequest &request) {
  fileRequests.push_back(request);
  Record("SaveFileDialog", {request.title, request.folder, request.fileName, request.filter});
  return NextFileAnswer(fileAnswers);
}

bool RecordingWindows::SaveProjectAs() {
  Record("SaveProjectAs");
  return onSaveProjectAs ? onSaveProjectAs() : false;
}

std::vector<std::uint8_t> RecordingWindows::ChartPicture(int chart, int widthPx, int heightPx) {
  Record("ChartPicture",
         {std::to_string(chart), std::to_string(widthPx), std::to_string(heightPx)});
  return {};
}

bool RecordingWindows::OpenProces(bool authorisedFolder) {
  Record("OpenProces", {authorisedFolder ? "1" : "0"});
  return onOpenProces && onOpenProces(authorisedFolder);
}

std::optional<JarProcessChoice> RecordingWindows::ShowOpenMopProc() {
  Record("ShowOpenMopProc");
  return onShowOpenMopProc ? onShowOpenMopProc() : std::nullopt;
}

bool RecordingWindows::ShowWOInfo() {
  Record("ShowWOInfo");
  return onShowWOInfo ? onShowWOInfo() : false;
}

bool RecordingWindows::ShowTrackGraph() {
  Record("ShowTrackGraph");
  return onShowTrackGraph ? onShowTrackGraph() : false;
}

int RecordingWindows::Count(const std::string &method) const {
  int n = 0;
  for (const auto &c : calls)
    if (c.method == method) ++n;
  return n;
}

std::vector<std::string> RecordingWindows::Methods() const {
  std::vector<std::string> r;
  for (const auto &c : calls) r.push_back(c.method);
  return r;
}

void RecordingWindows::Clear() {
  calls.clear();
  messages.clear();
}

void RecordingWindows::Record(std::string method, std::vector<std::string> args) {
  calls.push_back({std::move(method), std::move(args)});
}

} // namespace caldon::testing
