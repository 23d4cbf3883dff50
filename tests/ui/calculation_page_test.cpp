// The calculation page with the real engine: runs started, paused, resumed and restarted from
// the page against headless runs of the same project, the flags of its handlers, the colour
// map, the stop criterion ending a run, settings files and the stop-criterion dialog.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/calc_settings_file.h"
#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/corner_edits.h"
#include "model/edition.h"
#include "model/file_common.h"
#include "model/keyed_file.h"
#include "model/layer_thickness.h"
#include "model/measured_profile.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "model/product_scaling.h"
#include "tests/ui/started_program.h"
#include "ui/calc/calculation_page.h"
#include "ui/calc/criteria_dialog.h"
#include "ui/chart/chart_series.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/help_window.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_commands.h"
#include "ui/process/cell_editor.h"
#include "ui/process/process_page.h"
#include "ui/product/component_database_editor.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

using namespace caldon;
using caldon::test::Program;

// The value the stop criterion compares at row k.
using CriterionValue = std::function<float(const RunResults &, std::size_t)>;
Q_DECLARE_METATYPE(CriterionValue)

class CalculationPageTest : public QObject {
  Q_OBJECT
private slots:
  void runFromThePageEqualsAHeadlessRun() {
    Program p;
    QVERIFY(p.started);
    p.lengthenRun(20);
    CalculationPage &page = p.page();
    QTabWidget *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));

    page.CmdBerek_Click(0);
    QVERIFY(p.running());
    QVERIFY(!page.frameInactive->isEnabled());
    QVERIFY(!tabs->tabBar()->isTabEnabled(1));
    QVERIFY(p.waitFor([&] { return p.state.Results.NrResults >= 10; }));

    // Pause: the run keeps its state, the graphs show the run so far.
    page.CmdBerek_Click(4);
    QVERIFY(!p.running());
    QVERIFY(p.state.Program.CalcPaused);
    QVERIFY(!p.state.Program.ResultsFinal);
    QCOMPARE(page.CmdBerek[0]->text(), p.text(TextKind::Button, 40));
    QVERIFY(page.frameInactive->isEnabled());
    QVERIFY(tabs->tabBar()->isTabEnabled(1));
    const int paused = p.state.Results.NrResults;
    const XYSeries *upper = p.window->pages().graphs().TChart5->xySeries(0);
    QVERIFY(upper);
    QCOMPARE(upper->count(), paused);
    QTest::qWait(30);
    QCOMPARE(p.state.Results.NrResults, paused);

    // Resume: on from where it stopped, to the end. The report of the paused run, which the
    // user did not edit, is replaced by the finished run's without a question.
    page.CmdBerek_Click(0);
    QVERIFY(p.running());
    QVERIFY(p.runToEnd());
    QVERIFY(p.state.Results.NrResults > paused);
    QVERIFY(p.state.Program.ResultsFinal);
    QVERIFY(!p.state.Program.CalcPaused);
    QCOMPARE(page.CmdBerek[0]->text(), p.text(TextKind::Button, 23));
    QVERIFY(p.prompter.messages().empty());

    // The same results as the driver's own run of the project.
    const auto alone = p.headless();
    QVERIFY(alone);
    const RunResults &w = p.state.Results, &h = alone->Results;
    QCOMPARE(w.NrResults, h.NrResults);
    for (int k = 0; k < h.NrResults; ++k) {
      const auto i = static_cast<std::size_t>(k);
      QCOMPARE(w.ResTime[i], h.ResTime[i]);
      QCOMPARE(w.ResTemp[i].Mean, h.ResTemp[i].Mean);
      QCOMPARE(w.ResTemp[i].Min, h.ResTemp[i].Min);
      QCOMPARE(w.ResWater[i].Max, h.ResWater[i].Max);
      QCOMPARE(w.ResEnergy[i].Change, h.ResEnergy[i].Change);
    }
    // The map shows the last output.
    const MapSeries *map = page.map();
    QVERIFY(map);
    for (int i = 0; i < map->count(); ++i)
      QCOMPARE(map->polygonValue(i), double(w.MapValue[static_cast<std::size_t>(i)]));

    // After a finished run the command starts a new one, without asking; an unedited report
    // is replaced without a question either.
    page.CmdBerek_Click(0);
    QVERIFY(p.running());
    QVERIFY(p.runToEnd());
    QCOMPARE(p.state.Results.NrResults, h.NrResults);
    QCOMPARE(p.state.Results.ResTemp[5].Mean, h.ResTemp[5].Mean);
    QVERIFY(p.prompter.messages().empty());
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // A setting edited before a run, a report the user edited, and at the end of the run the
  // question answered Yes and then the save dialog cancelled: the run's results are kept,
  // shown, and survive a rebuild of the report.
  void aCancelAtTheEndOfARunKeepsTheRunsResults() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    ReportPage &report = p.window->pages().report();
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QTextCursor cursor(report.shownReport().document());
    cursor.insertText(QStringLiteral("checked"));
    QVERIFY(p.state.Program.ReportChanged);
    page.Slider2[1]->setValue(page.Slider2[1]->value() + 1); // another output interval
    QVERIFY(!p.state.Program.ResultsFinal);
    const auto alone = p.headless();
    QVERIFY(alone);

    p.prompter.replyMessage(PromptAnswer::Yes);
    p.prompter.replyFile(std::nullopt);
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages()[0].text, p.text(TextKind::Message, 49));
    const int outputs = alone->Results.NrResults;
    QCOMPARE(p.state.Results.NrResults, outputs);
    QVERIFY(p.state.Program.ResultsFinal);
    QVERIFY(!p.state.Program.CalcPaused);
    QCOMPARE(p.window->control<QLabel>(QStringLiteral("Resultaten"))->text(),
             p.text(TextKind::Label, 94));
    const XYSeries *upper = p.window->pages().graphs().TChart5->xySeries(0);
    QVERIFY(upper);
    QCOMPARE(upper->count(), outputs);
    QVERIFY(!report.shownReport().toPlainText().contains(QStringLiteral("[Tgraph]")));

    report.NewReport();
    QCOMPARE(p.state.Results.NrResults, outputs);
    QCOMPARE(p.state.Results.ResTemp[std::size_t(outputs - 1)].Mean,
             alone->Results.ResTemp[std::size_t(outputs - 1)].Mean);
    QVERIFY(!report.shownReport().toPlainText().contains(QStringLiteral("[Wiregraph]")));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // The map's view options after a run change the picture only: the results, the status and a
  // rebuilt report stay those of the run, and the map shows where the run ended.
  void aViewOptionAfterARunKeepsTheResults() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    const int outputs = p.state.Results.NrResults;
    QVERIFY(page.map());
    QTest::qWait(50); // the last frame drawn
    std::vector<double> ended;
    for (int i = 0; i < page.map()->count(); ++i) ended.push_back(page.map()->polygonValue(i));
    const QLabel *status = p.window->control<QLabel>(QStringLiteral("Resultaten"));
    QCOMPARE(status->text(), p.text(TextKind::Label, 94));

    auto tick = [&page](std::size_t box, bool ticked) {
      page.ChkBer[box]->setChecked(ticked);
      page.ChkBer_Click(int(box));
    };
    const bool crossSection = p.state.Mesh.CrossSectionView;
    tick(2, !crossSection); // the other view
    QCOMPARE(p.state.Mesh.CrossSectionView, !crossSection);
    page.CmbAnimate->setCurrentIndex(1);
    page.CmbAnimate_Click();
    page.CmbAnimate->setCurrentIndex(0);
    page.CmbAnimate_Click();
    tick(0, !page.ChkBer[0]->isChecked());
    tick(2, crossSection); // the view of the run again
    QVERIFY(p.state.Program.ResultsFinal);
    QCOMPARE(p.state.Results.NrResults, outputs);
    QCOMPARE(status->text(), p.text(TextKind::Label, 94));
    QTest::qWait(50);
    QCOMPARE(page.map()->count(), int(ended.size()));
    for (int i = 0; i < page.map()->count(); ++i)
      QCOMPARE(page.map()->polygonValue(i), ended[std::size_t(i)]);

    p.window->pages().report().NewReport();
    const QString text = p.window->pages().report().shownReport().toPlainText();
    QVERIFY(!text.contains(QStringLiteral("[Wiregraph]")));
    QVERIFY(!text.contains(QStringLiteral("[Anigraph]")));
    QCOMPARE(p.state.Results.NrResults, outputs);
    QVERIFY(p.prompter.messages().empty());
  }

  // The results panel tells what is loaded: after a save under a new name the run's results
  // are still there; a reopened project has its report file but no run's results.
  void theStatusAfterSaveAsAndReopen() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    const QLabel *status = p.window->control<QLabel>(QStringLiteral("Resultaten"));
    const XYSeries *upper = p.window->pages().graphs().TChart5->xySeries(0);
    QVERIFY(upper && upper->count() > 0);

    const QString file = QDir(QString::fromStdString(p.state.Paths.Datapath))
                             .filePath(QStringLiteral("Bewaard.kel"));
    p.prompter.replyFile(file);
    QVERIFY(p.window->SaveProjectAs());
    QCOMPARE(status->text(), p.text(TextKind::Label, 94));
    QVERIFY(p.state.Program.ResultsFinal);
    QVERIFY(p.window->pages().graphs().TChart5->xySeries(0));

    QVERIFY(p.window->commands().project.OpenProject(file));
    QCOMPARE(status->text(), p.text(TextKind::Label, 93));
    QCOMPARE(p.state.Results.NrResults, 0);
    QCOMPARE(p.page().CmdBerek[0]->text(), p.text(TextKind::Button, 23));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void calculateDuringARunAsksBeforeStartingAgain() {
    Program p;
    QVERIFY(p.started);
    p.lengthenRun(40);
    CalculationPage &page = p.page();
    page.CmdBerek_Click(0);
    QVERIFY(p.waitFor([&] { return p.state.Results.NrResults >= 8; }));

    // No: the run goes on where it was.
    p.prompter.replyMessage(PromptAnswer::No);
    const int before = p.state.Results.NrResults;
    page.CmdBerek_Click(0);
    QVERIFY(p.running());
    QVERIFY(p.state.Results.NrResults >= before);
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages().back().text, p.text(TextKind::Message, 65));
    QCOMPARE(p.prompter.messages().back().buttons, PromptButtons::YesNo);
    QCOMPARE(p.prompter.boxesWhileRunning, 0);

    // Yes: a new run from time 0.
    const RunState &run = p.state.Results.Run;
    QVERIFY(p.waitFor([&] { return run.CalcTime > run.TotalTime / 2; }));
    p.prompter.replyMessage(PromptAnswer::Yes);
    page.CmdBerek_Click(0);
    QVERIFY(p.running());
    QVERIFY(run.CalcTime < run.TotalTime / 2);
    QCOMPARE(p.state.Results.ResTime[0], 0);
    QCOMPARE(p.prompter.boxesWhileRunning, 0);

    // A paused run whose settings changed cannot be resumed: asked again, No keeps the results.
    QVERIFY(p.waitFor([&] { return p.state.Results.NrResults >= 6; }));
    page.CmdBerek_Click(4);
    const int kept = p.state.Results.NrResults;
    page.OptStep[1]->click();
    QVERIFY(!p.state.Program.CalcPaused);
    p.prompter.replyMessage(PromptAnswer::No);
    page.CmdBerek_Click(0);
    QVERIFY(!p.running());
    QCOMPARE(p.state.Results.NrResults, kept);
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // A value still being typed on the process page is an edit of the process: it ends a paused
  // run, so Calculate asks before it starts anew, and the new run takes the value.
  void aValueStillBeingTypedEndsAPausedRun() {
    Program p;
    QVERIFY(p.started);
    p.lengthenRun(40);
    // The grid shows the longer phases too: an edit takes the whole grid into the records.
    ProcessPage &process = p.window->pages().process();
    process.Fill();
    CalculationPage &page = p.page();
    page.CmdBerek_Click(0);
    QVERIFY(p.waitFor([&] { return p.state.Results.NrResults >= 6; }));
    page.CmdBerek_Click(4);
    QVERIFY(p.state.Program.CalcPaused);
    auto *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(2);
    process.MSFlexGrid1->setCurrentCell(3, 1);
    QTest::keyClicks(process.TxtGrid, QStringLiteral("-3"));
    QVERIFY(process.phaseEditor().isOpen());
    QVERIFY(p.state.Doc.Process.Fases[0].TempS != -3.0f);

    p.prompter.replyMessage(PromptAnswer::Yes);
    page.CmdBerek_Click(0);
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages()[0].text, p.text(TextKind::Message, 65));
    QCOMPARE(p.state.Doc.Process.Fases[0].TempS, -3.0f);
    QVERIFY(p.running());
    QCOMPARE(p.state.Results.ResTime[0], 0);
    QVERIFY(p.state.Results.Run.CalcTime < p.state.Results.Run.TotalTime / 2);
    page.CmdBerek_Click(4);
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void onlyTheCalculationPageActsDuringARun() {
    Program p;
    QVERIFY(p.started);
    p.lengthenRun(40);
    CalculationPage &page = p.page();
    QTabWidget *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    page.CmdBerek_Click(0);
    QVERIFY(p.running());

    // The product and process pages cannot be reached: their commands and popups are out of
    // the user's reach, and a project command is refused.
    tabs->setCurrentIndex(1);
    QCOMPARE(tabs->currentIndex(), 3);
    for (int i : {0, 1, 2, 4, 5}) QVERIFY(!tabs->tabBar()->isTabEnabled(i));
    QVERIFY(!p.window->pages().product().CmdProduct[1]->isVisible());
    const ProjectRec project = p.state.Doc.Project;
    p.window->commands().project.mnuNieuw_Click();
    QCOMPARE(p.state.Doc.Project, project);
    QCOMPARE(p.prompter.messages().back().text, p.text(TextKind::Message, 63));

    // The settings and the map's colours wait; the values, the palette and the scale boxes act.
    const CalcSettingsRec settings = p.state.Doc.CalcSettings;
    page.Slider2_Change(1);
    page.OptStep_Click(1);
    page.PicCrit_Click();
    page.CmbAnimate_Click();
    page.CmdColor_Click(0);
    QCOMPARE(p.state.Doc.CalcSettings.OutputFrequency, settings.OutputFrequency);
    QCOMPARE(p.state.Doc.CalcSettings.Stepsize, settings.Stepsize);
    QCOMPARE(p.state.Doc.CalcSettings.StopCriteria, settings.StopCriteria);
    const bool section = p.state.Mesh.CrossSectionView;
    page.ChkBer[2]->click();
    QCOMPARE(page.ChkBer[2]->isChecked(), section);
    QCOMPARE(p.state.Mesh.CrossSectionView, section);
    page.ChkBer[0]->click();
    QCOMPARE(page.map()->marksVisible(), page.ChkBer[0]->isChecked());
    QVERIFY(p.state.Program.CalcSettingsChanged);
    QVERIFY(p.running());
    QCOMPARE(p.prompter.boxesWhileRunning, 1); // only the refusal, which the run does not wait for
    page.CmdBerek_Click(4);
  }

  void handlersSetTheFlagsOfTheirRow_data() {
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("settingsChanged");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("final");
    QTest::addColumn<bool>("productChanged");
    QTest::newRow("OptStep") << "OptStep" << true << false << true << false;
    QTest::newRow("Slider2 0") << "Slider2_0" << true << false << false << true;
    QTest::newRow("Slider2 1") << "Slider2_1" << true << false << false << false;
    QTest::newRow("Slider2 2") << "Slider2_2" << true << false << false << false;
    QTest::newRow("Slider2 3") << "Slider2_3" << true << false << false << false;
    QTest::newRow("PicCrit") << "PicCrit" << true << false << false << false;
    // The map's options are views: the results stay (the status then ends the pause, as the
    // results are final).
    QTest::newRow("ChkBer 0") << "ChkBer_0" << true << false << true << false;
    QTest::newRow("ChkBer 1") << "ChkBer_1" << false << true << true << false;
    QTest::newRow("ChkBer 2") << "ChkBer_2" << true << false << true << false;
    QTest::newRow("ChkBer 3") << "ChkBer_3" << false << true << true << false;
    QTest::newRow("CmbAnimate") << "CmbAnimate" << true << false << true << false;
  }
  void handlersSetTheFlagsOfTheirRow() {
    QFETCH(QString, handler);
    QFETCH(bool, settingsChanged);
    QFETCH(bool, paused);
    QFETCH(bool, final);
    QFETCH(bool, productChanged);
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    ProgramState &flags = p.state.Program;
    flags.CalcSettingsChanged = false;
    flags.CalcPaused = true;
    flags.ResultsFinal = true;
    flags.ProductChanged = false;
    if (handler == "OptStep") page.OptStep[1]->click();
    if (handler.startsWith("Slider2")) {
      QSlider *slider = page.Slider2[static_cast<std::size_t>(handler.back().digitValue())];
      slider->setEnabled(true);
      slider->setValue(slider->value() == slider->minimum() ? slider->minimum() + 1
                                                            : slider->minimum());
    }
    if (handler == "PicCrit") page.PicCrit_Click();
    if (handler.startsWith("ChkBer"))
      page.ChkBer[static_cast<std::size_t>(handler.back().digitValue())]->click();
    if (handler == "CmbAnimate") {
      page.CmbAnimate->setCurrentIndex(1);
      page.CmbAnimate_Click();
    }
    QCOMPARE(flags.CalcSettingsChanged, settingsChanged);
    QCOMPARE(flags.CalcPaused, paused);
    QCOMPARE(flags.ResultsFinal, final);
    QCOMPARE(flags.ProductChanged, productChanged);
  }

  void fillingThePageMarksNothingChanged() {
    Program p;
    QVERIFY(p.started);
    ProgramState &flags = p.state.Program;
    QVERIFY(!flags.CalcSettingsChanged && !flags.ProjectChanged && !flags.ProductChanged);
    flags.ResultsFinal = true;
    p.page().FillBerekenForm();
    QVERIFY(!flags.CalcSettingsChanged);
    QVERIFY(flags.ResultsFinal);
    QCOMPARE(p.page().CmbAnimate->currentIndex(), p.state.Doc.CalcSettings.Animation - 1);
    QCOMPARE(p.page().TChart3->header().text(), QStringList{p.text(TextKind::Label, 74) + " [°C]"});
    QVERIFY(p.prompter.messages().empty());
  }

  void storedValuesOutsideTheirControlsAreBroughtIntoRange() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    const QString outside = p.text(TextKind::Message, 47);

    s.Animation = 7;
    page.FillBerekenForm();
    QCOMPARE(s.Animation, std::int16_t(3));
    QCOMPARE(page.CmbAnimate->currentIndex(), 2);
    QCOMPARE(p.prompter.messages().back().text, outside + " 1 - 3 ");

    s.OutputFrequency = 600;
    page.FillBerekenForm();
    QCOMPARE(s.OutputFrequency, std::int16_t(10));
    QCOMPARE(page.Slider2[1]->value(), 10);
    QCOMPARE(p.prompter.messages().back().text, outside + " 1 - 10 ");

    p.state.Doc.Product.ActiveLayerNr = 9; // of four layers
    page.FillBerekenForm();
    QCOMPARE(p.state.Doc.Product.ActiveLayerNr, std::int16_t(4));
    QCOMPARE(page.Slider2[0]->value(), 4);

    // Values a run can take are shown as they are.
    const std::size_t shown = p.prompter.messages().size();
    s.OutputFrequency = 30;
    s.Stepsize = 120;
    page.FillBerekenForm();
    QCOMPARE(page.Slider2[1]->value(), 30);
    QCOMPARE(page.Slider2[3]->value(), 120);
    QVERIFY(page.OptStep[1]->isChecked());
    QCOMPARE(s.OutputFrequency, std::int16_t(30));
    QCOMPARE(p.prompter.messages().size(), shown);
  }

  void theMapShowsTheDriversValuesInTheScalesColours() {
    Program p;
    QVERIFY(p.started);
    p.lengthenRun(20);
    CalculationPage &page = p.page();
    page.CmdBerek_Click(0);
    QVERIFY(p.waitFor([&] { return p.state.Results.NrResults >= 12; }));
    page.CmdBerek_Click(4);
    const RunResults &r = p.state.Results;
    const MapSeries *map = page.map();
    QVERIFY(map);
    const int shapes = p.state.Mesh.AnimationShapeCount;
    QCOMPARE(map->count(), shapes + 2);
    const StatRec &last = r.ResTemp[static_cast<std::size_t>(r.NrResults - 1)];
    for (int i = 0; i < shapes; ++i) {
      const double v = map->polygonValue(i);
      QCOMPARE(v, double(r.MapValue[static_cast<std::size_t>(i)]));
      QVERIFY(v >= last.Min - 1e-3 && v <= last.Max + 1e-3);
      QCOMPARE(
          map->polygonText(i),
          QString::fromStdString(p.state.Mesh.AnimationShape[static_cast<std::size_t>(i)].Text));
      QCOMPARE(map->drawColor(i), map->valueColor(v, r.ColorMin, r.ColorMax));
    }
    // The anchors pin the scale to the range of all outputs so far, and have no area.
    QCOMPARE(map->minValue(), double(r.ColorMin));
    QCOMPARE(map->maxValue(), double(r.ColorMax));
    for (int i = shapes; i < shapes + 2; ++i) QVERIFY(map->polygon(i).boundingRect().isEmpty());
    QVERIFY(page.runStatus().contains(p.text(TextKind::Label, 47)));
  }

  // After a language switch the line under the map tells of the run in the new language at
  // once, with the same phase, temperature and time.
  void theRunStatusLineFollowsTheLanguage() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QTest::qWait(50); // the last frame drawn
    const QString dutch = page.runStatus();
    const QString dutchTime = p.text(TextKind::Label, 47);
    const QString dutchAmbient = p.text(TextKind::Label, 46);
    QVERIFY2(dutch.startsWith(p.text(TextKind::Label, 43)), qPrintable(dutch));
    QVERIFY2(dutch.contains(dutchTime), qPrintable(dutch));

    p.window->commands().settings.mnuLang_Click(2);
    const QString english = page.runStatus();
    const QString englishTime = p.text(TextKind::Label, 47);
    QVERIFY(englishTime != dutchTime);
    QVERIFY2(english.startsWith(p.text(TextKind::Label, 43)), qPrintable(english));
    QVERIFY2(english.contains(p.text(TextKind::Label, 46) + QStringLiteral(" = ")),
             qPrintable(english));
    QVERIFY2(!english.contains(dutchTime), qPrintable(english));
    // The numbers of the run stay: the time at its end and the phase's temperature.
    QCOMPARE(english.section(englishTime, -1), dutch.section(dutchTime, -1));
    QCOMPARE(english.section(p.text(TextKind::Label, 46), -1).section(englishTime, 0, 0),
             dutch.section(dutchAmbient, -1).section(dutchTime, 0, 0));
    QVERIFY(p.state.Program.ResultsFinal);
    QVERIFY(p.prompter.messages().empty());
  }

  // The line under the map tells of the run the map shows: once the results are dropped and
  // the map is back at its start values it is empty, until a new run writes it again.
  void theRunStatusLineGoesWithTheRunsResults() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QTest::qWait(50); // the last frame drawn
    QVERIFY(page.runStatus().startsWith(p.text(TextKind::Label, 43)));

    // Another animated layer drops the results: the map shows the start values again.
    QSlider *layer = page.Slider2[0];
    layer->setValue(layer->value() == layer->minimum() ? layer->maximum() : layer->minimum());
    QVERIFY(!p.state.Program.ResultsFinal && !p.state.Program.CalcPaused);
    QTest::qWait(50);
    QCOMPARE(page.runStatus(), QString());

    // A new run writes the line again; the quantity chosen after it keeps the run's last state
    // on the map, and its line.
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QTest::qWait(50);
    const QString ended = page.runStatus();
    QVERIFY(ended.startsWith(p.text(TextKind::Label, 43)));
    page.CmbAnimate->setCurrentIndex(1);
    page.CmbAnimate_Click();
    QTest::qWait(50);
    QCOMPARE(page.runStatus(), ended);
    QVERIFY(p.prompter.messages().empty());
  }

  void aScaleOfZeroWidthPaintsOneColour() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    const int shapes = p.state.Mesh.AnimationShapeCount;
    page.ShowMapValues(std::vector<float>(static_cast<std::size_t>(shapes) + 2, 5.0f));
    const MapSeries *map = page.map();
    QCOMPARE(map->minValue(), map->maxValue());
    for (int i = 0; i < shapes; ++i) QCOMPARE(map->drawColor(i), map->lowColor());
    const QImage picture = page.TChart3->toImage(QSize(400, 300));
    QVERIFY(!picture.isNull());
  }

  void theStopCriterionOfEachKindEndsARunFromThePage_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("statistic");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("comparison");
    QTest::addColumn<CriterionValue>("value");
    QTest::newRow("KORkel mean temperature below")
        << "KORkel" << 1 << 1 << 2
        << CriterionValue([](const RunResults &r, std::size_t k) { return r.ResTemp[k].Mean; });
    QTest::newRow("KORkel smallest water below")
        << "KORkel" << 3 << 2 << 2
        << CriterionValue([](const RunResults &r, std::size_t k) { return r.ResWater[k].Min; });
    QTest::newRow("KAVkel largest ice above")
        << "KAVkel" << 2 << 3 << 1 << CriterionValue([](const RunResults &r, std::size_t k) {
             return r.ResIce[k].Max * 100.0f / r.ResWater[k].Mean;
           });
    QTest::newRow("MOPkel highest temperature above")
        << "MOPkel" << 2 << 1 << 1
        << CriterionValue([](const RunResults &r, std::size_t k) { return r.ResTemp[k].Max; });
    QTest::newRow("MOPkel glass temperature difference")
        << "MOPkel" << 1 << 2 << 2 << CriterionValue([](const RunResults &r, std::size_t k) {
             return std::fabs(r.ResSurface[k].dTglas);
           });
    QTest::newRow("VELNAkel pressure difference")
        << "VELNAkel" << 3 << 3 << 2 << CriterionValue([](const RunResults &r, std::size_t k) {
             return std::fabs(r.ResPressure[k].dP);
           });
    QTest::newRow("MOPkel largest F0 above")
        << "MOPkel" << 2 << 4 << 1
        << CriterionValue([](const RunResults &r, std::size_t k) { return r.ResF0[k].Max; });
  }
  void theStopCriterionOfEachKindEndsARunFromThePage() {
    QFETCH(QString, edition);
    QFETCH(int, statistic);
    QFETCH(int, quantity);
    QFETCH(int, comparison);
    QFETCH(CriterionValue, value);
    Program p(edition.toStdString());
    QVERIFY(p.started);
    const auto alone = p.headless();
    QVERIFY(alone);
    // The glass and pressure differences are compared as above, whatever the comparison says.
    const bool above = comparison == 1 || (EditionOf(edition.toStdString()).hasJarProcess &&
                                           quantity != 1 && quantity != 4);
    // A threshold first passed at an output k from 3 on.
    const RunResults &h = alone->Results;
    float extreme = value(h, 2), threshold = 0;
    int stopAt = -1;
    for (int k = 3; k < h.NrResults && stopAt < 0; ++k) {
      const float v = value(h, static_cast<std::size_t>(k));
      if (above ? v > extreme + 1e-4f : v < extreme - 1e-4f) {
        threshold = (v + extreme) / 2;
        stopAt = k;
      }
      extreme = above ? std::max(extreme, v) : std::min(extreme, v);
    }
    QVERIFY2(stopAt >= 0, "the quantity never passes a value it had not reached");

    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    s.Criter = {0, static_cast<std::int16_t>(statistic), static_cast<std::int16_t>(quantity),
                static_cast<std::int16_t>(comparison)};
    s.CritVal = threshold;
    CalculationPage &page = p.page();
    page.PicCrit_Click(); // armed, the marker shows it
    QVERIFY(s.StopCriteria);
    for (int run = 0; run < 2; ++run) {
      // The criterion pauses the run with its results final: the button resumes.
      const std::size_t before = p.prompter.messages().size();
      page.CmdBerek_Click(0);
      QVERIFY(p.runToEnd());
      QCOMPARE(p.state.Results.NrResults, stopAt + 1);
      QCOMPARE(p.prompter.messages().size(), before + 1);
      QCOMPARE(p.prompter.messages()[before].text, p.text(TextKind::Message, 39));
      QCOMPARE(p.prompter.messages()[before].title, p.text(TextKind::Caption, 14));
      QVERIFY(p.state.Program.ResultsFinal);
      QVERIFY(p.state.Program.CalcPaused);
      QCOMPARE(page.CmdBerek[0]->text(), p.text(TextKind::Button, 40));
      QVERIFY(!s.StopCriteria);
      QVERIFY(p.state.Program.StopCriterionMarked);
      // Calculate takes the run on to the end of the process without stopping again.
      page.CmdBerek_Click(0);
      QVERIFY(p.runToEnd());
      QCOMPARE(p.state.Results.NrResults, h.NrResults);
      QCOMPARE(p.prompter.messages().size(), before + 1);
      QVERIFY(p.state.Program.ResultsFinal);
      QVERIFY(!p.state.Program.CalcPaused);
      QCOMPARE(page.CmdBerek[0]->text(), p.text(TextKind::Button, 23));
      // The next run starts anew, the criterion armed again, and replaces the finished run's
      // report, which the user did not edit, without a question.
      QVERIFY(s.StopCriteria);
    }
    QCOMPARE(p.prompter.boxesWhileRunning, 0);
  }

  // Settings files live in the data folder's Calc folder: a file chosen in another folder is
  // read from Calc under its name, and one saved under a name chosen elsewhere goes into Calc,
  // with a message that says where.
  void settingsFilesLiveInTheCalcFolder() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    const QString elsewhere = QDir(p.root.path()).filePath(QStringLiteral("elsewhere"));
    const QString calc =
        QString::fromStdString(DataFilePath(p.state.Paths.Datapath, kCalcFolder, ""));
    QDir().mkpath(elsewhere);
    const auto write = [](const QString &path, const char *frequency) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("[CalcSettings]\r\nOutputFrequency=") + frequency +
                 "\r\nStepsize=-5\r\nAnimation=2\r\n");
    };
    write(QDir(elsewhere).filePath(QStringLiteral("Other.cax")), "7");
    const QString inCalc = QDir(calc).filePath(QStringLiteral("Other.cax"));
    write(inCalc, "3");
    p.prompter.replyFile(QDir(elsewhere).filePath(QStringLiteral("Other.cax")));
    p.prompter.replyMessage(PromptAnswer::Ok);
    page.CmdBerek_Click(1);
    // The open dialog, then the note that the file was read from Calc.
    const auto &calls = p.prompter.calls();
    QVERIFY(calls.size() >= 2);
    const auto open = calls[calls.size() - 2];
    QCOMPARE(calls.back().title, p.text(TextKind::Button, 24));
    QVERIFY(calls.back().text.contains(inCalc));
    QCOMPARE(open.file.title, p.text(TextKind::Button, 24));
    QCOMPARE(QDir(open.file.folder).dirName(), QStringLiteral("Calc"));
    QCOMPARE(QFileInfo(QString::fromStdString(p.state.Paths.SettingsFile)).canonicalFilePath(),
             QFileInfo(inCalc).canonicalFilePath());
    QCOMPARE(QString::fromStdString(p.state.Doc.Project.SettingsName), QStringLiteral("Other.cax"));
    QCOMPARE(p.state.Doc.CalcSettings.OutputFrequency, std::int16_t(3));
    QCOMPARE(page.Slider2[1]->value(), 3);
    QVERIFY(!p.state.Program.CalcSettingsChanged);

    // Save as, under a name typed without its extension in another folder: into Calc.
    page.Slider2[1]->setValue(4);
    p.prompter.replyFile(QDir(elsewhere).filePath(QStringLiteral("Mine")));
    p.prompter.replyMessage(PromptAnswer::Ok);
    const int messagesBefore = static_cast<int>(p.prompter.messages().size());
    page.CmdBerek_Click(3);
    const QString mine = QDir(calc).filePath(QStringLiteral("Mine.cax"));
    QVERIFY(QFileInfo::exists(mine));
    QVERIFY(!QFileInfo::exists(QDir(elsewhere).filePath(QStringLiteral("Mine.cax"))));
    QCOMPARE(QFileInfo(QString::fromStdString(p.state.Paths.SettingsFile)).canonicalFilePath(),
             QFileInfo(mine).canonicalFilePath());
    QCOMPARE(QString::fromStdString(p.state.Doc.Project.SettingsName), QStringLiteral("Mine.cax"));
    QCOMPARE(static_cast<int>(p.prompter.messages().size()), messagesBefore + 1);
    QCOMPARE(p.prompter.messages().back().title, p.text(TextKind::Button, 26));
    QVERIFY(p.prompter.messages().back().text.contains(QStringLiteral("Mine.cax")));
    QVERIFY(!p.state.Program.CalcSettingsChanged);
    AppState readBack;
    ReadCalcSettings(readBack, mine.toStdString());
    QCOMPARE(readBack.Doc.CalcSettings.OutputFrequency, std::int16_t(4));

    // Save as in Calc itself says nothing more.
    p.prompter.replyFile(QDir(calc).filePath(QStringLiteral("Mine.cax")));
    page.CmdBerek_Click(3);
    QCOMPARE(static_cast<int>(p.prompter.messages().size()), messagesBefore + 1);

    // Save: asks before replacing the file, under the command's own title, and writes the same
    // file in Calc.
    page.Slider2[1]->setValue(6);
    p.prompter.replyMessage(PromptAnswer::Yes);
    page.CmdBerek_Click(2);
    QCOMPARE(p.prompter.messages().back().title, p.text(TextKind::Button, 25));
    ReadCalcSettings(readBack, mine.toStdString());
    QCOMPARE(readBack.Doc.CalcSettings.OutputFrequency, std::int16_t(6));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // A settings file chosen outside Calc whose name Calc does not hold: the user is told so and
  // where settings are read from; the settings, their name and the status stay, and a later
  // save writes the settings the page showed, into their own file.
  void aSettingsFileThatCalcDoesNotHoldIsNotOpened() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    const QString outside = QDir(p.root.path()).filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    QFile file(QDir(outside).filePath(QStringLiteral("buiten.cax")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[CalcSettings]\r\nOutputFrequency=7\r\nStepsize=-5\r\nLabels=1\r\n");
    file.close();
    const CalcSettingsRec before = p.state.Doc.CalcSettings;
    const std::string name = p.state.Doc.Project.SettingsName, path = p.state.Paths.SettingsFile;
    const QString shownName = page.LblBerek[9]->text(), shownDate = page.LblBerek[10]->text();
    const auto panel = [&] {
      return p.window->control<QLabel>(QStringLiteral("BerekStatus"))->text();
    };
    const QString status = panel();
    const int frequency = page.Slider2[1]->value();

    p.prompter.replyFile(file.fileName());
    page.CmdBerek_Click(1);
    const QString inCalc =
        QString::fromStdString(DataFilePath(p.state.Paths.Datapath, kCalcFolder, "buiten.cax"));
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    const QString told = p.prompter.messages()[0].text;
    QVERIFY(told.startsWith(p.text(TextKind::Message, 2) + inCalc));
    QVERIFY(told.contains(QStringLiteral("Calc")));
    QVERIFY(p.state.Doc.CalcSettings == before);
    QCOMPARE(p.state.Doc.Project.SettingsName, name);
    QCOMPARE(p.state.Paths.SettingsFile, path);
    QCOMPARE(page.LblBerek[9]->text(), shownName);
    QCOMPARE(page.LblBerek[10]->text(), shownDate);
    QCOMPARE(page.Slider2[1]->value(), frequency);
    QCOMPARE(panel(), status);

    p.prompter.replyMessage(PromptAnswer::Yes);
    page.CmdBerek_Click(2);
    QVERIFY(!QFileInfo::exists(inCalc));
    AppState readBack;
    ReadCalcSettings(readBack, path);
    QCOMPARE(readBack.Doc.CalcSettings.OutputFrequency, before.OutputFrequency);
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // A copy of a Calc file chosen in another folder: the user is told that settings are read
  // from Calc, and the page shows the values of the Calc file.
  void aCopyChosenElsewhereIsToldToBeReadFromCalc() {
    Program p("MOPkel");
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    const std::string name = p.state.Doc.Project.SettingsName;
    const QString inCalc =
        QString::fromStdString(DataFilePath(p.state.Paths.Datapath, kCalcFolder, name));
    QVERIFY(QFileInfo::exists(inCalc));
    const QString elsewhere = QDir(p.root.path()).filePath(QStringLiteral("copies"));
    QDir().mkpath(elsewhere);
    const QString copy = QDir(elsewhere).filePath(QString::fromStdString(name));
    QVERIFY(QFile::copy(inCalc, copy));
    KeyedFileWriter nine(p.state, copy.toStdString());
    nine.Write("CalcSettings", "OutputFrequency", "9");
    QVERIFY(nine.Commit());
    AppState calcFile;
    ReadCalcSettings(calcFile, inCalc.toStdString());
    QVERIFY(calcFile.Doc.CalcSettings.OutputFrequency != 9);

    p.prompter.replyFile(copy);
    p.prompter.replyMessage(PromptAnswer::Ok);
    page.CmdBerek_Click(1);
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    const auto &note = p.prompter.messages()[0];
    QCOMPARE(note.title, p.text(TextKind::Button, 24));
    QVERIFY(note.text.contains(inCalc));
    QCOMPARE(p.state.Doc.CalcSettings.OutputFrequency, calcFile.Doc.CalcSettings.OutputFrequency);
    QCOMPARE(page.Slider2[1]->value(), int(calcFile.Doc.CalcSettings.OutputFrequency));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // A measured-profile run changes no setting: the status says so after it, as before it. While
  // a run is under way the results panel says so, also after an earlier run's final results.
  void aProfileRunChangesNoSettingAndTheStatusTellsOfIt() {
    Program p("MOPkel");
    QVERIFY(p.started);
    const std::string logger =
        JoinPath(JoinPath(p.state.Paths.Datapath, "Proces"), "Tarvo meting pot 370 ml.txt");
    QVERIFY(ImportTrackSenseFile(p.state, logger, 1, 60));
    p.state.Doc.Process.JarInfo.ProcesType = 3;
    CalculationPage &page = p.page();
    page.FillBerekenForm();
    p.window->SetStatus();
    const auto panel = [&](const char *name) { return p.window->control<QLabel>(name)->text(); };
    QVERIFY(!p.state.Program.CalcSettingsChanged);
    for (int run = 0; run < 2; ++run) {
      page.CmdBerek_Click(0);
      QVERIFY(p.running());
      QCOMPARE(panel("Resultaten"), p.text(TextKind::Label, 190));
      QVERIFY(p.runToEnd());
      QVERIFY(p.state.Program.ResultsFinal);
      QCOMPARE(panel("Resultaten"), p.text(TextKind::Label, 94));
      QVERIFY(!p.state.Program.CalcSettingsChanged);
      QCOMPARE(panel("BerekStatus"), p.text(TextKind::Label, 20));
    }
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // After a save under a new name every label that names the settings file names the new one,
  // with its date, on this page as on the project page and the overview, also after the page
  // was left and shown again.
  void aSaveAsNamesTheNewFileEverywhere() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    QVERIFY(page.LblBerek[9]->text() != QStringLiteral("walk2.cax"));
    const QString walk2 =
        QString::fromStdString(DataFilePath(p.state.Paths.Datapath, kCalcFolder, "walk2.cax"));
    QVERIFY(!QFileInfo::exists(walk2));
    p.prompter.replyFile(walk2);
    page.CmdBerek_Click(3);
    QVERIFY(QFileInfo::exists(walk2));
    const QString date = QString::fromStdString(FileDateText(walk2.toStdString()));
    auto *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    auto label = [&](const char *name) { return p.window->control<QLabel>(name)->text(); };
    for (int shown : {3, 0, 3}) {
      tabs->setCurrentIndex(shown);
      QCOMPARE(page.LblBerek[9]->text(), QStringLiteral("walk2.cax"));
      QCOMPARE(page.LblBerek[10]->text(), date);
      QCOMPARE(label("LblCalc"), QStringLiteral("walk2.cax"));
      QCOMPARE(label("LblGlblProject_13"), QStringLiteral("walk2.cax"));
      QCOMPARE(label("LblFiledate_4"), date);
    }
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void theCriterionDialogWritesOnlyOnOk() {
    Program p;
    QVERIFY(p.started);
    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    s.Criter = {0, 0, 0, 0};
    s.CritVal = 4;
    const CalcSettingsRec stored = s;
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    {
      CriteriaDialog dialog(p.state, texts, p.prompter);
      QCOMPARE(dialog.windowTitle(), p.text(TextKind::Caption, 4));
      QCOMPARE(dialog.CmbCriteria[2]->count(), 3);
      QCOMPARE(dialog.TxtCriterium->text(), QStringLiteral("4"));
      dialog.Check1->setChecked(true);
      dialog.CmbCriteria[3]->setCurrentIndex(1);
      dialog.CancelButton->click();
    }
    // Opening turned the unset lists into their first entries, even with Cancel.
    QCOMPARE(s.Criter, (std::array<std::int16_t, 4>{0, 1, 1, 1}));
    QCOMPARE(s.StopCriteria, stored.StopCriteria);
    QVERIFY(!p.state.Program.CalcSettingsChanged);

    // Typing: a refused key beeps, says why with the range and leaves the box as it was before
    // that key; an emptied box can be typed again, and gives way to the stored value only when it
    // is left empty.
    CriteriaDialog dialog(p.state, texts, p.prompter);
    dialog.show();
    QLineEdit *box = dialog.TxtCriterium;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_0); // 250: above 200 degrees
    QCOMPARE(box->text(), QStringLiteral("25"));
    int beeps = 0;
    for (const auto &c : p.prompter.calls()) beeps += c.kind == test::ScriptedPrompter::Kind::Beep;
    QCOMPARE(beeps, 1);
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages()[0].text,
             p.text(TextKind::Message, 47) + QStringLiteral(" -60 - 200"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString());
    QTest::keyClicks(box, QStringLiteral("-7.5"));
    QCOMPARE(box->text(), QStringLiteral("-7.5"));
    box->clear();
    dialog.TxtCriterium_Left();
    QCOMPARE(box->text(), QStringLiteral("4"));
    QTest::keyClicks(box, QStringLiteral("."));
    QTest::keyClicks(box, QStringLiteral("5"));
    dialog.CmbCriteria[1]->setCurrentIndex(2);
    dialog.OKButton->click();
    QCOMPARE(s.CritVal, 4.5f);
    QCOMPARE(s.Criter[1], std::int16_t(3));
    QVERIFY(!s.StopCriteria); // composed all the same, disarmed
    QVERIFY(p.state.Program.CalcSettingsChanged);
  }

  // The threshold typed in Dutch takes the comma as the decimal mark, key by key and on OK; in
  // English the comma is refused, and said.
  void theCriterionThresholdTakesTheLanguagesDecimalMark() {
    Program p;
    QVERIFY(p.started);
    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    s.CritVal = 4;
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    struct Case {
      int language;
      const char *typed;
      const char *shown;
      float stored;
    };
    for (const Case &c : {Case{1, "12,5", "12,5", 12.5f}, Case{1, "-7.25", "-7.25", -7.25f},
                          Case{2, "12,", "12", 12.0f}}) {
      const QString trace = QStringLiteral("%1 '%2'").arg(c.language).arg(QString(c.typed));
      p.state.Program.Language = c.language;
      s.CritVal = 4;
      CriteriaDialog dialog(p.state, texts, p.prompter);
      dialog.CmbCriteria[2]->setCurrentIndex(0); // temperature: a minus, two decimals
      dialog.show();
      QLineEdit *box = dialog.TxtCriterium;
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClicks(box, QString::fromLatin1(c.typed));
      QVERIFY2(box->text() == QString::fromLatin1(c.shown), qPrintable(trace));
      dialog.OKButton->click();
      QVERIFY2(s.CritVal == c.stored, qPrintable(trace + QStringLiteral(" %1").arg(s.CritVal)));
    }
  }

  // A refused key is said and leaves the box as it was before that key, so that what is typed
  // once the message is closed is added to what the user typed, not to the stored value: 7.5
  // stored, "1,2," typed in Dutch and then "3" gives 1.23.
  void aRefusedKeyInTheThresholdLeavesWhatWasTyped() {
    Program p;
    QVERIFY(p.started);
    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    s.Criter = {0, 1, 1, 1};
    s.CritVal = 7.5f;
    p.state.Program.Language = 1;
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    CriteriaDialog dialog(p.state, texts, p.prompter);
    dialog.show();
    QLineEdit *box = dialog.TxtCriterium;
    QCOMPARE(box->text(), QStringLiteral("7,5")); // the decimal mark of the language
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("1,2,"));
    QCOMPARE(box->text(), QStringLiteral("1,2"));
    const QString refusal = p.text(TextKind::Message, 66) + QStringLiteral(" -60 - 200");
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages()[0].text, refusal);
    QCOMPARE(box->cursorPosition(), 3);
    QTest::keyClicks(box, QStringLiteral("3"));
    QCOMPARE(box->text(), QStringLiteral("1,23"));
    // In the middle of the text as well: the cursor stays where the refused key found it.
    box->setCursorPosition(1);
    QTest::keyClicks(box, QStringLiteral(","));
    QCOMPARE(box->text(), QStringLiteral("1,23"));
    QCOMPARE(box->cursorPosition(), 1);
    int beeps = 0;
    for (const auto &c : p.prompter.calls()) beeps += c.kind == test::ScriptedPrompter::Kind::Beep;
    QCOMPARE(beeps, 2);
    QCOMPARE(p.prompter.messages().size(), std::size_t(2));
    QCOMPARE(p.prompter.messages()[1].text, refusal);
    dialog.OKButton->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(s.CritVal, 1.23f);
  }

  // The box shows the stored threshold in the language's decimal mark and in a form it takes
  // back: OK with the box as it opened keeps the stored value, however large, and a refusal
  // names the range even for a quantity without one.
  void theThresholdBoxTakesWhatItShows() {
    Program p("MOPkel");
    QVERIFY(p.started);
    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    struct Case {
      int language;
      std::int16_t quantity; // Criter2
      float stored;
      const char *shown;
    };
    for (const Case &c : {Case{1, 3, 0.5f, "0,5"}, Case{2, 3, 0.5f, "0.5"},
                          Case{1, 4, 1e9f, "1000000000"}, Case{2, 4, 1e9f, "1000000000"}}) {
      p.prompter.clear();
      p.state.Program.Language = c.language;
      s.Criter = {0, 2, c.quantity, 1};
      s.CritVal = c.stored;
      CriteriaDialog dialog(p.state, texts, p.prompter);
      dialog.show();
      QCOMPARE(dialog.TxtCriterium->text(), QLatin1String(c.shown));
      dialog.TxtCriterium->setFocus();
      dialog.CmbCriteria[1]->setFocus(); // left as it opened: nothing said
      dialog.OKButton->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(s.CritVal, c.stored);
      QVERIFY2(p.prompter.calls().empty(), qPrintable(p.prompter.problems().join(';')));
    }
    // F0 takes any number without a minus sign: the refusal says so.
    p.state.Program.Language = 2;
    CriteriaDialog dialog(p.state, texts, p.prompter);
    dialog.show();
    dialog.TxtCriterium->setFocus();
    dialog.TxtCriterium->setCursorPosition(0);
    QTest::keyClick(dialog.TxtCriterium, Qt::Key_Minus);
    QCOMPARE(dialog.TxtCriterium->text(), QStringLiteral("1000000000"));
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages()[0].text,
             p.text(TextKind::Message, 47) + QStringLiteral(" >= 0"));
  }

  // A threshold the chosen quantity does not take is not stored: OK keeps the dialog open with
  // the range, and the settings stay as they were until the user types one it takes.
  void theCriterionDialogRefusesAThresholdOutsideTheQuantitysRange() {
    Program p;
    QVERIFY(p.started);
    CalcSettingsRec &s = p.state.Doc.CalcSettings;
    s.Criter = {0, 1, 1, 1};
    s.CritVal = -20;
    p.state.Program.CalcSettingsChanged = false;
    const CalcSettingsRec before = s;
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    for (int quantity : {1, 2}) { // water content [kg/kg], ice [%]
      p.prompter.clear();
      CriteriaDialog dialog(p.state, texts, p.prompter);
      dialog.show();
      dialog.CmbCriteria[2]->setCurrentIndex(quantity);
      dialog.CmbCriteria2_Click();
      QCOMPARE(dialog.TxtCriterium->text(), QStringLiteral("-20"));
      p.prompter.replyMessage(PromptAnswer::Ok);
      dialog.OKButton->click();
      QVERIFY(dialog.isVisible());
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      const auto shown = p.prompter.messages();
      QCOMPARE(int(shown.size()), 1);
      QCOMPARE(shown[0].text,
               p.text(TextKind::Message, 47) +
                   (quantity == 1 ? QStringLiteral(" >= 0") : QStringLiteral(" 0 - 100")));
      QCOMPARE(s.CritVal, before.CritVal);
      QCOMPARE(s.Criter, before.Criter);
      QVERIFY(!p.state.Program.CalcSettingsChanged);
      // A value the quantity takes is stored.
      dialog.TxtCriterium->setFocus();
      dialog.TxtCriterium->selectAll();
      QTest::keyClicks(dialog.TxtCriterium, QStringLiteral("50"));
      dialog.OKButton->click();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(s.CritVal, 50.0f);
      QCOMPARE(s.Criter[2], std::int16_t(quantity + 1));
      QVERIFY(p.prompter.problems().isEmpty());
      s = before;
      p.state.Program.CalcSettingsChanged = false;
    }
  }

  // F1 in the criterion dialog shows its help topic.
  void theCriterionDialogHasItsHelpTopic() {
    Program p;
    QVERIFY(p.started);
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    CriteriaDialog dialog(p.state, texts, p.prompter);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.TxtCriterium->setFocus();
    QTest::keyClick(dialog.TxtCriterium, Qt::Key_F1);
    auto *help = dialog.findChild<HelpWindow *>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    QCOMPARE(QFileInfo(help->currentPage()).fileName(), QStringLiteral("topic-85.html"));
    help->close();
  }

  void theJarCriterionLocksItsListsForTheDifferences() {
    Program p("MOPkel");
    QVERIFY(p.started);
    p.state.Doc.CalcSettings.CritVal = 3;
    const TextLookup texts = LookupOf(p.state.Program.Lang);
    CriteriaDialog dialog(p.state, texts, p.prompter);
    QCOMPARE(dialog.TxtCriterium->text(), QStringLiteral("3")); // the stored value, not 100
    dialog.CmbCriteria[1]->setCurrentIndex(0);
    dialog.CmbCriteria[3]->setCurrentIndex(1);
    dialog.CmbCriteria[2]->setCurrentIndex(1);
    dialog.CmbCriteria2_Click();
    QCOMPARE(dialog.CmbCriteria[1]->currentIndex(), 1);
    QCOMPARE(dialog.CmbCriteria[3]->currentIndex(), 0);
    QVERIFY(!dialog.CmbCriteria[1]->isEnabled() && !dialog.CmbCriteria[3]->isEnabled());
    QCOMPARE(dialog.TxtCriterium->text(), QStringLiteral("50"));
    QCOMPARE(dialog.LblCriteria[2]->text(), QStringLiteral("[°C]"));
    dialog.CmbCriteria[2]->setCurrentIndex(0);
    dialog.CmbCriteria2_Click();
    QVERIFY(dialog.CmbCriteria[1]->isEnabled() && dialog.CmbCriteria[3]->isEnabled());
    QCOMPARE(dialog.CmbCriteria[1]->currentIndex(), 1);
    QCOMPARE(dialog.TxtCriterium->text(), QStringLiteral("100"));
  }

  void theMarkerShowsTheArmedCriterion() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    QVERIFY(!p.state.Program.StopCriterionMarked);
    QTimer::singleShot(0, [] {
      auto *dialog = qobject_cast<CriteriaDialog *>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->LblCriteria1_Click();
      dialog->OKButton->click();
    });
    page.CmdBerek_Click(6);
    QVERIFY(p.state.Doc.CalcSettings.StopCriteria);
    QVERIFY(p.state.Program.StopCriterionMarked);
    QVERIFY(page.StopCriterionMarked());
    QCOMPARE(page.PicCrit->palette().color(QPalette::Window), QColor(255, 0, 0));
    page.PicCrit_Click();
    QVERIFY(!p.state.Doc.CalcSettings.StopCriteria);
    QCOMPARE(page.PicCrit->palette().color(QPalette::Window), QColor(Qt::white));
  }

  void coloursArePickedForTheMapAndItsSwatch() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    p.prompter.replyColour(QColor(0, 0, 255));
    page.CmdColor_Click(0);
    QCOMPARE(page.map()->highColor(), QColor(0, 0, 255));
    QCOMPARE(page.PicColor[0]->palette().color(QPalette::Window), QColor(0, 0, 255));
    p.prompter.replyColour(std::nullopt);
    page.CmdColor_Click(2);
    QCOMPARE(page.map()->lowColor(), QColor(255, 255, 255));
    // A rebuilt map starts from red, yellow and white again, and so do the swatches.
    page.ChkBer[2]->click();
    QCOMPARE(page.map()->highColor(), QColor(255, 0, 0));
    QCOMPARE(page.PicColor[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // Every edit of the product that moves corners is drawn by the colour map when the map is seen
  // next, in the view it shows; a run started without the map in view draws its values on the
  // edited product. The map is then the one the page builds for the product opened anew.
  void theMapFollowsEveryEditThatMovesCorners_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("section");
    QTest::addColumn<bool>("run");
    QTest::newRow("scaling") << "scaling" << true << false;
    QTest::newRow("scaling, then a run") << "scaling" << true << true;
    QTest::newRow("corner dialog") << "corners" << true << false;
    QTest::newRow("layer thickness") << "thickness" << false << false;
    QTest::newRow("node drag") << "node" << true << false;
  }
  void theMapFollowsEveryEditThatMovesCorners() {
    QFETCH(QString, edit);
    QFETCH(bool, section);
    QFETCH(bool, run);
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    QTabWidget *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    if (p.state.Mesh.CrossSectionView != section) page.ChkBer[2]->click();
    QCOMPARE(p.state.Mesh.CrossSectionView, section);
    const auto shapes = [&page] {
      std::vector<QPolygonF> polygons;
      for (int i = 0; page.map() && i < page.map()->count(); ++i)
        polygons.push_back(page.map()->polygon(i));
      return polygons;
    };
    const std::vector<QPolygonF> before = shapes();
    QVERIFY(!before.empty());

    tabs->setCurrentIndex(1);
    AppState &s = p.state;
    if (edit == QLatin1String("scaling")) {
      QVERIFY(ScaleProduct(s, 150, 100, 100));
    } else if (edit == QLatin1String("corners")) {
      ElementCorners corners = s.Doc.Element[0].Corner;
      std::int16_t right = corners[0].X;
      for (const PointRec &c : corners) right = std::max(right, c.X);
      for (PointRec &c : corners)
        if (c.X == right) c.X = static_cast<std::int16_t>(right + 10);
      QVERIFY(ApplyElementCorners(s, 0, corners));
    } else if (edit == QLatin1String("thickness")) {
      QCOMPARE(ChangeLayerThickness(s, 150), LayerChange::Done);
    } else {
      SelectLayerNodes(s, 0);
      const Point2Rec to{static_cast<std::int16_t>(s.Mesh.NodeDrag[0].X + 10),
                         static_cast<std::int16_t>(s.Mesh.NodeDrag[0].Y + 10)};
      QVERIFY(NodeMoveAllowed(s.Mesh.NodeDrag[0], to));
      s.Mesh.NodeDrag[0].X = to.X;
      s.Mesh.NodeDrag[0].Y = to.Y;
      QVERIFY(MoveLayerNode(s, 0).empty());
    }
    MarkProductChanged(s);
    p.window->pages().product().FillProdForm();

    if (run) {
      page.CmdBerek_Click(0);
      QVERIFY(p.runToEnd());
    } else {
      tabs->setCurrentIndex(3);
    }
    const std::vector<QPolygonF> shown = shapes();
    page.FillBerekenForm();
    QVERIFY(shapes() != before);
    QVERIFY(shown == shapes());
    QVERIFY2(p.prompter.problems().isEmpty(), qPrintable(p.prompter.problems().join("; ")));
  }

  // The layer slider's label, the map and the report name one layer: the slider set to one
  // layer, then another made the active one on the product page, with an edit that has the
  // map built anew or without one. When the map comes into view again, and in the report of
  // the run that follows, the layer is the product page's.
  void theLayerLabelTheMapAndTheReportNameOneLayer_data() {
    QTest::addColumn<bool>("edit");
    QTest::newRow("component edit") << true;
    QTest::newRow("layer click only") << false;
  }
  void theLayerLabelTheMapAndTheReportNameOneLayer() {
    QFETCH(bool, edit);
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    AppState &s = p.state;
    QTabWidget *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    QVERIFY(s.Mesh.CrossSectionView);
    QCOMPARE(s.Doc.Product.NrLayers, std::int16_t(4));
    // The layers of the elements the map's polygons show.
    const auto mapLayers = [&] {
      std::set<int> layers;
      const MapSeries *map = page.map();
      for (int i = 0; map && i < s.Mesh.AnimationShapeCount; ++i)
        layers.insert(s.Doc.Element[static_cast<std::size_t>(map->polygonText(i).toInt())].Layer);
      return layers;
    };
    page.Slider2[0]->setValue(4);
    QCOMPARE(page.LblBerek[3]->text(), QStringLiteral("4"));
    QCOMPARE(mapLayers(), std::set<int>{4});

    // On the product page: layer 2 clicked in the side view, and its component's begin
    // temperature changed.
    tabs->setCurrentIndex(1);
    s.Doc.Product.ActiveLayerNr = 2;
    BuildLayerShapes(s);
    if (edit) {
      QVERIFY(SetComponentBeginTemp(s, s.Doc.Product.Component[1].Code, 30));
      MarkProductChanged(s);
    }
    // A save of the settings from the menu takes the sliders: the active layer stays.
    page.TakeSliders();
    QCOMPARE(s.Doc.Product.ActiveLayerNr, std::int16_t(2));
    tabs->setCurrentIndex(3);
    QCOMPARE(page.Slider2[0]->value(), 2);
    QCOMPARE(page.LblBerek[3]->text(), QStringLiteral("2"));
    QCOMPARE(mapLayers(), std::set<int>{2});
    QCOMPARE(s.Doc.Product.ActiveLayerNr, std::int16_t(2));

    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QCOMPARE(mapLayers(), std::set<int>{2});
    const QString report = p.window->pages().report().shownReport().toPlainText();
    const QString layerLine = p.text(TextKind::Label, 50) + QStringLiteral(" : ");
    QVERIFY2(report.contains(layerLine + QStringLiteral(" 2\n")), qPrintable(report));
    QVERIFY(!report.contains(layerLine + QStringLiteral(" 1\n")));
  }

  // A begin temperature changed as a component's BEGINTEMP in the database editor, opened from
  // the menu while the calculation page is in front: the map shows it at once, and the run
  // starts from it.
  void aBeginTempChangedInTheDatabaseEditorShowsOnTheMapInView() {
    Program p;
    QVERIFY(p.started);
    CalculationPage &page = p.page();
    AppState &s = p.state;
    QVERIFY(page.TChart3->isVisible());
    const int code = s.Doc.Product.Component[1].Code;
    QCOMPARE(s.Doc.NComponents, std::int16_t(1));
    const auto shown = [&] {
      std::set<double> values;
      for (int i = 0; page.map() && i < s.Mesh.AnimationShapeCount; ++i)
        values.insert(page.map()->polygonValue(i));
      return values;
    };
    QVERIFY(shown() != std::set<double>{12});
    bool edited = false;
    QTimer::singleShot(0, [&] {
      auto *editor = qobject_cast<ComponentDatabaseEditor *>(QApplication::activeModalWidget());
      QVERIFY(editor);
      QTableWidget *g = editor->DBCompGrid;
      int column = -1, row = -1;
      for (int c = 0; c < g->columnCount(); ++c)
        if (g->horizontalHeaderItem(c)->text() == QStringLiteral("BEGINTEMP")) column = c;
      for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == QString::number(code)) row = r;
      QVERIFY(column >= 0 && row >= 0);
      g->item(row, column)->setText(QStringLiteral("12"));
      editor->OKButton->click();
      edited = editor->Written();
    });
    p.window->commands().settings.mnuCompdbase_Click();
    QVERIFY(edited);
    QCOMPARE(s.Doc.Product.Component[1].BeginTemp, 12.0f);
    QCOMPARE(shown(), std::set<double>{12});
    page.CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QCOMPARE(s.Results.ResTemp[0].Mean, 12.0f);
    QVERIFY2(p.prompter.problems().isEmpty(), qPrintable(p.prompter.problems().join("; ")));
  }
};

QTEST_MAIN(CalculationPageTest)
#include "calculation_page_test.moc"
