// The product page in the main window, driven with the mouse: choosing the layer in the side
// view, selecting an element and dragging its corner handles in the layer view, the menus of
// the right button, double clicks, the fill, the product commands through the buttons, the
// three-dimensional overview and the wireframe window.
#include <QPlainTextEdit>
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <filesystem>
#include <memory>

#include "lang/language_file.h"
#include "model/chart_shapes.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "model/product_file.h"
#include "tests/product/layered_mesh.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/main/main_window.h"
#include "ui/product/product_page.h"
#include "ui/product/wireframe_window.h"

using namespace caldon;

namespace {

// The product dialogs, recording what was opened and answering from a script.
struct Dialogs : ProductDialogs {
  QStringList shown;
  int element = -1;
  bool ok = false;
  std::int16_t code = 0;
  std::function<void()> inside;
  bool ChooseComponent(EditValues &v) override {
    shown << QStringLiteral("component");
    if (ok) v.NewComponentCode = code;
    return ok;
  }
  void ShowElementProperties(int e) override {
    shown << QStringLiteral("properties");
    element = e;
    if (inside) inside();
  }
  bool EditFillingData() override {
    shown << QStringLiteral("filling");
    return ok;
  }
};

struct Page {
  testing::TempDir dir;
  testing::TempDir journals;
  AppState state;
  test::ScriptedPrompter prompter;
  test::RecordingLinkOpener links;
  std::unique_ptr<MainWindow> window;
  Dialogs dialogs;
  std::vector<QString> menus; // the popup menus shown, by name

  explicit Page(const std::string &edition = "KORkel") {
    state.Program.Edition = edition;
    state.Paths.ProgramDir = CALDON_PROGRAM_DIR;
    state.Program.Language = 1;
    ReadLanguageFile(state);
    state.Paths.Datapath = dir.path();
    state.Paths.JournalDir = journals.path();
    std::filesystem::create_directories(dir.File("Product"));
    state.Paths.ProjectFile = dir.File("proef.kel");
    state.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, 1);
    state.Paths.CompDbasePath = JoinPath(JoinPath(JoinPath(CALDON_PROGRAM_DIR, "Data"), "Product"),
                                         state.Paths.CompDbaseFile);
    testing::BuildLayeredMesh(state);
    CalcElementVolumes(state);
    CalcConnections(state);
    state.Doc.VulTemp = 70;
    window = std::make_unique<MainWindow>(state, prompter, links);
    page().setDialogs(&dialogs);
    page().setMenuShower(
        [this](QMenu *menu, const QPoint &) { menus.push_back(menu->objectName()); });
  }

  ProductPage &page() { return window->pages().product(); }

  bool show() {
    window->resize(1360, 850);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return false;
    window->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    page().FillProdForm();
    QCoreApplication::processEvents();
    return page().TChart2->isVisible();
  }

  // The pixel of a point of a view, in the view's own units.
  static QPoint At(MainChart *chart, double x, double y) {
    return QPoint(static_cast<int>(std::lround(chart->bottomAxis().calcPosValue(x))),
                  static_cast<int>(std::lround(chart->leftAxis().calcPosValue(y))));
  }
  QPoint plan(double x, double z) { return At(page().TChart2, x, z); }
  QPoint side(double x, double y) { return At(page().TChart1, x, y); }

  // A real double click: a click, then the second press as a double click, then its release.
  static void doubleClick(QWidget *w, QPoint pos) {
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
  }

  XYSeries *handles() { return page().TChart2->xySeries(page().HandleSeriesNr()); }

  // The number of elements with a corner at (x, y, z).
  int cornersAt(int x, int y, int z) const {
    int n = 0;
    for (int e = 0; e < state.Doc.ElementCount; ++e)
      for (const PointRec &p : state.Doc.Element[static_cast<std::size_t>(e)].Corner)
        if (p.X == x && p.Y == y && p.Z == z) ++n;
    return n;
  }
};

} // namespace

class ProductPageTest : public QObject {
  Q_OBJECT

private slots:
  void clickingAnElementSelectsItAndShowsItsHandles() {
    Page p;
    QVERIFY(p.show());
    QVERIFY(!p.page().ElementSelected());
    QTest::mouseClick(p.page().TChart2, Qt::LeftButton, {}, p.plan(150, 150));
    QCOMPARE(p.state.Mesh.ActiveElementNr, 3);
    QVERIFY(p.page().ElementSelected());
    XYSeries *h = p.handles();
    QVERIFY(h);
    QCOMPARE(h->count(), 4);
    // Face 4 of element 3: corners 1, 2, 6, 5 at (x, z) (100, 100), (200, 100), (200, 200),
    // (100, 200).
    const double expected[4][2] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(h->xValue(i), expected[i][0]);
      QCOMPARE(h->yValue(i), expected[i][1]);
    }
    // The selected element is marked, the others are not.
    const MapSeries *map = p.page().TChart2->mapSeries(0);
    for (int i = 0; i < map->count(); ++i)
      QCOMPARE(map->polygonFill(i) != FillStyle::Series, p.page().ElementOf(2, 0, i) == 3);
    QVERIFY(!p.state.Program.ProductChanged);
  }

  // The two views: one series per component slot in use, in slot order (a free slot between
  // makes none), titled with the first 10 (side view) or 20 (plan) characters of the short name
  // as stored, blanks included, in the colour of the slot's colour code; each polygon keeps
  // its element and component code; an element whose code is in no slot is not drawn.
  void theViewsDrawOneSeriesPerComponentSlotInUse() {
    Page p;
    AppState &s = p.state;
    ProductRec &product = s.Doc.Product;
    product.Component[3].Code = 20;
    product.Component[3].ShortName = "Kip";
    product.Component[3].Color = 10;
    product.Component[4].Code = 30;
    product.Component[4].ShortName = "Varkensvlees doorregen";
    product.Component[4].Color = 7;
    s.Doc.NComponents = 4;
    // Layer 1 holds elements 0..3, the front row elements 0, 1, 4 and 5.
    auto code = [&](int element, std::int16_t c) {
      s.Doc.Element[static_cast<std::size_t>(element)].Component = c;
    };
    code(1, 20);
    code(2, 30);
    code(5, 30);
    code(3, 99); // in no slot
    code(4, 99);
    QVERIFY(p.show());

    struct Expected {
      QString side, plan;
      QColor color;
      QList<int> sideElements, planElements;
      double code;
    };
    const Expected expected[] = {
        {"Rundvlees ", "Rundvlees mager     ", QColor(255, 0, 0), {0}, {0}, 10},
        {"Kip       ", "Kip                 ", QColor(0, 255, 0), {1}, {1}, 20},
        {"Varkensvle", "Varkensvlees doorreg", QColor(239, 239, 239), {5}, {2}, 30},
    };
    MainChart *views[] = {p.page().TChart1, p.page().TChart2};
    for (int v = 0; v < 2; ++v) {
      QCOMPARE(views[v]->seriesCount(), 3);
      for (int i = 0; i < 3; ++i) {
        const Expected &e = expected[i];
        const MapSeries *map = views[v]->mapSeries(i);
        QVERIFY(map);
        QCOMPARE(map->title(), v == 0 ? e.side : e.plan);
        QCOMPARE(map->color(), e.color);
        const QList<int> &elements = v == 0 ? e.sideElements : e.planElements;
        QCOMPARE(map->count(), int(elements.size()));
        for (int k = 0; k < map->count(); ++k) {
          QCOMPARE(map->polygonText(k).trimmed(), QString::number(elements[k]));
          QCOMPARE(map->polygonValue(k), e.code);
          QCOMPARE(p.page().ElementOf(v + 1, i, k), elements[k]);
        }
      }
    }
    const QString sideHeader = p.page().TChart1->header().text().join(QString());
    QCOMPARE(sideHeader, QString::fromStdString(s.Program.Lang.Label[97]));

    // The handles: one red point series, however often they are drawn, kept out of the legend.
    QTest::mouseClick(p.page().TChart2, Qt::LeftButton, {}, p.plan(50, 50));
    p.page().AddPoints2();
    int points = 0;
    for (int i = 0; i < p.page().TChart2->seriesCount(); ++i)
      points += p.page().TChart2->series(i)->kind() == SeriesKind::Point;
    QCOMPARE(points, 1);
    XYSeries *handles = p.handles();
    QVERIFY(handles);
    QCOMPARE(handles->title(), QString::fromStdString(s.Program.Lang.Label[103]));
    QCOMPARE(handles->color(), QColor(255, 0, 0));
    QCOMPARE(p.page().TChart2->legend().entries(),
             QStringList({expected[0].plan, expected[1].plan, expected[2].plan}));

    // Without shapes both views lose their series and keep their headers.
    s.Doc.ElementCount = 0;
    p.page().FillProdForm();
    QCOMPARE(p.page().TChart1->seriesCount(), 0);
    QCOMPARE(p.page().TChart2->seriesCount(), 0);
    QCOMPARE(p.page().TChart1->header().text().join(QString()), sideHeader);
  }

  void draggingTheSharedNodeMovesEveryCornerOnItOnce() {
    Page p;
    QVERIFY(p.show());
    MainChart *plan = p.page().TChart2;
    QTest::mouseClick(plan, Qt::LeftButton, {}, p.plan(50, 50));
    QCOMPARE(p.state.Mesh.ActiveElementNr, 0);
    // Handle 2 of element 0 lies on the node of the four elements, (100, 100).
    QTest::mousePress(plan, Qt::LeftButton, {}, p.plan(100, 100));
    QVERIFY(p.page().DragActive());
    QVERIFY(p.state.Program.ProductChanged);
    const QPoint to = p.plan(140, 70);
    QTest::mouseMove(plan, p.plan(120, 90));
    QTest::mouseMove(plan, to);
    const double x = p.handles()->xValue(2), z = p.handles()->yValue(2);
    QVERIFY(std::abs(x - 140) < 3 && std::abs(z - 70) < 3);
    QVERIFY(p.handles()->title().startsWith(QStringLiteral("X:")));
    QTest::mouseRelease(plan, Qt::LeftButton, {}, to);
    QVERIFY(!p.page().DragActive());
    // Eight corners on the node (four elements of each layer), each moved once; none left.
    QCOMPARE(p.cornersAt(static_cast<int>(x), 200, static_cast<int>(z)), 8);
    QCOMPARE(p.cornersAt(100, 200, 100), 0);
    // The model is that of a fresh computation.
    AppState fresh;
    fresh.Doc = p.state.Doc;
    CalcElementVolumes(fresh);
    CalcConnections(fresh);
    QCOMPARE(p.state.Mesh.EleVolume, fresh.Mesh.EleVolume);
    QCOMPARE(p.state.Mesh.ConArea, fresh.Mesh.ConArea);
    QCOMPARE(p.state.Mesh.ConnectionCount, fresh.Mesh.ConnectionCount);
    QVERIFY(p.state.Mesh.EleVolume[0] > p.state.Mesh.EleVolume[3]);
    // The element stays selected, its handles on the moved face.
    QVERIFY(p.page().ElementSelected());
    QCOMPARE(p.handles()->xValue(2), x);
  }

  void aDragAcrossANeighboursEdgeIsRefused() {
    Page p;
    QVERIFY(p.show());
    MainChart *plan = p.page().TChart2;
    QTest::mouseClick(plan, Qt::LeftButton, {}, p.plan(50, 50));
    QTest::mousePress(plan, Qt::LeftButton, {}, p.plan(100, 100));
    // Beyond the far side of element 1 (x = 200): the handle stays where it was.
    QTest::mouseMove(plan, p.plan(250, 100));
    QCOMPARE(p.handles()->xValue(2), 100.0);
    QCOMPARE(p.handles()->yValue(2), 100.0);
    // Back inside: it follows again; out again and released: nothing moves.
    QTest::mouseMove(plan, p.plan(150, 100));
    QVERIFY(p.handles()->xValue(2) > 120);
    QTest::mouseMove(plan, p.plan(100, -40));
    QTest::mouseRelease(plan, Qt::LeftButton, {}, p.plan(100, -40));
    QCOMPARE(p.cornersAt(100, 200, 100), 8);
    QVERIFY2(p.state.Program.ProductChanged, "changed from the press on");
  }

  void aDoubleClickBesideTheElementsSwallowsNoLaterClick() {
    Page p;
    QVERIFY(p.show());
    MainChart *plan = p.page().TChart2;
    Page::doubleClick(plan, p.plan(-20, 180)); // beside every polygon
    QTest::mouseClick(plan, Qt::LeftButton, {}, p.plan(150, 50));
    QCOMPARE(p.state.Mesh.ActiveElementNr, 1);
    QVERIFY(p.page().ElementSelected());
  }

  void aDoubleClickOnAnElementOpensItsPropertySheet() {
    Page p;
    QVERIFY(p.show());
    MainChart *plan = p.page().TChart2;
    Page::doubleClick(plan, p.plan(50, 150));
    QCOMPARE(p.dialogs.shown, QStringList{QStringLiteral("properties")});
    QCOMPARE(p.dialogs.element, 2);
    QVERIFY2(p.page().ElementSelected(), "kept: nothing changed");
    // When the sheet changed the product, the page is drawn anew without a selection.
    p.dialogs.inside = [&] { p.state.Program.ProductChanged = true; };
    Page::doubleClick(plan, p.plan(150, 150));
    QCOMPARE(p.dialogs.element, 3);
    QVERIFY(!p.page().ElementSelected());
  }

  void aClickOnTheSideViewChoosesTheLayer() {
    Page p;
    QVERIFY(p.show());
    QCOMPARE(p.state.Doc.Product.ActiveLayerNr, 1);
    QTest::mouseClick(p.page().TChart1, Qt::LeftButton, {}, p.side(50, 300));
    QCOMPARE(p.state.Doc.Product.ActiveLayerNr, 2);
    // The plan shows layer 2; the side view marks its polygons.
    QCOMPARE(p.page().ElementOf(2, 0, 0), 4);
    const MapSeries *side = p.page().TChart1->mapSeries(0);
    for (int i = 0; i < side->count(); ++i) {
      const int e = p.page().ElementOf(1, 0, i);
      QCOMPARE(side->polygonFill(i) != FillStyle::Series, p.state.Doc.Element[e].Layer == 2);
    }
    QVERIFY(!p.state.Program.ProductChanged);
  }

  void theRightButtonOpensTheLayerAndElementMenus() {
    Page p;
    QVERIFY(p.show());
    p.state.Mesh.ActiveElementNr = 2;
    QTest::mouseClick(p.page().TChart2, Qt::RightButton, {}, p.plan(150, 50));
    QTest::mouseClick(p.page().TChart1, Qt::RightButton, {}, p.side(50, 50));
    QCOMPARE(p.menus,
             (std::vector<QString>{QStringLiteral("mnuPopup1"), QStringLiteral("mnuPopup2")}));
    // The right button selects nothing.
    QCOMPARE(p.state.Mesh.ActiveElementNr, std::int16_t(2));
    // The edit buttons beside the views open the element, layer and product menus.
    p.menus.clear();
    for (int i : {5, 6, 7}) p.page().CmdProduct[static_cast<std::size_t>(i)]->click();
    QCOMPARE(p.menus,
             (std::vector<QString>{QStringLiteral("mnuPopup1"), QStringLiteral("mnuPopup2"),
                                   QStringLiteral("mnuPopup3")}));
  }

  void theJarEditionsButtonsOpenTheirOwnMenusAndTheFillingData() {
    Page p("VELNAkel");
    QVERIFY(p.show());
    for (int i : {5, 6, 7}) p.page().CmdProduct[static_cast<std::size_t>(i)]->click();
    QCOMPARE(p.menus,
             (std::vector<QString>{QStringLiteral("mnuPopup5"), QStringLiteral("mnuPopup4")}));
    QCOMPARE(p.dialogs.shown, QStringList{QStringLiteral("filling")});
  }

  void aPopupEntryRunsItsCommandOnTheSelectedElement() {
    Page p;
    QVERIFY(p.show());
    QTest::mouseClick(p.page().TChart2, Qt::LeftButton, {}, p.plan(150, 50));
    p.dialogs.ok = true;
    p.dialogs.code = 12;
    p.window->action(QStringLiteral("mnuEleComp"))->trigger();
    QCOMPARE(p.state.Doc.Element[1].Component, std::int16_t(12));
    QCOMPARE(p.state.Doc.Element[0].Component, std::int16_t(10));
    QVERIFY(p.state.Program.ProductChanged);
    // The page is drawn anew: two components, two series in each view, no selection.
    QCOMPARE(p.page().TChart2->seriesCount(), 2);
    QVERIFY(!p.page().ElementSelected());
    // Without a selection the element command says so and opens no dialog.
    p.dialogs.shown.clear();
    p.prompter.replyMessage(PromptAnswer::Ok);
    p.window->action(QStringLiteral("mnuEleComp"))->trigger();
    QVERIFY(p.dialogs.shown.isEmpty());
    QCOMPARE(p.prompter.messages().size(), std::size_t(1));
    QCOMPARE(p.prompter.messages()[0].text,
             QString::fromStdString(p.state.Program.Lang.Message[37]));
  }

  void whileACalculationRunsTheMeshAndTheSymmetryStay() {
    Page p;
    QVERIFY(p.show());
    p.state.Results.Run.TimerEnabled = true;
    MainChart *plan = p.page().TChart2;
    QTest::mouseClick(plan, Qt::LeftButton, {}, p.plan(50, 50));
    QVERIFY2(p.page().ElementSelected(), "looking is allowed");
    p.prompter.replyMessage(PromptAnswer::Ok);
    QTest::mousePress(plan, Qt::LeftButton, {}, p.plan(100, 100));
    QVERIFY(!p.page().DragActive());
    QTest::mouseMove(plan, p.plan(150, 150));
    QTest::mouseRelease(plan, Qt::LeftButton, {}, p.plan(150, 150));
    QCOMPARE(p.cornersAt(100, 200, 100), 8);
    QVERIFY(!p.state.Program.ProductChanged);
    p.prompter.replyMessage(PromptAnswer::Ok);
    p.page().ChkCirc->click();
    QVERIFY(!p.page().ChkCirc->isChecked());
    QCOMPARE(p.state.Doc.CircSym, std::int16_t(0));
    QCOMPARE(p.prompter.messages().size(), std::size_t(2));
    QCOMPARE(p.prompter.messages()[0].text,
             QString::fromStdString(p.state.Program.Lang.Message[63]));
  }

  // The boxes show the stored fixed-width texts without their padding, so that the end of a
  // box is the end of its text: what is typed there reaches the product, by leaving the box or
  // by the question on closing. Leaving a box marks the product changed, also unchanged.
  void textTypedAtTheEndOfTheNameOrDescriptionIsKept() {
    struct Case {
      const char *box;
      Qt::KeyboardModifiers toEnd; // End in the name, Ctrl+End in the description
      bool leaveByTab;             // otherwise the window is closed while the user is in it
    };
    for (const Case c : {Case{"name", Qt::NoModifier, true}, Case{"name", Qt::NoModifier, false},
                         Case{"description", Qt::ControlModifier, true},
                         Case{"description", Qt::ControlModifier, false}}) {
      Page p;
      AppState &s = p.state;
      s.Doc.Product.ProdName = "Pot 370 ml";
      s.Doc.Product.ProdDescript = "Jam in a jar";
      QVERIFY(p.show());
      QLineEdit *name = p.page().TxtProd_0;
      QPlainTextEdit *description = p.page().TxtProd_1;
      QCOMPARE(name->text(), QStringLiteral("Pot 370 ml"));
      QCOMPARE(description->toPlainText(), QStringLiteral("Jam in a jar"));
      const bool inName = QString::fromLatin1(c.box) == QStringLiteral("name");
      QWidget *box = inName ? static_cast<QWidget *>(name) : description->viewport();
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
      QTRY_VERIFY(inName ? name->hasFocus() : description->hasFocus());
      QWidget *typed = QApplication::focusWidget();
      QTest::keyClick(typed, Qt::Key_End, c.toEnd);
      QTest::keyClicks(typed, QStringLiteral("X2"));
      if (c.leaveByTab) {
        QTest::keyClick(typed, Qt::Key_Tab);
        QTRY_VERIFY(s.Program.ProductChanged);
      } else {
        QVERIFY(!s.Program.ProductChanged);
        p.prompter.replyMessage(PromptAnswer::No); // keep the window open
        QVERIFY(!p.window->close());
        QCOMPARE(p.prompter.messages().size(), std::size_t(1));
        QCOMPARE(p.prompter.messages()[0].text, QString::fromStdString(s.Program.Lang.Message[40]));
        QVERIFY(s.Program.ProductChanged);
      }
      QCOMPARE(QString::fromStdString(s.Doc.Product.ProdName.Trimmed()),
               inName ? QStringLiteral("Pot 370 mlX2") : QStringLiteral("Pot 370 ml"));
      QCOMPARE(QString::fromStdString(s.Doc.Product.ProdDescript.Trimmed()),
               inName ? QStringLiteral("Jam in a jar") : QStringLiteral("Jam in a jarX2"));
      QCOMPARE(s.Doc.Product.ProdName.str().size(), std::size_t(21));
      QCOMPARE(s.Doc.Product.ProdDescript.str().size(), std::size_t(81));
      QCOMPARE(name->text(), QString::fromStdString(s.Doc.Product.ProdName.Trimmed()));
      QCOMPARE(description->toPlainText(),
               QString::fromStdString(s.Doc.Product.ProdDescript.Trimmed()));
    }
  }

  void leavingTheNameUnchangedMarksTheProductChanged() {
    Page p;
    p.state.Program.ResultsFinal = true;
    QVERIFY(p.show());
    const std::string stored = p.state.Doc.Product.ProdName.str();
    p.page().TxtProd_Validate();
    QVERIFY(p.state.Program.ProductChanged);
    QVERIFY(!p.state.Program.ResultsFinal);
    QCOMPARE(p.state.Doc.Product.ProdName.str(), stored);
  }

  // The name box takes 21 characters and no more while the user types; a description longer
  // than 81 is cut when the box is left, and the box then shows what was kept.
  void textsLongerThanTheirWidthAreCutInSight() {
    Page p;
    AppState &s = p.state;
    s.Doc.Product.ProdName = "";
    s.Doc.Product.ProdDescript = "";
    QVERIFY(p.show());
    QLineEdit *name = p.page().TxtProd_0;
    QPlainTextEdit *description = p.page().TxtProd_1;
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(name->hasFocus());
    const QString longName = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QTest::keyClicks(name, longName);
    QCOMPARE(name->text(), longName.left(21));
    QTest::mouseClick(description->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(description->hasFocus());
    QTRY_COMPARE(QString::fromStdString(s.Doc.Product.ProdName.str()), longName.left(21));
    QString longDescription;
    for (int i = 0; i < 10; ++i) longDescription += QStringLiteral("beschrijving%1 ").arg(i);
    QVERIFY(longDescription.size() > 81);
    QTest::keyClicks(description, longDescription);
    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_COMPARE(description->toPlainText(), longDescription.left(81).trimmed());
    QCOMPARE(QString::fromStdString(s.Doc.Product.ProdDescript.str()), longDescription.left(81));
    QVERIFY(s.Program.ProductChanged);
  }

  void theFillKeepsTheStoredSymmetry() {
    Page p;
    QVERIFY(p.show());
    QVERIFY(!p.page().ChkCirc->isChecked());
    p.state.Doc.CircSym = 10; // read with the product
    p.page().FillProdForm();
    QVERIFY(p.page().ChkCirc->isChecked());
    QCOMPARE(p.state.Doc.CircSym, std::int16_t(10));
    // A click of the user applies the rule: atan(200 / 200) is 45 degrees.
    p.page().ChkCirc->click();
    QCOMPARE(p.state.Doc.CircSym, std::int16_t(0));
    p.page().ChkCirc->click();
    QCOMPARE(p.state.Doc.CircSym, std::int16_t(45));
    QVERIFY(!p.state.Program.ProductChanged);
  }

  void aJarProductWithoutFillingDataAsksForThemOnce() {
    Page p("MOPkel");
    p.state.Doc.VulTemp = 0;
    QVERIFY(p.show());
    p.page().FillProdForm();
    p.page().FillProdForm();
    QCOMPARE(p.dialogs.shown, QStringList{QStringLiteral("filling")});
  }

  void theProductCommandsRunFromTheButtons() {
    Page p;
    QVERIFY(p.show());
    // A product file to open, with a component of its own.
    p.state.Doc.Element[0].Component = 12;
    Wijzig_ComponentArray(p.state);
    const std::string file = p.dir.File("Product/ander.pdx");
    QVERIFY(WriteProductFile(p.state, file));
    p.state.Doc.Element[0].Component = 10;
    Wijzig_ComponentArray(p.state);
    p.state.Program.ProductChanged = true;
    // Cancel at the question: nothing happens.
    p.prompter.replyMessage(PromptAnswer::Cancel);
    p.page().CmdProduct[1]->click();
    QCOMPARE(p.state.Doc.Element[0].Component, std::int16_t(10));
    // No: the open dialog, and the product read.
    p.prompter.replyMessage(PromptAnswer::No);
    p.prompter.replyFile(QString::fromStdString(file));
    p.page().CmdProduct[1]->click();
    QVERIFY2(p.prompter.problems().isEmpty(), qPrintable(p.prompter.problems().join('\n')));
    QCOMPARE(p.state.Doc.Element[0].Component, std::int16_t(12));
    QCOMPARE(p.page().LblProd_4->text(), QStringLiteral("ander.pdx"));
    QVERIFY(p.state.Program.ProjectChanged);
    QVERIFY(!p.state.Program.ProductChanged);
    QCOMPARE(p.page().TChart2->seriesCount(), 2);
  }

  void theOverviewStartsFromItsInitialView() {
    Page p;
    QVERIFY(p.show());
    MainChart *chart = p.page().TChart4;
    const View3DSettings v = chart->view3D();
    QVERIFY(v.enabled);
    QVERIFY(!v.orthogonal);
    QCOMPARE(v.rotation, 332);
    QCOMPARE(v.elevation, 309);
    QCOMPARE(v.horizOffset, 22);
    QCOMPARE(v.vertOffset, -34);
    QCOMPARE(v.zoom, 93);
    QCOMPARE(v.depthPercent, 100);
    QCOMPARE(v.perspective, 0);
    // The axes span the product's longest extent, 400 (y).
    QCOMPARE(chart->bottomAxis().maximum(), 400.0);
    QCOMPARE(chart->depthAxis().maximum(), 400.0);
    // The projection by hand: the middle of the chart's box lands at the middle of the plot
    // moved by the offsets; a step d into the depth from there turns with the rotation (332
    // degrees) and the elevation (309): x by -sin(332) d, y by -cos(332) sin(-309) d, both
    // times the zoom.
    const Projection proj = chart->projection();
    const QRectF plot = chart->chartRect();
    const double depth = chart->depthPixels();
    const QPointF mid = proj.map(plot.center().x(), plot.center().y(), depth / 2);
    QVERIFY(std::abs(mid.x() - (plot.center().x() + 22)) < 1e-6);
    QVERIFY(std::abs(mid.y() - (plot.center().y() - 34)) < 1e-6);
    const double d = 40, rad = 3.14159265358979323846 / 180;
    const QPointF back = proj.map(plot.center().x(), plot.center().y(), depth / 2 + d);
    const double zoom = proj.zoomFactor();
    QVERIFY(zoom > 0.2 && zoom <= 0.93 + 1e-9);
    QVERIFY(std::abs(back.x() - mid.x() - (-std::sin(332 * rad) * d * zoom)) < 1e-6);
    QVERIFY(std::abs(back.y() - mid.y() -
                     (-std::cos(332 * rad) * std::sin(-309 * rad) * d * zoom)) < 1e-6);
    QVERIFY2(back.x() > mid.x() && back.y() < mid.y(), "the depth runs up and to the right");
  }

  void theRightButtonShiftsTheOverview() {
    Page p;
    QVERIFY(p.show());
    MainChart *chart = p.page().TChart4;
    QTest::mousePress(chart, Qt::RightButton, {}, QPoint(50, 50));
    QVERIFY(p.page().viewShift().ViewShifting);
    QTest::mouseMove(chart, QPoint(80, 40));
    QCOMPARE(chart->view3D().horizOffset, 30);
    QCOMPARE(chart->view3D().vertOffset, -10);
    QTest::mouseRelease(chart, Qt::RightButton, {}, QPoint(80, 40));
    QVERIFY(!p.page().viewShift().ViewShifting);
    QCOMPARE(p.page().viewShift().DragStartX, 80);
    // A left press only records where it was.
    QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(60, 60));
    QTest::mouseMove(chart, QPoint(61, 60));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(61, 60));
    QCOMPARE(chart->view3D().horizOffset, 30);
  }

  // A cube fills all three axes of the wire model: the whole of it, and the axis cross with its
  // captions, lies inside the overview and inside the wireframe window's chart as they open.
  void aCubeIsDrawnWholeInTheThreeDimensionalViews() {
    // Where the picture holds the black faces and the red axis cross: the rows and columns from
    // the first such pixel to the last.
    auto drawn = [](const QImage &picture) {
      QRect r;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
          const QColor c = picture.pixelColor(x, y);
          const bool black = c.red() < 90 && c.green() < 90 && c.blue() < 90;
          const bool red = c.red() > 150 && c.green() < 90 && c.blue() < 90;
          if (black || red) r |= QRect(x, y, 1, 1);
        }
      return r;
    };
    auto inside = [&](ChartWidget *chart, const char *name) {
      const QImage picture = chart->toImage();
      const QRect lines = drawn(picture);
      QVERIFY2(lines.width() > picture.width() / 3, name);
      const QRect room = picture.rect().adjusted(2, 2, -2, -2);
      QVERIFY2(room.contains(lines),
               qPrintable(QStringLiteral("%1: drawn %2,%3 to %4,%5 in %6 x %7")
                              .arg(QLatin1String(name))
                              .arg(lines.left())
                              .arg(lines.top())
                              .arg(lines.right())
                              .arg(lines.bottom())
                              .arg(picture.width())
                              .arg(picture.height())));
    };
    Page p;
    testing::BuildLayeredMesh(p.state, 1, 1, 1, 100, 100); // 1 cm each way
    CalcElementVolumes(p.state);
    CalcConnections(p.state);
    QVERIFY(p.show());
    inside(p.page().TChart4, "overview");
    bool opened = false;
    p.page().setWindowShower([&](QDialog &d) {
      auto *w = qobject_cast<WireframeWindow *>(&d);
      QVERIFY(w);
      w->show();
      QVERIFY(QTest::qWaitForWindowExposed(w));
      opened = true;
      inside(w->TChart8, "wireframe window");
    });
    Page::doubleClick(p.page().TChart4, QPoint(40, 40));
    QVERIFY(opened);
  }

  void aDoubleClickOnTheOverviewOpensTheWireframeWindow() {
    Page p;
    QVERIFY(p.show());
    bool opened = false;
    std::vector<ChartWidget *> exported;
    p.page().setChartServices({}, {}, [&](ChartWidget *chart) { exported.push_back(chart); });
    p.page().setWindowShower([&](QDialog &d) {
      auto *w = qobject_cast<WireframeWindow *>(&d);
      QVERIFY(w);
      opened = true;
      QCOMPARE(w->windowTitle(), QString::fromStdString(p.state.Program.Lang.Caption[7]));
      QVERIFY(w->Check1->isChecked());
      QVERIFY(!w->view().allFaces());
      QCOMPARE(w->TChart8->view3D().rotation, 339);
      QCOMPARE(w->TChart8->view3D().zoom, 78);
      w->Check1->click();
      QVERIFY(w->view().allFaces());
      QStringList tips;
      for (QAction *a : w->Toolbar2->actions()) tips << a->toolTip();
      QCOMPARE(tips, (QStringList{QStringLiteral("Wijzig grafiek"), QStringLiteral("Print grafiek"),
                                  QStringLiteral("Bewaar grafiek"),
                                  QStringLiteral("Grafiek naar klembord")}));
      // The save button hands the chart to the window's export dialog.
      w->Toolbar2_ButtonClick(3);
      QCOMPARE(exported, std::vector<ChartWidget *>{w->TChart8});
      // A small window still gives the chart a height; OK ends the shift.
      w->show();
      w->resize(200, 60);
      QVERIFY(w->TChart8->height() > 0);
      p.page().viewShift().ViewShifting = true;
      w->OKButton->click();
      QVERIFY(!p.page().viewShift().ViewShifting);
    });
    Page::doubleClick(p.page().TChart4, QPoint(40, 40));
    QVERIFY(opened);
  }
};

QTEST_MAIN(ProductPageTest)
#include "product_page_test.moc"
