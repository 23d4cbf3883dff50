#pragma once
// Derivation of component database rows from published property correlations:
// - foods and other composed materials from their composition (Choi and Okos 1986, as given
//   in ASHRAE Refrigeration Handbook 2006 ch. 9 Table 1), with initial freezing points
//   measured or from Chang and Tao (1981), bound water after Schwartzberg (1976);
// - solid materials (packaging, glass, metal) from tabulated properties;
// - soils from their mineral and organic make-up (de Vries 1963) with the conductivity of
//   Johansen (1975) and the vapour diffusion of Penman (1940).
#include <array>
#include <string>

namespace caldon::compdb {

// ---- Choi-Okos component properties, t in degC ------------------------------------------
enum class Constituent { Water, Protein, Fat, Carbohydrate, Fibre, Ash, Ice };
double ChoiOkosDensity(Constituent c, double t);      // kg/m3
double ChoiOkosSpecificHeat(Constituent c, double t); // kJ/(kg K); water: ASHRAE single form
double ChoiOkosConductivity(Constituent c, double t); // W/(m K)

// Mass fractions of a food (wet basis), carbohydrate without fibre.
struct Composition {
  double water = 0, protein = 0, fat = 0, carbohydrate = 0, fibre = 0, ash = 0;
  double Solids() const { return protein + fat + carbohydrate + fibre + ash; }
};
// Composition from the percentages of a food table (total carbohydrate includes fibre); the
// fractions are scaled to add up to 1.
Composition FromTablePercentages(double water, double protein, double fat, double carbTotal,
                                 double fibre, double ash);

struct MixtureProperties {
  double density = 0;      // kg/m3
  double specificHeat = 0; // kJ/(kg K)
  double kParallel = 0;    // W/(m K)
  double kSeries = 0;      // W/(m K)
};
// The whole food (water included, no air) at t; iceFraction of the mass is ice (taken from
// the water).
MixtureProperties Mixture(const Composition &c, double t, double iceFraction = 0);
// The dry matter alone at t: density (1/sum(x/rho)), specific heat (mass mean) and the
// parallel conductivity (volume mean).
MixtureProperties DryMatter(const Composition &c, double t);

// ---- Freezing ----------------------------------------------------------------------------
enum class FreezingCorrelation { Meat, FruitVegetable, Juice };
// Chang and Tao initial freezing point in degC from the water fraction (wet basis).
double ChangTaoFreezingPoint(FreezingCorrelation kind, double waterFraction);
// Unfreezable water after Schwartzberg: 0.4 times the protein fraction (kg per kg food).
double BoundWater(double proteinFraction);

// ---- Sorption ----------------------------------------------------------------------------
struct Gab {
  double xm = 0, c = 0, k = 0; // monolayer content (kg/kg dry matter), energy constant, factor
};
double GabContent(const Gab &g, double aw);
inline constexpr std::array<double, 10> kSorptionActivities = {0.1, 0.2, 0.3,  0.5,  0.7,
                                                               0.8, 0.9, 0.95, 0.98, 1.0};
// Ten contents for kSorptionActivities: the isotherm up to 0.98, then at water activity 1 a
// content above both the isotherm and the material's own water content.
std::array<double, 10> SorptionContents(const Gab &g, double waterContent);
// Ten numbers separated by single blanks, "." as decimal separator.
std::string SorptionText(const std::array<double, 10> &values);

// ---- Moisture transport ------------------------------------------------------------------
// The engine multiplies the liquid flow by exp(-3000 / T) (T = degC + 273) and the mean
// density of the dry matter, so a diffusivity D (m2/s) becomes the coefficient
// D (1 - porosity) / exp(-3000 / T) at 20 degC.
double LiquidCoefficient(double diffusivity, double porosity);
// Flow driven by a temperature difference: D times the dry matter per volume times the
// thermogradient coefficient, divided by the same factor.
double ThermalFlowCoefficient(double diffusivity, double dryDensity, double porosity,
                              double thermogradient);
// Vapour diffusion resistance factor after Penman: 1 / (0.66 * air fraction), the air
// fraction taken as at least 0.02.
double PenmanResistance(double airFraction);

// ---- Soils -------------------------------------------------------------------------------
enum class SoilTexture { Coarse, Fine, Organic };
// Johansen's conductivity of an unfrozen soil (W/(m K)) from porosity, volumetric water,
// quartz fraction of the solids and dry bulk density (kg/m3).
double JohansenConductivity(SoilTexture texture, double porosity, double theta, double quartz,
                            double bulkDensity);
// Conductivity the engine computes: volume mean of dry matter (times tortuosity), liquid
// water, ice and air.
double EngineConductivity(double porosity, double dryDensity, double dryConductivity,
                          double tortuosity, double water, double ice);

// ---- A database row ----------------------------------------------------------------------
struct ComponentRow {
  int code = 0;
  std::string shortName, description;
  int color = 1;
  double soortgew = 0, watergeh = 0, porositeit = 0, soortwdrst = 0, wrmgeldrst = 0, initvrpunt = 0,
         krwatergeh = 0, vverefcoef = 0, thtrnscoef = 0, factor1 = 1, difwstcoef = 1;
  std::string sorptieX, sorptieY;
  double tortuosit = 1, ruwhlengte = 0.001, begintemp = 20;
  int patroon = 0;
  double gebwatgeh = 0, reserve1 = 1, reserve2 = 0, reserve3 = 0;
};

// Inputs of a composed material (food, cardboard, water).
struct ComposedInput {
  Composition composition;
  double air = 0;           // gas volume fraction, or
  double bulkDensity = 0;   // kg/m3 (used when > 0)
  double freezingPoint = 0; // degC
  Gab sorption;
  double diffusivity = 1e-10; // m2/s
  double thermogradient = 0.001;
};
void DeriveComposed(const ComposedInput &in, ComponentRow &row);

struct SolidInput {
  double density = 0, specificHeat = 0, conductivity = 0; // kg/m3, J/(kg K), W/(m K)
  double resistance = 1e6;                                // vapour diffusion resistance factor
  double freezingPoint = -70;
};
void DeriveSolid(const SolidInput &in, ComponentRow &row);

struct SoilInput {
  double quartz = 0, minerals = 0, organic = 0; // mass fractions of the solids
  double porosity = 0, theta = 0;               // volume fractions
  SoilTexture texture = SoilTexture::Coarse;
  double freezingPoint = -0.1;
  Gab sorption;
  double diffusivity = 1e-8;
  double thermogradient = 0.001;
};
void DeriveSoil(const SoilInput &in, ComponentRow &row);

// Constants shared with the consistency checks.
inline constexpr double kWaterDensityEngine = 998.2; // kg/m3, liquid water in the engine
inline constexpr double kReferenceT = 20.0;          // degC of the tabulated dry-matter values

} // namespace caldon::compdb
