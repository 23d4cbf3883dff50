#include "ui/main/links.h"

#include <QDesktopServices>

#include "ui/main/program_info.h"

namespace caldon {

void DesktopLinkOpener::open(const QUrl &url) { QDesktopServices::openUrl(url); }

QString HelpDeskAddress(std::string_view edition) {
  return QString::fromUtf8(edition.data(), static_cast<qsizetype>(edition.size())).toLower() +
         QLatin1Char('@') + QString::fromUtf8(kHelpDeskDomain.data(), kHelpDeskDomain.size());
}

QUrl HelpDeskMailUrl(std::string_view edition) {
  QUrl url;
  url.setScheme(QStringLiteral("mailto"));
  url.setPath(HelpDeskAddress(edition));
  return url;
}

QUrl WebSiteUrl() {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  url.setHost(QString::fromUtf8(kWebSiteHost.data(), kWebSiteHost.size()));
  url.setPath(QString::fromUtf8(kWebSitePath.data(), kWebSitePath.size()));
  return url;
}

QString WebSiteText() {
  const QString host = QString::fromUtf8(kWebSiteHost.data(), kWebSiteHost.size());
  if (kWebSitePath == "/") return host;
  return host + QString::fromUtf8(kWebSitePath.data(), kWebSitePath.size());
}

}  // namespace caldon
