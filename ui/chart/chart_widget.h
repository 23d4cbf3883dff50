#pragma once
// ChartWidget: the one chart of the program (product views, colour map, result
// graphs, measured profile, wireframe).
//
// The whole picture comes from renderChart(), which draws into any QPainter: the
// screen, a QImage, a printer or a metafile, so a file or a print holds exactly
// what the screen shows. Exports leave out the interactive tools (cursor, tip).
//
// Contents
//   series      addMapSeries / addPointSeries / addLineSeries / addPoint3DSeries,
//               series(i), seriesCount(), removeSeries(i), removeAllSeries()
//   settings    header(), legend(), panel(), walls(), view3D() / setView3D(),
//               axis(id) with bottomAxis(), leftAxis(), rightAxis(), depthAxis()
//   zoom        zoomPercent(p), undoZoom(); mouse zoom (drag down-right to zoom
//               in, up-left to undo) after setMouseZoomEnabled(true)
//   tools       addCursorTool, addMarksTipTool, addAnnotationTool, addRotateTool,
//               addColorLineTool; tool(i), toolCount(), removeAllTools()
//   timer       timer(): enabled flag and interval; timerTick() at every tick
//   events      clicked, seriesClicked, doubleClicked, mousePressed, mouseMoved,
//               mouseReleased, afterDraw
//   exchange    copyToClipboard, saveMetafile / saveBitmap / saveJpeg / saveGif,
//               saveTemplate / importTemplate, print; ChartEditor, ChartPreviewer
//               and showExportDialog() for the dialogs
//
// Mouse events. A press emits mousePressed, then seriesClicked when it hits a
// series (the topmost: the series added last, its last polygon or nearest point).
// A release emits mouseReleased and then clicked. A double click emits
// doubleClicked and then acts as a press (so seriesClicked follows it).
// Moves emit mouseMoved after the cursor and tip tools have followed the mouse.
// The chart has no mouse actions of its own besides the tools and the optional
// mouse zoom; cancelMouse() stops a zoom drag begun by the current press.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "ui/chart/chart_host.h"
#include "ui/chart/chart_parts.h"
#include "ui/chart/chart_projection.h"
#include "ui/chart/chart_series.h"
#include "ui/chart/chart_tools.h"

class QPrinter;

namespace caldon {

class ChartCanvas;
class ChartDialogHook;
struct AxisLabelRoom;
struct ChartLayout;

// The chart's timer: a run of the calculation lives in its ticks.
class ChartTimer {
public:
  explicit ChartTimer(QTimer *timer) : m_timer(timer) {}
  bool isEnabled() const { return m_timer->isActive(); }
  void setEnabled(bool on);
  int interval() const { return m_timer->interval(); } // milliseconds
  void setInterval(int ms);

private:
  QTimer *m_timer;
};

struct ChartRenderOptions {
  bool interactiveTools = true; // cursor and value tip
};

class ChartWidget : public QWidget, public ChartHost {
  Q_OBJECT
public:
  explicit ChartWidget(QWidget *parent = nullptr);
  ~ChartWidget() override;

  // ---- Series ----
  MapSeries *addMapSeries();
  PointSeries *addPointSeries();
  LineSeries *addLineSeries();
  Point3DSeries *addPoint3DSeries();
  ChartSeries *addSeries(SeriesKind kind);
  int seriesCount() const { return static_cast<int>(m_series.size()); }
  ChartSeries *series(int i) const;  // nullptr when out of range
  MapSeries *mapSeries(int i) const; // nullptr unless series i is a map
  XYSeries *xySeries(int i) const;   // nullptr unless series i has x/y points
  int indexOf(const ChartSeries *s) const;
  void removeSeries(int i);
  void removeSeries(ChartSeries *s);
  void removeAllSeries();
  // Colours given to new series in turn (the first one no series uses yet).
  QVector<QColor> seriesPalette() const { return m_palette; }
  void setSeriesPalette(const QVector<QColor> &colors);
  // Line width given to new line series.
  int defaultLineWidth() const { return m_defaultLineWidth; }
  void setDefaultLineWidth(int w);

  // ---- Settings ----
  ChartHeader &header() { return m_header; }
  ChartLegend &legend() { return m_legend; }
  ChartPanel &panel() { return m_panel; }
  ChartWalls &walls() { return m_walls; }
  const ChartHeader &header() const { return m_header; }
  const ChartLegend &legend() const { return m_legend; }
  const ChartPanel &panel() const { return m_panel; }
  const ChartWalls &walls() const { return m_walls; }
  ChartAxis &axis(ChartAxisId id) { return m_axes[static_cast<int>(id)]; }
  const ChartAxis &axis(ChartAxisId id) const override { return m_axes[static_cast<int>(id)]; }
  ChartAxis &bottomAxis() { return axis(ChartAxisId::Bottom); }
  ChartAxis &leftAxis() { return axis(ChartAxisId::Left); }
  ChartAxis &rightAxis() { return axis(ChartAxisId::Right); }
  ChartAxis &depthAxis() { return axis(ChartAxisId::Depth); }
  // All axes on or off at once (each axis also has its own switch).
  bool axesVisible() const { return m_axesVisible; }
  void setAxesVisible(bool on);
  // Depth axis shown in 3-D (only when a 3-D point series is present by default).
  const View3DSettings &view3D() const { return m_view; }
  void setView3D(const View3DSettings &v);
  bool is3D() const { return m_view.enabled; }
  void set3D(bool on);
  void setRotation(int degrees);
  void setElevation(int degrees);
  void setHorizOffset(int px);
  void setVertOffset(int px);
  void setZoom3D(int percent);
  void setDepthPercent(int percent);

  // ---- Zoom of the axes ----
  // Widens (p < 100) or narrows (p > 100) the ranges of the bottom, left and right
  // axes about their centres; the ranges become fixed. undoZoom() puts back the
  // ranges from before the first zoom.
  void zoomPercent(double percent);
  void undoZoom();
  bool isZoomed() const { return m_zoomed; }
  bool mouseZoomEnabled() const { return m_mouseZoom; }
  void setMouseZoomEnabled(bool on);
  void cancelMouse();

  // ---- Tools ----
  CursorTool *addCursorTool();
  MarksTipTool *addMarksTipTool();
  AnnotationTool *addAnnotationTool();
  RotateTool *addRotateTool();
  ColorLineTool *addColorLineTool();
  int toolCount() const { return static_cast<int>(m_tools.size()); }
  ChartTool *tool(int i) const;
  void removeTool(int i);
  void removeAllTools();

  // ---- Timer ----
  ChartTimer &timer() { return m_timerFacade; }

  // ---- Drawing ----
  // Draws the whole chart into `target` of the painter.
  void renderChart(QPainter &painter, const QRect &target, const ChartRenderOptions &opt = {});
  // The chart drawn at a size (default: the widget's size) as an image.
  QImage toImage(const QSize &size = {}, bool interactiveTools = false);
  // Plotting area and depth of the chart as last laid out, in pixels.
  QRectF chartRect() const;
  // Where the header's lines are drawn on screen (their bounding box); empty without a header.
  QRectF headerTextRect() const;
  double depthPixels() const;
  // The projection of the chart as last laid out.
  Projection projection() const;

  // ---- Exchange ----
  void copyToClipboard(const QSize &size = {});
  bool saveMetafile(const QString &path, const QSize &size);
  bool saveBitmap(const QString &path, const QSize &size);
  bool saveJpeg(const QString &path, const QSize &size, int quality);
  bool saveGif(const QString &path, const QSize &size);
  // Appearance only (colours, fonts, panel, legend, axes, walls, 3-D look,
  // series palette); no series or data.
  bool saveTemplate(const QString &path) const;
  bool importTemplate(const QString &path);
  // Prints on one page, scaled to the page width.
  void print(QPrinter *printer);
  // The chart's own export dialog (format, size, file or clipboard); it asks for the file
  // through `hook`.
  void showExportDialog(ChartDialogHook &hook, QWidget *parent = nullptr);

  // Called by series, tools and settings when they change: lays out again and
  // schedules a repaint.
  void invalidate() override;

  QSize sizeHint() const override { return {480, 360}; }
  QSize minimumSizeHint() const override { return {60, 40}; }

signals:
  void clicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void seriesClicked(int seriesIndex, int valueIndex, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void doubleClicked(const QPoint &pos);
  void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint &pos);
  // At the end of every drawing (screen and exports): draw on the canvas.
  // Connect directly (same thread); the canvas lives only during the call.
  void afterDraw(caldon::ChartCanvas &canvas);
  void timerTick();

protected:
  void paintEvent(QPaintEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void leaveEvent(QEvent *e) override;

private:
  template <class T> T *adopt(std::unique_ptr<T> s);
  template <class T> T *adoptTool(std::unique_ptr<T> t);
  QColor nextSeriesColor() const;
  const ChartLayout &currentLayout() const override;
  std::unique_ptr<ChartLayout> computeLayout(const QRectF &target, bool onScreen) const;
  // The steps of computeLayout. Those given the room `r` take what they use of it.
  // The panel: the room inside its bevels or frame and its margins.
  QRectF layoutPanel(ChartLayout &l) const;
  // The header's box above the rest.
  void layoutHeader(ChartLayout &l, QRectF &r, bool onScreen) const;
  // Each axis's range from its series or its fixed values, and whether it is drawn.
  void layoutRanges(ChartLayout &l) const;
  // The legend's entries (a series each, or the colour scale of a map) and its box.
  void legendEntries(ChartLayout &l) const;
  void layoutLegend(ChartLayout &l, QRectF &r) const;
  // The plot in the `area` left, with room for the axes' labels and titles.
  void layoutAxes(ChartLayout &l, const QRectF &area) const;
  double axisTitleHeight(int k) const;
  void placePlot(ChartLayout &l, const QRectF &area, const AxisLabelRoom &room) const;
  // The walls of a 3-D view: the depth of the box, whose back the plot keeps inside the area.
  void placeWalls(ChartLayout &l, QRectF &plot, const AxisLabelRoom &room) const;
  // Each axis's pixels and ticks along the plot, and the view's projection.
  void placeTicks(ChartLayout &l, const AxisLabelRoom &room) const;
  // Widens the room to the widest value label each axis now draws; false when every label
  // already fits.
  bool widenToDrawnLabels(const ChartLayout &l, AxisLabelRoom &room) const;
  // The header's lines, each placed in the header's box.
  void placeHeaderLines(ChartLayout &l, bool onScreen) const;
  bool autoRange(ChartAxisId id, double &lo, double &hi) const override;
  bool axisInUse(ChartAxisId id) const;
  // Hit test: series and point under a pixel of the widget; false when none.
  bool hitTest(const QPointF &pos, int &seriesIndex, int &valueIndex) const;
  void handlePress(QMouseEvent *e);
  // The draggable line under the mouse (the nearest within a few pixels); null when none.
  ColorLineTool *lineAt(const QPoint &pos) const;
  // The resize cursor over a draggable line and while one is dragged; the chart's own elsewhere.
  void showLineCursor(const QPoint &pos);
  void updateFollowingTools(const QPointF &pos);
  void onTimer();

  // Drawing steps (chart_render.cpp).
  void drawPanel(QPainter &p, const ChartLayout &l) const;
  void drawHeader(QPainter &p, const ChartLayout &l) const;
  void drawBack(QPainter &p, const ChartLayout &l) const;
  void drawAxes(QPainter &p, const ChartLayout &l) const;
  // The steps of drawAxes: the grids behind everything, then each axis drawn with its line,
  // ticks, labels and title.
  void drawGrids(QPainter &p, const ChartLayout &l) const;
  void drawAxis(QPainter &p, const ChartLayout &l, int k) const;
  // The series whose points' texts label the bottom axis `a`; null when values label it.
  const XYSeries *labelSeries(const ChartAxis &a) const;
  void drawSeries(QPainter &p, const ChartLayout &l) const;
  void drawMap(QPainter &p, const ChartLayout &l, const MapSeries &s, int slot) const;
  void drawXY(QPainter &p, const ChartLayout &l, const XYSeries &s, int slot) const;
  void drawPoint3D(QPainter &p, const ChartLayout &l, const Point3DSeries &s) const;
  void drawLegend(QPainter &p, const ChartLayout &l) const;
  void drawTools(QPainter &p, const ChartLayout &l, bool interactive) const;

  std::vector<std::unique_ptr<ChartSeries>> m_series;
  std::vector<std::unique_ptr<ChartTool>> m_tools;
  QVector<QColor> m_palette;
  int m_defaultLineWidth = 2;
  ChartHeader m_header;
  ChartLegend m_legend;
  ChartPanel m_panel;
  ChartWalls m_walls;
  ChartAxis m_axes[4];
  bool m_axesVisible = true;
  View3DSettings m_view;

  // Zoom of the axes: ranges from before the first zoom.
  struct SavedRange {
    bool automatic;
    double min, max;
  };
  bool m_zoomed = false;
  SavedRange m_beforeZoom[3]{};
  bool m_mouseZoom = false;

  // Layout: of the widget (kept until something changes) and of a drawing in progress.
  mutable std::unique_ptr<ChartLayout> m_screenLayout;
  const ChartLayout *m_drawLayout = nullptr;
  bool m_changedWhileDrawing = false;

  // Mouse state.
  bool m_mouseCancelled = false;
  bool m_zoomDrag = false;
  QPoint m_zoomStart, m_zoomEnd;
  bool m_rotating = false;
  QPoint m_rotateLast;
  ColorLineTool *m_dragLine = nullptr;
  bool m_lineCursor = false; // the line cursor is shown

  QTimer m_qtimer;
  ChartTimer m_timerFacade{&m_qtimer};
  bool m_inTick = false;
};

} // namespace caldon
