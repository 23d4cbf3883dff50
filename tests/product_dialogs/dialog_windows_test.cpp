// The product dialogs as windows, offscreen: OK, Cancel and the close box of each, with the
// records compared before and after, and the checks of their boxes and grids.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>

#include "model/begin_temps.h"
#include "model/chart_shapes.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/core_texts.h"
#include "model/derived_data.h"
#include "model/element_sheet.h"
#include "model/engine_limits.h"
#include "model/input_check.h"
#include "model/jar_filling.h"
#include "model/paths.h"
#include "model/product_edit.h"
#include "model/product_scaling.h"
#include "model/save_pinned_folder.h"
#include "tests/product_dialogs/dialog_fixture.h"
#include "tests/product_dialogs/role_prompter.h"
#include "ui/chart/chart_widget.h"
#include "ui/kit/help_window.h"
#include "ui/product/boundary_type_chooser.h"
#include "ui/product/component_chooser.h"
#include "ui/product/component_database_editor.h"
#include "ui/product/dialog_parts.h"
#include "ui/product/element_corner_dialog.h"
#include "ui/product/element_faces_dialog.h"
#include "ui/product/element_property_sheet.h"
#include "ui/product/jar_filling_dialog.h"
#include "ui/product/layer_thickness_dialog.h"
#include "ui/product/monitor_points_dialog.h"
#include "ui/product/product_dialog_windows.h"
#include "ui/product/product_scaling_dialog.h"
#include "ui/product/wire_view.h"
#include "ui/product/wireframe_window.h"

namespace caldon::testing {
namespace {

// Everything a product dialog may change.
struct Records {
  std::vector<ElementRec> elements;
  ProductRec product;
  std::int16_t nComponents = 0;
  std::array<ComponentPropsRec, kMaxComponents + 1> props{};
  float scale = 0, vul = 0, pot = 0, tkop = 0, pkop = 0, vkop = 0;
  std::array<std::int16_t, kMonitorPoints + 1> monT{}, monX{};
  std::array<std::string, kMonitorPoints + 1> monTn, monXn;
  bool changed = false, paused = false, final = false;
  bool operator==(const Records &) const = default;
};

Records Take(const AppState &s) {
  const Documents &d = s.Doc;
  return {d.Element,
          d.Product,
          d.NComponents,
          d.ComponentProps,
          d.ScaleFactor,
          d.VulTemp,
          d.PotTemp,
          d.Tkop,
          d.Pkop,
          d.Vkop,
          d.MonT,
          d.MonX,
          d.MonTn,
          d.MonXn,
          s.Program.ProductChanged,
          s.Program.CalcPaused,
          s.Program.ResultsFinal};
}

enum class Ending { Ok, Cancel, Close };
const char *Name(Ending e) {
  return e == Ending::Ok ? "OK" : e == Ending::Cancel ? "Cancel" : "close";
}

// Ends a dialog the way the user does: a button or the title bar's close box.
template <class Dialog> void End(Dialog &d, Ending e) {
  switch (e) {
    case Ending::Ok: d.OKButton->click(); break;
    case Ending::Cancel: d.CancelButton->click(); break;
    case Ending::Close:
      d.show();
      d.close();
      break;
  }
}

// The product of the dialog tests: three layers of two by two elements of 1 cm3, its charts
// built, unchanged, with final results.
void BuildDialogProduct(AppState &s) {
  LayeredMesh m;
  m.layers = 3;
  m.across = 2;
  BuildLayeredMesh(s, m);
  Wijzig_ComponentArray(s);
  CalcElementVolumes(s);
  CalcConnections(s);
  CalcElementStartTemps(s);
  BuildFrontShapes(s);
  BuildLayerShapes(s);
  s.Program.ProductChanged = false;
  s.Program.ResultsFinal = true; // an edit clears it
}

struct WindowTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  RecordingWindows &port = world.port;
  RolePrompter prompter{port};
  void SetUp() override {
    BuildDialogProduct(s);
    port.Clear();
  }
  ElementRec &El(int i) { return s.Doc.Element[static_cast<std::size_t>(i)]; }
};

// ---- Boundary type chooser --------------------------------------------------------------

TEST_F(WindowTest, BoundaryChooserStartsOnTheOldTypeAndHandsBackTheChosenOne) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    BoundaryTypeChooser d(s, EditScope::Layer, -10, nullptr);
    EXPECT_EQ(d.windowTitle().toStdString(),
              s.Program.Lang.Menu[31] + " " + s.Program.Lang.Menu[37]);
    EXPECT_EQ(d.MSFlexGrid1->currentRow(), 9);
    EXPECT_EQ(d.MSFlexGrid1->item(6, 0)->text().toStdString(), s.Program.Lang.Label[104] + " -7");
    d.MSFlexGrid1->setCurrentCell(6, 1);
    EXPECT_EQ(d.MSFlexGrid1->item(6, 1)->background().color(), QColor(0, 0, 255));
    End(d, e);
    EXPECT_EQ(d.result() == QDialog::Accepted, e == Ending::Ok) << Name(e);
    EXPECT_EQ(d.ChosenType(), -7);
  }
  // The entry function: Cancel and the close box give the old type back.
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    QTimer::singleShot(0, [e] {
      auto *d = qobject_cast<BoundaryTypeChooser *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->MSFlexGrid1->setCurrentCell(2, 1);
      End(*d, e);
    });
    std::int16_t type = 0;
    EXPECT_EQ(ShowBoundaryTypeChooser(nullptr, s, EditScope::Element, -1, type), e == Ending::Ok);
    EXPECT_EQ(type, e == Ending::Ok ? -3 : -1) << Name(e);
  }
  // Without a scope the design caption stands.
  BoundaryTypeChooser none(s, EditScope::None, -1, nullptr);
  EXPECT_EQ(none.windowTitle(), QStringLiteral("Definitie Grensvlak"));
}

// ---- The popup commands' dialogs ---------------------------------------------------------

// The product page's popup commands open the dialogs through ProductDialogWindows: what the
// dialog answers reaches the product, and Cancel or the close box leave it as it was.
TEST_F(WindowTest, PopupCommandsOpenTheDialogsAndTheirAnswerReachesTheProduct) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    SetUp();
    s.Doc.Product.ActiveLayerNr = 1;
    const Records before = Take(s);
    ProductDialogWindows dialogs(s, prompter, nullptr, [](const QPoint &) {});
    QTimer::singleShot(0, [e] {
      auto *d = qobject_cast<BoundaryTypeChooser *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->MSFlexGrid1->setCurrentCell(4, 1); // type -5
      End(*d, e);
    });
    EditValues values;
    EXPECT_EQ(RunPopupCommand(s, dialogs, values, PopupCommand::LayBorder, false), e == Ending::Ok);
    if (e != Ending::Ok) {
      EXPECT_EQ(Take(s), before) << Name(e);
      continue;
    }
    EXPECT_TRUE(s.Program.ProductChanged);
    for (int i = 0; i < s.Doc.ElementCount; ++i)
      for (const auto &face : El(i).Face) {
        if (face.Neighbour < 0) {
          EXPECT_EQ(face.Neighbour, El(i).Layer == 1 ? -5 : -1) << "element " << i;
        }
      }
  }
  // The layer thickness command reports a change the dialog made itself.
  SetUp();
  ProductDialogWindows dialogs(s, prompter, nullptr, [](const QPoint &) {});
  QTimer::singleShot(0, [this] {
    auto *d = qobject_cast<LayerThicknessDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->SldRedim->setValue(200);
    port.answers.push_back(MsgAnswer::Yes);
    d->OKButton->click();
  });
  EditValues values;
  EXPECT_TRUE(RunPopupCommand(s, dialogs, values, PopupCommand::LayScale, false));
  EXPECT_TRUE(s.Program.ProductChanged);
}

// ---- Faces ------------------------------------------------------------------------------

TEST_F(WindowTest, FacesChangeOnOkOnly) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    SetUp();
    const Records before = Take(s);
    ElementFacesDialog d(s, prompter, 0, nullptr);
    int asked = 0;
    d.chooseBoundary = [&](std::int16_t old, std::int16_t &chosen) {
      ++asked;
      EXPECT_EQ(old, -1);
      chosen = -3;
      return true;
    };
    // Face 4 lies on the outside, face 1 borders element 1.
    d.ChooseFaceBoundary(4);
    EXPECT_EQ(d.MSFlexGrid2->item(4, 1)->text().toStdString(), s.Program.Lang.Label[108]);
    EXPECT_EQ(El(0).Face[4].Neighbour, -1) << "nothing reaches the element before OK";
    d.ChooseFaceBoundary(1);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[38]);
    EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
    End(d, e);
    if (e == Ending::Ok) {
      EXPECT_EQ(El(0).Face[4].Neighbour, -3);
      EXPECT_TRUE(s.Program.ProductChanged);
      EXPECT_FALSE(s.Program.ResultsFinal);
      EXPECT_EQ(port.Count("SetStatus"), 1);
    } else {
      EXPECT_EQ(Take(s), before) << Name(e);
    }
  }
}

TEST_F(WindowTest, FacesChooserCancelledOrTheSameTypeChangesNothing) {
  const Records before = Take(s);
  ElementFacesDialog d(s, prompter, 0, nullptr);
  d.chooseBoundary = [](std::int16_t old, std::int16_t &chosen) {
    chosen = old;
    return false;
  };
  d.ChooseFaceBoundary(4);
  End(d, Ending::Ok);
  EXPECT_EQ(Take(s), before);
  EXPECT_EQ(port.Count("SetStatus"), 0);
}

// ---- Corners ----------------------------------------------------------------------------

struct CornerWindowTest : WindowTest {
  void Type(ElementCornerDialog &d, int row, int column, const QString &text) {
    d.MSFlexGrid1->setCurrentCell(row, column);
    d.EditCell(row, column);
    d.TxtGrid->setText(text);
    d.TxtGrid_Enter();
  }
};

TEST_F(CornerWindowTest, CornersMoveOnOkOnly) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    SetUp();
    const Records before = Take(s);
    ElementCornerDialog d(s, prompter, 0, nullptr);
    Type(d, 2, 1, QStringLiteral("120")); // corner 2's X, shared with element 1's corner 1
    EXPECT_EQ(d.MSFlexGrid1->item(2, 1)->text(), QStringLiteral("120"));
    EXPECT_EQ(El(0).Corner[2].X, 100) << "edits live in the grid until OK";
    End(d, e);
    if (e == Ending::Ok) {
      EXPECT_EQ(El(0).Corner[2].X, 120);
      EXPECT_EQ(El(1).Corner[1].X, 120);
    } else {
      EXPECT_EQ(Take(s), before) << Name(e);
    }
    // The dialog itself sets no flag: the command does.
    EXPECT_FALSE(s.Program.ProductChanged);
  }
}

TEST_F(CornerWindowTest, OkRefusesCornersThatLeaveAnElementWithoutVolume) {
  const Records before = Take(s);
  ElementCornerDialog d(s, prompter, 0, nullptr);
  for (int row = 4; row < 8; ++row) Type(d, row, 3, QStringLiteral("0")); // back onto the front
  d.accept();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find("Element 0 heeft geen volume."), std::string::npos)
      << port.messages[0].text;
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
  EXPECT_NE(d.result(), QDialog::Accepted) << "the dialog stays open for another value";
  EXPECT_EQ(Take(s), before);
  // A value that leaves the element a volume is taken.
  port.Clear();
  Type(d, 4, 3, QStringLiteral("100"));
  d.accept();
  EXPECT_TRUE(port.messages.empty());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(El(0).Corner[4].Z, 100);
  EXPECT_EQ(El(0).Corner[5].Z, 0);
}

TEST_F(CornerWindowTest, EntriesSignsDecimalsAndTheSixteenBitRange) {
  ElementCornerDialog d(s, prompter, 0, nullptr);
  struct Case {
    const char *typed;
    const char *cell;
    bool message;
  };
  const Case cases[] = {
      {"-40", "-40", false},     {"12.5", "-40", false},   {"abc", "-40", false},
      {"32767", "32767", false}, {"32768", "32767", true}, {"-32769", "32767", true},
  };
  for (const Case &c : cases) {
    port.Clear();
    Type(d, 0, 2, QString::fromLatin1(c.typed));
    EXPECT_EQ(d.MSFlexGrid1->item(0, 2)->text().toStdString(), c.cell) << c.typed;
    EXPECT_EQ(port.messages.size(), c.message ? 1u : 0u) << c.typed;
    if (c.message) {
      EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[47] + " -32768 - 32767 ");
      EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
      EXPECT_EQ(port.Count("Beep"), 1);
    }
  }
  // A negative coordinate that is not touched comes back unchanged.
  El(3).Corner[0] = PointRec{-5, -7, -9};
  ElementCornerDialog other(s, prompter, 3, nullptr);
  EXPECT_EQ(other.GridCorners()[0], (PointRec{-5, -7, -9}));
}

TEST_F(CornerWindowTest, EnterRunsDownTheColumnThenToTheNextOne) {
  ElementCornerDialog d(s, prompter, 0, nullptr);
  d.MSFlexGrid1->setCurrentCell(7, 1);
  d.EditCell(7, 1);
  d.TxtGrid_Enter();
  EXPECT_EQ(d.MSFlexGrid1->currentRow(), 0);
  EXPECT_EQ(d.MSFlexGrid1->currentColumn(), 2);
  d.MSFlexGrid1->setCurrentCell(7, 3);
  d.EditCell(7, 3);
  d.TxtGrid_Enter();
  EXPECT_EQ(d.MSFlexGrid1->currentRow(), 7);
  EXPECT_EQ(d.MSFlexGrid1->currentColumn(), 3);
}

// Escape in the box drops the entry and leaves the dialog open with the edits made before.
TEST_F(CornerWindowTest, EscapeClosesTheBoxAndKeepsTheCellAndTheDialog) {
  port.answers.push_back(MsgAnswer::Yes); // the warning on showing
  ElementCornerDialog d(s, prompter, 0, nullptr);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  Type(d, 2, 1, QStringLiteral("120"));
  d.MSFlexGrid1->setCurrentCell(3, 2);
  ASSERT_FALSE(d.TxtGrid->isHidden());
  const QString old = d.MSFlexGrid1->item(3, 2)->text();
  d.TxtGrid->setText(QStringLiteral("555"));
  QTest::keyClick(d.TxtGrid, Qt::Key_Escape);
  EXPECT_TRUE(d.TxtGrid->isHidden());
  EXPECT_TRUE(d.isVisible()) << "Escape in the box does not cancel the dialog";
  EXPECT_EQ(d.MSFlexGrid1->item(3, 2)->text(), old);
  EXPECT_EQ(d.MSFlexGrid1->item(2, 1)->text(), QStringLiteral("120"));
  QTest::qWait(20);
  EXPECT_EQ(d.MSFlexGrid1->item(3, 2)->text(), old) << "the focus loss commits nothing";
  // A click on the cell opens the box again with the cell's value.
  QTest::mouseClick(d.MSFlexGrid1->viewport(), Qt::LeftButton, {},
                    d.MSFlexGrid1->visualRect(d.MSFlexGrid1->model()->index(3, 2)).center());
  EXPECT_FALSE(d.TxtGrid->isHidden());
  EXPECT_EQ(d.TxtGrid->text(), old);
  d.OKButton->click();
  EXPECT_EQ(El(0).Corner[2].X, 120);
  EXPECT_EQ(QString::number(El(0).Corner[3].Y), old);
}

TEST_F(CornerWindowTest, TheWarningIsAskedOnceAndNoCancels) {
  {
    port.answers.push_back(MsgAnswer::Yes);
    ElementCornerDialog d(s, prompter, 0, nullptr);
    d.show();
    QTest::qWait(20);
    d.hide();
    d.show(); // shown again, e.g. after a message box
    QTest::qWait(20);
    EXPECT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(d.isVisible());
    d.reject();
  }
  port.Clear();
  const Records before = Take(s);
  ElementCornerDialog d(s, prompter, 0, nullptr);
  Type(d, 2, 1, QStringLiteral("130"));
  port.answers.push_back(MsgAnswer::No);
  d.show();
  QTest::qWait(20);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(Take(s), before);
}

// ---- Layer thickness --------------------------------------------------------------------

TEST_F(WindowTest, LayerThicknessChangesOnOkAndYesOnly) {
  struct Case {
    Ending ending;
    MsgAnswer answer;
    bool changes;
  };
  const Case cases[] = {{Ending::Ok, MsgAnswer::Yes, true},
                        {Ending::Ok, MsgAnswer::No, false},
                        {Ending::Cancel, MsgAnswer::Yes, false},
                        {Ending::Close, MsgAnswer::Yes, false}};
  for (const Case &c : cases) {
    SetUp();
    const Records before = Take(s);
    LayerThicknessDialog d(s, prompter, QLatin1Char(','), nullptr);
    EXPECT_EQ(d.lblLaag[4]->text().toStdString(), s.Program.Lang.Label[176] + "  10 [mm]");
    d.SldRedim->setValue(150);
    EXPECT_EQ(d.lblLaag[3]->text(), QStringLiteral("150 %"));
    port.answers.push_back(c.answer);
    End(d, c.ending);
    EXPECT_EQ(d.Changed(), c.changes);
    if (c.changes) {
      EXPECT_EQ(El(0).Corner[0].Y, 150);
      EXPECT_EQ(El(2).Corner[1].Y, 150);
      EXPECT_TRUE(s.Program.ProductChanged);
    } else {
      EXPECT_EQ(Take(s), before) << Name(c.ending);
    }
  }
  // The thickness with the regional decimal mark.
  LayerThicknessDialog d(s, prompter, QLatin1Char(','), nullptr);
  El(1).Corner[0].Y = 105;
  LayerThicknessDialog lean(s, prompter, QLatin1Char(','), nullptr);
  EXPECT_EQ(lean.lblLaag[4]->text().toStdString(), s.Program.Lang.Label[176] + "  10,5 [mm]");
}

TEST_F(WindowTest, LayerThicknessGrowsTheTopLayerAndRefusesAnEmptyOneStayingOpen) {
  // The highest layer (10..20 mm): its top face rises, no other layer moves.
  s.Doc.Product.ActiveLayerNr = 3;
  {
    LayerThicknessDialog d(s, prompter, QLatin1Char('.'), nullptr);
    d.SldRedim->setValue(150);
    port.answers.push_back(MsgAnswer::Yes);
    End(d, Ending::Ok);
    EXPECT_TRUE(d.Changed());
    EXPECT_EQ(s.Doc.Product.Ylen, 350);
  }
  SetUp();
  s.Doc.Product.ActiveLayerNr = 7; // no element in it
  const Records before = Take(s);
  LayerThicknessDialog d(s, prompter, QLatin1Char('.'), nullptr);
  d.show();
  d.SldRedim->setValue(150);
  const std::size_t shown = port.messages.size();
  d.OKButton->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(port.messages.size(), shown + 1);
  EXPECT_EQ(port.messages.back().buttons, MsgButtons::Ok);
  EXPECT_EQ(Take(s), before);
  // At 100 % OK closes without a question.
  d.SldRedim->setValue(100);
  d.OKButton->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(port.messages.size(), shown + 1);
}

// ---- Scaling ----------------------------------------------------------------------------

TEST_F(WindowTest, ScalingAndTheCalculationScaleAreStoredOnOkOnly) {
  struct Case {
    Ending ending;
    MsgAnswer answer;
    bool geometry;
    bool scale;
  };
  const Case cases[] = {{Ending::Ok, MsgAnswer::Yes, true, true},
                        {Ending::Ok, MsgAnswer::No, false, true},
                        {Ending::Cancel, MsgAnswer::Yes, false, false},
                        {Ending::Close, MsgAnswer::Yes, false, false}};
  for (const Case &c : cases) {
    SetUp();
    s.Doc.ScaleFactor = -1;
    const Records before = Take(s);
    ProductScalingDialog d(s, prompter, nullptr);
    EXPECT_TRUE(d.OptFactor->isChecked());
    d.SldRedim[0]->setValue(50);
    d.Sldprod->setValue(250);
    EXPECT_EQ(d.lblRedim[16]->text(), QStringLiteral(" 250 %"));
    EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, -1) << "nothing before OK";
    EXPECT_FALSE(s.Program.ProductChanged);
    port.answers.push_back(c.answer);
    End(d, c.ending);
    EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, c.scale ? -2.5f : -1.0f) << Name(c.ending);
    EXPECT_EQ(El(1).Corner[2].X, c.geometry ? 100 : 200) << Name(c.ending);
    if (!c.scale)
      EXPECT_EQ(Take(s), before) << Name(c.ending);
    else
      EXPECT_TRUE(s.Program.ProductChanged);
  }
}

TEST_F(WindowTest, ScalingOpensInTheStoredModeAndRefusesAnOverflow) {
  // A fixed weight of 0: weight mode with ".0".
  s.Doc.ScaleFactor = 0;
  ProductScalingDialog fixed(s, prompter, nullptr);
  EXPECT_TRUE(fixed.OptVast->isChecked());
  EXPECT_EQ(fixed.TxtRedim->text(), QStringLiteral(".0"));
  EXPECT_FALSE(fixed.Sldprod->isEnabled());
  // OK without a change keeps the stored weight and sets no flag (the six 1 cm3 elements weigh
  // some 6 g, and the calculation takes a fixed weight of 1/15 to 15 times that).
  s.Doc.ScaleFactor = 12.45f;
  ProductScalingDialog kept(s, prompter, nullptr);
  kept.show();
  EXPECT_EQ(kept.TxtRedim->text(), QStringLiteral("12.5"));
  kept.OKButton->click();
  EXPECT_FALSE(kept.isVisible());
  EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, 12.45f);
  EXPECT_FALSE(s.Program.ProductChanged);
  // A typed weight with three decimals beeps and shows the product mass.
  ProductScalingDialog typed(s, prompter, nullptr);
  typed.show();
  typed.TxtRedim->setFocus();
  typed.TxtRedim->selectAll();
  QTest::keyClicks(typed.TxtRedim, QStringLiteral("12.345"));
  typed.TxtRedim_Validate();
  EXPECT_EQ(port.Count("Beep"), 1);
  EXPECT_EQ(typed.TxtRedim->text().toStdString(), MassText(s.Mesh.TotalMass));
  QTest::keyClicks(typed.TxtRedim, QStringLiteral("0"));
  typed.TxtRedim->setText(QStringLiteral("25.5"));
  typed.OKButton->click();
  EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, 25.5f);
  EXPECT_TRUE(s.Program.ProductChanged);
  // A scaling that leaves the 16-bit range: refused, nothing changed, the dialog stays.
  SetUp();
  for (auto &e : s.Doc.Element)
    for (auto &p : e.Corner) p.Y = static_cast<std::int16_t>(p.Y * 50);
  const Records before = Take(s);
  ProductScalingDialog big(s, prompter, nullptr);
  big.show();
  big.SldRedim[1]->setValue(500);
  big.Sldprod->setValue(300);
  big.OKButton->click();
  EXPECT_TRUE(big.isVisible());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(Take(s), before);
}

// OK stores only a calculation scale the product's reader takes again: the product mass shown in
// the weight box of a product modelled at more than 1000 kg is refused with the range, before
// the geometry is asked about, and the dialog stays open with nothing changed.
TEST_F(WindowTest, ScalingRefusesAWeightTheProductCouldNotBeOpenedWith) {
  s.Doc.ScaleFactor = -1;
  s.Mesh.TotalMass = 10529167.0f;
  const Records before = Take(s);
  ProductScalingDialog d(s, prompter, nullptr);
  d.show();
  EXPECT_EQ(d.TxtRedim->text(), QStringLiteral("10529167.0"));
  d.SldRedim[0]->setValue(50);
  d.OptVast->click();
  d.OKButton->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[47] + " " + ScaleFactorRange());
  EXPECT_EQ(port.messages[0].buttons, MsgButtons::Ok) << "no question about the geometry";
  EXPECT_EQ(Take(s), before);
  EXPECT_FALSE(s.Program.ProductChanged);
  // A weight the reader takes is stored.
  d.TxtRedim->setFocus();
  d.TxtRedim->selectAll();
  QTest::keyClicks(d.TxtRedim, QStringLiteral("50"));
  port.answers.push_back(MsgAnswer::No);
  d.OKButton->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, 50.0f);
  EXPECT_TRUE(s.Program.ProductChanged);
}

// OK stores no fixed weight the calculation would refuse for the product as OK leaves it: the
// reason names the weight and the range, the dialog stays open and nothing changes, also when
// the geometry question was answered.
TEST_F(WindowTest, ScalingRefusesAFixedWeightTheCalculationWouldRefuse) {
  s.Doc.ScaleFactor = -1;
  const Records before = Take(s);
  ProductScalingDialog d(s, prompter, nullptr);
  d.show();
  d.OptVast->click();
  d.TxtRedim->setFocus();
  d.TxtRedim->selectAll();
  QTest::keyClicks(d.TxtRedim, QStringLiteral("0"));
  d.OKButton->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(port.messages.size(), 1u);
  const std::string refusal = port.messages[0].text;
  EXPECT_EQ(refusal.rfind("Het vaste productgewicht van 0 g ligt buiten wat de berekening voor "
                          "dit product aanneemt: ",
                          0),
            0u)
      << refusal;
  EXPECT_EQ(Take(s), before);
  EXPECT_FALSE(s.Program.ProductChanged);
  // 50 g fits the six elements of some 6 g, not the tenth of them that X at 10 % leaves.
  d.TxtRedim->selectAll();
  QTest::keyClicks(d.TxtRedim, QStringLiteral("50"));
  d.SldRedim[0]->setValue(10);
  port.answers.push_back(MsgAnswer::Yes);
  d.OKButton->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(port.messages.size(), 3u); // the question, then the refusal
  EXPECT_EQ(port.messages[2].text.rfind("Het vaste productgewicht van 50 g ligt buiten", 0), 0u)
      << port.messages[2].text;
  EXPECT_EQ(Take(s), before);
  // Without the scaling of the geometry it is stored.
  d.SldRedim[0]->setValue(100);
  d.OKButton->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, 50.0f);
}

// After a refused entry the weight box shows the product mass, and OK takes what the box shows,
// not the weight typed before the refused one.
TEST_F(WindowTest, ScalingTakesTheWeightTheBoxShows) {
  s.Doc.ScaleFactor = 300;
  ProductScalingDialog d(s, prompter, nullptr);
  d.show();
  d.TxtRedim->setFocus();
  d.TxtRedim->selectAll();
  QTest::keyClicks(d.TxtRedim, QStringLiteral("500"));
  d.TxtRedim_Validate();
  d.TxtRedim->selectAll();
  QTest::keyClicks(d.TxtRedim, QStringLiteral("5x"));
  d.TxtRedim_Validate();
  EXPECT_EQ(d.TxtRedim->text().toStdString(), MassText(s.Mesh.TotalMass));
  d.OKButton->click();
  EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, std::stof(MassText(s.Mesh.TotalMass)));
}

// A weight refused as OK is clicked, without leaving the box first: the dialog stays with the
// reason and the box shows the product mass; nothing is stored until OK is clicked again.
TEST_F(WindowTest, ScalingKeepsTheDialogForAWeightRefusedAtOk) {
  struct Case {
    const char *typed;
    int message; // the reason's first words
  };
  const Case cases[] = {{"2000000", 47}, {"1000000.5", 47}, {"12.345", 161}, {"5x", 66}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    s.Doc.ScaleFactor = 300;
    const Records before = Take(s);
    ProductScalingDialog d(s, prompter, nullptr);
    d.show();
    d.TxtRedim->setFocus();
    d.TxtRedim->selectAll();
    QTest::keyClicks(d.TxtRedim, QString::fromLatin1(c.typed));
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(port.Count("Beep"), 1);
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string lead = c.message == 161 ? FillIn(s.Program.Lang.Message[161], {"2"})
                                              : s.Program.Lang.Message[c.message];
    EXPECT_EQ(port.messages[0].text.rfind(lead, 0), 0u) << port.messages[0].text;
    // The range named is the one the dialog takes for this product.
    EXPECT_NE(port.messages[0].text.find(FixedWeightRangeText(s, 100, 100, 100)), std::string::npos)
        << port.messages[0].text;
    EXPECT_EQ(d.TxtRedim->text().toStdString(), MassText(s.Mesh.TotalMass));
    EXPECT_EQ(Take(s), before);
    EXPECT_FALSE(s.Program.ProductChanged);
    // OK again takes what the box now shows.
    d.OKButton->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, std::stof(MassText(s.Mesh.TotalMass)));
  }
}

// A weight the box refuses names, in each language, the weights the dialog takes for the
// product as the geometry sliders leave it: a weight at either end of that range is stored.
class ScalingRangeTest : public ::testing::TestWithParam<int> {
protected:
  DialogWorld world{"KORkel", GetParam()};
  AppState &s = world.state;
  RecordingWindows &port = world.port;
  RolePrompter prompter{port};
  void SetUp() override {
    BuildDialogProduct(s);
    s.Doc.ScaleFactor = -1;
    port.Clear();
  }
  // The text the box's refusal shows for `typed`, with geometry slider X at `x` per cent.
  std::string Refusal(const std::string &typed, int x) {
    port.Clear();
    ProductScalingDialog d(s, prompter, nullptr);
    d.show();
    d.SldRedim[0]->setValue(x);
    d.OptVast->click();
    d.TxtRedim->setFocus();
    d.TxtRedim->selectAll();
    QTest::keyClicks(d.TxtRedim, QString::fromStdString(typed));
    EXPECT_FALSE(d.TxtRedim_Validate()) << typed;
    return port.messages.empty() ? std::string() : port.messages.back().text;
  }
};

TEST_P(ScalingRangeTest, ARefusedWeightNamesTheWeightsTheDialogTakes) {
  const double model = EngineModelWeight(s, s.Mesh.EleVolume);
  const std::optional<WeightRange> taken = TakenWeightRange(model);
  ASSERT_TRUE(taken);
  const std::string range = FixedWeightRangeText(s, 100, 100, 100);
  EXPECT_EQ(range,
            LimitValueText(s, taken->least, 2) + " - " + LimitValueText(s, taken->most, 2) + " g");
  EXPECT_EQ(range.find("1000000"), std::string::npos);
  const auto &m = s.Program.Lang.Message;
  struct Case {
    std::string typed;
    std::string lead;
  };
  const char mark = LanguageDecimalMark(GetParam());
  const std::string otherMark = mark == ',' ? "." : ",";
  const Case cases[] = {
      {"2000000", m[47]},
      {std::string("12") + mark + "345", FillIn(m[161], {"2"})},
      {"5x", m[66]},
      {"1" + otherMark + "000" + otherMark + "5", m[66]},
  };
  for (const Case &c : cases) EXPECT_EQ(Refusal(c.typed, 100), c.lead + " " + range) << c.typed;
  // With the product halved along X, the range of the halved product.
  const std::string halved = FixedWeightRangeText(s, 50, 100, 100);
  EXPECT_NE(halved, range);
  EXPECT_EQ(Refusal("2000000", 50), m[47] + " " + halved);
  // The ends of the range named are stored.
  for (const double weight : {taken->least, taken->most}) {
    SCOPED_TRACE(weight);
    port.Clear();
    ProductScalingDialog d(s, prompter, nullptr);
    d.show();
    d.OptVast->click();
    d.TxtRedim->setFocus();
    d.TxtRedim->selectAll();
    QTest::keyClicks(d.TxtRedim, QString::fromStdString(LimitValueText(s, weight, 2)));
    d.OKButton->click();
    EXPECT_FALSE(d.isVisible()) << (port.messages.empty() ? "" : port.messages.back().text);
    EXPECT_FLOAT_EQ(s.Doc.ScaleFactor, static_cast<float>(weight));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScalingRangeTest, ::testing::Values(1, 2));

TEST_F(WindowTest, ScalingShowsTheWholeProductOfASymmetricModel) {
  s.Doc.CircSym = 90;
  ProductScalingDialog d(s, prompter, nullptr);
  d.show();
  EXPECT_TRUE(d.lblRedim[19]->isVisible());
  EXPECT_EQ(d.lblRedim[19]->text().toStdString(), MassText(s.Mesh.TotalMass * 4) + " [g]");
  // A product without mass shows nothing divided by it.
  s.Mesh.TotalMass = 0;
  ProductScalingDialog empty(s, prompter, nullptr);
  EXPECT_EQ(empty.lblRedim[11]->text(), QStringLiteral(".0 [g]"));
  EXPECT_EQ(empty.lblRedim[19]->text(), QStringLiteral(".0 [g]"));
  s.Doc.CircSym = 0;
  ProductScalingDialog flat(s, prompter, nullptr);
  flat.show();
  EXPECT_FALSE(flat.lblRedim[19]->isVisible());
  EXPECT_FALSE(flat.lblRedim[20]->isVisible());
}

// ---- Jar filling ------------------------------------------------------------------------

TEST_F(WindowTest, FillingBoxesRefuseOutOfRangeAndOkStores) {
  s.Program.Edition = std::string(kMopkel);
  s.Doc.VulTemp = 80;
  s.Doc.Pkop = 1;
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    const Records before = Take(s);
    port.Clear();
    JarFillingDialog d(s, prompter, nullptr);
    d.TxtMop[0]->setText(QStringLiteral("101"));
    EXPECT_FALSE(d.TxtMop_Validate(0));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[47] + " 0- 100 dgC");
    EXPECT_EQ(d.TxtMop[0]->text(), QStringLiteral("80"));
    d.TxtMop[3]->setText(QStringLiteral("10.5"));
    EXPECT_FALSE(d.TxtMop_Validate(3));
    EXPECT_EQ(port.messages.back().text, s.Program.Lang.Message[47] + " 0 - 10 bara  ");
    d.TxtMop[0]->setText(QStringLiteral("100"));
    d.TxtMop[3]->setText(QStringLiteral("1.5"));
    d.TxtMop[4]->setText(QStringLiteral("50"));
    End(d, e);
    if (e == Ending::Ok) {
      EXPECT_FLOAT_EQ(s.Doc.VulTemp, 100);
      EXPECT_FLOAT_EQ(s.Doc.Pkop, 1.5f);
      EXPECT_FLOAT_EQ(s.Doc.Vkop, 50);
      EXPECT_FLOAT_EQ(s.Doc.Product.Component[1].BeginTemp, 100);
      EXPECT_TRUE(s.Program.ProductChanged);
    } else {
      EXPECT_EQ(Take(s), before) << Name(e);
    }
    s.Doc.VulTemp = 80;
    s.Doc.Pkop = 1;
  }
}

TEST_F(WindowTest, FillingOkWithARefusedBoxStaysOpen) {
  s.Doc.Vkop = 5; // a stored headspace its box takes
  JarFillingDialog d(s, prompter, nullptr);
  d.show();
  d.TxtMop[4]->setText(QStringLiteral("50.5"));
  d.OKButton->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(port.messages.size(), 1u);
  d.OKButton->click(); // the box holds the stored value again
  EXPECT_FALSE(d.isVisible());
}

// A click on OK from a box with a refused entry: the box's check runs once, before OK's own
// (one warning, not a second one from the leave check queued behind the click), and the dialog
// stays open with the stored value.
TEST_F(WindowTest, FillingOkClickedFromARefusedBoxWarnsOnce) {
  s.Doc.VulTemp = 80;
  s.Doc.Vkop = 5; // a stored headspace its box takes
  JarFillingDialog d(s, prompter, nullptr);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  QTest::mouseClick(d.TxtMop[0], Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.TxtMop[0]->hasFocus(); }));
  d.TxtMop[0]->selectAll();
  QTest::keyClicks(d.TxtMop[0], QStringLiteral("101"));
  QTest::mouseClick(d.OKButton, Qt::LeftButton);
  QTest::qWait(50); // a leave check still queued would run now
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[47] + " 0- 100 dgC");
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.TxtMop[0]->text(), QStringLiteral("80"));
  QTest::mouseClick(d.OKButton, Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_EQ(d.result(), int(QDialog::Accepted));
  EXPECT_EQ(port.messages.size(), 1u);
}

// The boxes typed in Dutch take the comma as the decimal mark, and the point as well; in English
// a comma makes no number.
TEST_F(WindowTest, FillingBoxesTakeTheLanguagesDecimalMark) {
  s.Program.Edition = std::string(kMopkel);
  struct Case {
    int language;
    const char *pressure;
    const char *volume;
    int message; // 0: accepted
  };
  const Case cases[] = {
      {1, "0,75", "12,5", 0},  {1, "0.75", "12.5", 0},  {2, "0.75", "12.5", 0},
      {2, "0,75", "12.5", 66}, {1, "10,5", "12,5", 47},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + c.pressure);
    s.Program.Language = c.language;
    s.Doc.Pkop = 1;
    s.Doc.Vkop = 10;
    port.Clear();
    JarFillingDialog d(s, prompter, nullptr);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    for (const auto &[box, text] : {std::pair{4, c.volume}, std::pair{3, c.pressure}}) {
      QLineEdit *edit = d.TxtMop[static_cast<std::size_t>(box)];
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
    QTest::qWait(20);
    if (c.message == 0) {
      EXPECT_TRUE(port.messages.empty()) << port.messages[0].text;
      EXPECT_EQ(d.result(), int(QDialog::Accepted));
      EXPECT_FLOAT_EQ(s.Doc.Pkop, 0.75f);
      EXPECT_FLOAT_EQ(s.Doc.Vkop, 12.5f);
    } else {
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[c.message] + " 0 - 10 bara  ");
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(d.TxtMop[3]->text(), QStringLiteral("1"));
      EXPECT_FLOAT_EQ(s.Doc.Pkop, 1);
    }
  }
}

// ---- Monitor points ---------------------------------------------------------------------

TEST_F(WindowTest, MonitorPointsAreStoredOnOkAndTheLayerComesBack) {
  s.Doc.MonT[1] = 2;
  El(2).MonTFlag = "y";
  s.Doc.Product.ActiveLayerNr = 2;
  BuildLayerShapes(s);
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    const Records before = Take(s);
    MonitorPointsDialog d(s, prompter, std::nullopt, nullptr);
    EXPECT_EQ(d.Slider1->value(), 2);
    d.ShowLayer(3);
    EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 3);
    d.MSFlexGrid1->setCurrentCell(1, 1);
    d.PickElement(5, 50, 50);
    EXPECT_EQ(d.MSFlexGrid1->item(1, 1)->text(), QStringLiteral(" 5"));
    EXPECT_EQ(d.MSFlexGrid1->item(1, 2)->text(), QStringLiteral("MT5"));
    d.MSFlexGrid1->setCurrentCell(0, 3);
    d.PickElement(4, 50, 50);
    EXPECT_EQ(d.MSFlexGrid1->item(0, 4)->text(), QStringLiteral("MX4"));
    // The marks: element 5 of the temperature list crossed, 4 of the second list hatched.
    d.RefreshMonitorMarks();
    int crossed = 0, hatched = 0;
    for (int k = 0; k < d.TChart5->seriesCount(); ++k)
      for (int p = 0; p < d.TChart5->mapSeries(k)->count(); ++p) {
        crossed += d.TChart5->mapSeries(k)->polygonFill(p) == FillStyle::DiagCross;
        hatched += d.TChart5->mapSeries(k)->polygonFill(p) == FillStyle::BDiagonal;
      }
    EXPECT_EQ(crossed, 1);
    EXPECT_EQ(hatched, 1);
    End(d, e);
    EXPECT_EQ(s.Doc.Product.ActiveLayerNr, 2) << Name(e);
    if (e == Ending::Ok) {
      EXPECT_EQ(s.Doc.MonT[2], 5);
      EXPECT_EQ(s.Doc.MonTn[2], "MT5");
      EXPECT_EQ(s.Doc.MonX[1], 4);
      EXPECT_EQ(El(5).MonTFlag.str(), "y");
      EXPECT_TRUE(s.Program.ProductChanged);
      s.Doc.MonT = before.monT; // back for the next ending
      s.Doc.MonX = before.monX;
      s.Doc.MonTn = before.monTn;
      s.Doc.MonXn = before.monXn;
      s.Doc.Element = before.elements;
      s.Program.ProductChanged = false;
      s.Program.ResultsFinal = true;
    } else {
      EXPECT_EQ(Take(s), before) << Name(e);
    }
  }
}

TEST_F(WindowTest, MonitorNamesAreTypedUpToTenCharacters) {
  MonitorPointsDialog d(s, prompter, std::nullopt, nullptr);
  d.MSFlexGrid1->setCurrentCell(0, 2);
  d.MSFlexGrid1->item(0, 2)->setText(QString());
  for (const char *k : {"K", "e", "r", "n", "1", "2", "3", "4", "5", "6", "7"})
    d.GridKey(0, QString::fromLatin1(k));
  EXPECT_EQ(d.MSFlexGrid1->item(0, 2)->text(), QStringLiteral("Kern123456"));
  d.GridKey(Qt::Key_Backspace, QString());
  EXPECT_EQ(d.MSFlexGrid1->item(0, 2)->text(), QStringLiteral("Kern12345"));
  // Typing in an element column does nothing.
  d.MSFlexGrid1->setCurrentCell(0, 1);
  d.GridKey(0, QStringLiteral("9"));
  EXPECT_EQ(d.MSFlexGrid1->item(0, 1)->text(), QStringLiteral(" 0"));
  // Enter in the last row of the last column only beeps.
  d.MSFlexGrid1->setCurrentCell(9, 2);
  d.GridKey(Qt::Key_Return, QString());
  EXPECT_EQ(d.MSFlexGrid1->currentRow(), 0);
  EXPECT_EQ(d.MSFlexGrid1->currentColumn(), 3);
  d.MSFlexGrid1->setCurrentCell(9, 4);
  d.GridKey(Qt::Key_Return, QString());
  EXPECT_EQ(port.Count("Beep"), 1);
}

TEST_F(WindowTest, JarMonitorPointsCarryTheirPosition) {
  s.Program.Edition = std::string(kMopkel);
  s.Doc.CircSym = 30;
  MonitorPointsDialog d(s, prompter, std::nullopt, nullptr);
  EXPECT_FALSE(d.Slider1->isVisibleTo(&d));
  EXPECT_EQ(d.MSFlexGrid1->columnCount(), 4);
  EXPECT_EQ(d.MaxX(), 200); // the front faces of the mesh: 200 by 300
  EXPECT_EQ(d.MaxY(), 300);
  d.MSFlexGrid1->setCurrentCell(0, 1);
  d.PickElement(3, 120, 0);
  EXPECT_EQ(d.MSFlexGrid1->item(0, 3)->text(), QStringLiteral("R12D30"));
  d.MSFlexGrid1->setCurrentCell(1, 1);
  d.PickElement(1, 250, 0);
  EXPECT_EQ(d.MSFlexGrid1->item(1, 3)->text(), QStringLiteral("R??D30"));
  d.ShowPosition(120, 100);
  EXPECT_EQ(d.lblXval->text(), QStringLiteral("Afstand kern: 12 mm"));
  EXPECT_EQ(d.LblYval->text(), QStringLiteral("Afstand deksel: 20 mm"));
  d.OKButton->click();
  EXPECT_EQ(s.Doc.MonX[1], 3);
  EXPECT_EQ(s.Doc.MonXn[1], "R12D30");
  EXPECT_EQ(s.Doc.MonTn[1], "MT3");
}

// ---- Component chooser ------------------------------------------------------------------

TEST_F(WindowTest, ChooserTemperatureBoxAndItsEndings) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    SetUp();
    s.Doc.ComponentProps[1].BEGINTEMP = 7.6f;
    const Records before = Take(s);
    ComponentChooser d(s, prompter, EditScope::Element, 10, nullptr);
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("8"));
    EXPECT_EQ(d.windowTitle().toStdString(),
              s.Program.Lang.Caption[3] + " " + s.Program.Lang.Menu[36]);
    d.show();
    d.txtCompTemp->setFocus();
    d.txtCompTemp->selectAll();
    QTest::keyClicks(d.txtCompTemp, QStringLiteral("12.5"));
    EXPECT_EQ(d.NewTemperature(), 12);
    // A refused key is said with its reason (a third decimal) and the range, and leaves the box as
    // it was before that key.
    QTest::keyClicks(d.txtCompTemp, QStringLiteral("55"));
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("12.55"));
    EXPECT_EQ(d.NewTemperature(), 13);
    EXPECT_EQ(port.Count("Beep"), 1);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text,
              FillIn(s.Program.Lang.Message[161], {"2"}) + " -32768 / 32767 dgC");
    d.txtCompTemp->selectAll();
    QTest::keyClick(d.txtCompTemp, Qt::Key_Backspace); // an empty box is refused too
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("12.55"));
    d.txtCompTemp->setCursorPosition(0);
    QTest::keyClicks(d.txtCompTemp, QStringLiteral("-"));
    QTest::keyClick(d.txtCompTemp, Qt::Key_End);
    for (int i = 0; i < 4; ++i) QTest::keyClick(d.txtCompTemp, Qt::Key_Backspace);
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("-1"));
    QTest::keyClick(d.txtCompTemp, Qt::Key_Backspace);
    QTest::keyClicks(d.txtCompTemp, QStringLiteral("3"));
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("-3"));
    // The row of code 10.
    for (int r = 0; r < d.MSFlexGrid1->rowCount(); ++r)
      if (d.MSFlexGrid1->item(r, 0)->text() == QStringLiteral("10"))
        d.MSFlexGrid1->setCurrentCell(r, 0);
    End(d, e);
    if (e == Ending::Ok) {
      EXPECT_EQ(d.ChosenCode(), 10);
      EXPECT_FLOAT_EQ(s.Doc.Product.Component[1].BeginTemp, -3);
      EXPECT_EQ(s.Doc.NComponents, 1);
    } else {
      EXPECT_EQ(Take(s), before) << Name(e);
    }
    port.Clear();
  }
  // OK without a click takes the row of the component the chooser starts from, whose
  // temperature the box shows; without that component in the table, the first row. Only
  // columns 0, 2, 3 and 4 show.
  ComponentChooser own(s, prompter, EditScope::Product, 10, nullptr);
  for (int c = 0; c < own.MSFlexGrid1->columnCount(); ++c)
    EXPECT_EQ(own.MSFlexGrid1->isColumnHidden(c), !(c == 0 || c == 2 || c == 3 || c == 4)) << c;
  own.OKButton->click();
  EXPECT_EQ(own.ChosenCode(), 10);
  ComponentChooser first(s, prompter, EditScope::Product, 31999, nullptr);
  first.OKButton->click();
  EXPECT_EQ(QString::number(first.ChosenCode()), first.MSFlexGrid1->item(0, 0)->text());
}

// In a jar the filling values set the begin temperatures: the chooser's box shows the filling
// value of the component of the row chosen (the jar temperature for the jar), takes no key, and
// says that the filling dialog sets it; OK gives the chosen component that value.
TEST(JarChooserWindowTest, TheBoxShowsTheFillingValueAndTakesNoOther) {
  for (const char *edition : {"MOPkel", "VELNAkel"}) {
    SCOPED_TRACE(edition);
    DialogWorld world{edition, 2};
    AppState &s = world.state;
    RolePrompter prompter{world.port};
    LayeredMesh m;
    m.layers = 2;
    m.component = 12; // tomato sauce
    BuildLayeredMesh(s, m);
    s.Doc.Element[2].Component = s.Doc.Element[3].Component = kJarComponentCode;
    Wijzig_ComponentArray(s);
    s.Doc.VulTemp = 82.5f;
    s.Doc.PotTemp = 60;
    FollowFillingValues(s);

    ComponentChooser d(s, prompter, EditScope::Layer, 12, nullptr);
    d.show();
    const LanguageTables &t = s.Program.Lang;
    EXPECT_EQ(d.Label2->text().toStdString(), t.Label[191] + " " + t.Menu[39] + " " + t.Menu[35]);
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("82.5"));
    EXPECT_TRUE(d.txtCompTemp->isReadOnly());
    d.txtCompTemp->setFocus();
    d.txtCompTemp->selectAll();
    QTest::keyClicks(d.txtCompTemp, QStringLiteral("65"));
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("82.5"));
    const auto rowOf = [&](int code) {
      for (int r = 0; r < d.MSFlexGrid1->rowCount(); ++r)
        if (d.MSFlexGrid1->item(r, 0)->text() == QString::number(code)) return r;
      return -1;
    };
    d.MSFlexGrid1->setCurrentCell(rowOf(kJarComponentCode), 0);
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("60"));
    d.MSFlexGrid1->setCurrentCell(rowOf(19), 0); // lean beef, new to the product
    EXPECT_EQ(d.txtCompTemp->text(), QStringLiteral("82.5"));
    d.OKButton->click();
    EXPECT_EQ(d.ChosenCode(), 19);
    const int slot = ComponentSlotOfCode(s.Doc.Product, 19);
    ASSERT_GT(slot, 0);
    EXPECT_FLOAT_EQ(s.Doc.Product.Component[static_cast<std::size_t>(slot)].BeginTemp, 82.5f);
    EXPECT_FLOAT_EQ(s.Doc.ComponentProps[static_cast<std::size_t>(slot)].BEGINTEMP, 82.5f);
    EXPECT_EQ(world.port.Count("Beep"), 0);
  }
}

// The chooser as the layer's and the product's component commands show it, typed into in
// Dutch: the box shows the begin temperature of the row clicked until the user types, the
// typed one is the chosen component's, and a component the product keeps keeps its own.
TEST_F(WindowTest, TheTemperatureTypedInTheChooserIsTheChosenComponentsOnEveryScope) {
  struct Case {
    PopupCommand command;
    const char *typed;
    float pork;                     // begin temperature of the chosen pork
    std::optional<float> beefStays; // that of the beef left on other layers
  };
  for (const Case &c : {Case{PopupCommand::LayComp, "20", 20, 35},
                        Case{PopupCommand::ProdComp, "4,5", 4, std::nullopt}}) {
    SCOPED_TRACE(c.typed);
    SetUp();
    s.Doc.Product.Component[1].BeginTemp = s.Doc.ComponentProps[1].BEGINTEMP = 35;
    s.Mesh.ActiveElementNr = 0; // in layer 1
    EditValues values;
    values.OldComponentCode = values.NewComponentCode = 10; // the product command's preset
    ProductDialogWindows dialogs(s, prompter, nullptr, {});
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto *d = qobject_cast<ComponentChooser *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      shown = true;
      EXPECT_EQ(d->txtCompTemp->text(), QStringLiteral("35")) << "beef's own";
      int pork = -1;
      for (int r = 0; r < d->MSFlexGrid1->rowCount(); ++r)
        if (d->MSFlexGrid1->item(r, 0)->text() == QStringLiteral("13")) pork = r;
      ASSERT_GE(pork, 0);
      QTableWidgetItem *name = d->MSFlexGrid1->item(pork, 2);
      d->MSFlexGrid1->scrollToItem(name);
      QTest::mouseClick(d->MSFlexGrid1->viewport(), Qt::LeftButton, {},
                        d->MSFlexGrid1->visualItemRect(name).center());
      EXPECT_EQ(d->MSFlexGrid1->currentRow(), pork);
      EXPECT_EQ(d->txtCompTemp->text(), QStringLiteral("7")) << "the database's for pork";
      d->txtCompTemp->selectAll();
      QTest::keyClicks(d->txtCompTemp, QString::fromLatin1(c.typed));
      EXPECT_EQ(d->txtCompTemp->text(), QString::fromLatin1(c.typed));
      d->OKButton->click();
    });
    ASSERT_TRUE(RunPopupCommand(s, dialogs, values, c.command, true));
    EXPECT_TRUE(shown);
    EXPECT_EQ(values.NewComponentCode, 13);
    EXPECT_EQ(El(0).Component, 13);
    const int porkSlot = ComponentSlotOfCode(s.Doc.Product, 13);
    ASSERT_GT(porkSlot, 0);
    EXPECT_FLOAT_EQ(s.Doc.Product.Component[static_cast<std::size_t>(porkSlot)].BeginTemp, c.pork);
    EXPECT_FLOAT_EQ(s.Doc.ComponentProps[static_cast<std::size_t>(porkSlot)].BEGINTEMP, c.pork);
    const int beefSlot = ComponentSlotOfCode(s.Doc.Product, 10);
    EXPECT_EQ(beefSlot > 0, c.beefStays.has_value());
    if (c.beefStays) {
      EXPECT_FLOAT_EQ(s.Doc.Product.Component[static_cast<std::size_t>(beefSlot)].BeginTemp,
                      *c.beefStays);
      EXPECT_FLOAT_EQ(s.Mesh.EleStartTemp[2], *c.beefStays) << "layer 2 untouched";
    }
    EXPECT_FLOAT_EQ(s.Mesh.EleStartTemp[0], c.pork);
  }
}

// Every shown column of the chooser and of the database editor is at least as wide as its
// designed width, and wide enough to show its heading and each of its values whole (the
// density's long values and its heading, for one); the chooser's grid needs no scroll bar to
// the side.
TEST_F(WindowTest, ComponentGridsShowHeadingsAndValuesWhole) {
  ComponentChooser chooser(s, prompter, EditScope::Product, 10, nullptr);
  ComponentDatabaseEditor editor(s, prompter, nullptr);
  struct Case {
    const char *name;
    QTableWidget *grid;
    std::map<int, int> designed; // column: width in twips
  };
  for (const Case &c :
       {Case{"chooser", chooser.MSFlexGrid1, {{0, 700}, {2, 4500}, {3, 910}, {4, 910}}},
        Case{"editor", editor.DBCompGrid, {{1, 2400}, {2, 3000}}}}) {
    QTableWidget *g = c.grid;
    ASSERT_GT(g->rowCount(), 0) << c.name;
    const QFontMetrics cells(g->font());
    const QFontMetrics heads(g->horizontalHeader()->font());
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int col = 0; col < g->columnCount(); ++col) {
      if (g->isColumnHidden(col)) continue;
      const int width = g->columnWidth(col);
      if (c.designed.count(col)) {
        EXPECT_GE(width, caldon::Px(c.designed.at(col))) << c.name << col;
      }
      const QString head = g->horizontalHeaderItem(col)->text();
      EXPECT_GE(width, heads.horizontalAdvance(head) + margin)
          << c.name << " " << head.toStdString();
      for (int r = 0; r < g->rowCount(); ++r) {
        const QString value = g->item(r, col)->text();
        EXPECT_GE(width, cells.horizontalAdvance(value) + margin)
            << c.name << " " << head.toStdString() << " " << value.toStdString();
      }
    }
  }
  chooser.show();
  EXPECT_EQ(chooser.MSFlexGrid1->horizontalScrollBar()->maximum(), 0);
}

// ---- Help ---------------------------------------------------------------------------------

// F1 in a dialog that has a help topic shows that topic in a help window of the dialog, from
// whichever of its controls has the focus.
TEST_F(WindowTest, FOneShowsTheHelpTopicOfTheDialog) {
  QTemporaryDir help;
  ASSERT_TRUE(help.isValid());
  for (int topic : {18, 31, 37, 39, 43, 46, 57, 68}) {
    QFile page(HelpTopicFile(help.path(), topic));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<html><body>%1</body></html>").arg(topic).toUtf8());
  }
  s.Paths.HelpFile = help.path().toStdString() + "/";
  ViewShift shift;
  struct Case {
    const char *name;
    int topic;
    std::function<std::unique_ptr<QDialog>()> make;
  };
  const Case cases[] = {
      {"component chooser", 68,
       [&] { return std::make_unique<ComponentChooser>(s, prompter, EditScope::Product, 10); }},
      {"component database editor", 31,
       [&] { return std::make_unique<ComponentDatabaseEditor>(s, prompter); }},
      {"element property sheet", 37,
       [&] { return std::make_unique<ElementPropertySheet>(s, prompter, 0, ElementMenuOpener{}); }},
      {"boundary type chooser", 39,
       [&] { return std::make_unique<BoundaryTypeChooser>(s, EditScope::Element, -1); }},
      {"layer thickness", 43,
       [&] { return std::make_unique<LayerThicknessDialog>(s, prompter, QLatin1Char('.')); }},
      {"product scaling", 46, [&] { return std::make_unique<ProductScalingDialog>(s, prompter); }},
      {"monitor points", 57,
       [&] { return std::make_unique<MonitorPointsDialog>(s, prompter, std::nullopt); }},
      {"wireframe window", 18,
       [&] {
         return std::make_unique<WireframeWindow>(s, shift, WireframeWindow::Texts{},
                                                  WireframeWindow::ChartServices{});
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QDialog> d = c.make();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : d.get(), Qt::Key_F1);
    const auto *shown = d->findChild<HelpWindow *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(QFileInfo(shown->currentPage()).fileName().toStdString(),
              "topic-" + std::to_string(c.topic) + ".html");
    d->hide();
  }
}

// ---- Component database editor ------------------------------------------------------------

TEST_F(WindowTest, DatabaseEditsWaitForOk) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    DatabaseCopy copy(s);
    s.Program.ProductChanged = false;
    const double conductivity = ComponentNumber(copy.path, 10, "WRMGELDRST");
    ComponentDatabaseEditor d(s, prompter, nullptr);
    ASSERT_NE(d.Session(), nullptr);
    EXPECT_FALSE(d.DBCompGrid->isColumnHidden(19));
    EXPECT_TRUE(d.DBCompGrid->isColumnHidden(10));
    int row = -1;
    for (int r = 0; r < d.DBCompGrid->rowCount(); ++r)
      if (d.DBCompGrid->item(r, 0)->text() == QStringLiteral("10")) row = r;
    ASSERT_GE(row, 0);
    d.DBCompGrid->item(row, 8)->setText(QStringLiteral("0,7"));
    EXPECT_EQ(port.messages.size(), 1u) << "a comma is refused with the warning";
    EXPECT_NE(d.DBCompGrid->item(row, 8)->text(), QStringLiteral("0,7"));
    // A begin temperature no product can hold is refused with its range.
    const QString beginTemp = d.DBCompGrid->item(row, 19)->text();
    d.DBCompGrid->item(row, 19)->setText(QStringLiteral("40000"));
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[1].text, s.Program.Lang.Message[47] + " -32768 / 32767 dgC");
    EXPECT_EQ(d.DBCompGrid->item(row, 19)->text(), beginTemp);
    d.DBCompGrid->item(row, 8)->setText(QStringLiteral("0.7"));
    EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), conductivity);
    End(d, e);
    EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"),
                     e == Ending::Ok ? 0.7 : conductivity)
        << Name(e);
    EXPECT_EQ(s.Program.ProductChanged, e == Ending::Ok);
    EXPECT_EQ(d.Written(), e == Ending::Ok);
    port.Clear();
  }
  // In maintainer mode every column shows.
  s.Program.MaintainerMode = true;
  ComponentDatabaseEditor all(s, prompter, nullptr);
  for (int c = 0; c < all.DBCompGrid->columnCount(); ++c)
    EXPECT_FALSE(all.DBCompGrid->isColumnHidden(c));
}

TEST_F(WindowTest, DatabaseThatDoesNotOpenIsReported) {
  s.Paths.CompDbasePath = s.Paths.CompDbasePath + ".none";
  s.Paths.Datapath = "/nonexistent/";
  ComponentDatabaseEditor d(s, prompter, nullptr);
  EXPECT_EQ(d.Session(), nullptr);
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[15] + s.Paths.CompDbaseFile + "\r\n" +
                                       s.Program.Lang.Message[72]); // the file is not there
  EXPECT_FALSE(d.DBCompGrid->isVisibleTo(&d));
  d.OKButton->click();
  EXPECT_FALSE(s.Program.ProductChanged);
}

// The data folder changed after start-up (the folder tree copied along) while the lookups still
// read the database they opened then: the editor and the chooser open the new folder's database,
// and a new folder without one is reported, the old folder's database left alone.
TEST_F(WindowTest, AfterADataFolderChangeTheDialogsOpenTheNewFoldersDatabase) {
  DatabaseCopy started(s);
  const std::string lookups = s.Paths.CompDbasePath;
  DatabaseCopy chosen(s); // the new data folder
  s.Paths.CompDbasePath = lookups;
  const double conductivity = ComponentNumber(started.path, 10, "WRMGELDRST");
  ASSERT_EQ(ComponentNumber(chosen.path, 10, "WRMGELDRST"), conductivity);
  ExecSql(chosen.path, "UPDATE Component SET DESCRIPT = 'Alleen in de nieuwe map' WHERE Code = 10");
  {
    ComponentDatabaseEditor d(s, prompter, nullptr);
    ASSERT_NE(d.Session(), nullptr);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(d.LblName[2]->text().toStdString(), FileDateText(chosen.path));
    int row = -1;
    for (int r = 0; r < d.DBCompGrid->rowCount(); ++r)
      if (d.DBCompGrid->item(r, 0)->text() == QStringLiteral("10")) row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(d.DBCompGrid->item(row, 2)->text(), QStringLiteral("Alleen in de nieuwe map"));
    d.DBCompGrid->item(row, 8)->setText(QStringLiteral("0.7"));
    d.OKButton->click();
    EXPECT_TRUE(d.Written());
  }
  EXPECT_DOUBLE_EQ(ComponentNumber(chosen.path, 10, "WRMGELDRST"), 0.7);
  EXPECT_DOUBLE_EQ(ComponentNumber(started.path, 10, "WRMGELDRST"), conductivity);
  {
    ComponentChooser d(s, prompter, EditScope::Product, 10, nullptr);
    EXPECT_TRUE(port.messages.empty());
    bool listed = false;
    for (int r = 0; r < d.MSFlexGrid1->rowCount(); ++r)
      listed =
          listed || d.MSFlexGrid1->item(r, 2)->text() == QStringLiteral("Alleen in de nieuwe map");
    EXPECT_TRUE(listed);
  }

  // A new data folder without the database.
  std::filesystem::remove(chosen.path);
  s.Program.ProductChanged = false;
  {
    ComponentDatabaseEditor d(s, prompter, nullptr);
    EXPECT_EQ(d.Session(), nullptr);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[15] + s.Paths.CompDbaseFile + "\r\n" +
                                         s.Program.Lang.Message[72]);
    d.OKButton->click();
    EXPECT_FALSE(d.Written());
  }
  EXPECT_FALSE(s.Program.ProductChanged);
  EXPECT_DOUBLE_EQ(ComponentNumber(started.path, 10, "WRMGELDRST"), conductivity);
  port.Clear();
  {
    ComponentChooser d(s, prompter, EditScope::Product, 10, nullptr);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, s.Program.Lang.Message[15] + s.Paths.CompDbaseFile + "\r\n" +
                                         s.Program.Lang.Message[72]);
    EXPECT_EQ(d.MSFlexGrid1->rowCount(), 0);
  }
}

// A database refused for its journal (here a folder where the journal goes) is told, with the
// way out, by the editor and the chooser, which then do not open on an empty table; once the
// user agrees, the journal is set aside and they open on the database's rows.
TEST_F(WindowTest, ADatabaseRefusedForItsJournalIsToldAndTheDialogsDoNotOpenEmpty) {
  DatabaseCopy copy(s);
  const std::string journal = copy.path + "-journal";
  const std::string aside = journal + ".set-aside";
  const std::string db = RealPath(copy.path).value_or(copy.path);
  const std::string question = JournalNotPlainQuestion(1, db);
  const struct Dialog {
    const char *what;
    std::function<void()> show;
  } dialogs[] = {
      {"the database editor", [&] { ShowComponentDatabaseEditor(nullptr, s, prompter); }},
      {"the component chooser",
       [&] {
         EditValues values;
         values.OldComponentCode = values.NewComponentCode = 10;
         ShowComponentChooser(nullptr, s, prompter, values);
       }},
  };
  for (const Dialog &d : dialogs)
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
      SCOPED_TRACE(std::string(d.what) + (answer == MsgAnswer::Yes ? ", Yes" : ", No"));
      std::filesystem::remove_all(aside);
      std::filesystem::create_directory(journal);
      port.Clear();
      port.answers = {answer};
      int rows = -1; // the rows of the dialog that opened
      QTimer look;
      look.setSingleShot(true);
      QObject::connect(&look, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
          if (auto *grid = w->findChild<QTableWidget *>()) rows = grid->rowCount();
          w->close();
        }
      });
      look.start(0);
      d.show();
      look.stop();
      ASSERT_EQ(port.messages.size(), 1u);
      EXPECT_EQ(port.messages[0].text, question);
      EXPECT_EQ(port.messages[0].buttons, MsgButtons::YesNo);
      if (answer == MsgAnswer::No) {
        EXPECT_EQ(rows, -1) << "opened";
        EXPECT_TRUE(std::filesystem::is_directory(journal));
      } else {
        EXPECT_GT(rows, 0);
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_TRUE(std::filesystem::is_directory(aside));
      }
    }
}

TEST_F(WindowTest, DatabaseWithoutTheBeginTemperatureColumnIsReportedUnlessMaintainer) {
  DatabaseCopy copy(s);
  ExecSql(copy.path, "DROP TABLE Component; CREATE TABLE Component (Code INTEGER, SHORTNAME "
                     "TEXT, DESCRIPT TEXT, COLOR INTEGER, SOORTGEW REAL); INSERT INTO Component "
                     "VALUES (1, 'A', 'Aa', 3, 1000);");
  for (bool maintainer : {false, true}) {
    port.Clear();
    s.Program.MaintainerMode = maintainer;
    ComponentDatabaseEditor d(s, prompter, nullptr);
    EXPECT_EQ(port.messages.size(), maintainer ? 0u : 1u);
    EXPECT_TRUE(d.DBCompGrid->isVisibleTo(&d));
    EXPECT_EQ(d.DBCompGrid->rowCount(), 1);
    // Normal mode stops with columns 0..9 shown, the maintainer sees them all.
    for (int c = 0; c < d.DBCompGrid->columnCount(); ++c)
      EXPECT_FALSE(d.DBCompGrid->isColumnHidden(c));
  }
}

// ---- Property sheet ---------------------------------------------------------------------

TEST_F(WindowTest, SheetComponentChangeIsUndoneByCancelAndTheCloseBox) {
  for (Ending e : {Ending::Ok, Ending::Cancel, Ending::Close}) {
    SetUp();
    const Records before = Take(s);
    ElementPropertySheet d(s, prompter, 0, {}, std::nullopt, nullptr);
    EXPECT_EQ(d.lblEleProp[6]->text(), QStringLiteral("0"));
    EXPECT_EQ(d.lblEleProp[10]->text().toStdString(), s.Program.Lang.Label[158]);
    d.chooseComponent = [&](EditScope scope, std::int16_t old, std::int16_t &chosen) {
      EXPECT_EQ(scope, EditScope::Element);
      EXPECT_EQ(old, 10);
      chosen = 13;
      return true;
    };
    d.ComponentClicked();
    EXPECT_EQ(El(0).Component, 13);
    EXPECT_TRUE(s.Program.ProductChanged);
    EXPECT_EQ(
        d.lblEleProp[7]->text().toStdString(),
        s.Doc.Product.Component[static_cast<std::size_t>(ComponentSlotOfCode(s.Doc.Product, 13))]
            .ShortName.Trimmed());
    End(d, e);
    if (e == Ending::Ok)
      EXPECT_EQ(El(0).Component, 13);
    else
      EXPECT_EQ(Take(s), before) << Name(e);
  }
}

TEST_F(WindowTest, SheetMarksABeginTemperatureStoredForTheElementsOwnComponent) {
  for (const bool newTemperature : {true, false}) {
    SetUp();
    ElementPropertySheet d(s, prompter, 0, {}, std::nullopt, nullptr);
    const auto temperature =
        static_cast<std::int16_t>(s.Doc.Product.Component[1].BeginTemp + (newTemperature ? 40 : 0));
    d.chooseComponent = [&](EditScope, std::int16_t old, std::int16_t &chosen) {
      ChosenComponent same;
      same.code = old;
      AcceptChosenComponent(s, same, temperature);
      chosen = old;
      return true;
    };
    d.ComponentClicked();
    EXPECT_EQ(s.Program.ProductChanged, newTemperature);
    EXPECT_FLOAT_EQ(s.Doc.Product.Component[1].BeginTemp, temperature);
  }
}

TEST_F(WindowTest, SheetShowsWhatItsDialogsAndTheElementMenuChanged) {
  int menus = 0;
  ElementPropertySheet d(
      s, prompter, 0,
      [&](const QPoint &) {
        ++menus;
        El(0).Corner[0].X = 7; // a corner command of the menu
        MarkProductChanged(s);
      },
      std::nullopt, nullptr);
  d.editMonitorPoints = [&] {
    El(0).MonTFlag = "y";
    MarkProductChanged(s);
    return true;
  };
  d.MonitorFlagClicked();
  EXPECT_EQ(d.lblEleProp[10]->text().toStdString(), s.Program.Lang.Label[157]);
  d.ElementMenuClicked(QPoint());
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(d.MSFlexGrid1->item(0, 1)->text(), QStringLiteral("7"));
  // Cancel keeps what the other dialogs stored.
  d.CancelButton->click();
  EXPECT_EQ(El(0).MonTFlag.str(), "y");
  EXPECT_EQ(El(0).Corner[0].X, 7);
  EXPECT_TRUE(s.Program.ProductChanged);
}

// The sheet's element menu holds the sheet's own entry: while the sheet is shown that entry
// opens no second copy; once it has closed, the entry opens it again.
TEST_F(WindowTest, TheSheetOpensOnceFromItsOwnElementMenu) {
  auto shownSheets = [] {
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
      n += qobject_cast<ElementPropertySheet *>(w) && w->isVisible();
    return n;
  };
  ProductDialogWindows *windows = nullptr;
  int menus = 0, most = 0;
  ProductDialogWindows dialogs(s, prompter, nullptr, [&](const QPoint &) {
    ++menus;
    // A second copy would wait for its own close: it is counted and closed.
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      most = std::max(most, shownSheets());
      if (shownSheets() > 1) QApplication::activeModalWidget()->close();
    });
    EditValues values;
    RunPopupCommand(s, *windows, values, PopupCommand::EleParams, false);
    most = std::max(most, shownSheets());
  });
  windows = &dialogs;
  int opened = 0;
  auto clickMenuThenOk = [&] {
    auto *sheet = qobject_cast<ElementPropertySheet *>(QApplication::activeModalWidget());
    ASSERT_NE(sheet, nullptr);
    ++opened;
    sheet->ElementMenuClicked(QPoint());
    sheet->OKButton->click();
  };
  QTimer::singleShot(0, clickMenuThenOk);
  dialogs.ShowElementProperties(0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(most, 1);
  EXPECT_EQ(shownSheets(), 0);
  QTimer::singleShot(0, clickMenuThenOk);
  dialogs.ShowElementProperties(0);
  EXPECT_EQ(opened, 2) << "a closed sheet opens again";
}

TEST_F(WindowTest, SheetRefusesATwentyFirstComponent) {
  // Twenty codes on 21 elements (element 20 shares element 0's), the table full.
  LayeredMesh m;
  m.layers = 7;
  m.across = 3;
  BuildLayeredMesh(s, m);
  s.Doc.NComponents = kMaxComponents;
  for (int i = 0; i < 21; ++i) El(i).Component = static_cast<std::int16_t>(2000 + i % 20);
  for (int i = 1; i <= kMaxComponents; ++i)
    s.Doc.Product.Component[static_cast<std::size_t>(i)].Code = static_cast<std::int16_t>(1999 + i);
  const Records before = Take(s);
  ElementPropertySheet d(s, prompter, 0, {}, std::nullopt, nullptr);
  d.chooseComponent = [](EditScope, std::int16_t, std::int16_t &chosen) {
    chosen = 13;
    return true;
  };
  d.ComponentClicked();
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
  EXPECT_EQ(Take(s), before);
  d.OKButton->click();
  EXPECT_EQ(Take(s), before);
}

} // namespace
} // namespace caldon::testing

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
