#pragma once
// What the process page's dialogs share: places in twips, fixed dialog windows, and the OK and
// Cancel buttons with their pictures.
#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace caldon {

// Puts a widget at a place given in twips (left, top, width, height) in its parent.
void PlaceTwips(QWidget *widget, double left, double top, double width, double height);
// The frame of a dialog that is not resized: without minimise and maximise buttons, with the
// icon of the window it belongs to.
void SetFixedDialogFrame(QDialog &dialog);
// A dialog of a fixed size in twips, with the frame above.
void MakeFixedDialog(QDialog &dialog, double width, double height);
// A push button with the standard picture of OK (or of Cancel).
QPushButton *DialogButton(QWidget *parent, const QString &text, bool ok);

} // namespace caldon
