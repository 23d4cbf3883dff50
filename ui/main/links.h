#pragma once
// Mail and web links: the addresses are built from their parts and handed to the desktop.
#include <QString>
#include <QUrl>

#include <string_view>

namespace caldon {

class LinkOpener {
public:
  virtual ~LinkOpener() = default;
  virtual void open(const QUrl &url) = 0;
};

// Hands a link to the desktop's mail program or browser.
class DesktopLinkOpener : public LinkOpener {
public:
  void open(const QUrl &url) override;
};

// The help desk's address of an edition: the lower-cased edition, "@" and the help-desk domain.
QString HelpDeskAddress(std::string_view edition);
QUrl HelpDeskMailUrl(std::string_view edition);
QUrl WebSiteUrl();
// The web site's address as shown: host and path.
QString WebSiteText();

} // namespace caldon
