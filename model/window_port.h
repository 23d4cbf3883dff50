#pragma once
// What the data model asks of the windows. The window program implements this interface;
// tests replace it with a recorder. Every method is small and has no result unless the
// user answers something.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/process_records.h"

namespace caldon {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// A file dialog: open (the file must exist) or save (asks before replacing a file).
struct FileDialogRequest {
  std::string title;
  std::string folder;   // starting folder
  std::string fileName; // name the dialog starts with
  // Pairs of a description and a pattern, separated by "|": "Caldon project (*.kel)|*.kel".
  std::string filter;
};

class WindowPort {
public:
  virtual ~WindowPort() = default;

  // A modal message box; returns the button the user pressed.
  virtual MsgAnswer MessageBox(const std::string &text, const std::string &title, MsgIcon icon,
                               MsgButtons buttons) = 0;
  // A short warning sound (refused input).
  virtual void Beep() = 0;

  // Main window: the status bar panels from the change flags.
  virtual void SetStatus() = 0;
  // Product page: redraw the side view, layer view and overview from the product records.
  virtual void FillProdForm() = 0;
  // Product page: draw the front shapes into the side view.
  virtual void AddShape1() = 0;
  // Product page: draw the layer shapes into the layer view.
  virtual void AddShape2() = 0;
  // Product page: draw the four corner handles into the layer view.
  virtual void AddPoints2() = 0;
  // The component database editor, shown modally.
  virtual void ShowComponentEditor() = 0;

  // Language menu: item 1..4 gets a caption, or is hidden (items are never shown again).
  virtual void SetLanguageMenuCaption(int item, const std::string &caption) = 0;
  virtual void HideLanguageMenuItem(int item) = 0;

  // Ends the program at once: no window is asked and nothing is saved.
  virtual void EndProgramNow() = 0;

  // ---- Calculation page: what a run needs of it -----------------------------------------
  // Defaults do nothing, so a window that does not show the calculation page need not care.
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
  // Builds the report from the result arrays (see the report builder).
  virtual void MakeReport(bool finished, bool save) {}
  // The stop-criterion marker is red: the user has set a criterion.
  virtual bool StopCriterionMarked() { return false; }
  // Clears the cross-section check box of the map; its handler leaves the cross-section view.
  virtual void ClearCrossSectionCheck() {}
  // Step controls after a settings reset: preset option selected, preset slider enabled,
  // fixed-step slider disabled.
  virtual void ResetStepControls() {}

  // ---- Files, projects and processes ---------------------------------------------------
  // Defaults do nothing; a dialog answers Cancel.
  // File dialogs: the chosen full path, or nothing after Cancel.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest &) {
    return std::nullopt;
  }
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest &) {
    return std::nullopt;
  }
  // Main window: reads the texts of the state's language from the language file and puts them on
  // the main window; a language file that cannot be used ends the program.
  virtual void LoadLanguageTexts() {}
  // Project page and overview: show Project.Date and the dates of the project's files.
  virtual void ShowProjectDates() {}
  // The project's save-as command: asks for a project file and saves the whole project there.
  // False when the user cancelled (nothing was saved) or the save failed.
  virtual bool SaveProjectAs() { return false; }
  // Process page: copies the first n phases of the phase grid into the phase records.
  virtual void GetActProc(std::int16_t n) { (void)n; }
  // Process page: the open command for process files, in the authorised folder when asked.
  virtual void OpenProces(bool authorisedFolder) { (void)authorisedFolder; }
  // Jar editions: the open-process dialog; its choices after OK, nothing after Cancel.
  virtual std::optional<JarProcessChoice> ShowOpenMopProc() { return std::nullopt; }
  // Jar editions: the heat-transfer dialog of the process settings; true after OK.
  virtual bool ShowWOInfo() { return false; }
  // Jar editions: the graph of imported scans with the phase split; true after OK, which has
  // applied the split to the scans.
  virtual bool ShowTrackGraph() { return false; }
  // Report page: empty the report (asking first to save a changed one).
  virtual void ClearReport() {}
  // Report page: load a report file into the report document.
  virtual void LoadReport(const std::string &path) { (void)path; }
  // Report page: save the report document (the report of a project with final results).
  virtual void SaveReport() {}
  // Report page: build the report anew from the input (or from the results there are).
  virtual void NewReport() {}
  // Product page and calculation page: remove every series of the product views, the
  // overview and the colour map.
  virtual void ClearProjectCharts() {}

  // Convenience forms of the message box.
  void ShowMessage(const std::string &text, const std::string &title, MsgIcon icon) {
    MessageBox(text, title, icon, MsgButtons::Ok);
  }
  MsgAnswer Ask(const std::string &text, const std::string &title, MsgIcon icon,
                MsgButtons buttons) {
    return MessageBox(text, title, icon, buttons);
  }
};

// Does nothing; used while no window is attached, and the base of ports that take only a
// few requests. A question gets the answer that changes nothing (No, or Cancel where there is
// one).
class NullWindowPort : public WindowPort {
public:
  MsgAnswer MessageBox(const std::string &, const std::string &, MsgIcon,
                       MsgButtons buttons) override {
    switch (buttons) {
      case MsgButtons::Ok: return MsgAnswer::Ok;
      case MsgButtons::YesNo: return MsgAnswer::No;
      case MsgButtons::OkCancel:
      case MsgButtons::YesNoCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
  }
  void Beep() override {}
  void SetStatus() override {}
  void FillProdForm() override {}
  void AddShape1() override {}
  void AddShape2() override {}
  void AddPoints2() override {}
  void ShowComponentEditor() override {}
  void SetLanguageMenuCaption(int, const std::string &) override {}
  void HideLanguageMenuItem(int) override {}
  void EndProgramNow() override {}
};

} // namespace caldon
