/*
 * Holds one constant description per program edition and looks an edition up by name. EditionOf
 * scans the five entries for an exact name match and falls back to kNoEdition, a neutral record,
 * so callers always get a reference to a static object. IsKnownEdition and MaxPhases build on that
 * lookup. The graph and report-graph lists of each entry point into the shared arrays above.
 */
#include "model/edition.h"

#include <array>

#include "model/process_records.h"

namespace caldon {

namespace {

// These are the graph kind numbers of the editions without jar processes, and also of an unknown
// edition.
constexpr int kGeneralGraphKinds[] = {1, 2, 3, 4, 5, 6, 7, 8};
// The jar editions stop at kind 7.
constexpr int kJarGraphKinds[] = {1, 2, 3, 4, 5, 6, 7};

// Each report placeholder is paired with the graph kind number that fills it.
constexpr ReportGraph kCoolingReportGraphs[] = {
    {"[Tgraph]", 1}, {"[Xgraph]", 2}, {"[Ygraph]", 3},    {"[Egraph]", 4},
    {"[Mgraph]", 5}, {"[Sgraph]", 6}, {"[MonTgraph]", 7}, {"[MonXgraph]", 8},
};
// In the jar numbering kind 5 is left out, so the last two placeholders take 6 and 7.
constexpr ReportGraph kJarReportGraphs[] = {
    {"[Tgraph]", 1}, {"[Sgraph]", 2},    {"[F0graph]", 3},
    {"[Pgraph]", 4}, {"[MonTgraph]", 6}, {"[MonF0graph]", 7},
};
// The soil set drops kinds 2 and 3 of the cooling set and keeps the same numbers for the rest.
constexpr ReportGraph kSoilReportGraphs[] = {
    {"[Tgraph]", 1}, {"[Egraph]", 4},    {"[Mgraph]", 5},
    {"[Sgraph]", 6}, {"[MonTgraph]", 7}, {"[MonXgraph]", 8},
};

// The subtitles carry a space at each end, which callers receive as part of the text.
constexpr std::string_view kCoolingDutch = " Economisch koelen en invriezen in slachterijen ";
constexpr std::string_view kCoolingEnglish = " Economic cooling and freezing of meat products ";
constexpr std::string_view kBakeryDutch = " Economisch invriezen van brood en banketproducten ";
constexpr std::string_view kBakeryEnglish = " Economic freezing of bread and bakery products ";
constexpr std::string_view kJarDutch = " Optimalisatie sterilisatie- en pasteurisatieprocessen ";
constexpr std::string_view kJarEnglish =
    " Optimisation of sterilisation and pasteurising processes ";

// C++20 designated initializers must follow the declaration order of EditionInfo's fields, so a
// new field goes in at the same place in every entry and in kNoEdition. The two jar entries share
// graph lists, icon, menu item and about picture. They differ in engine tag, database, and the
// authorised-data and admin flags.
constexpr std::array<EditionInfo, 5> kEditions = {{
    {
        .name = kKorkel,
        .engineTag = "KORKEL 3.20 ZQR",
        .phaseTable = PhaseTableKind::Cooling,
        .hasJarProcess = false,
        .importsMeasuredProfile = false,
        .hasSoilModel = false,
        .recordsLiquidAndIce = true,
        .reportsWaterAndIce = true,
        .hasF0Results = false,
        .graphKinds = kGeneralGraphKinds,
        .reportGraphs = kCoolingReportGraphs,
        .secondStepPreset = 0.0f,
        .componentDatabase = "KORcomp",
        .hasEnglishComponentDatabase = true,
        .hasAuthorisedData = false,
        .restrictedWithoutAdmin = false,
        .iconIndex = 0,
        .maintainerItem = "mnuKorkel",
        .crossSectionView = true,
        .aboutPicture = 1,
        .subtitleDutch = kCoolingDutch,
        .subtitleEnglish = kCoolingEnglish,
    },
    {
        .name = kKavkel,
        .engineTag = "KAVKEL 3.20 ZQR",
        .phaseTable = PhaseTableKind::Cooling,
        .hasJarProcess = false,
        .importsMeasuredProfile = false,
        .hasSoilModel = false,
        .recordsLiquidAndIce = true,
        .reportsWaterAndIce = true,
        .hasF0Results = false,
        .graphKinds = kGeneralGraphKinds,
        .reportGraphs = kCoolingReportGraphs,
        .secondStepPreset = 0.0f,
        .componentDatabase = "KAVcomp",
        .hasEnglishComponentDatabase = true,
        .hasAuthorisedData = false,
        .restrictedWithoutAdmin = false,
        .iconIndex = 1,
        .maintainerItem = "mnuKavkel",
        .crossSectionView = true,
        .aboutPicture = 0,
        .subtitleDutch = kBakeryDutch,
        .subtitleEnglish = kBakeryEnglish,
    },
    {
        .name = kMopkel,
        .engineTag = "MOPKEL 3.20 ZQR",
        .phaseTable = PhaseTableKind::Jar,
        .hasJarProcess = true,
        .importsMeasuredProfile = true,
        .hasSoilModel = false,
        .recordsLiquidAndIce = false,
        .reportsWaterAndIce = false,
        .hasF0Results = true,
        .graphKinds = kJarGraphKinds,
        .reportGraphs = kJarReportGraphs,
        .secondStepPreset = 1.0f,
        .componentDatabase = "MOPcomp",
        .hasEnglishComponentDatabase = false,
        .hasAuthorisedData = true,
        .restrictedWithoutAdmin = true,
        .iconIndex = 2,
        .maintainerItem = "mnuMopkel",
        .crossSectionView = false,
        .aboutPicture = 2,
        .subtitleDutch = kJarDutch,
        .subtitleEnglish = kJarEnglish,
    },
    {
        .name = kVelnakel,
        .engineTag = "MOPKEL 4.00 ZQR",
        .phaseTable = PhaseTableKind::Jar,
        .hasJarProcess = true,
        .importsMeasuredProfile = true,
        .hasSoilModel = false,
        .recordsLiquidAndIce = false,
        .reportsWaterAndIce = false,
        .hasF0Results = true,
        .graphKinds = kJarGraphKinds,
        .reportGraphs = kJarReportGraphs,
        .secondStepPreset = 1.0f,
        .componentDatabase = "VELNAcomp",
        .hasEnglishComponentDatabase = false,
        .hasAuthorisedData = false,
        .restrictedWithoutAdmin = false,
        .iconIndex = 2,
        .maintainerItem = "mnuMopkel",
        .crossSectionView = false,
        .aboutPicture = 2,
        .subtitleDutch = kJarDutch,
        .subtitleEnglish = kJarEnglish,
    },
    {
        .name = kKimrakel,
        .engineTag = "KIMRAKEL 3.20 ZQR",
        .phaseTable = PhaseTableKind::Soil,
        .hasJarProcess = false,
        .importsMeasuredProfile = false,
        .hasSoilModel = true,
        .recordsLiquidAndIce = true,
        .reportsWaterAndIce = false,
        .hasF0Results = false,
        .graphKinds = kGeneralGraphKinds,
        .reportGraphs = kSoilReportGraphs,
        .secondStepPreset = 0.0f,
        .componentDatabase = "KIMRAcomp",
        .hasEnglishComponentDatabase = false,
        .hasAuthorisedData = false,
        .restrictedWithoutAdmin = false,
        .iconIndex = 1,
        .maintainerItem = "mnuKimrakel",
        .crossSectionView = true,
        .aboutPicture = -1,
        .subtitleDutch = {},
        .subtitleEnglish = {},
    },
}};

// A name that is no edition: no tag, no database, no phase table, no windows of its own.
constexpr EditionInfo kNoEdition = {
    .name = {},
    .engineTag = {},
    .phaseTable = PhaseTableKind::None,
    .hasJarProcess = false,
    .importsMeasuredProfile = false,
    .hasSoilModel = false,
    .recordsLiquidAndIce = false,
    .reportsWaterAndIce = false,
    .hasF0Results = false,
    .graphKinds = kGeneralGraphKinds,
    .reportGraphs = kSoilReportGraphs,
    .secondStepPreset = 0.0f,
    .componentDatabase = {},
    .hasEnglishComponentDatabase = false,
    .hasAuthorisedData = false,
    .restrictedWithoutAdmin = false,
    .iconIndex = 0,
    .maintainerItem = {},
    .crossSectionView = false,
    .aboutPicture = -1,
    .subtitleDutch = {},
    .subtitleEnglish = {},
};

} // namespace

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const EditionInfo> Editions() { return kEditions; }

const EditionInfo &EditionOf(std::string_view edition) {
  // The first entry whose name matches exactly wins, and the comparison is case-sensitive.
  for (const EditionInfo &e : kEditions)
    if (e.name == edition) return e;
  // kNoEdition still points at the general graph kinds and the soil report graphs, so those spans
  // are never empty.
  return kNoEdition;
}

// The test compares addresses, so it does not depend on the name kNoEdition holds.
bool IsKnownEdition(std::string_view edition) { return &EditionOf(edition) != &kNoEdition; }

int MaxPhases(std::string_view edition) {
  // Only a jar phase table gets kMaxJarFases; cooling, soil and unknown editions all take
  // kMaxFases.
  return EditionOf(edition).phaseTable == PhaseTableKind::Jar ? kMaxJarFases : kMaxFases;
}

} // namespace caldon
