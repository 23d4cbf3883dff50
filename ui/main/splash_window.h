#pragma once
#include <QDialog>
#include <QString>

#include <string_view>

#include "ui/kit/text_lookup.h"
#include "ui/main/program_info.h"

class QTimer;

namespace caldon {

// What the splash window shows, built from the edition, the language and the tables.
struct SplashContent {
  QString company;
  QString productName;
  QString version;
  QString copyright;
  QString warning;
  int pictureIndex = 0;
};
SplashContent SplashContentFor(std::string_view edition, int language, const TextLookup &texts,
                               ProgramVersion version);

// The splash window: closes itself after three seconds, on a key, or on a click on the picture
// or the product name.
class SplashWindow : public QDialog {
  Q_OBJECT
public:
  explicit SplashWindow(const SplashContent &content, QWidget *parent = nullptr);

  void CloseSplash();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  QTimer *timer_;
};

} // namespace caldon
