/*
 * Builds and runs the main window: its menus, tool bars, status panels, pages and the command
 * layer, with every control kept in name-keyed maps. The pages, MainPages, MenuCommands and the
 * texts and layout code all find controls by name in these maps. The build order matters: the run
 * driver comes first, then menus, controls, pages, bars and commands, because each later part
 * takes something from an earlier one. Sizing works in twips: layoutInput feeds ComputeMainLayout,
 * and layOut converts the result back to pixels. Resizes go through Form_Resize, which enforces a
 * minimum size with a deferred message before laying out.
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include "calc/calc_driver.h"
#include "ui/calc/calculation_page.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/help_window.h"
#include "ui/kit/page_tabs.h"
#include "ui/kit/pictures.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_prompter.h"
#include "ui/main/about_window.h"
#include "ui/main/links.h"
#include "ui/main/main_controls.h"
#include "ui/main/overview_panel.h"
#include "ui/main/program_info.h"
#include "ui/main/project_page.h"
#include "ui/main/window_prompts.h"
#include "ui/process/process_page.h"
#include "ui/product/monitor_points_dialog.h"
#include "ui/product/product_dialog_windows.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

namespace caldon {

namespace {

// Pixel heights of the tool strip and the status bar. layOut resets the tool strip to this height
// on every layout.
constexpr int kCoolBarHeightPx = 26;
constexpr int kStatusBarHeightPx = 25;
// Caption, menu bar and borders of the window as designed (twips): its outer height less the
// client area below the menu bar. The layout's rules count on them, so the outer height is
// taken as the client height plus this, whatever title bar the window manager draws.
constexpr double kDesignedNonClientHeight = 680;

// Object names of the status panels, in the order of panels 1 to 5 of setStatusPanel.
const char *const kPanelNames[5] = {"ProjectStatus", "ProductStatus", "ProcesStatus", "BerekStatus",
                                    "Resultaten"};

} // namespace

// The lookup keeps a pointer to the tables, not a copy, so the tables must outlive it. Tables
// refilled in place are seen on the next call. Index 0 or below, or an index the table lacks,
// gives no text. For example, (Label, 14) returns Label[14] only if that entry exists.
TextLookup LookupOf(const LanguageTables &tables) {
  const LanguageTables *t = &tables;
  return [t](TextKind table, int index) -> std::optional<QString> {
    const TextTable *entries = nullptr;
    switch (table) {
      case TextKind::Menu: entries = &t->Menu; break;
      case TextKind::Button: entries = &t->Button; break;
      case TextKind::Label: entries = &t->Label; break;
      case TextKind::Caption: entries = &t->Caption; break;
      case TextKind::Message: entries = &t->Message; break;
      case TextKind::Tooltip: entries = &t->Tooltip; break;
    }
    if (index < 1 || !entries->Has(index)) return std::nullopt;
    return QString::fromStdString((*entries)[index]);
  };
}

// The window works on the caller's state. The prompter wrapper is given ended_, so it can tell
// when the window has ended the program.
MainWindow::MainWindow(AppState &state, Prompter &prompter, LinkOpener &links, QWidget *parent)
    : QMainWindow(parent), state_(state), links_(links),
      windowPrompter_(std::make_unique<WindowPrompter>(prompter, [this] { return ended_; })),
      prompts_(std::make_unique<WindowPrompts>(*this, *windowPrompter_)),
      texts_(LookupOf(state.Program.Lang)) {
  build();
}

// The window makes and owns its state. Texts start empty until setTexts gives a lookup.
MainWindow::MainWindow(Prompter &prompter, LinkOpener &links, QWidget *parent)
    : QMainWindow(parent), ownState_(std::make_unique<AppState>()), state_(*ownState_),
      links_(links),
      windowPrompter_(std::make_unique<WindowPrompter>(prompter, [this] { return ended_; })),
      prompts_(std::make_unique<WindowPrompts>(*this, *windowPrompter_)),
      texts_(EmptyTextLookup()) {
  build();
}

// Stops the driver so that no calculation outlives the window. The window links are cleared only
// while they still name this window, so links set by another frame stay.
MainWindow::~MainWindow() {
  if (run_) run_->driver().Stop();
  if (state_.Windows.frame == this) state_.Windows.DetachAll();
}

void MainWindow::build() {
  setObjectName(QStringLiteral("frmMain"));
  // The driver first: it installs the settings reset that every new project runs.
  run_ = std::make_unique<CalculationRun>(state_);
  // Menus come before the pages because the product page takes its menus from menus_ in
  // buildPages.
  buildMenus();
  buildControls();
  buildPages();
  // MainPages needs every page built. Its frame calls route the language and layout commands back
  // to this window.
  pages_ = std::make_unique<MainPages>(
      *this, FrameCalls{[this] { return ApplyMainLanguage(); }, [this] { layOut(); }}, *tabs_,
      *overview_, *project_, *product_, *process_, *calc_, *graphs_, *report_);
  // The bars come after the controls because they sit on client_. They come before the commands
  // because MenuCommands receives actions_, which now holds the tool buttons.
  buildBars();

  // The button list is indexed like charts_: entries 1 to 6 give each chart's page button, and the
  // overview's chart 4 and index 0 have none.
  commands_ = std::make_unique<MenuCommands>(
      CommandContext{state_, *windowPrompter_, texts_, *run_, this},
      CommandTargets{*pages_,
                     links_,
                     controls_,
                     actions_,
                     menus_,
                     tabs_,
                     charts_,
                     {nullptr, product_->Command1, product_->Command1, calc_->Command2, nullptr,
                      graphs_->Command3, graphs_->Command3},
                     pages_->table()});
  commands_->attach([this] { close(); });
  // The page change keeps the calculation page in front while a calculation runs, and sets the
  // chart the chart commands act on.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int) {
    const int calculation = TabIndex(PageTab::Calculation);
    if (run_->running() && tabs_->currentIndex() != calculation) {
      tabs_->setCurrentIndex(calculation); // runs the page change again, for that page
      return;
    }
    // An index that is no page, such as -1 when there are no tabs, does not reach the chart
    // commands.
    if (const std::optional<PageTab> page = TabAt(tabs_->currentIndex()))
      commands_->charts.pageChanged(*page);
  });
  // The platform's help key opens the help, whichever control has the focus.
  auto *f1 = new QShortcut(QKeySequence::HelpContents, this);
  connect(f1, &QShortcut::activated, this, [this] { commands_->help.mnuOpenhelp_Click(); });

  // Icon, visible commands and caption are set from the edition known at construction. Form_Load
  // applies the edition set-up again once the settings are read.
  pages_->showIcon(EditionSetupFor(edition(), language()).iconIndex);
  commands_->settings.applyCommandVisibility(CommandsShown(edition(), false, false));
  const ProgramVersion version = CurrentProgramVersion();
  setWindowTitle(
      QString::fromStdString(MainWindowCaption(edition(), version.major, version.minor)));
  // Lets eventFilter see the client area's own resizes.
  client_->installEventFilter(this);
  commands_->charts.applySettings();
  // The chart editor's template commands propose the template the graphs page applies.
  commands_->charts.editor().setTemplateFile(
      [this] { return QString::fromStdString(graphs_->templatePath()); });
  // A click on a chart makes it the one the chart commands act on; the result charts can be
  // zoomed with the mouse from then on.
  for (int i = 1; i <= 6; ++i)
    connect(charts_[static_cast<std::size_t>(i)], &ChartWidget::clicked, this, [this, i] {
      MainChart *chart = charts_[static_cast<std::size_t>(i)];
      // The first results chart drops any mouse action under way before taking mouse zoom.
      if (i == 5) chart->cancelMouse();
      if (i == 5 || i == 6) chart->setMouseZoomEnabled(true);
      commands_->charts.setActiveChart(i);
    });
  // The window starts at its minimum size; Form_Load later resizes it to the screen.
  resize(kMinimumWidthPx, kMinimumHeightPx);
}

void MainWindow::buildControls() {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  // The client area is registered under kClientArea, so layout rows can place it by name like any
  // other control.
  controls_.insert(QString::fromLatin1(kClientArea.data(), kClientArea.size()), client_);

  // The overview frame and the page control; each page builds its own controls on its page.
  BuildControls(MainControlDesigns(), controls_, font());
  tabs_ = control<QTabWidget>(QStringLiteral("SSTab1"));
  // Qt::TabFocus lets the page control take the focus only by the Tab key.
  tabs_->setFocusPolicy(Qt::TabFocus);
}

// Each page's controls are added to controls_ right after the page is made, so the name lookups of
// later steps find them.
void MainWindow::buildPages() {
  const ControlSet controls(controls_);
  // Each page builds its controls on its page; the window knows them by name from then on.
  auto page = [this](PageTab tab) {
    return control<QWidget>(QString::fromStdString(TabFrameName(tab)));
  };
  overview_ = std::make_unique<OverviewPanel>(state_, texts_, controls);
  project_ = new ProjectPage(state_, *this, texts_, page(PageTab::Project), this);
  controls_.insert(project_->controls());
  product_ =
      new ProductPage(state_, *windowPrompter_, texts_, page(PageTab::Product), controls, this);
  controls_.insert(product_->controls());
  product_->TakeMenus(menus_, actions_);
  // The popup commands' dialogs; the property sheet opens the page's element menu.
  productDialogs_ = std::make_unique<ProductDialogWindows>(
      state_, *windowPrompter_, this,
      [this](const QPoint &pos) {
        // The element menu opens only when the page has one at index 1.
        if (QMenu *menu = product_->mnuPopup[1]) menu->exec(pos);
      },
      [this]() -> std::optional<AxisRanges> {
        // The ranges are read from the side view's axes at each call, so they follow the chart's
        // current scale.
        ChartWidget *side = product_->TChart1;
        return AxisRanges{side->bottomAxis().minimum(), side->bottomAxis().maximum(),
                          side->leftAxis().minimum(), side->leftAxis().maximum()};
      });
  product_->setDialogs(productDialogs_.get());
  product_->setChartServices(
      [this](ChartWidget *chart) { commands_->charts.editChart(chart, false); },
      [this](ChartWidget *chart) { commands_->charts.previewChart(chart); },
      [this](ChartWidget *chart) { commands_->charts.exportChart(chart, chart->window()); });
  process_ = new ProcessPage(state_, *windowPrompter_, page(PageTab::Process), this);
  controls_.insert(process_->controls());
  calc_ = new CalculationPage(state_, texts_, page(PageTab::Calculation), run_->driver(),
                              *windowPrompter_, this);
  controls_.insert(calc_->controls());
  graphs_ = new GraphsPage(state_, texts_, page(PageTab::Graphs), *windowPrompter_, this);
  controls_.insert(graphs_->controls());
  // Index 0 is empty so that a chart's number (1 to 6) is its index here and in setActiveChart.
  charts_ = {nullptr,         product_->TChart1,  product_->TChart2,
             calc_->TChart3,  overview_->TChart4, graphs_->TChart5,
             graphs_->TChart6};
  report_ =
      new ReportPage(state_, *windowPrompter_, charts_, page(PageTab::Report), controls, this);
  controls_.insert(report_->controls());

  connect(project_, &ProjectPage::commandClicked, this,
          [this](int index) { commands_->project.CmdProject_Click(index); });
  // The calculation page's monitor-points button opens the same dialog as the product page.
  connect(calc_, &CalculationPage::monitorPointsRequested, this, [this] {
    // The status is refreshed only when the dialog reports a change, but the product is shown
    // again either way.
    if (ShowMonitorPointsDialog(this, state_, *windowPrompter_, productDialogs_->sideView()))
      SetStatus();
    // The dialog may leave another layer the active one: the map in view shows it.
    calc_->ShowCurrentProduct();
  });
  // The report-tables box stands on the project page and on the report page.
  connect(project_, &ProjectPage::reportTablesChanged, report_, &ReportPage::ShowReportTables);
  // Each page's change refreshes the other page's copy of the box.
  connect(report_, &ReportPage::reportTablesChanged, project_, &ProjectPage::ShowReportTables);
  connect(product_, &ProductPage::productShown, this, [this] {
    overview_->ShowProduct();
    // A product edited from a command of any page (the component database editor's, for one):
    // the colour map in view shows it at once; one out of view is built anew as it comes in.
    if (calc_->TChart3->isVisible()) calc_->ShowCurrentProduct();
    SetStatus();
  });
  // Locks or frees the pages and rewrites the results panel, which tells of a run under way.
  connect(calc_, &CalculationPage::runActiveChanged, this, [this](bool active) {
    pages_->showRunActive(active);
    ShowResultsState();
  });
  connect(calc_, &CalculationPage::projectShown, this, [this] { pages_->FillProjectForm(); });
  connect(calc_, &CalculationPage::resultsToShow, graphs_, &GraphsPage::FillResultForm);
  report_->setGraphsPage(graphs_);
  connect(graphs_, &GraphsPage::layoutRequested, this, &MainWindow::layOut);
  connect(graphs_, &GraphsPage::editRequested, this,
          [this] { commands_->charts.Toolbar2_ButtonClick(1); });
  connect(graphs_, &GraphsPage::exportRequested, this,
          [this] { commands_->charts.Toolbar2_ButtonClick(3); });
  connect(graphs_, &GraphsPage::previewRequested, this,
          [this] { commands_->charts.mnuPrintGraph_Click(); });
  // The process commands refill the project page and the calculation page.
  connect(process_, &ProcessPage::fillProjectForm, this, [this] { pages_->FillProjectForm(); });
  connect(process_, &ProcessPage::fillCalcForm, calc_, &CalculationPage::FillBerekenForm);
  connect(product_, &ProductPage::productReplaced, this, [this] {
    pages_->FillProjectForm();
    calc_->FillBerekenForm();
  });
  connect(product_, &ProductPage::chartsCleared, this, [this] {
    calc_->TChart3->removeAllSeries();
    overview_->TChart4->removeAllSeries();
  });

  WindowLinks &roles = state_.Windows;
  // Clears any links left from before, so every role names this window's parts. The destructor
  // clears them again.
  roles.DetachAll();
  roles.prompts = prompts_.get();
  roles.frame = this;
  roles.product = product_;
  roles.calc = calc_;
  roles.process = process_;
  roles.report = report_;
}

// Designs are taken in order: a parent menu must come before its children, because children find
// it in menus_ by name. Top-level menus join the menu bar. Popups belong to the window and appear
// only when opened. Items start with their fixed caption, which ApplyMainTexts overwrites for
// names that have a text row.
void MainWindow::buildMenus() {
  QMenuBar *bar = menuBar();
  for (const MenuDesign &design : MainMenuDesigns()) {
    const QString name = QString::fromStdString(design.name);
    const QString parentName = QString::fromStdString(design.parent);
    // Menus of the menu bar and popup menus have no parent menu.
    QMenu *parentMenu = parentName.isEmpty() ? nullptr : NamedEntry<QMenu>(menus_, parentName);
    switch (design.kind) {
      case MenuKind::Menu: {
        QMenu *menu = parentMenu ? parentMenu->addMenu(QString()) : bar->addMenu(QString());
        menu->setObjectName(name);
        menu->menuAction()->setVisible(!design.hidden);
        menus_.insert(name, menu);
        break;
      }
      case MenuKind::Popup: {
        auto *menu = new QMenu(this);
        menu->setObjectName(name);
        menus_.insert(name, menu);
        break;
      }
      case MenuKind::Separator: parentMenu->addSeparator(); break;
      case MenuKind::Item: {
        QAction *item = parentMenu->addAction(QString::fromStdString(design.fixedCaption));
        item->setObjectName(name);
        item->setCheckable(design.checkable);
        item->setVisible(!design.hidden);
        if (!design.shortcut.empty())
          item->setShortcut(QKeySequence(QString::fromStdString(design.shortcut)));
        actions_.insert(name, item);
        break;
      }
    }
  }
}

// The tool strip holds the two toolbars side by side, followed by a stretch.
void MainWindow::buildBars() {
  coolBar_ = new QWidget(client_);
  coolBar_->setObjectName(QStringLiteral("CoolBar1"));
  auto *row = new QHBoxLayout(coolBar_);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(4);
  QToolBar *bars[2] = {};
  for (int i = 0; i < 2; ++i) {
    bars[i] = new QToolBar(coolBar_);
    bars[i]->setObjectName(QStringLiteral("Toolbar%1").arg(i + 1));
    bars[i]->setIconSize(QSize(16, 16));
    bars[i]->setMovable(false);
    bars[i]->setFloatable(false);
    row->addWidget(bars[i]);
    controls_.insert(bars[i]->objectName(), bars[i]);
  }
  row->addStretch(1);
  for (const ToolButtonDesign &design : ToolButtonDesigns()) {
    // Any design not naming Toolbar1 goes to the second toolbar.
    QToolBar *bar = design.toolbar == "Toolbar1" ? bars[0] : bars[1];
    QAction *button =
        design.separator ? bar->addSeparator() : bar->addAction(ToolIcon(design.glyph), QString());
    // Names such as "Toolbar1_3" are the names the tool-tip rows use, so separators are registered
    // too, keeping the numbering whole.
    const QString name =
        QStringLiteral("%1_%2").arg(QString::fromStdString(design.toolbar)).arg(design.index);
    button->setObjectName(name);
    actions_.insert(name, button);
  }
  // A first geometry only; layOut sets the width to the client area's width.
  coolBar_->setGeometry(0, 0, width(), kCoolBarHeightPx);
  controls_.insert(coolBar_->objectName(), coolBar_);

  QStatusBar *status = statusBar();
  status->setObjectName(QStringLiteral("StatusBar1"));
  status->setFixedHeight(kStatusBarHeightPx);
  status->setSizeGripEnabled(true);
  for (int i = 0; i < 5; ++i) {
    panels_[i] = new QLabel(status);
    panels_[i]->setObjectName(QString::fromLatin1(kPanelNames[i]));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    panels_[i]->setContentsMargins(4, 0, 4, 0);
    // All five panels take equal shares of the bar's width.
    status->addWidget(panels_[i], 1);
    controls_.insert(panels_[i]->objectName(), panels_[i]);
  }
  controls_.insert(status->objectName(), status);
}

QWidget *MainWindow::control(const QString &name) const { return controls_.value(name); }
QAction *MainWindow::action(const QString &name) const { return actions_.value(name); }
QMenu *MainWindow::menu(const QString &name) const { return menus_.value(name); }

void MainWindow::setTexts(TextLookup lookup) {
  // An empty lookup replaces a null one, so texts_ can always be called.
  texts_ = lookup ? std::move(lookup) : EmptyTextLookup();
}

TextApplyResult MainWindow::applyTexts() {
  // The rows are built anew on each call for the current edition, so a change of edition gets that
  // edition's rows.
  return ApplyMainTexts(*this, MainTextRows(pages_->table(), edition()), texts_);
}

void MainWindow::setStatusPanel(int panel, const QString &text, bool attention) {
  // Only panels 1 to 5 exist; any other number is ignored.
  if (panel < 1 || panel > 5) return;
  QLabel *label = panels_[panel - 1];
  label->setText(text);
  // A panel that asks for attention is written in dark red.
  QPalette palette = statusBar()->palette();
  if (attention) palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
  label->setPalette(palette);
  label->setProperty("attention", attention);
}

LayoutInput MainWindow::layoutInput() const {
  LayoutInput in;
  in.winW = frameGeometry().width() * kTwipsPerPixel;
  // The height is the client and status bar plus the designed non-client height, not the real
  // frame. For example, 700 px of client and 25 px of status bar give 725 × kTwipsPerPixel + 680
  // twips.
  in.winH = (client_->height() + statusBar()->height()) * kTwipsPerPixel + kDesignedNonClientHeight;
  in.coolBarH = coolBar_->height() * kTwipsPerPixel;
  in.statusBarH = statusBar()->height() * kTwipsPerPixel;
  return in;
}

MainLayout MainWindow::computeLayout() { return ComputeMainLayout(layoutInput(), pages_->table()); }

// Only the fields a place sets are changed; the others keep the widget's current geometry.
// Visibility comes next, then stacking order, then each page's own layout.
void MainWindow::layOut() {
  coolBar_->setGeometry(0, 0, client_->width(), kCoolBarHeightPx);
  const MainLayout layout = computeLayout();
  for (const auto &[name, place] : layout.places) {
    QWidget *widget = control<QWidget>(QString::fromStdString(name));
    // The page control places its pages itself; the page size only bounds their contents.
    if (tabs_->indexOf(widget) >= 0) continue;
    QRect g = widget->geometry();
    if (place.left) g.moveLeft(TwipsToPixels(*place.left));
    if (place.top) g.moveTop(TwipsToPixels(*place.top));
    if (place.width) g.setWidth(TwipsToPixels(*place.width));
    if (place.height) g.setHeight(TwipsToPixels(*place.height));
    widget->setGeometry(g);
  }
  for (const auto &[name, shown] : layout.shown)
    control<QWidget>(QString::fromStdString(name))->setVisible(shown);
  for (const std::string &name : layout.raised)
    control<QWidget>(QString::fromStdString(name))->raise();
  for (const PageEntry &page : pages_->table()) page.layout->applyLayout(layout);
}

// Every resize of the window goes through the minimum-size check before the layout.
void MainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void MainWindow::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  // Minimising, maximising and restoring change the window state rather than sending only a
  // resize, so they are handled the same way.
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
  // The client area changes without the window when the menu bar's height changes (new texts):
  // the controls follow it. A change of the window is handled by its own resize.
  if (watched == client_ && event->type() == QEvent::Resize && size() == laidOutSize_) layOut();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Form_Resize() {
  // Recorded first, so eventFilter can tell a client-only change from a window change.
  laidOutSize_ = size();
  const bool normal =
      !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  // A hidden, minimised, maximised or full-screen window skips the check and is laid out directly.
  if (isVisible() && normal) {
    const QRect outer = frameGeometry();
    const SizeCorrection correction =
        CheckMinimumSize(outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel,
                         kTwipsPerPixel, kTwipsPerPixel);
    if (correction != SizeCorrection::None) {
      // The message waits until the resize that caused it is over.
      if (sizeCorrectionPending_) return;
      sizeCorrectionPending_ = true;
      // The zero-delay timer runs the message after the current resize event has returned.
      QTimer::singleShot(0, this, [this, correction] {
        windowPrompter_->message(this,
                                 TextOf(texts_, TextKind::Message, 33) + QLatin1Char('\n') +
                                     TextOf(texts_, TextKind::Message, 34),
                                 TextOf(texts_, TextKind::Caption, 15), PromptIcon::Information,
                                 PromptButtons::Ok);
        sizeCorrectionPending_ = false;
        const QRect frameOuter = frameGeometry();
        // The corrected sizes are outer sizes, but resize takes the inner size, so the frame's
        // width or height is subtracted. That resize comes back through resizeEvent and is laid
        // out there.
        const QSize frame = frameOuter.size() - size();
        if (correction == SizeCorrection::Widen)
          resize(kCorrectedWidthPx - frame.width(), height());
        else
          resize(width(), kCorrectedHeightPx - frame.height());
      });
      return;
    }
  }
  layOut();
}

} // namespace caldon
