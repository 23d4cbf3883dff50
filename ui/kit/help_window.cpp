/*
 * Maps help topic numbers to HTML files in a help folder and shows them in a non-modal browser
 * window. A topic is kept as a dynamic property on a widget, and HelpContextFor walks up the
 * parent chain to the first nonzero one. GiveHelpTopic ties F1 in a dialog to that lookup. It
 * reuses one HelpWindow child per dialog and points it at the current help folder before showing
 * the topic.
 */
#include "ui/kit/help_window.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "model/app_state.h"

namespace caldon {

QString HelpTopicFile(const QString &helpFolder, int topic) {
  // For example, topic 28 in the folder "help" gives "help/topic-28.html".
  return QDir(helpFolder).filePath(QStringLiteral("topic-%1.html").arg(topic));
}

QString HelpContentsFile(const QString &helpFolder) {
  return QDir(helpFolder).filePath(QStringLiteral("contents.html"));
}

namespace {
constexpr const char *kHelpContextProperty = "helpContext";
}

void SetHelpContext(QWidget *control, int topic) {
  if (control) control->setProperty(kHelpContextProperty, topic);
}

int HelpContext(const QWidget *control) {
  // A null control, or one without the property, gives 0, since an invalid QVariant converts to 0.
  return control ? control->property(kHelpContextProperty).toInt() : 0;
}

int HelpContextFor(const QWidget *control) {
  // The first nonzero topic from the control upwards wins, so 0 means that there is no topic, and
  // it cannot be set as one.
  for (const QWidget *w = control; w; w = w->parentWidget())
    if (const int topic = HelpContext(w)) return topic;
  return 0;
}

HelpWindow::HelpWindow(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHelp"));
  // Drops the context-help button from the title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(false);
  resize(560, 480);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpText"));
  // Links are followed inside the browser itself and are not handed to the desktop.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  auto *back = new QPushButton(QStringLiteral("<"), this);
  back->setObjectName(QStringLiteral("HelpBack"));
  back->setFixedWidth(32);
  auto *contents = new QPushButton(QStringLiteral("\u2302"), this);
  contents->setObjectName(QStringLiteral("HelpContents"));
  contents->setFixedWidth(32);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
  // The window title follows the title of each page shown.
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(browser_->documentTitle()); });
  // No page has been shown yet, so there is nothing to go back to; after this, backwardAvailable
  // drives the button.
  back->setEnabled(false);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(back);
  buttons->addWidget(contents);
  buttons->addStretch(1);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->addLayout(buttons);
  column->addWidget(browser_, 1);
}

void HelpWindow::showPage(const QString &file) {
  browser_->setSource(QUrl::fromLocalFile(file));
  show();
  // Showing, raising and activating bring a window that was hidden or behind others to the front.
  raise();
  activateWindow();
}

void HelpWindow::showTopic(int topic) {
  const QString file = HelpTopicFile(folder_, topic);
  // A topic without its file falls back to the contents page, so topic 0 (none found) shows the
  // contents unless a topic-0 file exists.
  showPage(QFileInfo::exists(file) ? file : HelpContentsFile(folder_));
}

void HelpWindow::showContents() { showPage(HelpContentsFile(folder_)); }

void GiveHelpTopic(QDialog &dialog, int topic, const AppState &state) {
  // The dialog's own topic is the fallback, because the walk up from any focused control inside
  // the dialog reaches the dialog.
  SetHelpContext(&dialog, topic);
  auto *f1 = new QShortcut(QKeySequence::HelpContents, &dialog);
  // The state is captured by reference, so it must live as long as the dialog.
  QObject::connect(f1, &QShortcut::activated, &dialog, [&dialog, &state] {
    const QWidget *focus = dialog.focusWidget();
    const int shown = HelpContextFor(focus ? focus : &dialog);
    // A HelpWindow made at an earlier F1 is reused, so each dialog has one.
    auto *help = dialog.findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!help) {
      help = new HelpWindow(&dialog);
      help->setWindowIcon(dialog.windowIcon());
    }
    // The folder is set again at each F1, so a changed help path in the state is used without a
    // new window.
    help->setHelpFolder(QString::fromStdString(state.Paths.HelpFile));
    help->showTopic(shown);
  });
}

// Gives an empty string before any page is shown, since an empty URL has no local path.
QString HelpWindow::currentPage() const { return browser_->source().toLocalFile(); }

} // namespace caldon
