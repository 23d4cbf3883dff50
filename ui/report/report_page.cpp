#include "ui/report/report_page.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

#include "model/app_state.h"
#include "ui/kit/control_set.h"
#include "ui/kit/prompter.h"
#include "ui/kit/result_graphs.h"

namespace caldon {

ReportPage::ReportPage(AppState &state, Prompter &prompter, const MainCharts &charts, QWidget *page,
                       const ControlSet &controls, QObject *parent)
    : QObject(parent), own_(Designs(), page), rtfReport(own_.set().Get<QTextEdit>("rtfReport")),
      CmdResult(own_.set().Array<QPushButton, 5>("CmdResult")),
      ChkTabelReport_1(own_.set().Get<QCheckBox>("ChkTabelReport_1")),
      ChkBlankBack(own_.set().Get<QCheckBox>("ChkBlankBack")),
      FrmResButtons(own_.set().Get<QGroupBox>("FrmResButtons")), state_(state), prompter_(prompter),
      charts_(charts), tabs_(controls.Get<QTabWidget>("SSTab1")),
      overviewName_(controls.Get<QLabel>("LblGlblProject_15")),
      projectName_(controls.Get<QLabel>("LblReport")), builder_(state) {
  connect(ChkTabelReport_1, &QCheckBox::clicked, this, &ReportPage::ChkTabelReport_Click);
  for (int i = 0; i < 5; ++i)
    connect(CmdResult[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { CmdResult_Click(i); });
  // Only the user's typing marks the report changed; showing a report is no edit.
  connect(rtfReport->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
    if (modified && !showing_) state_.Program.ReportChanged = true;
  });
  showReportText();
}

void ReportPage::showReportText() {
  showing_ = true;
  QTextDocument &text = *rtfReport->document();
  shown_.Show(builder_.Document(), text);
  // Laid out here, once: left to the text layout's own timers, the layout of a long report
  // would run in pieces between the slices of the next calculation.
  if (QAbstractTextDocumentLayout *layout = text.documentLayout()) layout->documentSize();
  showing_ = false;
}

// ---- Commands ----------------------------------------------------------------------------

void ReportPage::CmdResult_Click(int index) {
  switch (index) {
    case 0: NewReport(); break;
    case 1: OpenReport(); break;
    case 2: SaveReport(); break;
    case 3: SaveAsReport(); break;
    case 4: PrintReport(); break;
    default: break;
  }
}

void ReportPage::TakeEdits() {
  QTextDocument *text = rtfReport->document();
  if (!text->isModified()) return;
  builder_.Document() = shown_.Read(*text);
  text->setModified(false);
}

bool ReportPage::OpenReport() {
  TakeEdits();
  return builder_.OpenReport();
}

bool ReportPage::SaveAsReport() {
  TakeEdits();
  return builder_.SaveAsReport();
}

bool ReportPage::PrintReport() {
  QPrinter printer(QPrinter::HighResolution);
  PrintRequest request;
  request.selectionAvailable = rtfReport->textCursor().hasSelection();
  const std::optional<PrintChoice> choice =
      prompter_.choosePrinter(rtfReport->window(), printer, request);
  if (!choice) return false;
  printer.setPrintRange(choice->selectionOnly && request.selectionAvailable ? QPrinter::Selection
                                                                            : QPrinter::AllPages);
  rtfReport->print(&printer);
  return true;
}

// ---- The report role -----------------------------------------------------------------------

void ReportPage::ClearReport() {
  TakeEdits();
  builder_.ClearReport();
}

bool ReportPage::LoadReport(const std::string &path) { return builder_.LoadReport(path); }

bool ReportPage::SaveReport() {
  TakeEdits();
  return builder_.SaveReport();
}

void ReportPage::NewReport() {
  TakeEdits();
  const int page = tabs_->currentIndex();
  builder_.RefreshReport();
  tabs_->setCurrentIndex(page);
}

void ReportPage::MakeReport(bool finished, bool save) {
  TakeEdits();
  builder_.MakeReport(finished, save);
}

std::vector<std::uint8_t> ReportPage::ChartPicture(int chart, int widthPx, int heightPx) {
  if (chart < 1 || chart >= int(charts_.size()) || widthPx < 1 || heightPx < 1) return {};
  MainChart *shown = charts_[std::size_t(chart)];
  const bool windowBackground = !ChkBlankBack->isChecked();
  if (windowBackground) shown->panel().setColor(shown->palette().color(QPalette::Base));
  // The frame that marks the active chart is no part of the picture.
  const bool framed = shown->panel().frameVisible();
  shown->panel().setFrameVisible(false);
  const QImage image = shown->toImage(QSize(widthPx, heightPx));
  shown->panel().setFrameVisible(framed);
  if (windowBackground) shown->panel().setColor(shown->palette().color(QPalette::Button));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::pair<int, int> ReportPage::ChartSize(int chart) {
  if (chart < 1 || chart >= int(charts_.size())) return {0, 0};
  const QSize size = charts_[std::size_t(chart)]->size();
  return {size.width(), size.height()};
}

void ReportPage::DrawResultGraph(int kind) {
  if (graphs_) graphs_->DrawResultGraph(kind);
}

void ReportPage::FillResultForm() {
  if (graphs_) graphs_->FillResultForm();
}

void ReportPage::ClearResultCharts() {
  charts_[5]->removeAllSeries();
  charts_[6]->removeAllSeries();
}

void ReportPage::ShowReport() {
  showReportText();
  rtfReport->moveCursor(QTextCursor::Start);
  rtfReport->ensureCursorVisible();
  const QString name = QString::fromStdString(state_.Doc.Project.ReportName);
  overviewName_->setText(name);
  projectName_->setText(name);
}

void ReportPage::ShowReportPage(bool finished) {
  tabs_->setCurrentIndex(finished ? kReportPageIndex : kCalculationPageIndex);
}

bool ReportPage::MainWindowShown() { return rtfReport->window()->isVisible(); }

char ReportPage::DecimalMark() { return DecimalMarkOf(QLocale()); }

char DecimalMarkOf(const QLocale &locale) {
  const QString mark = locale.decimalPoint();
  if (mark.size() == 1 && mark[0].unicode() > 0x20 && mark[0].unicode() < 0x7F)
    return char(mark[0].unicode());
  return '.';
}

// ---- Check boxes -----------------------------------------------------------------------------

void ReportPage::ShowReportTables() {
  const QSignalBlocker quiet(ChkTabelReport_1);
  ChkTabelReport_1->setChecked(state_.Doc.Project.ReportTables);
}

void ReportPage::ChkTabelReport_Click() {
  state_.Doc.Project.ReportTables = ChkTabelReport_1->isChecked();
  emit reportTablesChanged();
}

} // namespace caldon
