#include "ui/product/wire_view.h"

#include <QMargins>
#include <QPoint>

#include <algorithm>

#include "model/app_state.h"
#include "model/wire_model.h"
#include "ui/chart/chart_canvas.h"
#include "ui/chart/chart_widget.h"

namespace caldon {

namespace {

constexpr ChartAxisId kWireAxes[] = {ChartAxisId::Bottom, ChartAxisId::Left, ChartAxisId::Depth};

} // namespace

WireViewLook OverviewLook() { return {}; }

WireViewLook WireframeLook() {
  WireViewLook look;
  look.rotation = 339;
  look.elevation = 339;
  look.horizOffset = 39;
  look.vertOffset = -49;
  look.zoom = 78;
  look.setsDisplay = false;
  return look;
}

WireView::WireView(const AppState &state, ChartWidget *chart, ViewShift &shift,
                   const WireViewLook &look, QObject *parent)
    : QObject(parent), state_(state), chart_(chart), shift_(shift),
      look_(look), captions_{QStringLiteral(" X"), QStringLiteral(" Y"), QStringLiteral(" Z")} {
  View3DSettings v = chart_->view3D();
  v.enabled = true;
  v.orthogonal = false;
  v.depthPercent = 100;
  v.perspective = 0;
  v.rotation = look.rotation;
  v.elevation = look.elevation;
  v.horizOffset = look.horizOffset;
  v.vertOffset = look.vertOffset;
  v.zoom = look.zoom;
  v.zoomText = false;
  chart_->setView3D(v);
  chart_->setAxesVisible(false);
  chart_->rightAxis().setVisible(false);
  chart_->walls().setTransparent(true);
  chart_->walls().setVisible(false);
  chart_->header().setVisible(false);
  chart_->legend().setVisible(false);
  chart_->panel().setBevelOuter(BevelStyle::None);
  // The chart's box fits inside its panel whatever the turn; the opening view then shifts it by
  // its offsets. The room it shifts into is kept free as well, so that a product that fills all
  // three axes (a cube) is seen whole as the view opens.
  const QMargins room = chart_->panel().margins();
  chart_->panel().setMargins(room +
                             QMargins(std::max(0, -look.horizOffset), std::max(0, -look.vertOffset),
                                      std::max(0, look.horizOffset), std::max(0, look.vertOffset)));
  chart_->setMouseZoomEnabled(false);
  // An empty 3-D point series gives the chart its depth axis.
  if (chart_->seriesCount() != 1) {
    chart_->removeAllSeries();
    Point3DSeries *depth = chart_->addPoint3DSeries();
    depth->setColor(Qt::red);
    depth->setPointerSize(1, 1);
    depth->setLineVisible(false);
    depth->setMarksVisible(false);
  }
  chart_->addRotateTool();
  prepareAxes();
  connect(chart_, &ChartWidget::afterDraw, this, &WireView::afterDraw, Qt::DirectConnection);
  connect(
      chart_, &ChartWidget::mousePressed, this,
      [this](Qt::MouseButton b, Qt::KeyboardModifiers, const QPoint &p) { mousePressed(b, p); });
  connect(chart_, &ChartWidget::mouseMoved, this,
          [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &p) { mouseMoved(p); });
  connect(chart_, &ChartWidget::mouseReleased, this,
          [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &p) { mouseReleased(p); });
}

void WireView::setAxisCaptions(const QString &x, const QString &y, const QString &z) {
  captions_ = {x, y, z};
  chart_->update();
}

void WireView::setAxisCaptionSource(std::function<std::array<QString, 3>()> source) {
  captionSource_ = std::move(source);
  chart_->update();
}

void WireView::setAllFaces(bool on) {
  allFaces_ = on;
  chart_->update();
}

void WireView::prepareAxes() {
  const int m = WireAxisLength(state_);
  for (ChartAxisId id : kWireAxes) chart_->axis(id).setMinMax(0, m);
}

void WireView::DrawAxes() {
  // The series that gives the depth axis is put back when a clearing of the charts took it.
  if (chart_->seriesCount() != 1) {
    chart_->removeAllSeries();
    Point3DSeries *depth = chart_->addPoint3DSeries();
    depth->setColor(Qt::red);
    depth->setPointerSize(1, 1);
    depth->setLineVisible(false);
  }
  prepareAxes();
  chart_->update();
}

void WireView::afterDraw(ChartCanvas &canvas) {
  if (look_.setsDisplay) {
    // Only when it differs: a change lays the chart out again.
    if (!chart_->is3D()) chart_->set3D(true);
    if (chart_->view3D().depthPercent != 100) chart_->setDepthPercent(100);
  }
  const int m = WireAxisLength(state_);
  for (ChartAxisId id : kWireAxes)
    if (chart_->axis(id).isAutomatic() || chart_->axis(id).storedMin() != 0 ||
        chart_->axis(id).storedMax() != m)
      chart_->axis(id).setMinMax(0, m);
  const ChartAxis &bottom = chart_->bottomAxis();
  const ChartAxis &left = chart_->leftAxis();
  const ChartAxis &depth = chart_->depthAxis();
  const WireScale s =
      WireScale::FromAxes(m, bottom.calcPosValue(0), bottom.calcPosValue(m), left.calcPosValue(0),
                          left.calcPosValue(m), depth.calcPosValue(0), depth.calcPosValue(m));
  const CanvasPoint o = ToCanvas(PointRec{}, s);
  const CanvasPoint xm{static_cast<int>(o.x + m / s.sx), o.y, o.z};
  const CanvasPoint ym{o.x, static_cast<int>(o.y + m / s.sy), o.z};
  const CanvasPoint zm{o.x, o.y, static_cast<int>(o.z + m / s.sz)};

  // The axis cross in red with its captions.
  canvas.setPenColor(QColor(255, 0, 0));
  for (const CanvasPoint &end : {xm, ym, zm}) {
    canvas.moveTo3D(o.x, o.y, o.z);
    canvas.lineTo3D(end.x, end.y, end.z);
  }
  canvas.setFontColor(QColor(255, 0, 0));
  const std::array<QString, 3> captions = captionSource_ ? captionSource_() : captions_;
  canvas.textOut3D(xm.x, xm.y, xm.z, captions[0]);
  canvas.textOut3D(ym.x, ym.y, ym.z, captions[1]);
  canvas.textOut3D(zm.x, zm.y, zm.z, captions[2]);

  // The faces in black.
  canvas.setPenColor(QColor(0, 0, 0));
  for (const WireFace &face : WireFaces(state_, allFaces_)) {
    const CanvasPoint c0 = ToCanvas(face[0], s);
    canvas.moveTo3D(c0.x, c0.y, c0.z);
    for (int k : {1, 2, 3, 0}) {
      const CanvasPoint c = ToCanvas(face[static_cast<std::size_t>(k)], s);
      canvas.lineTo3D(c.x, c.y, c.z);
    }
  }
}

void WireView::mousePressed(Qt::MouseButton button, const QPoint &pos) {
  shift_.DragStartX = pos.x();
  shift_.DragStartY = pos.y();
  shift_.ViewShifting = button == Qt::RightButton;
}

void WireView::mouseMoved(const QPoint &pos) {
  if (!shift_.ViewShifting) return;
  // Set, not added: every right-drag starts from no offset at the press point.
  chart_->setVertOffset(pos.y() - shift_.DragStartY);
  chart_->setHorizOffset(pos.x() - shift_.DragStartX);
}

void WireView::mouseReleased(const QPoint &pos) {
  shift_.ViewShifting = false;
  shift_.DragStartX = pos.x();
  shift_.DragStartY = pos.y();
}

} // namespace caldon
