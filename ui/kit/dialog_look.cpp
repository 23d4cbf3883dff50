/*
 * Places and sizes dialogs in twips through TwipsToPixels and sets their window flags, icon and
 * button pictures. MakeFixedDialog builds on SetFixedDialogFrame.
 */
#include "ui/kit/dialog_look.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QStyle>

#include "ui/kit/twips.h"

namespace caldon {

void PlaceTwips(QWidget *widget, double left, double top, double width, double height) {
  widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                      TwipsToPixels(height));
}

void SetFixedDialogFrame(QDialog &dialog) {
  // The flags are replaced as a whole, so minimise and maximise are left out; the fixed-size hint
  // keeps the frame from being resized on Windows.
  dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
  // A dialog without a parent keeps its own icon.
  if (QWidget *owner = dialog.parentWidget()) dialog.setWindowIcon(owner->window()->windowIcon());
}

void MakeFixedDialog(QDialog &dialog, double width, double height) {
  SetFixedDialogFrame(dialog);
  // setFixedSize sets the minimum and maximum alike, so the dialog cannot be resized.
  dialog.setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

QPushButton *DialogButton(QWidget *parent, const QString &text, bool ok) {
  auto *button = new QPushButton(text, parent);
  // The picture comes from the application's current style.
  button->setIcon(QApplication::style()->standardIcon(ok ? QStyle::SP_DialogOkButton
                                                         : QStyle::SP_DialogCancelButton));
  return button;
}

} // namespace caldon
