#include "ui/main/main_pages.h"

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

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

} // namespace

MainPages::MainPages(QWidget &window, FrameCalls frame, QTabWidget &tabs, OverviewPanel &overview,
                     ProjectPage &project, ProductPage &product, ProcessPage &process,
                     CalculationPage &calc, GraphsPage &graphs, ReportPage &report)
    : window_(window), frame_(std::move(frame)), tabs_(tabs), overview_(overview),
      project_(project), product_(product), process_(process), calc_(calc), graphs_(graphs),
      report_(report),
      table_{{
          {&project, SameInEveryEdition<ProjectPage::AddTexts>, ProjectPage::HelpTopics},
          {&product, ProductPage::AddTexts, ProductPage::HelpTopics},
          {&process, ProcessPage::AddTexts, ProcessPage::HelpTopics},
          {&calc, CalculationPage::AddTexts, CalculationPage::HelpTopics},
          {&report, SameInEveryEdition<ReportPage::AddTexts>, ReportPage::HelpTopics},
          {&graphs, GraphsPage::AddTexts, GraphsPage::HelpTopics},
      }} {}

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
  if (active) tabs_.setCurrentIndex(3);
  for (int i = 0; i < tabs_.count(); ++i)
    if (i != 3) tabs_.tabBar()->setTabEnabled(i, !active);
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

void MainPages::showPage(int page) { tabs_.setCurrentIndex(page); }
void MainPages::showDataFolder() { project_.ShowDataFolder(); }
void MainPages::showProcess() { process_.Fill(); }
void MainPages::showRedimensionCommand(bool shown) { product_.ShowRedimensionCommand(shown); }
bool MainPages::applyLanguage() { return frame_.applyLanguage(); }
void MainPages::showTitle(const QString &title) { window_.setWindowTitle(title); }
void MainPages::showIcon(int iconIndex) { window_.setWindowIcon(EditionIcon(iconIndex)); }
void MainPages::layOut() { frame_.layOut(); }
void MainPages::printReport() { report_.PrintReport(); }

} // namespace caldon
