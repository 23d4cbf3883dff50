#pragma once
// The wire model of the product on a three-dimensional chart: the outline of the product's
// faces with a labelled axis cross, drawn anew at every paint. The overview chart of the
// product page and the chart of the wireframe window each carry one; the left button turns the
// view (the chart's rotation tool), the right button shifts it.
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QPoint;

namespace caldon {

struct AppState;
class ChartCanvas;
class ChartWidget;

// The right-button shift of the 3-D views: where the last press (and release) was, and whether
// the right button is held down. One for both charts.
struct ViewShift {
  int DragStartX = 0;
  int DragStartY = 0;
  bool ViewShifting = false;
};

// The initial 3-D view of a wire chart.
struct WireViewLook {
  int rotation = 332;
  int elevation = 309;
  int horizOffset = 22;
  int vertOffset = -34;
  int zoom = 93;
  // The overview sets the 3-D display at every paint; the wireframe window keeps its own.
  bool setsDisplay = true;
};

// The overview chart's view and the wireframe window's.
WireViewLook OverviewLook();
WireViewLook WireframeLook();

class WireView : public QObject {
  Q_OBJECT
public:
  // Sets the chart up (3-D, hidden axes on a fixed common scale, one empty 3-D point series
  // for the depth axis, a rotation tool, no mouse zoom) and draws on it from now on.
  WireView(const AppState &state, ChartWidget *chart, ViewShift &shift, const WireViewLook &look,
           QObject *parent = nullptr);

  ChartWidget *chart() const { return chart_; }
  // Captions of the x, y and z axis; or where to take them from at every paint (the texts of
  // the language in use).
  void setAxisCaptions(const QString &x, const QString &y, const QString &z);
  void setAxisCaptionSource(std::function<std::array<QString, 3>()> source);
  // Faces between elements drawn too (once each), besides the boundary faces.
  bool allFaces() const { return allFaces_; }
  void setAllFaces(bool on);
  // Prepares the chart for the current product (the common axis length) and repaints it.
  void DrawAxes();

private:
  void prepareAxes();
  void afterDraw(ChartCanvas &canvas);
  void mousePressed(Qt::MouseButton button, const QPoint &pos);
  void mouseMoved(const QPoint &pos);
  void mouseReleased(const QPoint &pos);

  const AppState &state_;
  ChartWidget *chart_;
  ViewShift &shift_;
  WireViewLook look_;
  std::array<QString, 3> captions_;
  std::function<std::array<QString, 3>()> captionSource_;
  bool allFaces_ = false;
};

} // namespace caldon
