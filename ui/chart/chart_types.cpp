#include "ui/chart/chart_types.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace caldon {

QFont ChartTextStyle::font() const {
  QFont f = family.isEmpty() ? QGuiApplication::font() : QFont(family);
  f.setPixelSize(pixelSize > 0 ? pixelSize : 11);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QString chartNumberText(double v, int decimals) {
  if (!std::isfinite(v)) return QStringLiteral("0");
  decimals = std::clamp(decimals, 0, 10);
  QString s = QString::number(v, 'f', decimals); // always a point, whatever the locale
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s;
}

} // namespace caldon
