// The derivation of component data from the published correlations, and the consistency of
// every shipped component database.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/helpers.h"
#include "model/text_util.h"
#include "tests/support/temp_dir.h"
#include "tools/compdb/build_databases.h"
#include "tools/compdb/csv.h"
#include "tools/compdb/derive.h"

namespace caldon {
namespace {

using namespace compdb;
using testing::TempDir;

TEST(ChoiOkos, ComponentValuesAtReferenceTemperatures) {
  struct Case {
    Constituent c;
    double t, k, rho, cp;
  } cases[] = {
      {Constituent::Water, 20, 0.6037, 995.74, 4.1293},
      {Constituent::Protein, 20, 0.2016, 1319.53, 2.0319},
      {Constituent::Fat, 20, 0.1751, 917.24, 2.0117},
      {Constituent::Carbohydrate, 20, 0.2274, 1592.89, 1.5857},
      {Constituent::Fibre, 20, 0.2070, 1304.18, 1.8807},
      {Constituent::Ash, 20, 0.3565, 2418.19, 1.1289},
      {Constituent::Ice, -10, 2.2922, 918.20, 2.0015},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    // The tolerance is half a unit in the last decimal of the expected value (5e-5 for four
    // decimals, 5e-3 for the densities' two), so each result must round to the tabulated figure.
    EXPECT_NEAR(ChoiOkosConductivity(c.c, c.t), c.k, 5e-5);
    EXPECT_NEAR(ChoiOkosDensity(c.c, c.t), c.rho, 5e-3);
    EXPECT_NEAR(ChoiOkosSpecificHeat(c.c, c.t), c.cp, 5e-5);
  }
  // Water's specific heat uses the single form on both sides of 0 degC (4.1304 at -10 degC,
  // not the 4.234 of the supercooled form).
  EXPECT_NEAR(ChoiOkosSpecificHeat(Constituent::Water, -10), 4.1304, 5e-5);
  // Fat conductivity stays positive where a wrong exponent would make it negative.
  EXPECT_GT(ChoiOkosConductivity(Constituent::Fat, 100), 0.15);
  // The difference between 100 and 0 degC cancels any constant term and leaves the linear and
  // quadratic terms: 1.4733e-3 × 100 − 4.8008e-6 × 100² = 0.14733 − 0.048008 = 0.099322, to 1e-9.
  EXPECT_NEAR(ChoiOkosSpecificHeat(Constituent::Fat, 100) -
                  ChoiOkosSpecificHeat(Constituent::Fat, 0),
              1.4733e-3 * 100 - 4.8008e-6 * 1e4, 1e-9);
}

TEST(ChoiOkos, BeefLikeMixture) {
  // The mass fractions, in the order water, protein, fat, carbohydrate, fibre, ash, add up to
  // 1.00.
  const Composition beef{0.74, 0.21, 0.03, 0.01, 0, 0.01};
  struct Case {
    double t, ice, rho, cp, kPar, kSer;
  } cases[] = {
      {20, 0, 1057.72, 3.5698, 0.5176, 0.4209},
      {0, 0, 1060.68, 3.5630, 0.4885, 0.3919},
      {-10, 0.5981, 1006.37, 2.2874, 1.6167, 0.5817},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.t);
    // The third argument is the ice fraction: none at 20 and 0 degC, 0.5981 at −10 degC, where
    // density falls and parallel conductivity rises as ice replaces water.
    const MixtureProperties m = Mixture(beef, c.t, c.ice);
    EXPECT_NEAR(m.density, c.rho, 0.01);
    EXPECT_NEAR(m.specificHeat, c.cp, 1e-4);
    EXPECT_NEAR(m.kParallel, c.kPar, 1e-4);
    EXPECT_NEAR(m.kSeries, c.kSer, 1e-4);
  }
}

TEST(FrozenFood, FreezingPointAndBoundWater) {
  EXPECT_NEAR(ChangTaoFreezingPoint(FreezingCorrelation::Meat, 0.74), -0.882, 1e-3);
  // 0.084 is 0.4 times the protein fraction 0.21.
  EXPECT_NEAR(BoundWater(0.21), 0.084, 1e-12);
  // The fruit and vegetable correlation gives no point below 0 for very wet produce, which is
  // why measured points are preferred for them.
  EXPECT_GT(ChangTaoFreezingPoint(FreezingCorrelation::FruitVegetable, 0.92), 0.0);
  EXPECT_LT(ChangTaoFreezingPoint(FreezingCorrelation::Juice, 0.89), 0.0);
}

TEST(ComposedDerivation, WaterFitsThePoresAndTheEngineMeanMatchesChoiOkos) {
  ComposedInput in;
  // The percentages are the table's 74, 21, 3, 1, 0, 1 and become the fractions checked below.
  in.composition = FromTablePercentages(74, 21, 3, 1, 0, 1);
  in.freezingPoint = -0.882;
  in.sorption = Gab{0.08, 10, 0.88};
  ComponentRow row;
  DeriveComposed(in, row);
  // The water content is per kilogram of dry matter: 0.74 kg water on 1 − 0.74 = 0.26 kg dry
  // matter gives 2.846.
  EXPECT_NEAR(row.watergeh, 0.74 / 0.26, 1e-9);
  // Dry mass per unit of volume, (1 − porosity) × solid density, times W, over water at 998.2
  // kg/m³, is the volume fraction that water takes.
  const double waterVolume = (1 - row.porositeit) * row.soortgew * row.watergeh / 998.2;
  EXPECT_LE(waterVolume, row.porositeit);
  EXPECT_GT(waterVolume, row.porositeit - 0.01); // no air: the pores are nearly full
  // The engine's volume mean at 20 degC is Choi-Okos' parallel conductivity of the food.
  const double engine = EngineConductivity(row.porositeit, row.soortgew, row.wrmgeldrst,
                                           row.tortuosit, row.watergeh, 0);
  // The tolerance is 0.005 W/(m K).
  EXPECT_NEAR(engine, Mixture(in.composition, 20).kParallel, 0.005);
  // Dry mass per volume times (1 + W) is the food's density.
  EXPECT_NEAR((1 - row.porositeit) * row.soortgew * (1 + row.watergeh), 1057.72, 3.0);
  // Bound water 0.084 per kilogram of food becomes 0.084 / 0.26 per kilogram of dry matter.
  EXPECT_NEAR(row.gebwatgeh, 0.084 / 0.26, 1e-9);
  // The solids' Choi-Okos specific heats at 20 degC, weighted by mass and taken per kilogram of
  // dry matter: 0.5142 / 0.26 × 1000 ≈ 1977.8 J/(kg K), to within 0.5.
  EXPECT_NEAR(row.soortwdrst,
              1000 * (0.21 * 2.0319 + 0.03 * 2.0117 + 0.01 * 1.5857 + 0.01 * 1.1289) / 0.26, 0.5);

  // Air in the material: bulk density given.
  in.bulkDensity = 500;
  DeriveComposed(in, row);
  // A given bulk density is met exactly: the derivation leaves room for air instead of filling the
  // pores.
  EXPECT_NEAR((1 - row.porositeit) * row.soortgew * (1 + row.watergeh), 500, 1e-6);
  // The air fraction is 1 − 500/1057 ≈ 0.527; the vapour resistance follows Penman at that
  // fraction, to within 0.2.
  EXPECT_NEAR(row.difwstcoef, PenmanResistance(1 - 500 / 1057.0), 0.2);
  in.bulkDensity = 2000; // denser than the food itself: no such material
  EXPECT_THROW(DeriveComposed(in, row), std::invalid_argument);
  // These percentages add up to 91 and are refused.
  EXPECT_THROW(FromTablePercentages(80, 0, 0, 5, 6, 0), std::invalid_argument);
}

TEST(Sorption, IsothermTableAndText) {
  const Gab g{0.08, 10, 0.88};
  // A worked GAB value at a = 0.5: Ka = 0.44, numerator 0.08 × 10 × 0.44 = 0.352, denominator (1 −
  // 0.44)(1 − 0.44 + 10 × 0.44) = 0.56 × 4.96 = 2.7776.
  EXPECT_NEAR(GabContent(g, 0.5), 0.352 / 2.7776, 1e-9);
  const auto y = SorptionContents(g, 2.85);
  // The ten contents rise strictly.
  for (std::size_t i = 1; i < y.size(); ++i) EXPECT_GT(y[i], y[i - 1]);
  // Here the tenth content is 1.1 times the content given.
  EXPECT_NEAR(y[9], 1.1 * 2.85, 1e-12);
  // For a given content as small as 0.01, the tenth entry is instead 1.2 times the isotherm at a =
  // 0.98.
  EXPECT_EQ(SorptionContents(g, 0.01)[9], 1.2 * GabContent(g, 0.98));
  // Values are joined by single spaces with no trailing zeros, so 1.0 prints as "1".
  EXPECT_EQ(SorptionText({0.1, 0.2, 0.3, 0.5, 0.7, 0.8, 0.9, 0.95, 0.98, 1.0}),
            "0.1 0.2 0.3 0.5 0.7 0.8 0.9 0.95 0.98 1");
  EXPECT_EQ(SorptionText({0.0001, 12.5, 365.566667, 0, 0, 0, 0, 0, 0, 1234567}),
            "0.0001 12.5 365.566667 0 0 0 0 0 0 1234567");
}

TEST(Transport, CoefficientsForTheEngineFlowFactor) {
  // The engine's flow factor at 293 K; the coefficients below are checked after multiplying by it.
  const double f = std::exp(-3000.0 / 293.0); // the engine's factor at 20 degC
  EXPECT_NEAR(f, 3.5752e-5, 1e-9);
  // Multiplied by the factor and divided by the water content 0.5, the liquid coefficient gives
  // the diffusivity 1e-10 back.
  EXPECT_NEAR(LiquidCoefficient(1e-10, 0.5) * f / 0.5, 1e-10, 1e-22);
  // The 0.25 is 1 − 0.75, so the thermal flow coefficient scales with the diffusivity, 1300, the
  // fraction not taken by 0.75, and 0.001.
  EXPECT_NEAR(ThermalFlowCoefficient(1e-10, 1300, 0.75, 0.001) * f, 1e-10 * 1300 * 0.25 * 0.001,
              1e-22);
  // At air fraction 0.5 the resistance is 1/(0.66 × 0.5); at zero the expected value uses 0.02 in
  // its place, which keeps it finite.
  EXPECT_NEAR(PenmanResistance(0.5), 1 / 0.33, 1e-12);
  EXPECT_NEAR(PenmanResistance(0), 1 / (0.66 * 0.02), 1e-12);
}

TEST(Soils, JohansenAndTheEngineMean) {
  const double n = 0.4, bulk = 1590;
  const double dry = JohansenConductivity(SoilTexture::Coarse, n, 0, 0.9, bulk);
  // The dry conductivity at bulk density 1590: (214.65 + 64.7) / (2700 − 1505.73) ≈ 0.234.
  EXPECT_NEAR(dry, (0.135 * bulk + 64.7) / (2700 - 0.947 * bulk), 1e-12);
  // The solids' conductivity is a geometric mean: quartz 7.7 with weight 0.9, other minerals 2.0
  // with weight 0.1.
  const double ks = std::pow(7.7, 0.9) * std::pow(2.0, 0.1);
  // When saturated (theta equal to the porosity 0.4), the result is the geometric mean of solids
  // and water (0.57), weighted by 1 − n and n.
  EXPECT_NEAR(JohansenConductivity(SoilTexture::Coarse, n, n, 0.9, bulk),
              std::pow(ks, 1 - n) * std::pow(0.57, n), 1e-12);
  double last = dry;
  for (double theta = 0.05; theta <= 0.4; theta += 0.05) {
    const double k = JohansenConductivity(SoilTexture::Coarse, n, theta, 0.9, bulk);
    // Conductivity never falls as the soil gets wetter.
    EXPECT_GE(k, last);
    last = k;
  }
  SoilInput in;
  // Quartz, other minerals and organic matter add up to 1.
  in.quartz = 0.88;
  in.minerals = 0.10;
  in.organic = 0.02;
  in.porosity = 0.4;
  in.theta = 0.15;
  in.sorption = Gab{0.003, 20, 0.75};
  ComponentRow row;
  DeriveSoil(in, row);
  // Bulk density is the solids' density over the 60 % of the volume that is not pore.
  const double bulkDensity = (1 - in.porosity) * row.soortgew;
  // The row's values are chosen so that the engine's mean reproduces Johansen at the same quartz
  // fraction and water content, to 1e-9.
  EXPECT_NEAR(EngineConductivity(row.porositeit, row.soortgew, row.wrmgeldrst, row.tortuosit,
                                 row.watergeh, 0),
              JohansenConductivity(SoilTexture::Coarse, 0.4, 0.15, 0.88, bulkDensity), 1e-9);
  // The volumetric water content 0.15 comes back from the dry-basis content: W × bulk density /
  // 998.2.
  EXPECT_NEAR(row.watergeh * bulkDensity / 998.2, 0.15, 1e-12);
  // 0.5 exceeds the porosity 0.4.
  in.theta = 0.5; // more water than pores
  EXPECT_THROW(DeriveSoil(in, row), std::invalid_argument);
}

TEST(SourceTables, CsvReading) {
  // A quoted field may hold commas and doubled quotes; a trailing comma gives an empty last field.
  EXPECT_EQ(SplitCsvLine("a,\"b, c\",\"say \"\"hi\"\"\","),
            (std::vector<std::string>{"a", "b, c", "say \"hi\"", ""}));
  EXPECT_THROW(SplitCsvLine("a,\"open"), std::runtime_error);
  TempDir dir;
  const std::string p = dir.Write("t.csv", "# comment\nx,y\n1,2\n\n3\n");
  try {
    ReadCsv(p);
    FAIL() << "a short line must be refused";
  } catch (const std::runtime_error &e) {
    EXPECT_NE(std::string(e.what()).find("t.csv:5"), std::string::npos) << e.what();
  }
}

TEST(SourceTables, FaultsNameTheFileAndLine) {
  TempDir dir;
  // Each case copies the real source tables into the temporary folder and appends its faulty text
  // to the named table only.
  const std::string src = CALDON_COMPONENT_SOURCE;
  const std::string files[] = {"sorption.csv", "compositions.csv", "solids.csv", "soils.csv",
                               "databases.csv"};
  struct Case {
    const char *name;
    std::map<std::string, std::string> appended; // text added to a copy of the real table
    const char *expected;
  } cases[] = {
      {"unquoted comma",
       {{"solids.csv", "bad,packaging,Met komma,With, comma,x,x,1,1,1,1,1,0,20,src\n"}},
       "fields"},
      {"code used twice", {{"databases.csv", "KORcomp,1,water,\n"}}, "used twice"},
      {"unknown material", {{"databases.csv", "KORcomp,51,nothing,\n"}}, "unknown material"},
      {"name too long",
       {{"solids.csv",
         "long,packaging,Veel te lange naam voor het veld,x,x,x,1,1,1,1,1,0,20,src\n"},
        {"databases.csv", "KORcomp,51,long,\n"}},
       "longer than 21"},
      {"freezing point at 0",
       {{"compositions.csv", "warm,test,Warm,Warm,x,x,90,1,1,7,1,1,0,,0,meat,1e-10,4,0,7,src\n"}},
       "freezing point"},
      {"no source", {{"solids.csv", "nosrc,packaging,A,A,x,x,1,1,1,1,1,0,20,\n"}}, "no source"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto &f : files) {
      const auto extra = c.appended.find(f);
      dir.Write(f, TempDir::Read(src + "/" + f) + (extra == c.appended.end() ? "" : extra->second));
    }
    try {
      BuildDatabases(dir.path());
      // A build that does not throw has missed the fault.
      FAIL() << "the fault was not found";
    } catch (const std::runtime_error &e) {
      const std::string what = e.what();
      // The message must hold a "file.csv:line" reference and the case's phrase.
      EXPECT_NE(what.find(".csv:"), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
}

// Meat, poultry and fish take the measured initial freezing point of the published table; a
// correlation stands only where the table has no measured value, and each row's source says
// which of the two it took.
TEST(SourceTables, AnimalFoodsFreezeAtTheirMeasuredPoints) {
  const CsvTable t = ReadCsv(std::string(CALDON_COMPONENT_SOURCE) + "/compositions.csv");
  int animal = 0;
  for (const CsvRow &r : t.rows) {
    const std::string &group = r.Text("group");
    if (group != "meat" && group != "poultry" && group != "fish") continue;
    SCOPED_TRACE(r.Text("id"));
    ++animal;
    const std::string &freezing = r.Text("freezing");
    const std::string &source = r.Text("source");
    // The freezing column holds either a correlation's name or a measured number.
    const bool correlation = freezing == "meat" || freezing == "fruitveg" || freezing == "juice";
    if (correlation) {
      EXPECT_NE(source.find("correlation"), std::string::npos) << source;
      EXPECT_NE(source.find("has no measured value"), std::string::npos) << source;
      // Only where the food holds little water (fat tissue): the muscle of meat, poultry and
      // fish has its measured point.
      EXPECT_LT(r.Number("water"), 50);
    } else {
      EXPECT_NE(source.find("Table 3"), std::string::npos) << source;
      EXPECT_LE(r.Number("freezing"), -1.5) << "measured points of animal foods lie below -1.5";
    }
  }
  // At least ten animal rows must be present, so the checks above are not passed by an empty
  // table.
  EXPECT_GE(animal, 10);
}

// ---- The shipped databases ---------------------------------------------------------------

std::vector<double> Numbers(const std::string &text, bool &wellFormed) {
  std::vector<double> v;
  // Well-formed means digits, dots and single spaces only, with no space at either end: no sign,
  // exponent or comma.
  wellFormed = !text.empty() && text.front() != ' ' && text.back() != ' ' &&
               text.find("  ") == std::string::npos &&
               text.find_first_not_of("0123456789. ") == std::string::npos;
  std::istringstream in(text);
  std::string item;
  while (in >> item) v.push_back(LeadingNumber(item));
  return v;
}

// A number column's value; NaN for a text or an empty value, which fails every check.
double Number(const DbValue &v) {
  switch (v.kind) {
    case DbValue::Kind::Integer: return double(v.integer);
    case DbValue::Kind::Real: return v.real;
    default: return std::nan("");
  }
}

struct Shipped {
  // A jar database may hold code 69, the glass jar; a soil database must hold codes 10 to 14.
  const char *name;
  bool jar, soil;
};
const Shipped kShipped[] = {{"KORcomp", false, false}, {"KORcompUK", false, false},
                            {"KAVcomp", false, false}, {"KAVcompUK", false, false},
                            {"MOPcomp", true, false},  {"VELNAcomp", true, false},
                            {"KIMRAcomp", false, true}};

std::string ShippedPath(const char *name) {
  // The shipped databases are read from the program folder's Data/Product.
  return std::string(CALDON_PROGRAM_DIR) + "/Data/Product/" + name + ".sqlite";
}

TEST(ShippedComponents, EveryRowMeetsTheConsistencyRules) {
  for (const auto &db : kShipped) {
    SCOPED_TRACE(db.name);
    ComponentTable t;
    std::string error;
    ASSERT_TRUE(ReadComponentTable(ShippedPath(db.name), t, &error)) << error;
    ASSERT_EQ(t.columns.size(), static_cast<std::size_t>(kComponentColumnCount));
    // The column order is fixed, which is what the numeric column indices below rely on.
    for (int i = 0; i < kComponentColumnCount; ++i) EXPECT_EQ(t.columns[i], kComponentColumns[i]);
    ASSERT_GE(t.rows.size(), 5u);
    std::set<std::int64_t> codes;
    for (const auto &r : t.rows) {
      auto num = [&](int col) { return Number(r.values[static_cast<std::size_t>(col)]); };
      const std::int64_t code = r.values[0].integer;
      SCOPED_TRACE(code);
      ASSERT_EQ(r.values[0].kind, DbValue::Kind::Integer);
      EXPECT_TRUE(codes.insert(code).second) << "code twice";
      // Codes lie in 1..50, except 69 in the jar databases.
      EXPECT_TRUE((code >= 1 && code <= 50) || (db.jar && code == 69));
      const std::string name = r.values[1].text, descr = r.values[2].text;
      EXPECT_FALSE(name.empty());
      // Lengths count UTF-8 characters: at most 21 for the name and 81 for the description, the
      // limit the source build also enforces.
      EXPECT_LE(Utf8Length(name), 21u);
      EXPECT_LE(Utf8Length(descr), 81u);
      EXPECT_EQ(name.find(','), std::string::npos);
      EXPECT_EQ(descr.find(','), std::string::npos);
      // Column 3, the colour, lies in 1..15.
      EXPECT_GE(num(3), 1);
      EXPECT_LE(num(3), 15);

      // Columns 4, 5 and 6: solid density, dry-basis water content and porosity.
      const double rho = num(4), w = num(5), eps = num(6);
      EXPECT_GT(rho, 0);
      EXPECT_GE(w, 0);
      EXPECT_GE(eps, 0);
      EXPECT_LT(eps, 1);
      // Water must fit in the pores.
      EXPECT_LE((1 - eps) * rho * w / 998.2, eps) << "water does not fit the pores";
      if (eps == 0) {
        EXPECT_EQ(w, 0);
      }
      EXPECT_GT(num(7), 0);  // specific heat of the dry matter
      EXPECT_GT(num(8), 0);  // conductivity of the dry matter
      EXPECT_LT(num(9), 0);  // initial freezing point below 0 degC
      EXPECT_GT(num(10), 0); // critical water content
      EXPECT_GT(num(11), 0); // liquid transport
      EXPECT_GT(num(12), 0); // thermally driven moisture flow
      EXPECT_EQ(num(13), 1); // FACTOR1
      EXPECT_GT(num(14), 0); // vapour resistance (0 stops the engine)
      EXPECT_GT(num(16), 0); // TORTUOSIT
      EXPECT_GT(num(18), 0); // roughness

      bool okX = false, okY = false;
      // Columns 15 and 17 hold the sorption activities and contents as text.
      const auto x = Numbers(r.values[15].text, okX);
      const auto y = Numbers(r.values[17].text, okY);
      EXPECT_TRUE(okX) << r.values[15].text;
      EXPECT_TRUE(okY) << r.values[17].text;
      ASSERT_EQ(x.size(), 10u);
      ASSERT_EQ(y.size(), 10u);
      for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_GT(x[i], 0);
        // Activities lie in (0, 1].
        EXPECT_LE(x[i], 1);
        if (i > 0) {
          EXPECT_GT(x[i], x[i - 1]);
          EXPECT_GT(y[i], y[i - 1]) << "sorption contents must increase";
        }
      }
      EXPECT_GE(y[0], 0);
      if (eps > 0) {
        // This matches SorptionContents, whose tenth entry lies above the given content.
        EXPECT_GE(y[9], w) << "the table reaches the material's own water content";
      }

      // The database editor would store every value of the row again, and so Calculate takes
      // the component (the same limits, model/component_limits).
      for (std::size_t col = 0; col < t.columns.size(); ++col) {
        // The check reads back the text as the editor shows it, not the stored binary value.
        const std::string shown = r.values[col].ToText();
        EXPECT_EQ(ParseComponentCell(t.columns[col], shown).refusal, CellRefusal::None)
            << t.columns[col] << " " << shown;
      }

      if (eps == 0) {
        // Packaging, glass, metal: vapour-tight, no expansion in the headspace, no freezing.
        EXPECT_GT(num(14), 1000);
        EXPECT_EQ(num(22), 0);
        EXPECT_LE(num(9), -40);
      }
    }
    EXPECT_TRUE(codes.count(1)) << "every database has water";
    if (db.jar) {
      ASSERT_TRUE(codes.count(69)) << "the glass jar";
      for (const auto &r : t.rows)
        if (r.values[0].integer == 69) {
          // The jar has no porosity, a vapour resistance over 1000 and a zero in column 22, like
          // the other pore-free rows.
          EXPECT_EQ(r.values[6].real, 0.0);
          EXPECT_GT(r.values[14].real, 1000);
          EXPECT_EQ(r.values[22].real, 0.0);
        }
    }
    if (db.soil) {
      for (std::int64_t c : {10, 11, 12, 13, 14}) EXPECT_TRUE(codes.count(c));
    }
  }
}

TEST(ShippedComponents, LanguageVersionsHoldTheSameData) {
  for (const auto &[nl, uk] :
       {std::pair{"KORcomp", "KORcompUK"}, std::pair{"KAVcomp", "KAVcompUK"}}) {
    SCOPED_TRACE(nl);
    ComponentTable a, b;
    ASSERT_TRUE(ReadComponentTable(ShippedPath(nl), a));
    ASSERT_TRUE(ReadComponentTable(ShippedPath(uk), b));
    ASSERT_EQ(a.rows.size(), b.rows.size());
    int differentNames = 0;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
      for (int c = 0; c < kComponentColumnCount; ++c)
        if (c != 1 && c != 2) {
          const DbValue &x = a.rows[i].values[c], &y = b.rows[i].values[c];
          EXPECT_TRUE(x.kind == y.kind && x.integer == y.integer && x.real == y.real &&
                      x.text == y.text)
              << "column " << c << ": " << x.ToText() << " / " << y.ToText();
        }
      differentNames += a.rows[i].values[1].text != b.rows[i].values[1].text;
    }
    // More than half the short names must differ, so the UK table is translated and not a copy;
    // with integer division, 60 rows need at least 31.
    EXPECT_GT(differentNames, static_cast<int>(a.rows.size()) / 2);
  }
}

TEST(ShippedComponents, BuiltFromTheSourceTables) {
  // Rebuilding from the source tables must give each shipped database row for row, in the same
  // order.
  const auto built = BuildDatabases(CALDON_COMPONENT_SOURCE);
  ASSERT_EQ(built.size(), std::size(kShipped));
  for (const auto &db : kShipped) {
    SCOPED_TRACE(db.name);
    ComponentTable t;
    ASSERT_TRUE(ReadComponentTable(ShippedPath(db.name), t));
    const auto &rows = built.at(db.name);
    ASSERT_EQ(rows.size(), t.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].code, t.rows[i].values[0].integer);
      EXPECT_EQ(rows[i].shortName, t.rows[i].values[1].text);
      // The density is compared exactly, not within a tolerance.
      EXPECT_EQ(rows[i].soortgew, t.rows[i].values[4].real);
      EXPECT_EQ(rows[i].sorptieY, t.rows[i].values[17].text);
    }
  }
}

} // namespace
} // namespace caldon
