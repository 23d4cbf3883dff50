#include "ui/graphs/graphs_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "model/app_state.h"
#include "model/edition.h"
#include "ui/main/control_set.h"

namespace caldon {

GraphsPage::GraphsPage(AppState &state, const ControlSet &controls, QObject *parent)
    : QObject(parent), Command3(controls.Get<QPushButton>("Command3")),
      TChart5(controls.Get<MainChart>("TChart5")), TChart6(controls.Get<MainChart>("TChart6")),
      CmbGraph(controls.Array<QComboBox, 2>("CmbGraph")),
      CmdGraph(controls.Array<QPushButton, 5>("CmdGraph")),
      ChkGraph(controls.Array<QCheckBox, 4>("ChkGraph")),
      FrmGraphButtons(controls.Get<QGroupBox>("FrmGraphButtons")), state_(state) {}

void GraphsPage::Fill() {
  for (int i = 0; i < static_cast<int>(CmbGraph.size()); ++i) {
    QComboBox *kinds = CmbGraph[static_cast<std::size_t>(i)];
    const QSignalBlocker quiet(kinds);
    kinds->setCurrentIndex(i < kinds->count() ? i : -1);
  }
  if (IsJarEdition(state_.Program.Edition)) ChkGraph[1]->setChecked(false);
}

} // namespace caldon
