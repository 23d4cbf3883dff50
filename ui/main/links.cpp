#include "ui/main/links.h"

#include <QDesktopServices>

#include "ui/kit/window_look.h"
#include "ui/main/program_info.h"

namespace caldon {

void DesktopLinkOpener::open(const QUrl &url) { QDesktopServices::openUrl(url); }

QString HelpDeskAddress(std::string_view edition) {
  return QtText(edition).toLower() + QLatin1Char('@') + QtText(kHelpDeskDomain);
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
  url.setHost(QtText(kWebSiteHost));
  url.setPath(QtText(kWebSitePath));
  return url;
}

QString WebSiteText() {
  const QString host = QtText(kWebSiteHost);
  if (kWebSitePath == "/") return host;
  return host + QtText(kWebSitePath);
}

} // namespace caldon
