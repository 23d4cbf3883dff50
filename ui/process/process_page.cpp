/*
 * Runs the process page: binds the controls made from Designs(), fills them from AppState and
 * turns their edits into model calls. Fill shows the process; ShowProcess adds the project page,
 * and the document's show steps go through it. The phase grid and the scan grid each get a
 * TableGrid wrapper, frozen headings and a GridCellEditor whose commit and open rules come from
 * the model. Fill shows only one of the two grids. The description box grows into the free room to
 * its right and moves the controls beside it along. The file commands go through DocumentSequence
 * with a ProcessDocument that calls back into TakeGrid and ShowProcess.
 */
#include "ui/process/process_page.h"

#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include <algorithm>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/document_sequence.h"
#include "model/edition.h"
#include "model/helpers.h"
#include "model/paths.h"
#include "model/phase_cells.h"
#include "model/phase_grid.h"
#include "model/phase_split.h"
#include "model/process_edit.h"
#include "model/process_file.h"
#include "ui/kit/control_set.h"
#include "ui/kit/key_check.h"
#include "ui/kit/leave_validator.h"
#include "ui/kit/twips.h"
#include "ui/kit/window_prompter.h"
#include "ui/process/cell_editor.h"
#include "ui/process/frozen_headings.h"
#include "ui/process/heat_transfer_dialog.h"
#include "ui/process/open_process_dialog.h"
#include "ui/process/process_document.h"
#include "ui/process/table_grid.h"
#include "ui/process/track_graph_dialog.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

constexpr double kJarGridWidth = 9500; // twips

} // namespace

// Each control is looked up by its designed name. LblMop and TxtMop take the controls numbered
// from 1, so slot 0 is F0 box 1. dialogRunner_ runs each dialog modally with exec.
ProcessPage::ProcessPage(AppState &state, Prompter &prompter, QWidget *page, QObject *parent)
    : QObject(parent), own_(Designs(), page), LblProc(own_.set().Array<QLabel, 7>("LblProc")),
      Textproces(own_.set().Array<QLineEdit, 2>("Textproces")),
      LblMop(own_.set().Array<QLabel, 2>("LblMop", 1)),
      TxtMop(own_.set().Array<QLineEdit, 2>("TxtMop", 1)),
      Slider1(own_.set().Get<QSlider>("Slider1")),
      CmdWOinfo(own_.set().Get<QPushButton>("CmdWOinfo")),
      MSFlexGrid1(own_.set().Get<QTableWidget>("MSFlexGrid1")),
      TxtGrid(own_.set().Get<QLineEdit>("TxtGrid")),
      MSFlexGrid2(own_.set().Get<QTableWidget>("MSFlexGrid2")),
      TxtGrid2(own_.set().Get<QLineEdit>("TxtGrid2")),
      CmdProces(own_.set().Array<QPushButton, 5>("CmdProces")),
      FrmProcButtons(own_.set().Get<QGroupBox>("FrmProcButtons")), state_(state),
      prompter_(prompter), grid1_(std::make_unique<TableGrid>(MSFlexGrid1)),
      grid2_(std::make_unique<TableGrid>(MSFlexGrid2)), leaveValidator_(new LeaveValidator(this)),
      dialogRunner_([](QDialog &dialog) { return dialog.exec(); }),
      document_(std::make_unique<ProcessDocument>(state, *this)) {
  // The slider counts phases from 1; showPhaseCount sets the maximum the edition allows.
  Slider1->setRange(1, 10);
  Slider1->setTracking(true);
  // Narrow columns (the phase numbers) keep their headers readable.
  for (QTableWidget *grid : {MSFlexGrid1, MSFlexGrid2}) {
    grid->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 1px; }"));
    grid->setTextElideMode(Qt::ElideNone);
    // The headings stay in view while the grid scrolls; made before the cell editors, which
    // place their box over a current cell that is clear of them already.
    new FrozenHeadings(grid);
  }

  GridCellEditor::Behaviour phases;
  phases.commit = [this](int row, int col, std::string &text) {
    return CommitPhaseCell(state_, *grid1_, row, col, text);
  };
  phases.opens = [this](int row, int col) { return PhaseCellEditable(state_, *grid1_, row, col); };
  editor1_ = new GridCellEditor(MSFlexGrid1, TxtGrid, phases, this);

  GridCellEditor::Behaviour scans;
  scans.commit = [this](int row, int col, std::string &text) {
    return CommitScanCell(state_, *grid2_, row, col, text);
  };
  scans.opens = [this](int row, int col) { return ScanCellEditable(*grid2_, row, col); };
  // The scan editor differs from the phase editor only in these two settings, which are both
  // turned off.
  scans.selectAll = false;
  scans.arrowKeys = false;
  editor2_ = new GridCellEditor(MSFlexGrid2, TxtGrid2, scans, this);

  // Only what the user types counts as an edit: a fill changes nothing. The start time is judged
  // at every key, and a refused key leaves the box as it was.
  connect(Textproces[0], &QLineEdit::textEdited, this, [this] { Textproces_Edited(0); });
  // KeyCheck refuses a keystroke when Textproces_Edited(1) returns false, that is, when
  // EditProcesStart refuses the text.
  new KeyCheck(Textproces[1], [this](const QString &) { return Textproces_Edited(1); });
  // F0 box i sits in slot i - 1, and the check gets the 1-based number that TxtMop_Validate and
  // CheckF0Box expect.
  for (int i = 1; i <= 2; ++i)
    leaveValidator_->watch(TxtMop[static_cast<std::size_t>(i - 1)],
                           [this, i](QWidget *) { TxtMop_Validate(i); });
  // The count shows the slider's value while it is dragged; the change comes when it is let go.
  connect(Slider1, &QSlider::valueChanged, this, [this](int value) {
    LblProc[4]->setText(QString::number(value));
    // valueChanged also fires for keyboard and page steps, where the slider is not down; those
    // change the count at once, while a drag waits for sliderReleased.
    if (!Slider1->isSliderDown()) Slider1_Change();
  });
  connect(Slider1, &QSlider::sliderReleased, this, &ProcessPage::Slider1_Change);
  for (int i = 0; i < static_cast<int>(CmdProces.size()); ++i)
    connect(CmdProces[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { CmdProces_Click(i); });
  connect(CmdWOinfo, &QPushButton::clicked, this, &ProcessPage::CmdWOinfo_Click);

  // The box's designed width and each neighbour's designed x are the base fitDescription grows
  // from, so repeated fits do not add up.
  descriptionWidth_ = Textproces[0]->width();
  for (QWidget *w : std::initializer_list<QWidget *>{LblProc[6], LblProc[1], LblProc[5], LblProc[3],
                                                     LblProc[4], Slider1, CmdWOinfo})
    besideDescription_.emplace_back(w, w->x());
  connect(Textproces[0], &QLineEdit::textChanged, this, &ProcessPage::fitDescription);
  // The frame's resizes refit the box, and the box's focus-outs reset its cursor; eventFilter
  // handles both.
  if (QWidget *frame = Textproces[0]->parentWidget()) frame->installEventFilter(this);
  Textproces[0]->installEventFilter(this);
}

ProcessPage::~ProcessPage() = default;

// ---- The page ----------------------------------------------------------------------------------

void ProcessPage::Fill() {
  AppState &s = state_;
  // Any open cell edit is closed before the grids are refilled.
  editor1_->Close();
  editor2_->Close();
  const bool jar = EditionOf(s.Program.Edition).hasJarProcess;
  const bool profile = PhaseLayoutOf(s) == PhaseLayout::Scans;
  CmdWOinfo->setVisible(jar);
  for (std::size_t i = 0; i < 2; ++i) {
    LblMop[i]->setVisible(jar);
    TxtMop[i]->setVisible(jar);
  }
  if (jar) {
    // f0Shown_ holds the texts shown, which TxtMop_Validate gives CheckF0Box as the last accepted
    // values.
    f0Shown_ = {SingleToText(s.Doc.Process.JarInfo.TempF0),
                SingleToText(s.Doc.Process.JarInfo.ZF0)};
    TxtMop[0]->setText(Q(f0Shown_[0]));
    TxtMop[1]->setText(Q(f0Shown_[1]));
  }
  MSFlexGrid1->setVisible(!profile);
  MSFlexGrid2->setVisible(profile);
  Slider1->setVisible(!profile);

  LblProc[1]->setText(Q(s.Doc.Project.ProcesName));
  ShowFileDate();
  {
    // QSignalBlocker keeps textChanged quiet during the fill, so fitDescription runs just once,
    // below.
    const QSignalBlocker quiet(Textproces[0]);
    Textproces[0]->setText(Q(s.Doc.Process.ProcesDescript));
    Textproces[0]->setCursorPosition(0); // the description is read from its start
  }
  fitDescription(); // the fill is not an edit: the box follows the new text here
  // A start time outside its range, read from a file, is said and made 0.
  CheckStoredProcesStart(s);
  Textproces[1]->setText(QString::number(s.Doc.Process.ProcesStart));

  if (profile)
    FillScanGrid(s, *grid2_);
  else
    FillPhaseGrid(s, *grid1_);
  setGridGeometry();
  showPhaseCount();
}

// Example: a designed width of 113 px and text 200 px wide give textWidth 214, so the box wants to
// grow by 101. With a frame 700 wide, a margin of 16 and the furthest neighbour ending at 600,
// room is 84. The box becomes 197 wide and every neighbour moves 84 right.
void ProcessPage::fitDescription() {
  QLineEdit *box = Textproces[0];
  const QWidget *frame = box->parentWidget();
  if (!frame) return;
  // The text, the box's frame and its inner margins, and room for the cursor.
  const int textWidth = box->fontMetrics().horizontalAdvance(box->text()) + 14;
  int right = 0;
  // Uses each neighbour's designed x, not its moved x, so room is measured from the unshifted
  // layout.
  for (const auto &[w, left] : besideDescription_) right = std::max(right, left + w->width());
  // The controls beside the box go as far as the page's right edge less the margin its
  // captions keep on the left.
  const int margin = LblProc[0]->x();
  const int room = std::max(frame->width() - margin - right, 0);
  const int grow = std::clamp(textWidth - descriptionWidth_, 0, room);
  box->resize(descriptionWidth_ + grow, box->height());
  for (const auto &[w, left] : besideDescription_) w->move(left + grow, w->y());
}

bool ProcessPage::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize && watched == Textproces[0]->parentWidget()) fitDescription();
  // A description longer than the page's room is read from its start again once it is left for
  // another control (not for a message box or a menu, after which the typing goes on).
  if (event->type() == QEvent::FocusOut && watched == Textproces[0]) {
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      Textproces[0]->setCursorPosition(0);
  }
  return QObject::eventFilter(watched, event);
}

void ProcessPage::showPhaseCount() {
  const int n = state_.Doc.Process.nFasen;
  // Blocking the slider's signals keeps setValue from running Slider1_Change, which would change
  // the phase count it is only showing.
  const QSignalBlocker quiet(Slider1);
  Slider1->setMaximum(MaxPhases(state_.Program.Edition));
  Slider1->setValue(n);
  LblProc[4]->setText(QString::number(n));
}

void ProcessPage::setGridGeometry() {
  const int rowH = MSFlexGrid1->verticalHeader()->defaultSectionSize();
  const PhaseLayout layout = PhaseLayoutOf(state_);
  // Cooling and soil layouts are sized to their rows: (rowCount + 1) row heights plus 20 twips in
  // pixels.
  if (layout == PhaseLayout::Cooling || layout == PhaseLayout::Soil) {
    MSFlexGrid1->resize(MSFlexGrid1->width(),
                        (MSFlexGrid1->rowCount() + 1) * rowH + TwipsToPixels(20));
    return;
  }
  // The jar layouts show 20 rows under a header row of twice their height.
  const QSize size(TwipsToPixels(kJarGridWidth), 20 * rowH + TwipsToPixels(40));
  for (QTableWidget *grid : {MSFlexGrid1, MSFlexGrid2}) {
    grid->resize(size);
    if (grid->rowCount() > 0) grid->setRowHeight(0, 2 * rowH);
  }
  // The scan grid is laid exactly over the phase grid and raised, so whichever grid Fill shows
  // sits in the same place.
  MSFlexGrid2->move(MSFlexGrid1->pos());
  MSFlexGrid2->raise();
}

void ProcessPage::ShowFileDate() { LblProc[5]->setText(Q(FileDateText(state_.Paths.ProcesFile))); }

void ProcessPage::ShowProcess() {
  Fill();
  emit fillProjectForm();
}

// Reads the phase grid into the phase records for nFasen phases; ProcessDocument::commitEdits
// calls it.
void ProcessPage::TakeGrid() { GetActProc(state_, *grid1_, state_.Doc.Process.nFasen); }

int ProcessPage::runDialog(QDialog &dialog) { return dialogRunner_(dialog); }

// ---- Handlers ----------------------------------------------------------------------------------

bool ProcessPage::Textproces_Edited(int index) {
  // Returns false only when EditProcesStart refuses the start time, so KeyCheck undoes the key;
  // description edits are always taken.
  AppState &s = state_;
  if (index == 0) {
    EditProcesDescript(s, Textproces[0]->text().toStdString());
    return true;
  }
  if (index != 1) return true;
  if (!EditProcesStart(s, Textproces[1]->text().toStdString())) return false;
  // The end of every phase is counted from the start.
  ShowEndTimes(s, *grid1_);
  return true;
}

void ProcessPage::Slider1_Change() {
  // At start-up, and for a measured profile, the slider is not the user's.
  if (!Slider1->isVisible()) return;
  AppState &s = state_;
  const int value = Slider1->value();
  // Only a real change leaves the cell editor and changes the phase count. showPhaseCount then
  // shows nFasen as it now stands, whatever ChangePhaseCount made of value.
  if (value != s.Doc.Process.nFasen) {
    editor1_->Leave();
    ChangePhaseCount(s, *grid1_, value);
  }
  showPhaseCount();
}

void ProcessPage::TxtMop_Validate(int index) {
  // Only F0 boxes 1 and 2 are checked. f0Shown_ is updated afterwards, so it follows the box text
  // whether the text was taken or put back.
  if (index != 1 && index != 2) return;
  QLineEdit *box = TxtMop[static_cast<std::size_t>(index - 1)];
  std::string text = box->text().toStdString();
  if (!CheckF0Box(state_, index, text, f0Shown_[static_cast<std::size_t>(index - 1)]))
    box->setText(Q(text));
  f0Shown_[static_cast<std::size_t>(index - 1)] = box->text().toStdString();
}

// ---- Commands ----------------------------------------------------------------------------------

void ProcessPage::CmdProces_Click(int index) {
  switch (index) {
    case 0: NewProcess(); break;
    case 1:
      if (RefusedDuringRun(state_)) return;
      // With authorised data the user picks the folder: Yes opens from the authorised folder, any
      // other answer from the data folder.
      if (EditionOf(state_.Program.Edition).hasAuthorisedData) {
        const PromptAnswer a =
            Ask(prompter_, MSFlexGrid1->window(), state_.Program.Lang.Message[62],
                state_.Program.Lang.Caption[25], PromptIcon::Question, PromptButtons::YesNo);
        OpenProces(a == PromptAnswer::Yes);
      } else {
        OpenProces(false);
      }
      break;
    case 2: SaveProcess(); break;
    case 3: SaveProcessAs(); break;
    case 4: RestoreProcess(); break;
    default: break;
  }
}

// Each command makes a fresh DocumentSequence over the state; the sequence calls back into
// document_ for each step.
bool ProcessPage::NewProcess() { return DocumentSequence(state_).create(*document_); }

bool ProcessPage::OpenProces(bool authorisedFolder) {
  return DocumentSequence(state_).open(*document_, {},
                                       authorisedFolder ? ProcessDocument::kAuthorisedFolder
                                                        : ProcessDocument::kDataFolder);
}

bool ProcessPage::SaveProcess() { return DocumentSequence(state_).save(*document_); }

bool ProcessPage::SaveProcessAs() { return DocumentSequence(state_).saveAs(*document_, true); }

void ProcessPage::RestoreProcess() {
  if (RefusedDuringRun(state_)) return;
  AppState &s = state_;
  const auto &t = s.Program.Lang;
  // Restore reads the process stored in the project file, so without a saved project there is
  // nothing to read.
  if (s.Paths.ProjectFile.empty()) {
    ShowMessage(prompter_, MSFlexGrid1->window(),
                Say(s, "Het project is nog niet opgeslagen: er is geen proces om terug te zetten.",
                    "The project has not been saved yet: there is no process to restore."),
                t.Button[17], PromptIcon::Information);
    return;
  }
  // The question is asked only when the process has changed, and any answer but Yes keeps the
  // process.
  if (s.Program.ProcesChanged &&
      Ask(prompter_, MSFlexGrid1->window(),
          Say(s,
              "De wijzigingen van het proces vervallen en het proces van het projectbestand wordt "
              "teruggezet. Terugzetten?",
              "The changes of the process are dropped and the process of the project file is "
              "restored. Restore?"),
          t.Button[19], PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  editor1_->Close();
  editor2_->Close();
  // The process is read from the project file's path. On failure nothing is refilled and the
  // changed flag stays as it was.
  if (!LoadProcessFile(s, s.Paths.ProjectFile)) return;
  s.Windows.Product().FillProdForm();
  emit fillCalcForm();
  emit fillProjectForm();
  Fill();
  // The changed flag is cleared only after every form has been refilled, and SetStatus shows the
  // new state.
  s.Program.ProcesChanged = false;
  s.Windows.Frame().SetStatus();
}

void ProcessPage::CmdWOinfo_Click() {
  if (RefusedDuringRun(state_)) return;
  // TakeTypedText runs before the dialog is built, so the dialog reads the state after any pending
  // typed text is taken.
  state_.Windows.Frame().TakeTypedText();
  ShowWOInfo();
}

// ---- The process dialogs -------------------------------------------------------------------

std::optional<JarProcessChoice> ProcessPage::ShowOpenMopProc() {
  OpenProcessDialog dialog(state_, MSFlexGrid1->window());
  // A dialog closed without a choice gives nothing; an accepted choice marks the results as not
  // final.
  if (runDialog(dialog) != QDialog::Accepted || !dialog.choice()) return std::nullopt;
  state_.Program.ResultsFinal = false;
  return dialog.choice();
}

bool ProcessPage::ShowWOInfo() {
  HeatTransferDialog dialog(state_, MSFlexGrid1->window());
  return runDialog(dialog) == QDialog::Accepted;
}

bool ProcessPage::ShowTrackGraph() {
  AppState &s = state_;
  ProcessState &pr = s.Doc.Process;
  // A profile the split cannot handle is said, and taken as a Cancel.
  const SplitProblem problem = CheckTrackProfile(pr.TrackScans, pr.nTrackScans);
  if (problem != SplitProblem::None) {
    ShowMessage(prompter_, MSFlexGrid1->window(), SplitProblemText(problem, s.Program.Language),
                s.Program.Lang.Caption[15], PromptIcon::Warning);
    return false;
  }
  TrackGraphDialog dialog(s, prompter_, MSFlexGrid1->window());
  return runDialog(dialog) == QDialog::Accepted;
}

} // namespace caldon
