#pragma once
// The project page: the project's name, description, editor and remarks, its parts with their
// files and dates, and the project commands.
#include <QObject>

#include <array>
#include <vector>

#include "ui/kit/control_design.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/text_lookup.h"
#include "ui/kit/window_layout.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace caldon {

struct AppState;
class LeaveValidator;
class MainFrame;

class ProjectPage : public QObject, public PageLayout {
  Q_OBJECT
private:
  // The page's own controls, built on its page before the members below take theirs from them.
  const PageControls own_;

public:
  // Builds the page's controls on `page`, the area of its tab (TabFrameName(PageTab::Project)).
  ProjectPage(AppState &state, MainFrame &frame, const TextLookup &texts, QWidget *page,
              QObject *parent = nullptr);
  // The page's controls as designed, containers before their contents.
  static const std::vector<ControlDesign> &Designs();
  // The page's resize rules, on the page size the frame has set.
  static void PlaceControls(LayoutRules &rules, const LayoutInput &in);
  // The page's layout role: its rules, which read nothing of its controls.
  void layOutControls(LayoutRules &rules, const LayoutInput &in) override {
    PlaceControls(rules, in);
  }
  // The texts of the page's controls, and their help topics.
  static void AddTexts(TextRows &rows);
  static const std::vector<HelpTopic> &HelpTopics();
  // The page's controls by their design names (its page among them).
  const ControlTable &controls() const { return own_.table(); }

  // Puts the project record and the dates of the project's files on the page.
  void Fill();
  // The project's date and the dates of the project's files.
  void ShowDates();
  // The report's name and date, or the words for no report (without final results).
  void ShowReport();
  // The data folder.
  void ShowDataFolder();
  // The report-tables check box from the project record.
  void ShowReportTables();

  // Leaving one of the project text boxes (1 description, 2 editor, 3 remarks).
  void TextProject_Validate(int index);
  void ChkTabelReport_Click();

  const std::array<QLabel *, 10> LblProject; // captions of the rows
  QLabel *const LblNaam;
  QPlainTextEdit *const TextProject_1; // description
  QLabel *const LblDatapad;
  QLineEdit *const TextProject_2; // editor
  QLineEdit *const TextProject_3; // remarks
  QLabel *const LblDatum;
  QLabel *const LblReport;
  QLabel *const LblProduct;
  QLabel *const LblProces;
  QLabel *const LblCalc;
  // 0 new, 1 open, 2 save, 3 save as, 4 cancel; 5 product, 6 process, 7 settings page.
  const std::array<QPushButton *, 8> CmdProject;
  // Dates of the project, report, product, process and settings files.
  const std::array<QLabel *, 5> LblFiledate;
  QCheckBox *const ChkTabelReport_0;
  QGroupBox *const FrmProjButtons;

signals:
  // A project command button was clicked (its index).
  void commandClicked(int index);
  // The user changed whether the report holds the result tables.
  void reportTablesChanged();

private:
  QString label(int n) const { return TextOf(texts_, TextKind::Label, n); }

  AppState &state_;
  MainFrame &frame_;
  const TextLookup &texts_;
  LeaveValidator *leaveValidator_;
};

} // namespace caldon
