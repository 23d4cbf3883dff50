// The popup commands of the product page at their three scopes (the selected element, the
// active layer, the whole product), the boundary commands, the dialogs that change the product
// themselves, and the rebuild of the component table.
#include "model/product_edit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/component_choice.h"
#include "model/derived_data.h"
#include "model/product_commands.h"
#include "tests/product/product_fixture.h"

namespace caldon::testing {
namespace {

using Codes = std::vector<int>;

struct ProductEditTest : ProductFixture {
  ScriptedDialogs dialogs;
  EditValues values;

  // The layered product; elements 2 (layer 1) and 5 (layer 2) are the jar's. Element 1 of
  // layer 1 is selected.
  void MakeJarLayers() {
    MakeLayers();
    s.Doc.Element[2].Component = kJarComponentCode;
    s.Doc.Element[5].Component = kJarComponentCode;
    Wijzig_ComponentArray(s);
    s.Mesh.ActiveElementNr = 1;
    port.Clear();
  }
  Codes Components() const {
    Codes c;
    for (int i = 0; i < s.Doc.ElementCount; ++i)
      c.push_back(s.Doc.Element[static_cast<std::size_t>(i)].Component);
    return c;
  }
  Codes Table() const {
    Codes c;
    for (int i = 1; i <= s.Doc.NComponents; ++i)
      c.push_back(s.Doc.Product.Component[static_cast<std::size_t>(i)].Code);
    return c;
  }
  bool Run(PopupCommand command, bool selected = true) {
    return RunPopupCommand(s, dialogs, values, command, selected);
  }
};

TEST_F(ProductEditTest, ComponentCommandsAtEveryScope) {
  struct Case {
    const char *what;
    std::string_view edition;
    PopupCommand command;
    bool selected;
    bool ok;
    int code;
    Codes after;
    EditScope scope; // the scope the chooser was shown
  };
  const Codes before = {10, 10, 69, 10, 10, 69, 10, 10};
  const Case cases[] = {
      {"element", kKorkel, PopupCommand::EleComp, true, true, 12,
       Codes{10, 12, 69, 10, 10, 69, 10, 10}, EditScope::Element},
      {"element's filling", kMopkel, PopupCommand::VulEle, true, true, 12,
       Codes{10, 12, 69, 10, 10, 69, 10, 10}, EditScope::Element},
      {"element, Cancel", kKorkel, PopupCommand::EleComp, true, false, 12, before,
       EditScope::Element},
      {"element, its own component again", kKorkel, PopupCommand::EleComp, true, true, 10, before,
       EditScope::Element},
      {"layer: the jar keeps its component", kKorkel, PopupCommand::LayComp, false, true, 12,
       Codes{12, 12, 69, 12, 10, 69, 10, 10}, EditScope::Layer},
      {"layer's filling", kMopkel, PopupCommand::VulLaag, false, true, 12,
       Codes{12, 12, 69, 12, 10, 69, 10, 10}, EditScope::Layer},
      {"layer, Cancel", kKorkel, PopupCommand::LayComp, false, false, 12, before, EditScope::Layer},
      {"product: every element", kKorkel, PopupCommand::ProdComp, false, true, 12, Codes(8, 12),
       EditScope::Product},
      {"product's filling in a jar edition: the jar stays", kMopkel, PopupCommand::VulProd, false,
       true, 12, Codes{12, 12, 69, 12, 12, 69, 12, 12}, EditScope::Product},
      {"product's filling elsewhere: every element", kKorkel, PopupCommand::VulProd, false, true,
       12, Codes(8, 12), EditScope::Product},
      {"product, Cancel", kKorkel, PopupCommand::ProdComp, false, false, 12, before,
       EditScope::Product},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    UseEdition(c.edition);
    MakeJarLayers();
    s.Program.ProductChanged = false;
    s.Program.ResultsFinal = true;
    s.Program.CalcPaused = true;
    dialogs = ScriptedDialogs{};
    dialogs.ok = c.ok;
    dialogs.code = static_cast<std::int16_t>(c.code);
    const bool changed = c.after != before;
    EXPECT_EQ(Run(c.command, c.selected), changed);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"ChooseComponent"});
    EXPECT_EQ(dialogs.seen.Scope, c.scope);
    EXPECT_EQ(Components(), c.after);
    EXPECT_EQ(s.Program.ProductChanged, changed);
    EXPECT_EQ(s.Program.ResultsFinal, !changed);
    EXPECT_EQ(Count("FillProdForm"), changed ? 1 : 0);
    if (!changed) continue;
    // The table holds the codes in the order of their first element.
    Codes table;
    for (int code : c.after)
      if (std::find(table.begin(), table.end(), code) == table.end()) table.push_back(code);
    EXPECT_EQ(Table(), table);
  }
}

TEST_F(ProductEditTest, ABeginTemperatureStoredForTheScopesOwnComponentMarksTheProduct) {
  struct Case {
    PopupCommand command;
    bool newTemperature; // typed another begin temperature than the component has
  };
  for (const Case c : {Case{PopupCommand::EleComp, true}, Case{PopupCommand::LayComp, true},
                       Case{PopupCommand::VulEle, true}, Case{PopupCommand::EleComp, false},
                       Case{PopupCommand::LayComp, false}}) {
    SCOPED_TRACE(static_cast<int>(c.command) * 10 + c.newTemperature);
    MakeJarLayers();
    s.Program.ProductChanged = false;
    s.Program.ResultsFinal = true;
    const auto temperature = static_cast<std::int16_t>(s.Doc.Product.Component[1].BeginTemp +
                                                       (c.newTemperature ? 40 : 0));
    dialogs = ScriptedDialogs{};
    dialogs.code = 10; // OK on the component the element already has
    dialogs.onShow = [&] {
      ChosenComponent same;
      same.code = 10;
      AcceptChosenComponent(s, same, temperature);
    };
    EXPECT_EQ(Run(c.command), c.newTemperature);
    EXPECT_EQ(s.Program.ProductChanged, c.newTemperature);
    EXPECT_EQ(s.Program.ResultsFinal, !c.newTemperature);
    EXPECT_EQ(Count("FillProdForm"), c.newTemperature ? 1 : 0);
    EXPECT_FLOAT_EQ(s.Doc.Product.Component[1].BeginTemp, temperature);
    EXPECT_FLOAT_EQ(s.Mesh.EleStartTemp[0], temperature);
  }
}

TEST_F(ProductEditTest, TheChoosersArePresetWithTheCodesOfTheirScope) {
  MakeJarLayers();
  // Element and layer: the selected element's component, old and new alike.
  dialogs.ok = false;
  Run(PopupCommand::LayComp, false);
  EXPECT_EQ(dialogs.seen.OldComponentCode, 10);
  EXPECT_EQ(dialogs.seen.NewComponentCode, 10);
  dialogs.ok = true;
  dialogs.code = 13;
  Run(PopupCommand::EleComp);
  // The product commands start from the last component command's codes.
  dialogs.ok = false;
  Run(PopupCommand::ProdComp);
  EXPECT_EQ(dialogs.seen.Scope, EditScope::Product);
  EXPECT_EQ(dialogs.seen.OldComponentCode, 10);
  EXPECT_EQ(dialogs.seen.NewComponentCode, 13);
}

TEST_F(ProductEditTest, ElementCommandsNeedASelectedElement) {
  MakeJarLayers();
  for (PopupCommand command : {PopupCommand::EleComp, PopupCommand::VulEle, PopupCommand::EleBorder,
                               PopupCommand::EleDim, PopupCommand::DimEle}) {
    port.Clear();
    EXPECT_FALSE(Run(command, false));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, Msg(37));
    EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[2]);
  }
  EXPECT_TRUE(dialogs.shown.empty());
  // The property sheet opens for the element selected last, selected now or not.
  s.Mesh.ActiveElementNr = 6;
  Run(PopupCommand::EleParams, false);
  EXPECT_EQ(dialogs.shown, std::vector<std::string>{"ShowElementProperties"});
  EXPECT_EQ(dialogs.element, 6);
}

TEST_F(ProductEditTest, DialogsThatChangeTheProductThemselves) {
  struct Case {
    const char *what;
    PopupCommand command;
    const char *dialog;
    bool ok;      // the dialog's answer
    bool marks;   // the dialog itself marks the product changed
    bool changed; // the command reports a change
    int fills;    // redraws of the page
  };
  const Case cases[] = {
      {"corners, OK", PopupCommand::EleDim, "EditElementCorners", true, false, true, 1},
      {"corners, Cancel", PopupCommand::DimEle, "EditElementCorners", false, false, false, 0},
      {"faces, OK", PopupCommand::EleBorder, "EditElementFaces", true, false, true, 0},
      {"faces, Cancel", PopupCommand::EleBorder, "EditElementFaces", false, false, false, 0},
      {"layer thickness changed", PopupCommand::LayScale, "EditLayerThickness", true, true, true,
       1},
      {"layer thickness kept", PopupCommand::DimLaag, "EditLayerThickness", true, false, false, 0},
      {"scaling changed", PopupCommand::ProdScale, "RescaleProduct", true, true, true, 1},
      {"scaling kept", PopupCommand::DimProd, "RescaleProduct", false, false, false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    MakeJarLayers();
    s.Program.ProductChanged = false;
    dialogs = ScriptedDialogs{};
    dialogs.ok = c.ok;
    if (c.marks) dialogs.onShow = [this] { s.Program.ProductChanged = true; };
    EXPECT_EQ(Run(c.command), c.changed);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{c.dialog});
    EXPECT_EQ(s.Program.ProductChanged, c.changed);
    EXPECT_EQ(Count("FillProdForm"), c.fills);
  }
}

TEST_F(ProductEditTest, BoundaryTypeOfTheLayerAndOfTheProduct) {
  MakeJarLayers();
  // Layer 1's outer faces: types -1 and -3; the last one found presets the chooser.
  s.Doc.Element[0].Face[0].Neighbour = -3;
  const auto interior = s.Doc.Element[0].Face[1].Neighbour;
  dialogs.code = -5;
  ASSERT_TRUE(Run(PopupCommand::LayBorder, false));
  EXPECT_EQ(dialogs.seen.Scope, EditScope::Layer);
  EXPECT_EQ(dialogs.seen.OldBorderCode, -1) << "element 3's face 5 is the last boundary face";
  for (int e = 0; e < 8; ++e)
    for (const FaceRec &f : s.Doc.Element[static_cast<std::size_t>(e)].Face)
      if (f.Neighbour < 0) {
        EXPECT_EQ(f.Neighbour, e < 4 ? -5 : -1) << "element " << e;
      }
  EXPECT_EQ(s.Doc.Element[0].Face[1].Neighbour, interior) << "faces between elements stay";
  // The connections the engine gets carry the new type at once.
  int toFive = 0;
  for (int i = 0; i < s.Mesh.ConnectionCount; ++i)
    if (s.Mesh.ConNeighbour[static_cast<std::size_t>(i)] == -5) ++toFive;
  EXPECT_EQ(toFive, 4 * 3) << "three outer faces of each element of layer 1";
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_EQ(Count("FillProdForm"), 1);

  // The whole product; the same type again changes nothing.
  s.Program.ProductChanged = false;
  dialogs.code = -1;
  dialogs.shown.clear();
  EXPECT_FALSE(Run(PopupCommand::ProdBorder)) << "the last boundary face of the product is -1";
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(s.Program.ProductChanged);
  // A type outside -1..-10 from a chooser is not written.
  dialogs.code = 3;
  EXPECT_FALSE(Run(PopupCommand::ProdBorder));
  EXPECT_EQ(s.Doc.Element[7].Face[2].Neighbour, -1);
}

TEST_F(ProductEditTest, ALayerWithoutBoundaryFacesShowsNoChooser) {
  MakeJarLayers();
  for (int e = 0; e < 4; ++e)
    for (FaceRec &f : s.Doc.Element[static_cast<std::size_t>(e)].Face)
      if (f.Neighbour < 0) f.Neighbour = 7;
  EXPECT_FALSE(Run(PopupCommand::LayBorder));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(s.Program.ProductChanged);
}

TEST_F(ProductEditTest, ATwentyFirstComponentIsRefused) {
  // Twenty codes of the database on a layer of 7 x 3 elements; the last element shares the
  // code of element 3.
  BuildLayeredMesh(s, 7, 3, 1);
  const int codes[] = {1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 16, 17, 20, 21, 22, 23, 24, 25, 4};
  for (int i = 0; i < 21; ++i)
    s.Doc.Element[static_cast<std::size_t>(i)].Component = static_cast<std::int16_t>(codes[i]);
  Wijzig_ComponentArray(s);
  ASSERT_EQ(s.Doc.NComponents, 20);
  port.Clear();
  s.Mesh.ActiveElementNr = 3;
  dialogs.code = 30; // not among the twenty
  EXPECT_FALSE(Run(PopupCommand::EleComp));
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_EQ(port.messages[0].title, s.Program.Lang.Caption[15]);
  EXPECT_EQ(s.Doc.Element[3].Component, 4);
  EXPECT_FALSE(s.Program.ProductChanged);
  EXPECT_EQ(s.Doc.NComponents, 20);
  // In place of a code that disappears with the change a new one fits; so does a code of the
  // table, and one code for the whole product.
  EXPECT_TRUE(ComponentCodeFits(s, EditScope::Element, 0, 30, false));
  EXPECT_TRUE(ComponentCodeFits(s, EditScope::Element, 3, 25, false));
  EXPECT_TRUE(ComponentCodeFits(s, EditScope::Product, 0, 30, false));
  EXPECT_FALSE(ComponentCodeFits(s, EditScope::Element, 20, 30, false)) << "code 4 stays on 3";
}

TEST_F(ProductEditTest, TheComponentTableFollowsTheElementsAndTheDatabase) {
  MakeLayers();
  s.Doc.Product.Component[1].BeginTemp = 3; // typed earlier
  s.Doc.Element[0].Component = 12;          // a code no element had
  s.Doc.Element[4].Component = 99;          // not in the database
  s.Doc.Product.Component[2] = {99, "Eigen", "Eigen component", 7, 0, 15};
  Wijzig_ComponentArray(s);
  EXPECT_EQ(Table(), (Codes{12, 10, 99}));
  EXPECT_EQ(s.Doc.Product.Component[1].ShortName.Trimmed(), "Rundergehakt");
  EXPECT_EQ(s.Doc.Product.Component[2].BeginTemp, 3) << "the begin temperature it had";
  EXPECT_EQ(s.Doc.Product.Component[1].BeginTemp, 7) << "a new code: the database's";
  EXPECT_EQ(s.Doc.Product.Component[4].Code, 0) << "slots beyond the codes are empty";
  // The missing code: a message, and the product's own row for it.
  ASSERT_EQ(port.messages.size(), 1u);
  EXPECT_NE(port.messages[0].text.find(Msg(30) + " 99"), std::string::npos);
  EXPECT_EQ(s.Doc.Product.Component[3].ShortName.Trimmed(), "Eigen");
  EXPECT_EQ(s.Doc.Product.Component[3].Color, 7);
  EXPECT_EQ(s.Doc.ComponentProps[3].Code, 99);
  EXPECT_EQ(s.Doc.ComponentProps[3].SOORTGEW, 0) << "no other component's properties";
  // A code no element carries any more disappears.
  for (int e = 0; e < 8; ++e) s.Doc.Element[static_cast<std::size_t>(e)].Component = 12;
  port.Clear();
  Wijzig_ComponentArray(s);
  EXPECT_EQ(Table(), (Codes{12}));
  EXPECT_EQ(s.Doc.Product.Component[2].Code, 0);
}

TEST_F(ProductEditTest, AComponentChangeTakesTheNewMassAtOnce) {
  MakeJarLayers();
  UseEdition(kKorkel);
  s.Doc.Element[2].Component = 10;
  s.Doc.Element[5].Component = 10;
  Wijzig_ComponentArray(s);
  CalcElementVolumes(s);
  CalcElementStartTemps(s);
  const float mass = s.Mesh.TotalMass;
  dialogs.code = 1; // water
  ASSERT_TRUE(Run(PopupCommand::ProdComp));
  EXPECT_NE(s.Mesh.TotalMass, mass);
  EXPECT_EQ(s.Mesh.EleStartTemp[0], 20) << "water's begin temperature";
}

TEST_F(ProductEditTest, PopupCommandsAreRefusedWhileACalculationRuns) {
  MakeJarLayers();
  s.Results.Run.TimerEnabled = true;
  for (PopupCommand command : {PopupCommand::EleComp, PopupCommand::LayBorder,
                               PopupCommand::ProdScale, PopupCommand::EleParams}) {
    port.Clear();
    EXPECT_FALSE(Run(command));
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, Msg(63));
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
} // namespace caldon::testing
