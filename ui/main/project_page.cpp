#include "ui/main/project_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "model/app_state.h"
#include "model/helpers.h"
#include "model/paths.h"
#include "model/project_file.h"
#include "model/project_part.h"
#include "ui/kit/control_set.h"
#include "ui/kit/leave_validator.h"
#include "ui/main/program_places.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }
QString DateOf(const std::string &path) { return Q(FileDateText(path)); }

} // namespace

ProjectPage::ProjectPage(AppState &state, MainFrame &frame, const TextLookup &texts, QWidget *page,
                         QObject *parent)
    : QObject(parent), own_(Designs(), page),
      LblProject(own_.set().Array<QLabel, 10>("LblProject")),
      LblNaam(own_.set().Get<QLabel>("LblNaam")),
      TextProject_1(own_.set().Get<QPlainTextEdit>("TextProject_1")),
      LblDatapad(own_.set().Get<QLabel>("LblDatapad")),
      TextProject_2(own_.set().Get<QLineEdit>("TextProject_2")),
      TextProject_3(own_.set().Get<QLineEdit>("TextProject_3")),
      LblDatum(own_.set().Get<QLabel>("LblDatum")), LblReport(own_.set().Get<QLabel>("LblReport")),
      LblProduct(own_.set().Get<QLabel>("LblProduct")),
      LblProces(own_.set().Get<QLabel>("LblProces")), LblCalc(own_.set().Get<QLabel>("LblCalc")),
      CmdProject(own_.set().Array<QPushButton, 8>("CmdProject")),
      LblFiledate(own_.set().Array<QLabel, 5>("LblFiledate")),
      ChkTabelReport_0(own_.set().Get<QCheckBox>("ChkTabelReport_0")),
      FrmProjButtons(own_.set().Get<QGroupBox>("FrmProjButtons")), state_(state), frame_(frame),
      texts_(texts), leaveValidator_(new LeaveValidator(this)) {
  QWidget *boxes[] = {TextProject_1, TextProject_2, TextProject_3};
  for (int i = 1; i <= 3; ++i)
    leaveValidator_->watch(boxes[i - 1], [this, i](QWidget *) { TextProject_Validate(i); });
  connect(ChkTabelReport_0, &QCheckBox::clicked, this, &ProjectPage::ChkTabelReport_Click);
  for (int i = 0; i < static_cast<int>(CmdProject.size()); ++i)
    connect(CmdProject[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { emit commandClicked(i); });
}

void ProjectPage::Fill() {
  const AppState &s = state_;
  LblNaam->setText(Q(s.Doc.Project.Name));
  TextProject_1->setPlainText(Q(s.Doc.Project.Description));
  ShowDataFolder();
  TextProject_2->setText(Q(s.Doc.Project.Editor));
  TextProject_3->setText(Q(s.Doc.Project.Remarks));
  LblProduct->setText(Q(s.Doc.Project.ProductName));
  LblProces->setText(Q(s.Doc.Project.ProcesName));
  LblCalc->setText(Q(s.Doc.Project.SettingsName));
  // The dates first; without final results the report's date is left out.
  ShowDates();
  ShowReport();
  ShowReportTables();
}

void ProjectPage::ShowReport() {
  const AppState &s = state_;
  if (s.Program.ResultsFinal) {
    LblReport->setText(Q(s.Doc.Project.ReportName));
    LblFiledate[1]->setText(DateOf(s.Paths.ReportFile));
  } else {
    LblReport->setText(label(88));
    LblFiledate[1]->setText(QString());
  }
}

void ProjectPage::ShowDates() {
  const AppState &s = state_;
  LblDatum->setText(Q(s.Doc.Project.Date));
  const std::string *files[] = {&s.Paths.ProjectFile, &s.Paths.ReportFile, &s.Paths.ProductFile,
                                &s.Paths.ProcesFile, &s.Paths.SettingsFile};
  for (std::size_t i = 0; i < LblFiledate.size(); ++i) LblFiledate[i]->setText(DateOf(*files[i]));
}

void ProjectPage::ShowDataFolder() { LblDatapad->setText(BreakablePath(state_.Paths.Datapath)); }

void ProjectPage::ShowReportTables() {
  const QSignalBlocker quiet(ChkTabelReport_0);
  ChkTabelReport_0->setChecked(state_.Doc.Project.ReportTables);
}

void ProjectPage::TextProject_Validate(int index) {
  AppState &s = state_;
  s.Program.ProjectChanged = true;
  s.Program.CalcPaused = false;
  s.Program.ResultsFinal = false;
  if (index == 1) {
    std::string value = TextProject_1->toPlainText().toStdString();
    s.Doc.Project.Description = ReplaceChars(value, "\n\r\"");
    if (TextProject_1->toPlainText() != Q(s.Doc.Project.Description))
      TextProject_1->setPlainText(Q(s.Doc.Project.Description));
  } else if (index == 2) {
    std::string value = TextProject_2->text().toStdString();
    s.Doc.Project.Editor = ReplaceChars(value, "\"");
    if (TextProject_2->text() != Q(s.Doc.Project.Editor))
      TextProject_2->setText(Q(s.Doc.Project.Editor));
  } else if (index == 3) {
    s.Doc.Project.Remarks = TextProject_3->text().toStdString();
  }
  frame_.SetStatus();
  UpdateProjectDate(s);
}

void ProjectPage::ChkTabelReport_Click() {
  state_.Doc.Project.ReportTables = ChkTabelReport_0->isChecked();
  emit reportTablesChanged();
}

} // namespace caldon
