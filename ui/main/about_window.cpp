#include "ui/main/about_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

#include "model/edition.h"
#include "ui/kit/clickable_label.h"
#include "ui/kit/pictures.h"
#include "ui/kit/window_look.h"
#include "ui/main/links.h"
#include "ui/main/main_commands.h"

namespace caldon {

std::optional<QString> EditionSubtitle(std::string_view edition, int language) {
  const EditionInfo &e = EditionOf(edition);
  const std::string_view subtitle = language == 1 ? e.subtitleDutch : e.subtitleEnglish;
  if (subtitle.empty()) return std::nullopt;
  return QString::fromUtf8(subtitle.data(), static_cast<qsizetype>(subtitle.size()));
}

std::optional<int> AboutPictureIndex(std::string_view edition) {
  const int picture = EditionOf(edition).aboutPicture;
  if (picture < 0) return std::nullopt;
  return picture;
}

AboutContent AboutContentFor(std::string_view edition, int language, const TextLookup &texts,
                             ProgramVersion version) {
  AboutContent c;
  const QString upper = QString::fromStdString(UpperCase(edition));
  c.okText = TextOf(texts, TextKind::Button, 35);
  c.sysInfoText = TextOf(texts, TextKind::Button, 38);
  c.windowTitle = TextOf(texts, TextKind::Caption, 2) + QLatin1Char(' ') + upper;
  c.version = TextOf(texts, TextKind::Caption, 1) + QLatin1Char(' ') +
              QString::fromStdString(VersionText(version.major, version.minor, version.revision));
  c.description =
      QStringLiteral("DLL ") + TextOf(texts, TextKind::Label, 180) + QStringLiteral(" 2.3");
  c.title = upper;
  c.company = QtText(kMakerName);
  c.helpDesk = HelpDeskAddress(edition);
  c.webSite = WebSiteText();
  c.disclaimer = upper + QtText(kProductLine);
  c.pictureIndex = AboutPictureIndex(edition);
  c.warning = EditionSubtitle(edition, language).value_or(QStringLiteral("Een programma for"));
  return c;
}

QString SystemDetails() {
  QStringList lines;
  lines << QStringLiteral("Operating system: %1").arg(QSysInfo::prettyProductName());
  lines << QStringLiteral("Kernel: %1 %2").arg(QSysInfo::kernelType(), QSysInfo::kernelVersion());
  lines << QStringLiteral("Processor architecture: %1").arg(QSysInfo::currentCpuArchitecture());
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    lines << QStringLiteral("Screen: %1 x %2 pixels, %3 dots per inch")
                 .arg(screen->size().width())
                 .arg(screen->size().height())
                 .arg(qRound(screen->logicalDotsPerInch()));
  }
  lines << QStringLiteral("Language of the system: %1").arg(QLocale::system().name());
  lines << QStringLiteral("Qt version: %1").arg(QString::fromLatin1(qVersion()));
  lines << QStringLiteral("Program folder: %1").arg(QCoreApplication::applicationDirPath());
  return lines.join(QLatin1Char('\n'));
}

AboutWindow::AboutWindow(const AboutContent &content, QWidget *parent)
    : QDialog(parent), content_(content) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(content.windowTitle);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(389, 349);

  CentreOnScreen(*this);

  auto *logo = new QLabel(this);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setGeometry(8, 8, 180, 223);
  logo->setScaledContents(true);
  if (content.pictureIndex) logo->setPixmap(EditionPicture(*content.pictureIndex));

  auto *image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(331, 8, 50, 50);
  image->setPixmap(MakerLogo());

  auto label = [this](const char *name, const QString &text, QRect place, const QFont &font,
                      Qt::Alignment align, bool wrap) {
    return PlaceLabel<QLabel>(this, name, text, place, font, align, wrap);
  };
  label("lblCompanyProduct", content.company, QRect(196, 8, 130, 44), Face(12, true),
        Qt::AlignLeft | Qt::AlignTop, true);
  label("lblTitle", content.title, QRect(196, 58, 185, 42), Face(24, true),
        Qt::AlignLeft | Qt::AlignVCenter, false);
  label("lblVersion", content.version, QRect(196, 106, 185, 18), Face(8.25, false), Qt::AlignCenter,
        false);
  label("lblDescription", content.description, QRect(196, 126, 185, 32), Face(8.25, false),
        Qt::AlignHCenter | Qt::AlignTop, true);

  auto link = [this](const char *name, const QString &text, int top) {
    auto *l = new ClickableLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(196, top, 185, 18);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(palette);
    QFont font = Face(8.25, false);
    font.setUnderline(true);
    l->setFont(font);
    return l;
  };
  connect(link("LblHelpdesk", content.helpDesk, 166), &ClickableLabel::clicked, this,
          &AboutWindow::helpDeskClicked);
  connect(link("LblUrl", content.webSite, 188), &ClickableLabel::clicked, this,
          &AboutWindow::webSiteClicked);

  label("lblWarning", content.warning, QRect(8, 242, 373, 18), Face(8.25, true), Qt::AlignCenter,
        false);
  auto *line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(8, 264, 373, 4);
  label("lblDisclaimer", content.disclaimer, QRect(8, 276, 268, 64), Face(8.25, false),
        Qt::AlignHCenter | Qt::AlignTop, true);

  auto *ok = new QPushButton(content.okText, this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(285, 278, 96, 26);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto *sysInfo = new QPushButton(content.sysInfoText, this);
  sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
  sysInfo->setGeometry(285, 312, 96, 26);
  sysInfo->setAutoDefault(false);
  connect(sysInfo, &QPushButton::clicked, this, &AboutWindow::StartSysInfo);
  ok->setFocus();
}

void AboutWindow::StartSysInfo() {
  QDialog window(this);
  window.setObjectName(QStringLiteral("frmSysInfo"));
  window.setWindowTitle(content_.sysInfoText);
  window.resize(460, 260);
  auto *column = new QVBoxLayout(&window);
  auto *details = new QPlainTextEdit(SystemDetails(), &window);
  details->setObjectName(QStringLiteral("txtSysInfo"));
  details->setReadOnly(true);
  column->addWidget(details);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &window);
  buttons->button(QDialogButtonBox::Ok)->setText(content_.okText);
  connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
  column->addWidget(buttons);
  window.exec();
}

} // namespace caldon
