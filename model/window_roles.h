#pragma once
// What the core asks of the windows, one small interface per role. The window program plays
// them; tests put recorders in their place. Each method is small and has no result unless the
// user answers something. Every method has a default that does nothing (a question gets the
// answer that changes nothing), so a role that no window plays is harmless.
//
// The core never reads page contents during its own work: a page writes what the user edits
// into the records as it is edited (the process page, for one, writes each grid edit into the
// phase records), so a save or a calculation finds them current.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/process_records.h"

namespace caldon {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The answer that changes nothing: OK for an OK button alone, else No or Cancel.
MsgAnswer UnchangingAnswer(MsgButtons buttons);

// A file dialog: open (the file must exist) or save (asks before replacing a file).
struct FileDialogRequest {
  std::string title;
  std::string folder;   // starting folder
  std::string fileName; // name the dialog starts with
  // Pairs of a description and a pattern, separated by "|": "Caldon project (*.kel)|*.kel".
  std::string filter;
};

// Prompts: message boxes, the warning sound, and the open and save dialogs.
class Prompts {
public:
  virtual ~Prompts() = default;
  // A modal message box; returns the button the user pressed.
  virtual MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                               MsgButtons buttons) {
    return UnchangingAnswer(buttons);
  }
  // A short warning sound (refused input).
  virtual void Beep() {}
  // File dialogs: the chosen full path, or nothing after Cancel.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest &) {
    return std::nullopt;
  }
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest &) {
    return std::nullopt;
  }

  // Convenience forms of the message box.
  void ShowMessage(const std::string &text, const std::string &title, MsgIcon icon) {
    MessageBox(text, title, icon, MsgButtons::Ok);
  }
  MsgAnswer Ask(const std::string &text, const std::string &title, MsgIcon icon,
                MsgButtons buttons) {
    return MessageBox(text, title, icon, buttons);
  }
};

// The main frame: status bar, the texts on the window, project dates, language menu, save-as and
// the end of the program.
class MainFrame {
public:
  virtual ~MainFrame() = default;
  // The status bar panels from the change flags.
  virtual void SetStatus() {}
  // Reads the texts of the state's language from the language file and puts them on the main
  // window; a language file that cannot be used ends the program.
  virtual void LoadLanguageTexts() {}
  // Project page and overview: show Project.Date and the dates of the project's files.
  virtual void ShowProjectDates() {}
  // Language menu: item 1..4 gets a caption, or is hidden (items are never shown again).
  virtual void SetLanguageMenuCaption(int item, const std::string &caption) {}
  virtual void HideLanguageMenuItem(int item) {}
  // What the user has typed into a box of the windows and not yet left reaches the records, as
  // leaving the box would. Every command that asks about unsaved work, or drops it, runs this
  // first.
  virtual void TakeTypedText() {}
  // The project's save-as command: asks for a project file and saves the whole project there.
  // False when the user cancelled (nothing was saved) or the save failed.
  virtual bool SaveProjectAs() { return false; }
  // Ends the program at once: no window is asked and nothing is saved.
  virtual void EndProgramNow() {}
};

// The product views: the product page's fill, the shapes and corner handles of its charts, the
// clearing of the project's charts and the component database editor.
class ProductViews {
public:
  virtual ~ProductViews() = default;
  // Redraw the side view, layer view and overview from the product records.
  virtual void FillProdForm() {}
  // Draw the front shapes into the side view.
  virtual void AddShape1() {}
  // Draw the layer shapes into the layer view.
  virtual void AddShape2() {}
  // Draw the four corner handles into the layer view.
  virtual void AddPoints2() {}
  // Another product was opened, made or read again: the project page, the overview and the
  // calculation page show it from the records.
  virtual void ShowProductElsewhere() {}
  // Remove every series of the product views, the overview and the colour map.
  virtual void ClearProjectCharts() {}
  // The component database editor, shown modally.
  virtual void ShowComponentEditor() {}
};

// The calculation view: timer, settings frame, progress, title, map values, criterion marker,
// step controls and the cross-section check.
class CalculationView {
public:
  virtual ~CalculationView() = default;
  // The calculation timer; the calculation driver keeps the matching run state.
  virtual void SetCalcTimer(bool enabled, int intervalMs) {}
  // The frame holding the calculation settings controls; disabled while a run is active.
  virtual void EnableCalcSettings(bool enabled) {}
  // Progress bar: its maximum, its value (the main window is repainted with it), hiding it.
  virtual void SetCalcProgressMax(std::int32_t maximum) {}
  virtual void SetCalcProgress(std::int32_t value) {}
  virtual void HideCalcProgress() {}
  // Title text of the colour-map chart.
  virtual void SetCalcTitle(const std::string &title) {}
  // Colour map: the values of its polygons in AnimationShape order, then the upper and the
  // lower anchor; the palette is laid out again (25 steps) and the chart repainted.
  virtual void ShowMapValues(const std::vector<float> &values) {}
  // The stop-criterion marker is red: the user has set a criterion.
  virtual bool StopCriterionMarked() { return false; }
  // Clears the cross-section check box of the map and shows the front view; marks nothing
  // changed.
  virtual void ClearCrossSectionCheck() {}
  // Step controls after a settings reset: preset option selected, preset slider enabled,
  // fixed-step slider disabled.
  virtual void ResetStepControls() {}
};

// The process dialogs: the open command for process files and the dialogs of the jar editions,
// each handing back what the user chose.
class ProcessDialogs {
public:
  virtual ~ProcessDialogs() = default;
  // The process page's open command for process files, in the authorised folder when asked;
  // true when a process was opened.
  virtual bool OpenProces(bool authorisedFolder) { return false; }
  // Jar editions: the open-process dialog; its choices after OK, nothing after Cancel.
  virtual std::optional<JarProcessChoice> ShowOpenMopProc() { return std::nullopt; }
  // Jar editions: the heat-transfer dialog of the process settings; true after OK.
  virtual bool ShowWOInfo() { return false; }
  // Jar editions: the graph of imported scans with the phase split; true after OK, which has
  // applied the split to the scans.
  virtual bool ShowTrackGraph() { return false; }
};

// The report: clear, load, save, build anew, make from the results, the pictures of the charts
// as PNG images, the result charts around a build, and showing the report.
class ReportView {
public:
  virtual ~ReportView() = default;
  // Empty the report (asking first to save a changed one).
  virtual void ClearReport() {}
  // Load a report file into the report document; false when it could not be read (the report
  // then stays as it was).
  virtual bool LoadReport(const std::string &path) { return true; }
  // Save the report document with the project (the report of a project with final results);
  // the project's own report file is replaced without a question, another file of its name
  // only after one. False when it was not saved (refused, or the write failed).
  virtual bool SaveReport() { return true; }
  // Build the report anew from the input (or from the results there are).
  virtual void NewReport() {}
  // Build the report from the result arrays, after a run or during one.
  virtual void MakeReport(bool finished, bool save) {}
  // Chart 1..6 drawn at the size in pixels, as the bytes of a PNG image; empty when there is no
  // such chart. The report's background rule is the window's: unless the user keeps the charts'
  // own background, a picture has the window-background colour.
  virtual std::vector<std::uint8_t> ChartPicture(int chart, int widthPx, int heightPx) {
    return {};
  }
  // The size chart 1..6 is shown at, in pixels; 0 by 0 when there is no such chart.
  virtual std::pair<int, int> ChartSize(int chart) { return {0, 0}; }
  // The upper result chart shows graph kind 1..8 (jar editions 1..7), drawn from the result
  // arrays; 0 leaves it empty.
  virtual void DrawResultGraph(int kind) {}
  // The graphs page's fill: its graph choices reset and both result charts drawn anew.
  virtual void FillResultForm() {}
  // Every series removed from both result charts.
  virtual void ClearResultCharts() {}
  // The report document was built, emptied or opened: show it, with the report's name.
  virtual void ShowReport() {}
  // After a build: the report page for a finished run, the calculation page otherwise.
  virtual void ShowReportPage(bool finished) {}
  // True while the main window is shown; a report's input is written only then.
  virtual bool MainWindowShown() { return true; }
  // The decimal mark of the user's regional number settings, for the report's numbers.
  virtual char DecimalMark() { return '.'; }
};

// The roles as the program state reaches them. A window attaches the roles it plays (tests
// attach recorders); a role nobody plays answers from its defaults.
class WindowLinks {
public:
  Prompts &Prompt() { return prompts ? *prompts : nullPrompts_; }
  MainFrame &Frame() { return frame ? *frame : nullFrame_; }
  ProductViews &Product() { return product ? *product : nullProduct_; }
  CalculationView &Calc() { return calc ? *calc : nullCalc_; }
  ProcessDialogs &Process() { return process ? *process : nullProcess_; }
  ReportView &Report() { return report ? *report : nullReport_; }

  // Attaches every role that `window` plays.
  template <class W> void AttachAll(W &window) {
    if constexpr (std::is_base_of_v<Prompts, W>) prompts = &window;
    if constexpr (std::is_base_of_v<MainFrame, W>) frame = &window;
    if constexpr (std::is_base_of_v<ProductViews, W>) product = &window;
    if constexpr (std::is_base_of_v<CalculationView, W>) calc = &window;
    if constexpr (std::is_base_of_v<ProcessDialogs, W>) process = &window;
    if constexpr (std::is_base_of_v<ReportView, W>) report = &window;
  }
  // Leaves every role unplayed.
  void DetachAll() {
    prompts = nullptr;
    frame = nullptr;
    product = nullptr;
    calc = nullptr;
    process = nullptr;
    report = nullptr;
  }

  Prompts *prompts = nullptr;
  MainFrame *frame = nullptr;
  ProductViews *product = nullptr;
  CalculationView *calc = nullptr;
  ProcessDialogs *process = nullptr;
  ReportView *report = nullptr;

private:
  Prompts nullPrompts_;
  MainFrame nullFrame_;
  ProductViews nullProduct_;
  CalculationView nullCalc_;
  ProcessDialogs nullProcess_;
  ReportView nullReport_;
};

} // namespace caldon
