/*
 * Shows table Component of the edition database in a read-only grid and lets the user pick a row
 * and a begin temperature. The constructor reads the table into table_, fills the grid and starts
 * on the caller's component. ShowRowTemperature keeps the temperature box in step with the current
 * row until the user types. A typed temperature is kept in typed_ and then wins over the row's
 * own. accept turns the row and that temperature into a choice and stores it with
 * AcceptChosenComponent before closing. ShowComponentChooser runs the dialog only when the read
 * succeeded.
 */
#include "ui/product/component_chooser.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/component_choice.h"
#include "model/component_db_way_out.h"
#include "model/helpers.h"
#include "model/product_dialog_texts.h"
#include "ui/kit/help_window.h"
#include "ui/kit/key_check.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

ComponentChooser::ComponentChooser(AppState &state, Prompter &prompter, EditScope scope,
                                   std::int16_t oldCode, QWidget *parent)
    : QDialog(parent), Label1(new QLabel(this)), MSFlexGrid1(new QTableWidget(this)),
      Label2(new QLabel(this)), txtCompTemp(new QLineEdit(this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 36), false)), state_(state),
      prompter_(prompter), oldCode_(oldCode), chosenCode_(oldCode) {
  setObjectName(QStringLiteral("frmComponent"));
  GiveHelpTopic(*this, 68, state);
  const QString scopeWord = QtText(ScopeWord(state.Program.Lang, scope));
  setWindowTitle(CaptionText(state, 3) + QLatin1Char(' ') + scopeWord);
  Label1->setText(MessageText(state, 41) + QLatin1Char(' ') + scopeWord);
  // In a jar the filling values set the begin temperatures: the box shows the chosen
  // component's and says where it is set.
  if (FillingSetsBeginTemps(state))
    Label2->setText(LabelText(state, 191) + QLatin1Char(' ') + MenuText(state, 39) +
                    QLatin1Char(' ') + MenuText(state, 35));
  else
    Label2->setText(LabelText(state, 74) + QLatin1Char(' ') + scopeWord);

  // The database of the edition: the authorised folder's copy in Mopkel. A database that
  // cannot be read is told, with its way out where it has one, and the chooser does not open.
  read_ = ReadComponentTableForUser(state, EditionDatabasePath(state), table_);

  QTableWidget *g = MSFlexGrid1;
  g->setObjectName(QStringLiteral("MSFlexGrid1"));
  // The grid takes the table's shape as read: one column per field, in the table's own order.
  g->setColumnCount(static_cast<int>(table_.columns.size()));
  g->setRowCount(static_cast<int>(table_.rows.size()));
  QStringList heads;
  for (const std::string &c : table_.columns) heads << QtText(c);
  g->setHorizontalHeaderLabels(heads);
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(20);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  QPalette look = g->palette();
  look.setColor(QPalette::Highlight, QColor(0, 0, 255));
  look.setColor(QPalette::HighlightedText, Qt::white);
  g->setPalette(look);
  g->setUpdatesEnabled(false);
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < g->columnCount(); ++c) {
      // This expects every row to hold a value for each column, because values is indexed by the
      // column count.
      auto *item = new QTableWidgetItem(QtText(
          table_.rows[static_cast<std::size_t>(r)].values[static_cast<std::size_t>(c)].ToText()));
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // Column 2 is left-aligned and every other column is centred; column 2 also gets the widest
      // designed width below.
      if (c != 2) item->setTextAlignment(Qt::AlignCenter);
      g->setItem(r, c, item);
    }
  g->setUpdatesEnabled(true);
  // These are designed widths in twips for the first five columns. A 0 hides column 1, and every
  // column past index 4 is hidden whatever its width.
  const int widths[5] = {700, 0, 4500, 910, 910};
  // c > 4 is tested first, so widths is never indexed past its five entries.
  for (int c = 0; c < g->columnCount(); ++c) g->setColumnHidden(c, c > 4 || widths[c] == 0);
  // std::min stops a table with fewer than five columns from setting widths for columns it does
  // not have.
  for (int c = 0; c < std::min(5, g->columnCount()); ++c)
    if (widths[c] > 0) g->setColumnWidth(c, Px(widths[c]));
  // A column narrower than its heading or its values is widened (the density's, for one), and
  // the grid with it, so that no value is cut and no column needs a scroll bar.
  WidenColumnsToContents(g);
  g->setFixedSize(Px(7400), Px(3600));
  // This only widens the grid: it stays at least 7400 twips wide, or as wide as its shown columns
  // when they need more.
  g->setFixedWidth(std::max(Px(7400), WidthOfColumns(g)));
  // The choice starts on the component the caller starts from, else on the first row.
  int start = 0;
  // Rows for which ChosenComponentOf gives nothing are skipped, and the first match wins, so with
  // duplicate codes the earliest row is chosen.
  for (std::size_t r = 0; r < table_.rows.size(); ++r) {
    const std::optional<ChosenComponent> c = ChosenComponentOf(table_.rows[r]);
    if (c && c->code == oldCode) {
      start = static_cast<int>(r);
      break;
    }
  }
  // An empty table gets no current cell, so currentRow stays -1 and accept refuses to close.
  if (g->rowCount() > 0) {
    g->setCurrentCell(start, 0);
    g->scrollToItem(g->item(start, 0), QAbstractItemView::PositionAtCenter);
  }

  txtCompTemp->setObjectName(QStringLiteral("txtCompTemp"));
  txtCompTemp->setFixedWidth(Px(1000));
  txtCompTemp->setAlignment(Qt::AlignRight);
  // In a jar the box is read-only, so no typed value can arise and OK takes the filling value
  // shown.
  txtCompTemp->setReadOnly(FillingSetsBeginTemps(state));
  ShowRowTemperature();
  new KeyCheck(txtCompTemp, [this](const QString &typed) { return txtCompTemp_Change(typed); });
  // Once a temperature has been typed, moving to another row leaves it in the box. The row check
  // keeps a move within the same row from resetting the box.
  connect(g, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous && !typed_) ShowRowTemperature();
  });

  auto *temp = new QHBoxLayout;
  temp->addWidget(Label2);
  temp->addWidget(txtCompTemp);
  temp->addStretch();
  temp->addWidget(OKButton);
  temp->addWidget(CancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(g);
  layout->addLayout(temp);
  FixDialog(*this);

  // A double click goes through the overridden accept, with the same checks as OK.
  connect(g, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// std::nullopt asks for the row's own temperature and ignores any typed one. With no current row,
// or a row that gives no choice, the box shows 0.
void ComponentChooser::ShowRowTemperature() {
  const std::optional<ChooserChoice> row =
      ChooserChoiceOf(state_.Doc, table_, MSFlexGrid1->currentRow(), std::nullopt);
  oldTemperature_ = row ? row->temperature : std::int16_t(0);
  if (row && FillingSetsBeginTemps(state_)) {
    // The filling value OK stores, as the filling dialog shows it.
    const float filling = FillingBeginTemp(state_.Doc, row->component.code);
    // The box shows the filling value unrounded, while oldTemperature_, which NewTemperature falls
    // back to, keeps its int16 rounding.
    oldTemperature_ = RoundToInt16(filling);
    txtCompTemp->setText(QtText(SingleToText(filling)));
    return;
  }
  txtCompTemp->setText(QString::number(oldTemperature_));
}

bool ComponentChooser::txtCompTemp_Change(const QString &typed) {
  if (const std::optional<std::int16_t> t =
          TypedTemperature(typed.toStdString(), state_.Program.Language)) {
    // A refused text does not clear typed_, so the last accepted temperature still stands.
    typed_ = *t;
    return true;
  }
  prompter_.beep();
  ShowMessage(prompter_, this, TypedTemperatureRefusal(state_, typed.toStdString()),
              state_.Program.Lang.Caption[15], PromptIcon::Warning);
  return false;
}

void ComponentChooser::accept() {
  const int row = MSFlexGrid1->currentRow();
  // With no current row (-1) or a row past the table, OK does nothing and the dialog stays open.
  if (row < 0 || row >= static_cast<int>(table_.rows.size())) return; // nothing to choose
  const std::optional<ChooserChoice> choice = ChooserChoiceOf(state_.Doc, table_, row, typed_);
  // When ChooserChoiceOf refuses the row with the typed temperature, the dialog beeps, stays open
  // and stores nothing.
  if (!choice) {
    prompter_.beep();
    return;
  }
  chosenCode_ = choice->component.code;
  // The choice is stored before closing, so the product's component table already holds it when
  // exec returns.
  AcceptChosenComponent(state_, choice->component, choice->temperature);
  QDialog::accept();
}

bool ShowComponentChooser(QWidget *parent, AppState &state, Prompter &prompter,
                          EditValues &values) {
  ComponentChooser dialog(state, prompter, values.Scope, values.OldComponentCode, parent);
  // Read() is tested first, so an unreadable database never shows the dialog and counts as Cancel.
  const bool ok = dialog.Read() && dialog.exec() == QDialog::Accepted;
  values.NewComponentCode = ok ? dialog.ChosenCode() : values.OldComponentCode;
  // NewTemperature is set only on OK; on Cancel it is left as it was.
  if (ok) values.NewTemperature = dialog.NewTemperature();
  return ok;
}

} // namespace caldon
