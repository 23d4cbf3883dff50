#pragma once
// What the user has typed into a box and the records do not hold yet: the check of a box that
// runs when the box is left, a cell editor still open over its grid. A command that asks about
// unsaved work, or drops it, first takes all of it, as leaving the boxes would.
#include <QObject>

namespace caldon {

// A holder of typed text. Every holder is a child (at any depth) of the window it belongs to,
// so that the window's one call reaches them all.
class TypedText : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
  // Takes what is typed and not yet taken, as leaving its box would; does nothing when there
  // is nothing.
  virtual void take() = 0;
};

// Takes what is typed anywhere in `window` (every holder below it), as leaving the boxes would.
void TakeTypedText(QObject &window);

} // namespace caldon
