#pragma once
// Help: one HTML page per help topic and language, shown in a help window of our own. Every
// control may carry the number of its topic; F1 shows the topic of the control with the focus,
// or of the nearest container that has one.
#include <QDialog>
#include <QString>

class QTextBrowser;
class QWidget;

namespace caldon {

struct AppState;

// The file of one help topic, and of the contents page, in a language's help folder.
QString HelpTopicFile(const QString &helpFolder, int topic);
QString HelpContentsFile(const QString &helpFolder);

// The topic number of a control (0: none).
void SetHelpContext(QWidget *control, int topic);
int HelpContext(const QWidget *control);
// The topic of the control or of its nearest container that has one; 0 when none has.
int HelpContextFor(const QWidget *control);

// Gives a dialog its help topic: F1 anywhere in it shows the topic of the control with the focus,
// or the dialog's own, from the help folder of the program's language. The help window belongs to
// the dialog, so it can be read and scrolled while the dialog keeps every other window waiting.
void GiveHelpTopic(QDialog &dialog, int topic, const AppState &state);

// A window that shows the help pages of one folder: a topic, or the contents page.
class HelpWindow : public QDialog {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget *parent = nullptr);

  void setHelpFolder(const QString &folder) { folder_ = folder; }
  const QString &helpFolder() const { return folder_; }
  // Shows the topic's page (the contents page when the topic has none) and brings the window
  // to the front.
  void showTopic(int topic);
  void showContents();
  // The page shown now.
  QString currentPage() const;

private:
  void showPage(const QString &file);

  QString folder_;
  QTextBrowser *browser_;
};

} // namespace caldon
