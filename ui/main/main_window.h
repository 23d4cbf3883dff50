#pragma once
#include <QFrame>
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <string>

#include "ui/chart/chart_widget.h"
#include "ui/main/main_commands.h"
#include "ui/main/main_layout.h"
#include "ui/main/main_texts.h"
#include "ui/main/text_lookup.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;


namespace caldon {

class LinkOpener;
class Prompter;

// The charts of the main window, all made by CreateChart.
using MainChart = ChartWidget;
MainChart *CreateChart(QWidget *parent, const QString &name);
// The calculation chart's legend top, in whole per cent of its height.
double ChartLegendTopPercent(const MainChart *chart);
// Puts the calculation chart's status annotation at `top`, in the chart's own units.
void SetChartAnnotationTop(MainChart *chart, int top);

// The main window: menus, toolbars, the overview frame, the six pages and the status bar.
// Every control carries its design name as its object name; control("frmMain") is the client
// area below the menu bar, the container of the cool bar, the overview frame and the pages.
class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  MainWindow(Prompter &prompter, LinkOpener &links, QWidget *parent = nullptr);

  // A control, menu, menu item or toolbar button by its object name; null when there is none.
  QWidget *control(const QString &name) const;
  template <class T>
  T *control(const QString &name) const {
    return qobject_cast<T *>(control(name));
  }
  QAction *action(const QString &name) const;
  QMenu *menu(const QString &name) const;

  // The edition whose branches the window follows (layout, texts, about and splash windows).
  const std::string &edition() const { return edition_; }
  void setEdition(const std::string &edition);
  // Language number 1 .. 4 (the subtitles of the about and splash windows depend on it).
  int language() const { return language_; }
  void setLanguage(int language) { language_ = language; }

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
  void mnuEdition_Click(int item);  // maintainer menu, item 0 .. 3
  void mnuLang_Click(int language);
  void mnuInfo_Click();
  void mnuOpenhelp_Click();
  void mnuHelpdesk_Click();
  void mnuWebsite_Click();
  // Toolbar buttons, numbered from 1.
  void Toolbar1_ButtonClick(int button);
  void Toolbar2_ButtonClick(int button);
  // The page change.
  void SSTab1_Click(int previousPage);

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void buildControls();
  void buildMenus();
  void buildCoolBar();
  void buildStatusBar();
  void Form_Resize();
  void correctSize(SizeCorrection correction);
  void applyLayout(const MainLayout &layout);
  void showPage(int page);
  void editCommand(const char *command);

  Prompter &prompter_;
  LinkOpener &links_;
  std::string edition_;
  int language_ = 1;
  TextLookup texts_;
  std::function<bool()> running_;
  int activeChart_ = 4;
  bool sizeCorrectionPending_ = false;
  QSize laidOutSize_;  // window size of the last resize handling
  double chart5Top_ = 360;
  double chart5H_ = 2055;
  double chart6Top_ = 3120;

  QWidget *client_ = nullptr;
  QWidget *coolBar_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QHash<QString, QWidget *> controls_;
  QHash<QString, QAction *> actions_;
  QHash<QString, QMenu *> menus_;
  QLabel *panels_[5] = {};
};

}  // namespace caldon
