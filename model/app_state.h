#pragma once
// The program-wide state: every record, table and flag that the windows, the data model and
// the calculation driver share, in named parts. The application owns one instance and
// passes it by reference (or the part a function works on); each test starts from a fresh one.
//
//   Program  the program's own state: edition, language and texts, switches, change and run flags
//   Paths    the folders and the full paths of the project's files
//   Doc      the documents: project, product, elements, monitor points, process, calc settings
//   Mesh     what is derived from the product's mesh: volumes, connections, chart shapes, handles
//   Results  the calculation run, its result arrays and the colour map of the run
//   Windows  the roles the windows play for the core (see model/window_roles.h)
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/calc_settings.h"
#include "model/component_props.h"
#include "model/edition.h"
#include "model/process_records.h"
#include "model/product_records.h"
#include "model/project_records.h"
#include "model/result_records.h"
#include "model/run_records.h"
#include "model/shape_records.h"
#include "model/text_tables.h"
#include "model/window_roles.h"

namespace caldon {

inline constexpr int kConnectionSlots = 4801; // connection arrays hold entries 0..4800

struct AppState;

// The program's own state: edition, language and texts, switches, change and run flags.
struct ProgramState {
  std::string Edition = std::string(kKorkel);
  std::int32_t Language = 0; // 1..4; 0 counts as 1
  LanguageTables Lang;       // Menu, Button, Label, Caption, Message, Tooltip, Languages
  // Command-line switches: "/e" the full chart editor and ASCII base products, "/zqr" the
  // maintainer menu and every column of the component editor, "/admin" the Mopkel restrictions
  // lifted.
  bool FullEditMode = false;
  bool MaintainerMode = false;
  bool AdminMode = false;
  std::int16_t ActiveChart = 1; // the chart the chart commands act on, 1..6

  // Change flags of the documents, shown in the status bar.
  bool ProjectChanged = false;
  bool ProductChanged = false;
  bool ProcesChanged = false;
  bool CalcSettingsChanged = false;
  bool ReportChanged = false;
  // Run flags: the results are those of a finished run; a run is paused.
  bool ResultsFinal = false;
  bool CalcPaused = false;
  // The calculation page's stop-criterion marker: the user armed a criterion. A met criterion
  // disarms StopCriteria for the rest of its run; the marker stays and arms it for the next.
  bool StopCriterionMarked = false;

  // What this run has told of saves that were cut off, so that nothing is told twice: the
  // files of each set whose completion could not finish, and that the journal folder is not
  // used while journals may wait in it.
  std::vector<std::vector<std::string>> UnfinishedSavesTold;
  bool RefusedJournalsTold = false;
};

// The folders and the full paths of the project's files. Folders end with a folder separator;
// "/" and "\" both separate folders.
struct ProgramPaths {
  std::string ProgramDir;   // program folder: language file, the shipped Data tree
  std::string WinDir;       // folder of the program settings file
  std::string JournalDir;   // the user's own folder of save journals (see model/save_journal.h)
  std::string Datapath;     // the user's data folder
  std::string AuthDatapath; // authorised folder of the Mopkel edition
  std::string ProjectFile;  // full paths of the project's files
  std::string ProductFile;
  std::string ProcesFile;
  std::string SettingsFile;
  std::string ReportFile;
  std::string HelpFile;
  std::string CompDbaseFile; // file name (no folder) of the component database
  std::string CompDbasePath; // full path of the database the component lookups use
};

// The documents: project, product with its elements and monitor points, process and calculation
// settings.
struct Documents {
  ProjectRec Project;
  ProjectRec SavedProject;

  ProductRec Product;
  std::vector<ElementRec> Element = std::vector<ElementRec>(kMaxElements); // slots 0..799
  std::int16_t ElementCount = 0; // slots 0..ElementCount-1 form the mesh
  std::int16_t NComponents = 0;  // used slots of Product.Component
  float ScaleFactor = -1;   // the calculation scale, read through CalcScale (product_scaling.h)
  std::int16_t CircSym = 0; // sector angle in degrees of a symmetric model, 0 if none
  float VulTemp = 0;        // jar editions: filling temperature, degC (0: not entered)
  float PotTemp = 0;        // jar temperature, degC
  float Tkop = 0;           // headspace temperature, degC
  float Pkop = 0;           // headspace pressure, bar absolute
  float Vkop = 0;           // headspace volume, %
  // Jar editions: the filling data were asked for once for the product as loaded (a filling
  // temperature of 0 is a value like any other once the user has seen the question).
  bool FillingAsked = false;
  std::array<std::int16_t, kMonitorPoints + 1> MonT{}; // entries 1..10: element indices
  std::array<std::int16_t, kMonitorPoints + 1> MonX{};
  std::array<std::string, kMonitorPoints + 1> MonTn; // names of the monitor points
  std::array<std::string, kMonitorPoints + 1> MonXn;
  AsciiElementRec AscLine; // read buffer of the ASCII import
  std::vector<AsciiElementRec> AscElement =
      std::vector<AsciiElementRec>(kImportSlots + 1); // slots 1..800 (slot 0 unused)
  // The component database rows of the product's components, slots 1..20.
  std::array<ComponentPropsRec, kMaxComponents + 1> ComponentProps{};

  ProcessState Process;

  CalcSettingsRec CalcSettings;
  // The calculation driver's full reset of the settings (record, calculation page, result
  // arrays). A new project runs it; while it is unset, a new project resets the record only.
  std::function<void(AppState &)> ResetCalcSettingsHook;
};

// What is derived from the product's mesh (rebuilt at fixed moments, never saved): volumes,
// connections, chart shapes and the corner handles.
struct MeshData {
  std::vector<float> EleVolume;    // cm3 per element
  float TotalVolume = 0;           // cm3
  float TotalMass = 0;             // g
  std::vector<float> EleStartTemp; // degC per element
  std::int16_t ConnectionCount = 0;
  std::vector<std::int16_t> ConElement =
      std::vector<std::int16_t>(kConnectionSlots, 0); // entries 0..4800
  std::vector<std::int16_t> ConNeighbour = std::vector<std::int16_t>(kConnectionSlots, 0);
  std::vector<float> ConArea = std::vector<float>(kConnectionSlots, 0.0f);        // cm2
  std::vector<float> ConDistElement = std::vector<float>(kConnectionSlots, 0.0f); // cm
  // cm; 0 at a boundary
  std::vector<float> ConDistNeighbour = std::vector<float>(kConnectionSlots, 0.0f);
  // The face 0..5 of ConElement each connection belongs to (not handed to the engine).
  std::vector<std::int8_t> ConFace = std::vector<std::int8_t>(kConnectionSlots, 0);

  std::vector<ShapeRec> FrontShape = std::vector<ShapeRec>(kShapeSlots); // entries 0..799
  std::vector<ShapeRec> LayerShape = std::vector<ShapeRec>(kShapeSlots);
  std::vector<ShapeRec> AnimationShape = std::vector<ShapeRec>(kShapeSlots);
  std::int16_t FrontShapeCount = 0;
  std::int16_t LayerShapeCount = 0;
  std::int16_t AnimationShapeCount = 0;
  // The product's elements were derived anew (CalcElementVolumes, which every edit of their
  // corners runs) since the colour map's shapes were built (BuildAnimationShapes): the map shows
  // a product that is no longer there, and is built anew before it is shown or run.
  bool AnimationShapesOutdated = false;
  // The layer whose faces the colour map's shapes show in the cross-section view, as they were
  // built; 0 for the front view.
  std::int16_t AnimationShapesLayer = 0;
  std::array<NodeDragRec, kHandleCount> NodeDrag{};
  // The element selected in the layer view, 0..799.
  std::int16_t ActiveElementNr = 0;

  bool CrossSectionView = true; // colour map shows the active layer instead of the front
};

// The calculation run and its result arrays, and the colour map of the run. Row k of each result
// array is output k; rows 0..NrOutputs + 1 (grown when a run makes more outputs). ResFase entry
// p is phase p of a jar run (entry 0 unused).
struct RunResults {
  RunState Run;
  std::vector<std::int32_t> ResTime = std::vector<std::int32_t>(2); // minutes
  std::vector<StatRec> ResTemp = std::vector<StatRec>(2);
  std::vector<StatRec> ResWater = std::vector<StatRec>(2);
  std::vector<StatRec> ResLiquid = std::vector<StatRec>(2);
  std::vector<StatRec> ResIce = std::vector<StatRec>(2);
  std::vector<StatRec> ResF0 = std::vector<StatRec>(2);
  std::vector<PressureRec> ResPressure = std::vector<PressureRec>(2);
  std::vector<BalanceRec> ResMass = std::vector<BalanceRec>(2);
  std::vector<BalanceRec> ResEnergy = std::vector<BalanceRec>(2);
  std::vector<SurfaceRec> ResSurface = std::vector<SurfaceRec>(2);
  std::vector<MonValuesRec> ResMonT = std::vector<MonValuesRec>(2);
  std::vector<MonValuesRec> ResMonX = std::vector<MonValuesRec>(2);
  std::vector<FaseSummaryRec> ResFase = std::vector<FaseSummaryRec>(1);
  std::int32_t NrOutputs = 0; // outputs planned for the run
  std::int32_t NrResults = 0; // rows recorded: the row of the next output
  // Colour map of the calculation page: one value per AnimationShape entry, then the upper
  // and the lower anchor that carry the ends of the colour scale.
  std::vector<float> MapValue;
  float ColorMin = 0;
  float ColorMax = 0;
  bool TimeMinMax = false; // the colour scale spans all outputs of the run so far
};

struct AppState {
  ProgramState Program;
  ProgramPaths Paths;
  Documents Doc;
  MeshData Mesh;
  RunResults Results;
  WindowLinks Windows;
};

} // namespace caldon
