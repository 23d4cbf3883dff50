#include "ui/kit/key_check.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>

namespace caldon {

KeyCheck::KeyCheck(QLineEdit *box, Check check)
    : QObject(box), box_(box), check_(std::move(check)), before_(box->text()) {
  // A change is reported as edited before it is reported as changed; a text put back during
  // the edit is reported as changed before the refused one is: only the text the box holds
  // counts.
  connect(box_, &QLineEdit::textEdited, this, &KeyCheck::edited);
  connect(box_, &QLineEdit::textChanged, this, [this](const QString &text) {
    if (text == box_->text()) before_ = text;
  });
  box_->installEventFilter(this);
}

bool KeyCheck::eventFilter(QObject *watched, QEvent *event) {
  if (watched != box_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
      keyed_ = true;
      keyText_ = box_->text();
      cursor_ = box_->cursorPosition();
      selectionStart_ = box_->selectionStart();
      selectionLength_ = static_cast<int>(box_->selectedText().size());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu:
    case QEvent::Drop: keyed_ = false; break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void KeyCheck::edited(const QString &typed) {
  const QString before = before_;
  const bool keyed = keyed_ && keyText_ == before;
  keyed_ = false;
  if (check_(typed)) {
    before_ = typed;
    return;
  }
  // The check may have shown a message: the box goes back to the text before the key now.
  if (box_->text() != typed) return; // the check put in a text of its own
  before_ = before;
  putBack(keyed);
}

void KeyCheck::putBack(bool keyed) {
  const int typedCursor = box_->cursorPosition();
  const int grown = static_cast<int>(box_->text().size() - before_.size());
  box_->setText(before_);
  if (keyed) {
    if (selectionStart_ >= 0)
      box_->setSelection(selectionStart_, selectionLength_);
    else
      box_->setCursorPosition(cursor_);
    return;
  }
  // Not a key (a paste or cut by the mouse): the cursor where the change began.
  box_->setCursorPosition(
      std::clamp(typedCursor - std::max(grown, 0), 0, static_cast<int>(before_.size())));
}

} // namespace caldon
