#pragma once
// The settings objects of a chart: axes, header, legend, panel and walls.
// Each belongs to one chart (ChartHost); every setter repaints the chart.

#include <QMargins>
#include <QRect>
#include <QStringList>

#include "ui/chart/chart_types.h"

namespace caldon {

class ChartHost;

// One axis. The range is automatic (from the data of the series on the axis) or
// fixed. Setting the minimum or the maximum fixes the range; the other end keeps
// the value it had. Turning automatic off keeps the range as it is at that moment.
class ChartAxis {
public:
  enum class LabelStyle {
    Auto,  // the points' texts when the series on the axis have texts, else values
    Value, // the axis values
    Text   // the points' texts
  };

  ChartAxis(ChartHost *chart, ChartAxisId id);

  ChartAxisId id() const { return m_id; }
  bool isHorizontal() const { return m_id == ChartAxisId::Bottom; }

  bool isVisible() const { return m_visible; }
  void setVisible(bool on);

  // Range.
  bool isAutomatic() const { return m_automatic; }
  void setAutomatic(bool on);
  double minimum() const; // the range in force: from the data when automatic
  double maximum() const;
  void setMinimum(double v);
  void setMaximum(double v);
  void setMinMax(double min, double max);
  // Recomputes the stored range from the data (also when the axis is fixed).
  void adjustMaxMin();
  // Distance between labels; 0 chooses one from the axis length.
  double increment() const { return m_increment; }
  void setIncrement(double v);

  // Title.
  QString title() const { return m_title; }
  void setTitle(const QString &text);
  bool isTitleVisible() const { return m_titleVisible; }
  void setTitleVisible(bool on);
  ChartTextStyle titleStyle() const { return m_titleStyle; }
  void setTitleStyle(const ChartTextStyle &s);

  // Labels.
  bool labelsVisible() const { return m_labelsVisible; }
  void setLabelsVisible(bool on);
  LabelStyle labelStyle() const { return m_labelStyle; }
  void setLabelStyle(LabelStyle s);
  // Shorthand: label the ticks with the axis values (true) or automatically (false).
  void setLabelsFromValues(bool on) { setLabelStyle(on ? LabelStyle::Value : LabelStyle::Auto); }
  ChartTextStyle labelsStyle() const { return m_labelsStyle; }
  void setLabelsStyle(const ChartTextStyle &s);
  // Digits after the point in value labels; -1 chooses them from the increment.
  int labelDecimals() const { return m_labelDecimals; }
  void setLabelDecimals(int d);

  // Lines.
  ChartPen axisPen() const { return m_axisPen; }
  void setAxisPen(const ChartPen &p);
  ChartPen gridPen() const { return m_gridPen; }
  void setGridPen(const ChartPen &p);
  bool gridVisible() const { return m_gridPen.visible; }
  void setGridVisible(bool on);

  // Conversions between axis values and pixels of the chart as last laid out
  // (during a drawing: of the picture being drawn). The bottom axis gives x pixels,
  // the left and right axes y pixels, the depth axis the depth in pixels (0 at the
  // front). calcXPosValue and calcYPosValue are both calcPosValue.
  double calcPosValue(double value) const;
  double calcXPosValue(double value) const { return calcPosValue(value); }
  double calcYPosValue(double value) const { return calcPosValue(value); }
  double calcPosPoint(double pixel) const;
  // First and last pixel of the axis (left/right, bottom/top, front/back).
  double startPos() const;
  double endPos() const;

  // Internal: the range stored for a fixed axis.
  double storedMin() const { return m_min; }
  double storedMax() const { return m_max; }
  void restoreRange(bool automatic, double min, double max);

private:
  void changed();

  ChartHost *m_chart;
  ChartAxisId m_id;
  bool m_visible = true;
  bool m_automatic = true;
  double m_min = 0, m_max = 0;
  double m_increment = 0;
  QString m_title;
  bool m_titleVisible = true;
  ChartTextStyle m_titleStyle;
  bool m_labelsVisible = true;
  LabelStyle m_labelStyle = LabelStyle::Auto;
  ChartTextStyle m_labelsStyle;
  int m_labelDecimals = -1;
  ChartPen m_axisPen;
  ChartPen m_gridPen;
};

// The header: lines of text above the chart.
class ChartHeader {
public:
  explicit ChartHeader(ChartHost *chart);

  QStringList text() const { return m_lines; }
  void setText(const QStringList &lines);
  void setText(const QString &oneLine) { setText(QStringList{oneLine}); }
  void clear() { setText(QStringList{}); }
  void add(const QString &line);
  bool isVisible() const { return m_visible; }
  void setVisible(bool on);
  ChartTextStyle style() const { return m_style; }
  void setStyle(const ChartTextStyle &s);
  // An area of the chart (in its pixels; a control lying over it) that the lines keep clear
  // of on screen: beside it where a line fits there, else below it. Pictures of the chart at
  // any size leave it out. An empty area keeps nothing clear.
  QRect keepClear() const { return m_keepClear; }
  void setKeepClear(const QRect &area);

private:
  ChartHost *m_chart;
  QStringList m_lines;
  bool m_visible = true;
  ChartTextStyle m_style;
  QRect m_keepClear;
};

// The legend: one entry per series, or the colour scale of a value-coloured map.
class ChartLegend {
public:
  explicit ChartLegend(ChartHost *chart);

  bool isVisible() const { return m_visible; }
  void setVisible(bool on);
  LegendAlignment alignment() const { return m_alignment; }
  void setAlignment(LegendAlignment a);
  ChartTextStyle style() const { return m_style; }
  void setStyle(const ChartTextStyle &s);
  QColor color() const { return m_color; } // background
  void setColor(const QColor &c);
  bool frameVisible() const { return m_frame; }
  void setFrameVisible(bool on);
  // Top of the legend in whole per cent of the chart's height, as last laid out;
  // -1 when no legend is shown.
  int topPercent() const;
  // The texts of the legend's entries as last laid out; none when no legend is shown.
  QStringList entries() const;

private:
  ChartHost *m_chart;
  bool m_visible = true;
  LegendAlignment m_alignment = LegendAlignment::Right;
  ChartTextStyle m_style;
  QColor m_color = Qt::white;
  bool m_frame = true;
};

// The panel: the chart's background, bevels and the frame that marks a chosen chart.
class ChartPanel {
public:
  explicit ChartPanel(ChartHost *chart);

  QColor color() const { return m_color; }
  void setColor(const QColor &c);
  BevelStyle bevelOuter() const { return m_bevelOuter; }
  void setBevelOuter(BevelStyle s);
  BevelStyle bevelInner() const { return m_bevelInner; }
  void setBevelInner(BevelStyle s);
  int bevelWidth() const { return m_bevelWidth; }
  void setBevelWidth(int w);
  // A coloured frame round the whole chart, to mark the active chart.
  bool frameVisible() const { return m_frame; }
  void setFrameVisible(bool on);
  QColor frameColor() const { return m_frameColor; }
  void setFrameColor(const QColor &c);
  // Room kept free inside the panel, in pixels.
  QMargins margins() const { return m_margins; }
  void setMargins(const QMargins &m);

private:
  ChartHost *m_chart;
  QColor m_color;
  BevelStyle m_bevelOuter = BevelStyle::None;
  BevelStyle m_bevelInner = BevelStyle::None;
  int m_bevelWidth = 1;
  bool m_frame = false;
  QColor m_frameColor = QColor(0, 84, 166);
  QMargins m_margins = QMargins(6, 6, 8, 6);
};

// The walls: the back of the plotting area (in 3-D also the left wall and the floor).
class ChartWalls {
public:
  explicit ChartWalls(ChartHost *chart);

  bool isVisible() const { return m_visible; }
  void setVisible(bool on);
  QColor color() const { return m_color; }
  void setColor(const QColor &c);
  // Transparent walls draw their outline only.
  bool isTransparent() const { return m_transparent; }
  void setTransparent(bool on);

private:
  ChartHost *m_chart;
  bool m_visible = true;
  QColor m_color = Qt::white;
  bool m_transparent = false;
};

} // namespace caldon
