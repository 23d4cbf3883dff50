// The process page in the window: the layouts of the editions, editing in the grids, the
// description, start and phase count, and the process commands with their questions and flags.
#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QWheelEvent>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "model/chart_shapes.h"
#include "model/helpers.h"
#include "model/measured_profile.h"
#include "model/paths.h"
#include "model/process_file.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/ui/program_fixture.h"
#include "ui/kit/twips.h"
#include "ui/process/cell_editor.h"
#include "ui/process/process_page.h"
#include "ui/process/table_grid.h"

using namespace caldon;
using caldon::test::ProgramFixture;

namespace {

// The program started in an edition with the build's program folder (shipped texts and data),
// shown, on the process page.
struct Fixture : ProgramFixture {
  explicit Fixture(const std::string &edition = "KORkel") {
    if (!window->Form_Load(environment(edition))) qFatal("start-up failed");
    window->show();
    window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    prompter.clear();
    state.Program.ProcesChanged = false;
  }
  ProcessPage &page() { return window->pages().process(); }
  QTableWidget *grid() { return page().MSFlexGrid1; }
  QLineEdit *box() { return page().TxtGrid; }
  std::string cell(int r, int c) { return page().phaseGrid().TextMatrix(r, c); }
  std::string label(int n) { return state.Program.Lang.Label[n]; }
  QString message(int n) { return QString::fromStdString(state.Program.Lang.Message[n]); }
  QString proces(const char *name) {
    return QString::fromStdString(FindNoCase(state.Paths.Datapath, kProcesFolder)) + "/" +
           QLatin1String(name);
  }
  // Selects a cell as a click does, types into the box and presses a key.
  void type(int r, int c, const QString &text, Qt::Key key = Qt::Key_Return) {
    grid()->setCurrentCell(r, c);
    QTest::keyClicks(box(), text);
    QTest::keyClick(box(), key);
  }
  QStringList shown() {
    QStringList texts;
    for (const auto &m : prompter.messages()) texts << m.text;
    return texts;
  }
  void clearFlags() {
    state.Program.ProjectChanged = false;
    state.Program.ProcesChanged = false;
    state.Program.CalcPaused = true;
    state.Program.ResultsFinal = true;
  }
};

} // namespace

class ProcessPageTest : public QObject {
  Q_OBJECT
private slots:
  void eachEditionShowsItsLayout_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("jar");
    QTest::addColumn<int>("fieldRows");
    QTest::newRow("Korkel") << "KORkel" << false << 12;
    QTest::newRow("Kavkel") << "KAVkel" << false << 12;
    QTest::newRow("Kimrakel") << "KIMRAkel" << false << 15;
    QTest::newRow("Mopkel") << "MOPkel" << true << 9;
    QTest::newRow("Velnakel") << "VELNAkel" << true << 9;
  }
  void eachEditionShowsItsLayout() {
    QFETCH(QString, edition);
    QFETCH(bool, jar);
    QFETCH(int, fieldRows);
    Fixture f(edition.toStdString());
    ProcessPage &p = f.page();
    const int n = f.state.Doc.Process.nFasen;
    QVERIFY(n >= 1);
    if (jar) {
      QCOMPARE(f.grid()->rowCount(), n + 1);
      QCOMPARE(f.grid()->columnCount(), fieldRows);
    } else {
      QCOMPARE(f.grid()->rowCount(), fieldRows);
      QCOMPARE(f.grid()->columnCount(), n + 1);
    }
    QCOMPARE(p.CmdWOinfo->isVisible(), jar);
    QCOMPARE(p.TxtMop[0]->isVisible(), jar);
    QCOMPARE(p.LblMop[1]->isVisible(), jar);
    QVERIFY(p.MSFlexGrid1->isVisible());
    QVERIFY(!p.MSFlexGrid2->isVisible());
    QCOMPARE(p.Slider1->maximum(), jar ? 20 : 10);
    QCOMPARE(p.Slider1->value(), n);
    QCOMPARE(p.LblProc[4]->text(), QString::number(n));
    QCOMPARE(p.LblProc[1]->text(), QString::fromStdString(f.state.Doc.Project.ProcesName));
    QCOMPARE(p.Textproces[0]->text(), QString::fromStdString(f.state.Doc.Process.ProcesDescript));
    // The fixed cells are not selectable; a fill marks nothing changed.
    QVERIFY(!(f.grid()->item(0, 1)->flags() & Qt::ItemIsSelectable));
    QVERIFY(f.grid()->item(1, 1)->flags() & Qt::ItemIsSelectable);
    p.Fill();
    QVERIFY(!f.state.Program.ProcesChanged);
    QVERIFY(!p.TxtGrid->isVisibleTo(f.window.get()));
  }

  void enterAndArrowsWalkThroughTheCells() {
    Fixture f;
    const int n = f.state.Doc.Process.nFasen;
    f.grid()->setCurrentCell(2, 1);
    QVERIFY(f.page().phaseEditor().isOpen());
    QCOMPARE(f.box()->text().toStdString(), f.cell(2, 1));
    QCOMPARE(f.box()->selectedText(), f.box()->text()); // typing replaces the text
    // The box lies over its cell.
    const QRect cell = f.grid()->visualRect(f.grid()->model()->index(2, 1));
    const QPoint at = f.grid()->viewport()->mapTo(f.box()->parentWidget(), cell.topLeft());
    QVERIFY(qAbs(f.box()->x() - at.x()) <= 2 && qAbs(f.box()->y() - at.y()) <= 2);

    QTest::keyClicks(f.box(), "45");
    QTest::keyClick(f.box(), Qt::Key_Return);
    QCOMPARE(f.cell(2, 1), "45");
    QCOMPARE(f.state.Doc.Process.Fases[0].Time, 45.0f);
    QVERIFY(f.state.Program.ProcesChanged);
    QCOMPARE(f.grid()->currentRow(), 3);
    QCOMPARE(f.page().phaseEditor().row(), 3);
    QTest::keyClick(f.box(), Qt::Key_Up);
    QCOMPARE(f.grid()->currentRow(), 2);
    QTest::keyClick(f.box(), Qt::Key_Down);
    QCOMPARE(f.grid()->currentRow(), 3);
    // Up from the first field goes to the last field of the phase before; at the very first
    // cell it stays.
    f.grid()->setCurrentCell(1, 1);
    QTest::keyClick(f.box(), Qt::Key_Up);
    QCOMPARE(f.grid()->currentRow(), 1);
    QCOMPARE(f.grid()->currentColumn(), 1);
    f.grid()->setCurrentCell(11, 1);
    QTest::keyClick(f.box(), Qt::Key_Return);
    if (n > 1) {
      QCOMPARE(f.grid()->currentRow(), 1);
      QCOMPARE(f.grid()->currentColumn(), 2);
      QTest::keyClick(f.box(), Qt::Key_Up);
      QCOMPARE(f.grid()->currentRow(), 11);
      QCOMPARE(f.grid()->currentColumn(), 1);
    }
    f.grid()->setCurrentCell(11, n);
    QTest::keyClick(f.box(), Qt::Key_Return);
    QCOMPARE(f.grid()->currentRow(), 11);
    QCOMPARE(f.grid()->currentColumn(), n);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void aRefusedValueLeavesTheCellAndTheFlags() {
    Fixture f;
    const std::string before = f.cell(2, 1);
    f.type(2, 1, "0");
    QCOMPARE(f.cell(2, 1), before);
    QCOMPARE(f.grid()->currentRow(), 2);
    QCOMPARE(f.box()->text().toStdString(), before); // the box shows the stored value again
    QVERIFY(!f.state.Program.ProcesChanged);
    QCOMPARE(f.shown(), QStringList{f.message(47) + " 1 - 3600 min "});
  }

  void passingCellsChangesNothing() {
    Fixture f;
    f.clearFlags();
    const std::string speed = f.cell(7, 1);
    f.grid()->setCurrentCell(6, 1);
    for (int i = 0; i < 5; ++i) QTest::keyClick(f.box(), Qt::Key_Return);
    f.grid()->setCurrentCell(2, 1); // opening another cell commits the one left
    QCOMPARE(f.cell(7, 1), speed);  // passing the medium keeps speed and distance
    QVERIFY(!f.state.Program.ProcesChanged);
    QVERIFY(f.state.Program.CalcPaused);
    QVERIFY(f.shown().isEmpty());
  }

  void leavingAndScrollingCommit() {
    Fixture f;
    f.grid()->setCurrentCell(3, 1);
    QTest::keyClicks(f.box(), "12");
    f.page().phaseEditor().Leave();
    QCOMPARE(f.cell(3, 1), "12");
    QVERIFY(!f.page().phaseEditor().isOpen());
    // Another cell takes the box: the one left is committed first.
    f.grid()->setCurrentCell(4, 1);
    QTest::keyClicks(f.box(), "7");
    f.grid()->setCurrentCell(5, 1);
    QCOMPARE(f.cell(4, 1), "7");
    QCOMPARE(f.page().phaseEditor().row(), 5);
    // Scrolling with a refused value: its message, the old value stays, the box closes.
    QTest::keyClicks(f.box(), "101");
    f.page().phaseEditor().Leave();
    QCOMPARE(f.shown(), QStringList{f.message(47) + " 0 / 100 % RH"});
    QVERIFY(f.cell(5, 1) != "101");
  }

  // Escape drops what was typed: the box closes, the cell and the process keep their value and
  // nothing counts as changed; the grid has the focus, and a click opens the box again.
  void escapePutsTheOldValueBack() {
    Fixture f;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const std::string old = f.cell(3, 1);
    const FaseRec stored = f.state.Doc.Process.Fases[0];
    f.grid()->setCurrentCell(3, 1);
    QTest::keyClicks(f.box(), "99");
    QTest::keyClick(f.box(), Qt::Key_Escape);
    QVERIFY(!f.page().phaseEditor().isOpen());
    QCOMPARE(f.cell(3, 1), old);
    QVERIFY(f.state.Doc.Process.Fases[0] == stored);
    QVERIFY(!f.state.Program.ProcesChanged);
    QTRY_VERIFY(f.grid()->hasFocus());
    QTest::qWait(20); // the box's focus loss commits nothing afterwards
    QCOMPARE(f.cell(3, 1), old);
    QVERIFY(f.shown().isEmpty());
    QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {},
                      f.grid()->visualRect(f.grid()->model()->index(3, 1)).center());
    QVERIFY(f.page().phaseEditor().isOpen());
    QCOMPARE(f.box()->text().toStdString(), old);
  }

  void tabbingOutAndScrollingCommit() {
    Fixture f;
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.grid()->setCurrentCell(3, 1);
    QVERIFY(f.box()->hasFocus());
    QTest::keyClicks(f.box(), "13");
    QTest::keyClick(f.box(), Qt::Key_Tab);
    QTRY_VERIFY(!f.page().phaseEditor().isOpen());
    QCOMPARE(f.cell(3, 1), "13");
    // Scrolling the grid commits what the box holds.
    f.page().Slider1->setValue(8);
    QCOMPARE(f.grid()->columnCount(), 9);
    QScrollBar *bar = f.grid()->horizontalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    f.grid()->setCurrentCell(4, 1);
    QTest::keyClicks(f.box(), "-1");
    bar->setValue(bar->maximum());
    QVERIFY(!f.page().phaseEditor().isOpen());
    QCOMPARE(f.cell(4, 1), "-1");
    QCOMPARE(f.state.Doc.Process.Fases[0].TempE, -1.0f);
    // Another page: what the box holds is committed before the page goes.
    bar->setValue(0);
    f.grid()->setCurrentCell(5, 1);
    QTest::keyClicks(f.box(), "77");
    f.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(3);
    QTRY_COMPARE(f.cell(5, 1), std::string("77"));
    QCOMPARE(f.state.Doc.Process.Fases[0].Vocht, 77.0f);
  }

  void jarGridsEndTimesAndTheirColumn() {
    Fixture f("MOPkel");
    const int n = f.state.Doc.Process.nFasen;
    QVERIFY(n >= 2);
    f.state.Doc.Process.ProcesStart = 0;
    f.page().Fill();
    f.type(1, 7, "100");
    QCOMPARE(f.cell(1, 8), "100"); // the end time follows the commit
    f.grid()->setCurrentCell(n, 7);
    QTest::keyClicks(f.box(), "5");
    QTest::keyClick(f.box(), Qt::Key_Return);
    QCOMPARE(f.grid()->currentColumn(), 8);
    QCOMPARE(f.grid()->currentRow(), 1);
    QVERIFY(f.page().phaseEditor().isOpen());
    const std::string end = f.cell(1, 8);
    QTest::keyClicks(f.box(), "1");
    QTest::keyClick(f.box(), Qt::Key_Return);
    QCOMPARE(f.cell(1, 8), end); // nothing is stored in the end-time column
    QVERIFY(f.shown().isEmpty());
    f.page().phaseEditor().Close();
    f.grid()->setCurrentCell(2, 8);
    QVERIFY2(!f.page().phaseEditor().isOpen(), "a click on an end time opens no box");
    // The start time moves every end time.
    QTest::keyClicks(f.page().Textproces[1], "-"); // "0-" is refused: the box keeps "0"
    QCOMPARE(f.page().Textproces[1]->text(), QStringLiteral("0"));
    f.page().Textproces[1]->clear();
    QTest::keyClicks(f.page().Textproces[1], "-5");
    QCOMPARE(f.state.Doc.Process.ProcesStart, -5);
    QCOMPARE(f.cell(1, 8), "95");
  }

  void startTimeAndDescriptionAreEditedAsTyped() {
    Fixture f;
    f.clearFlags();
    QLineEdit *start = f.page().Textproces[1];
    start->clear();
    QTest::keyClicks(start, "-3");
    QCOMPARE(f.state.Doc.Process.ProcesStart, -3);
    QVERIFY(f.state.Program.ProcesChanged);
    QVERIFY(!f.state.Program.CalcPaused);
    QVERIFY2(f.shown().isEmpty(), "the lone minus counts as 0");
    QTest::keyClicks(start, "00");
    QCOMPARE(f.shown(), QStringList{f.message(47) + " -60 & 0 min"});
    // The refused key leaves the box and the start as they were before it.
    QCOMPARE(start->text(), QStringLiteral("-30"));
    QCOMPARE(f.state.Doc.Process.ProcesStart, -30);
    QCOMPARE(start->cursorPosition(), 3);

    f.clearFlags();
    f.page().Textproces[0]->end(false);
    QTest::keyClicks(f.page().Textproces[0], "x");
    QVERIFY(f.state.Doc.Process.ProcesDescript.back() == 'x');
    QVERIFY(f.state.Program.ProcesChanged);
  }

  // The description box is as wide as its text where the page has room; the file name, the
  // phase count and the heat-transfer button move along and never leave the page.
  void theDescriptionBoxGrowsToItsText() {
    Fixture f("MOPkel");
    QLineEdit *box = f.page().Textproces[0];
    QLabel *fileCaption = f.page().LblProc[6];
    QWidget *page = box->parentWidget();
    box->setText(QStringLiteral("Kort"));
    const int shortWidth = box->width();
    const int designGap = fileCaption->x() - (box->x() + box->width());
    const auto rightEdge = [&f] {
      int right = 0;
      for (QWidget *w : std::initializer_list<QWidget *>{f.page().LblProc[1], f.page().LblProc[5],
                                                         f.page().Slider1, f.page().CmdWOinfo})
        right = std::max(right, w->x() + w->width());
      return right;
    };

    QTest::keyClicks(box, QStringLiteral(" en een wat langere omschrijving"));
    QVERIFY(box->width() > shortWidth);
    QVERIFY(box->width() >= box->fontMetrics().horizontalAdvance(box->text()));
    QCOMPARE(fileCaption->x() - (box->x() + box->width()), designGap);

    box->setText(QString(400, QLatin1Char('m')));
    QVERIFY(box->width() > shortWidth);
    QVERIFY(rightEdge() <= page->width());
    QCOMPARE(fileCaption->x() - (box->x() + box->width()), designGap);

    box->setText(QStringLiteral("Kort"));
    QCOMPARE(box->width(), shortWidth);
    QCOMPARE(fileCaption->x() - (box->x() + box->width()), designGap);
  }

  // Typed on and on, the description is shown whole for as long as the page has room: the box
  // stops growing only once the controls beside it have come to the page's right margin, as
  // wide as the captions' margin on the left.
  void aLongDescriptionTakesTheRoomOfThePage() {
    Fixture f("MOPkel");
    f.window->resize(1600 - (f.window->frameGeometry().width() - f.window->width()), 900);
    QTest::qWait(20);
    ProcessPage &p = f.page();
    QLineEdit *box = p.Textproces[0];
    QWidget *page = box->parentWidget();
    const int margin = p.LblProc[0]->x();
    const auto rightEdge = [&p] {
      int right = 0;
      for (QWidget *w :
           std::initializer_list<QWidget *>{p.LblProc[1], p.LblProc[5], p.Slider1, p.CmdWOinfo})
        right = std::max(right, w->x() + w->width());
      return right;
    };
    box->setFocus();
    box->clear();
    const QString words = QStringLiteral("Steriliseren van tomatensaus in glazen potten ");
    int width = box->width();
    int still = 0; // keystrokes since the box last grew
    for (int i = 0; still < 3 && i < 1000; ++i) {
      QTest::keyClick(box, words.at(i % words.size()).toLatin1());
      if (box->width() > width) {
        width = box->width();
        still = 0;
        // Grown to its text: shown from its first letter, the cursor at its end.
        QCOMPARE(box->cursorPositionAt(QPoint(0, box->height() / 2)), 0);
      } else if (box->text().size() > 20) {
        ++still;
      }
    }
    QVERIFY(still == 3);
    QVERIFY(rightEdge() <= page->width() - margin);
    QVERIFY2(page->width() - margin - rightEdge() < box->fontMetrics().averageCharWidth() * 2,
             qPrintable(QStringLiteral("%1 pixels of the page left unused")
                            .arg(page->width() - margin - rightEdge())));

    // Typed on beyond the room, the box follows the cursor at the end of the text; left for
    // another box, it is read from its start again, and the text stays as typed.
    QTest::keyClicks(box, QString(40, QLatin1Char('m')));
    const QString typed = box->text();
    QCOMPARE(box->cursorPosition(), typed.size());
    p.Textproces[1]->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(box->cursorPosition(), 0);
    QCOMPARE(box->text(), typed);
  }

  // A process loaded with a short description gives the box and the controls beside it their
  // designed places back, after a long description had widened it.
  void aShortDescriptionLoadedAfterALongOneNarrowsTheBox() {
    Fixture f;
    ProcessPage &p = f.page();
    QLineEdit *box = p.Textproces[0];
    QLabel *fileCaption = p.LblProc[6];
    auto designed = [](const char *name) {
      for (const ControlDesign &d : ProcessPage::Designs())
        if (d.name == name)
          return QRect(TwipsToPixels(d.left), TwipsToPixels(d.top), TwipsToPixels(d.width),
                       TwipsToPixels(d.height));
      return QRect();
    };
    box->end(false);
    QTest::keyClicks(box, QStringLiteral(", met daarna een lange nacht in de koelcel"));
    QVERIFY(box->width() > designed("Textproces_0").width());
    QVERIFY(fileCaption->x() > designed("LblProc_6").x());

    // A process file of the data folder with a description of one word, opened by the page.
    const QString shortOne = f.proces("Kort.prx");
    {
      QFile from(f.proces("Koelen.prx"));
      QVERIFY(from.open(QIODevice::ReadOnly));
      QByteArray text = from.readAll();
      text.replace("Descript=Snelkoelen en koelcel", "Descript=Kort");
      QFile to(shortOne);
      QVERIFY(to.open(QIODevice::WriteOnly));
      to.write(text);
    }
    f.prompter.replyMessage(PromptAnswer::No); // the typed description is not saved
    f.prompter.replyFile(shortOne);
    p.CmdProces_Click(1);
    QCOMPARE(box->text(), QStringLiteral("Kort"));
    QCOMPARE(box->width(), designed("Textproces_0").width());
    QCOMPARE(fileCaption->x(), designed("LblProc_6").x());
    QCOMPARE(p.Slider1->x(), designed("Slider1").x());
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void theSliderAsksOnceWhenLetGo() {
    Fixture f;
    QSlider *slider = f.page().Slider1;
    f.page().phaseGrid();
    f.state.Doc.Process.nFasen = 1;
    f.page().Fill();
    // More phases: no question; the new phase is a copy of the last.
    slider->setValue(3);
    QCOMPARE(f.state.Doc.Process.nFasen, 3);
    QCOMPARE(f.grid()->columnCount(), 4);
    QCOMPARE(f.cell(2, 3), f.cell(2, 1));
    QVERIFY(f.state.Program.ProcesChanged);
    // A drag: the count follows on the label, the question comes once, on release.
    slider->setSliderDown(true);
    slider->setValue(2);
    slider->setValue(1);
    QCOMPARE(f.page().LblProc[4]->text(), QStringLiteral("1"));
    QVERIFY(f.prompter.messages().empty());
    f.prompter.replyMessage(PromptAnswer::No);
    slider->setSliderDown(false);
    QCOMPARE(f.prompter.messages().size(), size_t(1));
    QCOMPARE(f.prompter.messages()[0].text, f.message(5));
    QCOMPARE(slider->value(), 3);
    QCOMPARE(f.page().LblProc[4]->text(), QStringLiteral("3"));
    QCOMPARE(f.grid()->columnCount(), 4);
    f.prompter.replyMessage(PromptAnswer::Yes);
    slider->setValue(2);
    QCOMPARE(f.state.Doc.Process.nFasen, 2);
    QCOMPARE(f.grid()->columnCount(), 3);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void scanGridEditsReachTheScans() {
    Fixture f("MOPkel");
    ProcessState &pr = f.state.Doc.Process;
    pr.JarInfo.ProcesType = 3;
    pr.nTrackScans = 3;
    pr.TrackScans.assign(4, TrackScanRec{});
    for (int i = 0; i < 3; ++i) {
      pr.TrackScans[static_cast<std::size_t>(i)].FaseNr = 1;
      pr.TrackScans[static_cast<std::size_t>(i)].Temp = 20 + static_cast<float>(i);
      pr.TrackScans[static_cast<std::size_t>(i)].Pres = 1;
    }
    f.page().Fill();
    ProcessPage &p = f.page();
    QVERIFY(p.MSFlexGrid2->isVisible());
    QVERIFY(!p.MSFlexGrid1->isVisible());
    QVERIFY(!p.Slider1->isVisible());
    QCOMPARE(p.MSFlexGrid2->rowCount(), 4);
    QCOMPARE(p.LblProc[4]->text(), QStringLiteral("1"));
    p.MSFlexGrid2->setCurrentCell(3, 1);
    QVERIFY(p.scanEditor().isOpen());
    QCOMPARE(p.TxtGrid2->cursorPosition(), p.TxtGrid2->text().size()); // the caret at the end
    QVERIFY(p.TxtGrid2->selectedText().isEmpty());
    p.TxtGrid2->setText("2");
    QTest::keyClick(p.TxtGrid2, Qt::Key_Return);
    QCOMPARE(pr.TrackScans[2].FaseNr, 2);
    QCOMPARE(pr.nFasen, 2);
    QCOMPARE(p.MSFlexGrid2->currentRow(), 1);
    QCOMPARE(p.MSFlexGrid2->currentColumn(), 2); // after the last scan, the next column
    p.TxtGrid2->setText("Koelen");
    QTest::keyClick(p.TxtGrid2, Qt::Key_Down); // no grid meaning here
    QCOMPARE(p.MSFlexGrid2->currentRow(), 1);
    QTest::keyClick(p.TxtGrid2, Qt::Key_Return);
    QCOMPARE(pr.TrackScans[0].FaseName, "Koelen");
    QVERIFY(f.state.Program.ProcesChanged);
    p.scanEditor().Close();
    p.MSFlexGrid2->setCurrentCell(1, 6);
    QVERIFY2(!p.scanEditor().isOpen(), "date, time and minutes open no box");
  }

  // A heading of the jar grids wraps between its words but shows every word whole, in either
  // language ("Phase" in English, wider than its designed column); a column whose heading fits
  // keeps its designed width, so the Dutch grids look as designed.
  void everyWordOfTheJarGridsHeadingsIsSeenWhole() {
    Fixture f("MOPkel");
    ProcessPage &p = f.page();
    auto wordsFit = [](QTableWidget *g) {
      const QFontMetrics metrics(g->font());
      const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 2;
      for (int c = 0; c < g->columnCount(); ++c)
        for (const QString &word :
             g->item(0, c)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
          if (g->columnWidth(c) < metrics.horizontalAdvance(word) + margin) return word;
      return QString();
    };
    const int designed[9] = {500, 1700, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 9; ++c) QCOMPARE(p.MSFlexGrid1->columnWidth(c), TwipsToPixels(designed[c]));
    QCOMPARE(wordsFit(p.MSFlexGrid1), QString());
    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(p.MSFlexGrid1->item(0, 0)->text().trimmed(), QStringLiteral("Phase"));
    QCOMPARE(wordsFit(p.MSFlexGrid1), QString());
    QVERIFY(p.MSFlexGrid1->columnWidth(0) > TwipsToPixels(500));
    // The scan grid of a measured profile, in English.
    ProcessState &pr = f.state.Doc.Process;
    pr.JarInfo.ProcesType = 3;
    pr.nTrackScans = 1;
    pr.TrackScans.assign(2, TrackScanRec{});
    p.Fill();
    QCOMPARE(p.MSFlexGrid2->item(0, 1)->text().trimmed(), QStringLiteral("Phase"));
    QCOMPARE(wordsFit(p.MSFlexGrid2), QString());
  }

  // The measured profile's scans (the shipped logger file) scroll under their headings: row 0
  // stays in view while the grid scrolls down, the scan numbers of column 0 while it scrolls to
  // the side. A cell that becomes current, and the box opened over it, lie clear of the
  // headings; a click on a heading takes it without scrolling, and the wheel over a heading
  // scrolls the grid.
  void theScanGridsHeadingsStayInView() {
    Fixture f("MOPkel");
    ProcessState &pr = f.state.Doc.Process;
    QVERIFY(ImportTrackSenseFile(f.state, f.proces("Tarvo meting pot 370 ml.txt").toStdString(), 1,
                                 5000));
    pr.JarInfo.ProcesType = 3;
    ProcessPage &p = f.page();
    p.Fill();
    QTableWidget *g = p.MSFlexGrid2;
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 180);
    // Narrower than its columns, so that it scrolls to the side as well.
    g->resize(g->width() * 2 / 3, g->height());
    QCoreApplication::processEvents();
    QScrollBar *down = g->verticalScrollBar();
    QScrollBar *side = g->horizontalScrollBar();
    QVERIFY(down->maximum() > 0 && side->maximum() > 0);
    const QRect area = g->viewport()->geometry();
    const QRect headings(area.x(), area.y(), area.width(), g->rowHeight(0));
    const QRect numbers(area.x(), area.y(), g->columnWidth(0), area.height());
    auto picture = [g](const QRect &part) { return g->grab(part).toImage(); };

    const QImage top = picture(headings);
    down->setValue(down->maximum() / 2);
    QCOMPARE(picture(headings), top);
    const QImage left = picture(numbers);
    side->setValue(side->maximum());
    QCOMPARE(picture(numbers), left);
    QVERIFY(picture(headings) != top); // the headings move to the side with their columns
    side->setValue(0);
    QCOMPARE(picture(headings), top);

    // A scan row hidden under the headings becomes current: it is scrolled clear of them.
    int hidden = -1;
    for (int r = 1; r < g->rowCount() && hidden < 0; ++r) {
      const QRect cell = g->visualRect(g->model()->index(r, 1));
      if (cell.bottom() >= 0 && cell.top() < g->rowHeight(0)) hidden = r;
    }
    QVERIFY(hidden > 0);
    g->setCurrentCell(hidden, 1); // the phase number: the box opens over it
    QVERIFY(p.scanEditor().isOpen());
    QVERIFY(g->visualRect(g->model()->index(hidden, 1)).top() >= g->rowHeight(0));
    const QPoint box = g->mapFromGlobal(p.TxtGrid2->mapToGlobal(QPoint(0, 0)));
    QVERIFY(box.y() + TwipsToPixels(20) >= area.y() + g->rowHeight(0));

    // A click on a heading: the heading's cell is current, the grid stays where it is and the
    // box is closed.
    const int at = down->value();
    QVERIFY(at > 0);
    const QPoint heading = QPoint(g->columnViewportPosition(2) + 5, 5) + area.topLeft();
    QWidget *strip = g->childAt(heading);
    QVERIFY(strip && strip != g->viewport());
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(g, heading));
    QCOMPARE(g->currentRow(), 0);
    QCOMPARE(g->currentColumn(), 2);
    QCOMPARE(down->value(), at);
    QVERIFY(!p.scanEditor().isOpen());
    // The wheel over the headings scrolls the grid.
    const QPoint local = strip->mapFrom(g, heading);
    QWheelEvent wheel(local, strip->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(strip, &wheel);
    QVERIFY(down->value() > at);
    QCOMPARE(picture(headings), top);
  }

  void theProcessCommandsSetTheirFlags() {
    Fixture f;
    AppState &s = f.state;
    ProcessPage &p = f.page();
    const QString koelen = f.proces("Koelen.prx");

    // New, with nothing changed: no question, the default process.
    f.clearFlags();
    p.CmdProces_Click(0);
    QVERIFY(f.prompter.messages().empty());
    QCOMPARE(s.Doc.Project.ProcesName, std::string("default.prx"));
    QCOMPARE(p.LblProc[1]->text(), QStringLiteral("default.prx"));
    QVERIFY(s.Program.ProjectChanged && !s.Program.ProcesChanged);
    QVERIFY(!s.Program.CalcPaused && !s.Program.ResultsFinal);

    // Open.
    f.clearFlags();
    f.prompter.replyFile(koelen);
    p.CmdProces_Click(1);
    QCOMPARE(s.Doc.Project.ProcesName, std::string("Koelen.prx"));
    QCOMPARE(s.Paths.ProcesFile, koelen.toStdString());
    QVERIFY(s.Program.ProjectChanged && !s.Program.ProcesChanged);
    QVERIFY(!s.Program.CalcPaused && !s.Program.ResultsFinal);

    // Open with a modified process, Yes to saving, Cancel in the save dialog: the modified
    // process is kept and the command stops. No goes on to the open dialog, whose Cancel
    // changes nothing either.
    f.prompter.clear();
    s.Program.ProcesChanged = true;
    f.prompter.replyMessage(PromptAnswer::Yes);
    f.prompter.replyFile(std::nullopt);
    p.CmdProces_Click(1);
    QCOMPARE(int(f.prompter.calls().size()), 2);
    QCOMPARE(f.prompter.calls()[0].text, f.message(29) + "Koelen.prx");
    QCOMPARE(f.prompter.calls()[0].title, QString::fromStdString(s.Program.Lang.Button[19]));
    QCOMPARE(f.prompter.calls()[1].kind, test::ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(s.Doc.Project.ProcesName, std::string("Koelen.prx"));
    QVERIFY(s.Program.ProcesChanged);
    f.prompter.clear();
    f.prompter.replyMessage(PromptAnswer::No);
    f.prompter.replyFile(std::nullopt);
    p.CmdProces_Click(1);
    QCOMPARE(int(f.prompter.calls().size()), 2);
    QCOMPARE(f.prompter.calls()[1].kind, test::ScriptedPrompter::Kind::OpenFile);
    QCOMPARE(s.Doc.Project.ProcesName, std::string("Koelen.prx"));
    QVERIFY(s.Program.ProcesChanged);

    // Save: the process file exists; No writes nothing, Yes writes it.
    f.prompter.clear();
    f.type(2, 1, "33");
    f.prompter.replyMessage(PromptAnswer::No);
    p.CmdProces_Click(2);
    QCOMPARE(f.prompter.calls()[0].text, f.message(1) + koelen + "\n" + f.message(3));
    QVERIFY(s.Program.ProcesChanged);
    f.prompter.replyMessage(PromptAnswer::Yes);
    s.Program.ProjectChanged = false;
    p.CmdProces_Click(2);
    QVERIFY(!s.Program.ProcesChanged && !s.Program.ProjectChanged);
    AppState check;
    check.Program.Edition = s.Program.Edition;
    QVERIFY(ReadProcess(check, koelen.toStdString()));
    QCOMPARE(check.Doc.Process.Fases[0].Time, 33.0f);

    // Restore: from the project file, no question while nothing changed.
    f.prompter.clear();
    f.type(2, 1, "44");
    f.prompter.replyMessage(PromptAnswer::No);
    p.CmdProces_Click(4);
    QCOMPARE(f.cell(2, 1), "44"); // No keeps the changes
    QVERIFY(f.prompter.calls()[0].text.contains(QStringLiteral("terug")));
    QCOMPARE(f.prompter.calls()[0].title, QString::fromStdString(s.Program.Lang.Button[19]));
    f.prompter.replyMessage(PromptAnswer::Yes);
    p.CmdProces_Click(4);
    QCOMPARE(f.state.Doc.Process.Fases[0].Time, 33.0f);
    QCOMPARE(f.cell(2, 1), "33");
    QVERIFY(!s.Program.ProcesChanged);
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void saveAsGoesIntoTheProcessFolderAndSaysSo() {
    Fixture f;
    AppState &s = f.state;
    const QString elsewhere = f.folder("elders/Mijn.prx");
    QDir().mkpath(f.folder("elders"));
    f.type(2, 1, "21");
    f.prompter.replyFile(elsewhere);
    f.page().CmdProces_Click(3);
    const QString target = f.proces("Mijn.prx");
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists(elsewhere));
    QCOMPARE(s.Doc.Project.ProcesName, std::string("Mijn.prx"));
    QCOMPARE(s.Paths.ProcesFile, target.toStdString());
    QVERIFY(!s.Program.ProcesChanged);
    // Every label that names the process file names the saved one.
    QCOMPARE(f.page().LblProc[1]->text(), QStringLiteral("Mijn.prx"));
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblProces"))->text(),
             QStringLiteral("Mijn.prx"));
    QCOMPARE(f.window->control<QLabel>(QStringLiteral("LblGlblProject_6"))->text(),
             QStringLiteral("Mijn.prx"));
    QCOMPARE(f.shown().size(), 1);
    QVERIFY(f.shown()[0].endsWith(target));
    // Into the process folder itself: no message.
    f.prompter.clear();
    f.prompter.replyFile(f.proces("Tweede"));
    f.page().CmdProces_Click(3);
    QVERIFY(QFileInfo::exists(f.proces("Tweede.prx")));
    QVERIFY(f.shown().isEmpty());
    QVERIFY(f.prompter.problems().isEmpty());
  }

  void processesThatDoNotFitAreRefused() {
    Fixture f;
    AppState &s = f.state;
    const int n = s.Doc.Process.nFasen;
    const std::string name = s.Doc.Project.ProcesName;
    // A damaged default process.
    QFile bad(f.proces("default.prx"));
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("[Proces]\r\nFasen=0\r\n");
    bad.close();
    f.page().CmdProces_Click(0);
    QCOMPARE(f.shown().size(), 1);
    QVERIFY(f.shown()[0].startsWith(f.message(48)));
    QCOMPARE(s.Doc.Process.nFasen, n);
    QCOMPARE(s.Doc.Project.ProcesName, name);
    QCOMPARE(f.grid()->columnCount(), n + 1);
    // Restore without a project file.
    f.prompter.clear();
    s.Paths.ProjectFile.clear();
    f.page().CmdProces_Click(4);
    QCOMPARE(f.shown().size(), 1);
    QCOMPARE(s.Doc.Process.nFasen, n);
  }

  void commandsAreRefusedWhileACalculationRuns() {
    Fixture f;
    // A run as the driver keeps it: the calculation timer is on.
    f.state.Results.Run.TimerEnabled = true;
    for (int i = 0; i <= 4; ++i) {
      f.prompter.clear();
      f.page().CmdProces_Click(i);
      QCOMPARE(f.shown(), QStringList{f.message(63)});
      QCOMPARE(int(f.prompter.calls().size()), 1);
    }
    f.state.Results.Run.TimerEnabled = false;
  }

  void theRunUsesTheEditedGridAfterASave() {
    Fixture f;
    AppState &s = f.state;
    f.type(3, 1, "-7.5");
    f.prompter.replyMessage(PromptAnswer::Yes);
    f.page().CmdProces_Click(2);
    QVERIFY(!s.Program.ProcesChanged);
    // The project opened again from its file, and run headless.
    QVERIFY(f.window->commands().project.OpenProject(QString::fromStdString(s.Paths.ProjectFile)));
    QCOMPARE(f.cell(3, 1), "-7.5");
    BuildAnimationShapes(s);
    BuildMapValues(s);
    testing::FakeEngine fake;
    CalcDriver driver(s, testing::kFakeEngine);
    QVERIFY(driver.Start());
    driver.Stop();
    const auto tam = fake.Calls("SET_TAM");
    QVERIFY(!tam.empty());
    QCOMPARE(tam.front().args.front(), -7.5);
  }

  // A value typed into a cell but not yet entered belongs to the process when the project is
  // saved from the menu or when the program weighs its unsaved work.
  void aValueStillBeingTypedIsSavedWithTheProject() {
    Fixture f;
    AppState &s = f.state;
    f.grid()->setCurrentCell(3, 1);
    QTest::keyClicks(f.box(), "-6.5");
    QVERIFY(f.page().phaseEditor().isOpen());
    f.prompter.replyMessage(PromptAnswer::Yes); // replace the project file
    f.window->commands().project.mnuOpslaan_Click();
    QVERIFY(f.prompter.problems().isEmpty());
    QVERIFY(!s.Program.ProcesChanged);
    QVERIFY(f.window->commands().project.OpenProject(QString::fromStdString(s.Paths.ProjectFile)));
    QCOMPARE(f.cell(3, 1), "-6.5");

    // Closing asks about the typed value even though no cell was left.
    f.grid()->setCurrentCell(2, 1);
    f.grid()->setCurrentCell(3, 1);
    QVERIFY(f.page().phaseEditor().isOpen());
    QTest::keyClicks(f.box(), "-5.5");
    QVERIFY(!s.Program.ProcesChanged);
    f.prompter.replyMessage(PromptAnswer::No);
    QVERIFY(!f.window->close());
    QVERIFY(s.Program.ProcesChanged);
    QCOMPARE(s.Doc.Process.Fases[0].TempS, -5.5f);
  }

  // The page is filled anew in the other language: a value still being typed is taken first.
  void aValueStillBeingTypedSurvivesALanguageSwitch() {
    Fixture f;
    AppState &s = f.state;
    f.grid()->setCurrentCell(3, 1);
    QTest::keyClicks(f.box(), "-4.5");
    QVERIFY(f.page().phaseEditor().isOpen());
    f.window->commands().settings.mnuLang_Click(2);
    QCOMPARE(s.Program.Language, 2);
    QCOMPARE(f.cell(3, 1), "-4.5");
    QCOMPARE(s.Doc.Process.Fases[0].TempS, -4.5f);
    QVERIFY(s.Program.ProcesChanged);
    QVERIFY(f.prompter.problems().isEmpty());
  }
};

QTEST_MAIN(ProcessPageTest)
#include "process_page_test.moc"
