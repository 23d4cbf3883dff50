#include "ui/main/splash_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

#include "model/edition.h"
#include "ui/kit/clickable_label.h"
#include "ui/kit/pictures.h"
#include "ui/kit/window_look.h"
#include "ui/main/about_window.h"
#include "ui/main/main_commands.h"

namespace caldon {

SplashContent SplashContentFor(std::string_view edition, int language, const TextLookup &texts,
                               ProgramVersion version) {
  SplashContent c;
  c.company = QtText(kMakerName);
  c.copyright = QtText(kCopyrightNotice);
  c.version = TextOf(texts, TextKind::Label, 180) + QLatin1Char(' ') +
              QString::fromStdString(VersionText(version.major, version.minor, version.revision));
  c.productName = QString::fromStdString(UpperCase(edition));
  c.warning = EditionSubtitle(edition, language)
                  .value_or(QStringLiteral(
                      " Een programma voor temperatuur- en massaoverdrachtsberekeningen"));
  c.pictureIndex = AboutPictureIndex(edition).value_or(0);
  return c;
}

SplashWindow::SplashWindow(const SplashContent &content, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setFixedSize(433, 289);

  auto *frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(4, 4, 425, 281);

  auto *logo = new ClickableLabel(frame);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setGeometry(8, 8, 180, 223);
  logo->setScaledContents(true);
  logo->setPixmap(EditionPicture(content.pictureIndex));
  connect(logo, &ClickableLabel::clicked, this, &SplashWindow::CloseSplash);

  auto *image = new QLabel(frame);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(367, 8, 50, 50);
  image->setPixmap(MakerLogo());

  auto label = [frame](const char *name, const QString &text, QRect place, const QFont &font,
                       Qt::Alignment align, bool wrap) {
    return PlaceLabel<ClickableLabel>(frame, name, text, place, font, align, wrap);
  };
  label("lblCompanyProduct", content.company, QRect(198, 10, 165, 46), Face(11.25, true),
        Qt::AlignLeft | Qt::AlignTop, true);
  auto *product = label("lblProductName", content.productName, QRect(198, 70, 219, 54),
                        Face(27.75, true), Qt::AlignLeft | Qt::AlignVCenter, false);
  connect(product, &ClickableLabel::clicked, this, &SplashWindow::CloseSplash);
  label("lblVersion", content.version, QRect(198, 130, 219, 24), Face(12, true),
        Qt::AlignLeft | Qt::AlignVCenter, false);
  label("lblCopyright", content.copyright, QRect(198, 190, 219, 40), Face(8.25, false),
        Qt::AlignLeft | Qt::AlignTop, true);
  label("lblWarning", content.warning, QRect(8, 244, 409, 24), Face(8.25, true), Qt::AlignCenter,
        true);

  CentreOnScreen(*this);

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(3000);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &SplashWindow::CloseSplash);
  timer_->start();
}

void SplashWindow::CloseSplash() {
  timer_->stop();
  accept();
}

void SplashWindow::keyPressEvent(QKeyEvent *event) {
  event->accept();
  CloseSplash();
}

} // namespace caldon
