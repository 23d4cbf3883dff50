// The three boxes judged at every key (the process start time, the component chooser's begin
// temperature and the stop criterion's threshold), typed into as a user types, in both
// languages: a refused key is said in a message box with the box's range, the keys typed while
// that box is open reach nothing, and what the box keeps is what is stored.
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <memory>

#include "model/app_state.h"
#include "tests/ui/program_fixture.h"
#include "ui/calc/criteria_dialog.h"
#include "ui/kit/text_lookup.h"
#include "ui/main/main_pages.h"
#include "ui/main/main_window.h"
#include "ui/main/menu_commands.h"
#include "ui/process/process_page.h"
#include "ui/product/component_chooser.h"

using namespace caldon;

namespace {

// Shows each message in a real modal box, as the program does, and records its text. While the
// box is open the next key the user typed is sent to the window that was typed into, as a
// keyboard sends it; then the box is closed.
class ModalPrompter : public test::ScriptedPrompter {
public:
  QStringList shown;
  std::deque<char> keys; // the keys still to come
  QWindow *typedInto = nullptr;

  PromptAnswer message(QWidget *parent, const QString &text, const QString &, PromptIcon,
                       PromptButtons) override {
    shown << text;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("message"), text, QMessageBox::Ok, parent);
    QTimer::singleShot(0, &box, [this, &box] {
      if (!keys.empty() && typedInto) {
        QTest::keyClick(typedInto, keys.front());
        keys.pop_front();
      }
      box.accept();
    });
    box.exec();
    return PromptAnswer::Ok;
  }
  void beep() override {}
};

// Korkel started on its default project in a temporary home, with the modal prompter.
struct Program {
  QTemporaryDir root;
  AppState state;
  ModalPrompter prompter;
  test::RecordingLinkOpener links;
  std::unique_ptr<MainWindow> window;
  bool started = false;

  Program() {
    qputenv("XDG_CONFIG_HOME", QDir(root.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR",
            QDir(root.path()).filePath(QStringLiteral("documents")).toLocal8Bit());
    qputenv("XDG_STATE_HOME", QDir(root.path()).filePath(QStringLiteral("state")).toLocal8Bit());
    window = std::make_unique<MainWindow>(state, prompter, links);
    window->setSplashShower([](const SplashContent &) {});
    ProgramEnvironment env;
    env.edition = "KORkel";
    env.programDir = test::BuildProgramDir();
    env.screen = QSize(1600, 1000);
    started = window->Form_Load(env);
    window->show();
  }

  QString message(int n) const {
    return QString::fromStdString(state.Program.Lang.Message[static_cast<std::size_t>(n)]);
  }

  // Types the keys one by one into the box, through its window as a keyboard does.
  void type(QLineEdit *box, const QString &keys) {
    box->setFocus();
    box->selectAll();
    prompter.typedInto = box->window()->windowHandle();
    const QByteArray latin = keys.toLatin1();
    prompter.keys.assign(latin.begin(), latin.end());
    while (!prompter.keys.empty()) {
      const char key = prompter.keys.front();
      prompter.keys.pop_front();
      QTest::keyClick(prompter.typedInto, key);
    }
  }
};

enum class Box { Start, Chooser, Threshold };

struct Case {
  Box box;
  int language;
  const char *keys;
  const char *shown; // the box's text afterwards
  int message;       // the message that refused a key (47, 66, or 161 for its decimals), 0 for none
  double stored;     // what is stored afterwards
};

// The ranges the refusals name.
const char *RangeOf(Box box) {
  switch (box) {
    case Box::Start: return "-60 & 0 min";
    case Box::Chooser: return "-32768 / 32767 dgC";
    case Box::Threshold: return "-60 - 200";
  }
  return "";
}

} // namespace

class TypedKeysTest : public QObject {
  Q_OBJECT
private slots:
  void aRefusedKeyIsSaidAndTheKeysAfterItJoinNothing() {
    constexpr int kDutch = 1, kEnglish = 2;
    const Case cases[] = {
        // The comma is no decimal mark in English: said, and the 5 typed next joins nothing.
        {Box::Threshold, kEnglish, "3,5", "3", 66, 3},
        {Box::Threshold, kEnglish, "0,5", "0", 66, 0},
        {Box::Threshold, kEnglish, "3.5", "3.5", 0, 3.5},
        {Box::Threshold, kDutch, "3,5", "3,5", 0, 3.5},
        {Box::Threshold, kDutch, "3.5", "3.5", 0, 3.5},
        {Box::Threshold, kDutch, "1,2,3", "1,2", 66, 1.2},
        {Box::Threshold, kEnglish, "2500", "25", 47, 25},
        {Box::Threshold, kDutch, "12,3456", "12,34", 161, 12.34},
        {Box::Chooser, kEnglish, "4,5", "4", 66, 4},
        {Box::Chooser, kEnglish, "4.6", "4.6", 0, 5},
        {Box::Chooser, kDutch, "4,6", "4,6", 0, 5},
        {Box::Chooser, kDutch, "4,567", "4,56", 161, 5},
        {Box::Chooser, kEnglish, "12a3", "12", 66, 12},
        {Box::Start, kEnglish, "-4,5", "-4", 66, -4},
        {Box::Start, kDutch, "-4,5", "-4,5", 0, -4},
        {Box::Start, kEnglish, "-6000", "-60", 47, -60},
        {Box::Start, kDutch, "5", "0", 47, 0},
    };
    for (const Case &c : cases) {
      const QString trace = QStringLiteral("box %1, language %2, '%3'")
                                .arg(static_cast<int>(c.box))
                                .arg(c.language)
                                .arg(QLatin1String(c.keys));
      Program p;
      QVERIFY(p.started);
      p.window->commands().settings.mnuLang_Click(c.language);
      QCOMPARE(p.state.Program.Language, c.language);
      // A refusal for the decimals names the two decimals these boxes take.
      const QString lead = c.message == 161 ? p.message(161).arg(2) : p.message(c.message);
      const QString refusal =
          c.message == 0 ? QString() : lead + QLatin1Char(' ') + QLatin1String(RangeOf(c.box));
      auto verify = [&](QLineEdit *box, double stored) {
        QVERIFY2(box->text() == QLatin1String(c.shown),
                 qPrintable(trace + " shows " + box->text()));
        const QStringList expected = refusal.isEmpty() ? QStringList() : QStringList{refusal};
        QVERIFY2(p.prompter.shown == expected,
                 qPrintable(trace + " says " + p.prompter.shown.join(QLatin1Char('|'))));
        QVERIFY2(static_cast<float>(stored) == static_cast<float>(c.stored),
                 qPrintable(trace + QStringLiteral(" stores %1").arg(stored)));
      };
      switch (c.box) {
        case Box::Start: {
          p.window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
          QLineEdit *box = p.window->pages().process().Textproces[1];
          p.prompter.shown.clear();
          p.type(box, QLatin1String(c.keys));
          verify(box, p.state.Doc.Process.ProcesStart);
          break;
        }
        case Box::Chooser: {
          ComponentChooser dialog(p.state, p.prompter, EditScope::Element, 10, p.window.get());
          dialog.show();
          QVERIFY(QTest::qWaitForWindowExposed(&dialog));
          p.prompter.shown.clear();
          p.type(dialog.txtCompTemp, QLatin1String(c.keys));
          dialog.OKButton->click();
          verify(dialog.txtCompTemp, dialog.NewTemperature());
          break;
        }
        case Box::Threshold: {
          p.state.Doc.CalcSettings.Criter = {0, 1, 1, 1}; // the mean temperature
          p.state.Doc.CalcSettings.CritVal = 7;
          const TextLookup texts = LookupOf(p.state.Program.Lang);
          CriteriaDialog dialog(p.state, texts, p.prompter, p.window.get());
          dialog.show();
          QVERIFY(QTest::qWaitForWindowExposed(&dialog));
          p.prompter.shown.clear();
          p.type(dialog.TxtCriterium, QLatin1String(c.keys));
          const QString kept = dialog.TxtCriterium->text();
          dialog.OKButton->click();
          QCOMPARE(dialog.result(), int(QDialog::Accepted));
          dialog.TxtCriterium->setText(kept);
          verify(dialog.TxtCriterium, p.state.Doc.CalcSettings.CritVal);
          break;
        }
      }
    }
  }
};

QTEST_MAIN(TypedKeysTest)
#include "typed_keys_test.moc"
