// The mouse on the product views: choosing the active layer in the side view, selecting an
// element in the layer view, dragging a corner handle, the right-button menus and the double
// clicks.
#include <cmath>

#include "model/app_state.h"
#include "model/chart_shapes.h"
#include "model/helpers.h"
#include "model/product_commands.h"
#include "model/product_edit.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/product_page.h"

namespace caldon {

namespace {

// Marks the polygons of the chart's map series whose element `hatched` accepts with a hatched
// fill in their own colour; every other polygon gets its series' plain fill.
template <class Hatched>
void Restyle(MainChart *chart, const std::vector<std::vector<int>> &elements, Hatched hatched) {
  for (int si = 0; si < static_cast<int>(elements.size()); ++si) {
    MapSeries *map = chart->mapSeries(si);
    if (!map) continue;
    const std::vector<int> &polygons = elements[static_cast<std::size_t>(si)];
    for (int p = 0; p < static_cast<int>(polygons.size()) && p < map->count(); ++p)
      map->setPolygonFill(p, hatched(polygons[static_cast<std::size_t>(p)]) ? FillStyle::DiagCross
                                                                            : FillStyle::Series);
  }
}

bool FitsInt16(double v) { return v >= -32768.0 && v <= 32767.0; }

} // namespace

void ProductPage::pickingFault() {
  AppState &s = state_;
  ShowMessage(prompter_, TChart1->window(), s.Program.Lang.Message[6], s.Program.Lang.Caption[8],
              PromptIcon::Critical);
}

void ProductPage::chartPressed(MainChart *chart) {
  pressOfDoubleClick_ = doubleClickPending_ && doubleClickChart_ == chart;
  doubleClickPending_ = false;
  doubleClickChart_ = nullptr;
}

void ProductPage::chartDoubleClicked(MainChart *chart, const QPoint &pos) {
  AppState &s = state_;
  // The press that follows belongs to this double click.
  doubleClickPending_ = true;
  doubleClickChart_ = chart;
  if (chart == TChart1) {
    showMenuAt(2, chart->mapToGlobal(pos));
  } else if (chart == TChart2) {
    // The sheet edits the element: not while a calculation runs.
    if (ProductLockedByRun(s)) return;
    dialogs_->ShowElementProperties(s.Mesh.ActiveElementNr);
    if (s.Program.ProductChanged) FillProdForm();
  } else if (chart == TChart4) {
    showWireframe();
  }
}

void ProductPage::sideSeriesClicked(int series, int polygon, Qt::MouseButton button,
                                    const QPoint &pos) {
  AppState &s = state_;
  if (pressOfDoubleClick_) {
    TChart1->cancelMouse();
    return;
  }
  if (button != Qt::LeftButton) {
    showMenuAt(2, TChart1->mapToGlobal(pos));
    TChart1->cancelMouse();
    return;
  }
  TChart1->cancelMouse();
  const int element = ElementOf(1, series, polygon);
  if (element < 0) {
    pickingFault();
    return;
  }
  s.Doc.Product.ActiveLayerNr = s.Doc.Element[static_cast<std::size_t>(element)].Layer;
  BuildLayerShapes(s);
  const int layer = s.Doc.Product.ActiveLayerNr;
  Restyle(TChart1, sideElements_, [&](int e) {
    return e >= 0 && s.Doc.Element[static_cast<std::size_t>(e)].Layer == layer;
  });
  TChart2->removeAllSeries();
  AddShape2();
  TChart1->update();
}

void ProductPage::planSeriesClicked(int series, int index, Qt::MouseButton button,
                                    const QPoint &pos) {
  AppState &s = state_;
  if (pressOfDoubleClick_) {
    TChart2->cancelMouse();
    return;
  }
  if (button != Qt::LeftButton) {
    // The menu acts on the element selected last; the right button selects nothing.
    showMenuAt(1, TChart2->mapToGlobal(pos));
    TChart2->cancelMouse();
    return;
  }
  const ChartSeries *clicked = TChart2->series(series);
  if (!clicked) return;
  if (clicked->kind() == SeriesKind::Map) {
    dragActive_ = false;
    TChart2->removeAllTools();
    TChart2->cancelMouse();
    const int element = ElementOf(2, series, index);
    if (element < 0) {
      pickingFault();
      return;
    }
    s.Mesh.ActiveElementNr = static_cast<std::int16_t>(element);
    SelectLayerNodes(s, element);
    AddPoints2();
    return;
  }
  if (dragActive_ || index < 0 || index >= kHandleCount) return;
  // The corners of the mesh stay where they are while a calculation runs.
  if (ProductLockedByRun(s)) {
    TChart2->cancelMouse();
    return;
  }
  handleSeriesNr_ = series;
  TChart2->cancelMouse();
  dragHandleNr_ = index;
  dragActive_ = true;
  CursorTool *cursor = TChart2->addCursorTool();
  cursor->setSeries(TChart2->series(handleSeriesNr_));
  cursor->setFollowMouse(true);
  // The product counts as changed from the press, also when the node ends where it started.
  MarkProductChanged(s);
  s.Windows.Frame().SetStatus();
}

void ProductPage::planMouseMoved(const QPoint &pos) {
  AppState &s = state_;
  if (!dragActive_) {
    TChart2->cancelMouse();
    return;
  }
  auto *handles = dynamic_cast<XYSeries *>(TChart2->series(handleSeriesNr_));
  if (!handles || dragHandleNr_ < 0 || dragHandleNr_ >= handles->count()) return;
  if (auto *cursor = dynamic_cast<CursorTool *>(TChart2->tool(0)); cursor && cursor->hasPosition())
    handles->setTitle(QStringLiteral("X:%1 Y:%2")
                          .arg(static_cast<long long>(std::floor(cursor->xValue())))
                          .arg(static_cast<long long>(std::floor(cursor->yValue()))));
  const double m = RoundHalfEven(handles->xScreenToValue(pos.x()));
  const double t = RoundHalfEven(handles->yScreenToValue(pos.y()));
  const NodeDragRec &node = s.Mesh.NodeDrag[static_cast<std::size_t>(dragHandleNr_)];
  // Every move is judged against the handle's place before the drag.
  const bool allowed =
      FitsInt16(m) && FitsInt16(t) &&
      NodeMoveAllowed(node, {static_cast<std::int16_t>(m), static_cast<std::int16_t>(t)});
  handles->setXValue(dragHandleNr_, allowed ? m : node.X);
  handles->setYValue(dragHandleNr_, allowed ? t : node.Y);
}

void ProductPage::planMouseReleased() {
  AppState &s = state_;
  if (!dragActive_) return;
  dragActive_ = false;
  TChart2->removeAllTools();
  auto *handles = dynamic_cast<XYSeries *>(TChart2->series(handleSeriesNr_));
  if (!handles || dragHandleNr_ < 0 || dragHandleNr_ >= handles->count()) return;
  NodeDragRec &node = s.Mesh.NodeDrag[static_cast<std::size_t>(dragHandleNr_)];
  node.X = RoundToInt16(handles->xValue(dragHandleNr_));
  node.Y = RoundToInt16(handles->yValue(dragHandleNr_));
  // A refused move leaves the corners where they were and puts the handles back on them.
  if (const std::string refusal = MoveLayerNode(s, dragHandleNr_); !refusal.empty())
    ShowMessage(prompter_, TChart2->window(), refusal, s.Program.Lang.Caption[15],
                PromptIcon::Warning);
}

} // namespace caldon
