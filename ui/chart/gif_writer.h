#pragma once
// Writes an image as a GIF file (giflib): exact colours when the picture has at
// most 256 of them, otherwise a palette of 256 chosen by median cut.

#include <QImage>
#include <QString>

namespace caldon {

bool writeGif(const QImage &image, const QString &path);

} // namespace caldon
