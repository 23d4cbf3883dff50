#include "ui/main/chart_commands.h"

#include <QPalette>
#include <QPushButton>

#include "model/app_state.h"
#include "ui/chart/chart_dialogs.h"
#include "ui/main/main_commands.h"

namespace caldon {

ChartCommands::ChartCommands(CommandContext &context, const std::array<MainChart *, 7> &charts,
                             const std::array<QPushButton *, 7> &focusButtons)
    : context_(context), charts_(charts), focus_(focusButtons),
      dialogHook_(
          context.prompter,
          [this] { return QString::fromStdString(context_.state.Paths.Datapath); },
          [this] { return static_cast<int>(context_.state.Program.Language); },
          [this] { return context_.text(TextKind::Message, 79); },
          [this] { return ChartDialogTextsOf(context_.state.Program.Lang); }),
      editor_(std::make_unique<ChartEditor>(dialogHook_, context.parent)),
      previewer_(std::make_unique<ChartPreviewer>(dialogHook_, context.parent)) {}

ChartCommands::~ChartCommands() = default;

int ChartCommands::ActiveChartFor(PageTab page) { return ActiveChartForPage(page); }

std::vector<CommandEntry> ChartCommands::entries() {
  std::vector<CommandEntry> e = {
      {QStringLiteral("mnuPrintGraph"), [this] { mnuPrintGraph_Click(); }, false}};
  for (int i = 1; i <= 4; ++i)
    e.push_back(
        {QStringLiteral("Toolbar2_%1").arg(i), [this, i] { Toolbar2_ButtonClick(i); }, false});
  return e;
}

void ChartCommands::setActiveChart(int chart) {
  activeChart_ = chart;
  SelectActiveChart();
}

void ChartCommands::SelectActiveChart() {
  context_.state.Program.ActiveChart = static_cast<std::int16_t>(activeChart_);
  for (int i = 1; i <= 6; ++i)
    charts_[static_cast<std::size_t>(i)]->panel().setFrameVisible(i == activeChart_);
  // The focus button that lies behind the chart's page views; the overview chart has none.
  QPushButton *focus = activeChart_ >= 1 && activeChart_ <= 6
                           ? focus_[static_cast<std::size_t>(activeChart_)]
                           : nullptr;
  if (focus && context_.parent && context_.parent->isVisible())
    focus->setFocus(Qt::OtherFocusReason);
  emit activeChartChanged(activeChart_);
}

MainChart *ChartCommands::active() const {
  return activeChart_ >= 1 && activeChart_ <= 6 ? charts_[static_cast<std::size_t>(activeChart_)]
                                                : nullptr;
}

void ChartCommands::editChart(ChartWidget *chart, bool seriesEditing) {
  editor_->setSeriesEditing(seriesEditing);
  editor_->setChart(chart);
  editor_->exec();
}

void ChartCommands::previewChart(ChartWidget *chart) {
  previewer_->setChart(chart);
  previewer_->exec();
}

void ChartCommands::exportChart(ChartWidget *chart, QWidget *parent) {
  chart->showExportDialog(dialogHook_, parent);
}

void ChartCommands::Toolbar2_ButtonClick(int button) {
  MainChart *chart = active();
  if (!chart) return;
  switch (button) {
    case 1: editChart(chart, activeChart_ >= 5); break;
    case 2: mnuPrintGraph_Click(); break;
    case 3: exportChart(chart, context_.parent); break;
    case 4: chart->copyToClipboard(); break;
    default: break;
  }
}

void ChartCommands::mnuPrintGraph_Click() {
  if (MainChart *chart = active()) previewChart(chart);
}

void ChartCommands::applySettings() {
  // Without "/e" the chart editor offers only the chart's general and axis settings.
  editor_->setPages(context_.state.Program.FullEditMode
                        ? ChartEditor::AllPages
                        : ChartEditor::GeneralPage | ChartEditor::AxesPage);
  if (context_.parent)
    charts_[4]->panel().setColor(context_.parent->palette().color(QPalette::Button));
}

} // namespace caldon
