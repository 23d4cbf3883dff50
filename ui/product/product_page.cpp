// The product page: its fill, the product commands, the name, description and symmetry box, and
// the edit menus.
#include "ui/product/product_page.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "model/app_state.h"
#include "model/chart_shapes.h"
#include "model/edition.h"
#include "model/paths.h"
#include "model/product_commands.h"
#include "ui/kit/control_set.h"
#include "ui/kit/leave_validator.h"
#include "ui/product/component_database_editor.h"
#include "ui/product/wireframe_window.h"

namespace caldon {

namespace {

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString Q(const std::string &text) { return QString::fromStdString(text); }

// Pixels at the right of the layer view taken by the controls placed over it.
constexpr int kLayerViewControlRoom = 135;

// Links a menu action's object name to the command that RunPopup runs for it.
struct PopupEntry {
  const char *name;
  PopupCommand command;
};

constexpr PopupEntry kPopupEntries[] = {
    {"mnuEleBorder", PopupCommand::EleBorder},   {"mnuEleComp", PopupCommand::EleComp},
    {"mnuEleDim", PopupCommand::EleDim},         {"mnuEleParams", PopupCommand::EleParams},
    {"mnuLayScale", PopupCommand::LayScale},     {"mnuLayBorder", PopupCommand::LayBorder},
    {"mnuLayComp", PopupCommand::LayComp},       {"mnuProdScale", PopupCommand::ProdScale},
    {"mnuProdBorder", PopupCommand::ProdBorder}, {"mnuProdComp", PopupCommand::ProdComp},
    {"mnuVulProd", PopupCommand::VulProd},       {"mnuVulLaag", PopupCommand::VulLaag},
    {"mnuVulEle", PopupCommand::VulEle},         {"mnuDimProd", PopupCommand::DimProd},
    {"mnuDimLaag", PopupCommand::DimLaag},       {"mnuDimEle", PopupCommand::DimEle}};

// The element commands that end a drag in the layer view before their dialog, and the ones
// that end it after.
bool EndsDragBefore(PopupCommand c) {
  // EleComp and VulEle are also listed in EndsDragAfter, so their drag ends both before and after
  // the dialog. EleBorder ends it only after.
  switch (c) {
    case PopupCommand::EleComp:
    case PopupCommand::VulEle:
    case PopupCommand::EleDim:
    case PopupCommand::DimEle:
    case PopupCommand::LayComp:
    case PopupCommand::VulLaag: return true;
    default: return false;
  }
}

bool EndsDragAfter(PopupCommand c) {
  return c == PopupCommand::EleBorder || c == PopupCommand::EleComp || c == PopupCommand::VulEle;
}

} // namespace

// Members start in declaration order: own_ is declared first, so its controls exist before the
// pointers below are taken from it. noDialogs_ is declared before dialogs_, so dialogs_ starts out
// pointing at the live no-dialogs object. TChart4 and Command4 come from the outside `controls`
// instead.
ProductPage::ProductPage(AppState &state, Prompter &prompter, const TextLookup &texts,
                         QWidget *page, const ControlSet &controls, QObject *parent)
    : QObject(parent), own_(Designs(), page), Command1(own_.set().Get<QPushButton>("Command1")),
      TChart1(own_.set().Get<MainChart>("TChart1")), TChart2(own_.set().Get<MainChart>("TChart2")),
      TChart4(controls.Get<MainChart>("TChart4")), Command4(controls.Get<QPushButton>("Command4")),
      LblProd_0(own_.set().Get<QLabel>("LblProd_0")),
      LblProd_3(own_.set().Get<QLabel>("LblProd_3")),
      LblProd_4(own_.set().Get<QLabel>("LblProd_4")),
      LblProd_5(own_.set().Get<QLabel>("LblProd_5")),
      LblProd_6(own_.set().Get<QLabel>("LblProd_6")), ChkCirc(own_.set().Get<QCheckBox>("ChkCirc")),
      TxtProd_0(own_.set().Get<QLineEdit>("TxtProd_0")),
      TxtProd_1(own_.set().Get<QPlainTextEdit>("TxtProd_1")),
      CmdProduct(own_.set().Array<QPushButton, 8>("CmdProduct")),
      FrmProdButtons(own_.set().Get<QGroupBox>("FrmProdButtons")), state_(state),
      prompter_(prompter), texts_(texts), noDialogs_(std::make_unique<ProductDialogs>()),
      dialogs_(noDialogs_.get()) {
  // By default, menus and dialogs run modally through exec(). The setters replace these for tests.
  menuShower_ = [](QMenu *menu, const QPoint &at) { menu->exec(at); };
  windowShower_ = [](QDialog &window) { window.exec(); };

  // Each lambda captures its own i, so button k calls CmdProduct_Click(k) for k = 0..7.
  for (int i = 0; i < static_cast<int>(CmdProduct.size()); ++i)
    connect(CmdProduct[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { CmdProduct_Click(i); });
  connect(ChkCirc, &QCheckBox::clicked, this, &ProductPage::ChkCirc_Click);
  // The name box takes no more than the name's width, so what is typed beyond it is refused
  // while the user types.
  TxtProd_0->setMaxLength(static_cast<int>(decltype(ProductRec::ProdName)::Width()));
  // The validator is a QObject child of the page, so it is deleted with the page. Both boxes share
  // one handler, so leaving either box stores both texts.
  leave_ = new LeaveValidator(this);
  leave_->watch(TxtProd_0, [this](QWidget *) { TxtProd_Validate(); });
  leave_->watch(TxtProd_1, [this](QWidget *) { TxtProd_Validate(); });

  // The product's name, file and edit commands stand at the right of the layer view: the
  // drawing keeps clear of them.
  TChart2->panel().setMargins(QMargins(6, 6, kLayerViewControlRoom, 6));
  // The event filter lets a resize of either view refit its ranges (see eventFilter).
  for (MainChart *chart : {TChart1, TChart2}) {
    chart->legend().setVisible(true);
    chart->legend().setAlignment(LegendAlignment::Bottom);
    chart->bottomAxis().setLabelsFromValues(true);
    chart->leftAxis().setLabelsFromValues(true);
    chart->installEventFilter(this);
    connect(chart, &ChartWidget::mousePressed, this, [this, chart] { chartPressed(chart); });
    connect(chart, &ChartWidget::doubleClicked, this,
            [this, chart](const QPoint &pos) { chartDoubleClicked(chart, pos); });
  }
  // The two views send series clicks to different handlers: the side view with a polygon, the
  // layer view with an index.
  connect(TChart1, &ChartWidget::seriesClicked, this,
          [this](int series, int polygon, Qt::MouseButton button, Qt::KeyboardModifiers,
                 const QPoint &pos) { sideSeriesClicked(series, polygon, button, pos); });
  connect(TChart2, &ChartWidget::seriesClicked, this,
          [this](int series, int index, Qt::MouseButton button, Qt::KeyboardModifiers,
                 const QPoint &pos) { planSeriesClicked(series, index, button, pos); });
  connect(
      TChart2, &ChartWidget::mouseMoved, this,
      [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &pos) { planMouseMoved(pos); });
  connect(TChart2, &ChartWidget::mouseReleased, this, [this] { planMouseReleased(); });

  // The overview shares shift_ with the wireframe window that showWireframe opens, so both use the
  // same shift.
  overview_ = new WireView(state_, TChart4, shift_, OverviewLook(), this);
  // The captions are fetched each time the source is called, not once here.
  overview_->setAxisCaptionSource([this] {
    return std::array<QString, 3>{text(TextKind::Label, 68), text(TextKind::Label, 69),
                                  text(TextKind::Label, 70)};
  });
  connect(TChart4, &ChartWidget::mousePressed, this, [this] { chartPressed(TChart4); });
  connect(TChart4, &ChartWidget::doubleClicked, this,
          [this](const QPoint &pos) { chartDoubleClicked(TChart4, pos); });
  // A single click on the overview moves the keyboard focus to Command4.
  connect(TChart4, &ChartWidget::clicked, this, [this] { Command4->setFocus(); });
}

ProductPage::~ProductPage() = default;

void ProductPage::TakeMenus(const QHash<QString, QMenu *> &menus,
                            const QHash<QString, QAction *> &actions) {
  // Only entries 1..5 are filled. A menu missing from the hash gives null through QHash::value,
  // and showMenuAt then shows nothing for it.
  for (int i = 1; i <= 5; ++i)
    mnuPopup[static_cast<std::size_t>(i)] = menus.value(QStringLiteral("mnuPopup%1").arg(i));
  for (const PopupEntry &entry : kPopupEntries) {
    QAction *action = actions.value(QLatin1String(entry.name));
    // An action missing from the hash is skipped, so its command stays unconnected.
    if (!action) continue;
    const PopupCommand command = entry.command;
    connect(action, &QAction::triggered, this, [this, command] { RunPopup(command); });
  }
}

void ProductPage::setDialogs(ProductDialogs *dialogs) {
  // A null argument falls back to the no-dialogs object, so dialogs_ is never null when it is
  // dereferenced.
  dialogs_ = dialogs ? dialogs : noDialogs_.get();
}

void ProductPage::setChartServices(std::function<void(ChartWidget *)> edit,
                                   std::function<void(ChartWidget *)> preview,
                                   std::function<void(ChartWidget *)> exportPicture) {
  editChart_ = std::move(edit);
  previewChart_ = std::move(preview);
  exportChart_ = std::move(exportPicture);
}

void ProductPage::setMenuShower(std::function<void(QMenu *, const QPoint &)> shower) {
  menuShower_ = std::move(shower);
}

void ProductPage::setWindowShower(std::function<void(QDialog &)> shower) {
  windowShower_ = std::move(shower);
}

// ---- Fill -----------------------------------------------------------------------------------

void ProductPage::FillProdForm() {
  AppState &s = state_;
  // Both views are emptied before their shapes are built again: front shapes for the side view,
  // then layer shapes for the layer view.
  TChart1->removeAllSeries();
  TChart2->removeAllSeries();
  BuildFrontShapes(s);
  AddShape1();
  BuildLayerShapes(s);
  AddShape2();
  overview_->DrawAxes();
  // The selected element stays one of the product's, for the commands that act on it.
  if (s.Mesh.ActiveElementNr >= std::max<int>(s.Doc.ElementCount, 1)) s.Mesh.ActiveElementNr = 0;
  LblProd_4->setText(Q(s.Doc.Project.ProductName));
  ShowFileDate();
  ShowProductTexts();
  {
    // The box shows the product's own symmetry: the rule that recomputes the angle runs only
    // for a click of the user, never for the stored setting.
    const QSignalBlocker quiet(ChkCirc);
    ChkCirc->setChecked(s.Doc.CircSym != 0);
  }
  emit productShown();
  // A jar product without filling data asks for them once, with the window shown.
  if (TChart1->window()->isVisible() && FillingDataDue(s)) {
    // The status bar is refreshed whatever the dialog answers.
    dialogs_->EditFillingData();
    s.Windows.Frame().SetStatus();
  }
}

void ProductPage::ClearProjectCharts() {
  TChart1->removeAllSeries();
  TChart2->removeAllSeries();
  // Clearing the polygon maps and setting the handle series to -1 leaves no selection that would
  // point into the removed series.
  sideElements_.clear();
  planElements_.clear();
  dragActive_ = false;
  handleSeriesNr_ = -1;
  emit chartsCleared();
  // The overview keeps its depth series; a later fill draws the product again.
  overview_->DrawAxes();
}

void ProductPage::ShowProductElsewhere() { emit productReplaced(); }

void ProductPage::ShowComponentEditor() {
  ShowComponentDatabaseEditor(TChart1->window(), state_, prompter_);
}

void ProductPage::ShowFileDate() { LblProd_5->setText(Q(FileDateText(state_.Paths.ProductFile))); }

void ProductPage::ShowRedimensionCommand(bool shown) { CmdProduct[5]->setVisible(shown); }

// ---- Commands -------------------------------------------------------------------------------

void ProductPage::CmdProduct_Click(int index) {
  AppState &s = state_;
  // The edition decides what buttons 0, 1 and 5..7 do.
  const EditionInfo &edition = EditionOf(s.Program.Edition);
  const bool jar = edition.hasJarProcess;
  switch (index) {
    case 0:
      // Jar editions open an authorised product here instead of starting a new one.
      if (jar)
        OpenAuthProd(s, true);
      else
        Newproduct(s);
      break;
    case 1:
      if (edition.hasAuthorisedData)
        OpenProductAsked(s);
      else
        OpenProduct(s);
      break;
    case 2: SaveProduct(s); break;
    case 3: SaveAsProduct(s); break;
    case 4: RestoreProduct(s); break;
    case 5:
      // The dimensions menu (5) appears in jar editions unless the edition is restricted and admin
      // mode is off. Otherwise the element menu (1) appears: for example, a jar edition that is
      // restricted, with AdminMode false, gets menu 1.
      if (jar && !(edition.restrictedWithoutAdmin && !s.Program.AdminMode))
        showMenu(5);
      else
        showMenu(1);
      break;
    case 6:
      if (!jar) {
        showMenu(2);
      } else if (!ProductLockedByRun(s) && dialogs_->EditFillingData()) {
        s.Windows.Frame().SetStatus();
      }
      break;
    // Jar editions get the filling menu (4); the others get the product menu (3).
    case 7: showMenu(jar ? 4 : 3); break;
    default: break;
  }
}

void ProductPage::ShowProductTexts() {
  // The boxes show the fixed-width texts without their padding: with the blanks shown, the
  // end of the box would lie past the width and what is typed there would be cut unseen. A box
  // that already shows the text keeps its cursor.
  const QString name = Q(state_.Doc.Product.ProdName.Trimmed());
  const QString description = Q(state_.Doc.Product.ProdDescript.Trimmed());
  if (TxtProd_0->text() != name) TxtProd_0->setText(name);
  if (TxtProd_1->toPlainText() != description) TxtProd_1->setPlainText(description);
}

void ProductPage::TxtProd_Validate() {
  AppState &s = state_;
  // Both texts are stored on every leave, and the boxes then show what the model kept.
  SetProductTexts(s, TxtProd_0->text().toStdString(), TxtProd_1->toPlainText().toStdString());
  // A description cut to its width is shown as kept.
  ShowProductTexts();
  emit productShown();
}

void ProductPage::ChkCirc_Click() {
  AppState &s = state_;
  // While a run locks the product, the box goes back to the stored setting without signals, and no
  // rule is applied.
  if (ProductLockedByRun(s)) {
    const QSignalBlocker quiet(ChkCirc);
    ChkCirc->setChecked(s.Doc.CircSym != 0);
    return;
  }
  ApplySymmetryRule(s, ChkCirc->isChecked());
}

void ProductPage::RunPopup(PopupCommand command) {
  if (EndsDragBefore(command)) {
    dragActive_ = false;
    TChart2->removeAllTools();
    TChart2->cancelMouse();
  }
  // ElementSelected() is read after the before-step has ended any drag.
  RunPopupCommand(state_, *dialogs_, editValues_, command, ElementSelected());
  if (EndsDragAfter(command)) {
    dragActive_ = false;
    TChart2->removeAllTools();
    TChart2->cancelMouse();
  }
}

// Button commands open their menu at the mouse cursor.
void ProductPage::showMenu(int menu) { showMenuAt(menu, QCursor::pos()); }

void ProductPage::showMenuAt(int menu, const QPoint &globalPos) {
  // Numbers outside 1..5, and menus never taken, show nothing.
  QMenu *popup = menu >= 1 && menu <= 5 ? mnuPopup[static_cast<std::size_t>(menu)] : nullptr;
  if (popup) menuShower_(popup, globalPos);
}

void ProductPage::showWireframe() {
  WireframeWindow::Texts texts;
  texts.title = text(TextKind::Caption, 7);
  texts.surfaceOnly = text(TextKind::Label, 87);
  texts.ok = text(TextKind::Button, 35);
  texts.chartTip = text(TextKind::Tooltip, 21);
  // The window lives on the stack only for the modal show and is destroyed when windowShower_
  // returns.
  WireframeWindow window(state_, shift_, texts, {editChart_, previewChart_, exportChart_},
                         TChart4->window());
  windowShower_(window);
}

bool ProductPage::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Resize) {
    // Only a view that has series is refitted; an empty view is left alone.
    if (watched == TChart1 && TChart1->seriesCount() > 0) FitView(1);
    if (watched == TChart2 && TChart2->seriesCount() > 0) FitView(2);
  }
  // The event goes on to the base class and is not consumed, so the chart still resizes normally.
  return QObject::eventFilter(watched, event);
}

} // namespace caldon
