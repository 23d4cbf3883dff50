// The graphs page and the drawing of result graphs into any chart: the series, titles and axes
// of a drawn graph, the page after a run from the window, one and two charts, the chart
// template, pictures in every format offered, the print preview and the soil edition's lists.
#include <QtTest>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <map>
#include <memory>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/paths.h"
#include "model/result_graphs.h"
#include "tests/ui/started_program.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/chart/chart_series.h"
#include "ui/chart/chart_tools.h"
#include "ui/chart/chart_widget.h"
#include "ui/graphs/graphs_page.h"
#include "ui/graphs/result_graph_drawing.h"
#include "ui/kit/prompted_chart_hook.h"
#include "ui/main/main_window.h"
#include "ui/report/report_page.h"

using namespace caldon;
using caldon::test::Program;

namespace {

// A run of four outputs with labels "L<n>" in a state of its own.
std::unique_ptr<AppState> FourOutputs(std::string_view edition) {
  auto s = std::make_unique<AppState>();
  s->Program.Edition = std::string(edition);
  s->Program.Lang.Label.Reset(200);
  for (int n = 1; n <= 200; ++n) s->Program.Lang.Label.Set(n, "L" + std::to_string(n));
  RunResults &r = s->Results;
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    r.ResTime[k] = 10 * i;
    r.ResTemp[k] = {20.0f - i, 10.0f - i, 15.0f - i, 0, 0};
    r.ResEnergy[k] = {100.0f * i, 90.0f * i, 50.0f, 0};
    r.ResSurface[k] = {12, 14, 2, 0, 0};
    r.ResPressure[k].Pkop = 1 + 0.1f * static_cast<float>(i);
    r.ResPressure[k].Ptoren = 2;
    r.ResPressure[k].dP = -1;
    if (k + 1 >= r.ResTime.size()) break;
  }
  r.NrResults = 2; // the arrays hold two rows after start-up
  return s;
}

// Every text a dialog shows: its title, and the texts of its labels, buttons, tabs and lists.
QStringList ShownTexts(const QWidget *dialog) {
  QStringList texts{dialog->windowTitle()};
  for (const QLabel *label : dialog->findChildren<QLabel *>()) texts << label->text();
  for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
    texts << button->text();
  for (const QTabBar *tabs : dialog->findChildren<QTabBar *>())
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  for (const QComboBox *list : dialog->findChildren<QComboBox *>())
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
  return texts;
}

// The picture of a graph the page wrote at `path`: a placeable metafile (no format), or a whole
// image of the format at the page's picture size.
void ExpectGraphPicture(const QString &path, const QByteArray &format) {
  QVERIFY(QFileInfo::exists(path));
  if (format.isEmpty()) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(4), QByteArray("\xD7\xCD\xC6\x9A", 4)); // a placeable metafile
  } else {
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), QSize(1024, 768));
    QVERIFY(!reader.read().isNull());
  }
}

QStringList Titles(const ChartWidget &chart) {
  QStringList titles;
  for (int i = 0; i < chart.seriesCount(); ++i) titles << chart.series(i)->title();
  return titles;
}

} // namespace

class GraphsPageTest : public QObject {
  Q_OBJECT
private slots:
  void aGraphIsDrawnIntoAnyChart() {
    auto s = FourOutputs(kKorkel);
    ChartWidget chart;
    chart.resize(640, 480);
    GraphOptions options;
    options.legend = false;
    DrawGraph(chart, *s, 4, options);
    QCOMPARE(chart.header().text(), QStringList{QStringLiteral("L132")});
    QCOMPARE(Titles(chart), (QStringList{"L135 L2 [kJ]", "L136 L106 [kJ]", "L137 [%]"}));
    QCOMPARE(chart.series(2)->verticalAxis(), ChartAxisId::Right);
    QCOMPARE(chart.bottomAxis().title(), QStringLiteral("L47L51"));
    QCOMPARE(chart.leftAxis().title(), QStringLiteral("L132 [kJ]"));
    QCOMPARE(chart.rightAxis().title(), QStringLiteral("L137 [%]"));
    // The percentage stays on the fixed scale; the left axis spans its values and a margin.
    QVERIFY(!chart.rightAxis().isAutomatic());
    QCOMPARE(chart.rightAxis().minimum(), -10.0);
    QCOMPARE(chart.rightAxis().maximum(), 10.0);
    QVERIFY(!chart.leftAxis().isAutomatic());
    QCOMPARE(chart.leftAxis().minimum(), -1.0);
    QCOMPARE(chart.leftAxis().maximum(), 101.0);
    QVERIFY(!chart.legend().isVisible());
    const XYSeries *change = chart.xySeries(0);
    QCOMPARE(change->count(), 2);
    QCOMPARE(change->xValue(1), 10.0);
    QCOMPARE(change->label(1), QStringLiteral(" 10"));

    // A kind the edition does not have: three empty series, the title as it was.
    DrawGraph(chart, *s, 0, options);
    QCOMPARE(chart.seriesCount(), 3);
    QCOMPARE(Titles(chart), (QStringList{"", "", ""}));
    QCOMPARE(chart.header().text(), QStringList{QStringLiteral("L132")});

    // The jar editions' pressure graph: its right axis fitted to the ambient temperature.
    auto jar = FourOutputs(kMopkel);
    DrawGraph(chart, *jar, 4, options);
    QCOMPARE(chart.seriesCount(), 4);
    QCOMPARE(chart.series(0)->verticalAxis(), ChartAxisId::Right);
    QVERIFY(!chart.rightAxis().isAutomatic());
    QCOMPARE(chart.rightAxis().minimum(), 2.0);
    QCOMPARE(chart.xySeries(3)->yValue(0), 1.0); // the pressure difference as its size

    // The tools go when the page's value tools are on and come back with them.
    chart.addCursorTool();
    options.showValues = true;
    DrawGraph(chart, *s, 1, options);
    QCOMPARE(chart.toolCount(), 0);
  }

  void aRunWithoutOutputsOrAtOneTimeDrawsEmptyAxes() {
    auto s = FourOutputs(kKorkel);
    ChartWidget chart;
    chart.resize(400, 300);
    s->Results.NrResults = 0;
    DrawGraph(chart, *s, 1, {});
    QCOMPARE(chart.seriesCount(), 3);
    QCOMPARE(chart.xySeries(0)->count(), 0);
    QVERIFY(chart.leftAxis().isAutomatic());
    QVERIFY(!chart.toImage().isNull());
    // Outputs at equal times with equal values.
    s->Results.NrResults = 2;
    s->Results.ResTime = {0, 0};
    s->Results.ResTemp[0] = s->Results.ResTemp[1] = {5, 5, 5, 0, 0};
    DrawGraph(chart, *s, 1, {});
    QCOMPARE(chart.leftAxis().minimum(), chart.leftAxis().maximum());
    QVERIFY(!chart.toImage().isNull());
  }

  void afterARunThePageShowsItInOneOrTwoCharts() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    GraphsPage &graphs = p.window->pages().graphs();
    QTabWidget *tabs = p.window->control<QTabWidget>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(5);
    QCOMPARE(graphs.kindOf(0), 1);
    QCOMPARE(graphs.kindOf(1), 2);
    const RunResults &r = p.state.Results;
    const XYSeries *mean = graphs.TChart5->xySeries(2);
    QCOMPARE(mean->count(), r.NrResults);
    QCOMPARE(mean->yValue(0), double(r.ResTemp[0].Mean));
    const auto last = static_cast<std::size_t>(r.NrResults - 1);
    QCOMPARE(mean->yValue(r.NrResults - 1), double(r.ResTemp[last].Mean));
    QCOMPARE(mean->xValue(r.NrResults - 1), double(r.ResTime[last]));
    QCOMPARE(graphs.TChart6->header().text(), QStringList{p.text(TextKind::Label, 75)});

    // Another kind in the upper chart.
    graphs.CmbGraph[0]->setCurrentIndex(5);
    graphs.CmbGraph_Click(0);
    QCOMPARE(graphs.TChart5->header().text(), QStringList{p.text(TextKind::Label, 134)});

    // Two charts: the lower one begins where the upper one ends.
    graphs.ChkGraph[1]->click();
    QTest::qWait(20);
    QVERIFY(graphs.TChart6->isVisible());
    QVERIFY(graphs.CmbGraph[1]->isVisible());
    QVERIFY(std::abs(graphs.TChart6->y() - (graphs.TChart5->y() + graphs.TChart5->height())) <= 8);
    QVERIFY(std::abs(graphs.TChart6->height() - graphs.TChart5->height()) <= 1);
    const int twoHeight = graphs.TChart5->height();
    graphs.ChkGraph[1]->click();
    QTest::qWait(20);
    QVERIFY(!graphs.TChart6->isVisible());
    QVERIFY(graphs.TChart5->height() > twoHeight);

    // Options: 3-D and legends on both charts, the value tools on both.
    graphs.ChkGraph[0]->click();
    QVERIFY(graphs.TChart5->is3D() && graphs.TChart6->is3D());
    graphs.ChkGraph[3]->click();
    QVERIFY(!graphs.TChart5->legend().isVisible() && !graphs.TChart6->legend().isVisible());
    graphs.ChkGraph[2]->click();
    for (ChartWidget *chart : {graphs.TChart5, graphs.TChart6}) {
      QCOMPARE(chart->toolCount(), 2);
      QCOMPARE(chart->tool(0)->kind(), ChartTool::Kind::Cursor);
      QCOMPARE(chart->tool(1)->kind(), ChartTool::Kind::MarksTip);
    }
    graphs.CmbGraph_Click(0); // a redraw keeps them
    QCOMPARE(graphs.TChart5->toolCount(), 2);
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void theReportDrawsItsGraphsThroughTheWindow() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    GraphsPage &graphs = p.window->pages().graphs();
    ReportView &report = p.state.Windows.Report();
    report.DrawResultGraph(4);
    QCOMPARE(graphs.TChart5->header().text(), QStringList{p.text(TextKind::Label, 132)});
    QCOMPARE(graphs.kindOf(0), 1); // the list keeps its choice
    const std::vector<std::uint8_t> png = report.ChartPicture(5, 600, 400);
    QImage picture;
    QVERIFY(picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    QCOMPARE(picture.size(), QSize(600, 400));
    // The same picture again comes from the page's store; a changed one is made anew.
    QCOMPARE(report.ChartPicture(5, 600, 400), png);
    p.window->pages().report().ChkBlankBack->setChecked(
        !p.window->pages().report().ChkBlankBack->isChecked());
    QVERIFY(report.ChartPicture(5, 600, 400) != png);
    report.ClearResultCharts();
    QCOMPARE(graphs.TChart5->seriesCount() + graphs.TChart6->seriesCount(), 0);
    report.FillResultForm();
    // The page is hidden: its graphs are drawn when it is shown.
    QCOMPARE(graphs.TChart6->seriesCount(), 0);
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    QCOMPARE(graphs.TChart5->header().text(), QStringList{p.text(TextKind::Label, 74)});
    QCOMPARE(graphs.TChart5->xySeries(0)->count(), p.state.Results.NrResults);
    QVERIFY(graphs.TChart6->seriesCount() > 0);
  }

  void theJarEditionsShowOneChartAfterARun() {
    Program p("MOPkel");
    QVERIFY(p.started);
    GraphsPage &graphs = p.window->pages().graphs();
    graphs.ChkGraph[1]->setChecked(true);
    p.window->layOut();
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    QVERIFY(!graphs.ChkGraph[1]->isChecked());
    QCOMPARE(graphs.CmbGraph[0]->count(), 7);
    QCOMPARE(graphs.kindOf(1), 2);
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    QCOMPARE(graphs.TChart6->header().text(), QStringList{p.text(TextKind::Label, 134)});
    QTest::qWait(20);
    QVERIFY(!graphs.TChart6->isVisible());
  }

  void theSoilEditionOffersTheEightKindsWithTheIceOfItsRun() {
    Program p("KIMRAkel");
    QVERIFY(p.started);
    GraphsPage &graphs = p.window->pages().graphs();
    for (QComboBox *list : graphs.CmbGraph) {
      QStringList entries;
      for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
      QStringList expected;
      for (int n : {74, 75, 76, 132, 133, 134, 121, 122}) expected << p.text(TextKind::Label, n);
      QCOMPARE(entries, expected);
    }
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    const RunResults &r = p.state.Results;
    QVERIFY(r.NrResults > 1);
    graphs.CmbGraph[0]->setCurrentIndex(2);
    graphs.CmbGraph_Click(0);
    QCOMPARE(graphs.kindOf(0), 3);
    ChartWidget &chart = *graphs.TChart5;
    QCOMPARE(chart.header().text(), QStringList{p.text(TextKind::Label, 76)});
    // The ice graph draws the ice the run recorded, row by row.
    QCOMPARE(chart.seriesCount(), 3);
    for (int i = 0; i < 3; ++i) QCOMPARE(chart.xySeries(i)->count(), r.NrResults);
    const auto last = static_cast<std::size_t>(r.NrResults - 1);
    QCOMPARE(chart.xySeries(0)->yValue(r.NrResults - 1), double(r.ResIce[last].Max));
    QCOMPARE(chart.xySeries(2)->yValue(r.NrResults - 1), double(r.ResIce[last].Mean));
    // Ice in the soil is ice of the soil's water: never more than all of it.
    for (std::size_t i = 0; i <= last; ++i) {
      QVERIFY(r.ResIce[i].Mean >= 0.0f);
      QVERIFY(r.ResIce[i].Mean <= r.ResWater[i].Mean + 1e-6f);
    }
  }

  // The soil's surface graph, in the window as in the report's picture: its highest ambient
  // temperature, and its lowest surface temperature, stay clear of the frame.
  void theSurfaceGraphKeepsItsTemperaturesClearOfTheFrame() {
    Program p("KIMRAkel");
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    const RunResults &r = p.state.Results;
    QVERIFY(r.NrResults > 1);
    const auto last = static_cast<std::size_t>(r.NrResults - 1);
    GraphsPage &graphs = p.window->pages().graphs();
    ChartWidget &chart = *graphs.TChart5;
    graphs.CmbGraph[0]->setCurrentIndex(5);
    graphs.CmbGraph_Click(0);
    QCOMPARE(graphs.kindOf(0), 6);
    float lowest = r.ResSurface[0].Tsurf, highest = lowest;
    for (std::size_t i = 0; i <= last; ++i)
      for (float t : {r.ResSurface[i].Tsurf, r.ResSurface[i].Tomg}) {
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
      }
    QVERIFY(highest > lowest);
    const double room = chart.leftAxis().maximum() - highest;
    QVERIFY2(room >= 0.05 * (highest - lowest), qPrintable(QString::number(room)));
    QVERIFY(chart.leftAxis().minimum() < lowest);
  }

  void theTemplateGivesBothChartsItsLookAndKeepsTheirGraphs() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    GraphsPage &graphs = p.window->pages().graphs();
    const QString path = QString::fromStdString(
        JoinPath(FindNoCase(p.state.Paths.Datapath, kReportFolder), "default.tee"));
    // The data folder comes with a template: white charts with a framed legend.
    QVERIFY(QFileInfo::exists(path));
    graphs.CmdGraph[0]->click();
    for (ChartWidget *chart : {graphs.TChart5, graphs.TChart6}) {
      QCOMPARE(chart->panel().color(), QColor(Qt::white));
      QVERIFY(chart->legend().frameVisible());
      QCOMPARE(chart->seriesPalette().size(), 12);
    }

    ChartWidget look;
    look.panel().setColor(QColor(200, 220, 240));
    QVERIFY(look.saveTemplate(path));
    QCOMPARE(QString::fromStdString(graphs.templatePath()), path);

    graphs.CmdGraph[0]->click();
    for (ChartWidget *chart : {graphs.TChart5, graphs.TChart6}) {
      QCOMPARE(chart->panel().color(), QColor(200, 220, 240));
      QCOMPARE(chart->seriesCount(), 3);
      QVERIFY(!chart->header().text().isEmpty());
    }
    QCOMPARE(graphs.TChart5->xySeries(0)->count(), p.state.Results.NrResults);
  }

  // A series keeps one colour: in every graph kind of the soil edition, in both charts, before
  // and after the shipped template is applied, in either language, and in the report's
  // pictures, which are drawn into the upper chart with the same series.
  void aSeriesKeepsItsColourThroughTemplateAndReport() {
    Program p("KIMRAkel");
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    GraphsPage &graphs = p.window->pages().graphs();
    // The colour of every series of every kind (by kind and place), drawn as the report draws
    // them (upper chart) or by the list of a chart.
    using Colours = std::map<std::pair<int, int>, QColor>;
    auto drawn = [&graphs](MainChart &chart, int kind, Colours &seen) {
      for (int i = 0; i < chart.seriesCount(); ++i) seen[{kind, i}] = chart.series(i)->color();
    };
    auto listed = [&](int list) {
      Colours seen;
      MainChart *chart = list == 0 ? graphs.TChart5 : graphs.TChart6;
      for (int k = 0; k < graphs.CmbGraph[std::size_t(list)]->count(); ++k) {
        graphs.CmbGraph[std::size_t(list)]->setCurrentIndex(k);
        graphs.CmbGraph_Click(list);
        drawn(*chart, k + 1, seen);
      }
      return seen;
    };
    auto inReport = [&] {
      Colours seen;
      for (const ReportGraph &g : EditionOf("KIMRAkel").reportGraphs) {
        p.window->pages().report().DrawResultGraph(g.kind);
        drawn(*graphs.TChart5, g.kind, seen);
      }
      return seen;
    };
    const Colours first = listed(0);
    QVERIFY(first.size() > 20);
    QCOMPARE(listed(1), first);
    // Minimum and mean are told apart.
    QVERIFY(first.at({1, 1}) != first.at({1, 2}));
    auto sameAsFirst = [&first](const Colours &now) {
      for (const auto &[key, colour] : now)
        if (first.at(key) != colour) return false;
      return !now.empty();
    };
    QVERIFY(sameAsFirst(inReport()));

    graphs.CmdGraph[0]->click(); // the shipped template
    QCOMPARE(graphs.TChart5->panel().color(), QColor(Qt::white));
    QVERIFY(sameAsFirst(inReport()));
    QCOMPARE(listed(0), first);
    QCOMPARE(listed(1), first);
    p.window->commands().settings.mnuLang_Click(2);
    p.window->pages().report().NewReport();
    QVERIFY(sameAsFirst(inReport()));
    QCOMPARE(listed(0), first);
  }

  void aTemplateSavedInTheEditorGivesTheSameLookWhenApplied() {
    Program p;
    QVERIFY(p.started);
    GraphsPage &graphs = p.window->pages().graphs();
    MainChart *edited = graphs.TChart5;
    edited->panel().setColor(QColor(230, 240, 200));
    edited->legend().setAlignment(LegendAlignment::Bottom);
    edited->setSeriesPalette({QColor(10, 20, 30), QColor(200, 100, 0), QColor(0, 120, 60)});
    edited->leftAxis().setGridPen(ChartPen{true, QColor(90, 90, 90), 2, Qt::DashLine});
    ChartTextStyle header = edited->header().style();
    header.pixelSize = 20;
    header.color = QColor(128, 0, 0);
    edited->header().setStyle(header);
    const QString path = QString::fromStdString(graphs.templatePath());
    PromptedChartHook hook(p.prompter, [] { return QString(); });
    {
      ChartEditorDialog editor(edited, ChartEditor::AllPages, true, hook);
      QVERIFY(editor.saveTemplateTo(path));
    }
    // The page's template button gives the lower chart the look of the upper one.
    graphs.CmdGraph[0]->click();
    graphs.CmbGraph[1]->setCurrentIndex(0);
    graphs.CmbGraph_Click(1);
    for (MainChart *chart : {graphs.TChart5, graphs.TChart6}) chart->panel().setFrameVisible(false);
    const QSize size(640, 400);
    QCOMPARE(graphs.TChart6->toImage(size), graphs.TChart5->toImage(size));

    // The editor opens a template too; a file of another kind changes nothing.
    ChartWidget other;
    ChartEditorDialog editor(&other, ChartEditor::AllPages, true, hook);
    QVERIFY(!editor.openTemplateFrom(QDir(p.root.path()).filePath(QStringLiteral("none.tee"))));
    QVERIFY(editor.openTemplateFrom(path));
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(other.panel().color(), QColor(230, 240, 200));
    QCOMPARE(other.legend().alignment(), LegendAlignment::Bottom);
    QCOMPARE(other.header().style().pixelSize, 20);
  }

  void theTitlesKeepClearOfTheGraphKindLists() {
    Program p;
    QVERIFY(p.started);
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    GraphsPage &graphs = p.window->pages().graphs();
    for (const bool two : {false, true, false}) {
      if (graphs.ChkGraph[1]->isChecked() != two) graphs.ChkGraph[1]->click();
      QTest::qWait(20);
      for (std::size_t i = 0; i < (two ? 2u : 1u); ++i) {
        MainChart *chart = i == 0 ? graphs.TChart5 : graphs.TChart6;
        const QRect list = graphs.CmbGraph[i]->geometry().translated(-chart->pos());
        QVERIFY(list.intersects(chart->rect())); // the list lies over its chart
        const QRectF title = chart->headerTextRect();
        QVERIFY(!title.isEmpty());
        QVERIFY2(!title.intersects(QRectF(list)),
                 qPrintable(QStringLiteral("chart %1 of %2").arg(i + 5).arg(two ? 2 : 1)));
        QVERIFY(title.top() < chart->chartRect().top()); // still above the graph
      }
    }
  }

  void theMonitorGraphsShowOnlyThePointsOfTheProject() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    GraphsPage &graphs = p.window->pages().graphs();
    // The project's second monitor list holds three points, the first five.
    int points[2] = {0, 0};
    for (int j = 1; j <= kMonitorPoints; ++j) {
      points[0] += p.state.Doc.MonT[static_cast<std::size_t>(j)] > 0;
      points[1] += p.state.Doc.MonX[static_cast<std::size_t>(j)] > 0;
    }
    QCOMPARE(points[1], 3);
    for (int list = 0; list < 2; ++list) {
      graphs.CmbGraph[0]->setCurrentIndex(GraphKindPosition(p.state.Program.Edition, 7 + list));
      graphs.CmbGraph_Click(0);
      ChartWidget *chart = graphs.TChart5;
      QCOMPARE(chart->seriesCount(), points[list]);
      QCOMPARE(chart->legend().entries(), Titles(*chart));
      const auto &names = list == 0 ? p.state.Doc.MonTn : p.state.Doc.MonXn;
      QVERIFY(Titles(*chart).first().startsWith(QString::fromStdString(names[1])));
      for (int k = 0; k < chart->seriesCount(); ++k)
        QCOMPARE(chart->xySeries(k)->count(), p.state.Results.NrResults);
    }
  }

  void clickingAResultChartLetsTheMouseZoomIt() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    GraphsPage &graphs = p.window->pages().graphs();
    graphs.ChkGraph[1]->click();
    QTest::qWait(20);
    for (MainChart *chart : {graphs.TChart6, graphs.TChart5}) {
      QVERIFY(!chart->mouseZoomEnabled());
      const QRectF plot = chart->chartRect();
      const QPoint from = (plot.topLeft() + QPointF(plot.width() / 4, plot.height() / 4)).toPoint();
      const QPoint to =
          (plot.topLeft() + QPointF(plot.width() * 3 / 4, plot.height() * 3 / 4)).toPoint();
      QTest::mouseClick(chart, Qt::LeftButton, {}, plot.center().toPoint());
      QVERIFY(chart->mouseZoomEnabled());
      QCOMPARE(p.window->commands().charts.activeChart(), chart == graphs.TChart5 ? 5 : 6);
      const double lo = chart->leftAxis().minimum(), hi = chart->leftAxis().maximum();
      QTest::mousePress(chart, Qt::LeftButton, {}, from);
      QTest::mouseRelease(chart, Qt::LeftButton, {}, to);
      QVERIFY(chart->isZoomed());
      QVERIFY(chart->leftAxis().maximum() - chart->leftAxis().minimum() < 0.6 * (hi - lo));
      // Dragging up and to the left undoes the zoom.
      QTest::mousePress(chart, Qt::LeftButton, {}, to);
      QTest::mouseRelease(chart, Qt::LeftButton, {}, from);
      QVERIFY(!chart->isZoomed());
      QCOMPARE(chart->leftAxis().minimum(), lo);
      QCOMPARE(chart->leftAxis().maximum(), hi);
    }
    // A redraw starts from the graph's own ranges.
    const QRectF plot = graphs.TChart5->chartRect();
    QTest::mousePress(graphs.TChart5, Qt::LeftButton, {}, plot.topLeft().toPoint() + QPoint(5, 5));
    QTest::mouseRelease(graphs.TChart5, Qt::LeftButton, {}, plot.center().toPoint());
    QVERIFY(graphs.TChart5->isZoomed());
    graphs.CmbGraph_Click(0);
    QVERIFY(!graphs.TChart5->isZoomed());
  }

  void theActiveChartIsSavedInEveryFormatOffered_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format"); // empty: no picture reader for it
    QTest::newRow("bitmap") << "graph.bmp" << QByteArray("bmp");
    QTest::newRow("jpeg") << "graph.jpg" << QByteArray("jpeg");
    QTest::newRow("jpeg, long extension") << "graph.jpeg" << QByteArray("jpeg");
    QTest::newRow("gif") << "graph.GIF" << QByteArray("gif");
    QTest::newRow("metafile") << "graph.wmf" << QByteArray();
  }
  void theActiveChartIsSavedInEveryFormatOffered() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    Program p;
    QVERIFY(p.started);
    GraphsPage &graphs = p.window->pages().graphs();
    const QString folder = QDir(p.root.path()).filePath(QStringLiteral("pictures.of.graphs"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    p.prompter.replyFile(path);
    graphs.CmdGraph[2]->click();
    const auto dialog = p.prompter.calls().back();
    QCOMPARE(dialog.file.title, p.text(TextKind::Button, 42));
    QVERIFY(!dialog.file.confirmOverwrite); // the page asks, once
    QCOMPARE(dialog.file.fileName, QStringLiteral("Default"));
    QVERIFY(dialog.file.filter.contains(QStringLiteral("*.wmf")));
    QVERIFY(p.prompter.messages().empty());
    ExpectGraphPicture(path, format);
  }

  void savingAsksOnceAndSaysWhenNothingWasWritten() {
    Program p;
    QVERIFY(p.started);
    GraphsPage &graphs = p.window->pages().graphs();
    const QString folder = QDir(p.root.path()).filePath(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    const QString existing = QDir(folder).filePath(QStringLiteral("kept.bmp"));
    {
      QFile file(existing);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("old");
    }
    p.prompter.replyFile(existing);
    p.prompter.replyMessage(PromptAnswer::No);
    graphs.SaveGraph();
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(QFileInfo(existing).size(), 3);
    p.prompter.replyFile(existing);
    p.prompter.replyMessage(PromptAnswer::Yes);
    graphs.SaveGraph();
    QVERIFY(QFileInfo(existing).size() > 3);

    // A type the page cannot write: nothing is written, and the user is told the types it
    // writes, before anything is asked.
    for (const QString &name : {QStringLiteral("graph.png"), QStringLiteral("v1.2/graph.v3")}) {
      const QString path = QDir(folder).filePath(name);
      QDir().mkpath(QFileInfo(path).path());
      p.prompter.replyFile(path);
      const std::size_t before = p.prompter.messages().size();
      graphs.SaveGraph();
      QVERIFY(!QFileInfo::exists(path));
      QCOMPARE(p.prompter.messages().size(), before + 1);
      const QString told = p.prompter.messages().back().text;
      QCOMPARE(told, p.text(TextKind::Message, 163).arg(QStringLiteral(".wmf, .bmp, .jpg, .gif")));
    }
    // A point in a folder's name is no type: the name without one takes the filter's.
    const QString inPointedFolder = QDir(folder).filePath(QStringLiteral("v1.2/graph"));
    p.prompter.replyFile(inPointedFolder, 1);
    graphs.SaveGraph();
    QVERIFY(!QFileInfo::exists(inPointedFolder));
    QCOMPARE(QImageReader(inPointedFolder + QStringLiteral(".bmp")).format(), QByteArray("bmp"));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  // The name the page proposes, or any typed without a type, is saved with the extension of the
  // filter chosen in the dialog.
  void aNameWithoutTypeTakesTheChosenFilters_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QByteArray>("format"); // empty: no picture reader for it
    QTest::newRow("metafile") << 0 << "Default.wmf" << QByteArray();
    QTest::newRow("bitmap") << 1 << "Default.bmp" << QByteArray("bmp");
    QTest::newRow("jpeg") << 2 << "Default.jpg" << QByteArray("jpeg");
    QTest::newRow("gif") << 3 << "Default.gif" << QByteArray("gif");
  }
  void aNameWithoutTypeTakesTheChosenFilters() {
    QFETCH(int, filter);
    QFETCH(QString, saved);
    QFETCH(QByteArray, format);
    Program p;
    QVERIFY(p.started);
    GraphsPage &graphs = p.window->pages().graphs();
    const QString folder =
        QString::fromStdString(FindNoCase(p.state.Paths.Datapath, kReportFolder));
    p.prompter.replyFile(QDir(folder).filePath(QStringLiteral("Default")), filter);
    graphs.CmdGraph[2]->click();
    QCOMPARE(p.prompter.calls().back().file.fileName, QStringLiteral("Default"));
    QVERIFY2(p.prompter.messages().empty(),
             qPrintable(p.prompter.messages().empty() ? QString() : p.prompter.messages()[0].text));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Default"))));
    const QString path = QDir(folder).filePath(saved);
    ExpectGraphPicture(path, format);
    if (QTest::currentTestFailed()) return;
    // Saved again under the same name: the file now there is asked about.
    p.prompter.replyFile(QDir(folder).filePath(QStringLiteral("Default")), filter);
    p.prompter.replyMessage(PromptAnswer::No);
    graphs.CmdGraph[2]->click();
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QVERIFY(p.prompter.messages()[0].text.endsWith(path));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void thePrintPreviewPrintsTheActiveChart() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    const QString pdf = QDir(p.root.path()).filePath(QStringLiteral("graph.pdf"));
    bool previewed = false;
    QTimer::singleShot(0, [&] {
      auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
      if (!preview) return;
      previewed = true;
      QPrinter *printer = preview->printer();
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(pdf);
      emit preview->paintRequested(printer);
      preview->reject();
    });
    p.window->pages().graphs().CmdGraph[4]->click();
    QVERIFY(previewed);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(4), QByteArray("%PDF"));
    QVERIFY(file.size() > 1000);
  }

  // The print command of the preview asks for the printer through the window's prompter, on
  // every way the preview is opened. Without a printer that can be used the user is told so and
  // the preview stays open; with one the chart is printed and the preview closes.
  void thePreviewsPrintWithoutAPrinterSaysSo() {
    Program p;
    QVERIFY(p.started);
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    const QString pdf = QDir(p.root.path()).filePath(QStringLiteral("graph.pdf"));
    const std::vector<std::pair<const char *, std::function<void()>>> commands = {
        {"the graphs page's button", [&] { p.window->pages().graphs().CmdGraph[4]->click(); }},
        {"the print menu", [&] { p.window->commands().charts.mnuPrintGraph_Click(); }},
        {"the chart toolbar", [&] { p.window->commands().charts.Toolbar2_ButtonClick(2); }},
    };
    for (const auto &[name, preview] : commands) {
      QFile::remove(pdf);
      p.prompter.clear();
      p.prompter.replyPrinter(PrintChoice{false});
      p.prompter.replyPrinter(PrintChoice{false}, pdf);
      int ownDialogs = 0;
      bool openAfterRefusal = false, closedAfterPrint = false;
      const auto closeOwnDialog = [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !qobject_cast<QPrintPreviewDialog *>(modal)) {
          ++ownDialogs;
          QMetaObject::invokeMethod(modal, "reject");
        }
      };
      QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        for (QAction *a : dialog->findChildren<QAction *>()) {
          if (a->text() != QCoreApplication::translate("QPrintPreviewDialog", "Print")) continue;
          QTimer::singleShot(200, closeOwnDialog);
          a->trigger();
          openAfterRefusal = dialog->isVisible();
          QTimer::singleShot(200, closeOwnDialog);
          a->trigger();
          closedAfterPrint = !dialog->isVisible();
          break;
        }
        if (dialog->isVisible()) dialog->reject();
      });
      preview();
      QVERIFY2(ownDialogs == 0, name);
      const auto shown = p.prompter.messages();
      QVERIFY2(shown.size() == 1, name);
      QCOMPARE(shown[0].text, p.text(TextKind::Message, 79));
      QCOMPARE(shown[0].icon, PromptIcon::Warning);
      QVERIFY2(openAfterRefusal && closedAfterPrint, name);
      QFile file(pdf);
      QVERIFY2(file.open(QIODevice::ReadOnly), name);
      QCOMPARE(file.read(4), QByteArray("%PDF"));
      QVERIFY2(p.prompter.problems().isEmpty(), qPrintable(p.prompter.problems().join("; ")));
    }
  }

  // The chart's own export dialog asks for its file through the window's prompter, starting in
  // the data folder; the picture is written where the answer says.
  // The chart editor, the export dialog and the print preview show the texts of the program's
  // language, at once after a switch of language.
  void theChartDialogsSpeakTheProgramsLanguage() {
    Program p;
    QVERIFY(p.started);
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    GraphsPage &graphs = p.window->pages().graphs();
    // The texts shown by the modal dialog that `open` brings up, of the kind given.
    const auto shownBy = [](const std::function<void()> &open) {
      QStringList shown;
      QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        shown = ShownTexts(dialog);
        QMetaObject::invokeMethod(dialog, "reject");
      });
      open();
      return shown;
    };
    for (const int language : {1, 2, 1}) {
      if (language != p.state.Program.Language)
        p.window->commands().settings.mnuLang_Click(language);
      QCOMPARE(int(p.state.Program.Language), language);
      const auto label = [&](int n) { return p.text(TextKind::Label, n); };
      const QStringList editor =
          shownBy([&] { p.window->commands().charts.Toolbar2_ButtonClick(1); });
      for (const QString &expected :
           {p.text(TextKind::Caption, 19), label(192), label(193), label(196), label(197),
            label(199), label(204), label(227), label(228)})
        QVERIFY2(editor.contains(expected), qPrintable(expected + " | " + editor.join('|')));
      const QStringList exported = shownBy([&] { graphs.CmdGraph[3]->click(); });
      for (const QString &expected :
           {p.text(TextKind::Caption, 26), label(234), label(235), label(236), label(237),
            label(238), label(239), label(230) + QStringLiteral(" (*.wmf)")})
        QVERIFY2(exported.contains(expected), qPrintable(expected + " | " + exported.join('|')));
      const QStringList previewed = shownBy([&] { graphs.CmdGraph[4]->click(); });
      QVERIFY(!previewed.isEmpty());
      QCOMPARE(previewed.first(), p.text(TextKind::Caption, 20));
    }
    QCOMPARE(p.text(TextKind::Label, 196), QStringLiteral("Kopregels"));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void theExportDialogStartsInTheDataFolder() {
    Program p;
    QVERIFY(p.started);
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    const QString path = QDir(p.root.path()).filePath(QStringLiteral("exported"));
    p.prompter.replyFile(path);
    bool exported = false;
    QTimer::singleShot(0, [&] {
      auto *dialog = qobject_cast<ChartExportDialog *>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialog->setFormat(ChartExportDialog::Gif);
      dialog->saveClicked();
      exported = true;
      dialog->reject();
    });
    p.window->pages().graphs().CmdGraph[3]->click();
    QVERIFY(exported);
    const auto asked = p.prompter.calls().back();
    QCOMPARE(asked.kind, test::ScriptedPrompter::Kind::SaveFile);
    QVERIFY(!p.state.Paths.Datapath.empty());
    QCOMPARE(asked.file.folder, QString::fromStdString(p.state.Paths.Datapath));
    QVERIFY(asked.file.fileName.isEmpty());
    QCOMPARE(QImageReader(path + QStringLiteral(".gif")).format(), QByteArray("gif"));
    QVERIFY(p.prompter.problems().isEmpty());
  }

  void theValueTipReadsThePointUnderTheMouse() {
    Program p;
    QVERIFY(p.started);
    p.page().CmdBerek_Click(0);
    QVERIFY(p.runToEnd());
    p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(5);
    GraphsPage &graphs = p.window->pages().graphs();
    graphs.ChkGraph[2]->click();
    QTest::qWait(20);
    ChartWidget *chart = graphs.TChart5;
    const XYSeries *max = chart->xySeries(0);
    const int i = max->count() / 2;
    const QPoint at(static_cast<int>(max->calcXPosValue(max->xValue(i))),
                    static_cast<int>(max->calcYPosValue(max->yValue(i))));
    QTest::mouseMove(chart, at);
    auto *tip = static_cast<MarksTipTool *>(chart->tool(1));
    QVERIFY(!tip->currentText().isEmpty());
    auto *cursor = static_cast<CursorTool *>(chart->tool(0));
    QVERIFY(cursor->hasPosition());
    QVERIFY(std::abs(cursor->xValue() - max->xValue(i)) < 0.05 * max->xValue(max->count() - 1));
  }
};

QTEST_MAIN(GraphsPageTest)
#include "graphs_page_test.moc"
