// Pictures of a chart in files and on paper, and the chart template.

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QTextStream>
#include <map>

#include "ui/chart/chart_widget.h"
#include "ui/chart/gif_writer.h"
#include "ui/chart/save_file.h"
#include "ui/chart/wmf_writer.h"

namespace caldon {

namespace {

QSize exportSize(const QSize &asked, const QSize &widget) {
  // A valid, non-empty request wins, and each side is capped at 8000 on its own, so 10000×500
  // becomes 8000×500. Otherwise the widget's own size is used. If the widget has no area yet, the
  // size is 480×360.
  if (asked.isValid() && !asked.isEmpty()) return asked.boundedTo(QSize(8000, 8000));
  return widget.isEmpty() ? QSize(480, 360) : widget;
}

bool writeImage(const QImage &img, const QString &path, const char *format, int quality) {
  return writeThroughSaveFile(path, [&](QIODevice &file) {
    QImageWriter w(&file, format);
    // A negative quality, as the bitmap path passes, leaves the writer's default quality in place.
    if (quality >= 0) w.setQuality(quality);
    return w.write(img);
  });
}

} // namespace

bool ChartWidget::saveMetafile(const QString &path, const QSize &size) {
  // Each side is capped at 30000. The request is already capped at 8000, so this limit only
  // reaches the widget-size fallback.
  const QSize s = exportSize(size, this->size()).boundedTo(QSize(30000, 30000));
  WmfDevice dev(s);
  {
    QPainter p(&dev);
    // When the painter cannot begin on the metafile device, nothing is drawn and nothing is saved.
    if (!p.isActive()) return false;
    // The painter lives in its own scope so that it ends, and painting finishes, before the device
    // is saved.
    renderChart(p, QRect(QPoint(0, 0), s), ChartRenderOptions{false});
  }
  return dev.save(path);
}

bool ChartWidget::saveBitmap(const QString &path, const QSize &size) {
  // Full colour, 24 bits per pixel.
  return writeImage(toImage(exportSize(size, this->size())).convertToFormat(QImage::Format_RGB888),
                    path, "bmp", -1);
}

bool ChartWidget::saveJpeg(const QString &path, const QSize &size, int quality) {
  // Quality is forced into 1..100, so 0 becomes 1 and 150 becomes 100. The image is converted to
  // RGB32 first, which drops any alpha before JPEG encoding.
  return writeImage(toImage(exportSize(size, this->size())).convertToFormat(QImage::Format_RGB32),
                    path, "jpg", std::clamp(quality, 1, 100));
}

bool ChartWidget::saveGif(const QString &path, const QSize &size) {
  // The image goes to writeGif in the format toImage returns, with no conversion here.
  return writeGif(toImage(exportSize(size, this->size())), path);
}

void ChartWidget::print(QPrinter *printer) {
  if (!printer) return;
  QPainter p(printer);
  if (!p.isActive()) return;
  // Printing ignores any export size and uses the widget size, or 480×360 when the widget is
  // empty.
  const QSize s = size().isEmpty() ? QSize(480, 360) : size();
  const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
  // One factor for both axes keeps the chart's proportions and fits the tighter page dimension. A
  // 4800×6600 px paint rect and a 480×360 chart give min(10, 18.33) = 10, so the chart covers
  // 4800×3600 device pixels from the painter's origin.
  const double scale = std::min(page.width() / s.width(), page.height() / s.height());
  p.scale(scale, scale);
  renderChart(p, QRect(QPoint(0, 0), s), ChartRenderOptions{false});
}

// ---- Template ----
//
// A keyed text file of sections ([Panel], [Header], [Legend], [Walls], [View3D],
// [Series], [BottomAxis], [LeftAxis], [RightAxis], [DepthAxis]) under a first
// section [CaldonChart] that carries the format version. Numbers use ".".

namespace {

using Section = std::map<QString, QString>;
using Sections = std::map<QString, Section>;

// These exact "1"/"0" strings are the only values Reader::flag accepts back.
QString b2s(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

QString bevelName(BevelStyle s) {
  switch (s) {
    case BevelStyle::Lowered: return QStringLiteral("Lowered");
    case BevelStyle::Raised: return QStringLiteral("Raised");
    // Any other bevel value is saved as "None", so it reloads as None.
    default: return QStringLiteral("None");
  }
}

BevelStyle bevelOf(const QString &s, BevelStyle def) {
  if (s == QLatin1String("Lowered")) return BevelStyle::Lowered;
  if (s == QLatin1String("Raised")) return BevelStyle::Raised;
  if (s == QLatin1String("None")) return BevelStyle::None;
  return def;
}

QString penStyleName(Qt::PenStyle s) {
  switch (s) {
    case Qt::DashLine: return QStringLiteral("Dash");
    case Qt::DotLine: return QStringLiteral("Dot");
    case Qt::DashDotLine: return QStringLiteral("DashDot");
    // Pen styles other than dash, dot and dash-dot, such as NoPen or DashDotDotLine, are saved as
    // "Solid" and reload as a solid line.
    default: return QStringLiteral("Solid");
  }
}

Qt::PenStyle penStyleOf(const QString &s, Qt::PenStyle def) {
  if (s == QLatin1String("Dash")) return Qt::DashLine;
  if (s == QLatin1String("Dot")) return Qt::DotLine;
  if (s == QLatin1String("DashDot")) return Qt::DashDotLine;
  if (s == QLatin1String("Solid")) return Qt::SolidLine;
  // An unknown or empty name returns the caller's current style. Reader::pen passes an empty
  // string when the key is missing.
  return def;
}

// Keys are the prefix plus a fixed suffix, so prefix "Title" yields TitleFont, TitleSize,
// TitleBold, TitleItalic and TitleColor. QColor::name gives #rrggbb, so alpha is not stored.
void putText(Section &s, const QString &prefix, const ChartTextStyle &t) {
  s[prefix + QStringLiteral("Font")] = t.family;
  s[prefix + QStringLiteral("Size")] = QString::number(t.pixelSize);
  s[prefix + QStringLiteral("Bold")] = b2s(t.bold);
  s[prefix + QStringLiteral("Italic")] = b2s(t.italic);
  s[prefix + QStringLiteral("Color")] = t.color.name();
}

void putPen(Section &s, const QString &prefix, const ChartPen &p) {
  s[prefix + QStringLiteral("Visible")] = b2s(p.visible);
  s[prefix + QStringLiteral("Color")] = p.color.name();
  s[prefix + QStringLiteral("Width")] = QString::number(p.width);
  s[prefix + QStringLiteral("Style")] = penStyleName(p.style);
}

// Readers keep the current value when a key is missing or unreadable.
struct Reader {
  // A null section stands for a section absent from the file. has() is then false, and every read
  // returns its default.
  const Section *sec;
  bool has(const QString &k) const { return sec && sec->count(k); }
  QString str(const QString &k, const QString &def) const { return has(k) ? sec->at(k) : def; }
  bool flag(const QString &k, bool def) const {
    if (!has(k)) return def;
    const QString v = sec->at(k).trimmed();
    // Only "1" or "0", after trimming, change the flag. Text such as "true" keeps the default.
    return v == QLatin1String("1") ? true : v == QLatin1String("0") ? false : def;
  }
  int num(const QString &k, int def) const {
    bool ok = false;
    // A missing key, an empty value or a non-integer such as "12.5" leaves ok false, so the
    // default is returned.
    const int v = has(k) ? sec->at(k).trimmed().toInt(&ok) : 0;
    return ok ? v : def;
  }
  QColor color(const QString &k, const QColor &def) const {
    // A missing key gives an invalid QColor, as does text QColor cannot parse. In both cases the
    // current colour is kept.
    const QColor c = has(k) ? QColor(sec->at(k).trimmed()) : QColor();
    return c.isValid() ? c : def;
  }
  ChartTextStyle text(const QString &prefix, ChartTextStyle t) const {
    t.family = str(prefix + QStringLiteral("Font"), t.family).trimmed();
    // Font size read from a file is forced into 4..72 px, even when the key is missing and the
    // current size is used.
    t.pixelSize = std::clamp(num(prefix + QStringLiteral("Size"), t.pixelSize), 4, 72);
    t.bold = flag(prefix + QStringLiteral("Bold"), t.bold);
    t.italic = flag(prefix + QStringLiteral("Italic"), t.italic);
    t.color = color(prefix + QStringLiteral("Color"), t.color);
    return t;
  }
  ChartPen pen(const QString &prefix, ChartPen p) const {
    p.visible = flag(prefix + QStringLiteral("Visible"), p.visible);
    p.color = color(prefix + QStringLiteral("Color"), p.color);
    // Pen width from a file is forced into 1..20.
    p.width = std::clamp(num(prefix + QStringLiteral("Width"), p.width), 1, 20);
    p.style = penStyleOf(str(prefix + QStringLiteral("Style"), QString()), p.style);
    return p;
  }
};

// The same index k selects both the section name and m_axes[k], on save and on import, so this
// order must match the axes' order.
const char *const kAxisSections[4] = {"BottomAxis", "LeftAxis", "RightAxis", "DepthAxis"};
// The LegendAlignment value cast to int indexes this table on save. On import, the matching index
// is cast back, so the order must follow the enum.
const char *const kLegendAlign[4] = {"Right", "Left", "Top", "Bottom"};

} // namespace

bool ChartWidget::saveTemplate(const QString &path) const {
  Sections all;
  // Import refuses files without this section. The version value itself is not read back.
  all[QStringLiteral("CaldonChart")][QStringLiteral("Version")] = QStringLiteral("1");

  Section &panel = all[QStringLiteral("Panel")];
  panel[QStringLiteral("Color")] = m_panel.color().name();
  panel[QStringLiteral("BevelOuter")] = bevelName(m_panel.bevelOuter());
  panel[QStringLiteral("BevelInner")] = bevelName(m_panel.bevelInner());
  panel[QStringLiteral("BevelWidth")] = QString::number(m_panel.bevelWidth());

  Section &header = all[QStringLiteral("Header")];
  header[QStringLiteral("Visible")] = b2s(m_header.isVisible());
  putText(header, QStringLiteral("Text"), m_header.style());

  Section &legend = all[QStringLiteral("Legend")];
  legend[QStringLiteral("Visible")] = b2s(m_legend.isVisible());
  legend[QStringLiteral("Alignment")] =
      QString::fromLatin1(kLegendAlign[static_cast<int>(m_legend.alignment())]);
  legend[QStringLiteral("Color")] = m_legend.color().name();
  legend[QStringLiteral("Frame")] = b2s(m_legend.frameVisible());
  putText(legend, QStringLiteral("Text"), m_legend.style());

  Section &walls = all[QStringLiteral("Walls")];
  walls[QStringLiteral("Visible")] = b2s(m_walls.isVisible());
  walls[QStringLiteral("Color")] = m_walls.color().name();
  walls[QStringLiteral("Transparent")] = b2s(m_walls.isTransparent());

  Section &v = all[QStringLiteral("View3D")];
  v[QStringLiteral("Enabled")] = b2s(m_view.enabled);
  v[QStringLiteral("Orthogonal")] = b2s(m_view.orthogonal);
  v[QStringLiteral("Depth")] = QString::number(m_view.depthPercent);
  v[QStringLiteral("Rotation")] = QString::number(m_view.rotation);
  v[QStringLiteral("Elevation")] = QString::number(m_view.elevation);
  v[QStringLiteral("Perspective")] = QString::number(m_view.perspective);
  v[QStringLiteral("HorizOffset")] = QString::number(m_view.horizOffset);
  v[QStringLiteral("VertOffset")] = QString::number(m_view.vertOffset);
  v[QStringLiteral("Zoom")] = QString::number(m_view.zoom);
  v[QStringLiteral("ZoomText")] = b2s(m_view.zoomText);

  Section &ser = all[QStringLiteral("Series")];
  QStringList colors;
  for (const QColor &c : m_palette) colors << c.name();
  // Palette colours are joined with commas. Import splits them again, skipping empty and
  // unparsable entries.
  ser[QStringLiteral("Colors")] = colors.join(QLatin1Char(','));
  ser[QStringLiteral("LineWidth")] = QString::number(m_defaultLineWidth);

  for (int k = 0; k < 4; ++k) {
    const ChartAxis &a = m_axes[k];
    Section &s = all[QString::fromLatin1(kAxisSections[k])];
    s[QStringLiteral("Visible")] = b2s(a.isVisible());
    putPen(s, QStringLiteral("Axis"), a.axisPen());
    putPen(s, QStringLiteral("Grid"), a.gridPen());
    s[QStringLiteral("LabelsVisible")] = b2s(a.labelsVisible());
    s[QStringLiteral("LabelDecimals")] = QString::number(a.labelDecimals());
    putText(s, QStringLiteral("Labels"), a.labelsStyle());
    s[QStringLiteral("TitleVisible")] = b2s(a.isTitleVisible());
    putText(s, QStringLiteral("Title"), a.titleStyle());
  }

  // Sections are written in this fixed order, with the marker section first, rather than the map's
  // alphabetical order. Keys inside a section still come out in std::map key order.
  const QStringList order = {
      QStringLiteral("CaldonChart"), QStringLiteral("Panel"),      QStringLiteral("Header"),
      QStringLiteral("Legend"),      QStringLiteral("Walls"),      QStringLiteral("View3D"),
      QStringLiteral("Series"),      QStringLiteral("BottomAxis"), QStringLiteral("LeftAxis"),
      QStringLiteral("RightAxis"),   QStringLiteral("DepthAxis")};
  return writeThroughSaveFile(path, [&](QIODevice &f) {
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &name : order) {
      out << '[' << name << "]\n";
      for (const auto &[key, value] : all[name]) out << key << '=' << value << '\n';
      out << '\n';
    }
    out.flush();
    // Success needs the stream to report no error after the flush. The result of
    // writeThroughSaveFile then decides the return value.
    return out.status() == QTextStream::Ok;
  });
}

bool ChartWidget::importTemplate(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  Sections all;
  QString current;
  while (!in.atEnd()) {
    const QString line = in.readLine().trimmed();
    // Blank lines and lines starting with ';' are treated as comments.
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // "[ Panel ]" becomes "Panel". A repeated section name merges into the earlier one, and a
      // repeated key keeps the later value.
      current = line.mid(1, line.size() - 2).trimmed();
      // Creating the entry records a section even when it has no keys, so an empty [CaldonChart]
      // still passes the check below.
      all[current];
      continue;
    }
    const int eq = line.indexOf(QLatin1Char('='));
    // Lines with no '=' or with '=' first, and key lines before any section header, are ignored.
    if (eq <= 0 || current.isEmpty()) continue;
    // Only the key is trimmed. The value is stored raw after '='; flag, num and color trim it when
    // reading, but str does not.
    all[current][line.left(eq).trimmed()] = line.mid(eq + 1);
  }
  // A file without the marker section returns false before any setting is touched, so the chart is
  // unchanged.
  if (!all.count(QStringLiteral("CaldonChart"))) return false;
  auto sec = [&](const char *name) {
    // A missing section gives a Reader with no section, so every setting in it keeps its current
    // value.
    return Reader{all.count(QString::fromLatin1(name)) ? &all[QString::fromLatin1(name)] : nullptr};
  };

  const Reader panel = sec("Panel");
  m_panel.setColor(panel.color(QStringLiteral("Color"), m_panel.color()));
  m_panel.setBevelOuter(
      bevelOf(panel.str(QStringLiteral("BevelOuter"), QString()), m_panel.bevelOuter()));
  m_panel.setBevelInner(
      bevelOf(panel.str(QStringLiteral("BevelInner"), QString()), m_panel.bevelInner()));
  // setBevelWidth clamps whatever is read here into 1..10.
  m_panel.setBevelWidth(panel.num(QStringLiteral("BevelWidth"), m_panel.bevelWidth()));

  const Reader header = sec("Header");
  m_header.setVisible(header.flag(QStringLiteral("Visible"), m_header.isVisible()));
  m_header.setStyle(header.text(QStringLiteral("Text"), m_header.style()));

  const Reader legend = sec("Legend");
  m_legend.setVisible(legend.flag(QStringLiteral("Visible"), m_legend.isVisible()));
  const QString align = legend.str(QStringLiteral("Alignment"), QString());
  // An alignment name matching none of the table entries leaves the current alignment in place.
  for (int k = 0; k < 4; ++k)
    if (align == QLatin1String(kLegendAlign[k]))
      m_legend.setAlignment(static_cast<LegendAlignment>(k));
  m_legend.setColor(legend.color(QStringLiteral("Color"), m_legend.color()));
  m_legend.setFrameVisible(legend.flag(QStringLiteral("Frame"), m_legend.frameVisible()));
  m_legend.setStyle(legend.text(QStringLiteral("Text"), m_legend.style()));

  const Reader walls = sec("Walls");
  m_walls.setVisible(walls.flag(QStringLiteral("Visible"), m_walls.isVisible()));
  m_walls.setColor(walls.color(QStringLiteral("Color"), m_walls.color()));
  m_walls.setTransparent(walls.flag(QStringLiteral("Transparent"), m_walls.isTransparent()));

  const Reader v = sec("View3D");
  // The view settings are edited on a copy and applied with a single setView3D call.
  View3DSettings view = m_view;
  view.enabled = v.flag(QStringLiteral("Enabled"), view.enabled);
  view.orthogonal = v.flag(QStringLiteral("Orthogonal"), view.orthogonal);
  view.depthPercent = v.num(QStringLiteral("Depth"), view.depthPercent);
  // Rotation is wrapped into 0..359 even for negative input: -30 gives (-30 + 360) % 360 = 330,
  // and 725 gives 5.
  view.rotation = ((v.num(QStringLiteral("Rotation"), view.rotation) % 360) + 360) % 360;
  view.elevation = ((v.num(QStringLiteral("Elevation"), view.elevation) % 360) + 360) % 360;
  // Perspective from a file is forced into 0..100. Depth, offsets and zoom are taken as read.
  view.perspective = std::clamp(v.num(QStringLiteral("Perspective"), view.perspective), 0, 100);
  view.horizOffset = v.num(QStringLiteral("HorizOffset"), view.horizOffset);
  view.vertOffset = v.num(QStringLiteral("VertOffset"), view.vertOffset);
  view.zoom = v.num(QStringLiteral("Zoom"), view.zoom);
  view.zoomText = v.flag(QStringLiteral("ZoomText"), view.zoomText);
  setView3D(view);

  const Reader ser = sec("Series");
  // The palette is replaced only when a Colors key exists. A present key whose entries are all
  // empty or invalid passes an empty palette.
  if (ser.has(QStringLiteral("Colors"))) {
    QVector<QColor> pal;
    for (const QString &c :
         ser.str(QStringLiteral("Colors"), QString()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const QColor col(c.trimmed());
      if (col.isValid()) pal << col;
    }
    setSeriesPalette(pal);
  }
  setDefaultLineWidth(ser.num(QStringLiteral("LineWidth"), m_defaultLineWidth));

  for (int k = 0; k < 4; ++k) {
    const Reader s = sec(kAxisSections[k]);
    ChartAxis &a = m_axes[k];
    a.setVisible(s.flag(QStringLiteral("Visible"), a.isVisible()));
    a.setAxisPen(s.pen(QStringLiteral("Axis"), a.axisPen()));
    a.setGridPen(s.pen(QStringLiteral("Grid"), a.gridPen()));
    a.setLabelsVisible(s.flag(QStringLiteral("LabelsVisible"), a.labelsVisible()));
    // setLabelDecimals turns any negative value into -1 and caps the rest at 10.
    a.setLabelDecimals(s.num(QStringLiteral("LabelDecimals"), a.labelDecimals()));
    a.setLabelsStyle(s.text(QStringLiteral("Labels"), a.labelsStyle()));
    a.setTitleVisible(s.flag(QStringLiteral("TitleVisible"), a.isTitleVisible()));
    a.setTitleStyle(s.text(QStringLiteral("Title"), a.titleStyle()));
  }
  invalidate();
  return true;
}

} // namespace caldon
