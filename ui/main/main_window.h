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
#include "ui/main/main_pages.h"
#include "ui/main/main_texts.h"
#include "ui/main/menu_commands.h"
#include "ui/main/program_places.h"
#include "ui/main/splash_window.h"

class QAction;
class QLabel;
class QLockFile;
class QMenu;
class QTabWidget;
class QToolBar;

namespace caldon {

class CalculationPage;
class GraphsPage;
class LinkOpener;
class OverviewPanel;
class ProcessPage;
class ProductDialogWindows;
class ProductPage;
class ProjectPage;
class Prompter;
class WindowPrompter;
class ReportPage;
class WindowPrompts;

// The language tables as the window code reads them: entry n of a table, or nothing when the
// table has no entry n (or n is below 1).
TextLookup LookupOf(const LanguageTables &tables);

// The main window: the frame (menus, toolbars, the overview frame, the page control, the status
// bar and the layout) and the six pages, each a class of its own that owns its controls, its
// fill and its handlers. Every control carries its design name as its object name;
// control("frmMain") is the client area below the menu bar, the container of the cool bar, the
// overview frame and the pages. The menu and toolbar commands are command objects of their own
// (commands()), the calculation driver has an owner of its own (run()).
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

  // ---- Start-up and the end of the program ----
  // The whole start-up of one run in the given places. False when the program ended during it
  // (a second instance, a language file that cannot be used, a folder chooser left with
  // Cancel); nothing more is to be done then.
  bool Form_Load(const ProgramEnvironment &env);
  // Ends the program at once: no question, nothing saved, the settings not written.
  void EndProgramNow() override;
  bool programEnded() const { return ended_; }
  // Shows the splash window at the end of the start-up; by default modal until it closes.
  void setSplashShower(std::function<void(const SplashContent &)> shower) {
    splashShower_ = std::move(shower);
  }

  // ---- Language ----
  // Puts the texts of the tables on the window (help file and topics first); false when the
  // tables lack an entry the window needs.
  bool ApplyMainLanguage();

  // ---- The main frame's role ----
  // Reads the language file for the state's language and puts its texts on; a language that
  // cannot be put on ends the program.
  void LoadLanguageTexts() override;
  void SetLanguageMenuCaption(int item, const std::string &caption) override;
  void HideLanguageMenuItem(int item) override;
  void SetStatus() override;
  // The results panel of the status bar alone: a run under way, final results or none.
  void ShowResultsState();
  // The pages and the overview: the project date and the dates of the project's files.
  void ShowProjectDates() override;
  // Takes what is typed in the boxes of the window (see TypedText).
  void TakeTypedText() override;
  // The project's save-as command; false when cancelled or when the save failed.
  bool SaveProjectAs() override;

  // ---- Composition ----
  // The overview and the pages.
  MainPages &pages() { return *pages_; }
  // The menu and toolbar commands.
  MenuCommands &commands() { return *commands_; }
  // The calculation driver and whether a calculation runs.
  CalculationRun &run() { return *run_; }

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
  // Language number 1 .. 4 (the subtitles of the about and splash windows depend on it).
  int language() const { return state_.Program.Language == 0 ? 1 : state_.Program.Language; }

  // The language tables the window reads its texts from.
  void setTexts(TextLookup lookup);
  // Puts the texts of the edition's rows on the controls; stops at the first missing entry.
  TextApplyResult applyTexts();

  // One panel of the status bar (1 .. 5): its text and whether it asks for attention.
  void setStatusPanel(int panel, const QString &text, bool attention);

  // What the frame's layout reads from the window now; the layout of the frame and its pages at
  // the current size (each page reads its controls and keeps what its rules computed besides
  // places, as for layOut); that layout applied (without the minimum-size check).
  LayoutInput layoutInput() const;
  MainLayout computeLayout();
  void layOut();

protected:
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void build();
  // Makes the overview (taking its controls) and the pages, each building its controls on its
  // page of the page control; links their signals and the state's window roles.
  void buildPages();
  void buildControls();
  void buildMenus();
  // The cool bar with the two toolbars, and the status bar.
  void buildBars();
  // The minimum-size check (a window too small is corrected after a message) and the layout.
  void Form_Resize();
  // The start-up's read of the language file for the state's language, with Qt's own texts
  // (the buttons of a question) put in the same language, so that a question asked before the
  // texts are put on the window speaks it too. False when the file cannot be used.
  bool readStartLanguage();

  std::unique_ptr<AppState> ownState_;
  AppState &state_;
  // The program's one calculation driver; it runs on the calculation page's timer.
  std::unique_ptr<CalculationRun> run_;
  LinkOpener &links_;
  // The window's one prompter: the frame's, the pages' and dialogs' own prompts, and the core's
  // (through prompts_).
  std::unique_ptr<WindowPrompter> windowPrompter_;
  std::unique_ptr<WindowPrompts> prompts_;
  ProgramEnvironment env_;
  CommandSwitches switches_;
  std::string settingsEdition_; // the edition whose settings the program holds
  std::unique_ptr<QLockFile> instanceLock_;
  bool ended_ = false;
  bool loaded_ = false;
  std::function<void(const SplashContent &)> splashShower_;
  TextLookup texts_;
  bool sizeCorrectionPending_ = false;
  QSize laidOutSize_; // window size of the last resize handling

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
  std::unique_ptr<MainPages> pages_;
  std::unique_ptr<MenuCommands> commands_;
};

} // namespace caldon
