// The side view and the layer view: the shapes of the product as one polygon series per
// component, the corner handles of the selected element, and the ranges that show the whole
// product at one scale on both axes.
#include <QPolygonF>

#include "model/app_state.h"
#include "model/component_db.h"
#include "model/view_ranges.h"
#include "ui/product/product_page.h"

namespace caldon {

namespace {

// The margin around the product in the views: the drawing takes 95 % of the chart.
constexpr double kViewMargin = 0.025;

// The value packs red in the low byte: 0x0000FF gives red and 0xFF0000 gives blue.
QColor ColorValue(std::int32_t value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

// Rebuilds the chart with one map series per used component slot, in slot order. Each series holds
// those of the first count shapes whose Value matches the component's Code. elements receives one
// row per series, listing the element of each polygon in the order added, which is how ElementOf
// maps a clicked polygon back to an element. Slots with Code 0 add neither a series nor a row, so
// series and row indices stay equal.
void ProductPage::drawShapes(MainChart *chart, const std::vector<ShapeRec> &shapes, int count,
                             int titleWidth, std::vector<std::vector<int>> &elements) {
  const AppState &s = state_;
  chart->removeAllSeries();
  elements.clear();
  // A count of zero leaves both the chart and the table empty.
  if (count <= 0) return;
  for (int slot = 1; slot <= kMaxComponents; ++slot) {
    const ComponentRec &component = s.Doc.Product.Component[static_cast<std::size_t>(slot)];
    if (component.Code == 0) continue;
    MapSeries *series = chart->addMapSeries();
    series->setTitle(QString::fromStdString(
        component.ShortName.str().substr(0, static_cast<std::size_t>(titleWidth))));
    series->setMarksVisible(false);
    series->setFill(FillStyle::Solid);
    std::vector<int> polygons;
    // count may exceed the vector, so the smaller of the two bounds is used.
    const int n = std::min<int>(count, static_cast<int>(shapes.size()));
    for (int i = 0; i < n; ++i) {
      const ShapeRec &shape = shapes[static_cast<std::size_t>(i)];
      if (shape.Value != component.Code) continue;
      QPolygonF points;
      for (std::size_t k = 0; k < 4; ++k) points << QPointF(shape.X[k], shape.Y[k]);
      series->addPolygon(points, QString::fromStdString(shape.Text), shape.Value);
      polygons.push_back(shape.Element);
    }
    series->setColor(ColorValue(ComponentColor(s.Doc, slot)));
    elements.push_back(std::move(polygons));
  }
}

// The side view cuts series titles to 10 characters. The header and ranges are set only when there
// are shapes.
void ProductPage::AddShape1() {
  const AppState &s = state_;
  drawShapes(TChart1, s.Mesh.FrontShape, s.Mesh.FrontShapeCount, 10, sideElements_);
  if (s.Mesh.FrontShapeCount <= 0) return;
  TChart1->header().setText(text(TextKind::Label, 97));
  FitView(1);
}

void ProductPage::ShowViewTexts() {
  const AppState &s = state_;
  if (TChart1->seriesCount() > 0) TChart1->header().setText(text(TextKind::Label, 97));
  if (TChart2->seriesCount() > 0)
    TChart2->header().setText(
        text(TextKind::Label, s.Doc.Product.LayerOrient.str() == "2" ? 98 : 99));
  // During a drag the handles keep the X:/Y: title that planMouseMoved writes.
  if (ChartSeries *handles = TChart2->series(handleSeriesNr_); handles && !dragActive_)
    handles->setTitle(text(TextKind::Label, 103));
  TChart4->update();
}

void ProductPage::AddShape2() {
  const AppState &s = state_;
  drawShapes(TChart2, s.Mesh.LayerShape, s.Mesh.LayerShapeCount, 20, planElements_);
  // drawShapes removed the handle series, so its index no longer holds. The drag and its cursor
  // tool are dropped only when there are shapes.
  handleSeriesNr_ = -1;
  if (s.Mesh.LayerShapeCount <= 0) return;
  dragActive_ = false;
  TChart2->removeAllTools();
  TChart2->header().setText(
      text(TextKind::Label, s.Doc.Product.LayerOrient.str() == "2" ? 98 : 99));
  FitView(2);
}

void ProductPage::AddPoints2() {
  const AppState &s = state_;
  // Walks backwards so that removing a series does not shift the indices still to be visited.
  for (int i = TChart2->seriesCount() - 1; i >= 0; --i)
    if (TChart2->series(i)->kind() == SeriesKind::Point) TChart2->removeSeries(i);
  PointSeries *handles = TChart2->addPointSeries();
  handleSeriesNr_ = TChart2->indexOf(handles);
  handles->setPointerStyle(PointerStyle::Rectangle);
  handles->setPointerSize(3, 3);
  handles->setLineVisible(false);
  handles->setColor(QColor(255, 0, 0));
  handles->setTitle(text(TextKind::Label, 103));
  // The legend names the components; the handles are no component.
  handles->setShowInLegend(false);
  // There is one handle per NodeDrag entry, in order, so a handle's point index equals its
  // NodeDrag index, which the drag code uses directly.
  for (const NodeDragRec &node : s.Mesh.NodeDrag)
    handles->add(node.X, node.Y, QString(), QColor(255, 0, 0));
  // The selected element stays marked in the view, also after its corner has moved.
  for (int si = 0; si < static_cast<int>(planElements_.size()); ++si) {
    MapSeries *map = TChart2->mapSeries(si);
    if (!map) continue;
    const std::vector<int> &elements = planElements_[static_cast<std::size_t>(si)];
    for (int p = 0; p < static_cast<int>(elements.size()) && p < map->count(); ++p)
      map->setPolygonFill(p, elements[static_cast<std::size_t>(p)] == s.Mesh.ActiveElementNr
                                 ? FillStyle::DiagCross
                                 : FillStyle::Series);
  }
}

// The point series exists only from AddPoints2 until the next AddShape2, so its presence marks a
// selected element.
bool ProductPage::ElementSelected() const {
  for (int i = 0; i < TChart2->seriesCount(); ++i)
    if (TChart2->series(i)->kind() == SeriesKind::Point) return true;
  return false;
}

// Returns -1 for a series or polygon outside the table, or for an element at or past ElementCount
// or kMaxElements. For example, with ElementCount 40 an entry of 40 gives -1.
int ProductPage::ElementOf(int chart, int series, int polygon) const {
  const std::vector<std::vector<int>> &table = chart == 1 ? sideElements_ : planElements_;
  if (series < 0 || series >= static_cast<int>(table.size())) return -1;
  const std::vector<int> &polygons = table[static_cast<std::size_t>(series)];
  if (polygon < 0 || polygon >= static_cast<int>(polygons.size())) return -1;
  const int element = polygons[static_cast<std::size_t>(polygon)];
  return element >= 0 && element < std::min<int>(state_.Doc.ElementCount, kMaxElements) ? element
                                                                                        : -1;
}

// Both axes get one scale, so shapes keep their proportions, with a 2.5 % margin taken on each
// side.
void ProductPage::FitView(int chart) {
  MainChart *c = chart == 1 ? TChart1 : TChart2;
  const ViewBox content = chart == 1 ? FrontViewBox(state_) : LayerViewBox(state_);
  // Twice: the labels of the new ranges may take other room than the old ones.
  for (int pass = 0; pass < 2; ++pass) {
    const QRectF plot = c->chartRect();
    const ViewBox r = EqualScaleRanges(content, plot.width(), plot.height(), kViewMargin);
    c->bottomAxis().setMinMax(r.xmin, r.xmax);
    c->leftAxis().setMinMax(r.ymin, r.ymax);
  }
}

} // namespace caldon
