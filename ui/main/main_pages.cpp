#include "ui/main/main_pages.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <initializer_list>
#include <utility>

#include "ui/calc/calculation_page.h"
#include "ui/graphs/graphs_page.h"
#include "ui/kit/pictures.h"
#include "ui/main/overview_panel.h"
#include "ui/main/project_page.h"
#include "ui/process/process_page.h"
#include "ui/product/product_page.h"
#include "ui/report/report_page.h"

namespace caldon {

namespace {

// The text rows of a page whose rows are the same in every edition.
template <void (*Add)(TextRows &)> void SameInEveryEdition(TextRows &rows, std::string_view) {
  Add(rows);
}

PageEntry Row(PageTab page, int caption, int frameTopic, PageLayout &layout,
              void (*addTexts)(TextRows &, std::string_view),
              const std::vector<HelpTopic> &(*helpTopics)()) {
  return {&layout, addTexts, helpTopics, page, caption, frameTopic};
}

// The table of `rows`, each put at the number of its page's tab, whatever place it is listed in.
PageTable InTabOrder(std::initializer_list<PageEntry> rows) {
  PageTable table;
  for (const PageEntry &row : rows) table[static_cast<std::size_t>(TabIndex(row.page))] = row;
  return table;
}

} // namespace

MainPages::MainPages(QWidget &window, FrameCalls frame, QTabWidget &tabs, OverviewPanel &overview,
                     ProjectPage &project, ProductPage &product, ProcessPage &process,
                     CalculationPage &calc, GraphsPage &graphs, ReportPage &report)
    : window_(window), frame_(std::move(frame)), tabs_(tabs), overview_(overview),
      project_(project), product_(product), process_(process), calc_(calc), graphs_(graphs),
      report_(report) {
  // Each page: its tab, the caption of the tab (Button table) and the help topic of the tab's
  // area (0: none), then the page's layout, text rows and help topics.
  table_ = InTabOrder({
      Row(PageTab::Project, 1, 24, project, SameInEveryEdition<ProjectPage::AddTexts>,
          ProjectPage::HelpTopics),
      Row(PageTab::Product, 2, 25, product, ProductPage::AddTexts, ProductPage::HelpTopics),
      Row(PageTab::Process, 3, 26, process, ProcessPage::AddTexts, ProcessPage::HelpTopics),
      Row(PageTab::Calculation, 4, 27, calc, CalculationPage::AddTexts,
          CalculationPage::HelpTopics),
      Row(PageTab::Report, 5, 28, report, SameInEveryEdition<ReportPage::AddTexts>,
          ReportPage::HelpTopics),
      Row(PageTab::Graphs, 22, 0, graphs, GraphsPage::AddTexts, GraphsPage::HelpTopics),
  });
}

void MainPages::FillProjectForm() {
  project_.Fill();
  report_.ShowReportTables();
  overview_.ShowProject();
}

void MainPages::ShowProjectDates() {
  overview_.ShowDate();
  project_.ShowDates();
  product_.ShowFileDate();
  process_.ShowFileDate();
  calc_.ShowFileDate();
}

void MainPages::showRunActive(bool active) {
  // The map is built from the product and the run reads the process: their pages, and the
  // pages that show results, wait until the run is paused or ended.
  const int calculation = TabIndex(PageTab::Calculation);
  if (active) tabs_.setCurrentIndex(calculation);
  for (int i = 0; i < tabs_.count(); ++i)
    if (i != calculation) tabs_.tabBar()->setTabEnabled(i, !active);
}

void MainPages::showNewProject() {
  calc_.FillBerekenForm();
  graphs_.FillResultForm();
}

void MainPages::showOpenedProject() {
  product_.FillProdForm();
  process_.Fill();
  calc_.FillBerekenForm();
  graphs_.FillResultForm();
}

void MainPages::showPage(int tab) { tabs_.setCurrentIndex(tab); }
void MainPages::showDataFolder() { project_.ShowDataFolder(); }
void MainPages::showProcess() { process_.Fill(); }
void MainPages::showRedimensionCommand(bool shown) { product_.ShowRedimensionCommand(shown); }
bool MainPages::applyLanguage() { return frame_.applyLanguage(); }
void MainPages::showTitle(const QString &title) { window_.setWindowTitle(title); }
void MainPages::showIcon(int iconIndex) { window_.setWindowIcon(EditionIcon(iconIndex)); }
void MainPages::layOut() { frame_.layOut(); }
void MainPages::printReport() { report_.PrintReport(); }

} // namespace caldon
