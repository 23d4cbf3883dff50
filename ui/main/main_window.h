#pragma once
#include <QFrame>
#include <QHash>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "model/app_state.h"
#include "ui/kit/control_set.h"
#include "ui/kit/main_chart.h"
#include "ui/kit/prompter.h"
#include "ui/kit/text_lookup.h"
#include "ui/main/main_commands.h"
#include "ui/main/main_layout.h"
#include "ui/main/main_texts.h"
#include "ui/main/program_places.h"
#include "ui/main/splash_window.h"

class QAction;
class QLabel;
class QLockFile;
class QMenu;
class QTabWidget;
class QToolBar;

namespace caldon {

class CalcDriver;
class CalculationPage;
class ChartEditor;
class ChartPreviewer;
class GraphsPage;
class HelpWindow;
class LinkOpener;
class OverviewPanel;
class ProcessPage;
class ProductDialogWindows;
class ProductPage;
class ProjectPage;
class Prompter;
class ReportPage;
class WindowPrompts;

// The language tables as the window code reads them: entry n of a table, or nothing when the
// table has no entry n (or n is below 1).
TextLookup LookupOf(const LanguageTables &tables);

// The main window: the frame (menus, toolbars, the overview frame, the page control, the status
// bar and the layout) and the six pages, each a class of its own that owns its controls, its
// fill and its handlers. Every control carries its design name as its object name;
// control("frmMain") is the client area below the menu bar, the container of the cool bar, the
// overview frame and the pages.
//
// The window works on the program state it is given; for as long as it lives it plays the
// state's window roles: the main frame itself, the prompts through the prompter, and each page
// the role of its own (product views, calculation view, process dialogs, report).
class MainWindow : public QMainWindow, public MainFrame {
  Q_OBJECT
public:
  MainWindow(AppState &state, Prompter &prompter, LinkOpener &links, QWidget *parent = nullptr);
  // A window with a program state of its own.
  MainWindow(Prompter &prompter, LinkOpener &links, QWidget *parent = nullptr);
  ~MainWindow() override;

  AppState &state() { return state_; }
  Prompter &prompter() { return prompter_; }

  // ---- Start-up and the end of the program ----
  // The whole start-up of one run in the given places. False when the program ended during it
  // (a second instance, a language file that cannot be used, a folder chooser left with
  // Cancel); nothing more is to be done then.
  bool Form_Load(const ProgramEnvironment &env);
  // Ends the program at once: no question, nothing saved, the settings not written.
  void EndProgramNow() override;
  bool programEnded() const { return ended_; }
  // A language file the window cannot use at start-up: says so and ends the program.
  void endForLanguageFile();
  const CommandSwitches &switches() const { return switches_; }
  // Shows the splash window at the end of the start-up; by default modal until it closes.
  void setSplashShower(std::function<void(const SplashContent &)> shower) {
    splashShower_ = std::move(shower);
  }
  // Stops a running calculation (closing the window stops it first).
  void setRunStopper(std::function<void()> stop) { runStopper_ = std::move(stop); }
  bool calculationRunning() const { return running_ && running_(); }

  // ---- Language ----
  // Puts the texts of the tables on the window (help file and topics first); false when the
  // tables lack an entry the window needs.
  bool ApplyMainLanguage();
  // The help folder of the language and the topics of the window's controls.
  void Set_HelpItems();
  HelpWindow *helpWindow();

  // ---- The main frame's role ----
  // Reads the language file for the state's language and puts its texts on; a language that
  // cannot be put on ends the program.
  void LoadLanguageTexts() override;
  void SetLanguageMenuCaption(int item, const std::string &caption) override;
  void HideLanguageMenuItem(int item) override;

  // ---- Document state ----
  void SetStatus() override;
  // The project page, the report page's report-tables box and the overview from the project.
  void FillProjectForm();

  // ---- Project commands; each says whether it was carried out ----
  bool NewProject();
  // Opens `path`, or the file chosen in the open dialog when it is empty.
  bool OpenProject(const QString &path);
  void CmdProject_Click(int index);

  // Frames the active chart and gives the keyboard to its focus button.
  void SelectActiveChart();
  // The pages and the overview: the project date and the dates of the project's files.
  void ShowProjectDates() override;
  // The project's save-as command; false when cancelled or when the save failed.
  bool SaveProjectAs() override;

  // ---- The pages and the overview ----
  ProjectPage &projectPage() { return *project_; }
  ProductPage &productPage() { return *product_; }
  ProcessPage &processPage() { return *process_; }
  CalculationPage &calculationPage() { return *calc_; }
  GraphsPage &graphsPage() { return *graphs_; }
  ReportPage &reportPage() { return *report_; }
  CalcDriver &driver() { return *driver_; }
  OverviewPanel &overview() { return *overview_; }

  // A control, menu, menu item or toolbar button by its object name; null when there is none.
  QWidget *control(const QString &name) const;
  // The control of that name and kind; a missing control or one of another kind stops the
  // program with its name.
  template <class T> T *control(const QString &name) const {
    return NamedEntry<T>(controls_, name);
  }
  QAction *action(const QString &name) const;
  QMenu *menu(const QString &name) const;

  // The edition whose branches the window follows (layout, texts, about and splash windows).
  const std::string &edition() const { return state_.Program.Edition; }
  void setEdition(const std::string &edition);
  // Language number 1 .. 4 (the subtitles of the about and splash windows depend on it).
  int language() const { return state_.Program.Language == 0 ? 1 : state_.Program.Language; }
  void setLanguage(int language) { state_.Program.Language = language; }

  // The language tables the window reads its texts from.
  const TextLookup &texts() const { return texts_; }
  void setTexts(TextLookup lookup);
  // Puts the texts of the edition's rows on the controls; stops at the first missing entry.
  TextApplyResult applyTexts();

  // Shows or hides the commands that depend on the edition and the switches.
  void applyCommandVisibility(const CommandVisibility &visibility);
  void setEditionIcon(int iconIndex);

  // One panel of the status bar (1 .. 5): its text and whether it asks for attention.
  void setStatusPanel(int panel, const QString &text, bool attention);

  // What the layout reads from the window now, and the layout at the current size (without the
  // minimum-size check).
  LayoutInput layoutInput() const;
  void layOut();

  // Whether a calculation runs; the page change keeps the calculation page in front then.
  void setRunningCheck(std::function<bool()> running) { running_ = std::move(running); }
  int activeChart() const { return activeChart_; }

signals:
  // The chart the chart commands act on has changed (1 .. 6).
  void activeChartChanged(int chart);

public slots:
  // Menu commands.
  void mnuNieuw_Click();
  void mnuOpenen_Click();
  void mnuOpslaan_Click();
  void mnuOpslaanAls_Click();
  void mnuPrintReport_Click();
  void mnuPrintGraph_Click();
  void mnuAfsluiten_Click();
  void mnuKnippen_Click();
  void mnuKopieren_Click();
  void mnuPlakken_Click();
  void mnuProject_Click();
  void mnuProduct_Click();
  void mnuProces_Click();
  void mnuBerek_Click();
  void mnuReports_Click();
  void mnuDatapad_Click();
  void mnuAuthPad_Click();
  void mnuCompdbase_Click();
  void mnuSaveMod_Click();
  void mnuEdition_Click(int item); // maintainer menu, item 0 .. 3
  void mnuLang_Click(int language);
  void mnuInfo_Click();
  void mnuOpenhelp_Click();
  void mnuHelpContents_Click();
  void mnuHelpdesk_Click();
  void mnuWebsite_Click();
  // Toolbar buttons, numbered from 1.
  void Toolbar1_ButtonClick(int button);
  void Toolbar2_ButtonClick(int button);
  // The page change.
  void SSTab1_Click(int previousPage);

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void build();
  // Makes the overview and the pages, each taking its controls; links their signals and the
  // state's window roles.
  void buildPages();
  // A project command during a calculation is refused with a message; true when refused.
  bool refusedDuringRun();
  // While a run is active only the calculation page can be used.
  void showRunActive(bool active);
  // Asks whether to save unsaved work first; false when the command must not go on.
  bool keepUnsavedWork(const QString &question, const QString &title);
  // A value still being typed on a page reaches the records before they are saved or weighed.
  void commitPageEdits();
  // Reads the language file of `language` and puts it on; the previous texts stay when either
  // fails, and a message says so.
  bool switchLanguage(int language);
  void tickLanguageItem(int language);
  void applyEditionSetup();
  void setUpChartServices();
  QString text(TextKind table, int index) const { return TextOf(texts_, table, index); }
  void showMessage(const QString &message, const QString &title, PromptIcon icon);
  void buildControls();
  void buildMenus();
  void buildCoolBar();
  void buildStatusBar();
  void Form_Resize();
  void correctSize(SizeCorrection correction);
  void applyLayout(const MainLayout &layout);
  void showPage(int page);
  void editCommand(const char *command);

  std::unique_ptr<AppState> ownState_;
  AppState &state_;
  // The program's one calculation driver; it runs on the calculation page's timer.
  std::unique_ptr<CalcDriver> driver_;
  Prompter &prompter_;
  LinkOpener &links_;
  std::unique_ptr<WindowPrompts> prompts_;
  ProgramEnvironment env_;
  CommandSwitches switches_;
  std::string settingsEdition_; // the edition whose settings the program holds
  std::unique_ptr<QLockFile> instanceLock_;
  bool ended_ = false;
  bool loaded_ = false;
  std::function<void(const SplashContent &)> splashShower_;
  std::function<void()> runStopper_;
  HelpWindow *help_ = nullptr;
  std::unique_ptr<ChartEditor> chartEditor_;
  std::unique_ptr<ChartPreviewer> chartPreviewer_;
  TextLookup texts_;
  std::function<bool()> running_;
  int activeChart_ = 4;
  bool sizeCorrectionPending_ = false;
  QSize laidOutSize_; // window size of the last resize handling
  double chart5Top_ = 360;
  double chart5H_ = 2055;
  double chart6Top_ = 3120;

  QWidget *client_ = nullptr;
  QWidget *coolBar_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  std::unique_ptr<OverviewPanel> overview_;
  ProjectPage *project_ = nullptr;
  ProductPage *product_ = nullptr;
  std::unique_ptr<ProductDialogWindows> productDialogs_;
  ProcessPage *process_ = nullptr;
  CalculationPage *calc_ = nullptr;
  GraphsPage *graphs_ = nullptr;
  ReportPage *report_ = nullptr;
  std::array<MainChart *, 7> charts_{}; // charts 1..6 of the pages and the overview
  QHash<QString, QWidget *> controls_;
  QHash<QString, QAction *> actions_;
  QHash<QString, QMenu *> menus_;
  QLabel *panels_[5] = {};
};

} // namespace caldon
