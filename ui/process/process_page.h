#pragma once
// The process page: the process's description and start, the number of phases, the phase grid
// (and the jar editions' F0 values, heat-transfer command and scan grid), and the process
// commands. It plays the process dialogs for the core.
//
// The grids are the working copy of the process: every accepted cell edit is copied into the
// process records at once (and so is every change of the phase count), so a save or a
// calculation always finds the records as the page shows them.
#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/window_roles.h"
#include "ui/kit/control_design.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/window_layout.h"
#include "ui/process/process_document.h"

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QWidget;

namespace caldon {

struct AppState;
class Prompter;
class GridCellEditor;
class LeaveValidator;
class ProcessDocument;
class TableGrid;

// What the phase grid's resize rules read from the grid, and the column width they set.
struct PhaseGridInput {
  bool jarEdition = false; // phases are the grid's rows instead of its columns
  int cols = 2;            // column count
  int rows = 12;           // row count
  double row1H = 240;      // height of row 1, twips
};
struct PhaseGridColumns {
  std::optional<double> width; // of every column 1 .. count - 1; none in the jar editions
  int count = 0;
};

class ProcessPage : public QObject, public ProcessDialogs, public PageLayout, public ProcessView {
  Q_OBJECT
private:
  // The page's own controls, built on its page before the members below take theirs from them.
  const PageControls own_;

public:
  // Builds the page's controls on `page`, the area of its tab (TabFrameName(PageTab::Process)).
  ProcessPage(AppState &state, Prompter &prompter, QWidget *page, QObject *parent = nullptr);
  // The page's controls as designed, containers before their contents.
  static const std::vector<ControlDesign> &Designs();
  // The page's resize rules, on the page size the frame has set, and the phase grid's column
  // width they compute.
  static PhaseGridColumns PlaceControls(LayoutRules &rules, const LayoutInput &in,
                                        const PhaseGridInput &grid);
  // The page's layout role: the rules on the grid as it stands, then its column widths.
  void layOutControls(LayoutRules &rules, const LayoutInput &in) override;
  void applyLayout(const MainLayout &layout) override;
  // The texts of the page's controls, and their help topics.
  static void AddTexts(TextRows &rows, std::string_view edition);
  static const std::vector<HelpTopic> &HelpTopics();
  // The page's controls by their design names (its page among them).
  const ControlTable &controls() const { return own_.table(); }
  ~ProcessPage() override;

  // The page from the process records: the layout of the edition and the process type, the
  // values, the visibility of the edition's controls. Marks nothing changed.
  void Fill();
  // The date of the process file.
  void ShowFileDate();
  // The process loaded or saved by a command: the page, and the project page and overview.
  void ShowProcess() override;
  // The phase grid into the phase records.
  void TakeGrid() override;

  // Shows a dialog of the page modally; returns its result. Tests put a runner of their own here.
  using DialogRunner = std::function<int(QDialog &)>;
  void setDialogRunner(DialogRunner runner) { dialogRunner_ = std::move(runner); }

  // ---- Commands ----
  // 0 new, 1 open, 2 save, 3 save as, 4 restore. New, open, save and save as go through the
  // document sequence with the process as its part; each says whether it was carried out.
  void CmdProces_Click(int index);
  bool NewProcess();
  bool SaveProcess();
  bool SaveProcessAs();
  void RestoreProcess();
  void CmdWOinfo_Click();

  // ---- The process dialogs ----
  bool OpenProces(bool authorisedFolder) override;
  std::optional<JarProcessChoice> ShowOpenMopProc() override;
  bool ShowWOInfo() override;
  bool ShowTrackGraph() override;

  // ---- Handlers ----
  // A change the user typed into the description (0) or the start time (1); false for a refused
  // start time (the box's key check then puts back the text before that key).
  bool Textproces_Edited(int index);
  // The slider at a new value (once, when a drag ends).
  void Slider1_Change();
  // Leaving the F0 box 1 (reference temperature) or 2 (z value).
  void TxtMop_Validate(int index);

  TableGrid &phaseGrid() { return *grid1_; }
  TableGrid &scanGrid() { return *grid2_; }
  GridCellEditor &phaseEditor() { return *editor1_; }
  GridCellEditor &scanEditor() { return *editor2_; }

  // 0 caption of the description, 1 process file name, 2 caption of the start, 3 caption of the
  // number of phases, 4 the number of phases, 5 process file date, 6 caption of the file.
  const std::array<QLabel *, 7> LblProc;
  const std::array<QLineEdit *, 2> Textproces; // 0 description, 1 start [min]
  // The jar editions' F0 reference temperature (1) and z-value (2): captions and boxes.
  const std::array<QLabel *, 2> LblMop;
  const std::array<QLineEdit *, 2> TxtMop;
  QSlider *const Slider1;          // number of phases
  QPushButton *const CmdWOinfo;    // the jar editions' heat-transfer values
  QTableWidget *const MSFlexGrid1; // the phases
  QLineEdit *const TxtGrid;        // edits a cell of the phase grid
  QTableWidget *const MSFlexGrid2; // the scans of a measured profile
  QLineEdit *const TxtGrid2;       // edits a cell of the scan grid
  const std::array<QPushButton *, 5> CmdProces;
  QGroupBox *const FrmProcButtons;

signals:
  // The project page and the overview are to show the project anew.
  void fillProjectForm();
  // The calculation page is to show the calculation settings anew.
  void fillCalcForm();

private:
  void setGridGeometry();
  void showPhaseCount();
  // The description box as wide as its text, as far as the page has room: the controls to its
  // right move along with its right edge.
  void fitDescription();
  bool eventFilter(QObject *watched, QEvent *event) override;
  int runDialog(QDialog &dialog);

  AppState &state_;
  Prompter &prompter_;
  std::unique_ptr<TableGrid> grid1_;
  std::unique_ptr<TableGrid> grid2_;
  GridCellEditor *editor1_;
  GridCellEditor *editor2_;
  LeaveValidator *leaveValidator_;
  std::array<std::string, 2> f0Shown_; // the F0 texts the page put in the boxes
  int descriptionWidth_ = 0;           // the description box as designed
  std::vector<std::pair<QWidget *, int>> besideDescription_; // controls right of it, design left
  DialogRunner dialogRunner_;
  std::unique_ptr<ProcessDocument> document_;
  PhaseGridColumns gridColumns_; // as the last layout computed them
};

} // namespace caldon
