#include "ui/main/leave_validator.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>

namespace caldon {

LeaveValidator::LeaveValidator(QObject *parent) : QObject(parent) {}

void LeaveValidator::watch(QWidget *control, Handler handler) {
  handlers_.insert(control, std::move(handler));
  control->installEventFilter(this);
  connect(control, &QObject::destroyed, this, [this, control] {
    handlers_.remove(control);
    pending_.remove(control);
  });
}

bool LeaveValidator::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::FocusOut) return false;
  auto *control = static_cast<QWidget *>(watched);
  switch (static_cast<QFocusEvent *>(event)->reason()) {
    // The window lost the focus (another window, a message box) or a menu opened: the user
    // has not left the box for another control.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: break;
  }
  if (busy_ || pending_.value(control)) return false;
  pending_.insert(control, true);
  // The check runs once the focus has settled on the next control.
  QPointer<QWidget> guard(control);
  QTimer::singleShot(0, this, [this, guard] {
    if (!guard) return;
    pending_.remove(guard.data());
    run(guard.data());
  });
  return false;
}

void LeaveValidator::validateFocused() {
  QWidget *focus = QApplication::focusWidget();
  while (focus && !handlers_.contains(focus)) focus = focus->parentWidget();
  if (focus) run(focus);
}

void LeaveValidator::run(QWidget *control) {
  const auto it = handlers_.constFind(control);
  if (it == handlers_.constEnd() || busy_) return;
  const Handler handler = it.value();
  busy_ = true;
  handler(control);
  busy_ = false;
}

} // namespace caldon
