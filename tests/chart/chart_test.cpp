// Chart component: drawing, conversions, projection, events, timer, exports, template.

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/chart/chart_canvas.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/chart/chart_widget.h"

using namespace caldon;

namespace {

QPolygonF square(double x, double y, double s) {
  return QPolygonF({QPointF(x, y), QPointF(x, y + s), QPointF(x + s, y + s), QPointF(x + s, y)});
}

// The chart drawn as a picture, with `measure` called during the drawing: the chart's
// conversions then answer for that picture's layout, so positions taken there are the
// picture's own, whatever the size or fonts of the chart on screen.
QImage drawMeasuring(ChartWidget &chart, QSize size, bool interactiveTools,
                     const std::function<void()> &measure) {
  const QMetaObject::Connection c =
      QObject::connect(&chart, &ChartWidget::afterDraw, &chart, [&](ChartCanvas &) { measure(); });
  QImage img = chart.toImage(size, interactiveTools);
  QObject::disconnect(c);
  return img;
}

// A picture with the centres of the cells in it.
struct CellPicture {
  QImage image;
  QPoint center[2];
  QColor at(int i) const { return image.pixelColor(center[i]); }
};

// A chart of two map polygons side by side: value 0 (left) and 100 (right).
struct TwoCells {
  ChartWidget chart;
  MapSeries *map;
  explicit TwoCells(QSize size = QSize(400, 300)) {
    chart.resize(size);
    chart.legend().setVisible(false);
    map = chart.addMapSeries();
    map->addPolygon(square(0, 0, 10), QStringLiteral("0"), 0);
    map->addPolygon(square(10, 0, 10), QStringLiteral("1"), 100);
    map->setUseColorRange(true);
    map->setLowColor(Qt::white);
    map->setHighColor(QColor(255, 0, 0));
  }
  // The centre of cell i on screen (or, during a drawing, in the picture drawn).
  QPoint centerOf(int i) const {
    const QPointF c = map->polygon(i).boundingRect().center();
    return QPoint(int(std::lround(map->calcXPosValue(c.x()))),
                  int(std::lround(map->calcYPosValue(c.y()))));
  }
  CellPicture picture(QSize size = QSize(400, 300), bool interactiveTools = false) {
    CellPicture p;
    p.image = drawMeasuring(chart, size, interactiveTools, [&] {
      p.center[0] = centerOf(0);
      p.center[1] = centerOf(1);
    });
    return p;
  }
};

// Every picture format the chart writes to a file, by its extension.
std::vector<std::pair<const char *, std::function<bool(const QString &)>>>
pictureWriters(ChartWidget &chart, QSize size) {
  return {{"wmf", [&chart, size](const QString &path) { return chart.saveMetafile(path, size); }},
          {"bmp", [&chart, size](const QString &path) { return chart.saveBitmap(path, size); }},
          {"jpg", [&chart, size](const QString &path) { return chart.saveJpeg(path, size, 75); }},
          {"gif", [&chart, size](const QString &path) { return chart.saveGif(path, size); }}};
}

bool near(QColor a, QColor b, int tol) {
  return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
         std::abs(a.blue() - b.blue()) <= tol;
}

// A mouse move without buttons, delivered straight to the chart.
void hover(QWidget *w, const QPoint &pos) {
  QMouseEvent ev(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}

QString colorText(QColor c) {
  return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The chart dialogs' hook of a test: every request is recorded and answered from the script;
// a request the script has no answer for is answered as cancelled.
struct ScriptedHook : ChartDialogHook {
  struct FileAsk {
    bool save;
    ChartFileRequest request;
  };
  std::deque<std::optional<QColor>> colours;
  std::deque<std::optional<QString>> files;
  std::vector<QColor> colourAsks; // the colour each request starts from
  std::vector<FileAsk> fileAsks;
  QStringList warnings;

  std::optional<QColor> chooseColor(QWidget *, const QColor &initial) override {
    colourAsks.push_back(initial);
    return next(colours);
  }
  std::optional<QString> openFile(QWidget *, const ChartFileRequest &request) override {
    fileAsks.push_back({false, request});
    return next(files);
  }
  std::optional<QString> saveFile(QWidget *, const ChartFileRequest &request) override {
    fileAsks.push_back({true, request});
    return next(files);
  }
  void warn(QWidget *, const QString &, const QString &text) override { warnings << text; }
  // The texts the dialogs show.
  ChartDialogTexts given;
  ChartDialogTexts texts() const override { return given; }
  // The PDF file each print is written to; nothing for a print refused (cancelled, or no
  // printer that can be used).
  std::deque<std::optional<QString>> printers;
  QStringList printAsks; // the title of each print
  bool choosePrinter(QWidget *, const QString &title, QPrinter &printer) override {
    printAsks << title;
    const std::optional<QString> pdf = next(printers);
    if (!pdf) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*pdf);
    return true;
  }

private:
  template <class T> static std::optional<T> next(std::deque<std::optional<T>> &script) {
    if (script.empty()) return std::nullopt;
    const bool cancelled = !script.front();
    const T answer = cancelled ? T() : *script.front();
    script.pop_front();
    if (cancelled) return std::nullopt;
    return answer;
  }
};

// A scripted hook of a user who types another decimal mark (the comma in Dutch).
struct MarkedHook : ScriptedHook {
  QChar mark = QLatin1Char('.');
  QChar decimalMark() const override { return mark; }
};

} // namespace

class ChartTest : public QObject {
  Q_OBJECT
private slots:
  // ---- Drawing ----
  void valueColoursOnTheMap() {
    TwoCells t;
    const CellPicture img = t.picture();
    QVERIFY2(near(img.at(1), QColor(255, 0, 0), 2), qPrintable(colorText(img.at(1))));
    QVERIFY(near(img.at(0), QColor(255, 255, 255), 2));

    // A middle colour sits halfway; the anchors of the scale widen the range.
    t.map->setMidColor(QColor(255, 255, 0));
    t.map->addPolygon(square(0, 0, 0), QStringLiteral("ondergrens"), -100);
    const CellPicture img2 = t.picture();
    QVERIFY2(near(img2.at(0), QColor(255, 255, 0), 3), qPrintable(colorText(img2.at(0))));
    QVERIFY(near(img2.at(1), QColor(255, 0, 0), 2));

    // The alternative palette (range off): high values red, low values blue.
    t.map->setUseColorRange(false);
    t.map->setUsePalette(true);
    t.map->setPaletteSteps(25);
    t.map->setPaletteStyle(PaletteStyle::Strong);
    const CellPicture img3 = t.picture();
    QVERIFY(near(img3.at(1), QColor(255, 0, 0), 2));
    QCOMPARE(t.map->paletteColor(0), QColor::fromHsvF(240.0f / 360.0f, 1.0f, 1.0f));

    // Without colouring by value every polygon takes its own colour or the series colour.
    t.map->setUsePalette(false);
    t.map->setColor(QColor(0, 128, 64));
    t.map->setPolygonColor(1, QColor(0, 0, 255));
    const CellPicture img4 = t.picture();
    QVERIFY(near(img4.at(0), QColor(0, 128, 64), 2));
    QVERIFY(near(img4.at(1), QColor(0, 0, 255), 2));
  }

  void hatchedPolygon() {
    TwoCells t;
    t.map->setUseColorRange(false);
    t.map->setColor(QColor(0, 200, 0));
    t.map->setPolygonFill(1, FillStyle::BDiagonal);
    const CellPicture pic = t.picture();
    const QImage &img = pic.image;
    int green = 0, dark = 0;
    for (int dy = -10; dy <= 10; ++dy)
      for (int dx = -10; dx <= 10; ++dx) {
        const QColor px = img.pixelColor(pic.center[1] + QPoint(dx, dy));
        if (near(px, QColor(0, 200, 0), 10)) ++green;
        if (near(px, Qt::black, 60)) ++dark;
      }
    QVERIFY2(green > 50 && dark > 20,
             qPrintable(QStringLiteral("green %1 dark %2").arg(green).arg(dark)));
    // The plain polygon has no hatch lines.
    int plainDark = 0;
    for (int dy = -10; dy <= 10; ++dy)
      for (int dx = -10; dx <= 10; ++dx)
        if (near(img.pixelColor(pic.center[0] + QPoint(dx, dy)), Qt::black, 60)) ++plainDark;
    QCOMPARE(plainDark, 0);
  }

  // The values of a map are read whole also where their cell meets the frame: a value near
  // the edge moves in instead of being cut. Every value is the same text, so every mark has
  // the ink of the one in the middle of the map.
  void mapValuesAtTheFrameAreDrawnWhole() {
    ChartWidget chart;
    chart.header().setVisible(false);
    chart.legend().setVisible(false);
    MapSeries *map = chart.addMapSeries();
    const QPolygonF cells[] = {
        square(400, 400, 200), // the middle
        square(0, 970, 30),    // the top left corner
        QPolygonF({QPointF(980, 400), QPointF(980, 600), QPointF(1000, 600), QPointF(1000, 400)}),
        QPolygonF({QPointF(400, 0), QPointF(400, 12), QPointF(600, 12), QPointF(600, 0)}),
    };
    for (const QPolygonF &c : cells) map->addPolygon(c, QString(), -19.7);
    map->setUseColorRange(true);
    map->setLowColor(Qt::white);
    map->setHighColor(Qt::white);
    map->setMarksStyle(MarksStyle::Value);
    ChartPen outline = map->outlinePen();
    outline.color = Qt::white; // the marks' ink stands apart from the cells' outlines
    map->setOutlinePen(outline);
    for (ChartAxis *a : {&chart.bottomAxis(), &chart.leftAxis()}) {
      a->setMinMax(0, 1000);
      a->setAutomatic(false);
    }
    const QSize size(320, 300);
    QPointF centre[4];
    QRectF plot;
    const QImage without = drawMeasuring(chart, size, false, [&] {
      for (int i = 0; i < 4; ++i) {
        const QPointF c = cells[i].boundingRect().center();
        centre[i] = QPointF(map->calcXPosValue(c.x()), map->calcYPosValue(c.y()));
      }
      plot = QRectF(QPointF(map->calcXPosValue(0), map->calcYPosValue(1000)),
                    QPointF(map->calcXPosValue(1000), map->calcYPosValue(0)));
    });
    map->setMarksVisible(true);
    const QImage with = chart.toImage(size);
    // The ink of each mark: the pixels the marks changed, taken to the nearest cell.
    QRect ink[4];
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        if (with.pixel(x, y) == without.pixel(x, y)) continue;
        int nearest = 0;
        for (int i = 1; i < 4; ++i)
          if (QLineF(centre[i], QPointF(x, y)).length() <
              QLineF(centre[nearest], QPointF(x, y)).length())
            nearest = i;
        ink[nearest] |= QRect(x, y, 1, 1);
      }
    QVERIFY(ink[0].width() > 10 && ink[0].height() > 5);
    for (int i = 1; i < 4; ++i) {
      const QString where = QStringLiteral("mark %1: %2x%3 at %4,%5 against %6x%7, plot %8,%9")
                                .arg(i)
                                .arg(ink[i].width())
                                .arg(ink[i].height())
                                .arg(ink[i].left())
                                .arg(ink[i].top())
                                .arg(ink[0].width())
                                .arg(ink[0].height())
                                .arg(plot.left())
                                .arg(plot.top());
      QVERIFY2(std::abs(ink[i].width() - ink[0].width()) <= 1, qPrintable(where));
      QVERIFY2(std::abs(ink[i].height() - ink[0].height()) <= 1, qPrintable(where));
      QVERIFY2(plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(ink[i])), qPrintable(where));
    }
  }

  void axisTitleIsDrawn() {
    TwoCells t;
    t.chart.leftAxis().setLabelsVisible(false);
    // Dark pixels left of the axis line, beside the plotting area.
    auto darkLeftOfPlot = [&](QSize size) {
      QRectF plot;
      const QImage img = drawMeasuring(t.chart, size, false, [&] { plot = t.chart.chartRect(); });
      int n = 0;
      for (int y = int(plot.top()); y < int(plot.bottom()); ++y)
        for (int x = 0; x < int(plot.left()) - 6; ++x)
          if (qGray(img.pixel(x, y)) < 100) ++n;
      return n;
    };
    QCOMPARE(darkLeftOfPlot(QSize(400, 300)), 0);
    t.chart.leftAxis().setTitle(QStringLiteral("Temperature"));
    QVERIFY(darkLeftOfPlot(QSize(400, 300)) > 30);
    t.chart.leftAxis().setTitleVisible(false);
    QCOMPARE(darkLeftOfPlot(QSize(400, 300)), 0);
  }

  void degenerateAnchorsAreNotDrawnButCount() {
    TwoCells t;
    t.map->addPolygon(square(5, 5, 0), QStringLiteral("bovengrens"), 500);
    QCOMPARE(t.map->count(), 3);
    QCOMPARE(t.map->maxValue(), 500.0);
    QCOMPARE(t.map->minValue(), 0.0);
    // The polygon of 100 is now a fifth of the way up the scale, not red.
    QVERIFY(!near(t.picture().at(1), QColor(255, 0, 0), 40));
  }

  void afterDrawDrawsAtProjectedPositions() {
    ChartWidget chart;
    chart.resize(300, 300);
    chart.legend().setVisible(false);
    chart.addPoint3DSeries();
    View3DSettings v;
    v.enabled = true;
    v.orthogonal = true;
    chart.setView3D(v);
    int calls = 0;
    QPointF expected, r0;
    bool sameRect = false;
    connect(&chart, &ChartWidget::afterDraw, &chart, [&](ChartCanvas &canvas) {
      ++calls;
      const QRectF r = canvas.chartRect();
      sameRect = r == chart.chartRect(); // the chart answers for the picture being drawn
      r0 = r.bottomLeft();
      canvas.setPenColor(QColor(255, 0, 255));
      canvas.setPenWidth(3);
      canvas.moveTo3D(r.left(), r.bottom(), 0);
      canvas.lineTo3D(r.left(), r.bottom(), 40);
      expected = canvas.calc3DPos(r.left(), r.bottom(), 40);
    });
    const QImage img = chart.toImage(QSize(300, 300));
    QCOMPARE(calls, 1);
    QVERIFY(sameRect);
    QCOMPARE(expected, QPointF(r0.x() + 40 * std::sqrt(0.5), r0.y() - 40 * std::sqrt(0.5)));
    const QPointF mid = (r0 + expected) / 2;
    QVERIFY(near(img.pixelColor(mid.toPoint()), QColor(255, 0, 255), 40));
  }

  void interactiveToolsOnlyOnScreen() {
    TwoCells t;
    t.map->setUseColorRange(false);
    t.map->setColor(Qt::white);
    CursorTool *cursor = t.chart.addCursorTool();
    cursor->setPen(ChartPen{true, QColor(0, 0, 255), 1, Qt::SolidLine});
    cursor->setStyle(CursorTool::Style::Vertical);
    cursor->setPosition(5, 5);
    // Each picture is checked where its own layout puts the cursor, at a size other
    // than the chart's on screen.
    for (bool interactive : {false, true}) {
      QPoint at;
      const QImage img = drawMeasuring(t.chart, QSize(520, 330), interactive, [&] {
        at = QPoint(int(std::lround(t.chart.bottomAxis().calcXPosValue(5))), t.centerOf(0).y());
      });
      int blue = 0; // a one-pixel line at a fractional column may fall on either side
      for (int dx = -1; dx <= 1; ++dx)
        if (near(img.pixelColor(at + QPoint(dx, 0)), QColor(0, 0, 255), 30)) ++blue;
      QCOMPARE(blue > 0, interactive);
    }
  }

  // ---- Axes ----
  void axisConversions_data() {
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("fraction");
    QTest::newRow("bottom quarter") << int(ChartAxisId::Bottom) << 0.0 << 1200.0 << 300.0 << 0.25;
    QTest::newRow("bottom min") << int(ChartAxisId::Bottom) << 0.0 << 1200.0 << 0.0 << 0.0;
    QTest::newRow("bottom beyond max") << int(ChartAxisId::Bottom) << 0.0 << 100.0 << 150.0 << 1.5;
    QTest::newRow("left middle") << int(ChartAxisId::Left) << -10.0 << 10.0 << 0.0 << 0.5;
    QTest::newRow("left max") << int(ChartAxisId::Left) << 4.0 << 80.0 << 80.0 << 1.0;
    QTest::newRow("right below min") << int(ChartAxisId::Right) << -10.0 << 10.0 << -15.0 << -0.25;
    QTest::newRow("negative range") << int(ChartAxisId::Left) << -60.0 << -20.0 << -50.0 << 0.25;
  }
  void axisConversions() {
    QFETCH(int, axis);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, fraction);
    ChartWidget chart;
    chart.resize(500, 400);
    LineSeries *s = chart.addLineSeries();
    s->add(0, 0);
    s->setVerticalAxis(axis == int(ChartAxisId::Right) ? ChartAxisId::Right : ChartAxisId::Left);
    ChartAxis &a = chart.axis(ChartAxisId(axis));
    a.setMinMax(min, max);
    const QRectF r = chart.chartRect();
    const bool horizontal = axis == int(ChartAxisId::Bottom);
    QCOMPARE(a.startPos(), horizontal ? r.left() : r.bottom());
    QCOMPARE(a.endPos(), horizontal ? r.right() : r.top());
    const double px = a.calcPosValue(value);
    QVERIFY(std::fabs(px - (a.startPos() + fraction * (a.endPos() - a.startPos()))) < 1e-9);
    QVERIFY(std::fabs(a.calcPosPoint(px) - value) < 1e-9);
    // Through the series the same conversion applies.
    if (horizontal)
      QCOMPARE(s->calcXPosValue(value), px);
    else if (ChartAxisId(axis) == s->verticalAxis())
      QCOMPARE(s->yScreenToValue(px), a.calcPosPoint(px));
  }

  void automaticAndFixedRanges() {
    ChartWidget chart;
    LineSeries *s = chart.addLineSeries();
    s->add(2, -5);
    s->add(8, 15);
    ChartAxis &left = chart.leftAxis();
    QVERIFY(left.isAutomatic());
    QCOMPARE(left.minimum(), -5.0);
    QCOMPARE(left.maximum(), 15.0);
    // Setting one end fixes the range and keeps the other end.
    left.setMinimum(0);
    QVERIFY(!left.isAutomatic());
    QCOMPARE(left.minimum(), 0.0);
    QCOMPARE(left.maximum(), 15.0);
    s->add(9, 40);
    QCOMPARE(left.maximum(), 15.0);
    left.adjustMaxMin();
    QCOMPARE(left.maximum(), 40.0);
    QCOMPARE(left.minimum(), -5.0);
    // Turning automatic off freezes the range in force.
    left.setAutomatic(true);
    s->add(10, 50);
    left.setAutomatic(false);
    s->add(11, 70);
    QCOMPARE(left.maximum(), 50.0);
  }

  void emptyOrInvertedRangesStayFinite() {
    ChartWidget chart;
    chart.resize(300, 200);
    chart.addLineSeries()->add(3, 7); // one point: no span on either axis
    QVERIFY(std::isfinite(chart.bottomAxis().calcXPosValue(3)));
    QVERIFY(std::isfinite(chart.leftAxis().calcPosPoint(50)));
    chart.leftAxis().setMinMax(5, 5);
    QVERIFY(std::isfinite(chart.leftAxis().calcYPosValue(5)));
    chart.leftAxis().setMinMax(10, -10); // drawn as -10 to 10
    QCOMPARE(chart.leftAxis().calcYPosValue(-10), chart.chartRect().bottom());
    QVERIFY(!chart.toImage(QSize(300, 200)).isNull());
  }

  void zoomPercentAndUndo() {
    ChartWidget chart;
    MapSeries *m = chart.addMapSeries();
    m->addPolygon(square(0, 0, 1000), QStringLiteral("0"), 1);
    chart.zoomPercent(95);
    QVERIFY(chart.isZoomed());
    QVERIFY(std::fabs(chart.bottomAxis().minimum() - (500 - 500 / 0.95)) < 1e-9);
    QVERIFY(std::fabs(chart.leftAxis().maximum() - (500 + 500 / 0.95)) < 1e-9);
    // A second zoom works on the zoomed range; one undo goes back to the start.
    chart.zoomPercent(50);
    QVERIFY(std::fabs(chart.bottomAxis().maximum() - (500 + 1000 / 0.95)) < 1e-9);
    chart.undoZoom();
    QVERIFY(!chart.isZoomed());
    QVERIFY(chart.bottomAxis().isAutomatic());
    QCOMPARE(chart.bottomAxis().maximum(), 1000.0);
    // Ranges set after a zoom win.
    chart.zoomPercent(95);
    chart.leftAxis().setMinMax(0, 600);
    QCOMPARE(chart.leftAxis().maximum(), 600.0);
  }

  // ---- 3-D projection ----
  void projection_data() {
    QTest::addColumn<bool>("orthogonal");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("elevation");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QVector<double>>("point");
    QTest::addColumn<QPointF>("expected");
    // Chart rectangle 0..200 by 0..100, depth 100: centre (100, 50, 50).
    QTest::newRow("front view ignores depth")
        << false << 360 << 360 << 100 << QPoint() << QVector<double>{30, 20, 90} << QPointF(30, 20);
    QTest::newRow("turned 270: back goes right")
        << false << 270 << 360 << 100 << QPoint() << QVector<double>{100, 50, 100}
        << QPointF(150, 50);
    QTest::newRow("turned 90: back goes left") << false << 90 << 360 << 100 << QPoint()
                                               << QVector<double>{100, 50, 100} << QPointF(50, 50);
    QTest::newRow("from above: back goes up") << false << 360 << 270 << 100 << QPoint()
                                              << QVector<double>{100, 50, 100} << QPointF(100, 0);
    QTest::newRow("half zoom with offsets") << false << 360 << 360 << 50 << QPoint(10, -5)
                                            << QVector<double>{0, 0, 0} << QPointF(60, 20);
    QTest::newRow("oblique") << true << 345 << 345 << 100 << QPoint() << QVector<double>{0, 100, 10}
                             << QPointF(10 * std::sqrt(0.5), 100 - 10 * std::sqrt(0.5));
  }
  void projection() {
    QFETCH(bool, orthogonal);
    QFETCH(int, rotation);
    QFETCH(int, elevation);
    QFETCH(int, zoom);
    QFETCH(QPoint, offset);
    QFETCH(QVector<double>, point);
    QFETCH(QPointF, expected);
    View3DSettings v;
    v.enabled = true;
    v.orthogonal = orthogonal;
    v.rotation = rotation;
    v.elevation = elevation;
    v.zoom = zoom;
    v.horizOffset = offset.x();
    v.vertOffset = offset.y();
    const Projection p(v, QRectF(0, 0, 200, 100), 100);
    const QPointF got = p.map(point[0], point[1], point[2]);
    QVERIFY2(std::hypot(got.x() - expected.x(), got.y() - expected.y()) < 1e-6,
             qPrintable(QStringLiteral("got %1,%2").arg(got.x()).arg(got.y())));
  }

  void depthAxisGivesDepthPixels() {
    ChartWidget chart;
    chart.resize(400, 400);
    chart.addPoint3DSeries();
    View3DSettings v;
    v.enabled = true;
    v.orthogonal = false;
    v.depthPercent = 100;
    chart.setView3D(v);
    chart.depthAxis().setMinMax(0, 4000);
    QCOMPARE(chart.depthAxis().calcYPosValue(0), 0.0);
    const double d = chart.depthPixels();
    QVERIFY(d > 0);
    QCOMPARE(d, std::min(chart.chartRect().width(), chart.chartRect().height()));
    QCOMPARE(chart.depthAxis().calcYPosValue(4000), d);
  }

  // ---- Series ----
  void seriesManagement() {
    ChartWidget chart;
    MapSeries *a = chart.addMapSeries();
    LineSeries *b = chart.addLineSeries();
    PointSeries *c = chart.addPointSeries();
    QCOMPARE(chart.seriesCount(), 3);
    QCOMPARE(chart.indexOf(b), 1);
    QVERIFY(chart.mapSeries(0) == a);
    QVERIFY(chart.mapSeries(1) == nullptr);
    // New series take the first palette colour no series uses yet.
    QVERIFY(a->color() != b->color() && b->color() != c->color());
    b->setTitle(QStringLiteral("Max [\u00B0C]"));
    b->setVerticalAxis(ChartAxisId::Right);
    QCOMPARE(b->verticalAxis(), ChartAxisId::Right);
    b->add(0, 3, QStringLiteral(" 0"));
    b->add(1, -2, QStringLiteral(" 1"));
    QCOMPARE(b->minValue(), -2.0);
    QCOMPARE(b->maxValue(), 3.0);
    QCOMPARE(b->label(1), QStringLiteral(" 1"));
    a->addPolygon(square(0, 0, 1), QStringLiteral("17"), 4);
    QCOMPARE(a->polygonText(0), QStringLiteral("17"));
    a->setPolygonValue(0, 9);
    QCOMPARE(a->maxValue(), 9.0);
    chart.removeSeries(1);
    QCOMPARE(chart.seriesCount(), 2);
    QVERIFY(chart.series(1) == c);
    chart.removeAllSeries();
    QCOMPARE(chart.seriesCount(), 0);
    QCOMPARE(a == nullptr, false); // pointers held by callers are stale now; only the count matters
  }

  // Value labels fit beside the plot whatever the chart's height: none reaches past
  // the chart's own rectangle or into the axis title. Labels are drawn blue and the
  // title red; the chart is drawn inside a larger green picture.
  void axisLabelsFitBesideThePlot_data() {
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QSize>("size");
    const int left = int(ChartAxisId::Left), right = int(ChartAxisId::Right);
    QTest::newRow("tall, 0 to 1, left") << left << 0.0 << 1.0 << QSize(300, 900);
    QTest::newRow("tall, 0 to 1, right") << right << 0.0 << 1.0 << QSize(300, 900);
    QTest::newRow("tall, -1 to 0, left") << left << -1.0 << 0.0 << QSize(300, 900);
    QTest::newRow("tall, 2 to 3.5, right") << right << 2.0 << 3.5 << QSize(300, 1000);
    QTest::newRow("low, 0 to 1, left") << left << 0.0 << 1.0 << QSize(300, 200);
    QTest::newRow("low, 10 to 1000, left") << left << 10.0 << 1000.0 << QSize(300, 200);
  }
  void axisLabelsFitBesideThePlot() {
    QFETCH(int, axis);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(QSize, size);
    const ChartAxisId id = ChartAxisId(axis);
    ChartWidget chart;
    chart.resize(size);
    chart.legend().setVisible(false);
    chart.header().setVisible(false);
    LineSeries *s = chart.addLineSeries();
    s->setColor(QColor(128, 128, 128));
    s->add(0, min);
    s->add(1, max);
    s->setVerticalAxis(id);
    ChartAxis &a = chart.axis(id);
    a.setMinMax(min, max);
    a.setTitle(QStringLiteral("Fraction"));
    ChartTextStyle labels = a.labelsStyle();
    labels.color = QColor(0, 0, 255);
    a.setLabelsStyle(labels);
    ChartTextStyle title = a.titleStyle();
    title.color = QColor(255, 0, 0);
    a.setTitleStyle(title);

    const QColor outside(0, 255, 0);
    QImage img(size + QSize(200, 100), QImage::Format_ARGB32_Premultiplied);
    img.fill(outside);
    const QRect target(QPoint(100, 50), size);
    {
      QPainter p(&img);
      chart.renderChart(p, target);
    }
    img = img.convertToFormat(QImage::Format_RGB32);
    int strays = 0;
    int titleLeft = img.width(), titleRight = -1, labelLeft = img.width(), labelRight = -1;
    for (int y = 0; y < img.height(); ++y) {
      const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        const QRgb c = line[x];
        if (!target.contains(x, y)) {
          if (c != outside.rgb()) ++strays;
          continue;
        }
        if (qRed(c) > 160 && qGreen(c) < 110 && qBlue(c) < 110) {
          titleLeft = std::min(titleLeft, x);
          titleRight = std::max(titleRight, x);
        }
        if (qBlue(c) > 160 && qRed(c) < 110 && qGreen(c) < 110) {
          labelLeft = std::min(labelLeft, x);
          labelRight = std::max(labelRight, x);
        }
      }
    }
    QCOMPARE(strays, 0);
    QVERIFY(titleRight >= 0 && labelRight >= 0);
    const QString where = QStringLiteral("title %1..%2, labels %3..%4")
                              .arg(titleLeft)
                              .arg(titleRight)
                              .arg(labelLeft)
                              .arg(labelRight);
    if (id == ChartAxisId::Left)
      QVERIFY2(titleRight < labelLeft, qPrintable(where));
    else
      QVERIFY2(labelRight < titleLeft, qPrintable(where));
  }

  void legendTopPercent() {
    TwoCells t;
    QCOMPARE(t.chart.legend().topPercent(), -1);
    t.chart.legend().setVisible(true);
    const int p = t.chart.legend().topPercent();
    QVERIFY(p >= 0 && p < 20);
  }

  // ---- Events ----
  void seriesClickDeliversSeriesAndPoint() {
    TwoCells t;
    PointSeries *handles = t.chart.addPointSeries();
    handles->add(10, 10); // corner shared by both polygons, on top
    handles->add(20, 0);
    t.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.chart));
    QSignalSpy spy(&t.chart, &ChartWidget::seriesClicked);
    QStringList order;
    connect(&t.chart, &ChartWidget::mousePressed, &t.chart,
            [&] { order << QStringLiteral("press"); });
    connect(&t.chart, &ChartWidget::seriesClicked, &t.chart,
            [&] { order << QStringLiteral("series"); });
    connect(&t.chart, &ChartWidget::mouseReleased, &t.chart,
            [&] { order << QStringLiteral("release"); });
    connect(&t.chart, &ChartWidget::clicked, &t.chart, [&] { order << QStringLiteral("click"); });

    QTest::mouseClick(&t.chart, Qt::LeftButton, {}, t.centerOf(1) + QPoint(5, 5));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toInt(), 0);
    QCOMPARE(spy[0][1].toInt(), 1);
    QCOMPARE(spy[0][2].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(order, QStringList({"press", "series", "release", "click"}));

    const QPoint handle(int(std::lround(handles->calcXPosValue(20))),
                        int(std::lround(handles->calcYPosValue(0))));
    QTest::mouseClick(&t.chart, Qt::RightButton, {}, handle + QPoint(1, -1));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy[1][0].toInt(), 1);
    QCOMPARE(spy[1][1].toInt(), 1);
    QCOMPARE(spy[1][2].value<Qt::MouseButton>(), Qt::RightButton);

    // Outside every polygon: a click but no series click.
    QTest::mouseClick(&t.chart, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(order.last(), QStringLiteral("click"));
  }

  void doubleClickComesBeforeItsSeriesClick() {
    TwoCells t;
    t.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.chart));
    QStringList order;
    connect(&t.chart, &ChartWidget::doubleClicked, &t.chart,
            [&] { order << QStringLiteral("double"); });
    connect(&t.chart, &ChartWidget::seriesClicked, &t.chart,
            [&](int s, int p) { order << QStringLiteral("series %1 %2").arg(s).arg(p); });
    QTest::mouseDClick(&t.chart, Qt::LeftButton, {}, t.centerOf(0));
    QVERIFY(order.contains(QStringLiteral("double")));
    QCOMPARE(order.last(), QStringLiteral("series 0 0"));
    QVERIFY(order.indexOf(QStringLiteral("double")) <
            order.lastIndexOf(QStringLiteral("series 0 0")));
  }

  void mouseMoveAndCursor() {
    TwoCells t;
    t.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.chart));
    CursorTool *cursor = t.chart.addCursorTool();
    cursor->setSeries(t.map);
    QPoint got;
    double cx = -1, cy = -1;
    connect(&t.chart, &ChartWidget::mouseMoved, &t.chart,
            [&](Qt::MouseButtons, Qt::KeyboardModifiers, const QPoint &p) {
              got = p;
              cx = cursor->xValue();
              cy = cursor->yValue();
            });
    const QPoint at = t.centerOf(1);
    hover(&t.chart, at);
    QTRY_COMPARE(got, at);
    QVERIFY(std::fabs(cx - t.map->xScreenToValue(at.x())) < 1e-9);
    QVERIFY(std::fabs(cy - t.map->yScreenToValue(at.y())) < 1e-9);
    QVERIFY(std::fabs(cx - 15) < 0.5);
  }

  void marksTipShowsXAndY() {
    ChartWidget chart;
    chart.resize(400, 300);
    LineSeries *s = chart.addLineSeries();
    s->add(0, 1.5);
    s->add(10, 4.25);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    MarksTipTool *tip = chart.addMarksTipTool();
    const QPoint p(int(std::lround(s->calcXPosValue(10))),
                   int(std::lround(s->calcYPosValue(4.25))));
    hover(&chart, p);
    QTRY_COMPARE(tip->currentText(), QStringLiteral("10  4.25"));
    hover(&chart, QPoint(2, 2));
    QTRY_VERIFY(tip->currentText().isEmpty());
  }

  void draggedLineAndRotation() {
    ChartWidget chart;
    chart.resize(400, 300);
    LineSeries *s = chart.addLineSeries();
    s->add(0, 0);
    s->add(100, 10);
    chart.bottomAxis().setMinMax(0, 100);
    ColorLineTool *line = chart.addColorLineTool();
    line->setValue(20);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    QSignalSpy seriesSpy(&chart, &ChartWidget::seriesClicked);
    const int y = int(chart.chartRect().center().y());
    const int x20 = int(std::lround(chart.bottomAxis().calcXPosValue(20)));
    const int x60 = int(std::lround(chart.bottomAxis().calcXPosValue(60)));
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(x20, y));
    QTest::mouseMove(&chart, QPoint(x60, y));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(x60, y));
    QVERIFY(std::fabs(line->value() - chart.bottomAxis().calcPosPoint(x60)) < 1e-9);
    QCOMPARE(seriesSpy.count(), 0);

    // The rotation tool turns a 3-D view with the left button.
    chart.set3D(true);
    chart.addRotateTool();
    const int before = chart.view3D().rotation;
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(50, 250));
    QTest::mouseMove(&chart, QPoint(90, 250));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(90, 250));
    QCOMPARE(chart.view3D().rotation, (before - 20 + 360) % 360);
  }

  void mouseZoomAndCancel() {
    TwoCells t;
    t.chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.chart));
    const QRectF r = t.chart.chartRect();
    const QPoint a = (r.topLeft() + QPointF(20, 20)).toPoint(), b = (r.center()).toPoint();
    // Disabled by default.
    QTest::mousePress(&t.chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(&t.chart, b);
    QTest::mouseRelease(&t.chart, Qt::LeftButton, {}, b);
    QVERIFY(!t.chart.isZoomed());
    t.chart.setMouseZoomEnabled(true);
    QTest::mousePress(&t.chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(&t.chart, b);
    QTest::mouseRelease(&t.chart, Qt::LeftButton, {}, b);
    QVERIFY(t.chart.isZoomed());
    QTest::mousePress(&t.chart, Qt::LeftButton, {}, b);
    QTest::mouseMove(&t.chart, a);
    QTest::mouseRelease(&t.chart, Qt::LeftButton, {}, a);
    QVERIFY(!t.chart.isZoomed());
    // A series click handler that cancels the mouse keeps the zoom from starting.
    connect(&t.chart, &ChartWidget::seriesClicked, &t.chart, [&] { t.chart.cancelMouse(); });
    QTest::mousePress(&t.chart, Qt::LeftButton, {}, a);
    QTest::mouseMove(&t.chart, b);
    QTest::mouseRelease(&t.chart, Qt::LeftButton, {}, b);
    QVERIFY(!t.chart.isZoomed());
  }

  // ---- Timer ----
  void timerTicksWithoutNesting() {
    ChartWidget chart;
    int ticks = 0, depth = 0, deepest = 0;
    connect(&chart, &ChartWidget::timerTick, &chart, [&] {
      ++ticks;
      ++depth;
      deepest = std::max(deepest, depth);
      // A tick that lets window events through, as the calculation does.
      QElapsedTimer w;
      w.start();
      while (w.elapsed() < 25) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      --depth;
    });
    chart.timer().setInterval(5);
    QCOMPARE(chart.timer().interval(), 5);
    QVERIFY(!chart.timer().isEnabled());
    chart.timer().setEnabled(true);
    QVERIFY(chart.timer().isEnabled());
    QTRY_VERIFY(ticks >= 3);
    chart.timer().setEnabled(false);
    QTRY_COMPARE(depth, 0);
    const int stopped = ticks;
    QTest::qWait(40);
    QCOMPARE(ticks, stopped);
    QCOMPARE(deepest, 1);
  }

  // ---- Exports ----
  void picturesReadBack_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("bmp") << "bmp" << 0;
    QTest::newRow("jpg") << "jpg" << 40;
    QTest::newRow("gif") << "gif" << 24;
  }
  void picturesReadBack() {
    QFETCH(QString, format);
    QFETCH(int, tolerance);
    TwoCells t(QSize(320, 240));
    t.chart.header().setText(QStringLiteral("Export"));
    const QSize size(320, 240);
    // Positions from a picture of the size written.
    const CellPicture expected = t.picture(size);
    const QPoint red = expected.center[1], white = expected.center[0];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.") + format);
    bool ok = false;
    if (format == QLatin1String("bmp")) ok = t.chart.saveBitmap(path, size);
    if (format == QLatin1String("jpg")) ok = t.chart.saveJpeg(path, size, 75);
    if (format == QLatin1String("gif")) ok = t.chart.saveGif(path, size);
    QVERIFY(ok);
    QImageReader reader(path);
    QCOMPARE(QString::fromLatin1(reader.format()),
             format == QLatin1String("jpg") ? QStringLiteral("jpeg") : format);
    const QImage img = reader.read();
    QCOMPARE(img.size(), size);
    QVERIFY2(near(img.pixelColor(red), QColor(255, 0, 0), tolerance),
             qPrintable(colorText(img.pixelColor(red))));
    QVERIFY(near(img.pixelColor(white), QColor(255, 255, 255), tolerance));
  }

  void gifOfFewColoursIsExact() {
    ChartWidget chart;
    chart.resize(200, 150);
    chart.header().setVisible(false);
    chart.legend().setVisible(false);
    chart.setAxesVisible(false);
    MapSeries *m = chart.addMapSeries();
    m->addPolygon(square(0, 0, 10), QStringLiteral("a"), 0, QColor(12, 34, 56));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("few.gif"));
    QVERIFY(chart.saveGif(path, QSize(200, 150)));
    const QImage img(path);
    QCOMPARE(img.pixelColor(100, 75), QColor(12, 34, 56));
  }

  // Every picture file is created as any new file is, with the permissions the umask leaves of
  // 0666; a file that is replaced keeps its own.
  void picturesGetTheModeOfANewFile_data() {
    QTest::addColumn<int>("mask");
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 027") << 027;
  }
  void picturesGetTheModeOfANewFile() {
    QFETCH(int, mask);
    struct Umask {
      mode_t old;
      explicit Umask(mode_t m) : old(::umask(m)) {}
      ~Umask() { ::umask(old); }
    } scoped(static_cast<mode_t>(mask));
    TwoCells t;
    QTemporaryDir dir;
    auto modeOf = [](const QString &path) {
      struct stat st {};
      return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    for (const auto &[format, write] : pictureWriters(t.chart, QSize(64, 48))) {
      const QString path = dir.filePath(QStringLiteral("new.") + QLatin1String(format));
      QVERIFY(write(path));
      QCOMPARE(QStringLiteral("%1 %2").arg(QLatin1String(format)).arg(modeOf(path), 0, 8),
               QStringLiteral("%1 %2").arg(QLatin1String(format)).arg(0666 & ~mask, 0, 8));
      QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
      QVERIFY(write(path));
      QCOMPARE(modeOf(path), 0600);
    }
  }

  // A picture or a template that cannot be written whole (here: a file size limit, which holds
  // for every user as a full disk would) is reported as not written and leaves the file it
  // would have replaced as it was, byte for byte, with no temporary beside it.
  void aFailedWriteKeepsTheOldFile() {
    TwoCells t(QSize(320, 240));
    QTemporaryDir dir;
    auto writers = pictureWriters(t.chart, QSize(320, 240));
    writers.emplace_back("tee", [&](const QString &path) { return t.chart.saveTemplate(path); });
    for (const auto &[format, write] : writers) {
      const QString path = dir.filePath(QStringLiteral("old.") + QLatin1String(format));
      {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(3000, 'x'));
      }
      const auto handler = std::signal(SIGXFSZ, SIG_IGN);
      struct rlimit before {};
      ::getrlimit(RLIMIT_FSIZE, &before);
      struct rlimit small = before;
      small.rlim_cur = 256;
      QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
      const bool written = write(path);
      ::setrlimit(RLIMIT_FSIZE, &before);
      std::signal(SIGXFSZ, handler);
      QVERIFY2(!written, format);
      QFile old(path);
      QVERIFY(old.open(QIODevice::ReadOnly));
      QVERIFY2(old.readAll() == QByteArray(3000, 'x'), format);
      QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
               QStringList{QFileInfo(path).fileName()});
      QVERIFY(old.remove());
    }
  }

  void metafileConvertsBack() {
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty()) QSKIP("wmf2svg (libwmf-bin) is not installed");
    TwoCells t(QSize(320, 240));
    t.chart.header().setText(QStringLiteral("Metafile 5 \u00B0C"));
    t.chart.leftAxis().setTitle(QStringLiteral("Height"));
    t.map->setPolygonFill(0, FillStyle::Cross);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.wmf"));
    QVERIFY(t.chart.saveMetafile(path, QSize(320, 240)));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    QCOMPARE(data.left(4), QByteArray("\xD7\xCD\xC6\x9A", 4));
    // Bounding box of the placeable header.
    QCOMPARE(quint8(data[10]) | (quint8(data[11]) << 8), 320);
    QCOMPARE(quint8(data[12]) | (quint8(data[13]) << 8), 240);

    const QString svgPath = dir.filePath(QStringLiteral("chart.svg"));
    QProcess p;
    p.start(wmf2svg, {QStringLiteral("-o"), svgPath, path});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    QFile svgFile(svgPath);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    QVERIFY2(svg.contains(QStringLiteral("Metafile 5")), qPrintable(svg.left(400)));
    QVERIFY(svg.contains(QStringLiteral("Height")));
    QVERIFY(svg.contains(QRegularExpression(QStringLiteral("fill\\s*:\\s*(red|#ff0000)\\b"),
                                            QRegularExpression::CaseInsensitiveOption)));
    QVERIFY(svg.count(QStringLiteral("<polygon")) + svg.count(QStringLiteral("<path")) >= 2);
  }

  void clipboardHoldsThePicture() {
    TwoCells t;
    t.chart.copyToClipboard(QSize(300, 200));
    const QImage img = QGuiApplication::clipboard()->image();
    QCOMPARE(img.size(), QSize(300, 200));
  }

  void printsToPdf() {
    TwoCells t;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
    t.chart.print(&printer);
    QFile f(dir.filePath(QStringLiteral("chart.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF"));
  }

  // The print command of the preview asks for the printer through the hook: a print refused
  // there leaves the preview open, a printer it sets up gets the chart and closes the preview.
  // No printer dialog of the preview's own is shown.
  void thePreviewPrintsThroughTheHook() {
    TwoCells t;
    ScriptedHook hook;
    ChartPreviewer previewer(hook);
    previewer.setChart(&t.chart);
    hook.given.previewTitle = QStringLiteral("Afdrukvoorbeeld");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    hook.printers = {std::nullopt, pdf};
    int ownDialogs = 0;
    bool openAfterRefusal = false;
    const auto closeOwnDialog = [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (modal && !qobject_cast<QPrintPreviewDialog *>(modal)) {
        ++ownDialogs;
        QMetaObject::invokeMethod(modal, "reject");
      }
    };
    QTimer::singleShot(0, [&] {
      auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
      QAction *print = nullptr;
      if (preview)
        for (QAction *a : preview->findChildren<QAction *>())
          if (a->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) print = a;
      if (!print) {
        if (preview) preview->reject();
        return;
      }
      QTimer::singleShot(200, closeOwnDialog);
      print->trigger();
      openAfterRefusal = preview->isVisible();
      QTimer::singleShot(200, closeOwnDialog);
      print->trigger();
      if (preview->isVisible()) preview->reject();
    });
    QCOMPARE(previewer.exec(), int(QDialog::Accepted));
    QCOMPARE(ownDialogs, 0);
    QCOMPARE(hook.printAsks,
             QStringList({QStringLiteral("Afdrukvoorbeeld"), QStringLiteral("Afdrukvoorbeeld")}));
    QVERIFY(openAfterRefusal);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF"));
  }

  void exportDialogWritesChosenFormat() {
    TwoCells t;
    ScriptedHook hook;
    ChartExportDialog dlg(&t.chart, hook);
    dlg.setFormat(ChartExportDialog::Gif);
    dlg.setPictureSize(QSize(160, 120));
    QTemporaryDir dir;
    QVERIFY(dlg.exportTo(dir.filePath(QStringLiteral("x.gif"))));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("x.gif"))).size(), QSize(160, 120));
  }

  // ---- Template ----
  void templateRoundTrip() {
    ChartWidget a;
    a.panel().setColor(QColor(10, 20, 30));
    a.panel().setBevelOuter(BevelStyle::Lowered);
    ChartTextStyle h = a.header().style();
    h.pixelSize = 17;
    h.color = QColor(200, 0, 0);
    h.family = QStringLiteral("Liberation Serif");
    a.header().setStyle(h);
    a.legend().setAlignment(LegendAlignment::Bottom);
    a.walls().setColor(QColor(250, 250, 200));
    ChartPen grid = a.leftAxis().gridPen();
    grid.color = QColor(0, 0, 255);
    grid.style = Qt::DashLine;
    a.leftAxis().setGridPen(grid);
    a.bottomAxis().setLabelDecimals(2);
    a.setRotation(330);
    a.setSeriesPalette({QColor(1, 2, 3), QColor(4, 5, 6)});
    a.setDefaultLineWidth(3);
    a.addLineSeries()->add(1, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("default.tee"));
    QVERIFY(a.saveTemplate(path));

    ChartWidget b;
    b.header().setText(QStringLiteral("kept"));
    QVERIFY(b.importTemplate(path));
    QCOMPARE(b.panel().color(), QColor(10, 20, 30));
    QCOMPARE(b.panel().bevelOuter(), BevelStyle::Lowered);
    QCOMPARE(b.header().style(), h);
    QCOMPARE(b.header().text(),
             QStringList{QStringLiteral("kept")}); // content is not part of a template
    QCOMPARE(b.legend().alignment(), LegendAlignment::Bottom);
    QCOMPARE(b.walls().color(), QColor(250, 250, 200));
    QCOMPARE(b.leftAxis().gridPen(), grid);
    QCOMPARE(b.bottomAxis().labelDecimals(), 2);
    QCOMPARE(b.view3D(), a.view3D());
    QCOMPARE(b.seriesPalette(), (QVector<QColor>{QColor(1, 2, 3), QColor(4, 5, 6)}));
    QCOMPARE(b.seriesCount(), 0);
    QCOMPARE(b.addLineSeries()->color(), QColor(1, 2, 3));
    QCOMPARE(b.xySeries(0)->linePen().width, 3);
  }

  void templateRejectsOtherFiles() {
    QTemporaryDir dir;
    ChartWidget c;
    c.panel().setColor(QColor(1, 1, 1));
    QVERIFY(!c.importTemplate(dir.filePath(QStringLiteral("missing.tee"))));
    const QString other = dir.filePath(QStringLiteral("other.tee"));
    QFile f(other);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Panel]\nColor=#ff0000\n");
    f.close();
    QVERIFY(!c.importTemplate(other));
    QCOMPARE(c.panel().color(), QColor(1, 1, 1));
    // Unreadable values keep what the chart has.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[CaldonChart]\nVersion=1\n[Panel]\nColor=not a colour\nBevelWidth=x\n");
    f.close();
    QVERIFY(c.importTemplate(other));
    QCOMPARE(c.panel().color(), QColor(1, 1, 1));
  }

  // ---- Editor ----
  void editorAppliesAxisAndView() {
    ChartWidget chart;
    chart.addLineSeries()->add(0, 0);
    ScriptedHook hook;
    ChartEditorDialog dlg(&chart, ChartEditor::AllPages, true, hook);
    auto *choice = dlg.findChild<QComboBox *>(QStringLiteral("axisChoice"));
    QVERIFY(choice);
    choice->setCurrentIndex(1); // left axis
    dlg.findChild<QLineEdit *>(QStringLiteral("axisTitle"))->setText(QStringLiteral("Temperature"));
    dlg.findChild<QCheckBox *>(QStringLiteral("axisAutomatic"))->setChecked(false);
    dlg.findChild<QLineEdit *>(QStringLiteral("axisMin"))->setText(QStringLiteral("-20.5"));
    dlg.findChild<QLineEdit *>(QStringLiteral("axisMax"))->setText(QStringLiteral("80"));
    choice->setCurrentIndex(0); // switching keeps what was typed for the left axis
    dlg.findChild<QLineEdit *>(QStringLiteral("axisTitle"))->setText(QStringLiteral("Time"));
    dlg.findChild<QCheckBox *>(QStringLiteral("view3D"))->setChecked(true);
    dlg.findChild<QLineEdit *>(QStringLiteral("seriesTitle"))->setText(QStringLiteral("Mean"));
    dlg.apply();
    QCOMPARE(chart.leftAxis().title(), QStringLiteral("Temperature"));
    QVERIFY(!chart.leftAxis().isAutomatic());
    QCOMPARE(chart.leftAxis().minimum(), -20.5);
    QCOMPARE(chart.leftAxis().maximum(), 80.0);
    QCOMPARE(chart.bottomAxis().title(), QStringLiteral("Time"));
    QVERIFY(chart.is3D());
    QCOMPARE(chart.series(0)->title(), QStringLiteral("Mean"));

    // Without series editing the editor has no series page.
    ChartEditorDialog restricted(&chart, ChartEditor::AllPages, false, hook);
    QVERIFY(!restricted.findChild<QLineEdit *>(QStringLiteral("seriesTitle")));
  }

  // The axis range takes the user's decimal mark besides the point. A text that is no number,
  // or a typed maximum not above the minimum, is refused: the hook warns, the dialog stays open
  // on the box, and nothing of the dialog reaches the chart, by OK or by a template save.
  void editorAxisRangeTakesTheUsersDecimalMark_data() {
    QTest::addColumn<QChar>("mark");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("refused"); // what the warning names; empty: taken
    struct Row {
      const char *name;
      char mark;
      const char *min, *max, *refused;
    };
    const Row rows[] = {
        {"Dutch comma", ',', "-50,5", "80", ""},
        {"Dutch point", ',', " -50.5 ", "80", ""},
        {"English point", '.', "-50.5", "80", ""},
        {"English comma", '.', "-50,5", "80", "\"-50,5\""},
        {"letters", ',', "abc", "80", "\"abc\""},
        {"empty", ',', "", "80", "\"\""},
        {"two marks", ',', "-50,5,1", "80", "\"-50,5,1\""},
        {"maximum no number", '.', "-50.5", "8o", "\"8o\""},
        {"infinite", '.', "-50.5", "inf", "\"inf\""},
        {"maximum below minimum", ',', "-50,5", "-60", "maximum"},
    };
    for (const Row &r : rows)
      QTest::newRow(r.name) << QChar(QLatin1Char(r.mark)) << QString::fromLatin1(r.min)
                            << QString::fromLatin1(r.max) << QString::fromLatin1(r.refused);
  }
  void editorAxisRangeTakesTheUsersDecimalMark() {
    QFETCH(QChar, mark);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, refused);
    ChartWidget chart;
    chart.addLineSeries()->add(0, 0);
    chart.leftAxis().setMinMax(0, 10);
    chart.leftAxis().setTitle(QStringLiteral("T"));
    MarkedHook hook;
    hook.mark = mark;
    ChartEditorDialog dlg(&chart, ChartEditor::AllPages, true, hook);
    auto *choice = dlg.findChild<QComboBox *>(QStringLiteral("axisChoice"));
    auto *minBox = dlg.findChild<QLineEdit *>(QStringLiteral("axisMin"));
    auto *maxBox = dlg.findChild<QLineEdit *>(QStringLiteral("axisMax"));
    choice->setCurrentIndex(1); // left axis
    dlg.findChild<QLineEdit *>(QStringLiteral("axisTitle"))->setText(QStringLiteral("Temperature"));
    minBox->setText(min);
    maxBox->setText(max);
    choice->setCurrentIndex(0); // the bottom axis shown when OK is pressed
    dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();

    if (refused.isEmpty()) {
      QVERIFY(hook.warnings.isEmpty());
      QCOMPARE(dlg.result(), int(QDialog::Accepted));
      QCOMPARE(chart.leftAxis().minimum(), -50.5);
      QCOMPARE(chart.leftAxis().maximum(), 80.0);
      QCOMPARE(chart.leftAxis().title(), QStringLiteral("Temperature"));
      return;
    }
    QCOMPARE(hook.warnings.size(), 1);
    QVERIFY2(hook.warnings[0].contains(refused) &&
                 hook.warnings[0].contains(QStringLiteral("Left")),
             qPrintable(hook.warnings[0]));
    QVERIFY(dlg.result() != QDialog::Accepted);
    QCOMPARE(choice->currentIndex(), 1); // the refused axis is shown, as typed
    QCOMPARE(minBox->text(), min);
    QCOMPARE(maxBox->text(), max);
    QVERIFY(!chart.leftAxis().isAutomatic());
    QCOMPARE(chart.leftAxis().minimum(), 0.0);
    QCOMPARE(chart.leftAxis().maximum(), 10.0);
    QCOMPARE(chart.leftAxis().title(), QStringLiteral("T"));
    // A template save refuses the same before it asks for a file.
    dlg.findChild<QPushButton *>(QStringLiteral("saveTemplate"))->click();
    QCOMPARE(hook.warnings.size(), 2);
    QVERIFY(hook.fileAsks.empty());
    QCOMPARE(chart.leftAxis().title(), QStringLiteral("T"));
  }

  // The axis range is shown with the user's decimal mark, and OK with the boxes left alone keeps
  // the range as it was.
  void editorShowsTheAxisRangeWithTheUsersDecimalMark() {
    for (const char mark : {',', '.'}) {
      ChartWidget chart;
      chart.addLineSeries()->add(0, 0);
      chart.leftAxis().setMinMax(-50.5, 80.25);
      MarkedHook hook;
      hook.mark = QLatin1Char(mark);
      ChartEditorDialog dlg(&chart, ChartEditor::AllPages, true, hook);
      dlg.findChild<QComboBox *>(QStringLiteral("axisChoice"))->setCurrentIndex(1); // left
      const QString m{QChar(QLatin1Char(mark))};
      QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("axisMin"))->text(),
               QStringLiteral("-50") + m + QStringLiteral("5"));
      QCOMPARE(dlg.findChild<QLineEdit *>(QStringLiteral("axisMax"))->text(),
               QStringLiteral("80") + m + QStringLiteral("25"));
      dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
      QVERIFY(hook.warnings.isEmpty());
      QCOMPARE(chart.leftAxis().minimum(), -50.5);
      QCOMPARE(chart.leftAxis().maximum(), 80.25);
    }
  }

  // A fixed range with nothing between its ends is refused when typed, but one the chart was
  // given (a graph of one output) stays as it is while the user leaves its boxes alone.
  void editorRefusesAnEmptyRangeOnlyWhenTyped() {
    for (const bool typed : {false, true}) {
      ChartWidget chart;
      chart.addLineSeries()->add(0, 0);
      chart.leftAxis().setMinMax(typed ? 0 : 5, 5);
      ScriptedHook hook;
      ChartEditorDialog dlg(&chart, ChartEditor::AllPages, true, hook);
      dlg.findChild<QComboBox *>(QStringLiteral("axisChoice"))->setCurrentIndex(1);
      dlg.findChild<QLineEdit *>(QStringLiteral("axisTitle"))->setText(QStringLiteral("Temp"));
      if (typed)
        dlg.findChild<QLineEdit *>(QStringLiteral("axisMin"))->setText(QStringLiteral("5"));
      dlg.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
      QCOMPARE(hook.warnings.size(), typed ? 1 : 0);
      QCOMPARE(dlg.result() == QDialog::Accepted, !typed);
      QCOMPARE(chart.leftAxis().title(), typed ? QString() : QStringLiteral("Temp"));
      QCOMPARE(chart.leftAxis().minimum(), typed ? 0.0 : 5.0);
      QCOMPARE(chart.leftAxis().maximum(), 5.0);
    }
  }

  // ---- The dialogs ask through their hook ----
  void editorColoursComeFromTheHook() {
    ChartWidget chart;
    chart.addLineSeries()->add(0, 0);
    chart.series(0)->setColor(QColor(9, 9, 9));
    const QColor panel = chart.panel().color();
    ScriptedHook hook;
    hook.colours = {QColor(1, 2, 3), std::nullopt, QColor(4, 5, 6)};
    ChartEditorDialog dlg(&chart, ChartEditor::AllPages, true, hook);
    auto *panelButton = dlg.findChild<QPushButton *>(QStringLiteral("panelColor"));
    auto *seriesButton = dlg.findChild<QPushButton *>(QStringLiteral("seriesColor"));
    QVERIFY(panelButton && seriesButton);
    panelButton->click();
    panelButton->click(); // cancelled: the colour chosen before stays
    seriesButton->click();
    dlg.apply();
    QCOMPARE(chart.panel().color(), QColor(1, 2, 3));
    QCOMPARE(chart.series(0)->color(), QColor(4, 5, 6));
    // Each request starts from the colour the dialog holds at that moment.
    const std::vector<QColor> asked = {panel, QColor(1, 2, 3), QColor(9, 9, 9)};
    QCOMPARE(hook.colourAsks, asked);
    QVERIFY(hook.fileAsks.empty() && hook.warnings.isEmpty());
  }

  void editorTemplateFilesComeFromTheHook() {
    QTemporaryDir dir;
    const QString proposed = dir.filePath(QStringLiteral("grafiek.tee"));
    ChartWidget chart;
    chart.panel().setColor(QColor(20, 40, 60));
    ScriptedHook hook;
    ChartEditorDialog dlg(&chart, ChartEditor::AllPages, true, hook, nullptr, proposed);
    auto *save = dlg.findChild<QPushButton *>(QStringLiteral("saveTemplate"));
    auto *open = dlg.findChild<QPushButton *>(QStringLiteral("openTemplate"));
    QVERIFY(save && open);

    // Saved under the name answered, with the template's extension added.
    hook.files = {dir.filePath(QStringLiteral("mine"))};
    save->click();
    QCOMPARE(hook.fileAsks.size(), std::size_t(1));
    const ChartFileRequest &asked = hook.fileAsks[0].request;
    QVERIFY(hook.fileAsks[0].save);
    QCOMPARE(asked.start, proposed);
    QCOMPARE(asked.pattern, QStringLiteral("*.tee"));
    ChartWidget other;
    QVERIFY(other.importTemplate(dir.filePath(QStringLiteral("mine.tee"))));
    QCOMPARE(other.panel().color(), QColor(20, 40, 60));

    // A file that is no template: the warning names it, and the dialog stays open.
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(notes);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a chart\n");
    f.close();
    hook.files = {notes};
    open->click();
    QVERIFY(!hook.fileAsks.back().save);
    QCOMPARE(hook.warnings.size(), 1);
    QVERIFY(hook.warnings[0].contains(notes));
    QVERIFY(dlg.result() != QDialog::Accepted);

    // Cancelled: nothing written, nothing said.
    hook.files = {std::nullopt};
    save->click();
    QCOMPARE(hook.warnings.size(), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
  }

  void exportFileComesFromTheHook() {
    TwoCells t;
    ScriptedHook hook;
    ChartExportDialog dlg(&t.chart, hook);
    dlg.setPictureSize(QSize(160, 120));
    QTemporaryDir dir;

    // The dialog names the format's type and leaves the start to the hook; an answer without
    // an extension gets the format's.
    dlg.setFormat(ChartExportDialog::Gif);
    hook.files = {dir.filePath(QStringLiteral("plaatje"))};
    dlg.saveClicked();
    QCOMPARE(hook.fileAsks.size(), std::size_t(1));
    QVERIFY(hook.fileAsks[0].save);
    QVERIFY(hook.fileAsks[0].request.start.isEmpty());
    QCOMPARE(hook.fileAsks[0].request.pattern, QStringLiteral("*.gif"));
    QCOMPARE(QImage(dir.filePath(QStringLiteral("plaatje.gif"))).size(), QSize(160, 120));
    QVERIFY(hook.warnings.isEmpty());

    // A file that cannot be written is said through the hook.
    dlg.setFormat(ChartExportDialog::Bitmap);
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.bmp"));
    hook.files = {nowhere};
    dlg.saveClicked();
    QCOMPARE(hook.fileAsks.back().request.pattern, QStringLiteral("*.bmp"));
    QCOMPARE(hook.warnings.size(), 1);
    QVERIFY(hook.warnings[0].contains(nowhere));

    // Cancelled: nothing asked beyond the file.
    hook.files = {std::nullopt};
    dlg.saveClicked();
    QCOMPARE(hook.warnings.size(), 1);
  }
};

QTEST_MAIN(ChartTest)
#include "chart_test.moc"
