#pragma once
// The controls of the main window by their design names, for the frame and the pages to take
// once, when they are built. A control that is missing, or of another kind than asked for, stops
// the program at once with the control's name: a wrong name or kind fails at start-up (and so in
// every window test), never later.
#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>

namespace caldon {

// Stops the program: the named control, menu or command is missing or not of the kind asked for.
[[noreturn]] void MissingControl(const QString &name, const char *kind);

// An entry of a table of named objects that must be there and of the kind asked for.
template <class T, class Base>
T *NamedEntry(const QHash<QString, Base *> &table, const QString &name) {
  T *entry = qobject_cast<T *>(table.value(name));
  if (!entry) MissingControl(name, T::staticMetaObject.className());
  return entry;
}

class ControlSet {
public:
  explicit ControlSet(const QHash<QString, QWidget *> &controls) : controls_(controls) {}

  // The control `name`, of kind T.
  template <class T = QWidget> T *Get(const QString &name) const {
    return NamedEntry<T>(controls_, name);
  }
  template <class T = QWidget> T *Get(const char *name) const {
    return Get<T>(QString::fromLatin1(name));
  }
  // Members first .. first + N - 1 of a control array: "CmdProject_0", "CmdProject_1", ...
  template <class T, std::size_t N>
  std::array<T *, N> Array(const char *array, int first = 0) const {
    std::array<T *, N> members{};
    for (std::size_t i = 0; i < N; ++i)
      members[i] = Get<T>(
          QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(first + static_cast<int>(i)));
    return members;
  }

private:
  const QHash<QString, QWidget *> &controls_;
};

} // namespace caldon
