#include "ui/chart/save_file.h"

#include <QSaveFile>

namespace caldon {

bool writeThroughSaveFile(const QString &path, const std::function<bool(QIODevice &)> &write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // The last bytes wait in the file's buffer until the commit, and the commit does not look at
  // how writing them went: a full disk or a file size limit shows only in this flush.
  if (!write(file) || !file.flush()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

} // namespace caldon
