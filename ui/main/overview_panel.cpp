#include "ui/main/overview_panel.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "model/app_state.h"
#include "ui/kit/control_set.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

OverviewPanel::OverviewPanel(const AppState &state, const TextLookup &texts,
                             const ControlSet &controls)
    : FramOverzicht(controls.Get<QGroupBox>("FramOverzicht")),
      LblGlblProject(controls.Array<QLabel, 16>("LblGlblProject")),
      Command4(controls.Get<QPushButton>("Command4")), TChart4(controls.Get<MainChart>("TChart4")),
      state_(state), texts_(texts) {}

void OverviewPanel::ShowProject() {
  const AppState &s = state_;
  auto label = [this](int n) { return TextOf(texts_, TextKind::Label, n); };
  LblGlblProject[4]->setText(Q(s.Doc.Project.Name));
  ShowDate();
  LblGlblProject[5]->setText(Q(s.Doc.Project.ProductName));
  LblGlblProject[6]->setText(Q(s.Doc.Project.ProcesName));
  LblGlblProject[13]->setText(Q(s.Doc.Project.SettingsName));
  LblGlblProject[15]->setText(s.Program.ResultsFinal ? Q(s.Doc.Project.ReportName) : label(93));
  LblGlblProject[8]->setText(Q(s.Doc.Product.ProdDescript.Trimmed()));
  LblGlblProject[9]->setText(Q(s.Doc.Product.BaseGeometrie.Trimmed()));
  LblGlblProject[10]->setText(QStringLiteral("%1 %2\n%3 %4")
                                  .arg(s.Doc.Product.NrElements)
                                  .arg(label(66))
                                  .arg(s.Doc.Product.NrLayers)
                                  .arg(label(67)));
  LblGlblProject[11]->setText(Q(s.Doc.Project.Description));
  FlowRows();
}

void OverviewPanel::ShowProduct() {
  LblGlblProject[5]->setText(Q(state_.Doc.Project.ProductName));
  LblGlblProject[8]->setText(Q(state_.Doc.Product.ProdDescript.Trimmed()));
  FlowRows();
}

void OverviewPanel::FlowRows() {
  if (!placesKept_) {
    for (std::size_t i = 0; i < LblGlblProject.size(); ++i)
      placed_[i] = LblGlblProject[i]->geometry();
    placesKept_ = true;
  }
  std::array<int, 16> extra{};
  for (std::size_t i = 0; i < LblGlblProject.size(); ++i) {
    const QLabel *label = LblGlblProject[i];
    if (!label->wordWrap() || label->text().isEmpty()) continue;
    extra[i] = std::max(0, label->heightForWidth(placed_[i].width()) - placed_[i].height());
  }
  for (std::size_t i = 0; i < LblGlblProject.size(); ++i) {
    int shift = 0;
    for (std::size_t j = 0; j < LblGlblProject.size(); ++j)
      if (placed_[j].top() < placed_[i].top()) shift += extra[j];
    LblGlblProject[i]->setGeometry(placed_[i].translated(0, shift).adjusted(0, 0, 0, extra[i]));
  }
}

void OverviewPanel::ShowDate() { LblGlblProject[7]->setText(Q(state_.Doc.Project.Date)); }

} // namespace caldon
