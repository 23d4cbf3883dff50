#include "ui/report/shown_report.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

#include "report/report_builder.h"

namespace caldon {

namespace {

// The report's font and tab stops, as its rich-text file has them.
constexpr int kFontPoints = 10;
constexpr int kDefaultTabTwips = 720;
// The grey box of a picture that cannot be shown, when the picture gives no size of its own.
constexpr QSize kBoxSize(160, 120);
// The box image is drawn at most this large; the text document scales it to the picture's size.
constexpr int kMaxBoxPixels = 1200;

const QString kPicturePrefix = QStringLiteral("picture:");

QString Q(const std::string &text) { return QString::fromStdString(text); }

std::string Utf8(const QString &text) { return text.toStdString(); }

// The size a picture is shown at, in pixels.
QSizeF DisplaySize(const ReportPicture &picture) {
  QSizeF size(double(picture.widthTwips) / kPictureTwipsPerPixel,
              double(picture.heightTwips) / kPictureTwipsPerPixel);
  if (size.width() <= 0 || size.height() <= 0)
    size = QSizeF(picture.widthPixels, picture.heightPixels);
  if (size.width() <= 0 || size.height() <= 0) size = QSizeF(kBoxSize);
  return size;
}

QImage PlaceholderBox(const ReportPicture &picture) {
  const QSizeF shown = DisplaySize(picture);
  const QSize size(std::clamp(int(std::lround(shown.width())), 1, kMaxBoxPixels),
                   std::clamp(int(std::lround(shown.height())), 1, kMaxBoxPixels));
  QImage box(size, QImage::Format_RGB32);
  box.fill(QColor(235, 235, 235));
  QPainter painter(&box);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(box.rect().adjusted(0, 0, -1, -1));
  const QString name =
      picture.form == ReportPicture::Form::Png ? QStringLiteral("png") : Q(picture.keptType);
  painter.drawText(box.rect(), Qt::AlignCenter | Qt::TextWordWrap, name);
  return box;
}

void InsertTable(QTextCursor &cursor, const ReportTable &table) {
  int columns = 1;
  for (const auto &row : table.rows) columns = std::max(columns, int(row.size()));
  // Without borders, as the report's file has its tables.
  QTextTableFormat format;
  format.setBorder(0);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
  format.setCellSpacing(0);
  format.setCellPadding(2);
  // Across the text's width, less a little: the text document rounds each column up to whole
  // pixels, and a table of many columns at the full width would come out a few pixels wider
  // than the box.
  format.setWidth(QTextLength(QTextLength::PercentageLength, 99));
  const int rows = int(table.rows.size());
  QTextTable *shown = cursor.insertTable(rows, columns, format);
  for (int r = 0; r < rows; ++r) {
    const auto &row = table.rows[std::size_t(r)];
    for (int c = 0; c < int(row.size()); ++c)
      shown->cellAt(r, c).firstCursorPosition().insertText(Q(row[std::size_t(c)]));
  }
  // A row with fewer cells than the table: its last cell spans the rest.
  for (int r = 0; r < rows; ++r) {
    const int n = int(table.rows[std::size_t(r)].size());
    if (n < columns) shown->mergeCells(r, n - 1, 1, columns - n + 1);
  }
}

// The text of a block, with its line breaks as "\n" and images left out.
QString BlockText(const QTextBlock &block) {
  QString text = block.text();
  text.remove(QChar::ObjectReplacementCharacter);
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

ReportTable ReadTable(const QTextTable &table) {
  ReportTable read;
  for (int r = 0; r < table.rows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < table.columns(); ++c) {
      const QTextTableCell cell = table.cellAt(r, c);
      // A cell spanning several columns or rows counts once, where it starts.
      if (cell.column() != c || cell.row() != r) continue;
      QString text;
      for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        if (!block.isValid()) continue;
        if (it != cell.begin()) text += QLatin1Char('\n');
        text += BlockText(block);
      }
      row.push_back(Utf8(text));
    }
    read.rows.push_back(std::move(row));
  }
  return read;
}

} // namespace

QImage ShownReport::ImageOf(const ReportPicture &picture) {
  if (picture.form == ReportPicture::Form::Png) {
    QImage image;
    if (image.loadFromData(reinterpret_cast<const uchar *>(picture.data.data()),
                           int(picture.data.size()), "PNG"))
      return image;
  }
  return PlaceholderBox(picture);
}

void ShownReport::KeepImage(std::string png, QImage image) {
  images_.insert_or_assign(std::move(png), std::move(image));
}

QImage ShownReport::imageFor(const ReportPicture &picture) {
  if (picture.form != ReportPicture::Form::Png) return ImageOf(picture);
  const auto kept = images_.find(picture.data);
  if (kept != images_.end()) return kept->second;
  QImage image = ImageOf(picture);
  images_.emplace(picture.data, image);
  return image;
}

void ShownReport::Show(const ReportDocument &report, QTextDocument &text) {
  pictures_.clear();
  // The images of this report only are kept past it.
  std::map<std::string, QImage> kept = std::move(images_);
  images_.clear();
  for (const ReportBlock &block : report.Blocks()) {
    if (block.kind != ReportBlock::Kind::Picture || block.picture.form != ReportPicture::Form::Png)
      continue;
    const auto found = kept.find(block.picture.data);
    if (found != kept.end()) images_.insert(kept.extract(found));
  }
  text.setUndoRedoEnabled(false); // showing a report is not an edit to undo
  text.clear();
  text.setDefaultFont(QFont(QStringLiteral("Arial"), kFontPoints));
  QTextOption option = text.defaultTextOption();
  option.setTabStopDistance(double(kDefaultTabTwips) / kPictureTwipsPerPixel);
  text.setDefaultTextOption(option);

  QTextCursor cursor(&text);
  cursor.beginEditBlock();
  // A table goes in after the paragraph before it; the text document keeps an empty paragraph
  // after every table, where the next block of the report goes.
  bool paragraphFree = true;
  for (const ReportBlock &block : report.Blocks()) {
    if (block.kind == ReportBlock::Kind::Table) {
      InsertTable(cursor, block.table);
      cursor.movePosition(QTextCursor::End);
      paragraphFree = true;
      continue;
    }
    if (!paragraphFree) cursor.insertBlock();
    paragraphFree = false;
    if (block.kind == ReportBlock::Kind::Line) {
      cursor.insertText(Q(block.text));
      continue;
    }
    const QString name = kPicturePrefix + QString::number(pictures_.size());
    pictures_.push_back(block.picture);
    text.addResource(QTextDocument::ImageResource, QUrl(name), imageFor(block.picture));
    const QSizeF size = DisplaySize(block.picture);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    cursor.insertImage(format);
  }
  cursor.endEditBlock();
  text.setUndoRedoEnabled(true);
  text.setModified(false);
}

ReportDocument ShownReport::Read(const QTextDocument &text) const {
  ReportDocument read;

  auto pictureOf = [&](const QTextImageFormat &format) -> std::optional<ReportPicture> {
    const QString name = format.name();
    if (name.startsWith(kPicturePrefix)) {
      bool ok = false;
      const qsizetype n = name.mid(kPicturePrefix.size()).toLongLong(&ok);
      if (ok && n >= 0 && std::size_t(n) < pictures_.size()) return pictures_[std::size_t(n)];
    }
    // An image that came in with a paste: stored as a PNG picture at the size it is shown.
    const QVariant resource = text.resource(QTextDocument::ImageResource, QUrl(name));
    QImage image = resource.value<QImage>();
    if (image.isNull()) image = resource.value<QPixmap>().toImage();
    if (image.isNull()) return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    const double w = format.width() > 0 ? format.width() : image.width();
    const double h = format.height() > 0 ? format.height() : image.height();
    return ReportPicture::FromPng(png.toStdString(), int(std::lround(w * kPictureTwipsPerPixel)),
                                  int(std::lround(h * kPictureTwipsPerPixel)));
  };

  auto readBlock = [&](const QTextBlock &block) {
    QString line;
    bool pictures = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      if (!format.isImageFormat()) {
        line += fragment.text();
        continue;
      }
      // A fragment of equal images holds one replacement character for each.
      for (QChar ch : fragment.text()) {
        if (ch != QChar::ObjectReplacementCharacter) continue;
        if (!line.isEmpty()) read.AppendLine(Utf8(line.replace(QChar::LineSeparator, '\n')));
        line.clear();
        if (auto picture = pictureOf(format.toImageFormat())) read.AddPicture(std::move(*picture));
        pictures = true;
      }
    }
    if (!pictures || !line.isEmpty())
      read.AppendLine(Utf8(line.replace(QChar::LineSeparator, QLatin1Char('\n'))));
  };

  // Frames other than tables (they come with pasted text) give their paragraphs.
  auto readFrame = [&](const QTextFrame &frame, auto &self) -> void {
    bool afterTable = false;
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
      if (const QTextFrame *child = it.currentFrame()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
          read.AddTable(ReadTable(*table));
          afterTable = true;
        } else {
          self(*child, self);
          afterTable = false;
        }
        continue;
      }
      const QTextBlock block = it.currentBlock();
      if (!block.isValid()) continue;
      const bool last = &frame == text.rootFrame() && block == text.lastBlock();
      if (afterTable && last && block.length() <= 1) continue;
      afterTable = false;
      readBlock(block);
    }
  };
  readFrame(*text.rootFrame(), readFrame);
  return read;
}

} // namespace caldon
