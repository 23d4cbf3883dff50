/*
 * Sets the C library's numeric locale and Qt's default locale to C, without group separators.
 */
#include "ui/kit/numbers.h"

#include <QLocale>

#include <clocale>

namespace caldon {

void UseDotDecimalSeparator() {
  std::setlocale(LC_NUMERIC, "C");
  QLocale c(QLocale::C);
  c.setNumberOptions(QLocale::OmitGroupSeparator);
  QLocale::setDefault(c);
}

} // namespace caldon
