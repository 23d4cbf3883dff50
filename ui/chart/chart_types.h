#pragma once
// Small value types shared by the chart classes.

#include <QColor>
#include <QFont>
#include <QString>

namespace caldon {

// The four axes of a chart. Depth is the third axis of a 3-D chart.
enum class ChartAxisId { Bottom = 0, Left = 1, Right = 2, Depth = 3 };

// Kinds of series a chart holds.
enum class SeriesKind {
  Map,    // four-point polygons with a text and a value each
  Point,  // points drawn as markers
  Line,   // points joined by a line
  Point3D // points with x, y and z, drawn in the 3-D view
};

// Fill of a polygon. `Series` means: take the series' own fill.
enum class FillStyle {
  Series,
  Solid,
  Clear,
  Horizontal,
  Vertical,
  FDiagonal, // lines falling to the right: backslash
  BDiagonal, // lines rising to the right: slash
  Cross,
  DiagCross
};

enum class PointerStyle { Rectangle, Circle, Triangle, Diamond, Cross };

// What a series mark shows beside each point or polygon.
enum class MarksStyle {
  Value, // the y value (map: the polygon's value)
  Label, // the point's text (map: the polygon's text)
  XY     // "x y"
};

// Palette of a value-coloured map. Pale steps through the series'
// low, middle and high colours; Strong is a rainbow from blue to red.
enum class PaletteStyle { Pale = 0, Strong = 1 };

enum class LegendAlignment { Right, Left, Top, Bottom };

enum class BevelStyle { None, Lowered, Raised };

// Font and colour of one kind of text on the chart.
// Sizes are in pixels so a picture looks the same on screen, in a file and on paper.
struct ChartTextStyle {
  QString family; // empty: the application's font family
  int pixelSize = 11;
  bool bold = false;
  bool italic = false;
  QColor color = Qt::black;

  QFont font() const;
  bool operator==(const ChartTextStyle &o) const = default;
};

// Pen settings used by grids, axis lines and series lines.
struct ChartPen {
  bool visible = true;
  QColor color = Qt::black;
  int width = 1;
  Qt::PenStyle style = Qt::SolidLine;

  bool operator==(const ChartPen &o) const = default;
};

// Locale-free text of a number, at most `decimals` digits after the point,
// trailing zeros removed ("4.25", "20", "-3.5").
QString chartNumberText(double v, int decimals);

} // namespace caldon
