#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "calc/calc_driver.h"
#include "model/edition.h"
#include "ui/calc/calculation_page.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/graphs/graphs_page.h"
#include "ui/main/about_window.h"
#include "ui/main/help_window.h"
#include "ui/main/links.h"
#include "ui/main/main_controls.h"
#include "ui/main/overview_panel.h"
#include "ui/main/pictures.h"
#include "ui/main/program_info.h"
#include "ui/main/project_page.h"
#include "ui/main/prompter.h"
#include "ui/main/window_prompts.h"
#include "ui/process/process_page.h"
#include "ui/product/monitor_points_dialog.h"
#include "ui/product/product_dialog_windows.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

namespace caldon {

MainChart *CreateChart(QWidget *parent, const QString &name) {
  auto *chart = new MainChart(parent);
  chart->setObjectName(name);
  // The calculation chart carries a status annotation whose top the layout sets.
  if (name == QLatin1String("TChart3"))
    chart->addAnnotationTool()->setPosition(AnnotationTool::Position::Custom);
  return chart;
}

double ChartLegendTopPercent(const MainChart *chart) { return chart->legend().topPercent(); }

void SetChartAnnotationTop(MainChart *chart, int top) {
  for (int i = 0; i < chart->toolCount(); ++i) {
    if (auto *note = dynamic_cast<AnnotationTool *>(chart->tool(i))) {
      note->setTop(top);
      // The plot keeps clear of the status line below it.
      QMargins margins = chart->panel().margins();
      margins.setBottom(std::max(6, chart->height() - top));
      chart->panel().setMargins(margins);
      return;
    }
  }
}

namespace {

constexpr int kCoolBarHeightPx = 26;
constexpr int kStatusBarHeightPx = 25;
// Caption, menu bar and borders of the window as designed (twips): its outer height less the
// client area below the menu bar. The layout's rules count on them, so the outer height is
// taken as the client height plus this, whatever title bar the window manager draws.
constexpr double kDesignedNonClientHeight = 680;

const char *const kPanelNames[5] = {"ProjectStatus", "ProductStatus", "ProcesStatus", "BerekStatus",
                                    "Resultaten"};

QWidget *MakeControl(const ControlDesign &design, QWidget *parent) {
  const QString text = QString::fromStdString(design.fixedText);
  switch (design.kind) {
    case ControlKind::Frame: {
      auto *box = new QGroupBox(parent);
      return box;
    }
    case ControlKind::PlainFrame: {
      auto *frame = new QFrame(parent);
      frame->setFrameShape(QFrame::NoFrame);
      return frame;
    }
    case ControlKind::TabControl: return new QTabWidget(parent);
    case ControlKind::Page: return new QWidget(parent);
    case ControlKind::Label: {
      auto *label = new QLabel(text, parent);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setWordWrap(design.style & kWordWrap);
      return label;
    }
    case ControlKind::TextBox: return new QLineEdit(parent);
    case ControlKind::TextArea: {
      auto *area = new QPlainTextEdit(parent);
      area->setTabChangesFocus(true);
      return area;
    }
    case ControlKind::Button: return new QPushButton(text, parent);
    case ControlKind::FocusButton: {
      auto *button = new QPushButton(parent);
      button->setFlat(true);
      return button;
    }
    case ControlKind::CheckBox: return new QCheckBox(text, parent);
    case ControlKind::OptionButton: return new QRadioButton(text, parent);
    case ControlKind::ComboBox: return new QComboBox(parent);
    case ControlKind::Slider: {
      auto *slider = new QSlider(Qt::Horizontal, parent);
      slider->setTickPosition(QSlider::TicksBelow);
      slider->setPageStep(1);
      return slider;
    }
    case ControlKind::ProgressBar: {
      auto *bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      bar->setValue(0);
      return bar;
    }
    case ControlKind::Grid: {
      // Row 0 and column 0 are the grid's fixed cells, as ordinary cells of the table.
      auto *grid = new QTableWidget(parent);
      grid->horizontalHeader()->hide();
      grid->verticalHeader()->hide();
      grid->verticalHeader()->setMinimumSectionSize(1);
      grid->verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
      grid->setColumnCount(2);
      grid->setRowCount(12);
      return grid;
    }
    case ControlKind::RichText: return new QTextEdit(parent);
    case ControlKind::Chart: return CreateChart(parent, QString::fromStdString(design.name));
    case ControlKind::Picture: {
      auto *picture = new QLabel(parent);
      picture->setAutoFillBackground(true);
      return picture;
    }
  }
  return nullptr;
}

} // namespace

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

MainWindow::MainWindow(AppState &state, Prompter &prompter, LinkOpener &links, QWidget *parent)
    : QMainWindow(parent), state_(state), prompter_(prompter), links_(links),
      prompts_(std::make_unique<WindowPrompts>(*this, prompter)),
      texts_(LookupOf(state.Program.Lang)) {
  build();
}

MainWindow::MainWindow(Prompter &prompter, LinkOpener &links, QWidget *parent)
    : QMainWindow(parent), ownState_(std::make_unique<AppState>()), state_(*ownState_),
      prompter_(prompter), links_(links),
      prompts_(std::make_unique<WindowPrompts>(*this, prompter)), texts_(EmptyTextLookup()) {
  build();
}

MainWindow::~MainWindow() {
  if (driver_) driver_->Stop();
  if (state_.Windows.frame == this) state_.Windows.DetachAll();
}

void MainWindow::build() {
  setObjectName(QStringLiteral("frmMain"));
  // The driver first: it installs the settings reset that every new project runs.
  driver_ = std::make_unique<CalcDriver>(state_);
  buildMenus();
  buildControls();
  buildPages();
  buildCoolBar();
  buildStatusBar();
  setEditionIcon(EditionSetupFor(edition(), language()).iconIndex);
  applyCommandVisibility(CommandsShown(edition(), false, false));
  const ProgramVersion version = CurrentProgramVersion();
  setWindowTitle(
      QString::fromStdString(MainWindowCaption(edition(), version.major, version.minor)));
  client_->installEventFilter(this);
  setUpChartServices();
  // The chart editor's template commands propose the template the graphs page applies.
  chartEditor_->setTemplateFile([this] { return QString::fromStdString(graphs_->templatePath()); });
  // A calculation runs exactly while the calculation timer is enabled; stopping it keeps the
  // run, paused.
  running_ = [this] { return state_.Results.Run.TimerEnabled; };
  runStopper_ = [this] {
    StopCalculation(state_);
    state_.Program.CalcPaused = true;
    SetStatus();
  };
  // A click on a chart makes it the one the chart commands act on; the result charts can be
  // zoomed with the mouse from then on.
  for (int i = 1; i <= 6; ++i)
    connect(charts_[static_cast<std::size_t>(i)], &ChartWidget::clicked, this, [this, i] {
      MainChart *chart = charts_[static_cast<std::size_t>(i)];
      if (i == 5) chart->cancelMouse();
      if (i == 5 || i == 6) chart->setMouseZoomEnabled(true);
      activeChart_ = i;
      SelectActiveChart();
    });
  resize(kMinimumWidthPx, kMinimumHeightPx);
}

void MainWindow::buildControls() {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  controls_.insert(QString::fromLatin1(kClientArea.data(), kClientArea.size()), client_);

  QFont normal = font();
  normal.setBold(false);
  QFont bold = normal;
  bold.setBold(true);

  for (const ControlDesign &design : MainControlDesigns()) {
    const QString parentName = QString::fromStdString(design.parent);
    const QString name = QString::fromStdString(design.name);
    if (design.kind == ControlKind::Page) {
      auto *page = MakeControl(design, nullptr);
      page->setObjectName(name);
      NamedEntry<QTabWidget>(controls_, parentName)->addTab(page, QString());
      controls_.insert(name, page);
      continue;
    }
    QWidget *widget = MakeControl(design, NamedEntry<QWidget>(controls_, parentName));
    widget->setObjectName(name);
    widget->setFont((design.style & kBold) ? bold : normal);
    widget->setGeometry(TwipsToPixels(design.left), TwipsToPixels(design.top),
                        TwipsToPixels(design.width), TwipsToPixels(design.height));
    if (design.style & kHidden) widget->hide();
    controls_.insert(name, widget);
  }
  tabs_ = control<QTabWidget>(QStringLiteral("SSTab1"));
  tabs_->setFocusPolicy(Qt::TabFocus);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(-1); });
}

void MainWindow::buildPages() {
  const ControlSet controls(controls_);
  overview_ = std::make_unique<OverviewPanel>(state_, texts_, controls);
  project_ = new ProjectPage(state_, *this, texts_, controls, this);
  product_ = new ProductPage(state_, texts_, controls, this);
  product_->TakeMenus(menus_, actions_);
  // The popup commands' dialogs; the property sheet opens the page's element menu.
  productDialogs_ = std::make_unique<ProductDialogWindows>(
      state_, this,
      [this](const QPoint &pos) {
        if (QMenu *menu = product_->mnuPopup[1]) menu->exec(pos);
      },
      [this]() -> std::optional<AxisRanges> {
        ChartWidget *side = product_->TChart1;
        return AxisRanges{side->bottomAxis().minimum(), side->bottomAxis().maximum(),
                          side->leftAxis().minimum(), side->leftAxis().maximum()};
      });
  product_->setDialogs(productDialogs_.get());
  product_->setChartServices(
      [this](ChartWidget *chart) {
        chartEditor_->setSeriesEditing(false);
        chartEditor_->setChart(chart);
        chartEditor_->exec();
      },
      [this](ChartWidget *chart) {
        chartPreviewer_->setChart(chart);
        chartPreviewer_->exec();
      });
  process_ = new ProcessPage(state_, controls, this);
  calc_ = new CalculationPage(state_, texts_, controls, *driver_, prompter_, this);
  graphs_ = new GraphsPage(state_, texts_, controls, prompter_, this);
  charts_ = {nullptr,         product_->TChart1,  product_->TChart2,
             calc_->TChart3,  overview_->TChart4, graphs_->TChart5,
             graphs_->TChart6};
  report_ = new ReportPage(state_, prompter_, charts_, controls, this);

  connect(project_, &ProjectPage::commandClicked, this, &MainWindow::CmdProject_Click);
  // The calculation page's monitor-points button opens the same dialog as the product page.
  connect(calc_, &CalculationPage::monitorPointsRequested, this, [this] {
    if (ShowMonitorPointsDialog(this, state_, productDialogs_->sideView())) SetStatus();
  });
  // The report-tables box stands on the project page and on the report page.
  connect(project_, &ProjectPage::reportTablesChanged, report_, &ReportPage::ShowReportTables);
  connect(report_, &ReportPage::reportTablesChanged, project_, &ProjectPage::ShowReportTables);
  connect(product_, &ProductPage::productShown, this, [this] {
    overview_->ShowProduct();
    SetStatus();
  });
  connect(calc_, &CalculationPage::runActiveChanged, this, &MainWindow::showRunActive);
  connect(calc_, &CalculationPage::projectShown, this, &MainWindow::FillProjectForm);
  connect(calc_, &CalculationPage::resultsToShow, graphs_, &GraphsPage::FillResultForm);
  report_->setGraphsPage(graphs_);
  connect(graphs_, &GraphsPage::layoutRequested, this, &MainWindow::layOut);
  connect(graphs_, &GraphsPage::editRequested, this, [this] { Toolbar2_ButtonClick(1); });
  connect(graphs_, &GraphsPage::exportRequested, this, [this] { Toolbar2_ButtonClick(3); });
  connect(graphs_, &GraphsPage::previewRequested, this, &MainWindow::mnuPrintGraph_Click);
  // The process commands refill the project page and the calculation page, and are refused
  // while a calculation runs, as the project commands are.
  connect(process_, &ProcessPage::fillProjectForm, this, &MainWindow::FillProjectForm);
  connect(process_, &ProcessPage::fillCalcForm, calc_, &CalculationPage::FillBerekenForm);
  process_->setRunRefusal([this] { return refusedDuringRun(); });
  connect(product_, &ProductPage::productReplaced, this, [this] {
    FillProjectForm();
    calc_->FillBerekenForm();
  });
  connect(product_, &ProductPage::chartsCleared, this, [this] {
    calc_->TChart3->removeAllSeries();
    overview_->TChart4->removeAllSeries();
  });

  WindowLinks &roles = state_.Windows;
  roles.DetachAll();
  roles.prompts = prompts_.get();
  roles.frame = this;
  roles.product = product_;
  roles.calc = calc_;
  roles.process = process_;
  roles.report = report_;
}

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

  auto on = [this](const char *name, void (MainWindow::*slot)()) {
    connect(NamedEntry<QAction>(actions_, QString::fromLatin1(name)), &QAction::triggered, this,
            slot);
  };
  on("mnuNieuw", &MainWindow::mnuNieuw_Click);
  on("mnuOpenen", &MainWindow::mnuOpenen_Click);
  on("mnuOpslaan", &MainWindow::mnuOpslaan_Click);
  on("mnuOpslaanAls", &MainWindow::mnuOpslaanAls_Click);
  on("mnuPrintReport", &MainWindow::mnuPrintReport_Click);
  on("mnuPrintGraph", &MainWindow::mnuPrintGraph_Click);
  on("mnuAfsluiten", &MainWindow::mnuAfsluiten_Click);
  on("mnuKnippen", &MainWindow::mnuKnippen_Click);
  on("mnuKopieren", &MainWindow::mnuKopieren_Click);
  on("mnuPlakken", &MainWindow::mnuPlakken_Click);
  on("mnuProject", &MainWindow::mnuProject_Click);
  on("mnuProduct", &MainWindow::mnuProduct_Click);
  on("mnuProces", &MainWindow::mnuProces_Click);
  on("mnuBerek", &MainWindow::mnuBerek_Click);
  on("mnuReports", &MainWindow::mnuReports_Click);
  on("mnuDatapad", &MainWindow::mnuDatapad_Click);
  on("mnuAuthPad", &MainWindow::mnuAuthPad_Click);
  on("mnuCompdbase", &MainWindow::mnuCompdbase_Click);
  on("mnuSaveMod", &MainWindow::mnuSaveMod_Click);
  on("mnuInfo", &MainWindow::mnuInfo_Click);
  on("mnuOpenhelp", &MainWindow::mnuOpenhelp_Click);
  on("mnuHelpdesk", &MainWindow::mnuHelpdesk_Click);
  on("mnuWebsite", &MainWindow::mnuWebsite_Click);
  const std::vector<MaintainerItem> &editions = MaintainerItems();
  for (int i = 0; i < static_cast<int>(editions.size()); ++i)
    connect(NamedEntry<QAction>(actions_, QString::fromStdString(editions[i].item)),
            &QAction::triggered, this, [this, i] { mnuEdition_Click(i); });
  for (int n = 1; n <= 4; ++n)
    connect(NamedEntry<QAction>(actions_, QStringLiteral("mnuLang%1").arg(n)), &QAction::triggered,
            this, [this, n] { mnuLang_Click(n); });
}

void MainWindow::buildCoolBar() {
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
    QToolBar *bar = design.toolbar == "Toolbar1" ? bars[0] : bars[1];
    QAction *button =
        design.separator ? bar->addSeparator() : bar->addAction(ToolIcon(design.glyph), QString());
    const QString name =
        QStringLiteral("%1_%2").arg(QString::fromStdString(design.toolbar)).arg(design.index);
    button->setObjectName(name);
    actions_.insert(name, button);
    if (design.separator) continue;
    const int index = design.index;
    if (bar == bars[0])
      connect(button, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
    else
      connect(button, &QAction::triggered, this, [this, index] { Toolbar2_ButtonClick(index); });
  }
  coolBar_->setGeometry(0, 0, width(), kCoolBarHeightPx);
  controls_.insert(coolBar_->objectName(), coolBar_);
}

void MainWindow::buildStatusBar() {
  QStatusBar *bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setFixedHeight(kStatusBarHeightPx);
  bar->setSizeGripEnabled(true);
  for (int i = 0; i < 5; ++i) {
    panels_[i] = new QLabel(bar);
    panels_[i]->setObjectName(QString::fromLatin1(kPanelNames[i]));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    panels_[i]->setContentsMargins(4, 0, 4, 0);
    bar->addWidget(panels_[i], 1);
    controls_.insert(panels_[i]->objectName(), panels_[i]);
  }
  controls_.insert(bar->objectName(), bar);
}

QWidget *MainWindow::control(const QString &name) const { return controls_.value(name); }
QAction *MainWindow::action(const QString &name) const { return actions_.value(name); }
QMenu *MainWindow::menu(const QString &name) const { return menus_.value(name); }

void MainWindow::setEdition(const std::string &edition) { state_.Program.Edition = edition; }

void MainWindow::setTexts(TextLookup lookup) {
  texts_ = lookup ? std::move(lookup) : EmptyTextLookup();
}

TextApplyResult MainWindow::applyTexts() {
  return ApplyMainTexts(*this, MainTextRows(edition()), texts_);
}

void MainWindow::applyCommandVisibility(const CommandVisibility &v) {
  NamedEntry<QMenu>(menus_, QStringLiteral("mnuSysZQR"))
      ->menuAction()
      ->setVisible(v.maintainerMenu);
  NamedEntry<QAction>(actions_, QStringLiteral("mnuAuthPad"))->setVisible(v.authPad);
  NamedEntry<QAction>(actions_, QStringLiteral("mnuProdComp"))->setVisible(v.prodComp);
  NamedEntry<QAction>(actions_, QStringLiteral("mnuCompdbase"))->setVisible(v.compDbase);
  NamedEntry<QAction>(actions_, QStringLiteral("Toolbar1_13"))->setVisible(v.compDbase);
  product_->ShowRedimensionCommand(v.productRedim);
}

void MainWindow::setEditionIcon(int iconIndex) { setWindowIcon(EditionIcon(iconIndex)); }

void MainWindow::setStatusPanel(int panel, const QString &text, bool attention) {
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
  in.winH = (client_->height() + statusBar()->height()) * kTwipsPerPixel + kDesignedNonClientHeight;
  in.coolBarH = coolBar_->height() * kTwipsPerPixel;
  in.statusBarH = statusBar()->height() * kTwipsPerPixel;
  in.jarEdition = EditionOf(edition()).phaseTable == PhaseTableKind::Jar;
  in.twoGraphs = graphs_->ChkGraph[1]->checkState() != Qt::Unchecked;
  const QTableWidget *grid = process_->MSFlexGrid1;
  in.gridCols = grid->columnCount();
  in.gridRows = grid->rowCount();
  in.gridRow1H =
      (grid->rowCount() > 1 ? grid->rowHeight(1) : grid->verticalHeader()->defaultSectionSize()) *
      kTwipsPerPixel;
  in.legendTopPercent = ChartLegendTopPercent(calc_->TChart3);
  in.chart5Top = chart5Top_;
  in.chart5H = chart5H_;
  in.chart6Top = chart6Top_;
  return in;
}

void MainWindow::layOut() {
  coolBar_->setGeometry(0, 0, client_->width(), kCoolBarHeightPx);
  applyLayout(ComputeMainLayout(layoutInput()));
}

void MainWindow::applyLayout(const MainLayout &layout) {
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
  if (layout.gridColumnWidth) {
    QTableWidget *grid = process_->MSFlexGrid1;
    for (int c = 1; c < layout.gridColumnCount && c < grid->columnCount(); ++c)
      grid->setColumnWidth(c, TwipsToPixels(*layout.gridColumnWidth));
  }
  for (const std::string &name : layout.raised)
    control<QWidget>(QString::fromStdString(name))->raise();
  SetChartAnnotationTop(calc_->TChart3, layout.annotationTop);
  const Place &chart5 = layout.at("TChart5");
  if (chart5.top) chart5Top_ = *chart5.top;
  if (chart5.height) chart5H_ = *chart5.height;
  if (const Place &chart6 = layout.at("TChart6"); chart6.top) chart6Top_ = *chart6.top;
}

void MainWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  Form_Resize();
}

void MainWindow::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
  // The client area changes without the window when the menu bar's height changes (new texts):
  // the controls follow it. A change of the window is handled by its own resize.
  if (watched == client_ && event->type() == QEvent::Resize && size() == laidOutSize_) layOut();
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Form_Resize() {
  laidOutSize_ = size();
  const bool normal =
      !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  if (isVisible() && normal) {
    const QRect outer = frameGeometry();
    const SizeCorrection correction =
        CheckMinimumSize(outer.width() * kTwipsPerPixel, outer.height() * kTwipsPerPixel,
                         kTwipsPerPixel, kTwipsPerPixel);
    if (correction != SizeCorrection::None) {
      correctSize(correction);
      return;
    }
  }
  layOut();
}

void MainWindow::correctSize(SizeCorrection correction) {
  // The message waits until the resize that caused it is over.
  if (sizeCorrectionPending_) return;
  sizeCorrectionPending_ = true;
  QTimer::singleShot(0, this, [this, correction] {
    prompter_.message(this,
                      TextOf(texts_, TextKind::Message, 33) + QLatin1Char('\n') +
                          TextOf(texts_, TextKind::Message, 34),
                      TextOf(texts_, TextKind::Caption, 15), PromptIcon::Information,
                      PromptButtons::Ok);
    sizeCorrectionPending_ = false;
    const QRect outer = frameGeometry();
    const QSize frame = outer.size() - size();
    if (correction == SizeCorrection::Widen)
      resize(kCorrectedWidthPx - frame.width(), height());
    else
      resize(width(), kCorrectedHeightPx - frame.height());
  });
}

void MainWindow::showPage(int page) { tabs_->setCurrentIndex(page); }

void MainWindow::showRunActive(bool active) {
  // The map is built from the product and the run reads the process: their pages, and the
  // pages that show results, wait until the run is paused or ended.
  if (active) tabs_->setCurrentIndex(3);
  for (int i = 0; i < tabs_->count(); ++i)
    if (i != 3) tabs_->tabBar()->setTabEnabled(i, !active);
}

void MainWindow::SSTab1_Click(int previousPage) {
  (void)previousPage;
  if (running_ && running_() && tabs_->currentIndex() != 3) {
    tabs_->setCurrentIndex(3); // runs the page change again, for page 3
    return;
  }
  activeChart_ = ActiveChartForPage(tabs_->currentIndex());
  SelectActiveChart();
}

void MainWindow::editCommand(const char *command) {
  QWidget *focus = QApplication::focusWidget();
  if (!focus) return;
  if (auto *combo = qobject_cast<QComboBox *>(focus); combo && combo->lineEdit())
    focus = combo->lineEdit();
  QMetaObject::invokeMethod(focus, command);
}

void MainWindow::mnuPrintReport_Click() { report_->PrintReport(); }
void MainWindow::mnuAfsluiten_Click() { close(); }
void MainWindow::mnuKnippen_Click() { editCommand("cut"); }
void MainWindow::mnuKopieren_Click() { editCommand("copy"); }
void MainWindow::mnuPlakken_Click() { editCommand("paste"); }
void MainWindow::mnuProject_Click() { showPage(0); }
void MainWindow::mnuProduct_Click() { showPage(1); }
void MainWindow::mnuProces_Click() { showPage(2); }
void MainWindow::mnuBerek_Click() { showPage(3); }
void MainWindow::mnuReports_Click() { showPage(4); }

void MainWindow::mnuInfo_Click() {
  const ProgramVersion v = CurrentProgramVersion();
  AboutWindow about(AboutContentFor(edition(), language(), texts_, v), this);
  connect(&about, &AboutWindow::helpDeskClicked, this, &MainWindow::mnuHelpdesk_Click);
  connect(&about, &AboutWindow::webSiteClicked, this, &MainWindow::mnuWebsite_Click);
  about.setWindowIcon(windowIcon());
  about.exec();
}

void MainWindow::mnuHelpdesk_Click() { links_.open(HelpDeskMailUrl(edition())); }
void MainWindow::mnuWebsite_Click() { links_.open(WebSiteUrl()); }

void MainWindow::Toolbar1_ButtonClick(int button) {
  if (button >= 1 && button <= 8) showPage(0);
  switch (button) {
    case 1: mnuNieuw_Click(); break;
    case 2: mnuOpenen_Click(); break;
    case 3: mnuOpslaan_Click(); break;
    case 4: mnuOpslaanAls_Click(); break;
    case 5: mnuPrintReport_Click(); break;
    case 6: mnuKnippen_Click(); break;
    case 7: mnuKopieren_Click(); break;
    case 8: mnuPlakken_Click(); break;
    case 10: mnuProduct_Click(); break;
    case 11: mnuBerek_Click(); break;
    case 12: mnuReports_Click(); break;
    case 13: mnuCompdbase_Click(); break;
    case 15: mnuOpenhelp_Click(); break;
    case 16: mnuHelpContents_Click(); break;
    default: break;
  }
}

} // namespace caldon
