#include "ui/process/process_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include "model/app_state.h"
#include "model/edition.h"
#include "model/paths.h"
#include "ui/main/control_set.h"

namespace caldon {

ProcessPage::ProcessPage(AppState &state, const ControlSet &controls, QObject *parent)
    : QObject(parent), LblProc(controls.Array<QLabel, 7>("LblProc")),
      Textproces(controls.Array<QLineEdit, 2>("Textproces")),
      LblMop(controls.Array<QLabel, 2>("LblMop", 1)),
      TxtMop(controls.Array<QLineEdit, 2>("TxtMop", 1)), Slider1(controls.Get<QSlider>("Slider1")),
      CmdWOinfo(controls.Get<QPushButton>("CmdWOinfo")),
      MSFlexGrid1(controls.Get<QTableWidget>("MSFlexGrid1")),
      TxtGrid(controls.Get<QLineEdit>("TxtGrid")),
      MSFlexGrid2(controls.Get<QTableWidget>("MSFlexGrid2")),
      TxtGrid2(controls.Get<QLineEdit>("TxtGrid2")),
      CmdProces(controls.Array<QPushButton, 5>("CmdProces")),
      FrmProcButtons(controls.Get<QGroupBox>("FrmProcButtons")), state_(state) {
  Slider1->setRange(1, 10);
}

void ProcessPage::Fill() {
  const AppState &s = state_;
  LblProc[1]->setText(QString::fromStdString(s.Doc.Project.ProcesName));
  ShowFileDate();
  Textproces[0]->setText(QString::fromStdString(s.Doc.Process.ProcesDescript));
  Textproces[1]->setText(QString::number(s.Doc.Process.ProcesStart));
  LblProc[4]->setText(QString::number(s.Doc.Process.nFasen));
  const QSignalBlocker quiet(Slider1);
  Slider1->setMaximum(IsJarEdition(s.Program.Edition) ? 20 : 10);
  Slider1->setValue(s.Doc.Process.nFasen);
}

void ProcessPage::ShowFileDate() {
  LblProc[5]->setText(QString::fromStdString(FileDateText(state_.Paths.ProcesFile)));
}

} // namespace caldon
