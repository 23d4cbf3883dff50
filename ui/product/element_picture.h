#pragma once
// The element picture: a hexahedral element drawn as a box with its axes (X to the right, Y
// upwards, Z from the front face to the back), the corner labels h0 to h7 (h0 top left, h1
// bottom left, h2 bottom right, h3 top right of the front face; h4 to h7 behind them) and the
// face labels V0 to V5 (front, right, back, left, bottom, top). The property sheet, the faces
// dialog and the corner dialog show it.
#include <QWidget>

namespace caldon {

class ElementPicture : public QWidget {
  Q_OBJECT
public:
  explicit ElementPicture(QWidget *parent = nullptr);
  QSize sizeHint() const override { return {245, 232}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  // A click of any button on the picture, at its place on the screen.
  void clicked(const QPoint &globalPos);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace caldon
