#include "ui/product/product_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "model/app_state.h"
#include "model/paths.h"
#include "ui/main/control_set.h"

namespace caldon {

namespace {

QString Q(const std::string &text) { return QString::fromStdString(text); }

} // namespace

ProductPage::ProductPage(AppState &state, const ControlSet &controls, QObject *parent)
    : QObject(parent), Command1(controls.Get<QPushButton>("Command1")),
      TChart1(controls.Get<MainChart>("TChart1")), TChart2(controls.Get<MainChart>("TChart2")),
      LblProd_0(controls.Get<QLabel>("LblProd_0")), LblProd_3(controls.Get<QLabel>("LblProd_3")),
      LblProd_4(controls.Get<QLabel>("LblProd_4")), LblProd_5(controls.Get<QLabel>("LblProd_5")),
      LblProd_6(controls.Get<QLabel>("LblProd_6")), ChkCirc(controls.Get<QCheckBox>("ChkCirc")),
      TxtProd_0(controls.Get<QLineEdit>("TxtProd_0")),
      TxtProd_1(controls.Get<QPlainTextEdit>("TxtProd_1")),
      CmdProduct(controls.Array<QPushButton, 8>("CmdProduct")),
      FrmProdButtons(controls.Get<QGroupBox>("FrmProdButtons")), state_(state) {}

void ProductPage::FillProdForm() {
  const AppState &s = state_;
  LblProd_4->setText(Q(s.Doc.Project.ProductName));
  ShowFileDate();
  TxtProd_0->setText(Q(s.Doc.Product.ProdName.Trimmed()));
  TxtProd_1->setPlainText(Q(s.Doc.Product.ProdDescript.Trimmed()));
  {
    const QSignalBlocker quiet(ChkCirc);
    ChkCirc->setChecked(s.Doc.CircSym != 0);
  }
  emit productShown();
}

void ProductPage::ClearProjectCharts() {
  TChart1->removeAllSeries();
  TChart2->removeAllSeries();
  emit chartsCleared();
}

void ProductPage::ShowFileDate() { LblProd_5->setText(Q(FileDateText(state_.Paths.ProductFile))); }

void ProductPage::ShowRedimensionCommand(bool shown) { CmdProduct[5]->setVisible(shown); }

} // namespace caldon
