#include "ui/chart/gif_writer.h"

#include <QHash>
#include <QIODevice>
#include <gif_lib.h>
#include <vector>

#include "ui/chart/save_file.h"

namespace caldon {

namespace {

// giflib's writer into the file being saved.
int WriteToFile(GifFileType *gif, const GifByteType *data, int length) {
  auto *file = static_cast<QIODevice *>(gif->UserData);
  return static_cast<int>(file->write(reinterpret_cast<const char *>(data), length));
}

} // namespace

bool writeGif(const QImage &image, const QString &path) {
  if (image.isNull()) return false;
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const int w = img.width(), h = img.height();
  std::vector<GifByteType> indices(static_cast<size_t>(w) * static_cast<size_t>(h));

  // Exact palette when the colours fit.
  QHash<QRgb, int> exact;
  bool fits = true;
  for (int y = 0; y < h && fits; ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb c = line[x] & 0xFFFFFF;
      auto it = exact.constFind(c);
      if (it == exact.constEnd()) {
        if (exact.size() == 256) {
          fits = false;
          break;
        }
        it = exact.insert(c, static_cast<int>(exact.size()));
      }
      indices[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          static_cast<GifByteType>(*it);
    }
  }

  std::vector<GifColorType> colors(256);
  int colorCount = 256;
  if (fits) {
    colorCount = std::max(2, static_cast<int>(exact.size()));
    for (auto it = exact.constBegin(); it != exact.constEnd(); ++it) {
      GifColorType &c = colors[static_cast<size_t>(it.value())];
      c.Red = static_cast<GifByteType>(qRed(it.key()));
      c.Green = static_cast<GifByteType>(qGreen(it.key()));
      c.Blue = static_cast<GifByteType>(qBlue(it.key()));
    }
  } else {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<GifByteType> r(n), g(n), b(n);
    for (int y = 0; y < h; ++y) {
      const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
      for (int x = 0; x < w; ++x) {
        const size_t k = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
        r[k] = static_cast<GifByteType>(qRed(line[x]));
        g[k] = static_cast<GifByteType>(qGreen(line[x]));
        b[k] = static_cast<GifByteType>(qBlue(line[x]));
      }
    }
    if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &colorCount, r.data(),
                          g.data(), b.data(), indices.data(), colors.data()) == GIF_ERROR)
      return false;
    colorCount = 256;
  }
  // The colour map's size must be a power of two.
  int mapSize = 2;
  while (mapSize < colorCount) mapSize *= 2;
  ColorMapObject *map = GifMakeMapObject(mapSize, colors.data());
  if (!map) return false;

  const bool written = writeThroughSaveFile(path, [&](QIODevice &file) {
    int err = 0;
    GifFileType *gif = EGifOpen(&file, WriteToFile, &err);
    if (!gif) return false;
    bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < h; ++y)
      ok = EGifPutLine(gif, indices.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w) !=
           GIF_ERROR;
    if (EGifCloseFile(gif, &err) == GIF_ERROR) ok = false;
    return ok;
  });
  GifFreeMapObject(map);
  return written;
}

} // namespace caldon
