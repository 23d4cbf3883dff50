// The jar editions' process dialogs: the open-process dialog, the heat-transfer dialog and the
// measured-profile graph, alone and on the road of the new-process command.
#include <QtTest>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <memory>

#include "model/app_state.h"
#include "model/measured_profile.h"
#include "model/paths.h"
#include "tests/ui/program_fixture.h"
#include "ui/chart/chart_widget.h"
#include "ui/process/heat_transfer_dialog.h"
#include "ui/process/open_process_dialog.h"
#include "ui/process/process_page.h"
#include "ui/process/track_graph_dialog.h"

using namespace caldon;
using caldon::test::ProgramFixture;

namespace {

// The Mopkel edition started with the build's program folder, on the process page.
struct Fixture : ProgramFixture {
  Fixture() {
    if (!window->Form_Load(environment("MOPkel"))) qFatal("start-up failed");
    window->show();
    window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    prompter.clear();
    state.Program.ProcesChanged = false;
  }
  ProcessPage &page() { return window->pages().process(); }
  std::string logger() {
    return FindNoCase(state.Paths.Datapath, kProcesFolder) + "/Tarvo meting pot 370 ml.txt";
  }
  QString message(int n) { return QString::fromStdString(state.Program.Lang.Message[n]); }
  QStringList shown() {
    QStringList texts;
    for (const auto &m : prompter.messages()) texts << m.text;
    return texts;
  }
  // The dialogs the page shows are run by `run`, one after the other.
  std::vector<std::function<int(QDialog &)>> runs;
  int ran = 0;
  void script() {
    page().setDialogRunner([this](QDialog &d) {
      if (ran >= static_cast<int>(runs.size())) return static_cast<int>(QDialog::Rejected);
      return runs[static_cast<std::size_t>(ran++)](d);
    });
  }
};

// The process as a command found it, to see that it is still there.
struct Before {
  ProcessState process;
  std::string name, file;
  bool procesChanged, projectChanged, calcPaused;
  explicit Before(const AppState &s)
      : process(s.Doc.Process), name(s.Doc.Project.ProcesName), file(s.Paths.ProcesFile),
        procesChanged(s.Program.ProcesChanged), projectChanged(s.Program.ProjectChanged),
        calcPaused(s.Program.CalcPaused) {}
  bool same(const AppState &s) const {
    const ProcessState &p = s.Doc.Process;
    return p.JarInfo.ProcesType == process.JarInfo.ProcesType && p.nFasen == process.nFasen &&
           p.nTrackScans == process.nTrackScans &&
           p.TrackScans.size() == process.TrackScans.size() &&
           p.JarInfo.TijdSteri == process.JarInfo.TijdSteri &&
           p.JarInfo.TempF0 == process.JarInfo.TempF0 &&
           p.JarFases[0].ProcName == process.JarFases[0].ProcName &&
           s.Doc.Project.ProcesName == name && s.Paths.ProcesFile == file &&
           s.Program.ProcesChanged == procesChanged && s.Program.ProjectChanged == projectChanged &&
           s.Program.CalcPaused == calcPaused;
  }
};

int Accept(QDialog &d) {
  d.accept();
  return d.result();
}

} // namespace

class ProcessDialogsTest : public QObject {
  Q_OBJECT
private slots:
  void openProcessDialogShowsAndChecksItsBoxes() {
    Fixture f;
    JarInfoRec &j = f.state.Doc.Process.JarInfo;
    j.TijdSteri = 77;
    j.Pres1 = 1.5f;
    OpenProcessDialog d(f.state, f.window.get());
    QCOMPARE(d.windowTitle(), QString::fromStdString(f.state.Program.Lang.Button[19]));
    QCOMPARE(d.OptMopProc[3]->text(), QStringLiteral("Import Tarvo meetfile"));
    QVERIFY(d.OptMopProc[0]->isChecked());
    for (int n = 9; n <= 14; ++n) QVERIFY(d.TxtMop[static_cast<std::size_t>(n)]->isHidden());
    d.OptMopProc_Click(1);
    QCOMPARE(d.TxtMop[9]->text(), QStringLiteral("77"));
    QCOMPARE(d.TxtMop[10]->text(), QStringLiteral("1.5"));
    QVERIFY(!d.TxtMop[9]->isHidden());
    QVERIFY(d.TxtMop[14]->isHidden());
    d.TxtMop[9]->setText(QStringLiteral("120"));
    d.OptMopProc_Click(2);
    d.OptMopProc_Click(1);
    QCOMPARE(d.TxtMop[9]->text(), QStringLiteral("77")); // chosen again: preloaded again
    d.OptMopProc_Click(3);
    QCOMPARE(d.TxtMop[12]->text(), QStringLiteral("1"));
    QCOMPARE(d.TxtMop[13]->text(), QStringLiteral("1000"));
    d.TxtMop[12]->setText(QStringLiteral("5"));
    d.TxtMop_Validate(12);
    d.TxtMop[12]->setText(QStringLiteral("0"));
    d.TxtMop_Validate(12);
    QCOMPARE(d.TxtMop[12]->text(), QStringLiteral("5")); // its own previous value
    QCOMPARE(f.shown(), QStringList{f.message(47) + "scannrs: 1  5000  "});
    d.TxtMop[13]->setText(QStringLiteral("4"));
    d.TxtMop_Validate(13);
    QCOMPARE(d.TxtMop[13]->text(), QStringLiteral("1000"));
    QCOMPARE(f.shown().last(), f.message(47) + "scannrs: 5  5000  ");
    d.OKButton_Click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(d.choice());
    QCOMPARE(d.choice()->ProcesType, std::int16_t(3));
    QCOMPARE(d.choice()->ScanFrom, std::int16_t(5));
    QCOMPARE(d.choice()->TijdSteri, 77.0f); // not a box of this way
  }

  void cancelAndTheCloseBoxGiveNoChoice() {
    Fixture f;
    {
      OpenProcessDialog d(f.state, f.window.get());
      d.OptMopProc_Click(2);
      d.CancelButton_Click();
      QCOMPARE(d.result(), int(QDialog::Rejected));
      QVERIFY(!d.choice());
    }
    {
      OpenProcessDialog d(f.state, f.window.get());
      d.show();
      d.close();
      QCOMPARE(d.result(), int(QDialog::Rejected));
      QVERIFY(!d.choice());
    }
    // OK with a bad box of the chosen way stays open.
    OpenProcessDialog d(f.state, f.window.get());
    d.OptMopProc_Click(2);
    d.TxtMop[14]->setText(QStringLiteral("0"));
    d.OKButton_Click();
    QVERIFY(!d.choice());
    QVERIFY(d.result() != QDialog::Accepted);
    QCOMPARE(f.shown(), QStringList{f.message(47) + " > 0 min "});
  }

  // OK with a sterilisation time that scales the shipped template to phases shorter than a
  // minute, which the process's reader would refuse once saved, keeps the dialog open with the
  // reason and leaves the process as it was; a time that fits is taken.
  void openProcessDialogRefusesATemplateItsReaderWouldRefuse() {
    Fixture f;
    const Before before(f.state);
    OpenProcessDialog d(f.state, f.window.get());
    d.show();
    d.OptMopProc_Click(1);
    d.TxtMop[9]->setText(QStringLiteral("10"));
    d.TxtMop[10]->setText(QStringLiteral("1"));
    d.TxtMop[11]->setText(QStringLiteral("1"));
    d.OKButton_Click();
    QVERIFY(!d.choice());
    QVERIFY(d.result() != QDialog::Accepted);
    QCOMPARE(f.shown().size(), 1);
    QVERIFY2(f.shown()[0].startsWith(f.message(47) + QStringLiteral(" Time1 (")),
             qPrintable(f.shown()[0]));
    QVERIFY(before.same(f.state));
    QCOMPARE(d.TxtMop[9]->text(), QStringLiteral("10")); // what was typed stays for a change
    d.TxtMop[9]->setText(QStringLiteral("100"));
    d.OKButton_Click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.choice()->TijdSteri, 100.0f);
    QCOMPARE(f.shown().size(), 1);
    QVERIFY(before.same(f.state));
  }

  void heatTransferOkStoresAndCancelKeeps() {
    Fixture f;
    JarInfoRec &j = f.state.Doc.Process.JarInfo;
    const float speed = j.Vlucht;
    f.script();
    // Cancel, and the close box, after a change: nothing stored.
    f.runs.push_back([](QDialog &d) {
      auto &h = static_cast<HeatTransferDialog &>(d);
      h.TxtMop[0]->setText(QStringLiteral("3"));
      h.TxtMop_Validate(0);
      h.CancelButton_Click();
      return d.result();
    });
    f.runs.push_back([](QDialog &d) {
      auto &h = static_cast<HeatTransferDialog &>(d);
      h.TxtMop[0]->setText(QStringLiteral("3"));
      h.show();
      h.close();
      return d.result();
    });
    QStringList captions;
    f.runs.push_back([&captions](QDialog &d) {
      auto &h = static_cast<HeatTransferDialog &>(d);
      captions << h.windowTitle() << h.OKButton->text() << h.CancelButton->text();
      h.TxtMop[0]->setText(QStringLiteral("0"));
      h.TxtMop_Validate(0); // refused: the box's previous value comes back
      h.TxtMop[4]->setText(QStringLiteral("4000"));
      h.OKButton_Click();
      return d.result();
    });
    f.page().CmdWOinfo_Click();
    f.page().CmdWOinfo_Click();
    QCOMPARE(j.Vlucht, speed);
    QVERIFY(!f.state.Program.ProcesChanged);
    f.page().CmdWOinfo_Click();
    QCOMPARE(captions, (QStringList{"Warmteoverdracht Info", "OK", "Annuleer"}));
    QCOMPARE(j.WOstoom, 4000.0f);
    QCOMPARE(j.Vlucht, speed);
    QVERIFY(f.state.Program.ProcesChanged);
    QCOMPARE(f.shown(), QStringList{f.message(47) + " > 0 - 25 m/s "});
  }

  // A box left by a click on OK is checked once, before OK's own check: one warning, and the
  // dialog stays open with the box's last accepted value, which the next OK keeps. Both
  // dialogs, with the click's press and release handled before the queued leave check.
  void okClickedFromARefusedBoxWarnsOnce() {
    struct Case {
      const char *name;
      std::function<QDialog *(AppState &, QWidget *)> make;
      std::function<void(QDialog &)> choose; // the way of the open-process dialog
      std::function<QLineEdit *(QDialog &)> box;
      std::function<QPushButton *(QDialog &)> ok;
      QString typed, warning;
    };
    const Case cases[] = {
        {"heat transfer",
         [](AppState &s, QWidget *parent) -> QDialog * {
           return new HeatTransferDialog(s, parent);
         },
         [](QDialog &) {},
         [](QDialog &d) { return static_cast<HeatTransferDialog &>(d).TxtMop[4]; },
         [](QDialog &d) { return static_cast<HeatTransferDialog &>(d).OKButton; },
         QStringLiteral("60000"), QStringLiteral(" > 0 - 50000 W/m2K")},
        {"open process",
         [](AppState &s, QWidget *parent) -> QDialog * { return new OpenProcessDialog(s, parent); },
         [](QDialog &d) { static_cast<OpenProcessDialog &>(d).OptMopProc_Click(3); },
         [](QDialog &d) { return static_cast<OpenProcessDialog &>(d).TxtMop[12]; },
         [](QDialog &d) { return static_cast<OpenProcessDialog &>(d).OKButton; },
         QStringLiteral("0"), QStringLiteral("scannrs: 1  5000  ")},
    };
    for (const Case &c : cases) {
      Fixture f;
      std::unique_ptr<QDialog> d(c.make(f.state, f.window.get()));
      c.choose(*d);
      d->show();
      d->activateWindow();
      QVERIFY2(QTest::qWaitForWindowActive(d.get()), c.name);
      QLineEdit *box = c.box(*d);
      const QString kept = box->text();
      QTest::mouseClick(box, Qt::LeftButton);
      QTRY_VERIFY2(box->hasFocus(), c.name);
      box->selectAll();
      QTest::keyClicks(box, c.typed);
      QTest::mouseClick(c.ok(*d), Qt::LeftButton);
      QTest::qWait(50); // a leave check still queued would run now
      QCOMPARE(f.shown(), QStringList{f.message(47) + c.warning});
      QVERIFY2(d->isVisible(), c.name);
      QCOMPARE(box->text(), kept);
      QTest::mouseClick(c.ok(*d), Qt::LeftButton);
      QTest::qWait(50);
      QCOMPARE(d->result(), int(QDialog::Accepted));
      QCOMPARE(f.shown().size(), 1);
    }
  }

  void aLoggerFileBecomesAMeasuredProcess() {
    Fixture f;
    AppState &s = f.state;
    f.script();
    f.runs.push_back([](QDialog &d) {
      auto &o = static_cast<OpenProcessDialog &>(d);
      o.OptMopProc_Click(3);
      o.TxtMop[13]->setText(QStringLiteral("5000"));
      o.OKButton_Click();
      return d.result();
    });
    int tools = 0;
    std::vector<float> lines;
    f.runs.push_back([&](QDialog &d) {
      auto &g = static_cast<TrackGraphDialog &>(d);
      tools = g.TChart1->toolCount();
      lines = g.LineTimes();
      g.OKButton_Click();
      return d.result();
    });
    f.prompter.replyFile(QString::fromStdString(f.logger()));
    f.page().CmdProces_Click(0);
    QCOMPARE(f.ran, 2);
    QCOMPARE(tools, 16); // the 15 lines and the list of phases
    QCOMPARE(int(lines.size()), 15);
    // The file's 180 scans: the last is the spare entry, the end line lies on the one before it.
    QCOMPARE(lines.front(), 0.0f);
    QCOMPARE(lines.back(), 178.0f);
    QCOMPARE(s.Doc.Process.JarInfo.ProcesType, std::int16_t(3));
    QCOMPARE(s.Doc.Project.ProcesName, std::string("Tarvo.prx"));
    QCOMPARE(s.Doc.Process.JarInfo.TempF0, 120.0f);
    QCOMPARE(s.Doc.Process.nTrackScans, std::int16_t(179));
    QCOMPARE(s.Doc.Process.nFasen, std::int16_t(14));
    QVERIFY(s.Program.ProcesChanged && s.Program.ProjectChanged && !s.Program.CalcPaused);
    QVERIFY(f.page().MSFlexGrid2->isVisible());
    QCOMPARE(f.page().MSFlexGrid2->rowCount(), 180);
    QCOMPARE(f.page().LblProc[4]->text(), QStringLiteral("14"));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void everyCancelOnTheWayLeavesTheProcess() {
    Fixture f;
    AppState &s = f.state;
    s.Program.CalcPaused = true;
    auto logger = [&](QDialog &d) {
      static_cast<OpenProcessDialog &>(d).OptMopProc_Click(3);
      static_cast<OpenProcessDialog &>(d).OKButton_Click();
      return d.result();
    };
    const Before before(s);
    // Cancel in the dialog.
    f.script();
    f.runs = {[](QDialog &d) {
      static_cast<OpenProcessDialog &>(d).OptMopProc_Click(1);
      static_cast<OpenProcessDialog &>(d).CancelButton_Click();
      return d.result();
    }};
    f.page().CmdProces_Click(0);
    QVERIFY(before.same(s));
    // Cancel in the file chooser.
    f.ran = 0;
    f.runs = {logger};
    f.prompter.replyFile(std::nullopt);
    f.page().CmdProces_Click(0);
    QVERIFY(before.same(s));
    // Cancel in the graph.
    f.ran = 0;
    f.runs = {logger, [](QDialog &d) {
                static_cast<TrackGraphDialog &>(d).CancelButton_Click();
                return d.result();
              }};
    f.prompter.replyFile(QString::fromStdString(f.logger()));
    f.page().CmdProces_Click(0);
    QCOMPARE(f.ran, 2);
    QVERIFY(before.same(s));
    // Cancel in the authorised folder.
    f.ran = 0;
    f.runs = {[](QDialog &d) {
      static_cast<OpenProcessDialog &>(d).OKButton_Click();
      return d.result();
    }};
    f.prompter.replyFile(std::nullopt);
    f.page().CmdProces_Click(0);
    QVERIFY(before.same(s));
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void theGraphsLinesTrimTheProfile() {
    Fixture f;
    AppState &s = f.state;
    QVERIFY(ImportTrackSenseFile(s, f.logger(), 1, 5000));
    f.script();
    bool refused = false;
    std::vector<float> released;
    f.runs.push_back([&](QDialog &d) {
      auto &g = static_cast<TrackGraphDialog &>(d);
      g.MoveLine(0, 150);
      g.MoveLine(14, 100); // the end before the begin
      g.OKButton_Click();
      refused = d.result() != QDialog::Accepted;
      g.MoveLine(0, 10.4); // released between two scans: it comes to rest on scan 10
      g.MoveLine(14, 169.6);
      released = g.LineTimes();
      g.OKButton_Click();
      return d.result();
    });
    QVERIFY(f.page().ShowTrackGraph());
    QVERIFY(refused);
    QCOMPARE(f.shown().size(), 1);
    QCOMPARE(s.Doc.Process.nTrackScans, std::int16_t(161)); // scans 10..170
    QCOMPARE(s.Doc.Process.TrackScans[0].TimeMin, 0.0f);
    QCOMPARE(s.Doc.Process.TrackScans[0].TimeText, std::string("22:40:00"));
    QCOMPARE(released.front(), 10.0f);
    QCOMPARE(released.back(), 170.0f);
    QCOMPARE(s.Doc.Process.TrackScans[1].FaseNr, std::int16_t(1)); // phase 1 keeps its scans
  }

  // A line is taken by the mouse from a few pixels away, and the resize cursor shows over it;
  // further away the mouse takes no line and the chart keeps its own cursor.
  void aLineIsGrabbedNearByAndShowsTheResizeCursor() {
    Fixture f;
    QVERIFY(ImportTrackSenseFile(f.state, f.logger(), 1, 5000));
    TrackGraphDialog g(f.state, f.prompter, f.window.get());
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    ChartWidget *chart = g.TChart1;
    const ChartAxis &time = chart->bottomAxis();
    const std::vector<float> before = g.LineTimes();
    QCOMPARE(int(before.size()), 15);
    // The phase line with the most room on both sides.
    auto px = [&](int j) { return time.calcPosValue(before[static_cast<std::size_t>(j)]); };
    int line = 1;
    double room = 0;
    for (int j = 1; j < 14; ++j) {
      const double r = std::min(px(j) - px(j - 1), px(j + 1) - px(j));
      if (r > room) {
        room = r;
        line = j;
      }
    }
    QVERIFY2(room > 20, "no line stands free enough to test");
    const int x = static_cast<int>(std::lround(px(line)));
    const int y = static_cast<int>(chart->chartRect().center().y());
    auto hover = [&](int at) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at, y), chart->mapToGlobal(QPointF(at, y)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(chart, &move);
      return chart->cursor().shape();
    };
    QCOMPARE(hover(x + 5), Qt::SizeHorCursor);
    QCOMPARE(hover(x - 5), Qt::SizeHorCursor);
    QVERIFY(hover(x + 10) != Qt::SizeHorCursor);
    // Pressed 10 pixels away: no line moves.
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x + 10, y));
    QTest::mouseMove(chart, QPoint(x + 15, y));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(x + 15, y));
    QCOMPARE(g.LineTimes(), before);
    // Pressed 5 pixels away: the line follows the mouse.
    const int to = x + static_cast<int>(room / 2);
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(x + 5, y));
    QTest::mouseMove(chart, QPoint(to, y));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(to, y));
    const std::vector<float> after = g.LineTimes();
    const auto &scans = f.state.Doc.Process.TrackScans;
    const double step = std::max(static_cast<double>(scans[2].TimeMin - scans[1].TimeMin),
                                 time.calcPosPoint(to + 1) - time.calcPosPoint(to));
    QVERIFY(std::fabs(after[static_cast<std::size_t>(line)] - time.calcPosPoint(to)) <= step);
    for (int j = 0; j < 15; ++j)
      if (j != line)
        QCOMPARE(after[static_cast<std::size_t>(j)], before[static_cast<std::size_t>(j)]);
  }

  // Each line's number stands in red above the plotting area, beside the line's top. Where
  // and how thick the strokes fall depends on the fonts the machine has (a thin "1" may be
  // smoothed over two pixel columns, none of them pure red), so the check looks for reddish
  // pixels anywhere above the plot that the chart lays out.
  void theLineNumbersAreDrawnInRed() {
    Fixture f;
    QVERIFY(ImportTrackSenseFile(f.state, f.logger(), 1, 5000));
    TrackGraphDialog g(f.state, f.prompter, f.window.get());
    const QImage image = g.TChart1->toImage(g.TChart1->size());
    const int plotTop = static_cast<int>(g.TChart1->chartRect().top());
    QVERIFY(plotTop > 20);
    auto redPixels = [&](double at) {
      const int x = static_cast<int>(at);
      int red = 0;
      for (int px = x; px < x + 10; ++px)
        for (int py = 0; py < plotTop; ++py) {
          const QColor c = image.pixelColor(px, py);
          if (c.red() > 150 && c.red() - std::max(c.green(), c.blue()) > 60) ++red;
        }
      return red;
    };
    const std::vector<float> lines = g.LineTimes();
    const ChartAxis &time = g.TChart1->bottomAxis();
    // Line 1 is drawn in black; its number stands in red.
    QVERIFY2(redPixels(time.calcPosValue(lines[1])) > 3,
             qPrintable(QString::number(redPixels(time.calcPosValue(lines[1])))));
    // Halfway between the begin line and line 1 no number stands.
    QCOMPARE(redPixels(time.calcPosValue((lines[0] + lines[1]) / 2)), 0);
    QVERIFY(!g.Image1->pixmap().isNull());
  }

  void aProfileThatCannotBeSplitIsRefused() {
    Fixture f;
    ProcessState &pr = f.state.Doc.Process;
    pr.TrackScans.assign(4, TrackScanRec{});
    pr.nTrackScans = 3;
    f.script();
    f.runs.push_back([](QDialog &d) { return Accept(d); });
    QVERIFY(!f.page().ShowTrackGraph());
    QCOMPARE(f.ran, 0);
    QCOMPARE(f.shown().size(), 1);
  }

  void openAsksForTheAuthorisedFolder() {
    Fixture f;
    f.prompter.replyMessage(PromptAnswer::Yes);
    f.prompter.replyFile(std::nullopt);
    f.page().CmdProces_Click(1);
    QCOMPARE(f.prompter.calls()[0].text, f.message(62));
    QCOMPARE(f.prompter.calls()[1].file.folder, QString::fromStdString(f.state.Paths.AuthDatapath));
    f.prompter.clear();
    // The authorised process opens; it is saved into the data folder.
    f.prompter.replyMessage(PromptAnswer::Yes);
    const QString authorised =
        QString::fromStdString(JoinPath(f.state.Paths.AuthDatapath, "Steriliseren 121.prx"));
    f.prompter.replyFile(authorised);
    f.page().CmdProces_Click(1);
    QCOMPARE(f.state.Doc.Project.ProcesName, std::string("Steriliseren 121.prx"));
    QCOMPARE(f.state.Paths.ProcesFile,
             FindNoCase(f.state.Paths.Datapath, kProcesFolder) + "/Steriliseren 121.prx");
    QVERIFY(f.prompter.problems().isEmpty());
  }
};

QTEST_MAIN(ProcessDialogsTest)
#include "process_dialogs_test.moc"
