/*
 * Stops the program, naming the control and the kind that was asked for.
 */
#include "ui/kit/control_set.h"

#include <QtGlobal>

#include <cstdlib>

namespace caldon {

void MissingControl(const QString &name, const char *kind) {
  qFatal("Main window: no %s named \"%s\"", kind, qPrintable(name));
  std::abort();
}

} // namespace caldon
