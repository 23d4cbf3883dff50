#pragma once
// What the product dialogs share: texts of the language tables as Qt texts, fixed dialog
// windows with the main window's icon, OK and Cancel buttons, sizes in twips, and the grids'
// current cell in white on blue.
#include <QObject>
#include <QString>

#include <string>

#include "ui/kit/dialog_look.h"

class QDialog;
class QLabel;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

namespace caldon {

struct AppState;

// Entry n of a language table of the state, as a Qt text.
QString LabelText(const AppState &state, int n);
QString MenuText(const AppState &state, int n);
QString ButtonText(const AppState &state, int n);
QString CaptionText(const AppState &state, int n);
QString MessageText(const AppState &state, int n);

// Pixels of a size in twips.
int Px(double twips);

// A dialog window of a fixed size, without minimise and maximise buttons, with the icon of
// the window it belongs to; its size is that of its layout.
void FixDialog(QDialog &dialog);
// A push button with the standard picture of OK (or of Cancel) that Enter in a box of the
// dialog does not press.
QPushButton *OkCancelButton(QWidget *parent, const QString &text, bool ok);
// The row of a dialog's OK and Cancel buttons at its right edge; OK accepts the dialog and
// Cancel rejects it.
QHBoxLayout *OkCancelRow(QDialog &dialog, QPushButton *ok, QPushButton *cancel);
// The layout of the element dialogs with a grid: the element's two captions above the grid,
// the element picture at the right, OK and Cancel below both; the dialog gets its fixed size.
void LayOutElementGridDialog(QDialog &dialog, QLabel *caption, QLabel *element, QTableWidget *grid,
                             QWidget *picture, QPushButton *ok, QPushButton *cancel);

// The current cell of a grid is shown in white on pure blue; a cell that is left gets black on
// white again. Cells that cannot be selected (headings) keep their look.
void MarkCurrentCell(QTableWidget *grid);
// A read-only heading cell of a grid, in the look of a fixed cell.
void SetHeadingCell(QTableWidget *grid, int row, int column, const QString &text);
// A read-only cell of a grid.
void SetCell(QTableWidget *grid, int row, int column, const QString &text);
QString CellText(const QTableWidget *grid, int row, int column);
// Widens every shown column of a grid that is narrower than its heading or one of its values,
// so that both are seen whole; no column gets narrower than it is.
void WidenColumnsToContents(QTableWidget *grid);
// The width a grid needs to show its shown columns side by side, with its frame and, when its
// rows do not fit its height, the vertical scroll bar.
int WidthOfColumns(const QTableWidget *grid);

} // namespace caldon
