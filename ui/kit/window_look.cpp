/*
 * Helpers for window texts, the program's font, and placing a window in the middle of a screen.
 */
#include "ui/kit/window_look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace caldon {

QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Face(double points, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

void CentreOnScreen(QWidget &window) {
  const QScreen *screen =
      window.parentWidget() ? window.parentWidget()->screen() : QGuiApplication::primaryScreen();
  // With no screen the window stays put; otherwise a rectangle of its size is centred in the
  // screen's available area.
  if (!screen) return;
  QRect frame(QPoint(), window.size());
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

} // namespace caldon
