#pragma once
// The product page: the side view and the layer view of the product with the product's name,
// description and file beside them, the product commands and the edit menus; and the
// three-dimensional overview of the product in the overview frame. It plays the product views
// for the core.
//
// The side view shows the faces that face the viewer, the layer view the faces of the active
// layer in the plane of the layers, both one series per component in the component's colour.
// A click on the side view chooses the active layer; a click on the layer view selects an
// element and puts handles on the corners of its face, which the left button drags (the mesh
// corners on the node follow when the button is released); the right button opens the layer or
// element menu. The overview turns with the left button and shifts with the right one; a double
// click opens it in the wireframe window.
#include <QHash>
#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "model/product_edit.h"
#include "model/shape_records.h"
#include "model/window_roles.h"
#include "ui/kit/control_design.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/main_chart.h"
#include "ui/kit/text_lookup.h"
#include "ui/kit/window_layout.h"
#include "ui/product/wire_view.h"

class QAction;
class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace caldon {

struct AppState;
class Prompter;
class ControlSet;
class CursorTool;
class LeaveValidator;
class PointSeries;

class ProductPage : public QObject, public ProductViews, public PageLayout {
  Q_OBJECT
private:
  // The page's own controls, built on its page before the members below take theirs from them.
  const PageControls own_;

public:
  // Builds the page's controls on `page`, the area of its tab (TabFrameName(PageTab::Product));
  // takes the overview's chart and its focus button from `controls`.
  ProductPage(AppState &state, Prompter &prompter, const TextLookup &texts, QWidget *page,
              const ControlSet &controls, QObject *parent = nullptr);
  // The page's controls as designed, containers before their contents.
  static const std::vector<ControlDesign> &Designs();
  // The page's resize rules, on the page size the frame has set.
  static void PlaceControls(LayoutRules &rules, const LayoutInput &in);
  // The page's layout role: its rules, which read nothing of its controls.
  void layOutControls(LayoutRules &rules, const LayoutInput &in) override {
    PlaceControls(rules, in);
  }
  // The texts of the page's controls, and their help topics.
  static void AddTexts(TextRows &rows, std::string_view edition);
  static const std::vector<HelpTopic> &HelpTopics();
  // The page's controls by their design names (its page among them).
  const ControlTable &controls() const { return own_.table(); }
  ~ProductPage() override;

  // The five popup menus (mnuPopup1..5) and their entries, by name.
  void TakeMenus(const QHash<QString, QMenu *> &menus, const QHash<QString, QAction *> &actions);
  // The product dialogs the commands open; null: dialogs that show nothing and answer Cancel.
  void setDialogs(ProductDialogs *dialogs);
  ProductDialogs &dialogs() { return *dialogs_; }
  // The main window's chart editor, print preview and export dialog, for the wireframe window's
  // toolbar.
  void setChartServices(std::function<void(ChartWidget *)> edit,
                        std::function<void(ChartWidget *)> preview,
                        std::function<void(ChartWidget *)> exportPicture);
  // How a popup menu is shown at a position of the screen (tests record it instead).
  void setMenuShower(std::function<void(QMenu *, const QPoint &)> shower);
  // How a modal window of the page is shown (tests close it at once instead).
  void setWindowShower(std::function<void(QDialog &)> shower);

  // ---- The product views: what the core asks of the page ----
  // The page from the product records: both views without a selection, the overview, the
  // file, name, description and symmetry box; the status bar follows (productShown). In the
  // jar editions a product without filling data asks for them, once.
  void FillProdForm() override;
  // The side view from the front shapes, one series per component.
  void AddShape1() override;
  // The layer view from the layer shapes, one series per component, without handles.
  void AddShape2() override;
  // The four corner handles of the selected element on the layer view.
  void AddPoints2() override;
  // Removes every series of the product views; the overview and the colour map follow
  // (chartsCleared).
  void ClearProjectCharts() override;
  // The other pages show the product read anew (productReplaced).
  void ShowProductElsewhere() override;
  // The component database editor of the edition, shown modally over the window.
  void ShowComponentEditor() override;

  // ---- Commands ----
  // The buttons 0..7: new, open, save, save as, restore, and the three edit menus (in the jar
  // editions the dimensions menu, the filling data and the filling menu).
  void CmdProduct_Click(int index);
  // The name and the description as typed, when either box is left: the product counts as
  // changed, also when neither text changed.
  void TxtProd_Validate();
  // The symmetry box clicked.
  void ChkCirc_Click();
  // One popup menu entry's command.
  void RunPopup(PopupCommand command);

  // The views' texts in the language in use: headers, the handles' title, the overview's axes.
  void ShowViewTexts();
  // The date of the product file.
  void ShowFileDate();
  // The product's name and description in their boxes, without the padding.
  void ShowProductTexts();
  // The edit command of the product's dimensions (hidden in some editions).
  void ShowRedimensionCommand(bool shown);

  // ---- State of the views ----
  // An element is selected: the layer view shows its corner handles.
  bool ElementSelected() const;
  bool DragActive() const { return dragActive_; }
  int HandleSeriesNr() const { return handleSeriesNr_; }
  // The element of polygon `polygon` of series `series` of the side view (1) or the layer view
  // (2); -1 when there is none.
  int ElementOf(int chart, int series, int polygon) const;
  // The view ranges at one scale on both axes, for the chart's present size.
  void FitView(int chart);

  QPushButton *const Command1;     // takes the keyboard focus for the two views
  MainChart *const TChart1;        // side view
  MainChart *const TChart2;        // layer view
  MainChart *const TChart4;        // three-dimensional overview (overview frame)
  QPushButton *const Command4;     // takes the keyboard focus for the overview
  QLabel *const LblProd_0;         // caption of the name
  QLabel *const LblProd_3;         // caption of the description
  QLabel *const LblProd_4;         // product file name
  QLabel *const LblProd_5;         // product file date
  QLabel *const LblProd_6;         // caption of the file
  QCheckBox *const ChkCirc;        // symmetric model
  QLineEdit *const TxtProd_0;      // name
  QPlainTextEdit *const TxtProd_1; // description
  // 0..4 the command row; 5..7 the edit commands beside the views.
  const std::array<QPushButton *, 8> CmdProduct;
  QGroupBox *const FrmProdButtons;
  // Popup menus 1..5 (element, layer, product, filling, dimensions); entry 0 unused.
  std::array<QMenu *, 6> mnuPopup{};

  WireView &overview() { return *overview_; }
  ViewShift &viewShift() { return shift_; }

signals:
  // The page shows the product records anew.
  void productShown();
  // The product views were cleared.
  void chartsCleared();
  // Another product was read: the project page, the overview and the calculation page show it.
  void productReplaced();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QString text(TextKind table, int index) const { return TextOf(texts_, table, index); }
  // Draws one view's shapes: one map series per component slot in use.
  void drawShapes(MainChart *chart, const std::vector<ShapeRec> &shapes, int count, int titleWidth,
                  std::vector<std::vector<int>> &elements);
  void showMenu(int menu);
  void showMenuAt(int menu, const QPoint &globalPos);
  void showWireframe();

  // Mouse handlers of the views.
  void sideSeriesClicked(int series, int polygon, Qt::MouseButton button, const QPoint &pos);
  void planSeriesClicked(int series, int index, Qt::MouseButton button, const QPoint &pos);
  void planMouseMoved(const QPoint &pos);
  void planMouseReleased();
  void chartPressed(MainChart *chart);
  void chartDoubleClicked(MainChart *chart, const QPoint &pos);
  // Refused with a message: the page cannot tell which element a polygon is.
  void pickingFault();

  AppState &state_;
  Prompter &prompter_;
  const TextLookup &texts_;
  std::unique_ptr<ProductDialogs> noDialogs_;
  ProductDialogs *dialogs_;
  EditValues editValues_;
  std::function<void(ChartWidget *)> editChart_;
  std::function<void(ChartWidget *)> previewChart_;
  std::function<void(ChartWidget *)> exportChart_;
  std::function<void(QMenu *, const QPoint &)> menuShower_;
  std::function<void(QDialog &)> windowShower_;
  LeaveValidator *leave_ = nullptr;
  ViewShift shift_;
  WireView *overview_ = nullptr;

  // Element of each polygon of each series of the side view and the layer view.
  std::vector<std::vector<int>> sideElements_;
  std::vector<std::vector<int>> planElements_;
  bool dragActive_ = false;
  int handleSeriesNr_ = -1;
  int dragHandleNr_ = 0;
  // A double click's own press: the series click it makes is not a click of its own. Tied to
  // that press, so a double click beside every polygon swallows no later click.
  bool doubleClickPending_ = false;
  MainChart *doubleClickChart_ = nullptr;
  bool pressOfDoubleClick_ = false;
};

} // namespace caldon
