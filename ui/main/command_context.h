#pragma once
// What every menu and toolbar command works with: the program state, the prompter, the texts
// of the language, the calculation run, and the window its dialogs open on.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "ui/kit/page_tabs.h"
#include "ui/kit/prompter.h"
#include "ui/kit/text_lookup.h"

class QAction;
class QWidget;

namespace caldon {

struct AppState;
class CalcDriver;

// The program's one calculation driver and whether a calculation runs. A calculation runs
// exactly while the calculation timer is enabled; stopping it keeps the run, paused.
class CalculationRun {
public:
  explicit CalculationRun(AppState &state);
  ~CalculationRun();
  CalculationRun(const CalculationRun &) = delete;
  CalculationRun &operator=(const CalculationRun &) = delete;

  CalcDriver &driver() { return *driver_; }
  bool running() const { return running_ && running_(); }
  // Stops a running calculation; the run stays, paused.
  void stop() {
    if (stopper_) stopper_();
  }
  void setRunningCheck(std::function<bool()> running) { running_ = std::move(running); }
  void setRunStopper(std::function<void()> stop) { stopper_ = std::move(stop); }

private:
  std::unique_ptr<CalcDriver> driver_;
  std::function<bool()> running_;
  std::function<void()> stopper_;
};

// The windows the commands show their work on; the window's pages play them, tests record
// them.
class PageViews {
public:
  virtual ~PageViews() = default;
  // The project page, the report-tables boxes and the overview from the project.
  virtual void showProject() {}
  // The calculation and result pages after a new project.
  virtual void showNewProject() {}
  // Product, process, calculation and result pages after an opened project.
  virtual void showOpenedProject() {}
  // Brings `page` to the front.
  void showPage(PageTab page) { showPage(TabIndex(page)); }
  virtual void showDataFolder() {}
  virtual void showProcess() {}
  virtual void showRedimensionCommand(bool shown) { (void)shown; }
  // Puts the texts of the state's language on the window; false when the tables lack an entry.
  virtual bool applyLanguage() { return true; }
  virtual void showTitle(const QString &title) { (void)title; }
  virtual void showIcon(int iconIndex) { (void)iconIndex; }
  virtual void layOut() {}
  virtual void printReport() {}

protected:
  // Brings the page of tab number `tab` to the front: what the window does (and a test records)
  // for showPage; a command names the page.
  virtual void showPage(int tab) { (void)tab; }
};

struct CommandContext {
  AppState &state;
  Prompter &prompter;
  const TextLookup &texts;
  CalculationRun &run;
  QWidget *parent = nullptr; // the window the dialogs and messages open on

  QString text(TextKind table, int index) const { return TextOf(texts, table, index); }
  PromptAnswer ask(const QString &message, const QString &title, PromptIcon icon,
                   PromptButtons buttons) const {
    return prompter.message(parent, message, title, icon, buttons);
  }
  void tell(const QString &message, const QString &title, PromptIcon icon) const {
    prompter.message(parent, message, title, icon, PromptButtons::Ok);
  }
  // A command that changes what a running calculation reads is refused with a message; true
  // when refused.
  bool refusedDuringRun() const;
  // The status bar from the change flags.
  void showStatus() const;
};

// One menu item or toolbar button a command group answers: the action's object name, the
// handler, and whether a running calculation refuses it (its action stays enabled; the
// handler says why it does nothing).
struct CommandEntry {
  QString action;
  std::function<void()> handler;
  bool refusedDuringRun = false;
};

// A group of commands of one document part.
class CommandGroup {
public:
  virtual ~CommandGroup() = default;
  virtual std::vector<CommandEntry> entries() = 0;
  // Whether the command of `action` is carried out now: false for a command a running
  // calculation refuses while one runs, and for an action the group does not answer.
  bool enabled(const QString &action, const CalculationRun &run);
};

} // namespace caldon
