// The main window's layout as a pure function of the window size.
#include <QtTest>

#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/main/main_layout.h"
#include "ui/main/project_page.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

using namespace caldon;

namespace {

// The window of 900 by 660 pixels at 15 twips a pixel with the designed bar heights.
LayoutInput Example() {
  LayoutInput in;
  // 900 pixels × 15 = 13500 twips of window width.
  in.winW = 13500;
  // 660 pixels × 15 = 9900 twips; workedExample expects a page of 9900 by 7635 from these two
  // sizes and the bar heights below.
  in.winH = 9900;
  in.coolBarH = 390;
  in.statusBarH = 375;
  return in;
}

// What the pages' rules read besides the window, as a test sets it.
struct PageInputs {
  PhaseGridInput grid;
  // At the default 10 percent the first colour button stands at 6335 × 0.10 = 633.5, as
  // workedExample checks.
  double legendTopPercent = 10;
  ResultChartsInput charts;
};

// The frame's rules and every page's, and what the rules compute besides places.
struct Laid {
  MainLayout layout;
  // What ProcessPage::PlaceControls returns beside its places: a column width, which may be unset,
  // and a column count.
  PhaseGridColumns gridColumns;
  // What CalculationPage::PlaceControls returns from the legend percent.
  int annotationTop = 0;
};

// Runs the frame's rules first, so the page size exists, then each page's PlaceControls on one
// LayoutRules built over laid.layout, in a fixed order; the tests read every page's places back
// from laid.layout.
Laid LayOut(const LayoutInput &in, const PageInputs &pages = {}) {
  // The two page results start empty and zero and are filled by the calls below.
  Laid laid{ComputeFrameLayout(in), {}, 0};
  LayoutRules r(laid.layout);
  ProjectPage::PlaceControls(r, in);
  ProductPage::PlaceControls(r, in);
  laid.gridColumns = ProcessPage::PlaceControls(r, in, pages.grid);
  laid.annotationTop = CalculationPage::PlaceControls(r, in, pages.legendTopPercent);
  ReportPage::PlaceControls(r, in);
  GraphsPage::PlaceControls(r, in, pages.charts);
  return laid;
}

// A page that records how the frame calls it.
class RecordedPage : public PageLayout {
public:
  RecordedPage(std::vector<std::string> &calls, std::string name)
      : calls_(calls), name_(std::move(name)) {}
  // Records the page width the rules show at call time, which proves the frame ran first, then
  // sets a control named after the page at top 1, as framePlacesEveryPageOfItsTableInTurn reads
  // back.
  void layOutControls(LayoutRules &rules, const LayoutInput &) override {
    // std::to_string of a double writes six decimals, hence the expected "9900.000000".
    calls_.push_back(name_ + " " + std::to_string(rules.layout().pageW));
    rules.T(name_, 1);
  }

private:
  // A reference to the test's vector, which must outlive the page.
  std::vector<std::string> &calls_;
  std::string name_;
};

struct Expected {
  // The control name looked up with layout.at.
  const char *control;
  double left, top, width, height; // NAN: not checked
};

// Checks each expected field that is not NaN: the place must have that field set, and its value
// must match.
void CheckPlace(const MainLayout &layout, const Expected &e) {
  const Place &p = layout.at(e.control);
  auto check = [&](const std::optional<double> &actual, double expected, const char *field) {
    // NaN never equals itself, so the unchecked marker is found with isnan, not with ==.
    if (std::isnan(expected)) return;
    // QVERIFY2 returns only from the lambda, so after a failure the remaining fields are still
    // checked.
    QVERIFY2(actual.has_value(), qPrintable(QStringLiteral("%1.%2 not set").arg(e.control, field)));
    // Adding 1 to both sides keeps qFuzzyCompare usable for expected zeros such as a left of 0,
    // which it cannot compare directly.
    QVERIFY2(qFuzzyCompare(*actual + 1, expected + 1),
             qPrintable(QStringLiteral("%1.%2 = %3, expected %4")
                            .arg(e.control, field)
                            .arg(*actual)
                            .arg(expected)));
  };
  check(p.left, e.left, "left");
  check(p.top, e.top, "top");
  check(p.width, e.width, "width");
  check(p.height, e.height, "height");
}

// Shorthand for "not checked" in Expected rows and data columns.
constexpr double X = NAN;

} // namespace

class LayoutTest : public QObject {
  Q_OBJECT
private slots:
  void workedExample() {
    PageInputs pages;
    // Two graphs, so TChart5 and TChart6 share the chart height below.
    pages.charts.twoGraphs = true;
    const Laid laid = LayOut(Example(), pages);
    const MainLayout &layout = laid.layout;
    QCOMPARE(layout.pageW, 9900.0);
    QCOMPARE(layout.pageH, 7635.0);
    // The halves follow from the page: TChart1 and TChart2 each get 9900 / 2 = 4950, and TChart5
    // and TChart6 each get 6235 / 2 = 3117.5, with TChart6 at 100 + 3117.5 = 3217.5. The colour
    // buttons are 633.5, then 2150 and 4300 further down, and PicColor_1 sits 25 right of and
    // below CmdColor_1. The grid is 9900 − 550 = 9350 wide and 13 × 240 + 20 = 3140 high.
    const Expected expected[] = {
        {"FramOverzicht", 0, 480, 3100, 8335},
        {"Tabcontainer", 3200, 480, 10400, 8335},
        {"SSTab1", 0, 0, 10100, 8335},
        {"Tabframe_0", 120, 550, 9900, 7635},
        {"Tabframe_5", 120, 550, 9900, 7635},
        {"TChart1", 0, 0, 4950, 6635},
        {"TChart2", 4950, 0, 4950, 6635},
        {"TChart3", 2000, 0, 7900, 6335},
        {"CmdColor_0", 7575, 633.5, X, X},
        {"CmdColor_1", 7575, 2783.5, X, X},
        {"CmdColor_2", 7575, 4933.5, X, X},
        {"PicColor_1", 7600, 2808.5, X, X},
        {"frameInactive", -150, 50, 2200, 6235},
        {"ProgrCalc", 2250, X, 6400, X},
        {"rtfReport", 25, 100, 9830, 6235},
        {"TChart5", 10, 100, 9880, 3117.5},
        {"TChart6", 10, 3217.5, 9880, 3117.5},
        {"CmbGraph_0", X, 200, X, X},
        {"CmbGraph_1", X, 3317.5, X, X},
        {"TChart4", 50, 4835, 3000, 3400},
        {"Command4", X, 5335, X, X},
        {"MSFlexGrid1", 250, 1440, 9350, 13 * 240 + 20},
        {"LblProc_2", X, 900, X, X},
        {"Textproces_1", X, 900, X, X},
    };
    for (const Expected &e : expected) CheckPlace(layout, e);
    QCOMPARE(laid.annotationTop, 382);
    QVERIFY(laid.gridColumns.width.has_value());
    QCOMPARE(*laid.gridColumns.width, 1788.0); // (9350 - 2200) / 4 = 1787.5, to the even
    QCOMPARE(laid.gridColumns.count, 2);
  }

  void framePlacesEveryPageOfItsTableInTurn() {
    // The frame's rules come first and set the page size; then each page of the table in its
    // order, on that page size.
    std::vector<std::string> calls;
    RecordedPage first(calls, "first");
    RecordedPage second(calls, "second");
    // The table lists second before first, and the expected calls follow the table, not the order
    // the pages were made; the other two entry fields are left null.
    const PageEntry table[] = {{&second, nullptr, nullptr}, {&first, nullptr, nullptr}};
    const MainLayout layout = ComputeMainLayout(Example(), table);
    QCOMPARE(calls, (std::vector<std::string>{"second 9900.000000", "first 9900.000000"}));
    QCOMPARE(*layout.at("first").top, 1.0);
    // The frame's own places are present even though only recorded pages ran.
    QCOMPARE(*layout.at("Tabframe_0").width, 9900.0);
  }

  // Each page's button frame stands at left 0 and top 6635, and its five buttons are 1650 wide.
  // The frames of the first three pages are 9850 wide, the rest 9900, and the process buttons sit
  // at 190 instead of 210.
  void buttonRows_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("frameWidth");
    QTest::addColumn<double>("buttonTop");
    QTest::newRow("project") << "FrmProjButtons"
                             << "CmdProject" << 9850.0 << 210.0;
    QTest::newRow("product") << "FrmProdButtons"
                             << "CmdProduct" << 9850.0 << 210.0;
    QTest::newRow("process") << "FrmProcButtons"
                             << "CmdProces" << 9850.0 << 190.0;
    QTest::newRow("calculation") << "FrmBerButtons"
                                 << "CmdBerek" << 9900.0 << 210.0;
    QTest::newRow("report") << "FrmResButtons"
                            << "CmdResult" << 9900.0 << 210.0;
    QTest::newRow("graphs") << "FrmGraphButtons"
                            << "CmdGraph" << 9900.0 << 210.0;
  }
  void buttonRows() {
    QFETCH(QString, frame);
    QFETCH(QString, button);
    QFETCH(double, frameWidth);
    QFETCH(double, buttonTop);
    const MainLayout layout = LayOut(Example()).layout;
    CheckPlace(layout, {qPrintable(frame), 0, 6635, frameWidth, X});
    // Steps of 1925; the last button ends at 7975 + 1650 = 9625, inside either frame width.
    const double lefts[] = {275, 2200, 4125, 6050, 7975};
    for (int i = 0; i < 5; ++i) {
      const QString name = QStringLiteral("%1_%2").arg(button).arg(i);
      CheckPlace(layout, {qPrintable(name), lefts[i], buttonTop, 1650, 650});
    }
  }

  void projectRows() {
    const MainLayout layout = LayOut(Example()).layout;
    // Ten rows from 300, each 636.25 lower; row 9 is at 300 + 5726.25 = 6026.25.
    for (int i = 0; i < 10; ++i)
      CheckPlace(layout,
                 {qPrintable(QStringLiteral("LblProject_%1").arg(i)), X, 300 + 636.25 * i, X, X});
    CheckPlace(layout, {"LblNaam", X, 300, X, X});
    CheckPlace(layout, {"TextProject_1", X, 836.25, 3960, X});
    // 20 above the last project row.
    CheckPlace(layout, {"CmdProject_7", X, 300 + 636.25 * 9 - 20, X, X});
    CheckPlace(layout, {"LblFiledate_0", X, 300, X, X});
    CheckPlace(layout, {"LblFiledate_4", X, 300 + 636.25 * 9, X, X});
    CheckPlace(layout, {"ChkTabelReport_0", X, 300 + 636.25 * 6, X, X});
  }

  void productFieldsColumn() {
    // Built upwards from the lower edge of the right product chart (4950 x 6635).
    const MainLayout layout = LayOut(Example()).layout;
    const double cl = 3050;
    // The first three buttons step up by 700 from 5835, which is 800 above the chart's lower edge
    // at 6635. Command1 at 2475 and 3317.5 is the midpoint of the 4950 by 6635 chart.
    const Expected expected[] = {
        {"CmdProduct_5", cl, 5835, X, X}, {"CmdProduct_6", cl, 5135, X, X},
        {"CmdProduct_7", cl, 4435, X, X}, {"TxtProd_1", cl, 3735, X, X},
        {"LblProd_3", cl, 3535, X, X},    {"TxtProd_0", cl, 3135, X, X},
        {"LblProd_0", cl, 2935, X, X},    {"ChkCirc", cl, 2635, X, X},
        {"LblProd_5", cl, 2335, X, X},    {"LblProd_4", cl, 2085, X, X},
        {"LblProd_6", cl, 1835, X, X},    {"Command1", 2475, 3317.5, X, X},
    };
    for (const Expected &e : expected) CheckPlace(layout, e);
  }

  void calculationAndReportOptions() {
    const MainLayout layout = LayOut(Example()).layout;
    // The option check boxes share the button lefts 2200 to 7975, all at 6385.
    CheckPlace(layout, {"ChkBer_0", 2200, 6385, X, X});
    CheckPlace(layout, {"ChkBer_3", 7975, 6385, X, X});
    CheckPlace(layout, {"ProgrCalc", X, 6085, X, X});
    CheckPlace(layout, {"ChkTabelReport_1", 2200, 6385, X, X});
    CheckPlace(layout, {"ChkBlankBack", 4125, 6385, X, X});
    CheckPlace(layout, {"ChkGraph_0", 2200, 6385, X, X});
    CheckPlace(layout, {"ChkGraph_2", 6050, 6385, X, X});
    // The midpoint of TChart3: 2000 + 7900 / 2 = 5950 and 6335 / 2 = 3167.5.
    CheckPlace(layout, {"Command2", 5950, 3167.5, X, X});
    // The raised controls end in front of their page, the options over the button rows.
    const std::vector<std::string> &raised = layout.raised;
    QVERIFY(std::find(raised.begin(), raised.end(), "ProgrCalc") != raised.end());
    const auto rowAt = std::find(raised.begin(), raised.end(), "FrmGraphButtons");
    const auto optionAt = std::find(raised.begin(), raised.end(), "ChkGraph_3");
    // If either name were missing, the iterator would be end(); with rowAt at end() the first test
    // fails, so this also proves both were raised.
    QVERIFY(rowAt < optionAt && optionAt != raised.end());
  }

  void graphArrangements() {
    PageInputs pages;
    // The upper chart's top and height as a previous layout left them, read by Command3 below.
    pages.charts.chart5Top = 360;
    pages.charts.chart5H = 2055;
    pages.charts.twoGraphs = false;
    MainLayout one = LayOut(Example(), pages).layout;
    // With one graph, TChart5 takes the whole 6235; TChart6 keeps only a top and is hidden.
    CheckPlace(one, {"TChart5", 10, 100, 9880, 6235});
    CheckPlace(one, {"TChart6", X, 100, X, X});
    QVERIFY(!one.at("TChart6").height.has_value());
    CheckPlace(one, {"CmbGraph_0", X, 350, X, X});
    CheckPlace(one, {"CmbGraph_1", X, 350, X, X});
    QCOMPARE(one.shown.at("TChart6"), false);
    QCOMPARE(one.shown.at("CmbGraph_1"), false);
    // The focus button uses the upper chart as the previous layout left it.
    CheckPlace(one, {"Command3", 4950, 360 + 2055 / 2.0, X, X});
    // The lists stand at a 2.8th of the chart width less 500.
    CheckPlace(one, {"CmbGraph_0", 9880 / 2.8 - 500, X, X, X});

    pages.charts.twoGraphs = true;
    // Same inputs except twoGraphs, to show the lower chart and its list coming back.
    MainLayout two = LayOut(Example(), pages).layout;
    QCOMPARE(two.shown.at("TChart6"), true);
    QCOMPARE(two.shown.at("CmbGraph_1"), true);
    CheckPlace(two, {"CmbGraph_0", X, 200, X, X});
    CheckPlace(two, {"CmbGraph_1", X, 3317.5, X, X});
  }

  // Both counted cases fit a grid height of (rows + 1) × rowHeight + 20: 13 × 240 + 20 = 3140 and
  // 16 × 255 + 20 = 4100. The edit box is 20 narrower than a column (1788 − 20 = 1768) and 20
  // lower than a row.
  void phaseGrid_data() {
    QTest::addColumn<bool>("jar");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("rowHeight");
    QTest::addColumn<double>("gridHeight");  // NAN: not set
    QTest::addColumn<double>("columnWidth"); // NAN: none
    QTest::addColumn<double>("editWidth");   // NAN: not set
    QTest::newRow("12 rows of 240") << false << 4 << 12 << 240.0 << 3140.0 << 1788.0 << 1768.0;
    QTest::newRow("soil, 15 rows") << false << 11 << 15 << 255.0 << 4100.0 << 1788.0 << 1768.0;
    QTest::newRow("only column 0") << false << 1 << 12 << 240.0 << 3140.0 << X << X;
    // The jar edition moves the grid down to 1800 and leaves its width, its height, the columns
    // and the edit size unset.
    QTest::newRow("jar edition") << true << 9 << 21 << 240.0 << X << X << X;
  }
  void phaseGrid() {
    QFETCH(bool, jar);
    QFETCH(int, cols);
    QFETCH(int, rows);
    QFETCH(double, rowHeight);
    QFETCH(double, gridHeight);
    QFETCH(double, columnWidth);
    QFETCH(double, editWidth);
    PageInputs pages;
    pages.grid = {jar, cols, rows, rowHeight};
    const Laid laid = LayOut(Example(), pages);
    const MainLayout &layout = laid.layout;
    const Place &grid = layout.at("MSFlexGrid1");
    QCOMPARE(*grid.left, 250.0);
    QCOMPARE(*grid.top, jar ? 1800.0 : 1440.0);
    QCOMPARE(grid.width.has_value(), !jar);
    // A NaN column means the field must be unset, not only unchecked.
    if (std::isnan(gridHeight)) {
      QVERIFY(!grid.height.has_value());
    } else {
      QCOMPARE(*grid.height, gridHeight);
    }
    QCOMPARE(laid.gridColumns.width.has_value(), !std::isnan(columnWidth));
    if (laid.gridColumns.width) QCOMPARE(*laid.gridColumns.width, columnWidth);
    const Place &edit = layout.at("TxtGrid");
    QCOMPARE(edit.width.has_value(), !std::isnan(editWidth));
    if (edit.width) QCOMPARE(*edit.width, editWidth);
    QCOMPARE(edit.height.has_value(), !jar);
    if (edit.height) QCOMPARE(*edit.height, rowHeight - 20);
    // The start-time row moves only where the phases are columns.
    QCOMPARE(layout.at("LblProc_2").top.has_value(), !jar);
  }

  void columnWidthHalvesToEven() {
    // A window 4 twips narrower makes the grid 9346 wide: (9346 - 2200) / 4 = 1786.5.
    LayoutInput in = Example();
    in.winW = 13496;
    // 1786.5 lands on the even 1786.
    QCOMPARE(*LayOut(in).gridColumns.width, 1786.0);
  }

  void legendPlacesColourButtons() {
    PageInputs pages;
    pages.legendTopPercent = 25;
    const MainLayout layout = LayOut(Example(), pages).layout;
    CheckPlace(layout, {"CmdColor_0", X, 6335 * 0.25, X, X});
    // PicColor_2 follows CmdColor_2, which is 4300 below CmdColor_0, with the same 25 offset as
    // PicColor_1.
    CheckPlace(layout, {"PicColor_2", X, 6335 * 0.25 + 4300 + 25, X, X});
  }

  // Each size is laid out for all four mixes of jar edition and graph count; every size must give
  // no negative width or height, and only the roomy ones are checked against exact differences.
  void windowSizes_data() {
    QTest::addColumn<double>("widthPx");
    QTest::addColumn<double>("heightPx");
    // Large enough for every plain difference of the rules to be positive as it stands: the
    // least start size and up.
    QTest::addColumn<bool>("roomy");
    QTest::newRow("minimised 0 x 0") << 0.0 << 0.0 << false;
    QTest::newRow("1 x 1") << 1.0 << 1.0 << false;
    QTest::newRow("160 x 28") << 160.0 << 28.0 << false;
    QTest::newRow("400 x 300") << 400.0 << 300.0 << false;
    QTest::newRow("800 x 576 least start size") << 800.0 << 576.0 << true;
    QTest::newRow("899 x 659") << 899.0 << 659.0 << true;
    QTest::newRow("900 x 660 minimum") << 900.0 << 660.0 << true;
    QTest::newRow("1024 x 768") << 1024.0 << 768.0 << true;
    QTest::newRow("1632 x 918") << 1632.0 << 918.0 << true;
    QTest::newRow("1920 x 1080") << 1920.0 << 1080.0 << true;
    QTest::newRow("3840 x 2160") << 3840.0 << 2160.0 << true;
    QTest::newRow("wide and low 2500 x 660") << 2500.0 << 660.0 << true;
  }
  void windowSizes() {
    QFETCH(double, widthPx);
    QFETCH(double, heightPx);
    QFETCH(bool, roomy);
    for (bool jar : {false, true}) {
      for (bool two : {false, true}) {
        LayoutInput in = Example();
        // Pixels to twips at the example's 15 twips a pixel.
        in.winW = widthPx * 15;
        in.winH = heightPx * 15;
        PageInputs pages;
        pages.grid.jarEdition = jar;
        pages.charts.twoGraphs = two;
        const Laid laid = LayOut(in, pages);
        const MainLayout &layout = laid.layout;
        for (const auto &[name, place] : layout.places) {
          if (place.width) QVERIFY2(*place.width >= 0, name.c_str());
          if (place.height) QVERIFY2(*place.height >= 0, name.c_str());
        }
        if (laid.gridColumns.width) QVERIFY(*laid.gridColumns.width >= 0);
        // Below the least start size only the sign checks above apply.
        if (!roomy) continue;
        // Every plain difference is positive as it stands, and the controls stay inside their
        // pages.
        const double pw = layout.pageW;
        const double ph = layout.pageH;
        QCOMPARE(*layout.at("TChart3").width, pw - 2000);
        QCOMPARE(*layout.at("ProgrCalc").width, pw - 3500);
        QCOMPARE(*layout.at("rtfReport").width, pw - 70);
        if (!jar) QCOMPARE(*layout.at("MSFlexGrid1").width, pw - 550);
        for (const char *row : {"FrmProjButtons", "FrmBerButtons", "FrmGraphButtons"}) {
          const Place &f = layout.at(row);
          // Each button row must end inside the page height.
          QVERIFY(*f.top + in.buttonRowH <= ph);
        }
        const Place &last = layout.at("CmdBerek_4");
        QVERIFY(*last.left + *last.width <= *layout.at("FrmBerButtons").width);
        const Place &chart = layout.at("TChart3");
        QVERIFY(*chart.left + *chart.width <= pw);
        const Place &overview = layout.at("TChart4");
        QVERIFY(*overview.top >= 0);
        // The tab strip must end inside the window width.
        QVERIFY(*layout.at("Tabcontainer").left + *layout.at("SSTab1").width <= in.winW);
      }
    }
  }

  // CheckMinimumSize takes the window in twips with the twips per pixel for x and y, so the
  // minimum holds in pixels at any dpi: at 12 twips a pixel, 900 by 660 still passes and 899 wide
  // is widened.
  void minimumSize_data() {
    QTest::addColumn<double>("widthPx");
    QTest::addColumn<double>("heightPx");
    QTest::addColumn<double>("twipsPerPixel");
    QTest::addColumn<int>("correction");
    const int none = int(SizeCorrection::None);
    const int widen = int(SizeCorrection::Widen);
    const int heighten = int(SizeCorrection::Heighten);
    QTest::newRow("exactly 900 x 660") << 900.0 << 660.0 << 15.0 << none;
    QTest::newRow("899 wide") << 899.0 << 660.0 << 15.0 << widen;
    QTest::newRow("659 high") << 900.0 << 659.0 << 15.0 << heighten;
    QTest::newRow("900 wide, high") << 900.0 << 1000.0 << 15.0 << none;
    QTest::newRow("660 high, wide") << 1600.0 << 660.0 << 15.0 << none;
    // The least start size is below the minimum: the width is mended first, then the height.
    QTest::newRow("800 x 576: width first") << 800.0 << 576.0 << 15.0 << widen;
    QTest::newRow("after the width") << 910.0 << 576.0 << 15.0 << heighten;
    QTest::newRow("after both") << 910.0 << 670.0 << 15.0 << none;
    QTest::newRow("large") << 1920.0 << 1080.0 << 15.0 << none;
    QTest::newRow("120 dpi, 900 x 660") << 900.0 << 660.0 << 12.0 << none;
    QTest::newRow("120 dpi, 899 wide") << 899.0 << 700.0 << 12.0 << widen;
  }
  void minimumSize() {
    QFETCH(double, widthPx);
    QFETCH(double, heightPx);
    QFETCH(double, twipsPerPixel);
    QFETCH(int, correction);
    // The enum is cast to int to match the int data column for QCOMPARE.
    QCOMPARE(int(CheckMinimumSize(widthPx * twipsPerPixel, heightPx * twipsPerPixel, twipsPerPixel,
                                  twipsPerPixel)),
             correction);
  }
};

// Nothing here creates a widget: the tests call layout functions only.
QTEST_GUILESS_MAIN(LayoutTest)
#include "layout_test.moc"
