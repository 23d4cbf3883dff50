#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/edition.h"

namespace caldon {
namespace {

// What each edition has. A change here is a change of what an edition does: make it on purpose.
struct Expected {
  std::string_view name;
  std::string_view engineTag;
  PhaseTableKind phaseTable;
  bool jarProcess, measuredProfile, soilModel, liquidAndIce, reportsWaterAndIce, f0Results;
  std::vector<int> graphKinds;
  std::vector<std::string> reportGraphs; // "placeholder kind"
  float secondStepPreset;
  std::string_view componentDatabase;
  bool englishDatabase, authorisedData, restrictedWithoutAdmin;
  int iconIndex;
  std::string_view maintainerItem;
  bool crossSectionView;
  int aboutPicture;
  bool subtitle;
};

const std::vector<std::string> kCoolingGraphs = {"[Tgraph] 1",    "[Xgraph] 2",   "[Ygraph] 3",
                                                 "[Egraph] 4",    "[Mgraph] 5",   "[Sgraph] 6",
                                                 "[MonTgraph] 7", "[MonXgraph] 8"};
const std::vector<std::string> kJarGraphs = {"[Tgraph] 1", "[Sgraph] 2",    "[F0graph] 3",
                                             "[Pgraph] 4", "[MonTgraph] 6", "[MonF0graph] 7"};
const std::vector<std::string> kSoilGraphs = {"[Tgraph] 1", "[Egraph] 4",    "[Mgraph] 5",
                                              "[Sgraph] 6", "[MonTgraph] 7", "[MonXgraph] 8"};

const Expected kExpected[] = {
    {"KORkel",
     "KORKEL 3.20 ZQR",
     PhaseTableKind::Cooling,
     false,
     false,
     false,
     true,
     true,
     false,
     {1, 2, 3, 4, 5, 6, 7, 8},
     kCoolingGraphs,
     0.0f,
     "KORcomp",
     true,
     false,
     false,
     0,
     "mnuKorkel",
     true,
     1,
     true},
    {"KAVkel",
     "KAVKEL 3.20 ZQR",
     PhaseTableKind::Cooling,
     false,
     false,
     false,
     true,
     true,
     false,
     {1, 2, 3, 4, 5, 6, 7, 8},
     kCoolingGraphs,
     0.0f,
     "KAVcomp",
     true,
     false,
     false,
     1,
     "mnuKavkel",
     true,
     0,
     true},
    {"MOPkel",
     "MOPKEL 3.20 ZQR",
     PhaseTableKind::Jar,
     true,
     true,
     false,
     false,
     false,
     true,
     {1, 2, 3, 4, 5, 6, 7},
     kJarGraphs,
     1.0f,
     "MOPcomp",
     false,
     true,
     true,
     2,
     "mnuMopkel",
     false,
     2,
     true},
    // The sterilisation edition is a jar edition with its own engine tag and database, without
    // the authorised folder and the restrictions; the maintainer menu ticks the jar item.
    {"VELNAkel",
     "MOPKEL 4.00 ZQR",
     PhaseTableKind::Jar,
     true,
     true,
     false,
     false,
     false,
     true,
     {1, 2, 3, 4, 5, 6, 7},
     kJarGraphs,
     1.0f,
     "VELNAcomp",
     false,
     false,
     false,
     2,
     "mnuMopkel",
     false,
     2,
     true},
    // The soil edition: its own phase table and model; its soil freezes, so it records ice for
    // the ice graph, but its report shows neither water nor ice; no about picture or subtitle.
    {"KIMRAkel",
     "KIMRAKEL 3.20 ZQR",
     PhaseTableKind::Soil,
     false,
     false,
     true,
     true,
     false,
     false,
     {1, 2, 3, 4, 5, 6, 7, 8},
     kSoilGraphs,
     0.0f,
     "KIMRAcomp",
     false,
     false,
     false,
     1,
     "mnuKimrakel",
     true,
     -1,
     false},
};

std::vector<std::string> ReportGraphTexts(const EditionInfo &e) {
  std::vector<std::string> texts;
  for (const ReportGraph &g : e.reportGraphs)
    texts.push_back(std::string(g.placeholder) + " " + std::to_string(g.kind));
  return texts;
}

TEST(Edition, EachRowSaysWhatItsEditionHas) {
  ASSERT_EQ(Editions().size(), std::size(kExpected));
  for (std::size_t i = 0; i < Editions().size(); ++i) {
    const Expected &x = kExpected[i];
    SCOPED_TRACE(std::string(x.name));
    EXPECT_EQ(Editions()[i].name, x.name); // the order of the rows
    const EditionInfo &e = EditionOf(x.name);
    EXPECT_EQ(&e, &Editions()[i]);
    EXPECT_TRUE(IsKnownEdition(x.name));
    EXPECT_EQ(e.engineTag, x.engineTag);
    EXPECT_EQ(e.phaseTable, x.phaseTable);
    EXPECT_EQ(e.hasJarProcess, x.jarProcess);
    EXPECT_EQ(e.importsMeasuredProfile, x.measuredProfile);
    EXPECT_EQ(e.hasSoilModel, x.soilModel);
    EXPECT_EQ(e.recordsLiquidAndIce, x.liquidAndIce);
    EXPECT_EQ(e.reportsWaterAndIce, x.reportsWaterAndIce);
    EXPECT_EQ(e.hasF0Results, x.f0Results);
    EXPECT_EQ(std::vector<int>(e.graphKinds.begin(), e.graphKinds.end()), x.graphKinds);
    EXPECT_EQ(ReportGraphTexts(e), x.reportGraphs);
    EXPECT_EQ(e.secondStepPreset, x.secondStepPreset);
    EXPECT_EQ(e.componentDatabase, x.componentDatabase);
    EXPECT_EQ(e.hasEnglishComponentDatabase, x.englishDatabase);
    EXPECT_EQ(e.hasAuthorisedData, x.authorisedData);
    EXPECT_EQ(e.restrictedWithoutAdmin, x.restrictedWithoutAdmin);
    EXPECT_EQ(e.iconIndex, x.iconIndex);
    EXPECT_EQ(e.maintainerItem, x.maintainerItem);
    EXPECT_EQ(e.crossSectionView, x.crossSectionView);
    EXPECT_EQ(e.aboutPicture, x.aboutPicture);
    EXPECT_EQ(!e.subtitleDutch.empty(), x.subtitle);
    EXPECT_EQ(!e.subtitleEnglish.empty(), x.subtitle);
  }
}

// A name that is not spelled exactly as an edition gets the row of no edition: nothing to run
// the engine with, no database, no phase table, none of the features of any edition.
TEST(Edition, UnknownNameHasNoEdition) {
  for (std::string_view name : {"MOPKEL", "korkel", "", "KORkel ", "Caldon"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(IsKnownEdition(name));
    const EditionInfo &e = EditionOf(name);
    EXPECT_TRUE(e.name.empty());
    EXPECT_TRUE(e.engineTag.empty());
    EXPECT_TRUE(e.componentDatabase.empty());
    EXPECT_EQ(e.phaseTable, PhaseTableKind::None);
    EXPECT_FALSE(e.hasJarProcess || e.importsMeasuredProfile || e.hasSoilModel ||
                 e.recordsLiquidAndIce || e.reportsWaterAndIce || e.hasF0Results ||
                 e.hasAuthorisedData || e.restrictedWithoutAdmin);
    EXPECT_TRUE(e.maintainerItem.empty());
    EXPECT_EQ(e.aboutPicture, -1);
  }
}

} // namespace
} // namespace caldon
