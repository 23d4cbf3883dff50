#include "ui/main/splash_window.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QTimer>

#include "model/edition.h"
#include "ui/main/about_window.h"
#include "ui/main/clickable_label.h"
#include "ui/main/main_commands.h"
#include "ui/main/pictures.h"

namespace caldon {

namespace {

void CentreOnScreen(QWidget &window) {
  const QScreen *screen = window.parentWidget() ? window.parentWidget()->screen()
                                                : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(), window.size());
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont Face(double points, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

SplashContent SplashContentFor(std::string_view edition, int language, const TextLookup &texts,
                               ProgramVersion version) {
  SplashContent c;
  c.company = Q(kMakerName);
  c.copyright = Q(kCopyrightNotice);
  c.version = TextOf(texts, TextKind::Label, 180) + QLatin1Char(' ') +
              QString::fromStdString(VersionText(version.major, version.minor, version.revision));
  c.productName = QString::fromStdString(UpperCase(edition));
  if (const std::optional<QString> subtitle = EditionSubtitle(edition, language)) {
    c.warning = *subtitle;
    c.pictureIndex = edition == kKavkel ? 0 : edition == kKorkel ? 1 : 2;
  } else {
    c.warning = QStringLiteral(" Een programma voor temperatuur- en massaoverdrachtsberekeningen");
    c.pictureIndex = 0;
  }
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

  auto label = [frame](const char *name, const QString &text, QRect place, QFont font,
                       Qt::Alignment align, bool wrap) {
    auto *l = new ClickableLabel(text, frame);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(font);
    l->setAlignment(align);
    l->setWordWrap(wrap);
    return l;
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

}  // namespace caldon
