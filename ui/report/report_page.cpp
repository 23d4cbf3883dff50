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
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <utility>

#include "model/app_state.h"
#include "ui/kit/control_set.h"
#include "ui/kit/page_tabs.h"
#include "ui/kit/printer_choice.h"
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
  rtfReport->installEventFilter(this);
  putDocument(new QTextDocument(rtfReport));
  if (rtfReport->isVisible()) fillShownReport();
}

void ReportPage::putDocument(QTextDocument *text) {
  // Only the user's typing marks the report changed; showing a report is no edit.
  connect(text, &QTextDocument::modificationChanged, this, [this](bool modified) {
    if (modified && !showing_) state_.Program.ReportChanged = true;
  });
  // The text box deletes a document of its own itself; those of the page go here.
  QTextDocument *old = rtfReport->document();
  const bool ours = old && old->parent() == rtfReport;
  showing_ = true;
  rtfReport->setDocument(text);
  showing_ = false;
  if (ours) delete old;
}

void ReportPage::showReportText() {
  // Filled apart from the text box, the document is laid out only when the box takes it: the
  // first screen at once, the rest in steps while it is shown. The text box lets go of a
  // hidden report (see eventFilter), so no steps run behind a calculation.
  auto *text = new QTextDocument(rtfReport);
  shown_.Show(builder_.Document(), *text);
  // No width of its own: the text box lays it out at the box's width only.
  text->setPageSize(QSizeF(0, 0));
  // Laid out once, at the width it is shown at: the vertical scroll bar is in place before the
  // box takes the document, so that a scroll bar coming with a long report does not narrow
  // the text and lay it out again. A report shorter than the box loses the bar afterwards.
  rtfReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  putDocument(text);
  rtfReport->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  stale_ = false;
}

void ReportPage::fillShownReport() {
  if (!stale_) return;
  showReportText();
  const Place place = std::exchange(place_, std::nullopt).value_or(Place{});
  if (place.anchor == 0 && place.position == 0 && place.scroll == 0) return;
  // Back at the place the user left: laid out up to there first.
  QTextDocument &text = *rtfReport->document();
  if (QAbstractTextDocumentLayout *layout = text.documentLayout()) layout->documentSize();
  QTextCursor cursor(&text);
  const int end = text.characterCount() - 1;
  cursor.setPosition(std::clamp(place.anchor, 0, end));
  cursor.setPosition(std::clamp(place.position, 0, end), QTextCursor::KeepAnchor);
  rtfReport->setTextCursor(cursor);
  rtfReport->verticalScrollBar()->setValue(place.scroll);
}

QTextEdit &ReportPage::shownReport() {
  fillShownReport();
  return *rtfReport;
}

bool ReportPage::eventFilter(QObject *watched, QEvent *event) {
  if (watched == rtfReport && !event->spontaneous()) {
    if (event->type() == QEvent::Show) {
      fillShownReport();
    } else if (event->type() == QEvent::Hide && !stale_ && !rtfReport->document()->isModified()) {
      // An unedited report that is hidden is let go of and shown again, at the same place,
      // when the page comes back.
      const QTextCursor cursor = rtfReport->textCursor();
      place_ = Place{cursor.anchor(), cursor.position(), rtfReport->verticalScrollBar()->value()};
      putDocument(new QTextDocument(rtfReport));
      stale_ = true;
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---- Commands ----------------------------------------------------------------------------

void ReportPage::CmdResult_Click(int index) {
  switch (index) {
    case 0: NewReport(); break;
    case 1: OpenReport(); break;
    case 2: SaveReportFile(); break;
    case 3: SaveAsReport(); break;
    case 4: PrintReport(); break;
    default: break;
  }
}

void ReportPage::TakeEdits() {
  if (stale_) return; // nothing shown, nothing edited
  QTextDocument *text = rtfReport->document();
  if (!text->isModified()) return;
  builder_.Document() = shown_.Read(*text);
  text->setModified(false);
}

bool ReportPage::OpenReport() {
  TakeEdits();
  return builder_.OpenReport();
}

bool ReportPage::SaveReportFile() {
  TakeEdits();
  return builder_.SaveReport();
}

bool ReportPage::SaveAsReport() {
  TakeEdits();
  return builder_.SaveAsReport();
}

bool ReportPage::PrintReport() {
  QPrinter printer(QPrinter::HighResolution);
  PrintRequest request;
  fillShownReport();
  request.selectionAvailable = rtfReport->textCursor().hasSelection();
  const LanguageTables &t = state_.Program.Lang;
  const std::optional<PrintChoice> choice = ChooseUsablePrinter(
      prompter_, rtfReport->window(), printer, request, QString::fromStdString(t.Message[79]),
      QString::fromStdString(t.Button[34]));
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
  return builder_.SaveWithProject();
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
  // A picture that came out as before (a report built again from the same results) is not
  // encoded again.
  const std::array<int, 4> key{chart, widthPx, heightPx, chart == 5 ? drawnKind_ : 0};
  const auto kept = pictures_.find(key);
  if (kept != pictures_.end() && kept->second.image == image) {
    shown_.KeepImage(std::string(kept->second.png.begin(), kept->second.png.end()), image);
    return kept->second.png;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  std::vector<std::uint8_t> png(bytes.begin(), bytes.end());
  pictures_[key] = {image, png};
  // The report shows the picture as drawn here; its bytes need not be decoded again.
  shown_.KeepImage(bytes.toStdString(), image);
  return png;
}

std::pair<int, int> ReportPage::ChartSize(int chart) {
  if (chart < 1 || chart >= int(charts_.size())) return {0, 0};
  const QSize size = charts_[std::size_t(chart)]->size();
  return {size.width(), size.height()};
}

void ReportPage::DrawResultGraph(int kind) {
  drawnKind_ = kind;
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
  // A new report is shown from its start; a hidden page fills its text box when it is shown.
  place_.reset();
  stale_ = true;
  if (rtfReport->isVisible()) fillShownReport();
  const QString name = QString::fromStdString(state_.Doc.Project.ReportName);
  overviewName_->setText(name);
  projectName_->setText(name);
}

void ReportPage::ShowReportPage(bool finished) {
  tabs_->setCurrentIndex(TabIndex(finished ? PageTab::Report : PageTab::Calculation));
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
