// Each page's resize rules, text rows and help topics name the page's own controls only: the
// names are strings, which the include fence cannot check, so a row that names a control of
// another page or of the frame is caught here.
#include <QtTest>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/main/project_page.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

using namespace caldon;

namespace {

// One table row per page: its name for failure messages, the control designs that define its own
// names, and adapters that call its rules and text rows with a common signature.
struct Page {
  const char *name;
  const std::vector<ControlDesign> &designs;
  // The page's rules, in the jar editions or the others, with one result chart or two.
  std::function<void(LayoutRules &, const LayoutInput &, bool jar, bool twoGraphs)> place;
  std::function<void(TextRows &, std::string_view)> texts;
  const std::vector<HelpTopic> &topics;
};

// A page whose rules read nothing besides the window.
template <void (*Rules)(LayoutRules &, const LayoutInput &)>
void PlainRules(LayoutRules &r, const LayoutInput &in, bool, bool) {
  // Drops the jar and twoGraphs flags, so such a page is checked with the same rules in all four
  // variants.
  Rules(r, in);
}

std::vector<Page> Pages() {
  return {
      {"project", ProjectPage::Designs(), PlainRules<ProjectPage::PlaceControls>,
       [](TextRows &r, std::string_view) { ProjectPage::AddTexts(r); }, ProjectPage::HelpTopics()},
      {"product", ProductPage::Designs(), PlainRules<ProductPage::PlaceControls>,
       ProductPage::AddTexts, ProductPage::HelpTopics()},
      {"process", ProcessPage::Designs(),
       [](LayoutRules &r, const LayoutInput &in, bool jar, bool) {
         // Only jarEdition follows the flag; every other grid field keeps its default.
         PhaseGridInput grid;
         grid.jarEdition = jar;
         ProcessPage::PlaceControls(r, in, grid);
       },
       ProcessPage::AddTexts, ProcessPage::HelpTopics()},
      {"calculation", CalculationPage::Designs(),
       [](LayoutRules &r, const LayoutInput &in, bool, bool) {
         // Calculation ignores both flags, so its four variants run identical rules.
         CalculationPage::PlaceControls(r, in, 10);
       },
       CalculationPage::AddTexts, CalculationPage::HelpTopics()},
      {"report", ReportPage::Designs(), PlainRules<ReportPage::PlaceControls>,
       [](TextRows &r, std::string_view) { ReportPage::AddTexts(r); }, ReportPage::HelpTopics()},
      {"graphs", GraphsPage::Designs(),
       [](LayoutRules &r, const LayoutInput &in, bool, bool two) {
         // Only twoGraphs follows the flag, giving the one-chart and two-chart layouts.
         ResultChartsInput charts;
         charts.twoGraphs = two;
         GraphsPage::PlaceControls(r, in, charts);
       },
       GraphsPage::AddTexts, GraphsPage::HelpTopics()},
  };
}

std::set<std::string> NamesOf(const std::vector<ControlDesign> &designs) {
  std::set<std::string> names;
  // Duplicate design names collapse into one entry, which suits the membership test in check.
  for (const ControlDesign &d : designs) names.insert(d.name);
  return names;
}

// Every control a layout names: placed, raised or shown.
std::set<std::string> NamedBy(const MainLayout &layout) {
  std::set<std::string> names;
  // The places and shown entries are keyed by control name, while raised is a plain range of
  // names.
  for (const auto &[name, place] : layout.places) names.insert(name);
  names.insert(layout.raised.begin(), layout.raised.end());
  for (const auto &[name, shown] : layout.shown) names.insert(name);
  return names;
}

// Text rows are built once per edition name, so a row that only some editions add is still
// checked.
const char *const kEditions[] = {"KORkel", "KAVkel", "MOPkel", "VELNAkel", "KIMRAkel"};

} // namespace

class PageRulesTest : public QObject {
  Q_OBJECT
private slots:
  void eachPageNamesItsOwnControls() {
    for (const Page &page : Pages()) {
      const std::set<std::string> own = NamesOf(page.designs);
      // QVERIFY2's early return leaves only this lambda, so the loops go on to report further
      // misses.
      auto check = [&](const std::string &name, const char *what) {
        QVERIFY2(own.count(name), qPrintable(QStringLiteral("%1 page: %2 names %3, not its own")
                                                 .arg(QLatin1String(page.name), QLatin1String(what),
                                                      QString::fromStdString(name))));
      };
      // Four runs cover every pairing of jar edition and chart count.
      for (bool jar : {false, true}) {
        for (bool two : {false, true}) {
          MainLayout layout;
          // Every page and variant is laid out on the same page size.
          layout.pageW = 9900;
          layout.pageH = 7635;
          // The rules write into layout, which NamedBy reads after the page's rules have run.
          LayoutRules rules(layout);
          page.place(rules, LayoutInput{}, jar, two);
          for (const std::string &name : NamedBy(layout)) check(name, "a resize rule");
        }
      }
      for (const char *edition : kEditions) {
        TextRows rows;
        page.texts(rows, edition);
        // Take() hands over the collected rows for checking.
        for (const ControlText &row : rows.Take()) check(row.control, "a text row");
      }
      // Help topics depend on neither edition nor variant, so they are checked once per page.
      for (const HelpTopic &topic : page.topics) check(topic.control, "a help topic");
    }
  }
};

// Runs the test without a GUI application.
QTEST_GUILESS_MAIN(PageRulesTest)
#include "page_rules_test.moc"
