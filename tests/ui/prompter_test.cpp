// The program's prompter: answers of its message boxes and its file filters; and the scripted
// prompter the window tests rely on.
#include <QtTest>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "tests/ui/scripted_prompter.h"
#include "ui/kit/prompted_chart_hook.h"
#include "ui/kit/qt_prompter.h"
#include "ui/kit/window_prompter.h"

using namespace caldon;

// Registers both enums with Qt's meta-type system, so that QTest::addColumn and QFETCH can carry
// them in data rows.
Q_DECLARE_METATYPE(caldon::PromptButtons)
Q_DECLARE_METATYPE(caldon::PromptAnswer)

class PrompterTest : public QObject {
  Q_OBJECT
private slots:
  void fileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    // The text before the bar is shown and the pattern after it is used; here the text already
    // names its pattern, so it is shown unchanged.
    QTest::newRow("one") << "Caldon project (*.kel)|*.kel"
                         << "Caldon project (*.kel)";
    // Each text and pattern pair becomes one Qt filter, with pairs joined by ";;"; the expected
    // result also puts a space before the parenthesis that "Binary products(*.ele)" lacks.
    QTest::newRow("two") << "KEL products (*.pdx)|*.pdx|Binary products(*.ele)|*.ele"
                         << "KEL products (*.pdx);;Binary products (*.ele)";
    // The text names no pattern, so the patterns are added in parentheses, and their ";" separator
    // becomes a space: "*.txt;*.csv" gives "(*.txt *.csv)".
    QTest::newRow("pattern not in the text") << "Logger files|*.txt;*.csv"
                                             << "Logger files (*.txt *.csv)";
  }
  void fileFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QCOMPARE(QtFileFilter(filter), qt);
  }

  // A name chosen in a save dialog without an extension takes that of the filter chosen; any
  // other name stays as chosen.
  void aNameWithoutExtensionTakesTheChosenFilters_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("saved");
    // Four filters, so the chosen index is valid only from 0 to 3; the row with index 4 relies on
    // this.
    const QString pictures =
        QStringLiteral("Windows Meta File (*.wmf)|*.wmf|Bitmap file (*.bmp)|"
                       "*.bmp|JPEG image (*.jpg)|*.jpg|GIF image (*.gif)|*.gif");
    QTest::newRow("first filter") << "/d/Report/Default" << pictures << 0
                                  << "/d/Report/Default.wmf";
    QTest::newRow("last filter") << "/d/Report/Default" << pictures << 3 << "/d/Report/Default.gif";
    QTest::newRow("its own extension") << "/d/Default.bmp" << pictures << 0 << "/d/Default.bmp";
    QTest::newRow("another extension") << "/d/Default.png" << pictures << 0 << "/d/Default.png";
    // Only the last part of the path counts: the point in "v1.2" is no extension, so filter 1 adds
    // ".bmp".
    QTest::newRow("a point in a folder") << "/d/v1.2/graph" << pictures << 1 << "/d/v1.2/graph.bmp";
    // Backslashes also separate folders, so "d.1" is a folder and filter 2 adds ".jpg".
    QTest::newRow("a Windows folder") << "C:\\d.1\\graph" << pictures << 2 << "C:\\d.1\\graph.jpg";
    // With several patterns, the first one's extension is taken: ".pdx", not ".ele".
    QTest::newRow("two patterns") << "/d/blok"
                                  << "Products|*.pdx;*.ele" << 0 << "/d/blok.pdx";
    // "*.*" gives no usable extension, so the name stays bare.
    QTest::newRow("any file") << "/d/blok"
                              << "All files|*.*" << 0 << "/d/blok";
    // Index 4 is past the last filter, so nothing is added.
    QTest::newRow("no such filter") << "/d/blok" << pictures << 4 << "/d/blok";
    QTest::newRow("no filter") << "/d/blok" << QString() << 0 << "/d/blok";
  }
  void aNameWithoutExtensionTakesTheChosenFilters() {
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(int, chosen);
    QFETCH(QString, saved);
    QCOMPARE(WithFilterExtension(path, filter, chosen), saved);
  }

  void messageAnswers_data() {
    QTest::addColumn<PromptButtons>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::newRow("OK by Enter") << PromptButtons::Ok << int(Qt::Key_Return) << PromptAnswer::Ok;
    QTest::newRow("Yes is the default")
        << PromptButtons::YesNo << int(Qt::Key_Return) << PromptAnswer::Yes;
    QTest::newRow("Escape is No") << PromptButtons::YesNo << int(Qt::Key_Escape)
                                  << PromptAnswer::No;
    QTest::newRow("Escape is Cancel")
        << PromptButtons::YesNoCancel << int(Qt::Key_Escape) << PromptAnswer::Cancel;
    QTest::newRow("OK or Cancel") << PromptButtons::OkCancel << int(Qt::Key_Escape)
                                  << PromptAnswer::Cancel;
  }
  void messageAnswers() {
    QFETCH(PromptButtons, buttons);
    QFETCH(int, key);
    QFETCH(PromptAnswer, answer);
    // message() runs a modal box and blocks until it closes, so the key must be sent from inside
    // that box's event loop.
    QtPrompter prompter;
    QString shownText;
    QString shownTitle;
    // A zero-delay timer fires only once message() has entered the box's loop; QTRY_VERIFY then
    // waits for the box to become the active modal widget before reading its text and pressing the
    // key.
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(QApplication::activeModalWidget());
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      QVERIFY(box);
      shownText = box->text();
      shownTitle = box->windowTitle();
      QTest::keyClick(box, Qt::Key(key));
    });
    // The text holds markup, a backslash and a newline; the check afterwards requires all three to
    // reach the box unchanged.
    const PromptAnswer got =
        prompter.message(nullptr, QStringLiteral("<b>C:\\data</b>\nsecond line"),
                         QStringLiteral("Caldon"), PromptIcon::Question, buttons);
    QCOMPARE(got, answer);
    QCOMPARE(shownText, QStringLiteral("<b>C:\\data</b>\nsecond line"));
    QCOMPARE(shownTitle, QStringLiteral("Caldon"));
  }

  void messageTextIsShownAsTyped() {
    // A path or a typed value that looks like markup is shown, not interpreted.
    QtPrompter prompter;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
      QTRY_VERIFY(QApplication::activeModalWidget());
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      format = box->textFormat();
      // Accepting closes the box, so message() can return and the format read here can be checked.
      box->accept();
    });
    prompter.message(nullptr, QStringLiteral("<i>x</i>"), QString(), PromptIcon::None,
                     PromptButtons::Ok);
    QCOMPARE(format, Qt::PlainText);
  }

  void scriptedPrompterKeepsItsScript() {
    test::ScriptedPrompter p;
    // Replies are queued by kind: the message reply answers the message, and the file reply
    // answers openFile, in the order they are asked.
    p.replyMessage(PromptAnswer::Yes);
    p.replyFile(QStringLiteral("/tmp/a.kel"));
    QCOMPARE(p.message(nullptr, QStringLiteral("Save?"), QString(), PromptIcon::Question,
                       PromptButtons::YesNo),
             PromptAnswer::Yes);
    FileRequest request;
    request.title = QStringLiteral("Open");
    QCOMPARE(p.openFile(nullptr, request), std::optional<QString>(QStringLiteral("/tmp/a.kel")));
    QVERIFY(p.problems().isEmpty());
    // An unscripted question is answered No and reported; a box with only OK needs no reply.
    QCOMPARE(p.message(nullptr, QString(), QString(), PromptIcon::None, PromptButtons::Ok),
             PromptAnswer::Ok);
    QVERIFY(p.problems().isEmpty());
    QCOMPARE(p.message(nullptr, QString(), QString(), PromptIcon::None, PromptButtons::YesNo),
             PromptAnswer::No);
    QCOMPARE(p.problems().size(), 1);
    // Four calls are recorded: the two scripted ones, the box with only OK, and the unscripted
    // Yes/No question.
    QCOMPARE(int(p.calls().size()), 4);
    // A reply of the wrong kind is not used for the request.
    p.clear();
    p.replyFolder(QStringLiteral("/tmp"));
    QCOMPARE(p.saveFile(nullptr, request), std::nullopt);
    // Two rather than three: clear() also emptied the problem reported earlier.
    QCOMPARE(p.problems().size(), 2); // the unscripted save and the unused folder reply
  }

  // The window's prompter gives every message LF line breaks, whatever the data model used.
  void windowPrompterBreaksLinesWithLf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Each CR LF pair becomes one LF. A lone CR becomes an LF, and an LF is kept, so
    // "a\r\n\r\nb\rc\n" gives "a\n\nb\nc\n".
    QTest::newRow("CR LF") << "Overwrite C:\\a.prx?\r\nSure?"
                           << "Overwrite C:\\a.prx?\nSure?";
    QTest::newRow("CR alone") << "one\rtwo\r"
                              << "one\ntwo\n";
    QTest::newRow("LF kept") << "one\ntwo"
                             << "one\ntwo";
    QTest::newRow("mixed") << "a\r\n\r\nb\rc\n"
                           << "a\n\nb\nc\n";
  }
  void windowPrompterBreaksLinesWithLf() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    test::ScriptedPrompter inner;
    // WindowPrompter forwards to the inner prompter. The checks after the call require only the
    // text to change, with the title, icon and buttons passed on as given.
    WindowPrompter p(inner);
    inner.replyMessage(PromptAnswer::Yes);
    QCOMPARE(
        p.message(nullptr, text, QStringLiteral("T"), PromptIcon::Warning, PromptButtons::YesNo),
        PromptAnswer::Yes);
    QCOMPARE(int(inner.calls().size()), 1);
    QCOMPARE(inner.calls()[0].text, shown);
    QCOMPARE(inner.calls()[0].title, QStringLiteral("T"));
    QCOMPARE(inner.calls()[0].icon, PromptIcon::Warning);
    QCOMPARE(inner.calls()[0].buttons, PromptButtons::YesNo);
    QVERIFY(inner.problems().isEmpty());
  }

  // Once the program has ended nothing is asked: a box gets the answer that changes nothing
  // and a file dialog nothing.
  void windowPrompterAsksNothingOnceTheProgramHasEnded() {
    test::ScriptedPrompter inner;
    bool ended = false;
    // The callable is read at each request, not once, so setting the flag after the first openFile
    // changes every later answer.
    WindowPrompter p(inner, [&] { return ended; });
    FileRequest request;
    inner.replyFile(QStringLiteral("/tmp/a.prx"));
    QCOMPARE(p.openFile(nullptr, request), std::optional<QString>(QStringLiteral("/tmp/a.prx")));
    ended = true;
    // The answer that changes nothing: OK where it is the only button, otherwise Cancel where
    // offered, otherwise No.
    const struct {
      PromptButtons buttons;
      PromptAnswer answer;
    } cases[] = {{PromptButtons::Ok, PromptAnswer::Ok},
                 {PromptButtons::OkCancel, PromptAnswer::Cancel},
                 {PromptButtons::YesNo, PromptAnswer::No},
                 {PromptButtons::YesNoCancel, PromptAnswer::Cancel}};
    for (const auto &c : cases)
      QCOMPARE(
          p.message(nullptr, QStringLiteral("Save?"), QString(), PromptIcon::Question, c.buttons),
          c.answer);
    QCOMPARE(p.openFile(nullptr, request), std::nullopt);
    QCOMPARE(p.saveFile(nullptr, request), std::nullopt);
    // Once the program has ended, no request reaches the inner prompter, so none of its script is
    // used or reported.
    QCOMPARE(int(inner.calls().size()), 1); // only the open file before the end
    QVERIFY(inner.problems().isEmpty());
  }

  // The chart dialogs' hook asks through the prompter: files with the chart's type as the
  // filter, from the file proposed or else from the start folder; colours; warnings.
  void chartHookAsksThroughThePrompter() {
    test::ScriptedPrompter prompter;
    // The start folder is given as a callable, used only when a request proposes no file.
    PromptedChartHook hook(prompter, [] { return QStringLiteral("/data/KORkel Data/"); });
    prompter.replyFile(QStringLiteral("/data/picture.gif"));
    // The four fields are title, proposed file, filter text and pattern. With no file proposed,
    // the request gets the start folder, as checked further down.
    QCOMPARE(hook.saveFile(nullptr, {QStringLiteral("Export"), QString(),
                                     QStringLiteral("GIF image"), QStringLiteral("*.gif")}),
             std::optional<QString>(QStringLiteral("/data/picture.gif")));
    prompter.replyFile(std::nullopt);
    // A proposed file is passed on as the file name, and the folder is left empty.
    QCOMPARE(hook.openFile(nullptr, {QStringLiteral("Editor"), QStringLiteral("/t/graph.tee"),
                                     QStringLiteral("Chart template"), QStringLiteral("*.tee")}),
             std::nullopt);
    // A colour reply answers chooseColor; red is only the starting colour, and the scripted reply
    // replaces it.
    prompter.replyColour(QColor(1, 2, 3));
    QCOMPARE(hook.chooseColor(nullptr, Qt::red), std::optional<QColor>(QColor(1, 2, 3)));
    // warn() becomes an OK-only message with the Warning icon, the title and text kept in place.
    hook.warn(nullptr, QStringLiteral("Export"), QStringLiteral("Not written."));

    const auto &calls = prompter.calls();
    QCOMPARE(int(calls.size()), 4);
    QCOMPARE(calls[0].kind, test::ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(calls[0].file.title, QStringLiteral("Export"));
    QCOMPARE(calls[0].file.folder, QStringLiteral("/data/KORkel Data/"));
    QVERIFY(calls[0].file.fileName.isEmpty());
    // Save requests from the hook ask before overwriting an existing file.
    QVERIFY(calls[0].file.confirmOverwrite);
    // The request keeps the filter in its bar form; converting it shows it holds the chart type's
    // text and pattern.
    QCOMPARE(QtFileFilter(calls[0].file.filter), QStringLiteral("GIF image (*.gif)"));
    QCOMPARE(calls[1].kind, test::ScriptedPrompter::Kind::OpenFile);
    QCOMPARE(calls[1].file.fileName, QStringLiteral("/t/graph.tee"));
    QVERIFY(calls[1].file.folder.isEmpty());
    QCOMPARE(QtFileFilter(calls[1].file.filter), QStringLiteral("Chart template (*.tee)"));
    QCOMPARE(calls[2].kind, test::ScriptedPrompter::Kind::Colour);
    QCOMPARE(calls[3].kind, test::ScriptedPrompter::Kind::Message);
    QCOMPARE(calls[3].text, QStringLiteral("Not written."));
    QCOMPARE(calls[3].title, QStringLiteral("Export"));
    QCOMPARE(calls[3].icon, PromptIcon::Warning);
    QCOMPARE(calls[3].buttons, PromptButtons::Ok);
    QVERIFY(prompter.problems().isEmpty());
  }
};

// QTEST_MAIN creates the application object that the message boxes and the timer need.
QTEST_MAIN(PrompterTest)
#include "prompter_test.moc"
