#pragma once
// A paint device that records what a QPainter draws as a placeable Windows
// metafile (WMF): polygons, lines, hatched and solid fills, texts and images.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

namespace caldon {

class WmfPaintEngine;

class WmfDevice : public QPaintDevice {
public:
  // A picture of `size` pixels, at 96 pixels per inch.
  explicit WmfDevice(const QSize &size);
  ~WmfDevice() override;

  QPaintEngine *paintEngine() const override;
  // The metafile, complete once the painter has ended.
  QByteArray data() const;
  bool save(const QString &path) const;

protected:
  int metric(PaintDeviceMetric m) const override;

private:
  QSize m_size;
  std::unique_ptr<WmfPaintEngine> m_engine;
};

} // namespace caldon
