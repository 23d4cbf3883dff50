#include "ui/report/report_page.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QTextEdit>

#include "model/app_state.h"
#include "ui/graphs/graphs_page.h"
#include "ui/graphs/result_graph_drawing.h"
#include "ui/main/control_set.h"

namespace caldon {

ReportPage::ReportPage(AppState &state, const MainCharts &charts, const ControlSet &controls,
                       QObject *parent)
    : QObject(parent), rtfReport(controls.Get<QTextEdit>("rtfReport")),
      CmdResult(controls.Array<QPushButton, 5>("CmdResult")),
      ChkTabelReport_1(controls.Get<QCheckBox>("ChkTabelReport_1")),
      ChkBlankBack(controls.Get<QCheckBox>("ChkBlankBack")),
      FrmResButtons(controls.Get<QGroupBox>("FrmResButtons")), state_(state), charts_(charts) {
  connect(ChkTabelReport_1, &QCheckBox::clicked, this, &ReportPage::ChkTabelReport_Click);
}

std::vector<std::uint8_t> ReportPage::ChartPicture(int chart, int widthPx, int heightPx) {
  if (chart < 1 || chart >= static_cast<int>(charts_.size()) || widthPx < 1 || heightPx < 1)
    return {};
  const QImage image = charts_[static_cast<std::size_t>(chart)]->toImage(QSize(widthPx, heightPx));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void ReportPage::MakeReport(bool finished, bool save) {
  (void)save;
  FillResultForm();
  state_.Program.ResultsFinal = finished;
  state_.Program.ReportChanged = true;
  state_.Windows.Frame().SetStatus();
}

void ReportPage::DrawResultGraph(int kind) {
  if (graphs_) DrawGraph(*graphs_->TChart5, state_, kind, graphs_->options());
}

void ReportPage::FillResultForm() {
  if (graphs_) graphs_->FillResultForm();
}

void ReportPage::ClearResultCharts() {
  if (!graphs_) return;
  graphs_->TChart5->removeAllSeries();
  graphs_->TChart6->removeAllSeries();
}

void ReportPage::ShowReportTables() {
  const QSignalBlocker quiet(ChkTabelReport_1);
  ChkTabelReport_1->setChecked(state_.Doc.Project.ReportTables);
}

void ReportPage::ChkTabelReport_Click() {
  state_.Doc.Project.ReportTables = ChkTabelReport_1->isChecked();
  emit reportTablesChanged();
}

} // namespace caldon
