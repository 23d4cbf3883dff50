#pragma once
// The windows' roles for tests: one recorder plays every role, records every call in one list in
// order and answers message boxes and dialogs from a script.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/window_roles.h"

namespace caldon::testing {

struct RecordedMessage {
  std::string text;
  std::string title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  MsgAnswer answer = MsgAnswer::Ok;
};

struct RecordedCall {
  std::string method;            // e.g. "MessageBox", "FillProdForm", "HideLanguageMenuItem"
  std::vector<std::string> args; // arguments as text
};

class RecordingWindows : public Prompts,
                         public MainFrame,
                         public ProductViews,
                         public CalculationView,
                         public ProcessDialogs,
                         public ReportView {
public:
  // Plays every role for the state.
  void AttachTo(AppState &state) { state.Windows.AttachAll(*this); }

  // Answers for the coming message boxes, in order. Without a scripted answer a box gets Ok
  // for an OK button alone, otherwise the answer that changes nothing (No or Cancel).
  std::deque<MsgAnswer> answers;

  std::vector<RecordedCall> calls;
  std::vector<RecordedMessage> messages;
  // Language menu as the calls left it: captions of items 1..4 and whether each is hidden.
  std::string menuCaption[5];
  bool menuHidden[5] = {false, false, false, false, false};
  bool ended = false; // EndProgramNow was called

  MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                       MsgButtons buttons) override;
  void Beep() override { Record("Beep"); }
  void SetStatus() override { Record("SetStatus"); }
  void FillProdForm() override { Record("FillProdForm"); }
  void AddShape1() override { Record("AddShape1"); }
  void AddShape2() override { Record("AddShape2"); }
  void AddPoints2() override { Record("AddPoints2"); }
  void ShowComponentEditor() override;
  void SetLanguageMenuCaption(int item, const std::string &caption) override;
  void HideLanguageMenuItem(int item) override;
  void EndProgramNow() override;

  // Calculation page, as the calls left it.
  bool calcTimer = false;
  int calcTimerInterval = -1;
  bool calcSettingsEnabled = true;
  std::int32_t progressMax = 0;
  std::int32_t progress = 0;
  bool progressHidden = false;
  std::string calcTitle;
  std::vector<float> mapValues;
  int mapShows = 0;
  bool criterionMarked = false; // answer of StopCriterionMarked
  // Runs inside MakeReport (a test reads the state the report would see).
  std::function<void(bool finished, bool save)> onMakeReport;
  // Runs inside SetCalcProgress (e.g. a test that pauses a run from the window).
  std::function<void()> onProgress;

  void SetCalcTimer(bool enabled, int intervalMs) override;
  void EnableCalcSettings(bool enabled) override;
  void SetCalcProgressMax(std::int32_t maximum) override;
  void SetCalcProgress(std::int32_t value) override;
  void HideCalcProgress() override;
  void SetCalcTitle(const std::string &title) override;
  void ShowMapValues(const std::vector<float> &values) override;
  void MakeReport(bool finished, bool save) override;
  bool StopCriterionMarked() override;
  void ClearCrossSectionCheck() override { Record("ClearCrossSectionCheck"); }
  void ResetStepControls() override { Record("ResetStepControls"); }

  // Runs while the component editor is "shown" (a test edits the database or sets flags).
  std::function<void()> onShowComponentEditor;

  // ---- Files, projects and processes ---------------------------------------------------
  // Answers for the coming file dialogs (open and save), in order; without one, Cancel.
  std::deque<std::optional<std::string>> fileAnswers;
  std::vector<FileDialogRequest> fileRequests; // every file dialog shown, in order
  // Stand-ins for the windows; without one the call only records (dialogs answer Cancel).
  std::function<bool()> onSaveProjectAs;
  std::function<void()> onShowProjectDates; // runs when the frame shows the files' dates
  std::function<bool(bool)> onOpenProces;
  std::function<std::optional<JarProcessChoice>()> onShowOpenMopProc;
  std::function<bool()> onShowWOInfo;
  std::function<bool()> onShowTrackGraph;

  std::optional<std::string> OpenFileDialog(const FileDialogRequest &request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest &request) override;
  void LoadLanguageTexts() override { Record("LoadLanguageTexts"); }
  void TakeTypedText() override { Record("TakeTypedText"); }
  void ShowProjectDates() override {
    Record("ShowProjectDates");
    if (onShowProjectDates) onShowProjectDates();
  }
  bool SaveProjectAs() override;
  bool OpenProces(bool authorisedFolder) override;
  std::optional<JarProcessChoice> ShowOpenMopProc() override;
  bool ShowWOInfo() override;
  bool ShowTrackGraph() override;
  void ClearReport() override { Record("ClearReport"); }
  bool LoadReport(const std::string &path) override {
    Record("LoadReport", {path});
    return reportLoads;
  }
  bool SaveReport() override {
    Record("SaveReport");
    return reportSaves;
  }
  void NewReport() override { Record("NewReport"); }
  std::vector<std::uint8_t> ChartPicture(int chart, int widthPx, int heightPx) override;
  // Answers of LoadReport and SaveReport.
  bool reportLoads = true;
  bool reportSaves = true;
  void ClearProjectCharts() override { Record("ClearProjectCharts"); }

  int Count(const std::string &method) const;
  std::vector<std::string> Methods() const;
  void Clear();

private:
  void Record(std::string method, std::vector<std::string> args = {});
};

} // namespace caldon::testing
