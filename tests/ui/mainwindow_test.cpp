#include <QtTest>

#include "ui/main/main_window.h"

class MainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void opensWithName() {
    caldon::MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.objectName(), QString("frmMain"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
