#include "ui/main/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace caldon {

namespace {
// The translator this unit put on the application; it is a child of the application, found
// again by its name.
const QString kTranslatorName = QStringLiteral("caldon-qt-texts");
} // namespace

QString QtLanguageCode(int language) {
  return language <= 1 ? QStringLiteral("nl") : QStringLiteral("en");
}

bool UseQtTranslations(int language) {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app) return false;
  if (auto *old = app->findChild<QTranslator *>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
  const QString code = QtLanguageCode(language);
  if (code == QStringLiteral("en")) return true;
  auto *translator = new QTranslator(app);
  translator->setObjectName(kTranslatorName);
  if (!translator->load(QStringLiteral("qtbase_") + code,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

} // namespace caldon
