#pragma once
// Small pieces shared by the window code: texts from the standard library, the program's face,
// and what the windows that place their controls by hand (about, splash) need.
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

#include <string_view>

namespace caldon {

// A UTF-8 text as a QString.
QString QtText(std::string_view text);

// The face of the program's texts at the given size.
QFont Face(double points, bool bold);

// Moves the window to the middle of its parent's screen (the primary screen without a parent).
void CentreOnScreen(QWidget &window);

// A label of type `Label` (QLabel or one derived from it) on `parent`, named and placed.
template <typename Label>
Label *PlaceLabel(QWidget *parent, const char *name, const QString &text, QRect place,
                  const QFont &font, Qt::Alignment align, bool wrap) {
  auto *l = new Label(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(place);
  l->setFont(font);
  l->setAlignment(align);
  l->setWordWrap(wrap);
  return l;
}

} // namespace caldon
