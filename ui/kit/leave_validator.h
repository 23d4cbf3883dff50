#pragma once
// Validation on leaving a box: runs when the focus leaves a watched control for another control
// of the same window, also when nothing was typed, but only when the user was in the box: the
// user changed it (a key or a click in it) or gave it the focus (a click, the Tab key, a
// shortcut). A box that got the focus on its own (a page shown, the window's own focus moves)
// and loses it again has not been left by the user. A message box that the check shows takes
// the focus without starting another check. A command that asks about unsaved work takes the
// box the user is in (see TypedText) as leaving it would. A button that acts on every box (OK)
// takes the typed text first, so that the check of the box it was clicked from runs once,
// before the button's own checks.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "ui/kit/typed_text.h"

namespace caldon {

class LeaveValidator : public TypedText {
  Q_OBJECT
public:
  using Handler = std::function<void(QWidget *left)>;
  // A check that tells whether it accepted the box's text.
  using Check = std::function<bool(QWidget *left)>;

  explicit LeaveValidator(QObject *parent = nullptr);

  // Runs `handler` after each leave of `control` by the user.
  void watch(QWidget *control, Handler handler);
  // Runs `check` after each leave of `control` by the user; takeAccepted reports a refusal.
  void watchCheck(QWidget *control, Check check);
  // Runs now the check of the box the user is in, and of a box just left whose check waits
  // for the focus to settle, as leaving them would: a box the focus merely passed through is
  // not checked, and a box once taken is checked again only after the user is in it again.
  void take() override;
  // For a button that acts on every box: takes the typed text as take() does, so that a check
  // waiting for the focus to settle on the button runs now and not again after the button's
  // own checks. False when one of the checks refused its box: the button then does nothing and
  // the user sees the box's text put back.
  bool takeAccepted();
  // True while a check runs.
  bool busy() const { return busy_; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void run(QWidget *control);
  // The watched control that `object` belongs to (itself, or the control whose viewport it is).
  QWidget *watchedControl(QObject *object) const;

  QHash<QWidget *, Handler> handlers_;
  QHash<QWidget *, bool> pending_;
  QHash<QWidget *, bool> used_; // the user is in the box: its leave counts
  bool tabKey_ = false;         // a Tab key press is being handled: the focus moves by the user
  bool busy_ = false;
  bool refused_ = false; // a check of watchCheck refused its box
};

} // namespace caldon
