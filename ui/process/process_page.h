#pragma once
// The process page: the process's description and start, the number of phases, the phase grid
// (and the jar editions' F0 values, heat-transfer command and scan grid), and the process
// commands. It plays the process dialogs for the core. The page writes each edit of the phase
// grid into the phase records as it is made.
#include <QObject>

#include <array>

#include "model/window_roles.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;

namespace caldon {

struct AppState;
class ControlSet;

// The jar editions' dialogs and the open command are not built yet: each answers as Cancel.
class ProcessPage : public QObject, public ProcessDialogs {
  Q_OBJECT
public:
  ProcessPage(AppState &state, const ControlSet &controls, QObject *parent = nullptr);

  // The page from the process records.
  void Fill();
  // The date of the process file.
  void ShowFileDate();

  // 0 caption of the description, 1 process file name, 2 caption of the start, 3 caption of the
  // number of phases, 4 the number of phases, 5 process file date, 6 caption of the file.
  const std::array<QLabel *, 7> LblProc;
  const std::array<QLineEdit *, 2> Textproces; // 0 description, 1 start [min]
  // The jar editions' F0 reference temperature (1) and z-value (2): captions and boxes.
  const std::array<QLabel *, 2> LblMop;
  const std::array<QLineEdit *, 2> TxtMop;
  QSlider *const Slider1;          // number of phases
  QPushButton *const CmdWOinfo;    // the jar editions' heat-transfer values
  QTableWidget *const MSFlexGrid1; // the phases
  QLineEdit *const TxtGrid;        // edits a cell of the phase grid
  QTableWidget *const MSFlexGrid2; // the scans of a measured profile
  QLineEdit *const TxtGrid2;       // edits a cell of the scan grid
  const std::array<QPushButton *, 5> CmdProces;
  QGroupBox *const FrmProcButtons;

private:
  AppState &state_;
};

} // namespace caldon
