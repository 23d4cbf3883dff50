// The key check of a box: a refused key leaves the box as it was before that key (text, cursor
// and selection), texts the program sets are not judged and are what a refused key goes back to.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "ui/kit/key_check.h"

using caldon::KeyCheck;

namespace {

// A box that takes up to three digits, counting what it was asked.
struct Box {
  QLineEdit edit;
  QStringList judged;
  KeyCheck *check = new KeyCheck(&edit, [this](const QString &typed) {
    judged << typed;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    return digits.match(typed).hasMatch();
  });
  explicit Box(const QString &text) {
    edit.setText(text);
    edit.show();
    edit.setFocus();
  }
};

} // namespace

class KeyCheckTest : public QObject {
  Q_OBJECT
private slots:
  void aRefusedKeyLeavesTheBoxAsItWas_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shownCursor");
    QTest::addColumn<QString>("selected");
    QTest::newRow("at the end") << "12" << 2 << false << "a"
                                << "12" << 2 << "";
    QTest::newRow("in the middle") << "12" << 1 << false << "a"
                                   << "12" << 1 << "";
    QTest::newRow("over a selection") << "12" << 0 << true << "x"
                                      << "12" << 2 << "12";
    QTest::newRow("after taken keys") << "" << 0 << false << "12a3"
                                      << "123" << 3 << "";
    QTest::newRow("one too many") << "" << 0 << false << "1234"
                                  << "123" << 3 << "";
    QTest::newRow("what follows goes on") << "9" << 1 << false << "x8"
                                          << "98" << 2 << "";
  }
  void aRefusedKeyLeavesTheBoxAsItWas() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(int, shownCursor);
    QFETCH(QString, selected);
    Box box(text);
    box.edit.setCursorPosition(cursor);
    if (selectAll) box.edit.selectAll();
    QTest::keyClicks(&box.edit, keys);
    QCOMPARE(box.edit.text(), shown);
    QCOMPARE(box.edit.cursorPosition(), shownCursor);
    QCOMPARE(box.edit.selectedText(), selected);
    QCOMPARE(box.judged.size(), keys.size()); // each key once, nothing for the put-back
  }

  // Texts the program sets are not judged, and a refused key goes back to them.
  void programTextsAreNotJudged() {
    Box box(QStringLiteral("1"));
    box.edit.setText(QStringLiteral("abcd"));
    QVERIFY(box.judged.isEmpty());
    QTest::keyClick(&box.edit, Qt::Key_Backspace); // "abc" is no number either
    QCOMPARE(box.edit.text(), QStringLiteral("abcd"));
    box.edit.selectAll();
    QTest::keyClicks(&box.edit, QStringLiteral("7"));
    QCOMPARE(box.edit.text(), QStringLiteral("7"));
    box.edit.setText(QStringLiteral("55"));
    QTest::keyClicks(&box.edit, QStringLiteral("55"));
    QCOMPARE(box.edit.text(), QStringLiteral("555"));
  }

  // A refused paste leaves the box as it was as well.
  void aRefusedPasteLeavesTheBoxAsItWas() {
    Box box(QStringLiteral("12"));
    box.edit.setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("xy"));
    box.edit.paste();
    QCOMPARE(box.edit.text(), QStringLiteral("12"));
    QCOMPARE(box.edit.cursorPosition(), 1);
    QApplication::clipboard()->setText(QStringLiteral("5"));
    box.edit.paste();
    QCOMPARE(box.edit.text(), QStringLiteral("152"));
  }
};

QTEST_MAIN(KeyCheckTest)
#include "key_check_test.moc"
