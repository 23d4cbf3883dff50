#include "ui/chart/wmf_writer.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/chart/save_file.h"

namespace caldon {

namespace {

// Record functions.
constexpr quint16 META_EOF = 0x0000;
constexpr quint16 META_SETBKMODE = 0x0102;
constexpr quint16 META_SETMAPMODE = 0x0103;
constexpr quint16 META_SETPOLYFILLMODE = 0x0106;
constexpr quint16 META_SETTEXTALIGN = 0x012E;
constexpr quint16 META_SELECTOBJECT = 0x012D;
constexpr quint16 META_DELETEOBJECT = 0x01F0;
constexpr quint16 META_SETTEXTCOLOR = 0x0209;
constexpr quint16 META_SETWINDOWORG = 0x020B;
constexpr quint16 META_SETWINDOWEXT = 0x020C;
constexpr quint16 META_CREATEPENINDIRECT = 0x02FA;
constexpr quint16 META_CREATEFONTINDIRECT = 0x02FB;
constexpr quint16 META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr quint16 META_POLYGON = 0x0324;
constexpr quint16 META_POLYLINE = 0x0325;
constexpr quint16 META_POLYPOLYGON = 0x0538;
constexpr quint16 META_EXTTEXTOUT = 0x0A32;
constexpr quint16 META_STRETCHDIB = 0x0F43;

constexpr quint16 MM_ANISOTROPIC = 8;
constexpr quint16 TRANSPARENT = 1;
constexpr quint16 ALTERNATE = 1, WINDING = 2;
constexpr quint16 TA_BASELINE = 24;

quint32 colorRef(const QColor &c) {
  return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
         (static_cast<quint32>(c.blue()) << 16);
}

// Little-endian words and double words, as the metafile stores them.
void putWord(QByteArray &b, quint16 v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>(v >> 8));
}
void putDword(QByteArray &b, quint32 v) {
  putWord(b, static_cast<quint16>(v & 0xFFFF));
  putWord(b, static_cast<quint16>(v >> 16));
}

qint16 coord(double v) { return static_cast<qint16>(std::clamp(std::lround(v), -32000L, 32000L)); }

// Clipping of polygons (Sutherland-Hodgman) and segments (Liang-Barsky) to a rectangle.
QPolygonF clipPolygon(const QPolygonF &in, const QRectF &r) {
  QPolygonF poly = in;
  for (int edge = 0; edge < 4 && !poly.isEmpty(); ++edge) {
    auto inside = [&](const QPointF &p) {
      switch (edge) {
        case 0: return p.x() >= r.left();
        case 1: return p.x() <= r.right();
        case 2: return p.y() >= r.top();
        default: return p.y() <= r.bottom();
      }
    };
    auto cross = [&](const QPointF &a, const QPointF &b) {
      double t;
      switch (edge) {
        case 0: t = (r.left() - a.x()) / (b.x() - a.x()); break;
        case 1: t = (r.right() - a.x()) / (b.x() - a.x()); break;
        case 2: t = (r.top() - a.y()) / (b.y() - a.y()); break;
        default: t = (r.bottom() - a.y()) / (b.y() - a.y()); break;
      }
      return a + (b - a) * t;
    };
    QPolygonF out;
    for (int i = 0; i < poly.size(); ++i) {
      const QPointF cur = poly[i], prev = poly[(i + poly.size() - 1) % poly.size()];
      const bool ci = inside(cur), pi = inside(prev);
      if (ci) {
        if (!pi) out << cross(prev, cur);
        out << cur;
      } else if (pi) {
        out << cross(prev, cur);
      }
    }
    poly = out;
  }
  return poly;
}

bool clipSegment(QPointF &a, QPointF &b, const QRectF &r) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const QPointF a0 = a;
  a = a0 + QPointF(dx, dy) * t0;
  b = a0 + QPointF(dx, dy) * t1;
  return true;
}

} // namespace

class WmfPaintEngine : public QPaintEngine {
public:
  explicit WmfPaintEngine(const QSize &size)
      : QPaintEngine(PrimitiveTransform | PainterPaths | PixmapTransform | PatternBrush),
        m_size(size) {}

  bool begin(QPaintDevice *) override {
    m_body.clear();
    m_maxRecord = 3;
    m_used.clear();
    m_maxObjects = 0;
    m_pen = m_brush = m_font = -1;
    m_penKey.clear();
    m_brushKey.clear();
    m_fontKey.clear();
    m_textColor = QColor();
    record(META_SETMAPMODE, {MM_ANISOTROPIC});
    record(META_SETWINDOWORG, {0, 0});
    record(META_SETWINDOWEXT,
           {static_cast<quint16>(m_size.height()), static_cast<quint16>(m_size.width())});
    record(META_SETBKMODE, {TRANSPARENT});
    record(META_SETTEXTALIGN, {TA_BASELINE});
    m_fillMode = ALTERNATE;
    record(META_SETPOLYFILLMODE, {ALTERNATE});
    return true;
  }

  bool end() override {
    record(META_EOF, {});
    QByteArray out;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    const quint16 words[10] = {0xCDD7,
                               0x9AC6,
                               0,
                               0,
                               0,
                               static_cast<quint16>(m_size.width()),
                               static_cast<quint16>(m_size.height()),
                               96,
                               0,
                               0};
    quint16 sum = 0;
    for (quint16 w : words) {
      putWord(out, w);
      sum ^= w;
    }
    putWord(out, sum);
    // Standard header.
    const quint32 totalWords = 9 + static_cast<quint32>(m_body.size() / 2);
    putWord(out, 1);
    putWord(out, 9);
    putWord(out, 0x0300);
    putDword(out, totalWords);
    putWord(out, static_cast<quint16>(std::max(m_maxObjects, 1)));
    putDword(out, m_maxRecord);
    putWord(out, 0);
    out.append(m_body);
    m_result = out;
    return true;
  }

  Type type() const override { return static_cast<Type>(QPaintEngine::User + 31); }

  void updateState(const QPaintEngineState &st) override {
    const DirtyFlags f = st.state();
    if (f & DirtyPen) m_qpen = st.pen();
    if (f & DirtyBrush) m_qbrush = st.brush();
    if (f & DirtyFont) m_qfont = st.font();
    if (f & DirtyTransform) m_transform = st.transform();
    if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
      if (!st.isClipEnabled() || st.clipOperation() == Qt::NoClip) {
        m_clip = QRectF();
      } else {
        QRectF r = (f & DirtyClipPath) ? st.clipPath().boundingRect()
                                       : QRectF(st.clipRegion().boundingRect());
        r = m_transform.mapRect(r);
        m_clip = (st.clipOperation() == Qt::IntersectClip && !m_clip.isNull())
                     ? m_clip.intersected(r)
                     : r;
        if (m_clip.isNull()) m_clip = QRectF(0, 0, 0.001, 0.001);
      }
    }
  }

  void drawRects(const QRectF *rects, int n) override {
    for (int i = 0; i < n; ++i) {
      const QRectF &r = rects[i];
      drawShape(m_transform.map(QPolygonF(r)), true);
    }
  }

  void drawLines(const QLineF *lines, int n) override {
    for (int i = 0; i < n; ++i) {
      QPolygonF pl;
      pl << m_transform.map(lines[i].p1()) << m_transform.map(lines[i].p2());
      strokePolyline(pl);
    }
  }

  void drawPolygon(const QPointF *points, int n, PolygonDrawMode mode) override {
    QPolygonF poly;
    poly.reserve(n);
    for (int i = 0; i < n; ++i) poly << m_transform.map(points[i]);
    if (mode == PolylineMode) {
      strokePolyline(poly);
      return;
    }
    setFillMode(mode == WindingMode ? WINDING : ALTERNATE);
    drawShape(poly, true);
  }

  void drawPath(const QPainterPath &path) override {
    const QPainterPath p = m_transform.map(path);
    if (m_qbrush.style() != Qt::NoBrush) {
      const QList<QPolygonF> fills = p.toFillPolygons();
      setFillMode(p.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE);
      for (const QPolygonF &poly : fills) drawShape(poly, false);
    }
    if (m_qpen.style() != Qt::NoPen)
      for (const QPolygonF &poly : p.toSubpathPolygons()) strokePolyline(poly);
  }

  void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                 Qt::ImageConversionFlags) override {
    const QImage img = image.copy(sr.toRect()).convertToFormat(QImage::Format_RGB888);
    if (img.isNull()) return;
    const QRectF dst = m_transform.mapRect(r);
    const int w = img.width(), h = img.height();
    const int stride = (w * 3 + 3) & ~3;
    QByteArray rec;
    putDword(rec, 0x00CC0020); // SRCCOPY
    putWord(rec, 0);           // DIB_RGB_COLORS
    putWord(rec, static_cast<quint16>(h));
    putWord(rec, static_cast<quint16>(w));
    putWord(rec, 0);
    putWord(rec, 0);
    putWord(rec, static_cast<quint16>(coord(dst.height())));
    putWord(rec, static_cast<quint16>(coord(dst.width())));
    putWord(rec, static_cast<quint16>(coord(dst.top())));
    putWord(rec, static_cast<quint16>(coord(dst.left())));
    // BITMAPINFOHEADER and bottom-up BGR rows.
    putDword(rec, 40);
    putDword(rec, static_cast<quint32>(w));
    putDword(rec, static_cast<quint32>(h));
    putWord(rec, 1);
    putWord(rec, 24);
    putDword(rec, 0);
    putDword(rec, static_cast<quint32>(stride * h));
    putDword(rec, 3780);
    putDword(rec, 3780);
    putDword(rec, 0);
    putDword(rec, 0);
    for (int y = h - 1; y >= 0; --y) {
      const uchar *line = img.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        rec.append(static_cast<char>(line[3 * x + 2]));
        rec.append(static_cast<char>(line[3 * x + 1]));
        rec.append(static_cast<char>(line[3 * x]));
      }
      for (int pad = w * 3; pad < stride; ++pad) rec.append('\0');
    }
    rawRecord(META_STRETCHDIB, rec);
  }

  void drawTextItem(const QPointF &p, const QTextItem &ti) override {
    const QString text = ti.text();
    if (text.isEmpty()) return;
    const QPointF at = m_transform.map(p);
    if (!m_clip.isNull() && !m_clip.adjusted(-2, -2, 2, 2).contains(at)) return;
    const QFont f = ti.font();
    const double scale = std::sqrt(std::fabs(m_transform.determinant()));
    double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0;
    px *= scale > 0 ? scale : 1.0;
    const double angle = std::atan2(m_transform.m12(), m_transform.m11()) * 180.0 / M_PI;
    selectFont(f, static_cast<int>(std::lround(px)), static_cast<int>(std::lround(-angle * 10)));
    const QColor c = m_qpen.color();
    if (c != m_textColor) {
      m_textColor = c;
      const quint32 ref = colorRef(c);
      record(META_SETTEXTCOLOR,
             {static_cast<quint16>(ref & 0xFFFF), static_cast<quint16>(ref >> 16)});
    }
    QByteArray bytes = text.toLatin1();
    QByteArray rec;
    putWord(rec, static_cast<quint16>(coord(at.y())));
    putWord(rec, static_cast<quint16>(coord(at.x())));
    putWord(rec, static_cast<quint16>(bytes.size()));
    putWord(rec, 0);
    if (bytes.size() % 2) bytes.append('\0');
    rec.append(bytes);
    rawRecord(META_EXTTEXTOUT, rec);
  }

  QByteArray result() const { return m_result; }

private:
  void rawRecord(quint16 function, const QByteArray &params) {
    const quint32 words = 3 + static_cast<quint32>((params.size() + 1) / 2);
    putDword(m_body, words);
    putWord(m_body, function);
    m_body.append(params);
    if (params.size() % 2) m_body.append('\0');
    m_maxRecord = std::max(m_maxRecord, words);
  }

  void record(quint16 function, std::initializer_list<quint16> params) {
    QByteArray b;
    for (quint16 v : params) putWord(b, v);
    rawRecord(function, b);
  }

  int allocObject() {
    auto it = std::find(m_used.begin(), m_used.end(), false);
    int idx;
    if (it == m_used.end()) {
      m_used.push_back(true);
      idx = static_cast<int>(m_used.size()) - 1;
    } else {
      *it = true;
      idx = static_cast<int>(it - m_used.begin());
    }
    m_maxObjects = std::max(m_maxObjects, static_cast<int>(m_used.size()));
    return idx;
  }

  // Creates an object, selects it and deletes the one it replaces.
  void replaceObject(int &handle, quint16 createFn, const QByteArray &params) {
    const int idx = allocObject();
    rawRecord(createFn, params);
    record(META_SELECTOBJECT, {static_cast<quint16>(idx)});
    if (handle >= 0) {
      record(META_DELETEOBJECT, {static_cast<quint16>(handle)});
      m_used[static_cast<size_t>(handle)] = false;
    }
    handle = idx;
  }

  void selectPen(bool nullPen) {
    QPen pen = m_qpen;
    if (nullPen) pen = QPen(Qt::NoPen);
    quint16 style = 0;
    switch (pen.style()) {
      case Qt::NoPen: style = 5; break;
      case Qt::DashLine: style = 1; break;
      case Qt::DotLine: style = 2; break;
      case Qt::DashDotLine: style = 3; break;
      case Qt::DashDotDotLine: style = 4; break;
      default: style = 0; break;
    }
    const double scale = std::sqrt(std::fabs(m_transform.determinant()));
    const int width = pen.isCosmetic()
                          ? std::max(1, pen.width())
                          : std::max(1, static_cast<int>(std::lround(pen.widthF() * scale)));
    const quint32 ref = colorRef(pen.color());
    const QString key = QStringLiteral("%1/%2/%3").arg(style).arg(width).arg(ref);
    if (key == m_penKey && m_pen >= 0) return;
    m_penKey = key;
    QByteArray b;
    putWord(b, style);
    putWord(b, static_cast<quint16>(width));
    putWord(b, 0);
    putWord(b, static_cast<quint16>(ref & 0xFFFF));
    putWord(b, static_cast<quint16>(ref >> 16));
    replaceObject(m_pen, META_CREATEPENINDIRECT, b);
  }

  void selectBrush(bool nullBrush) {
    quint16 style = 0, hatch = 0;
    QColor color = m_qbrush.color();
    switch (nullBrush ? Qt::NoBrush : m_qbrush.style()) {
      case Qt::NoBrush: style = 1; break;
      case Qt::HorPattern:
        style = 2;
        hatch = 0;
        break;
      case Qt::VerPattern:
        style = 2;
        hatch = 1;
        break;
      case Qt::FDiagPattern:
        style = 2;
        hatch = 2;
        break;
      case Qt::BDiagPattern:
        style = 2;
        hatch = 3;
        break;
      case Qt::CrossPattern:
        style = 2;
        hatch = 4;
        break;
      case Qt::DiagCrossPattern:
        style = 2;
        hatch = 5;
        break;
      default: style = 0; break; // solid; other patterns as their colour
    }
    const quint32 ref = colorRef(color);
    const QString key = QStringLiteral("%1/%2/%3").arg(style).arg(hatch).arg(ref);
    if (key == m_brushKey && m_brush >= 0) return;
    m_brushKey = key;
    QByteArray b;
    putWord(b, style);
    putWord(b, static_cast<quint16>(ref & 0xFFFF));
    putWord(b, static_cast<quint16>(ref >> 16));
    putWord(b, hatch);
    replaceObject(m_brush, META_CREATEBRUSHINDIRECT, b);
  }

  void selectFont(const QFont &f, int pixelHeight, int escapement) {
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(f.family())
                            .arg(pixelHeight)
                            .arg(escapement)
                            .arg(f.bold())
                            .arg(f.italic());
    if (key == m_fontKey && m_font >= 0) return;
    m_fontKey = key;
    QByteArray b;
    putWord(b, static_cast<quint16>(
                   static_cast<qint16>(-std::max(1, pixelHeight)))); // character height
    putWord(b, 0);
    putWord(b, static_cast<quint16>(static_cast<qint16>(escapement)));
    putWord(b, static_cast<quint16>(static_cast<qint16>(escapement)));
    putWord(b, f.bold() ? 700 : 400);
    b.append(static_cast<char>(f.italic() ? 1 : 0));
    b.append('\0'); // underline
    b.append('\0'); // strike out
    b.append('\0'); // ANSI character set
    b.append('\0');
    b.append('\0');
    b.append('\0');
    b.append('\0');
    QByteArray face = f.family().toLatin1().left(31);
    face.append(QByteArray(32 - face.size(), '\0'));
    b.append(face);
    replaceObject(m_font, META_CREATEFONTINDIRECT, b);
  }

  void setFillMode(quint16 mode) {
    if (mode == m_fillMode) return;
    m_fillMode = mode;
    record(META_SETPOLYFILLMODE, {mode});
  }

  void points(QByteArray &b, const QPolygonF &poly) {
    for (const QPointF &pt : poly) {
      putWord(b, static_cast<quint16>(coord(pt.x())));
      putWord(b, static_cast<quint16>(coord(pt.y())));
    }
  }

  void polygonRecord(const QPolygonF &poly) {
    QByteArray b;
    const quint16 n = static_cast<quint16>(poly.size());
    putWord(b, n);
    points(b, poly);
    rawRecord(META_POLYGON, b);
  }

  // Fills (and with `outline` strokes) a polygon in device coordinates.
  void drawShape(const QPolygonF &poly, bool outline) {
    if (poly.size() < 2) return;
    const bool fill = m_qbrush.style() != Qt::NoBrush;
    const bool stroke = outline && m_qpen.style() != Qt::NoPen;
    if (!fill && !stroke) return;
    const bool inside = m_clip.isNull() || m_clip.contains(poly.boundingRect());
    if (inside) {
      selectPen(!stroke);
      selectBrush(!fill);
      polygonRecord(poly);
      return;
    }
    if (fill) {
      const QPolygonF clipped = clipPolygon(poly, m_clip);
      if (clipped.size() >= 3) {
        selectPen(true);
        selectBrush(false);
        polygonRecord(clipped);
      }
    }
    if (stroke) {
      QPolygonF closed = poly;
      closed << poly.first();
      strokePolyline(closed);
    }
  }

  void strokePolyline(const QPolygonF &line) {
    if (line.size() < 2 || m_qpen.style() == Qt::NoPen) return;
    std::vector<QPolygonF> pieces;
    if (m_clip.isNull() || m_clip.contains(line.boundingRect())) {
      pieces.push_back(line);
    } else {
      QPolygonF cur;
      for (int i = 0; i + 1 < line.size(); ++i) {
        QPointF a = line[i], b = line[i + 1];
        if (!clipSegment(a, b, m_clip)) {
          if (cur.size() >= 2) pieces.push_back(cur);
          cur.clear();
          continue;
        }
        if (cur.isEmpty() || cur.last() != a) {
          if (cur.size() >= 2) pieces.push_back(cur);
          cur.clear();
          cur << a;
        }
        cur << b;
      }
      if (cur.size() >= 2) pieces.push_back(cur);
    }
    if (pieces.empty()) return;
    selectPen(false);
    for (const QPolygonF &piece : pieces) {
      QByteArray b;
      const quint16 n = static_cast<quint16>(piece.size());
      putWord(b, n);
      points(b, piece);
      rawRecord(META_POLYLINE, b);
    }
  }

  QSize m_size;
  QByteArray m_body, m_result;
  quint32 m_maxRecord = 3;
  std::vector<bool> m_used;
  int m_maxObjects = 0;
  int m_pen = -1, m_brush = -1, m_font = -1;
  QString m_penKey, m_brushKey, m_fontKey;
  QColor m_textColor;
  quint16 m_fillMode = ALTERNATE;
  QPen m_qpen;
  QBrush m_qbrush;
  QFont m_qfont;
  QTransform m_transform;
  QRectF m_clip;
};

WmfDevice::WmfDevice(const QSize &size)
    : m_size(size), m_engine(std::make_unique<WmfPaintEngine>(size)) {}
WmfDevice::~WmfDevice() = default;

QPaintEngine *WmfDevice::paintEngine() const { return m_engine.get(); }

QByteArray WmfDevice::data() const { return m_engine->result(); }

bool WmfDevice::save(const QString &path) const {
  const QByteArray d = data();
  if (d.isEmpty()) return false;
  return writeThroughSaveFile(path, [&d](QIODevice &f) { return f.write(d) == d.size(); });
}

int WmfDevice::metric(PaintDeviceMetric m) const {
  switch (m) {
    case PdmWidth: return m_size.width();
    case PdmHeight: return m_size.height();
    case PdmWidthMM: return static_cast<int>(std::lround(m_size.width() * 25.4 / 96.0));
    case PdmHeightMM: return static_cast<int>(std::lround(m_size.height() * 25.4 / 96.0));
    case PdmNumColors: return 0xFFFFFF;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default: return 0;
  }
}

} // namespace caldon
