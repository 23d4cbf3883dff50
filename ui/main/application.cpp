#include "ui/main/application.h"

#include <QApplication>
#include <QFont>

#include "ui/kit/numbers.h"
#include "ui/kit/window_look.h"
#include "ui/main/main_commands.h"
#include "ui/main/program_info.h"

namespace caldon {

void SetUpApplication(QApplication &app) {
  const ProgramVersion v = CurrentProgramVersion();
  QApplication::setApplicationName(QStringLiteral("caldrun"));
  QApplication::setApplicationVersion(
      QString::fromStdString(VersionText(v.major, v.minor, v.revision)));
  QApplication::setOrganizationName(QtText(kMakerName));
  UseDotDecimalSeparator();
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(8.25);
  app.setFont(font);
}

} // namespace caldon
