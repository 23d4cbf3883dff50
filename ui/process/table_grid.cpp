#include "ui/process/table_grid.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

#include "model/helpers.h"
#include "ui/kit/twips.h"

namespace caldon {

namespace {

constexpr int kEditedRole = Qt::UserRole + 1;

// Numbers stand to the right of their cells, texts to the left, as in a spreadsheet.
Qt::Alignment AlignmentOf(const QString &text) {
  const std::string t = text.trimmed().toStdString();
  const bool number = !t.empty() && CheckNumericControl(t, true, 99);
  return Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace

int TableGrid::Rows() const { return table_->rowCount(); }
int TableGrid::Cols() const { return table_->columnCount(); }
void TableGrid::SetRows(int rows) { table_->setRowCount(std::max(rows, 0)); }
void TableGrid::SetCols(int cols) { table_->setColumnCount(std::max(cols, 0)); }

QTableWidgetItem *TableGrid::Cell(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return nullptr;
  QTableWidgetItem *item = table_->item(row, col);
  if (item) return item;
  item = new QTableWidgetItem;
  const bool fixed = row == 0 || col == 0;
  // Fixed cells can never become the current cell; no cell is edited in the table itself.
  item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (fixed) {
    item->setBackground(table_->palette().button());
    item->setForeground(table_->palette().buttonText());
  }
  table_->setItem(row, col, item);
  return item;
}

std::string TableGrid::TextMatrix(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return {};
  const QTableWidgetItem *item = table_->item(row, col);
  return item ? item->text().toStdString() : std::string();
}

void TableGrid::SetTextMatrix(int row, int col, std::string_view text) {
  QTableWidgetItem *item = Cell(row, col);
  if (!item) return;
  const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  item->setText(t);
  item->setTextAlignment(row == 0 || col == 0 ? Qt::AlignLeft | Qt::AlignVCenter : AlignmentOf(t));
}

bool TableGrid::Edited(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return false;
  const QTableWidgetItem *item = table_->item(row, col);
  return item && item->data(kEditedRole).toBool();
}

void TableGrid::SetEdited(int row, int col, bool edited) {
  if (QTableWidgetItem *item = Cell(row, col)) item->setData(kEditedRole, edited);
}

double TableGrid::WidthTwips() const { return table_->width() * kTwipsPerPixel; }

int TableGrid::HeadingWordWidth(int col) const {
  const QTableWidgetItem *item = table_->item(0, col);
  if (!item) return 0;
  const QFontMetrics metrics(table_->font());
  int widest = 0;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString &word : item->text().split(blanks, Qt::SkipEmptyParts))
    widest = std::max(widest, metrics.horizontalAdvance(word));
  if (widest == 0) return 0;
  // The cell's text begins a focus margin and a pixel in from its left side; the grid line at
  // its right takes one more. A word wider than the rest of the cell runs on to the grid line.
  const int margin = table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_);
  return widest + margin + 1 + 1;
}

void TableGrid::SetColWidth(int col, double twips) {
  if (col >= 0 && col < Cols())
    table_->setColumnWidth(col, std::max(TwipsToPixels(twips), HeadingWordWidth(col)));
}

} // namespace caldon
