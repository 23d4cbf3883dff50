#pragma once
// Validation on leaving a box: runs every time the focus leaves a watched control for another
// control of the same window, also when nothing was typed. A message box that the check shows
// takes the focus without starting another check.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace caldon {

class LeaveValidator : public QObject {
  Q_OBJECT
public:
  using Handler = std::function<void(QWidget *left)>;

  explicit LeaveValidator(QObject *parent = nullptr);

  // Runs `handler` after each leave of `control`.
  void watch(QWidget *control, Handler handler);
  // Runs the check of the watched control that has the focus now, as if it was left
  // (for commands that store what is on the page without the focus moving).
  void validateFocused();
  // True while a check runs.
  bool busy() const { return busy_; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void run(QWidget *control);

  QHash<QWidget *, Handler> handlers_;
  QHash<QWidget *, bool> pending_;
  bool busy_ = false;
};

} // namespace caldon
