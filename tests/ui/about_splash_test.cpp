// The about and splash windows: their content per edition and language, their links and how
// they close.
#include <QtTest>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTimer>

#include <functional>

#include "tests/ui/scripted_prompter.h"
#include "tests/ui/test_texts.h"
#include "ui/main/about_window.h"
#include "ui/main/main_window.h"
#include "ui/main/splash_window.h"

using namespace caldon;
using caldon::test::NumberedTexts;

namespace {

// Runs `step` on the modal window that is open once `trigger` has opened it.
void WhileModal(const std::function<void(QWidget *)> &step, const std::function<void()> &trigger) {
  // The zero-delay callback only runs once an event loop spins, which here is the loop of the
  // modal window that trigger opens. QTRY_VERIFY waits for that window. ran is set only after the
  // wait succeeds, so a window that never appeared makes the QVERIFY after trigger fail.
  bool ran = false;
  QTimer::singleShot(0, [&] {
    QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
    ran = true;
    step(QApplication::activeModalWidget());
  });
  trigger();
  QVERIFY(ran);
}

// Looks up a label by object name and returns its text; each caller passes a name the window under
// test is expected to have.
QString LabelText(QWidget *window, const char *name) {
  return window->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

} // namespace

class AboutSplashTest : public QObject {
  Q_OBJECT
private slots:
  void aboutContent_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("language");
    // The about content's picture index is optional; -1 in this column stands for none and is
    // compared against value_or(-1).
    QTest::addColumn<int>("picture"); // -1: none
    QTest::addColumn<QString>("warning");
    QTest::newRow("Korkel Dutch") << "KORkel" << 1 << 1
                                  << " Economisch koelen en invriezen in slachterijen ";
    QTest::newRow("Korkel English")
        << "KORkel" << 2 << 1 << " Economic cooling and freezing of meat products ";
    QTest::newRow("Kavkel language 4")
        << "KAVkel" << 4 << 0 << " Economic freezing of bread and bakery products ";
    QTest::newRow("Mopkel Dutch") << "MOPkel" << 1 << 2
                                  << " Optimalisatie sterilisatie- en pasteurisatieprocessen ";
    QTest::newRow("Velnakel English")
        << "VELNAkel" << 3 << 2 << " Optimisation of sterilisation and pasteurising processes ";
    QTest::newRow("Kimrakel") << "KIMRAkel" << 2 << -1 << "Een programma for";
  }
  void aboutContent() {
    QFETCH(QString, edition);
    QFETCH(int, language);
    QFETCH(int, picture);
    QFETCH(QString, warning);
    // The version parts {3, 2, 12} appear as major, a dot, then minor and revision run together:
    // 3, 2 and 12 give "3.212", as checked below. {1, 0, 0} gives "1.00" in the next test.
    const AboutContent c =
        AboutContentFor(edition.toStdString(), language, NumberedTexts(), {3, 2, 12});
    QCOMPARE(c.pictureIndex.value_or(-1), picture);
    QCOMPARE(c.warning, warning);
    const QString upper = edition.toUpper();
    QCOMPARE(c.windowTitle, QStringLiteral("Caption2 ") + upper);
    QCOMPARE(c.title, upper);
    QCOMPARE(c.version, QStringLiteral("Caption1 3.212"));
    // Expected texts such as Caption1, Label180 or Button35 name the kind and number of the text
    // each field takes from NumberedTexts().
    QCOMPARE(c.description, QStringLiteral("DLL Label180 2.3"));
    QCOMPARE(c.helpDesk, edition.toLower() + QStringLiteral("@caldon.example"));
    QVERIFY(c.disclaimer.startsWith(upper + QLatin1Char(' ')));
    QCOMPARE(c.okText, QStringLiteral("Button35"));
    QCOMPARE(c.sysInfoText, QStringLiteral("Button38"));
  }

  void aboutWindowShowsItsContent() {
    AboutWindow about(AboutContentFor("MOPkel", 1, NumberedTexts(), {1, 0, 0}));
    QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(about.size(), QSize(389, 349));
    QCOMPARE(about.windowTitle(), QStringLiteral("Caption2 MOPKEL"));
    QCOMPARE(LabelText(&about, "lblTitle"), QStringLiteral("MOPKEL"));
    QCOMPARE(LabelText(&about, "lblVersion"), QStringLiteral("Caption1 1.00"));
    QCOMPARE(LabelText(&about, "LblHelpdesk"), QStringLiteral("mopkel@caldon.example"));
    QCOMPARE(LabelText(&about, "LblUrl"), QStringLiteral("www.caldon.example"));
    QVERIFY(!about.findChild<QLabel *>(QStringLiteral("imgLogo"))->pixmap().isNull());
    auto *ok = about.findChild<QPushButton *>(QStringLiteral("cmdOK"));
    QCOMPARE(ok->text(), QStringLiteral("Button35"));
    QVERIFY(ok->isDefault());
    // KIMRAkel is the edition without a picture (the -1 row above), so its logo label has no
    // pixmap.
    AboutWindow soil(AboutContentFor("KIMRAkel", 1, NumberedTexts(), {1, 0, 0}));
    QVERIFY(soil.findChild<QLabel *>(QStringLiteral("imgLogo"))->pixmap().isNull());
  }

  void enterAndEscapeCloseTheAboutWindow() {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
      // A fresh window for each key, so Escape is tested on a window Return has not already
      // closed.
      AboutWindow about(AboutContentFor("KORkel", 1, NumberedTexts(), {1, 0, 0}));
      // With the window as context, the callback runs inside exec's loop. It waits until the
      // window is visible before sending the key.
      QTimer::singleShot(0, &about, [&about, key] {
        QTRY_VERIFY(about.isVisible());
        QTest::keyClick(&about, key);
      });
      about.exec();
      // exec has returned, so the key alone closed the window.
      QVERIFY(!about.isVisible());
    }
  }

  void aboutLinksReachTheMainWindowCommands() {
    test::ScriptedPrompter prompter;
    test::RecordingLinkOpener links;
    MainWindow window(prompter, links);
    window.state().Program.Edition = "KAVkel";
    window.setTexts(NumberedTexts());
    WhileModal(
        [](QWidget *about) {
          QCOMPARE(about->objectName(), QStringLiteral("frmAbout"));
          // Each of the two link labels should open exactly one link, in this order. The extra
          // click on the title must add none, so the count below is 2.
          for (const char *name : {"LblHelpdesk", "LblUrl"})
            QTest::mouseClick(about->findChild<QLabel *>(QString::fromLatin1(name)),
                              Qt::LeftButton);
          // A click elsewhere opens nothing.
          QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("lblTitle")), Qt::LeftButton);
          about->close();
        },
        [&] { window.commands().help.mnuInfo_Click(); });
    QCOMPARE(int(links.opened.size()), 2);
    QCOMPARE(links.opened[0].toString(), QStringLiteral("mailto:kavkel@caldon.example"));
    QCOMPARE(links.opened[1].toString(), QStringLiteral("https://www.caldon.example/"));
  }

  void systemInformationIsShownInOurOwnWindow() {
    AboutWindow about(AboutContentFor("KORkel", 2, NumberedTexts(), {1, 0, 0}));
    // The about window is shown without exec, so the system information window opened by the
    // button is the active modal window. Closing it must leave the about window visible, as
    // checked at the end.
    about.show();
    QString shown;
    WhileModal(
        [&](QWidget *window) {
          QCOMPARE(window->objectName(), QStringLiteral("frmSysInfo"));
          QCOMPARE(window->windowTitle(), QStringLiteral("Button38"));
          shown = window->findChild<QPlainTextEdit *>()->toPlainText();
          window->close();
        },
        [&] { about.findChild<QPushButton *>(QStringLiteral("cmdSysInfo"))->click(); });
    // Only that the text holds the platform's product name and CPU architecture is checked, not
    // its layout.
    QVERIFY(shown.contains(QSysInfo::prettyProductName()));
    QVERIFY(shown.contains(QSysInfo::currentCpuArchitecture()));
    QVERIFY(about.isVisible()); // the about window stays open
  }

  void splashContent_data() {
    QTest::addColumn<QString>("edition");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("warning");
    QTest::newRow("Kavkel Dutch") << "KAVkel" << 1 << 0 << "KAVKEL"
                                  << " Economisch invriezen van brood en banketproducten ";
    QTest::newRow("Korkel English") << "KORkel" << 2 << 1 << "KORKEL"
                                    << " Economic cooling and freezing of meat products ";
    QTest::newRow("Velnakel language 4")
        << "VELNAkel" << 4 << 2 << "VELNAKEL"
        << " Optimisation of sterilisation and pasteurising processes ";
    // The soil edition's general subtitle is Dutch in every language.
    QTest::newRow("Kimrakel English")
        << "KIMRAkel" << 2 << 0 << "KIMRAKEL"
        << " Een programma voor temperatuur- en massaoverdrachtsberekeningen";
  }
  void splashContent() {
    QFETCH(QString, edition);
    QFETCH(int, language);
    QFETCH(int, picture);
    QFETCH(QString, product);
    QFETCH(QString, warning);
    const SplashContent c =
        SplashContentFor(edition.toStdString(), language, NumberedTexts(), {3, 2, 7});
    // Unlike the about content, the splash picture index is a plain number, compared directly.
    QCOMPARE(c.pictureIndex, picture);
    QCOMPARE(c.productName, product);
    QCOMPARE(c.warning, warning);
    // {3, 2, 7} gives "3.27" by the same rule as the about version.
    QCOMPARE(c.version, QStringLiteral("Label180 3.27"));
  }

  void splashClosesOnItsOwn() {
    SplashWindow splash(SplashContentFor("KORkel", 1, NumberedTexts(), {1, 0, 0}));
    // The timer is already running from construction, with a three-second interval.
    auto *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.size(), QSize(433, 289));
    // Restarting with 5 ms closes the splash at once. The 2000 ms reject is only a fallback: if
    // the timer does not close the window, exec returns Rejected and the comparison fails instead
    // of the test hanging.
    timer->start(5); // the test does not wait three seconds
    QTimer::singleShot(2000, &splash, &QDialog::reject);
    QCOMPARE(splash.exec(), int(QDialog::Accepted));
  }

  void splashClosesOnAKeyOrAClickOnPictureOrName_data() {
    // An empty target sends a key press instead of a click.
    QTest::addColumn<QString>("target"); // empty: a key
    QTest::addColumn<bool>("closes");
    QTest::newRow("a key") << "" << true;
    QTest::newRow("picture") << "imgLogo" << true;
    QTest::newRow("product name") << "lblProductName" << true;
    QTest::newRow("subtitle") << "lblWarning" << false;
    QTest::newRow("version") << "lblVersion" << false;
    QTest::newRow("small picture") << "Image1" << false;
  }
  void splashClosesOnAKeyOrAClickOnPictureOrName() {
    QFETCH(QString, target);
    QFETCH(bool, closes);
    SplashWindow splash(SplashContentFor("MOPkel", 2, NumberedTexts(), {1, 0, 0}));
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    if (target.isEmpty())
      QTest::keyClick(&splash, Qt::Key_A);
    else
      QTest::mouseClick(splash.findChild<QLabel *>(target), Qt::LeftButton);
    // Closing both hides the window and accepts it. The labels that do not close it leave it
    // visible with a result other than Accepted.
    QCOMPARE(splash.isVisible(), !closes);
    QCOMPARE(splash.result() == QDialog::Accepted, closes);
  }
};

// QTEST_MAIN creates the application and runs each private slot in turn, feeding each test the
// rows of its _data namesake.
QTEST_MAIN(AboutSplashTest)
#include "about_splash_test.moc"
