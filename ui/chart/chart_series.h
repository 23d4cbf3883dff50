#pragma once
// Series of a chart: polygon map, point, line and three-dimensional point series.
// A series is created and owned by its ChartWidget (ChartWidget::addMapSeries and
// the like); every change repaints the chart.

#include <QPolygonF>
#include <QStringList>
#include <QVector>

#include "ui/chart/chart_types.h"

namespace caldon {

class ChartHost;

class ChartSeries {
public:
  virtual ~ChartSeries();
  ChartSeries(const ChartSeries &) = delete;
  ChartSeries &operator=(const ChartSeries &) = delete;

  SeriesKind kind() const { return m_kind; }

  QString title() const { return m_title; }
  void setTitle(const QString &t);
  // The series colour: lines, markers, fills without a colour of their own.
  QColor color() const { return m_color; }
  void setColor(const QColor &c);
  bool isVisible() const { return m_visible; }
  void setVisible(bool on);
  // Whether the legend lists the series (a visible series with a title); on by default.
  bool showInLegend() const { return m_showInLegend; }
  void setShowInLegend(bool on);

  // The vertical axis: Left (default) or Right. The horizontal axis is Bottom.
  ChartAxisId verticalAxis() const { return m_vertAxis; }
  void setVerticalAxis(ChartAxisId axis);

  // Marks: a small text beside each point or polygon.
  bool marksVisible() const { return m_marksVisible; }
  void setMarksVisible(bool on);
  MarksStyle marksStyle() const { return m_marksStyle; }
  void setMarksStyle(MarksStyle s);

  // Number of points (map: polygons).
  virtual int count() const = 0;
  virtual void clear() = 0;
  // Removes point (map: polygon) i.
  virtual void remove(int i) = 0;
  // The text of point (map: polygon) i.
  virtual QString label(int i) const = 0;
  virtual void setLabel(int i, const QString &text) = 0;
  // Smallest and largest value: the polygons' values of a map, the y values otherwise.
  // 0 when the series is empty.
  virtual double minValue() const = 0;
  virtual double maxValue() const = 0;
  // Extent of the data on the horizontal, vertical and depth axes; false when empty.
  virtual bool xRange(double &lo, double &hi) const = 0;
  virtual bool yRange(double &lo, double &hi) const = 0;
  virtual bool zRange(double &lo, double &hi) const { return false; }

  // Conversions through this series' axes (pixels of the chart as last laid out).
  double calcXPosValue(double x) const;
  double calcYPosValue(double y) const;
  double xScreenToValue(double px) const;
  double yScreenToValue(double py) const;

protected:
  ChartSeries(ChartHost *chart, SeriesKind kind);
  void changed();

private:
  ChartHost *m_chart;
  SeriesKind m_kind;
  QString m_title;
  QColor m_color = Qt::red;
  bool m_visible = true;
  bool m_showInLegend = true;
  ChartAxisId m_vertAxis = ChartAxisId::Left;
  bool m_marksVisible = false;
  MarksStyle m_marksStyle = MarksStyle::Value;
};

// Points with x, y, a text and an optional colour of their own.
class XYSeries : public ChartSeries {
public:
  // Adds a point; returns its index. An invalid colour means the series colour.
  int add(double x, double y, const QString &label = {}, const QColor &color = {});

  int count() const override { return static_cast<int>(m_x.size()); }
  void clear() override;
  void remove(int i) override;
  QString label(int i) const override { return m_labels.value(i); }
  void setLabel(int i, const QString &text) override;
  double minValue() const override;
  double maxValue() const override;
  bool xRange(double &lo, double &hi) const override;
  bool yRange(double &lo, double &hi) const override;

  double xValue(int i) const { return m_x.value(i); }
  double yValue(int i) const { return m_y.value(i); }
  void setXValue(int i, double v);
  void setYValue(int i, double v);
  QColor pointColor(int i) const; // the colour it is drawn in
  void setPointColor(int i, const QColor &c);

  // Markers.
  bool pointerVisible() const { return m_pointerVisible; }
  void setPointerVisible(bool on);
  PointerStyle pointerStyle() const { return m_pointerStyle; }
  void setPointerStyle(PointerStyle s);
  // Half width and half height of a marker in pixels.
  int pointerHorizSize() const { return m_pointerH; }
  int pointerVertSize() const { return m_pointerV; }
  void setPointerSize(int halfWidth, int halfHeight);

  // Joining line.
  bool lineVisible() const { return m_linePen.visible; }
  void setLineVisible(bool on);
  ChartPen linePen() const { return m_linePen; }
  void setLinePen(const ChartPen &p);
  void setLineWidth(int w);

protected:
  XYSeries(ChartHost *chart, SeriesKind kind);
  QVector<double> m_x, m_y, m_z;
  QStringList m_labels;
  QVector<QColor> m_colors;

private:
  bool m_pointerVisible = true;
  PointerStyle m_pointerStyle = PointerStyle::Rectangle;
  int m_pointerH = 4, m_pointerV = 4;
  ChartPen m_linePen;
};

class PointSeries : public XYSeries {
public:
  explicit PointSeries(ChartHost *chart);
};

class LineSeries : public XYSeries {
public:
  explicit LineSeries(ChartHost *chart);
};

// Points with x, y and z; z is drawn on the depth axis of the 3-D view.
class Point3DSeries : public XYSeries {
public:
  explicit Point3DSeries(ChartHost *chart);
  int add(double x, double y, double z, const QString &label = {}, const QColor &color = {});
  double zValue(int i) const { return m_z.value(i); }
  void setZValue(int i, double v);
  bool zRange(double &lo, double &hi) const override;
};

// Polygons with a text and a value each. A polygon is filled in its own colour,
// or the series colour, unless the series colours by value: over the low, middle
// and high colours (colour range) or over a palette of a number of steps, between
// the series' smallest and largest value. The colour range wins over the palette
// when both are on.
class MapSeries : public ChartSeries {
public:
  explicit MapSeries(ChartHost *chart);

  // Adds a polygon (usually four points); returns its index.
  int addPolygon(const QPolygonF &points, const QString &text, double value,
                 const QColor &color = {});

  int count() const override { return static_cast<int>(m_polys.size()); }
  void clear() override;
  void remove(int i) override;
  QString label(int i) const override;
  void setLabel(int i, const QString &text) override;
  double minValue() const override;
  double maxValue() const override;
  bool xRange(double &lo, double &hi) const override;
  bool yRange(double &lo, double &hi) const override;

  QPolygonF polygon(int i) const;
  QString polygonText(int i) const { return label(i); }
  double polygonValue(int i) const;
  void setPolygonValue(int i, double v);
  QColor polygonColor(int i) const; // own colour; invalid when none
  void setPolygonColor(int i, const QColor &c);
  FillStyle polygonFill(int i) const;
  void setPolygonFill(int i, FillStyle s);

  // Fill of polygons whose own fill is FillStyle::Series.
  FillStyle fill() const { return m_fill; }
  void setFill(FillStyle s);
  // Outline of the polygons.
  ChartPen outlinePen() const { return m_outline; }
  void setOutlinePen(const ChartPen &p);

  // Colouring by value.
  bool useColorRange() const { return m_useRange; }
  void setUseColorRange(bool on);
  QColor lowColor() const { return m_low; }
  QColor midColor() const { return m_mid; } // invalid: no middle colour
  QColor highColor() const { return m_high; }
  void setLowColor(const QColor &c);
  void setMidColor(const QColor &c);
  void setHighColor(const QColor &c);
  bool usePalette() const { return m_usePalette; }
  void setUsePalette(bool on);
  int paletteSteps() const { return m_steps; }
  void setPaletteSteps(int steps);
  PaletteStyle paletteStyle() const { return m_paletteStyle; }
  void setPaletteStyle(PaletteStyle s);
  bool colorsByValue() const { return m_useRange || m_usePalette; }

  // The colour value v gets on this series' scale between lo and hi.
  QColor valueColor(double v, double lo, double hi) const;
  QColor valueColor(double v) const { return valueColor(v, minValue(), maxValue()); }
  // The colour polygon i is drawn in.
  QColor drawColor(int i) const;
  // Colour of palette step k of n.
  QColor paletteColor(int k) const;

private:
  struct Poly {
    QPolygonF points;
    QString text;
    double value = 0;
    QColor color;
    FillStyle fill = FillStyle::Series;
  };
  QVector<Poly> m_polys;
  FillStyle m_fill = FillStyle::Solid;
  ChartPen m_outline;
  bool m_useRange = false;
  bool m_usePalette = false;
  QColor m_low = Qt::white, m_mid, m_high = Qt::red;
  int m_steps = 10;
  PaletteStyle m_paletteStyle = PaletteStyle::Pale;
};

} // namespace caldon
