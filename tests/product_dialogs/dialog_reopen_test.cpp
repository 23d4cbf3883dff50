// What a dialog's OK stores, the program opens again: each dialog's OK is played on the core
// function behind it with the values at the edge of what the dialog takes (and beyond), then the
// project and the part files are saved and opened again through their real readers in a second
// program state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "calc/stop_criterion_rules.h"
#include "model/calc_settings_file.h"
#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/derived_data.h"
#include "model/edition.h"
#include "model/jar_dialogs.h"
#include "model/jar_filling.h"
#include "model/jar_process.h"
#include "model/paths.h"
#include "model/process_edit.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/product_scaling.h"
#include "model/project_file.h"
#include "tests/product_dialogs/dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

// A saved project of the edition in a data folder of its own, with the edition's component
// database and jar templates; the product a layered block of lean components.
struct World {
  // Members are built in declaration order: the program state first, then the database copy, which
  // points the state's data folder at a fresh copy. They are destroyed in reverse order, so the
  // copy restores the folders while the state still exists.
  DialogWorld world;
  AppState &s = world.state;
  DatabaseCopy copy{s};
  TempDir journals;

  // The world opens in language 1 (Dutch), the default of DialogWorld.
  World(std::string_view edition, int blockSize) : world(edition) {
    namespace fs = std::filesystem;
    // Journals go to a temporary folder, so that nothing written while saving lands beside the
    // program's own data.
    s.Paths.JournalDir = journals.path();
    // The copy's folder already ends with "/", so each name appended here becomes a subfolder. The
    // process, calculation and report files of the project are written into these subfolders.
    for (const char *f : {"Proces", "Calc", "Report"}) fs::create_directories(copy.folder + f);
    // Only the templates the edition ships are copied. An edition without a "Proces" folder, or
    // without one of the two templates, simply goes without it.
    const fs::path shipped =
        fs::path(CALDON_PROGRAM_DIR) / "Data" / std::string(edition) / "Proces";
    for (const char *t : {kSterilisationTemplate, kPasteuriserTemplate})
      if (fs::exists(shipped / t)) fs::copy_file(shipped / t, fs::path(copy.folder) / "Proces" / t);
    // The defaults give 3 layers of 2 by 1 elements, six in all. Size and thickness are set to
    // blockSize in 0.1 mm, so 100 gives 1 cm cubes and 10000 gives 1 m cubes.
    LayeredMesh mesh;
    mesh.size = mesh.thickness = blockSize;
    // The mesh is made of the database's first component, so GetComponent below finds its row.
    mesh.component = FirstCode();
    BuildLayeredMesh(s, mesh);
    Documents &d = s.Doc;
    d.Product.ProdName = "Blok";
    // The calculation scale starts at -1. This is the factor form that the 500 % case later
    // expects to hold -5.
    d.ScaleFactor = -1;
    // The component's row is read into slot 1 and copied into the product's own component record.
    // Only then is its begin temperature set, so the 7 is not overwritten by the database value.
    EXPECT_TRUE(GetComponent(s, mesh.component, 1));
    CopyComponentRow(d.ComponentProps[1], d.Product.Component[1]);
    d.Product.Component[1].BeginTemp = 7;
    // In a jar the filling values give the block that begin temperature.
    if (EditionOf(edition).hasJarProcess) d.VulTemp = d.PotTemp = 7;
    // Monitor points are numbered from 1 to kMonitorPoints. Each one gets a name, so the save has
    // non-empty names to write and read back.
    for (int i = 1; i <= kMonitorPoints; ++i) {
      d.MonTn[static_cast<std::size_t>(i)] = "T" + std::to_string(i);
      d.MonXn[static_cast<std::size_t>(i)] = "X" + std::to_string(i);
    }
    // Element volumes and connections follow from the mesh just built. They are computed before
    // any dialog or save uses the product.
    CalcElementVolumes(s);
    CalcConnections(s);
    ProjectRec &p = d.Project;
    p.Name = "proef.kel";
    p.ProductName = "blok.pdx";
    p.ProcesName = "eigen.prx";
    p.SettingsName = "eigen.cax";
    p.ReportName = "proef.rtf";
    // The part file paths are built from the names above. The project file itself is then placed
    // in the copy's data folder.
    BuildProjectPaths(s, true);
    s.Paths.ProjectFile = copy.folder + "proef.kel";
    d.Process.nFasen = 1;
    d.Process.Fases[0].Time = d.Process.SoilFases[0].Time = d.Process.JarFases[0].Time = 60;
    d.CalcSettings.OutputFrequency = 5;
    // Before each case these settings hold criterion values 0,1,1,1 and threshold -20. A refused
    // criterion must leave exactly these two fields as they are.
    d.CalcSettings.Criter = {0, 1, 1, 1};
    d.CalcSettings.CritVal = -20;
    // Messages from building the world are dropped, so a case sees only the ones its own OK and
    // the save produce.
    world.port.Clear();
  }

  // The table is read from the copy's file on each call, so it shows edits that were committed to
  // that file.
  ComponentTable Table() const {
    ComponentTable table;
    EXPECT_TRUE(ReadComponentTable(copy.path, table));
    return table;
  }
  std::int16_t FirstCode() const {
    // This takes the integer in column 0 of row 0. at() throws if the table has no rows.
    return static_cast<std::int16_t>(Table().rows.at(0).values.at(0).integer);
  }

  // Saves the project, the product's own file and the parts' own files; then a second program
  // state opens each through its reader. The messages of the save and the opening.
  std::vector<std::string> SaveAndReopen(AppState &fresh) {
    // Cleared first, so the returned texts come only from the save and the reopening, not from the
    // dialog.
    world.port.Clear();
    EXPECT_TRUE(SaveProjectFile(s, s.Paths.ProjectFile));
    EXPECT_TRUE(WriteProductFile(s, s.Paths.ProductFile));
    // The second state takes over the paths, language tables, language and edition. Its readers
    // then open the same files and show their messages in the same language.
    fresh.Paths = s.Paths;
    fresh.Program.Lang = s.Program.Lang;
    fresh.Program.Language = s.Program.Language;
    fresh.Program.Edition = s.Program.Edition;
    EXPECT_TRUE(OpenProjectFile(fresh, s.Paths.ProjectFile));
    EXPECT_TRUE(ReadProductFile(fresh, s.Paths.ProductFile));
    EXPECT_TRUE(ReadProcess(fresh, s.Paths.ProcesFile));
    EXPECT_TRUE(ReadCalcSettings(fresh, s.Paths.SettingsFile));
    std::vector<std::string> shown;
    // Only the texts are returned. The test expects none; any text here means a save or a reader
    // complained.
    for (const auto &m : world.port.messages) shown.push_back(m.text);
    return shown;
  }
};

// The database editor's OK for one cell of the first row: the typed text parsed as the editor
// does, written, and the product's components read again. False when the cell refused it.
bool EditDatabaseCell(World &w, const char *column, const char *typed) {
  const ComponentTable table = w.Table();
  std::size_t index = 0;
  while (index < table.columns.size() && !EqualsNoCase(table.columns[index], column)) ++index;
  const CellParse parse = ParseComponentCell(table.columns.at(index), typed);
  // A refused entry returns before any session exists, so the database file stays as it was.
  // "40000" for BEGINTEMP and "1e39" for WRMGELDRST are refused this way.
  if (!parse.value) return false;
  ComponentEditSession session(table);
  EXPECT_TRUE(session.Set(0, index, *parse.value));
  // The edit is committed while the editor is open, as its OK does.
  w.world.port.onShowComponentEditor = [&] {
    EXPECT_TRUE(CommitComponentEdits(w.s, w.copy.path, session));
  };
  EditComponentDatabase(w.s);
  w.world.port.onShowComponentEditor = nullptr;
  return true;
}

bool ChooseCriterion(World &w, int quantity, const char *threshold) {
  CriterionChoice c;
  c.armed = true;
  c.quantity = quantity;
  c.threshold = threshold;
  // ApplyCriterionChoice gives back a refusal text. An empty text means the choice was stored in
  // the state.
  return ApplyCriterionChoice(c, w.s).empty();
}

bool ChooseScale(World &w, const CalcScaleChoice &choice) {
  // The scale is derived from the stored factor and the choice. A non-empty refusal returns before
  // ScaleFactor changes, so the state keeps -1.
  const float scale = ChosenCalcScale(w.s.Doc.ScaleFactor, choice);
  if (!CalcScaleRefusal(w.s, scale).empty()) return false;
  w.s.Doc.ScaleFactor = scale;
  return true;
}

CalcScaleChoice Weight(World &w, std::optional<float> typed) {
  CalcScaleChoice c;
  c.factor = false;
  // Without a typed weight the box still shows its opening text, the product's own mass. For the 1
  // m block that mass lies above 1000 kg, and the scale is refused.
  c.typedWeight = typed;
  c.weightText = c.openingWeightText = MassText(w.s.Mesh.TotalMass);
  return c;
}

// The same time fills both the sterilisation and the pasteurisation field, and the same pressure
// both pressure fields. Only process type 1 or 2 decides which of them counts.
bool BeginJarProcess(World &w, std::int16_t type, float time, float pressure) {
  JarProcessChoice c;
  c.ProcesType = type;
  c.TijdSteri = c.TijdPast = time;
  c.Pres1 = c.Pres2 = pressure;
  if (!CheckJarChoice(w.s, c)) return false;
  // The dialog shown by OpenJarProcess answers with a copy of the checked choice, as if the user
  // had confirmed it.
  w.world.port.onShowOpenMopProc = [c] { return std::optional<JarProcessChoice>(c); };
  return OpenJarProcess(w.s);
}

struct DialogCase {
  const char *dialog; // the dialog and what its OK is given
  std::string_view edition;
  int blockSize; // of the product's elements, 0.1 mm
  std::function<bool(World &)> ok;
  // Whether OK is expected to return true. The same fact decides whether unchanged fields are
  // checked afterwards.
  bool stored;
  // The check runs on the reopened state. It does nothing by default, for cases where only the
  // reopening without messages counts.
  std::function<void(const AppState &)> reopened = [](const AppState &) {};
};

TEST(DialogsStoreWhatOpensAgain, EachDialogsOkThenASaveAndAReopen) {
  // 10000 in 0.1 mm is 1 m, so each of the six elements holds 1 m3.
  const int big = 10000; // 1 m: six elements of lean meat weigh some 6000 kg
  const DialogCase cases[] = {
      {"stop criterion: ice with the temperature's -20", kKorkel, 100,
       [](World &w) { return ChooseCriterion(w, 2, "-20"); }, false},
      {"stop criterion: water content with -20", kKorkel, 100,
       [](World &w) { return ChooseCriterion(w, 1, "-20"); }, false},
      {"stop criterion: ice 100", kKorkel, 100,
       [](World &w) { return ChooseCriterion(w, 2, "100"); }, true,
       [](const AppState &f) {
         EXPECT_EQ(f.Doc.CalcSettings.CritVal, 100);
         EXPECT_EQ(f.Doc.CalcSettings.Criter[2], 3);
       }},
      {"stop criterion: nothing typed", kKorkel, 100,
       [](World &w) { return ChooseCriterion(w, 0, ""); }, false},
      {"stop criterion: soil ice -20", kKimrakel, 100,
       [](World &w) { return ChooseCriterion(w, 2, "-20"); }, false},
      {"stop criterion: pressure difference -1", kMopkel, 100,
       [](World &w) { return ChooseCriterion(w, 2, "-1"); }, false},
      {"stop criterion: F0 99999.999", kMopkel, 100,
       [](World &w) { return ChooseCriterion(w, 3, "99999.999"); }, true,
       [](const AppState &f) { EXPECT_FLOAT_EQ(f.Doc.CalcSettings.CritVal, 99999.999f); }},
      {"scaling: the shown mass of a product above 1000 kg as weight", kKimrakel, big,
       [](World &w) { return ChooseScale(w, Weight(w, std::nullopt)); }, false},
      {"scaling: a typed weight of 1000000 g", kKimrakel, big,
       [](World &w) { return ChooseScale(w, Weight(w, 1e6f)); }, true,
       [](const AppState &f) { EXPECT_EQ(f.Doc.ScaleFactor, 1e6f); }},
      {"scaling: the shown mass of a light product as weight", kKorkel, 100,
       [](World &w) { return ChooseScale(w, Weight(w, std::nullopt)); }, true,
       [](const AppState &f) { EXPECT_GT(f.Doc.ScaleFactor, 0); }},
      {"scaling: a factor of 500 %", kKorkel, 100,
       [](World &w) {
         CalcScaleChoice c;
         c.factorMoved = true;
         c.percent = 500;
         return ChooseScale(w, c);
       },
       true, [](const AppState &f) { EXPECT_EQ(f.Doc.ScaleFactor, -5); }},
      {"component chooser: -32768 typed", kKorkel, 100,
       [](World &w) {
         // -32768 is the lowest 16-bit value, the bottom of the chooser's range.
         const auto t = TypedTemperature("-32768", w.s.Program.Language);
         const auto chosen = ChosenComponentOf(w.Table().rows.at(0));
         if (!t || !chosen) return false;
         AcceptChosenComponent(w.s, *chosen, *t);
         return true;
       },
       true, [](const AppState &f) { EXPECT_EQ(f.Doc.Product.Component[1].BeginTemp, -32768); }},
      {"database editor: BEGINTEMP 40000", kKorkel, 100,
       [](World &w) { return EditDatabaseCell(w, "BEGINTEMP", "40000"); }, false},
      {"database editor: BEGINTEMP 32767", kKorkel, 100,
       [](World &w) { return EditDatabaseCell(w, "BEGINTEMP", "32767"); }, true,
       [](const AppState &f) { EXPECT_EQ(f.Doc.Product.Component[1].BeginTemp, 32767); }},
      {"database editor: a conductivity beyond the float range", kKorkel, 100,
       [](World &w) { return EditDatabaseCell(w, "WRMGELDRST", "1e39"); }, false},
      {"database editor: a conductivity of 3e38", kKorkel, 100,
       [](World &w) { return EditDatabaseCell(w, "WRMGELDRST", "3e38"); }, true,
       [](const AppState &f) { EXPECT_FLOAT_EQ(f.Doc.ComponentProps[1].WRMGELDRST, 3e38f); }},
      {"process start: -60", kKorkel, 100, [](World &w) { return EditProcesStart(w.s, "-60"); },
       true, [](const AppState &f) { EXPECT_EQ(f.Doc.Process.ProcesStart, -60); }},
      {"process start: -61", kKorkel, 100, [](World &w) { return EditProcesStart(w.s, "-61"); },
       false},
      {"jar filling: the highest values", kMopkel, 100,
       [](World &w) {
         // Each box must read back as fitting its own range in the state's language. The first box
         // that does not fit ends the case as refused.
         const char *typed[kFillingBoxes] = {"100", "100", "100", "10", "50"};
         FillingValues v{};
         for (int box = 0; box < kFillingBoxes; ++box) {
           const TypedNumber read = ReadFillingEntry(box, typed[box], w.s.Program.Language);
           if (read.verdict != TypedNumber::Verdict::Fits) return false;
           v[static_cast<std::size_t>(box)] = static_cast<float>(read.value);
         }
         ApplyFilling(w.s, v);
         return true;
       },
       true, [](const AppState &f) { EXPECT_EQ(f.Doc.Product.Component[1].BeginTemp, 100); }},
      {"heat transfer: the highest values", kMopkel, 100,
       [](World &w) {
         return ApplyHeatTransfer(w.s, {"25", "5", "25000", "25000", "50000"}, nullptr);
       },
       true, [](const AppState &f) { EXPECT_EQ(f.Doc.Process.JarInfo.WOstoom, 50000); }},
      {"open process: sterilisation of 10 minutes", kMopkel, 100,
       [](World &w) { return BeginJarProcess(w, 1, 10, 1); }, false},
      {"open process: sterilisation of 500 minutes at 5 bar", kMopkel, 100,
       [](World &w) { return BeginJarProcess(w, 1, 500, 5); }, true,
       [](const AppState &f) { EXPECT_EQ(f.Doc.Process.nFasen, 20); }},
      {"open process: sterilisation of 10 minutes", kVelnakel, 100,
       [](World &w) { return BeginJarProcess(w, 1, 10, 1); }, false},
      {"open process: belt pasteuriser of 1 minute", kMopkel, 100,
       [](World &w) { return BeginJarProcess(w, 2, 1, 1); }, false},
      {"open process: belt pasteuriser of 5000 minutes", kMopkel, 100,
       [](World &w) { return BeginJarProcess(w, 2, 5000, 1); }, false},
      {"open process: belt pasteuriser of 30 minutes", kMopkel, 100,
       [](World &w) { return BeginJarProcess(w, 2, 30, 1); }, true,
       [](const AppState &f) { EXPECT_EQ(f.Doc.Process.JarInfo.ProcesType, 2); }},
  };
  for (const DialogCase &c : cases) {
    SCOPED_TRACE(std::string(c.edition) + ", " + c.dialog);
    // Each case gets its own world and database copy, so no edit carries over to the next case.
    World w(c.edition, c.blockSize);
    const Documents before = w.s.Doc;
    EXPECT_EQ(c.ok(w), c.stored);
    // A refused OK must leave the criterion, the scale, the product and the phase count exactly as
    // they were.
    if (!c.stored) {
      EXPECT_EQ(w.s.Doc.CalcSettings.Criter, before.CalcSettings.Criter);
      EXPECT_EQ(w.s.Doc.CalcSettings.CritVal, before.CalcSettings.CritVal);
      EXPECT_EQ(w.s.Doc.ScaleFactor, before.ScaleFactor);
      EXPECT_EQ(w.s.Doc.Product, before.Product);
      EXPECT_EQ(w.s.Doc.Process.nFasen, before.Process.nFasen);
    }
    AppState fresh;
    // The second state reports into the same recorder, so its readers' messages are counted too.
    w.world.port.AttachTo(fresh);
    const std::vector<std::string> shown = w.SaveAndReopen(fresh);
    // gtest streams the message only when the check fails, that is when shown is not empty, so
    // front() always has an element to return.
    EXPECT_TRUE(shown.empty()) << shown.front();
    c.reopened(fresh);
  }
}

} // namespace
} // namespace caldon::testing
