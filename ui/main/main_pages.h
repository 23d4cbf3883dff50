#pragma once
// The overview and the six pages of the main window, and what the commands show on them.
#include "ui/main/command_context.h"

class QTabWidget;

namespace caldon {

class CalculationPage;
class GraphsPage;
class MainWindow;
class OverviewPanel;
class ProcessPage;
class ProductPage;
class ProjectPage;
class ReportPage;

class MainPages : public PageViews {
public:
  MainPages(MainWindow &window, QTabWidget &tabs, OverviewPanel &overview, ProjectPage &project,
            ProductPage &product, ProcessPage &process, CalculationPage &calc, GraphsPage &graphs,
            ReportPage &report)
      : window_(window), tabs_(tabs), overview_(overview), project_(project), product_(product),
        process_(process), calc_(calc), graphs_(graphs), report_(report) {}

  OverviewPanel &overview() { return overview_; }
  ProjectPage &project() { return project_; }
  ProductPage &product() { return product_; }
  ProcessPage &process() { return process_; }
  CalculationPage &calc() { return calc_; }
  GraphsPage &graphs() { return graphs_; }
  ReportPage &report() { return report_; }

  // The project page, the report page's report-tables box and the overview from the project.
  void FillProjectForm();
  // The pages and the overview: the project date and the dates of the project's files.
  void ShowProjectDates();
  // While a run is active only the calculation page can be used.
  void showRunActive(bool active);

  void showProject() override { FillProjectForm(); }
  void showNewProject() override;
  void showOpenedProject() override;
  void showPage(int page) override;
  void showDataFolder() override;
  void showProcess() override;
  void showRedimensionCommand(bool shown) override;
  bool applyLanguage() override;
  void showTitle(const QString &title) override;
  void showIcon(int iconIndex) override;
  void layOut() override;
  void printReport() override;

private:
  MainWindow &window_;
  QTabWidget &tabs_;
  OverviewPanel &overview_;
  ProjectPage &project_;
  ProductPage &product_;
  ProcessPage &process_;
  CalculationPage &calc_;
  GraphsPage &graphs_;
  ReportPage &report_;
};

} // namespace caldon
