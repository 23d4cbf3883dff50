/*
 * Shows table Component in an editable grid, collects cell edits in a ComponentEditSession and
 * writes them only on OK. The constructor reads the table. When that fails it returns early with
 * no session, and ShowComponentDatabaseEditor checks for this before exec. Each edit goes through
 * DBCompGrid_Edited, which parses the text for its column, stores it in the session or refuses it,
 * and then writes the session's value back into the cell. filling_ keeps that handler out while
 * the code itself sets cell texts.
 */
#include "ui/product/component_database_editor.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/app_state.h"
#include "model/component_choice.h"
#include "model/component_db_way_out.h"
#include "model/input_check.h"
#include "model/paths.h"
#include "ui/kit/help_window.h"
#include "ui/kit/window_look.h"
#include "ui/kit/window_prompter.h"
#include "ui/product/dialog_parts.h"

namespace caldon {

ComponentDatabaseEditor::ComponentDatabaseEditor(AppState &state, Prompter &prompter,
                                                 QWidget *parent)
    : QDialog(parent), DBCompGrid(new QTableWidget(this)),
      OKButton(OkCancelButton(this, ButtonText(state, 35), true)),
      CancelButton(OkCancelButton(this, ButtonText(state, 36), false)), state_(state),
      prompter_(prompter), path_(EditionDatabasePath(state)) {
  setObjectName(QStringLiteral("frmCompEdit"));
  GiveHelpTopic(*this, 31, state);
  setWindowTitle(CaptionText(state, 18));
  for (std::size_t i = 0; i < LblName.size(); ++i) {
    LblName[i] = new QLabel(this);
    LblName[i]->setObjectName(QStringLiteral("LblName_%1").arg(i));
  }
  LblName[0]->setText(LabelText(state, 63) + QStringLiteral(" :  "));
  LblName[1]->setText(QtText(state.Paths.CompDbaseFile));
  LblName[2]->setText(QtText(FileDateText(path_)));

  QTableWidget *g = DBCompGrid;
  g->setObjectName(QStringLiteral("DBCompGrid"));
  g->setFixedSize(Px(10900), Px(5300));
  g->hide(); // until its columns are there
  g->verticalHeader()->setDefaultSectionSize(20);

  auto *head = new QHBoxLayout;
  for (QLabel *l : LblName) head->addWidget(l);
  head->addStretch();
  auto *buttons = OkCancelRow(*this, OKButton, CancelButton);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(g);
  layout->addLayout(buttons);
  FixDialog(*this);
  // FixDialog made the layout fix the dialog's size; this undoes that so the fixed 11205 by 6840
  // twips of the next line holds instead.
  layout->setSizeConstraint(QLayout::SetDefaultConstraint);
  setFixedSize(Px(11205), Px(6840));

  // A database that cannot be read is told, with its way out where it has one, and the editor
  // does not open.
  ComponentTable table;
  // Returning here leaves session_ null, which the caller reads as "nothing to edit".
  if (!ReadComponentTableForUser(state, path_, table)) return;
  session_ = std::make_unique<ComponentEditSession>(std::move(table));
  const ComponentTable &t = session_->Table();
  // Cells are filled before the itemChanged connection is made, and filling_ is also set, so the
  // fill never passes through the edit check.
  filling_ = true;
  g->setColumnCount(static_cast<int>(t.columns.size()));
  g->setRowCount(static_cast<int>(t.rows.size()));
  QStringList heads;
  for (const std::string &c : t.columns) heads << QtText(c);
  g->setHorizontalHeaderLabels(heads);
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < g->columnCount(); ++c)
      g->setItem(
          r, c,
          new QTableWidgetItem(QtText(
              session_->Value(static_cast<std::size_t>(r), static_cast<std::size_t>(c)).ToText())));
  filling_ = false;
  connect(g, &QTableWidget::itemChanged, this, &ComponentDatabaseEditor::DBCompGrid_Edited);
  // A grid of two columns or fewer holds no records worth showing.
  if (g->columnCount() > 2) g->show();

  const bool maintainer = state.Program.MaintainerMode;
  for (int c = 0; c < g->columnCount(); ++c)
    g->setColumnHidden(c, !EditorShowsColumn(c, maintainer));
  // A table with 19 or fewer columns has no index 19, the begin temperature's column. The fault is
  // told and the widths are skipped, but session_ already exists, so the editor still opens.
  if (!maintainer && g->columnCount() <= 19) {
    // The begin temperature's column is missing.
    ShowLoadFault(DbFault{DbFault::Kind::Other, "the table Component has no column " +
                                                    std::string(kComponentColumns[19])});
    return;
  }
  if (g->columnCount() > 1) g->setColumnWidth(1, Px(2400));
  if (g->columnCount() > 2) g->setColumnWidth(2, Px(3000));
  // Every shown column at least as wide as its heading and its values.
  WidenColumnsToContents(g);
}

void ComponentDatabaseEditor::ShowLoadFault(const DbFault &fault) {
  ShowMessage(prompter_, this, DbFaultMessage(state_, fault), state_.Program.Lang.Caption[8],
              PromptIcon::Critical);
}

void ComponentDatabaseEditor::DBCompGrid_Edited(QTableWidgetItem *item) {
  if (filling_ || !session_ || !item) return;
  const auto row = static_cast<std::size_t>(item->row());
  const auto column = static_cast<std::size_t>(item->column());
  const CellParse parse =
      ParseComponentCell(session_->Table().columns[column], item->text().toStdString());
  // This is set before the write-back below, so that setText does not fire this handler again.
  filling_ = true;
  if (parse.value) {
    session_->Set(row, column, *parse.value);
  } else {
    // Each refusal kind beeps; only these four kinds get a message, and any other kind only beeps.
    prompter_.beep();
    if (parse.refusal == CellRefusal::Comma)
      ShowMessage(prompter_, this, "Alleen punten als decimaal scheidingsteken gebruiken !",
                  state_.Program.Lang.Caption[15], PromptIcon::Information);
    else if (parse.refusal == CellRefusal::OutOfRange)
      ShowMessage(prompter_, this, RangeRefusalText(state_, parse.range),
                  state_.Program.Lang.Caption[15], PromptIcon::Warning);
    else if (parse.refusal == CellRefusal::SorptionValues)
      ShowMessage(prompter_, this, SorptionValuesRefusalText(state_),
                  state_.Program.Lang.Caption[15], PromptIcon::Warning);
    else if (parse.refusal == CellRefusal::NotComputable && parse.fault)
      ShowMessage(prompter_, this, ComponentValueFaultText(state_, *parse.fault),
                  state_.Program.Lang.Caption[15], PromptIcon::Warning);
  }
  // In either case the cell shows the session's value: the value just taken, or the former one
  // after a refusal.
  item->setText(QtText(session_->Value(row, column).ToText()));
  filling_ = false;
}

void ComponentDatabaseEditor::accept() {
  // An empty session writes nothing and still closes, and Written stays false.
  if (session_ && !session_->Empty()) {
    written_ = CommitComponentEdits(state_, path_, *session_);
    if (!written_) return; // reported; the edits stay for another try or Cancel
  }
  QDialog::accept();
}

bool ShowComponentDatabaseEditor(QWidget *parent, AppState &state, Prompter &prompter) {
  ComponentDatabaseEditor dialog(state, prompter, parent);
  if (!dialog.Session()) return false; // told: there is no table to edit
  dialog.exec();
  // exec's result is not used; the caller learns only whether OK wrote.
  return dialog.Written();
}

} // namespace caldon
