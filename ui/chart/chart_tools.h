#pragma once
// Tools of a chart: cursor, value tip, annotation, rotation and movable line.
// A tool is created and owned by its ChartWidget (ChartWidget::addCursorTool and
// the like) and kept in the chart's tool list in the order of adding.

#include <QPoint>
#include <QString>

#include "ui/chart/chart_types.h"

namespace caldon {

class ChartHost;
class ChartWidget;
class ChartSeries;

class ChartTool {
public:
  enum class Kind { Cursor, MarksTip, Annotation, Rotate, ColorLine };

  virtual ~ChartTool();
  ChartTool(const ChartTool &) = delete;
  ChartTool &operator=(const ChartTool &) = delete;

  Kind kind() const { return m_kind; }
  // An inactive tool neither draws nor reacts to the mouse.
  bool isActive() const { return m_active; }
  void setActive(bool on);
  // Cursor and value tip follow the mouse: they are left out of exported pictures.
  bool isInteractive() const { return m_kind == Kind::Cursor || m_kind == Kind::MarksTip; }

protected:
  ChartTool(ChartHost *chart, Kind kind);
  void changed();

private:
  ChartHost *m_chart;
  Kind m_kind;
  bool m_active = true;
};

// Cross-hair lines at a position in axis units, optionally following the mouse.
class CursorTool : public ChartTool {
public:
  enum class Style { Vertical, Horizontal, Both };
  explicit CursorTool(ChartHost *chart);

  Style style() const { return m_style; }
  void setStyle(Style s);
  // The series whose axes convert the position; none: bottom and left axes.
  ChartSeries *series() const { return m_series; }
  void setSeries(ChartSeries *s);
  bool followMouse() const { return m_follow; }
  void setFollowMouse(bool on);
  double xValue() const { return m_x; }
  double yValue() const { return m_y; }
  void setPosition(double x, double y);
  ChartPen pen() const { return m_pen; }
  void setPen(const ChartPen &p);
  bool hasPosition() const { return m_hasPos; }

private:
  friend class ChartWidget;
  Style m_style = Style::Both;
  ChartSeries *m_series = nullptr;
  bool m_follow = true;
  double m_x = 0, m_y = 0;
  bool m_hasPos = false;
  ChartPen m_pen{true, QColor(0, 0, 192), 1, Qt::SolidLine};
};

// A tip near the mouse with the x and y value of the point under it.
class MarksTipTool : public ChartTool {
public:
  explicit MarksTipTool(ChartHost *chart);
  MarksStyle style() const { return m_style; }
  void setStyle(MarksStyle s);
  // The text now shown; empty when the mouse is over no point.
  QString currentText() const { return m_text; }

private:
  friend class ChartWidget;
  MarksStyle m_style = MarksStyle::XY;
  QString m_text;
  QPoint m_pos;
};

// A text box at a corner of the chart or at a set position in pixels.
// Lines are separated by "\r", "\n" or "\r\n".
class AnnotationTool : public ChartTool {
public:
  enum class Position { TopLeft, TopRight, BottomLeft, BottomRight, Custom };
  explicit AnnotationTool(ChartHost *chart);

  QString text() const { return m_text; }
  void setText(const QString &t);
  Position position() const { return m_position; }
  void setPosition(Position p);
  // Custom position: top-left corner in pixels; sets the position to Custom.
  int left() const { return m_left; }
  int top() const { return m_top; }
  void setLeft(int px);
  void setTop(int px);
  ChartTextStyle style() const { return m_style; }
  void setStyle(const ChartTextStyle &s);
  // Box behind the text; transparent when the colour is invalid.
  QColor color() const { return m_color; }
  void setColor(const QColor &c);
  bool frameVisible() const { return m_frame; }
  void setFrameVisible(bool on);

private:
  QString m_text;
  Position m_position = Position::TopLeft;
  int m_left = 10, m_top = 10;
  ChartTextStyle m_style;
  QColor m_color = QColor(255, 255, 225);
  bool m_frame = true;
};

// Turns the 3-D view (rotation and elevation) while the left button is dragged.
class RotateTool : public ChartTool {
public:
  explicit RotateTool(ChartHost *chart);
  // Degrees per pixel of mouse movement.
  double speed() const { return m_speed; }
  void setSpeed(double degPerPixel);
  // Draw the outline of the chart's box while turning.
  bool outlineWhileTurning() const { return m_outline; }
  void setOutlineWhileTurning(bool on);

private:
  double m_speed = 0.5;
  bool m_outline = false;
};

// A straight line across the chart at a value of an axis (vertical for the bottom
// axis, horizontal for the left or right axis), optionally dragged with the mouse.
class ColorLineTool : public ChartTool {
public:
  explicit ColorLineTool(ChartHost *chart);

  ChartAxisId axis() const { return m_axis; }
  void setAxis(ChartAxisId a);
  bool isVertical() const { return m_axis == ChartAxisId::Bottom; }
  double value() const { return m_value; }
  void setValue(double v);
  bool allowDrag() const { return m_allowDrag; }
  void setAllowDrag(bool on);
  ChartPen pen() const { return m_pen; }
  void setPen(const ChartPen &p);

private:
  ChartAxisId m_axis = ChartAxisId::Bottom;
  double m_value = 0;
  bool m_allowDrag = true;
  ChartPen m_pen{true, Qt::black, 1, Qt::SolidLine};
};

} // namespace caldon
