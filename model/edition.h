#pragma once
#include <span>
#include <string>
#include <string_view>

namespace caldon {

// The five editions of the program, by their edition names.
inline constexpr std::string_view kKorkel = "KORkel"; // cooling and cold storage
inline constexpr std::string_view kKavkel = "KAVkel"; // freezing of bread and bakery products
inline constexpr std::string_view kMopkel = "MOPkel"; // sterilisation and pasteurisation in jars
inline constexpr std::string_view kVelnakel = "VELNAkel"; // sterilisation
inline constexpr std::string_view kKimrakel = "KIMRAkel"; // soil

// The phase table of an edition's process: `Fases` (cooling), `SoilFases` (soil) or `JarFases`
// (jars); None for a name that is no edition.
enum class PhaseTableKind { None, Cooling, Soil, Jar };

// A graph picture of the report: its placeholder in the report text and the graph kind drawn.
struct ReportGraph {
  const char *placeholder;
  int kind;
};

// What an edition has. Every difference between the editions is a column here: code reads the
// row of its edition and never compares the edition's name.
struct EditionInfo {
  std::string_view name; // the edition name, "KORkel" ...; empty in the row of an unknown name

  // Calculation.
  std::string_view engineTag; // the version tag the engine checks (SET_VER); empty: none
  PhaseTableKind phaseTable;  // which phase table the process fills and the engine applies
  // The product is filled in a jar: filling data, headspace and ambient pressure, the jar
  // process settings (F0 reference, process type), the jar's front view and monitor points.
  bool hasJarProcess;
  // A process can be a measured temperature profile read from a logger file (process type 3).
  bool importsMeasuredProfile;
  bool hasSoilModel;        // the engine's soil model: its totals come in tonnes, m3 and MJ
  bool recordsLiquidAndIce; // liquid and ice statistics are recorded (the ice graph's values)
  bool reportsWaterAndIce;  // the report holds the water and ice tables and pictures
  // The results are temperature, glass-temperature difference, pressure difference and F0
  // (graphs, map, stop criteria, report) instead of temperature, water and ice.
  bool hasF0Results;
  std::span<const int> graphKinds;           // the result graph kinds, in list order
  std::span<const ReportGraph> reportGraphs; // the graph pictures the report places
  float secondStepPreset;                    // the step size [s] of the second step preset

  // Data.
  std::string_view componentDatabase; // base name of the component database; empty: none
  bool hasEnglishComponentDatabase;   // language 2 reads the database whose name ends in "UK"
  // Authorised processes, products and the component database live in a separate authorised
  // data folder (`AuthDatapath`); opening a process asks whether it is an authorised one.
  bool hasAuthorisedData;
  bool restrictedWithoutAdmin; // without "/admin" the database and redimensioning are hidden

  // Windows.
  int iconIndex;                    // the window icon; 0 .. 2
  std::string_view maintainerItem;  // the maintainer menu item ticked for this edition
  bool crossSectionView;            // the calculation map opens in the cross-section view
  int aboutPicture;                 // the picture of the about and splash windows; -1: none
  std::string_view subtitleDutch;   // the subtitle of the about and splash windows, language 1;
  std::string_view subtitleEnglish; // other languages; both empty: none
};

// The rows of the five editions, in the order KORkel, KAVkel, MOPkel, VELNAkel, KIMRAkel.
std::span<const EditionInfo> Editions();
// The row of the edition with this name, spelled exactly; for any other name the row of no
// edition, which has none of the features (empty name, tag and database, no phase table).
const EditionInfo &EditionOf(std::string_view edition);
// True for one of the five edition names, spelled exactly.
bool IsKnownEdition(std::string_view edition);

// Phases the edition's phase table holds: 20 in the jar editions, 10 in the others.
int MaxPhases(std::string_view edition);

} // namespace caldon
