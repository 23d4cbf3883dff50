// Validation on every leave of a box, guarded against the message box taking the focus; and
// numbers with "." whatever the locale.
#include <QtTest>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "ui/kit/leave_validator.h"
#include "ui/kit/numbers.h"
#include "ui/kit/qt_prompter.h"

using caldon::LeaveValidator;

namespace {

struct Form {
  QWidget window;
  QLineEdit *first = new QLineEdit(&window);
  QLineEdit *second = new QLineEdit(&window);
  QLineEdit *third = new QLineEdit(&window);
  LeaveValidator validator;
  QStringList checked;

  Form() {
    auto *column = new QVBoxLayout(&window);
    first->setObjectName(QStringLiteral("first"));
    second->setObjectName(QStringLiteral("second"));
    third->setObjectName(QStringLiteral("third"));
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(third);
  }
  void watchAll() {
    for (QLineEdit *box : {first, second})
      validator.watch(box, [this](QWidget *w) { checked << w->objectName(); });
  }
  bool open() {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) return false;
    first->setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&] { return first->hasFocus(); });
  }
};

} // namespace

class LeaveValidatorTest : public QObject {
  Q_OBJECT
private slots:
  // A leave counts once the user was in the box: gave it the focus (the Tab key, a click) or
  // changed it. The focus passing through a box on its own is no leave.
  void leavesByTheUserAreChecked() {
    Form f;
    f.watchAll();
    QVERIFY(f.open()); // the window put the focus in the first box
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(f.second->hasFocus());
    QTest::qWait(20);
    QCOMPARE(f.checked, QStringList()); // the user never was in the first box
    // The Tab key gave the second box the focus: leaving it counts, typed in or not.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(f.checked, QStringList({"second"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTRY_COMPARE(f.checked, QStringList({"second", "second"}));
    // The first box got the focus by the Tab key: leaving it counts as well.
    f.second->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(f.checked, QStringList({"second", "second", "first"}));
    // Typing in a box the window gave the focus counts.
    f.checked.clear();
    QTest::keyClicks(f.second, QStringLiteral("12"));
    f.third->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(f.checked, QStringList({"second"}));
    // A click gives the focus too; a leave by the mouse counts.
    QTest::mouseClick(f.first, Qt::LeftButton);
    QTRY_VERIFY(f.first->hasFocus());
    QTest::mouseClick(f.third, Qt::LeftButton);
    QTRY_COMPARE(f.checked, QStringList({"second", "first"}));
  }

  // A box the window gave the focus loses it when its page is hidden (another tab shown): the
  // user has not left it, and nothing is checked.
  void focusPassingThroughIsNoLeave() {
    Form f;
    f.watchAll();
    QVERIFY(f.open());
    f.first->hide(); // Qt moves the focus on, as it does when a page is switched away
    QTRY_VERIFY(!f.first->hasFocus());
    f.second->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(f.second->hasFocus());
    f.third->setFocus(Qt::OtherFocusReason);
    QTest::qWait(20);
    QCOMPARE(f.checked, QStringList());
  }

  void messageBoxTakingTheFocusStartsNoSecondCheck() {
    Form f;
    caldon::QtPrompter prompter;
    int boxes = 0;
    f.validator.watch(f.first, [&](QWidget *w) {
      f.checked << w->objectName();
      QTimer::singleShot(50, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
          ++boxes;
          QTest::keyClick(box, Qt::Key_Return);
        }
      });
      prompter.message(&f.window, QStringLiteral("Value out of range"), QStringLiteral("Input"),
                       caldon::PromptIcon::Warning, caldon::PromptButtons::Ok);
    });
    f.validator.watch(f.second, [&](QWidget *w) { f.checked << w->objectName(); });
    QVERIFY(f.open());
    QTest::keyClicks(f.first, QStringLiteral("999"));
    QTest::keyClick(f.first, Qt::Key_Tab);
    QTRY_COMPARE(boxes, 1);
    QTest::qWait(100);
    // The box took the focus from the second box and gives it back: neither counts as a leave.
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QVERIFY(f.second->hasFocus());
    QTest::qWait(20);
    QCOMPARE(f.checked, QStringList({"first"}));
  }

  void focusLeavingTheWindowIsNoLeave() {
    Form f;
    f.watchAll();
    QVERIFY(f.open());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::qWait(20);
    QVERIFY(f.checked.isEmpty());
  }

  // A command takes the box the user is in as leaving it would: a box the focus only passed
  // into is not checked, a taken box is checked again only once the user is in it again, and
  // a check still waiting for the focus to settle runs once, at the command.
  void takeChecksTheBoxTheUserIsIn() {
    Form f;
    f.watchAll();
    QVERIFY(f.open()); // the window put the focus in the first box
    f.validator.take();
    QCOMPARE(f.checked, QStringList());
    QTest::keyClicks(f.first, QStringLiteral("5"));
    f.validator.take();
    QCOMPARE(f.checked, QStringList({"first"}));
    // Taken, and not left again by the user since: neither a second command nor the leave
    // checks it again.
    f.validator.take();
    f.third->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(f.third->hasFocus());
    QTest::qWait(20);
    QCOMPARE(f.checked, QStringList({"first"}));
    // A click into the second box without typing counts, as its leave would.
    QTest::mouseClick(f.second, Qt::LeftButton);
    QTRY_VERIFY(f.second->hasFocus());
    f.validator.take();
    QCOMPARE(f.checked, QStringList({"first", "second"}));
    // Left for a box that is not watched: the command comes before the check's turn, and the
    // check runs once.
    QTest::keyClicks(f.second, QStringLiteral("7"));
    f.third->setFocus(Qt::OtherFocusReason);
    f.validator.take();
    QCOMPARE(f.checked, QStringList({"first", "second", "second"}));
    QTest::qWait(20);
    QCOMPARE(f.checked, QStringList({"first", "second", "second"}));
  }

  // The window's one call reaches every holder below it, at any depth.
  void theWindowTakesEveryHolder() {
    Form f;
    QObject page(&f.window);
    auto *nested = new LeaveValidator(&page);
    nested->watch(f.second, [&](QWidget *w) { f.checked << w->objectName(); });
    f.validator.setParent(&f.window);
    f.validator.watch(f.first, [&](QWidget *w) { f.checked << w->objectName(); });
    QVERIFY(f.open());
    QTest::keyClicks(f.first, QStringLiteral("1"));
    QTest::mouseClick(f.second, Qt::LeftButton);
    QTRY_COMPARE(f.checked, QStringList({"first"})); // leaving the first box
    QTest::keyClicks(f.second, QStringLiteral("2"));
    caldon::TakeTypedText(f.window);
    QCOMPARE(f.checked, QStringList({"first", "second"}));
    f.validator.setParent(nullptr);
  }

  void numbersUseThePointWhateverTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // where the system has it
    caldon::UseDotDecimalSeparator();
    QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
    QCOMPARE(QLocale().toString(1234567.25, 'f', 2), QStringLiteral("1234567.25"));
    QCOMPARE(QLocale().toDouble(QStringLiteral("2.25")), 2.25);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", 3.75);
    QCOMPARE(QString::fromLatin1(buffer), QStringLiteral("3.75"));
    QCOMPARE(std::strtod("0.125", nullptr), 0.125);
  }
};

QTEST_MAIN(LeaveValidatorTest)
#include "leave_validator_test.moc"
