#pragma once
#include <QDialog>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "ui/kit/text_lookup.h"
#include "ui/main/program_info.h"

namespace caldon {

// The subtitle of an edition in the about and splash windows; nothing for the soil edition.
std::optional<QString> EditionSubtitle(std::string_view edition, int language);
// The edition picture of the about and splash windows: 0 .. 2, or nothing for the soil edition.
std::optional<int> AboutPictureIndex(std::string_view edition);

// What the about window shows, built from the edition, the language and the tables.
struct AboutContent {
  QString windowTitle;
  QString okText;
  QString sysInfoText;
  QString company;
  QString title;
  QString version;
  QString description;
  QString helpDesk;
  QString webSite;
  QString warning;
  QString disclaimer;
  std::optional<int> pictureIndex;
};
AboutContent AboutContentFor(std::string_view edition, int language, const TextLookup &texts,
                             ProgramVersion version);

// The details of this computer and program that the system-information button shows.
QString SystemDetails();

// The about window: edition, versions, help-desk and web links, system information.
class AboutWindow : public QDialog {
  Q_OBJECT
public:
  explicit AboutWindow(const AboutContent &content, QWidget *parent = nullptr);

  // Shows the system details in a small window of our own.
  void StartSysInfo();

signals:
  void helpDeskClicked();
  void webSiteClicked();

private:
  AboutContent content_;
};

} // namespace caldon
