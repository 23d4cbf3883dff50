#include "ui/kit/typed_text.h"

#include <QPointer>

namespace caldon {

void TakeTypedText(QObject &window) {
  // A check may show a message box, and the events it lets through may remove a holder.
  const QList<TypedText *> holders = window.findChildren<TypedText *>();
  QList<QPointer<TypedText>> alive(holders.begin(), holders.end());
  for (const QPointer<TypedText> &holder : alive)
    if (holder) holder->take();
}

} // namespace caldon
