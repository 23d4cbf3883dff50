/*
 * Shared pieces for the product dialogs: texts by number from the language tables, sizing in
 * twips, fixed dialog frames, the OK/Cancel row and grid helpers. MarkCurrentCell and Paint
 * replace Qt's selection with painted cells. WidenColumnsToContents and WidthOfColumns together
 * size a grid so that no column is cut.
 */
#include "ui/product/dialog_parts.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include "model/app_state.h"
#include "ui/kit/twips.h"
#include "ui/kit/window_look.h"

namespace caldon {

QString LabelText(const AppState &state, int n) { return QtText(state.Program.Lang.Label[n]); }
QString MenuText(const AppState &state, int n) { return QtText(state.Program.Lang.Menu[n]); }
QString ButtonText(const AppState &state, int n) { return QtText(state.Program.Lang.Button[n]); }
QString CaptionText(const AppState &state, int n) { return QtText(state.Program.Lang.Caption[n]); }
QString MessageText(const AppState &state, int n) { return QtText(state.Program.Lang.Message[n]); }

// Every designed size in these dialogs is given in twips and converted here.
int Px(double twips) { return TwipsToPixels(twips); }

void FixDialog(QDialog &dialog) {
  SetFixedDialogFrame(dialog);
  // The dialog takes its layout's size, so this must be called after the layout is installed;
  // without a layout only the frame is set.
  if (QLayout *layout = dialog.layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
}

QHBoxLayout *OkCancelRow(QDialog &dialog, QPushButton *ok, QPushButton *cancel) {
  auto *row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  // QDialog::accept is virtual, so a dialog that overrides accept, such as the database editor,
  // gets its own checks through this connection.
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return row;
}

void LayOutElementGridDialog(QDialog &dialog, QLabel *caption, QLabel *element, QTableWidget *grid,
                             QWidget *picture, QPushButton *ok, QPushButton *cancel) {
  auto *head = new QHBoxLayout;
  head->addWidget(caption);
  head->addWidget(element);
  head->addStretch();
  auto *layout = new QGridLayout(&dialog);
  layout->addLayout(head, 0, 0);
  layout->addWidget(grid, 1, 0);
  // The picture spans rows 0 and 1 of the second column, and the OK/Cancel row spans both columns.
  layout->addWidget(picture, 0, 1, 2, 1, Qt::AlignTop);
  layout->addLayout(OkCancelRow(dialog, ok, cancel), 2, 0, 1, 2);
  FixDialog(dialog);
}

QPushButton *OkCancelButton(QWidget *parent, const QString &text, bool ok) {
  QPushButton *button = DialogButton(parent, text, ok);
  // With auto-default off, keyboard focus does not make the button the dialog's default.
  button->setAutoDefault(false);
  return button;
}

namespace {

void Paint(QTableWidget *grid, int row, int column, bool current) {
  QTableWidgetItem *item = grid->item(row, column);
  // Heading cells are not selectable, so they keep their button colour.
  if (!item || !(item->flags() & Qt::ItemIsSelectable)) return;
  item->setBackground(current ? QColor(0, 0, 255) : QColor(255, 255, 255));
  item->setForeground(current ? QColor(255, 255, 255) : QColor(0, 0, 0));
}

} // namespace

void MarkCurrentCell(QTableWidget *grid) {
  // Qt's own highlight is switched off, so the current cell's colours come only from Paint.
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  QObject::connect(grid, &QTableWidget::currentCellChanged, grid,
                   [grid](int row, int column, int previousRow, int previousColumn) {
                     // On the first change previousRow is -1, so there is nothing to unpaint.
                     if (previousRow >= 0) Paint(grid, previousRow, previousColumn, false);
                     if (row >= 0) Paint(grid, row, column, true);
                   });
}

void SetHeadingCell(QTableWidget *grid, int row, int column, const QString &text) {
  auto *item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(grid->palette().button());
  grid->setItem(row, column, item);
}

void SetCell(QTableWidget *grid, int row, int column, const QString &text) {
  QTableWidgetItem *item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, column, item);
  }
  item->setText(text);
}

QString CellText(const QTableWidget *grid, int row, int column) {
  const QTableWidgetItem *item = grid->item(row, column);
  return item ? item->text() : QString();
}

void WidenColumnsToContents(QTableWidget *grid) {
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;
    const int designed = grid->columnWidth(c);
    // resizeColumnToContents can also narrow a column, so the designed width is put back as a
    // floor: designed 100 with contents 60 stays 100, while contents 140 gives 140.
    grid->resizeColumnToContents(c); // the heading and every value
    if (grid->columnWidth(c) < designed) grid->setColumnWidth(c, designed);
  }
}

int WidthOfColumns(const QTableWidget *grid) {
  // The frame is counted twice, once on each side.
  int width = 2 * grid->frameWidth();
  if (!grid->verticalHeader()->isHidden()) width += grid->verticalHeader()->sizeHint().width();
  for (int c = 0; c < grid->columnCount(); ++c)
    if (!grid->isColumnHidden(c)) width += grid->columnWidth(c);
  int rows = grid->horizontalHeader()->sizeHint().height();
  for (int r = 0; r < grid->rowCount(); ++r) rows += grid->rowHeight(r);
  // When the header and all rows are taller than the grid, a vertical scroll bar appears, and its
  // width is added so the columns still fit without a horizontal one.
  if (rows + 2 * grid->frameWidth() > grid->height())
    width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
  return width;
}

} // namespace caldon
