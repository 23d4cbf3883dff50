/*
 * Emits clicked when the left button is released over the label.
 */
#include "ui/kit/clickable_label.h"

#include <QMouseEvent>

namespace caldon {

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event) {
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the label before release is not a click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

} // namespace caldon
