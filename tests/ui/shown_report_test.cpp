// The report as the report page shows it, and what the page reads back after the user's edits.
#include <QtTest>

#include <QBuffer>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include "report/report_document.h"
#include "ui/report/report_page.h"
#include "ui/report/shown_report.h"

using namespace caldon;

namespace {

std::string Png(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

ReportPicture PngPicture(int w, int h, QColor colour, int widthTwips, int heightTwips) {
  return *ReportPicture::FromPng(Png(w, h, colour), widthTwips, heightTwips);
}

ReportPicture KeptPicture() {
  ReportPicture p;
  p.form = ReportPicture::Form::Kept;
  p.keptType = "wmetafile8";
  p.data = "{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal1500\\pichgoal750 0100090000}";
  p.widthTwips = 1500;
  p.heightTwips = 750;
  return p;
}

// A report with what the sections write: the empty first line, lines with columns and
// characters beyond Latin-1, blank lines, a placeholder, tables (one with a short row and cells
// holding TABs and line breaks), a PNG picture, a kept picture, a PNG picture whose image is
// damaged, and a table at the very end.
ReportDocument Sample() {
  ReportDocument doc;
  doc.AddReportLine("PROJECT INFO");
  doc.AddReportLine("Name:\tDefault.kel");
  doc.AddReportLine("Temperatuur \xC2\xB0"
                    "C \xE2\x82\xAC \xCE\xB1");
  doc.AddReportLine(" ");
  doc.AddReportLine("[Tgraph]");
  doc.AddTable({{{"Time", "Tmin", "Tmax"},
                 {"[min]",
                  "[\xC2\xB0"
                  "C]",
                  "[\xC2\xB0"
                  "C]"},
                 {"0", "20,0", "20,0"},
                 {"note spanning"},
                 {"a\tb", "two\nlines", ""}}});
  doc.AddPicture(PngPicture(40, 20, Qt::red, 8000, 4000));
  doc.AddReportLine("after the picture");
  doc.AddPicture(KeptPicture());
  doc.AddPicture(PngPicture(30, 30, Qt::blue, 450, 450));
  doc.AddPicture(PngPicture(30, 30, Qt::blue, 450, 450)); // two equal pictures side by side
  std::string damaged = Png(10, 10, Qt::green);
  damaged.resize(damaged.size() - 20);
  doc.AddPicture(*ReportPicture::FromPng(damaged, 600, 600));
  doc.AddReportLine("");
  doc.AddTable({{{"last", "table"}}});
  return doc;
}

struct Shown {
  QTextDocument text;
  ShownReport shown;
  explicit Shown(const ReportDocument &doc) { shown.Show(doc, text); }
};

std::vector<QTextImageFormat> Images(const QTextDocument &text) {
  std::vector<QTextImageFormat> images;
  for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat())
        for (int i = 0; i < it.fragment().length(); ++i)
          images.push_back(it.fragment().charFormat().toImageFormat());
  return images;
}

QTextCursor CursorAtText(QTextDocument &text, const QString &find) {
  QTextCursor c = text.find(find);
  return c;
}

} // namespace

class ShownReportTest : public QObject {
  Q_OBJECT
private slots:
  void readsBackWhatItShows() {
    const ReportDocument doc = Sample();
    Shown s(doc);
    QVERIFY(!s.text.isModified());
    QCOMPARE(QString::fromStdString(s.shown.Read(s.text).Dump()),
             QString::fromStdString(doc.Dump()));
    // Showing again replaces the content.
    s.shown.Show(doc, s.text);
    QCOMPARE(s.shown.Read(s.text), doc);
  }

  void showsTextTablesAndPicturesAtTheirSizes() {
    Shown s(Sample());
    const QString plain = s.text.toPlainText();
    QVERIFY(plain.startsWith(QStringLiteral("\nPROJECT INFO\nName:\tDefault.kel\n")));
    QVERIFY(plain.contains(QString::fromUtf8("Temperatuur \xC2\xB0"
                                             "C \xE2\x82\xAC \xCE\xB1")));
    int tables = 0;
    for (auto it = s.text.rootFrame()->begin(); !it.atEnd(); ++it)
      if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
        ++tables;
        if (tables == 1) {
          QCOMPARE(table->rows(), 5);
          QCOMPARE(table->columns(), 3);
          QCOMPARE(table->cellAt(3, 0).columnSpan(), 3); // the short row spans the table
          QCOMPARE(table->cellAt(2, 1).firstCursorPosition().block().text(),
                   QStringLiteral("20,0"));
        }
      }
    QCOMPARE(tables, 2);

    const auto images = Images(s.text);
    QCOMPARE(images.size(), std::size_t(5));
    // 15 twips to a pixel.
    QCOMPARE(images[0].width(), 8000.0 / 15);
    QCOMPARE(images[0].height(), 4000.0 / 15);
    QCOMPARE(images[1].width(), 100.0);
    QCOMPARE(images[1].height(), 50.0);
    QCOMPARE(images[2].width(), 30.0);
    const QImage png =
        s.text.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    QCOMPARE(png.size(), QSize(40, 20));
    QCOMPARE(png.pixelColor(5, 5), QColor(Qt::red));
    // A picture that cannot be shown is a grey box of its size.
    const QImage box =
        s.text.resource(QTextDocument::ImageResource, QUrl(images[1].name())).value<QImage>();
    QCOMPARE(box.size(), QSize(100, 50));
    QCOMPARE(box.pixelColor(50, 5), QColor(235, 235, 235));
    const QImage damaged =
        s.text.resource(QTextDocument::ImageResource, QUrl(images[4].name())).value<QImage>();
    QCOMPARE(damaged.size(), QSize(40, 40));
  }

  // A chart picture's image handed over with its bytes is shown as it was drawn: the same
  // pixels as the bytes give, and the report keeps the bytes themselves.
  void aKeptImageIsShownForItsBytes() {
    QImage drawn(60, 30, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    {
      QPainter painter(&drawn);
      painter.setPen(Qt::blue);
      painter.drawLine(0, 0, 59, 29);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(drawn.save(&buffer, "PNG"));
    ReportDocument doc;
    doc.AddReportLine("before");
    doc.AddPicture(*ReportPicture::FromPng(bytes.toStdString(), 900, 450));

    ShownReport shown;
    QTextDocument text;
    shown.KeepImage(bytes.toStdString(), drawn);
    shown.Show(doc, text);
    const auto images = Images(text);
    QCOMPARE(images.size(), std::size_t(1));
    const QImage image =
        text.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
             QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_RGB32));
    QCOMPARE(shown.Read(text), doc);
    // Shown again, without the image handed over again, it looks the same.
    QTextDocument again;
    shown.Show(doc, again);
    const QImage second =
        again.resource(QTextDocument::ImageResource, QUrl(Images(again)[0].name())).value<QImage>();
    QCOMPARE(second.convertToFormat(QImage::Format_RGB32),
             image.convertToFormat(QImage::Format_RGB32));
  }

  void editsAreReadWithThePicturesUnchanged() {
    const ReportDocument doc = Sample();
    Shown s(doc);
    // The user types into a line, adds a paragraph, edits a cell and deletes a picture's line.
    QTextCursor c = CursorAtText(s.text, QStringLiteral("PROJECT INFO"));
    QVERIFY(!c.isNull());
    c.insertText(QStringLiteral("PROJECT OVERVIEW"));
    c = CursorAtText(s.text, QStringLiteral("after the picture"));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral("\nmy own note"));
    c = CursorAtText(s.text, QStringLiteral("20,0"));
    c.insertText(QStringLiteral("19,5"));
    QVERIFY(s.text.isModified());

    ReportDocument expected;
    expected.AddReportLine("PROJECT OVERVIEW");
    bool replacedCell = false;
    for (std::size_t i = 2; i < doc.Blocks().size(); ++i) {
      ReportBlock b = doc.Blocks()[i];
      switch (b.kind) {
        case ReportBlock::Kind::Line:
          expected.AppendLine(b.text);
          if (b.text == "after the picture") expected.AppendLine("my own note");
          break;
        case ReportBlock::Kind::Table:
          if (!replacedCell) b.table.rows[2][1] = "19,5";
          replacedCell = true;
          expected.AddTable(b.table);
          break;
        case ReportBlock::Kind::Picture: expected.AddPicture(b.picture); break;
      }
    }
    const ReportDocument read = s.shown.Read(s.text);
    QCOMPARE(QString::fromStdString(read.Dump()), QString::fromStdString(expected.Dump()));
    QCOMPARE(read, expected); // every picture byte for byte
  }

  void aCopiedPictureAndAPastedImageAreKept() {
    ReportDocument doc;
    doc.AddReportLine("text");
    doc.AddPicture(PngPicture(8, 8, Qt::red, 120, 120));
    Shown s(doc);
    // The picture copied in front of the text, and an image from elsewhere after it.
    QTextCursor c(&s.text);
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    const QTextDocumentFragment picture = c.selection();
    c = CursorAtText(s.text, QStringLiteral("text"));
    c.setPosition(c.selectionStart());
    c.insertFragment(picture);
    QImage pasted(12, 6, QImage::Format_RGB32);
    pasted.fill(Qt::yellow);
    s.text.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted.png")), pasted);
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertImage(QStringLiteral("pasted.png"));

    const ReportDocument read = s.shown.Read(s.text);
    QCOMPARE(read.Blocks().size(), std::size_t(5));
    QCOMPARE(read.Blocks()[0].text, std::string());
    QCOMPARE(read.Blocks()[1].picture, doc.Blocks()[2].picture);
    QCOMPARE(read.Blocks()[2].text, std::string("text"));
    const ReportPicture &added = read.Blocks()[3].picture;
    QCOMPARE(added.form, ReportPicture::Form::Png);
    QCOMPARE(added.widthPixels, 12);
    QCOMPARE(added.widthTwips, 12 * 15);
    QCOMPARE(added.heightTwips, 6 * 15);
    QCOMPARE(read.Blocks()[4].picture, doc.Blocks()[2].picture);
  }

  void decimalMarkOfTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("mark");
    QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands) << ',';
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << '.';
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ',';
    QTest::newRow("C") << QLocale::c() << '.';
  }
  void decimalMarkOfTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(char, mark);
    QCOMPARE(DecimalMarkOf(locale), mark);
  }

  void tablesFitTheWidthOfTheBox() {
    // Tables span the text's width; the rounding of their columns must not make the report a
    // pixel wider than its box, or the box shows a horizontal scroll bar for nothing.
    ReportDocument doc;
    doc.AddReportLine("ProductHeat balance");
    for (int columns = 2; columns <= 13; ++columns) {
      std::vector<std::vector<std::string>> rows(3);
      for (int c = 0; c < columns; ++c) {
        rows[0].push_back("T" + std::to_string(c));
        rows[1].push_back("[kJ]");
        rows[2].push_back("-" + std::to_string(c) + ",25");
      }
      doc.AddTable({rows});
    }
    for (int width = 400; width < 2000; width += 23) {
      QTextEdit edit;
      edit.resize(width, 400);
      edit.show();
      ShownReport shown;
      shown.Show(doc, *edit.document());
      QCoreApplication::processEvents();
      QVERIFY2(edit.horizontalScrollBar()->maximum() == 0, qPrintable(QString::number(width)));
    }
  }

  void aMarkBeyondOneByteFallsBackToThePoint() {
    // Arabic as written in Egypt and Persian use a decimal separator outside ASCII.
    int checked = 0;
    for (const QLocale &locale :
         {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Persian, QLocale::Iran)}) {
      const QString mark = locale.decimalPoint();
      if (mark.size() == 1 && mark[0].unicode() < 0x80) continue;
      QCOMPARE(DecimalMarkOf(locale), '.');
      ++checked;
    }
    if (checked == 0) QSKIP("this Qt gives no locale with a decimal mark beyond ASCII");
  }
};

QTEST_MAIN(ShownReportTest)
#include "shown_report_test.moc"
