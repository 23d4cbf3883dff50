#include "ui/kit/leave_validator.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace caldon {

LeaveValidator::LeaveValidator(QObject *parent) : TypedText(parent) {}

void LeaveValidator::watch(QWidget *control, Handler handler) {
  // Every event reaches the checks through the application, which also shows the key presses
  // that tell a focus move by the Tab key from one that the window makes itself.
  if (handlers_.isEmpty()) qApp->installEventFilter(this);
  handlers_.insert(control, std::move(handler));
  connect(control, &QObject::destroyed, this, [this, control] {
    handlers_.remove(control);
    pending_.remove(control);
    used_.remove(control);
  });
}

void LeaveValidator::watchCheck(QWidget *control, Check check) {
  watch(control, [this, check = std::move(check)](QWidget *left) {
    if (!check(left)) refused_ = true;
  });
}

QWidget *LeaveValidator::watchedControl(QObject *object) const {
  // The filter sees every event of the program: a look-up, not a walk over the boxes.
  if (auto *widget = qobject_cast<QWidget *>(object); widget && handlers_.contains(widget))
    return widget;
  // A grid or text box gets its mouse events on its viewport.
  auto *area = qobject_cast<QAbstractScrollArea *>(object ? object->parent() : nullptr);
  if (area && area->viewport() == object && handlers_.contains(area)) return area;
  return nullptr;
}

namespace {
// A key that can change a box's text (not a move of the focus, a modifier or a function key).
bool EditingKey(const QKeyEvent *key) {
  return !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
         key->key() != Qt::Key_Escape;
}
} // namespace

bool LeaveValidator::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::FocusIn:
    case QEvent::FocusOut: break;
    default: return false;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
        !(key->modifiers() & Qt::ControlModifier) && !tabKey_) {
      // The focus moves while this press is handled; the flag goes once it has been.
      tabKey_ = true;
      QTimer::singleShot(0, this, [this] { tabKey_ = false; });
    }
  }
  QWidget *control = watchedControl(watched);
  if (!control) return false;

  switch (event->type()) {
    case QEvent::KeyPress:
      if (EditingKey(static_cast<QKeyEvent *>(event))) used_.insert(control, true);
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::Drop: used_.insert(control, true); return false;
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      const bool byUser =
          reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
          ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && tabKey_);
      if (byUser) used_.insert(control, true);
      return false;
    }
    default: break;
  }

  switch (static_cast<QFocusEvent *>(event)->reason()) {
    // The window lost the focus (another window, a message box) or a menu opened: the user
    // has not left the box for another control.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: return false;
    default: break;
  }
  // Left without the user having been in it (the focus passed through): no check.
  if (!used_.take(control)) return false;
  if (busy_ || pending_.value(control)) return false;
  pending_.insert(control, true);
  // The check runs once the focus has settled on the next control.
  QPointer<QWidget> guard(control);
  QTimer::singleShot(0, this, [this, guard] {
    // A command may have taken the box in the meantime.
    if (!guard || !pending_.take(guard.data())) return;
    run(guard.data());
  });
  return false;
}

void LeaveValidator::take() {
  QList<QWidget *> due;
  for (auto it = handlers_.cbegin(); it != handlers_.cend(); ++it)
    if (pending_.value(it.key()) || used_.value(it.key())) due << it.key();
  for (QWidget *control : due) {
    pending_.remove(control);
    used_.remove(control);
    run(control);
  }
}

bool LeaveValidator::takeAccepted() {
  refused_ = false;
  take();
  return !refused_;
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
