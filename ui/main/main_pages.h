#pragma once
// The overview and the six pages of the main window, and what the commands show on them.
#include <functional>

#include "ui/main/command_context.h"
#include "ui/main/page_table.h"

class QTabWidget;
class QWidget;

namespace caldon {

class CalculationPage;
class GraphsPage;
class OverviewPanel;
class ProcessPage;
class ProductPage;
class ProjectPage;
class ReportPage;

// What the main window itself does when a command asks: put the language's texts on every
// control, and lay the window out again.
struct FrameCalls {
  std::function<bool()> applyLanguage;
  std::function<void()> layOut;
};

class MainPages : public PageViews {
public:
  MainPages(QWidget &window, FrameCalls frame, QTabWidget &tabs, OverviewPanel &overview,
            ProjectPage &project, ProductPage &product, ProcessPage &process, CalculationPage &calc,
            GraphsPage &graphs, ReportPage &report);

  // The six pages, each at the number of its tab: the frame's one table of them, through which
  // it lays them out and puts the captions of their tabs, their texts and help topics on.
  const PageTable &table() const { return table_; }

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
  void showDataFolder() override;
  void showProcess() override;
  void showRedimensionCommand(bool shown) override;
  bool applyLanguage() override;
  void showTitle(const QString &title) override;
  void showIcon(int iconIndex) override;
  void layOut() override;
  void printReport() override;

protected:
  void showPage(int tab) override;

private:
  QWidget &window_;
  FrameCalls frame_;
  QTabWidget &tabs_;
  OverviewPanel &overview_;
  ProjectPage &project_;
  ProductPage &product_;
  ProcessPage &process_;
  CalculationPage &calc_;
  GraphsPage &graphs_;
  ReportPage &report_;
  PageTable table_;
};

} // namespace caldon
