// What the user is told when an edit, a file or an import would hand the calculation engine a
// model it refuses, or when a run stops. Each row is what a user of an edition, mostly Korkel in
// Dutch (Mopkel and Velnakel for the jar values), does to its shipped Default project, and every
// message the program then shows: at the edit, where the dialog's core refuses it, at Calculate,
// before the engine is called, or when the run stops, naming its cause. A row told nothing was
// taken and its run went to its end with the real engine (its first minutes). No row ever shows
// the engine's own words.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/calc_driver.h"
#include "model/boundary_edits.h"
#include "model/chart_shapes.h"
#include "model/component_db_edits.h"
#include "model/component_limits.h"
#include "model/corner_edits.h"
#include "model/derived_data.h"
#include "model/jar_filling.h"
#include "model/layer_thickness.h"
#include "model/mesh.h"
#include "model/paths.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/product_import.h"
#include "model/product_scaling.h"
#include "model/save_batch.h"
#include "model/save_pinned_folder.h"
#include "tests/calc/driver_fixtures.h"
#include "tests/product_dialogs/dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

struct User {
  // Opening errors are only recorded here with EXPECT, not fatal, so `opened` carries the outcome
  // to the test, which stops on it. Clearing the port afterwards drops whatever opening showed, so
  // Told lists only what the row's own steps caused.
  User(const char *edition, int language) : world(std::make_unique<World>(edition, language)) {
    std::string why;
    opened = OpenDefaultProject(*world, why);
    EXPECT_TRUE(opened) << why;
    world->port.Clear();
  }
  AppState &S() { return world->state; }
  // Converts the int index to the element container's size type so rows can write El(0) or El(400)
  // directly; the reference stays valid only while the element list is not resized.
  ElementRec &El(int i) { return S().Doc.Element[static_cast<std::size_t>(i)]; }

  // What a dialog shows of a refusal its core gives.
  void Shown(const std::string &refusal) {
    // An empty string is the core's way of saying the edit was taken, so only real refusals are
    // recorded; a row whose edits all pass adds nothing here and expects an empty list.
    if (!refusal.empty()) told.push_back(refusal);
  }
  // Calculate on the calculation page: the run starts and goes on (its first minutes, an
  // output every minute), or it is refused in words.
  void Calculate() {
    // Turns the cross-section view off and sets an output every minute, so that four results mean
    // about the first four minutes. The shapes and map values are built from this state before the
    // driver is constructed over it.
    AppState &s = S();
    s.Mesh.CrossSectionView = false;
    s.Doc.CalcSettings.OutputFrequency = 1;
    BuildAnimationShapes(s);
    BuildMapValues(s);
    CalcDriver driver(s);
    // A refused start returns at once with `ran` untouched, so a second Calculate after an earlier
    // successful one would still read true; the refusal's words reach Told through the port.
    if (!driver.Start()) return;
    // At most 1000 ticks, and it ends as soon as the driver stops by itself or four results exist.
    // For example, a run stopped at 2.2 min by the headspace check leaves fewer than four results,
    // so `ran` stays false.
    for (int tick = 0; tick < 1000 && driver.Running() && s.Results.NrResults < 4; ++tick)
      driver.Tick();
    ran = driver.Running() && s.Results.NrResults >= 4;
    // Ends the run whether or not it reached four results, so the World is never left with a
    // running driver when the next row starts.
    driver.Stop();
  }
  // The product written to a file and read again, as a product file of the user's.
  void SaveAndReadProduct() {
    // The file goes into this User's own temporary folder. A failed ASSERT here returns only from
    // this helper, so the row's later steps still run and the failure is reported by the test.
    const std::string path = dir.path() + "/Gewijzigd.pdx";
    ASSERT_TRUE(WriteProductFile(S(), path));
    ASSERT_TRUE(ReadProductFile(S(), path));
  }
  void SaveAndReadProcess() {
    const std::string path = dir.path() + "/Gewijzigd.prx";
    // The process sections are written through a batch that only touches the file on Commit;
    // reading the same path back makes the row go through the program's process file reader rather
    // than its in-memory state.
    FileBatch batch(S());
    WriteProcessSections(S(), batch.For(path));
    ASSERT_TRUE(batch.Commit());
    ASSERT_TRUE(ReadProcess(S(), path));
  }
  // Every message shown, the dialogs' and the windows' own, in order.
  std::vector<std::string> Told() const {
    // Dialog refusals are copied first and the windows' messages appended after, so a row mixing
    // both is compared with all dialog refusals ahead of all port messages, whatever their real
    // order.
    std::vector<std::string> all = told;
    for (const auto &m : world->port.messages) all.push_back(m.text);
    return all;
  }

  // Each User gets a fresh temporary folder, so files written by one row are never seen by
  // another.
  TempDir dir;
  std::unique_ptr<World> world;
  std::string file; // a file the row wrote
  bool opened = false;
  // True only when Calculate's run was still going after four results; see Calculate for when it
  // keeps an older value.
  bool ran = false;
  std::vector<std::string> told;
};

// Lower corners (0, 3, 4, 7 at the top in the shipped product's numbering, which is upside
// down) of element e moved to one unit above its bottom.
ElementCorners OneUnitThick(const ElementRec &e) {
  // Takes the lowest Y of the eight corners and sets every other corner to one unit above it;
  // corners already at the lowest Y stay. For example corners at Y 0 and 100 end at 0 and 1. If
  // all corners share one Y, nothing changes.
  ElementCorners c = e.Corner;
  std::int16_t bottom = c[0].Y;
  for (const PointRec &p : c) bottom = std::min(bottom, p.Y);
  for (PointRec &p : c)
    if (p.Y != bottom) p.Y = static_cast<std::int16_t>(bottom + 1);
  return c;
}

// Prefix of every refusal at Calculate, before the engine is called; the reason follows after the
// line break.
const char *const kCannotStart =
    "De berekening kan niet starten, omdat de rekenkern dit niet aanneemt:\r\n";
const char *const kCannotStartInEnglish =
    "The calculation cannot start, because the calculation engine does not take this:\r\n";
// kNotCalculable and kNothingChanged wrap a refusal given at the edit itself, telling the user the
// product was left as it was.
const char *const kNotCalculable = "Na deze wijziging zou het product niet te berekenen zijn:\r\n";
const char *const kNothingChanged = "\r\nEr is niets veranderd.";

// One scenario: a fresh User of the given edition and language, the steps it takes, and the exact
// list of messages Told must return.
struct Row {
  const char *what;
  const char *edition;
  int language; // 1 Dutch, 2 English
  // Runs on a User whose Default project was just opened and whose message list is empty.
  std::function<void(User &)> act;
  // Every message, in order ("<file>" stands for the file the row wrote); empty: taken, and
  // the run goes.
  std::vector<std::string> told;
};

// An ASCII base product of one element of 1 x 250 x 1 cm (numbered 1 in the file), towards the
// air on every face.
std::string TallBlock(const std::string &folder) {
  const std::string path = folder + "/Hoog.asc";
  std::ofstream f(path, std::ios::binary);
  f << "Hoog\r\nEen blok van 250 cm hoog\r\n"
    << "1001 50 12500 50 0 0 0 0 25000 0 100 25000 0 100 0 0 0 0 100 0 25000 100 100 25000 100 "
       "100 0 100 0 0 0 0 0 0 0 0 0 0 0 2 10\r\n";
  return path;
}

// An ASCII base product of two 1 cm cubes, one on the other: glass (code 69) below tomato sauce
// (code 12), every outer face towards the air.
std::string JarWithoutHeadspace(const std::string &folder) {
  // Same layout as TallBlock, two element lines instead of one, with every outer face towards the
  // air.
  const std::string path = folder + "/Open pot.asc";
  std::ofstream f(path, std::ios::binary);
  f << "Open pot\r\nEen pot zonder kopruimte\r\n"
    << "1001 50 50 50 0 0 0 0 100 0 100 100 0 100 0 0 0 0 100 0 100 100 100 100 100 100 0 100 "
       "0 0 0 0 2 0 0 0 0 0 0 2 69\r\n"
    << "1002 50 150 50 0 100 0 0 200 0 100 200 0 100 100 0 0 100 100 0 200 100 100 200 100 100 "
       "100 100 0 0 0 0 0 1 0 0 0 0 0 2 12\r\n";
  return path;
}

// A phase whose surroundings drive the product outside the range the calculation handles: 200
// degrees, humidity 90, air at 25 m/s over 0.01 m.
void DrivingSurroundings(FaseRec &f) {
  // Start and end temperature are set equal, so the phase holds 200 degrees throughout; the
  // expected messages list exactly these values back to the user.
  f.TempS = f.TempE = 200;
  f.Vocht = 90;
  f.Medium = 0;
  f.Snelheid = 25;
  f.Afstand = 0.01f;
}

// The filling dialog's OK with the headspace volume typed as `typed`, in the user's language.
void FillHeadspace(User &u, const char *typed) {
  // Reads the current filling values, replaces only entry 4, the headspace volume, with the typed
  // text read in the user's language ("0,05" in Dutch, "0.05" in English), and applies all of them
  // as the dialog's OK would.
  FillingValues v = FillingValuesOf(u.S().Doc);
  v[4] = static_cast<float>(ReadFillingEntry(4, typed, u.S().Program.Language).value);
  ApplyFilling(u.S(), v);
}

// Built fresh on each call; every row gets its own User in the test, so no row sees another's
// edits.
std::vector<Row> Rows() {
  return {
      {"Bewerk laag > Afmetingen laag at 10 %, twice: layer 1 goes to 0.1 mm",
       "KORkel",
       1,
       [](User &u) {
         // Two 10 % changes bring layer 1 down to a thickness of one unit; each must be taken, and
         // saving, reading and Calculate must then all pass.
         ASSERT_EQ(ChangeLayerThickness(u.S(), 10), LayerChange::Done);
         ASSERT_EQ(ChangeLayerThickness(u.S(), 10), LayerChange::Done);
         ASSERT_EQ(MeasureActiveLayer(u.S()).thickness, 1);
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {}},
      {"Bewerk product > Afmetingen product, Y at 10 %, twice",
       "KORkel",
       1,
       [](User &u) {
         // The dialog asks for the refusal before scaling, as its OK does; an empty refusal shows
         // nothing and the scaling must then succeed.
         for (int i = 0; i < 2; ++i) {
           u.Shown(ScalingRefusal(u.S(), 100, 10, 100));
           ASSERT_TRUE(ScaleProduct(u.S(), 100, 10, 100));
         }
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {}},
      {"Element corners: element 0 made 0.1 mm thick",
       "KORkel",
       1,
       [](User &u) {
         // Element 0 is made one unit thick; the core must take it, and the run must go.
         const ElementCorners thin = OneUnitThick(u.El(0));
         u.Shown(CornerEditRefusal(u.S(), 0, thin));
         ASSERT_TRUE(ApplyElementCorners(u.S(), 0, thin));
         u.Calculate();
       },
       {}},
      {"Afmetingen product > Vast productgewicht 0",
       "KORkel",
       1,
       [](User &u) { u.Shown(CalcScaleRunRefusal(u.S(), 0, 100, 100, 100)); },
       {"Het vaste productgewicht van 0 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 5,02 tot 1129,3 g (ongeveer 1/15 tot 15 maal de massa van 75,3 g)."}},
      {"Afmetingen product > Vast productgewicht 0, in English",
       "KORkel",
       2,
       [](User &u) { u.Shown(CalcScaleRunRefusal(u.S(), 0, 100, 100, 100)); },
       {"The fixed product weight of 0 g is outside what the calculation takes for this "
        "product: 5.02 to 1129.3 g (about 1/15 to 15 times its mass of 75.3 g)."}},
      {"Afmetingen product > Vast productgewicht 1200 g",
       "KORkel",
       1,
       [](User &u) { u.Shown(CalcScaleRunRefusal(u.S(), 1200, 100, 100, 100)); },
       {"Het vaste productgewicht van 1200 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 5,02 tot 1129,3 g (ongeveer 1/15 tot 15 maal de massa van 75,3 g)."}},
      {"Vast productgewicht 1000 g with X at 200 %: the weight is held to the scaled product",
       "KORkel",
       1,
       [](User &u) {
         // Doubling X roughly doubles the mass, to about 150 g, so 1000 g lies below its 15-fold
         // upper bound and no refusal is shown; the weight is then set directly as the dialog
         // would.
         u.Shown(CalcScaleRunRefusal(u.S(), 1000, 200, 100, 100));
         ASSERT_TRUE(ScaleProduct(u.S(), 200, 100, 100));
         u.S().Doc.ScaleFactor = 1000;
         u.Calculate();
       },
       {}},
      {"A product file holding ScaleFactor=0, then Calculate",
       "KORkel",
       1,
       [](User &u) {
         // Setting the field directly skips the dialog's check; saving and reading puts it in a
         // product file, so the same refusal must come at Calculate, with the start prefix.
         u.S().Doc.ScaleFactor = 0;
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Het vaste productgewicht van 0 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 5,02 tot 1129,3 g (ongeveer 1/15 tot 15 maal de massa van 75,3 g)."}},
      {"Afmetingen laag at 500 % three times, then at 200 %: layer 1 would be 2.5 m",
       "KORkel",
       1,
       [](User &u) {
         // Three 500 % changes multiply layer 1 by 125; a further 200 % would make it 2.5 m, so
         // the element centre would lie 125 cm from its face, above the 100 cm taken. The check
         // and the change must both say Uncalculable.
         for (int i = 0; i < 3; ++i) ASSERT_EQ(ChangeLayerThickness(u.S(), 500), LayerChange::Done);
         std::string fault;
         const LayerChange change = CheckLayerThicknessChange(u.S(), 200, &fault);
         EXPECT_EQ(change, LayerChange::Uncalculable);
         u.Shown(LayerChangeRefusalText(u.S(), change, fault));
         EXPECT_EQ(ChangeLayerThickness(u.S(), 200), LayerChange::Uncalculable);
       },
       {std::string(kNotCalculable) +
        "Element 0, vlak V4: de afstand van het midden van het element tot dit vlak is 125 cm; "
        "ten hoogste 100 cm wordt aangenomen." +
        kNothingChanged}},
      {"A product file whose layer 1 is 2 m thick, then Calculate",
       "KORkel",
       1,
       [](User &u) {
         // Every corner above Y 0 is raised by 20000 units, 2 m. Centres, volumes and connections
         // are recomputed so the saved file is consistent apart from the size; the expected 100,5
         // cm is half of 201 cm.
         AppState &s = u.S();
         for (int i = 0; i < s.Doc.ElementCount; ++i) {
           for (PointRec &p : u.El(i).Corner)
             if (p.Y > 0) p.Y = static_cast<std::int16_t>(p.Y + 20000);
           ElementCentre(u.El(i));
         }
         CalcElementVolumes(s);
         CalcConnections(s);
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Element 0, vlak V4: de afstand van het midden van het element tot dit vlak is 100,5 cm; "
        "ten hoogste 100 cm wordt aangenomen."}},
      {"An element whose face names the element itself, from a product file",
       "KORkel",
       1,
       [](User &u) {
         // Every face naming a real neighbour is pointed at element 0, which is the element
         // itself; boundary faces, with values of 0 or below, are left alone. The message names
         // the first such face, V1.
         for (FaceRec &f : u.El(0).Face)
           if (f.Neighbour > 0) f.Neighbour = 0;
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Element 0, vlak V1: het vlak noemt het element zelf als buur."}},
      {"Import of an ASCII base product with an element 2.5 m high",
       "KORkel",
       1,
       [](User &u) {
         // The import must fail at reading; the message names the file and the element as numbered
         // in the file (1), and 125 cm is half the block's 250 cm height.
         u.file = TallBlock(u.dir.path());
         EXPECT_FALSE(ImportAsciiProduct(u.S(), u.file));
       },
       {"Fout bij het lezen van het ASCII-productbestand: <file>\r\nElement 1, vlak V4: de "
        "afstand van het midden van het element tot dit vlak is 125 cm; ten hoogste 100 cm wordt "
        "aangenomen."}},
      {"A process file whose phase 2 measures the air speed at 0.0005 m, then Calculate",
       "KORkel",
       1,
       [](User &u) {
         // Fases[1] is phase 2 in the user's numbering; 0.0005 m is below the 0.001 m the
         // calculation takes.
         u.S().Doc.Process.Fases[1].Afstand = 0.0005f;
         u.SaveAndReadProcess();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Fase 2: de afstand tot de gemeten luchtsnelheid is 0,0005 m; ten minste 0,001 m wordt "
        "aangenomen."}},
      {"The component database lost the product's component, the product read again, Calculate",
       "KORkel",
       1,
       [](User &u) {
         // Deleting component 10 gives two messages: the database problem when the product is
         // read, then the refusal at Calculate, which names the component and its missing sorption
         // values.
         DatabaseCopy copy(u.S());
         ExecSql(copy.path, "DELETE FROM Component WHERE Code = 10");
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {"Probleem met de componentendatabase: KORcomp.sqlite\r\nComponentcode 10 komt niet voor "
        "in de database.",
        std::string(kCannotStart) +
            "Component 10 (Rundvlees mager): de componentendatabase geeft geen sorptiewaarden van "
            "tien getallen gescheiden door spaties (SORPTIE_X en SORPTIE_Y). Staat de component "
            "in de database?"}},
      {"Database editor: SORPTIE_X typed as three numbers",
       "KORkel",
       1,
       [](User &u) {
         // Three numbers where ten are needed: the cell gets no value, and only a sorption-values
         // refusal is shown; any other refusal kind shows nothing and the row fails on its empty
         // list.
         const CellParse parse = ParseComponentCell("SORPTIE_X", "0.1 0.5 0.9");
         EXPECT_FALSE(parse.value);
         if (parse.refusal == CellRefusal::SorptionValues)
           u.Shown(SorptionValuesRefusalText(u.S()));
       },
       {"De sorptiewaarden moeten tien getallen zijn, gescheiden door spaties."}},
      {"Database editor: WATERGEH typed as -5",
       "KORkel",
       1,
       [](User &u) {
         // A value outside its range comes back as a fault, shown in the user's language with the
         // field's description and the range the calculation takes.
         const CellParse parse = ParseComponentCell("WATERGEH", "-5");
         EXPECT_FALSE(parse.value);
         if (parse.fault) u.Shown(ComponentValueFaultText(u.S(), *parse.fault));
       },
       {"WATERGEH (watergehalte in kg water per kg droge stof) kan niet -5 zijn: de berekening "
        "kan alleen rekenen met 0 of meer."}},
      {"Database editor: POROSITEIT typed as 1.5, in English",
       "KORkel",
       2,
       [](User &u) {
         const CellParse parse = ParseComponentCell("POROSITEIT", "1.5");
         EXPECT_FALSE(parse.value);
         if (parse.fault) u.Shown(ComponentValueFaultText(u.S(), *parse.fault));
       },
       {"POROSITEIT (porosity, the share of the volume without dry matter) cannot be 1.5: the "
        "calculation can only compute with 0 or more and less than 1."}},
      {"A component database holding WATERGEH -5 for the product's beef, the product read "
       "again, Calculate",
       "KORkel",
       1,
       [](User &u) {
         // The bad value reaches the product only through the database; Calculate must refuse and
         // point at the component's data.
         DatabaseCopy copy(u.S());
         ExecSql(copy.path, "UPDATE Component SET WATERGEH = -5 WHERE Code = 10");
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Component 10 (Rundvlees mager) in de componentendatabase: WATERGEH (watergehalte in kg "
        "water per kg droge stof) kan niet -5 zijn: de berekening kan alleen rekenen met 0 of "
        "meer.\r\nKijk de gegevens van deze component na in de componentendatabase, of kies een "
        "andere component."}},
      {"A component database holding POROSITEIT 1.5 for the product's beef, Calculate, in "
       "English",
       "KORkel",
       2,
       [](User &u) {
         DatabaseCopy copy(u.S());
         ExecSql(copy.path, "UPDATE Component SET POROSITEIT = 1.5 WHERE Code = 10");
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {std::string(kCannotStartInEnglish) +
        "Component 10 (Rundvlees mager) in the component database: POROSITEIT (porosity, the "
        "share of the volume without dry matter) cannot be 1.5: the calculation can only compute "
        "with 0 "
        "or more and less than 1.\r\nCheck this component's data in the component database, or "
        "choose another component."}},
      {"A jar process file without a z-value (ZF0=0), then Calculate",
       "MOPkel",
       1,
       [](User &u) {
         // A z-value of 0 cannot be used in the F0 calculation, so the start is refused, after the
         // value has been through a process file.
         u.S().Doc.Process.JarInfo.ZF0 = 0;
         u.SaveAndReadProcess();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "De z-waarde van de F0-berekening is 0; die moet groter zijn dan 0."}},
      {"A jar process file whose air phases measure the air speed at 0 m, then Calculate",
       "MOPkel",
       1,
       [](User &u) {
         // One Afstand value is shared by all air phases of the jar process, so the message names
         // the heat transfer of the air phases rather than a single phase.
         u.S().Doc.Process.JarInfo.Afstand = 0;
         u.SaveAndReadProcess();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Warmteoverdracht: de afstand tot de gemeten luchtsnelheid van de luchtfasen is 0 m; ten "
        "minste 0,001 m wordt aangenomen."}},
      {"The jar project as shipped runs", "MOPkel", 1, [](User &u) { u.Calculate(); }, {}},
      // A fixed weight is held to the product every geometry edit leaves.
      {"Vast productgewicht 1000 g, then Afmetingen laag at 10 %",
       "KORkel",
       1,
       [](User &u) {
         // With 1000 g fixed, a 10 % layer change would drop the mass to about 58.3 g, whose upper
         // bound is 875,21 g, so the change is refused and the product as it was must still run.
         u.S().Doc.ScaleFactor = 1000;
         std::string fault;
         const LayerChange change = CheckLayerThicknessChange(u.S(), 10, &fault);
         EXPECT_EQ(change, LayerChange::Uncalculable);
         u.Shown(LayerChangeRefusalText(u.S(), change, fault));
         EXPECT_EQ(ChangeLayerThickness(u.S(), 10), LayerChange::Uncalculable);
         u.Calculate();
         EXPECT_TRUE(u.ran) << "the product as it was";
       },
       {std::string(kNotCalculable) +
        "Het vaste productgewicht van 1000 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 3,89 tot 875,21 g (ongeveer 1/15 tot 15 maal de massa van 58,3 g)." +
        kNothingChanged}},
      {"Vast productgewicht 1000 g, then Afmetingen product, Y at 10 %",
       "KORkel",
       1,
       [](User &u) {
         // Y at 10 % would leave about 7.5 g, whose bound is 112,93 g, so the dialog refuses and
         // ScaleProduct must leave the product unchanged.
         u.S().Doc.ScaleFactor = 1000;
         u.Shown(ScalingRefusal(u.S(), 100, 10, 100));
         EXPECT_FALSE(ScaleProduct(u.S(), 100, 10, 100));
       },
       {std::string(kNotCalculable) +
        "Het vaste productgewicht van 1000 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 0,51 tot 112,93 g (ongeveer 1/15 tot 15 maal de massa van 7,5 g)." +
        kNothingChanged}},
      {"Vast productgewicht at the heaviest the product takes, then element 0 made 0.1 mm thick",
       "KORkel",
       1,
       [](User &u) {
         // The fixed weight is set to the heaviest the current product takes; thinning element 0
         // lowers the mass slightly, so the bound falls to 1128,94 g and even this small edit is
         // refused.
         u.S().Doc.ScaleFactor = WeightLimit(u.S(), true);
         const ElementCorners thin = OneUnitThick(u.El(0));
         u.Shown(CornerEditRefusal(u.S(), 0, thin));
         EXPECT_FALSE(ApplyElementCorners(u.S(), 0, thin));
       },
       {std::string(kNotCalculable) +
        "Het vaste productgewicht van 1129,31 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 5,02 tot 1128,94 g (ongeveer 1/15 tot 15 maal de massa van 75,3 g)." +
        kNothingChanged}},
      {"Vast productgewicht at the heaviest the product takes, then a corner dragged inward",
       "KORkel",
       1,
       [](User &u) {
         // Builds the layer shapes, selects the nodes of the first shape's element and moves the
         // first drag node a quarter of the way to the average of the shape's four corners: from
         // (0, 0) towards (40, 20) it goes to (10, 5). The move itself must be allowed, so only
         // the fixed weight refuses it; the elements must be left as they were.
         AppState &s = u.S();
         s.Doc.ScaleFactor = WeightLimit(s, true);
         BuildLayerShapes(s);
         const ShapeRec &shape = s.Mesh.LayerShape[0];
         SelectLayerNodes(s, shape.Element);
         double cx = 0, cy = 0;
         for (std::size_t k = 0; k < 4; ++k) {
           cx += shape.X[k] / 4.0;
           cy += shape.Y[k] / 4.0;
         }
         NodeDragRec &h = s.Mesh.NodeDrag[0];
         const Point2Rec to{static_cast<std::int16_t>(std::lround(h.X + (cx - h.X) / 4)),
                            static_cast<std::int16_t>(std::lround(h.Y + (cy - h.Y) / 4))};
         ASSERT_TRUE(NodeMoveAllowed(h, to));
         const std::vector<ElementRec> before = s.Doc.Element;
         h.X = to.X;
         h.Y = to.Y;
         u.Shown(MoveLayerNode(s, 0));
         EXPECT_EQ(s.Doc.Element, before);
       },
       {std::string(kNotCalculable) +
        "Het vaste productgewicht van 1129,31 g ligt buiten wat de berekening voor dit product "
        "aanneemt: 5,01 tot 1127,77 g (ongeveer 1/15 tot 15 maal de massa van 75,2 g)." +
        kNothingChanged}},
      // The jar model needs a face towards the headspace.
      {"Every headspace face of the jar given boundary type -1, element by element",
       "MOPkel",
       1,
       [](User &u) {
         // Faces of type -7 to -9 face the headspace; each is set to -1 and committed element by
         // element. Commits that leave a headspace face are taken; the one that would remove the
         // last is refused through the port, so the run still has a face.
         AppState &s = u.S();
         for (int i = 0; i < s.Doc.ElementCount; ++i) {
           FaceNeighbours faces = FaceNeighboursOf(u.El(i));
           bool headspace = false;
           for (int f = 0; f < 6; ++f)
             if (faces[static_cast<std::size_t>(f)] <= -7 &&
                 faces[static_cast<std::size_t>(f)] >= -9) {
               ASSERT_TRUE(SetFaceBoundary(faces, f, -1));
               headspace = true;
             }
           if (headspace) CommitFaceNeighbours(s, i, faces);
         }
         u.Calculate();
         EXPECT_TRUE(u.ran) << "with the face the refusal left";
       },
       {std::string(kNotCalculable) +
        "Geen vlak van het product grenst aan de kopruimte: geef de bovenvlakken van de inhoud "
        "een grensvlaktype van de kopruimte (-7, -8 of -9)." +
        kNothingChanged}},
      {"Import of an ASCII base product of a jar with no face towards the headspace",
       "MOPkel",
       1,
       [](User &u) {
         // A jar product whose faces all face the air has no headspace face, so the import must
         // fail with the same reason as the face edit.
         u.file = JarWithoutHeadspace(u.dir.path());
         EXPECT_FALSE(ImportAsciiProduct(u.S(), u.file));
       },
       {"Fout bij het lezen van het ASCII-productbestand: <file>\r\nGeen vlak van het product "
        "grenst aan de kopruimte: geef de bovenvlakken van de inhoud een grensvlaktype van de "
        "kopruimte (-7, -8 of -9)."}},
      {"A product file with headspace volume 0 (Vkop=0), then Calculate",
       "MOPkel",
       1,
       [](User &u) {
         // Vkop is the headspace volume; 0 is set directly and goes through a product file, so the
         // refusal comes at Calculate.
         u.S().Doc.Vkop = 0;
         u.SaveAndReadProduct();
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Het volume van de kopruimte is 0 vol%; het moet groter zijn dan 0 vol%, want de inhoud "
        "zet uit als die warmer wordt. Geef de pot kopruimte in de vulgegevens."}},
      {"Vulgegevens: vultemperatuur 0, then Calculate",
       "MOPkel",
       1,
       [](User &u) {
         // Entry 0 of the filling values is the filling temperature; 0 °C is below what the
         // contents' expansion is computed for.
         FillingValues v = FillingValuesOf(u.S().Doc);
         v[0] = 0;
         ApplyFilling(u.S(), v);
         u.Calculate();
       },
       {std::string(kCannotStart) +
        "Component 12 (Tomatensaus) van de inhoud van de pot begint bij 0 °C; de uitzetting van "
        "de inhoud in de kopruimte wordt alleen boven 0 °C berekend. Geef de inhoud een "
        "vultemperatuur boven 0 °C."}},
      {"Vulgegevens: kopruimte 0,05 vol%, then Calculate",
       "MOPkel",
       1,
       [](User &u) {
         // 0,05 vol% is enough to start, but the run must stop between 2 and 2.2 min when the
         // expansion passes it; the message uses a plain "\n" break.
         FillHeadspace(u, "0,05");
         u.Calculate();
       },
       {"Tussen 2 en 2,2 min was de inhoud van de pot, tot 72,5 °C warm, 0,0501 % van zijn volume "
        "uitgezet: meer dan de kopruimte van 0,05 vol% kan opnemen. De berekening is gestopt.\n"
        "Geef de pot meer kopruimte in de vulgegevens, of verwarm hem minder: lagere temperaturen "
        "in het proces."}},
      {"Filling data: headspace 0.05 vol%, then Calculate, in English",
       "VELNAkel",
       2,
       [](User &u) {
         // The same stop in English, typed with a decimal point as the English reading of the
         // entry takes it.
         FillHeadspace(u, "0.05");
         u.Calculate();
       },
       {"Between 2 and 2.2 min the contents of the jar, at up to 72.5 °C, had expanded by 0.0501 % "
        "of their volume: more than the headspace of 0.05 vol% can take. The calculation has "
        "stopped.\nGive the jar more headspace in its filling data, or heat it less: lower "
        "temperatures in the process."}},
      // A stop the surroundings of a phase cause names that phase and its values.
      {"Phase 1 at 200 degrees, humidity 90, air at 25 m/s over 0.01 m, in English",
       "KORkel",
       2,
       [](User &u) {
         // Phase 1 of the shipped process is named in the stop message with every value set here,
         // in the user's language.
         DrivingSurroundings(u.S().Doc.Process.Fases[0]);
         u.Calculate();
       },
       {"Phase 1 (Snelkoelen), between 0 and 1 min: the surroundings of this phase drove a "
        "temperature of the product outside the range the calculation can handle (-81 to 200 "
        "°C). The calculation has stopped.\nThe surroundings of the phase: Start temp. [°C]: "
        "200; End temp. [°C]: 200; Humidity [% RH]: 90; Air speed [m/s]: 25; Flow length [m]: "
        "0.01.\nThe cause lies in these surroundings, not in the components' data. Make them "
        "milder: a temperature further from the ends of that range, or less heat transfer to the "
        "product (a lower humidity or air speed, a longer flow length)."}},
      {"Fase 1 op 200 graden, luchtvochtigheid 90, lucht van 25 m/s over 0,01 m",
       "KORkel",
       1,
       [](User &u) {
         DrivingSurroundings(u.S().Doc.Process.Fases[0]);
         u.Calculate();
       },
       {"Fase 1 (Snelkoelen), tussen 0 en 1 min: de omgeving van deze fase bracht een temperatuur "
        "van het product buiten het bereik dat de berekening aankan (-81 tot 200 °C). De "
        "berekening is gestopt.\nDe omgeving van de fase: Temp. begin [°C]: 200; Temp. eind "
        "[°C]: 200; Luchtvochtigheid [% RV]: 90; Luchtsnelheid [m/s]: 25; Stroomlengte [m]: "
        "0,01.\nDe oorzaak ligt in deze omgeving, niet in de gegevens van de componenten. Maak "
        "haar milder: een temperatuur verder van de grenzen van dat bereik, of minder "
        "warmteoverdracht (een lagere luchtvochtigheid of luchtsnelheid, een langere "
        "stroomlengte)."}},
      {"Soil, phase 1 at 200 degrees, humidity 90, air at 25 m/s over 0.01 m, in English",
       "KIMRAkel",
       2,
       [](User &u) {
         // KIMRAkel's soil phases are edited instead, and their stop message also lists the solar
         // radiation factor.
         DrivingSurroundings(u.S().Doc.Process.SoilFases[0]);
         u.Calculate();
       },
       {"Phase 1 (Nacht), between 0 and 1 min: the surroundings of this phase drove a "
        "temperature of the product outside the range the calculation can handle (-81 to 200 "
        "°C). The calculation has stopped.\nThe surroundings of the phase: Start temp. [°C]: "
        "200; End temp. [°C]: 200; Humidity [% RH]: 90; Air speed [m/s]: 25; Flow length [m]: "
        "0.01; Solar radiation [factor]: 0.\nThe cause lies in these surroundings, not in the "
        "components' data. Make them milder: a temperature further from the ends of that range, "
        "or less heat transfer to the product (a lower humidity or air speed, a longer flow "
        "length)."}},
  };
}

// Each row gets a new User, opened on its own edition's Default project; SCOPED_TRACE labels any
// failure with the row's description.
TEST(RefusedRunTest, EachEditFileOrImportTellsTheUserWhatTheEngineWouldRefuse) {
  for (const Row &row : Rows()) {
    SCOPED_TRACE(row.what);
    User user(row.edition, row.language);
    ASSERT_TRUE(user.opened);
    row.act(user);
    std::vector<std::string> expected = row.told;
    for (std::string &text : expected)
      if (const auto at = text.find("<file>"); at != std::string::npos)
        text.replace(at, 6, user.file);
    const std::vector<std::string> told = user.Told();
    EXPECT_EQ(told, expected);
    // No message may contain "DLL", so the engine's own words never reach the user.
    for (const std::string &m : told) EXPECT_EQ(m.find("DLL"), std::string::npos) << m;
    // A row that expects no messages must also have run through its first minutes.
    if (row.told.empty()) {
      EXPECT_TRUE(user.ran) << "the run goes";
    }
  }
}

// A component database refused for its journal (here a folder where the journal goes), in
// either language: the product read then, and Calculate, say that the database was refused and
// why, with the way out, never that a component lacks its values, and the run does not start.
// Once the user agrees at Calculate, the journal is set aside and the run goes.
TEST(RefusedRunTest, ADatabaseRefusedForItsJournalIsNamedAtCalculate) {
  // Language 1 is Dutch and 2 is English; both go through the same steps.
  for (const int language : {1, 2}) {
    SCOPED_TRACE(language);
    User user("KORkel", language);
    ASSERT_TRUE(user.opened);
    DatabaseCopy copy(user.S());
    // A folder where the database's journal would go makes the database refused for its journal.
    const std::string journal = copy.path + "-journal";
    std::filesystem::create_directory(journal);
    user.SaveAndReadProduct();
    user.Calculate();
    EXPECT_FALSE(user.ran);
    const std::string question =
        JournalNotPlainQuestion(language, RealPath(copy.path).value_or(copy.path));
    EXPECT_EQ(user.Told(), (std::vector<std::string>{question, question}));

    // Queuing a Yes answers the question asked at the next Calculate; the journal is then set
    // aside beside its place, with a ".set-aside" suffix, and the run goes.
    user.world->port.answers = {MsgAnswer::Yes};
    user.Calculate();
    EXPECT_TRUE(user.ran);
    EXPECT_EQ(user.Told(), (std::vector<std::string>{question, question, question}));
    EXPECT_TRUE(std::filesystem::is_directory(journal + ".set-aside"));
  }
}

// The engine holds 3500 connection slots: a boundary type that would need one more is refused
// in the faces dialog, and a product that needs more is refused at Calculate.
TEST(RefusedRunTest, BoundaryTypesTheEngineHasNoSlotForAreRefused) {
  // One connection per pair of neighbouring elements and one per element, boundary type and depth
  // of its outer faces; 3501 is one more than the engine holds.
  const std::string needs = "Het product heeft 3501 verbindingen nodig (één per paar "
                            "buurelementen en één per element, grensvlaktype en diepte van zijn "
                            "buitenvlakken); ten hoogste 3500 worden aangenomen.";
  {
    User user("KORkel", 1);
    // MakeSlotRow with 301 builds a product the engine still runs at 3500 connections.
    ASSERT_TRUE(MakeSlotRow(user.S(), 301));
    user.Calculate();
    EXPECT_TRUE(user.ran) << "3500 slots";
    // The second side of element 400 takes a type of its own.
    FaceNeighbours faces = FaceNeighboursOf(user.El(400));
    // A new boundary type on face 1 of element 400 needs one more connection, so the commit is
    // refused through the port and the face keeps its -1.
    ASSERT_TRUE(SetFaceBoundary(faces, 1, -5));
    EXPECT_FALSE(CommitFaceNeighbours(user.S(), 400, faces));
    EXPECT_EQ(user.El(400).Face[1].Neighbour, -1);
    EXPECT_EQ(user.Told(), std::vector<std::string>{kNotCalculable + needs + kNothingChanged});
  }
  User user("KORkel", 1);
  // With 302 the product needs 3501 connections; after saving and reading it, only Calculate can
  // refuse it.
  ASSERT_TRUE(MakeSlotRow(user.S(), 302));
  user.SaveAndReadProduct();
  user.Calculate();
  EXPECT_FALSE(user.ran);
  EXPECT_EQ(user.Told(), std::vector<std::string>{kCannotStart + needs});
}

} // namespace
} // namespace caldon::testing
