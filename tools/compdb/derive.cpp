#include "tools/compdb/derive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace caldon::compdb {

namespace {
struct Poly {
  double a, b, c; // a + b t + c t^2
  double operator()(double t) const { return a + b * t + c * t * t; }
};
struct ChoiOkos {
  Poly k, rho, cp;
};
const ChoiOkos &Coefficients(Constituent c) {
  static const ChoiOkos kTable[] = {
      // Water (specific heat: ASHRAE's single form for the whole range)
      {{5.7109e-1, 1.7625e-3, -6.7036e-6},
       {9.9718e2, 3.1439e-3, -3.7574e-3},
       {4.1289, -9.0864e-5, 5.4731e-6}},
      // Protein
      {{1.7881e-1, 1.1958e-3, -2.7178e-6},
       {1.3299e3, -5.1840e-1, 0},
       {2.0082, 1.2089e-3, -1.3129e-6}},
      // Fat
      {{1.8071e-1, -2.7604e-4, -1.7749e-7},
       {9.2559e2, -4.1757e-1, 0},
       {1.9842, 1.4733e-3, -4.8008e-6}},
      // Carbohydrate
      {{2.0141e-1, 1.3874e-3, -4.3312e-6},
       {1.5991e3, -3.1046e-1, 0},
       {1.5488, 1.9625e-3, -5.9399e-6}},
      // Fibre
      {{1.8331e-1, 1.2497e-3, -3.1683e-6},
       {1.3115e3, -3.6589e-1, 0},
       {1.8459, 1.8306e-3, -4.6509e-6}},
      // Ash
      {{3.2962e-1, 1.4011e-3, -2.9069e-6},
       {2.4238e3, -2.8063e-1, 0},
       {1.0926, 1.8896e-3, -3.6817e-6}},
      // Ice
      {{2.2196, -6.2489e-3, 1.0154e-4}, {9.1689e2, -1.3071e-1, 0}, {2.0623, 6.0769e-3, 0}},
  };
  return kTable[static_cast<int>(c)];
}

constexpr Constituent kDry[] = {Constituent::Protein, Constituent::Fat, Constituent::Carbohydrate,
                                Constituent::Fibre, Constituent::Ash};

double Fraction(const Composition &c, Constituent k) {
  switch (k) {
    case Constituent::Water: return c.water;
    case Constituent::Protein: return c.protein;
    case Constituent::Fat: return c.fat;
    case Constituent::Carbohydrate: return c.carbohydrate;
    case Constituent::Fibre: return c.fibre;
    case Constituent::Ash: return c.ash;
    case Constituent::Ice: return 0;
  }
  return 0;
}

// Properties of a mixture given as (constituent, mass fraction) pairs.
template <typename Parts> MixtureProperties Mix(const Parts &parts, double t) {
  double volume = 0, mass = 0, cp = 0;
  for (const auto &[k, x] : parts) {
    volume += x / ChoiOkosDensity(k, t);
    mass += x;
    cp += x * ChoiOkosSpecificHeat(k, t);
  }
  MixtureProperties m;
  m.density = mass / volume;
  m.specificHeat = cp / mass;
  double par = 0, ser = 0;
  for (const auto &[k, x] : parts) {
    const double v = (x / ChoiOkosDensity(k, t)) / volume;
    par += v * ChoiOkosConductivity(k, t);
    if (v > 0) ser += v / ChoiOkosConductivity(k, t);
  }
  m.kParallel = par;
  m.kSeries = ser > 0 ? 1.0 / ser : 0;
  return m;
}
} // namespace

double ChoiOkosDensity(Constituent c, double t) { return Coefficients(c).rho(t); }
double ChoiOkosSpecificHeat(Constituent c, double t) { return Coefficients(c).cp(t); }
double ChoiOkosConductivity(Constituent c, double t) { return Coefficients(c).k(t); }

Composition FromTablePercentages(double water, double protein, double fat, double carbTotal,
                                 double fibre, double ash) {
  if (fibre > carbTotal) throw std::invalid_argument("fibre above total carbohydrate");
  Composition c{water, protein, fat, carbTotal - fibre, fibre, ash};
  const double sum = c.water + c.Solids();
  if (!(sum > 0)) throw std::invalid_argument("empty composition");
  c.water /= sum;
  c.protein /= sum;
  c.fat /= sum;
  c.carbohydrate /= sum;
  c.fibre /= sum;
  c.ash /= sum;
  return c;
}

MixtureProperties Mixture(const Composition &c, double t, double iceFraction) {
  std::vector<std::pair<Constituent, double>> parts = {{Constituent::Water, c.water - iceFraction},
                                                       {Constituent::Ice, iceFraction}};
  for (Constituent k : kDry) parts.emplace_back(k, Fraction(c, k));
  return Mix(parts, t);
}

MixtureProperties DryMatter(const Composition &c, double t) {
  std::vector<std::pair<Constituent, double>> parts;
  for (Constituent k : kDry) parts.emplace_back(k, Fraction(c, k));
  return Mix(parts, t);
}

double ChangTaoFreezingPoint(FreezingCorrelation kind, double x) {
  double kelvin = 0;
  switch (kind) {
    case FreezingCorrelation::Meat: kelvin = 271.18 + 1.47 * x; break;
    case FreezingCorrelation::FruitVegetable: kelvin = 287.56 - 49.19 * x + 37.07 * x * x; break;
    case FreezingCorrelation::Juice: kelvin = 120.47 + 327.35 * x - 176.49 * x * x; break;
  }
  return kelvin - 273.15;
}

double BoundWater(double proteinFraction) { return 0.4 * proteinFraction; }

double GabContent(const Gab &g, double aw) {
  const double ka = g.k * aw;
  return g.xm * g.c * ka / ((1.0 - ka) * (1.0 - ka + g.c * ka));
}

std::array<double, 10> SorptionContents(const Gab &g, double waterContent) {
  std::array<double, 10> y{};
  for (std::size_t i = 0; i < 9; ++i) y[i] = GabContent(g, kSorptionActivities[i]);
  y[9] = std::max(1.1 * waterContent, 1.2 * y[8]);
  return y;
}

std::string SorptionText(const std::array<double, 10> &values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    char buf[64];
    // Fixed notation with six decimals, trailing zeros removed: no exponent form.
    const auto res = std::to_chars(buf, buf + sizeof buf, values[i], std::chars_format::fixed, 6);
    std::string v(buf, res.ptr);
    while (v.back() == '0') v.pop_back();
    if (v.back() == '.') v.pop_back();
    out += (i ? " " : "") + v;
  }
  return out;
}

double LiquidCoefficient(double diffusivity, double porosity) {
  return diffusivity * (1.0 - porosity) / std::exp(-3000.0 / (kReferenceT + 273.0));
}

double ThermalFlowCoefficient(double diffusivity, double dryDensity, double porosity,
                              double thermogradient) {
  return diffusivity * dryDensity * (1.0 - porosity) * thermogradient /
         std::exp(-3000.0 / (kReferenceT + 273.0));
}

double PenmanResistance(double airFraction) { return 1.0 / (0.66 * std::max(airFraction, 0.02)); }

double JohansenConductivity(SoilTexture texture, double n, double theta, double quartz,
                            double bulkDensity) {
  const double kq = 7.7, ko = quartz > 0.2 ? 2.0 : 3.0, kw = 0.57;
  const double ks = std::pow(kq, quartz) * std::pow(ko, 1.0 - quartz);
  const double kSat = std::pow(ks, 1.0 - n) * std::pow(kw, n);
  const double kDry = (0.135 * bulkDensity + 64.7) / (2700.0 - 0.947 * bulkDensity);
  const double sr = theta / n;
  double ke = 0;
  if (texture == SoilTexture::Coarse)
    ke = sr > 0.05 ? 0.7 * std::log10(sr) + 1.0 : 0.0;
  else
    ke = sr > 0.1 ? std::log10(sr) + 1.0 : 0.0;
  ke = std::clamp(ke, 0.0, 1.0);
  return (kSat - kDry) * ke + kDry;
}

double EngineConductivity(double p, double dryDensity, double dryConductivity, double tortuosity,
                          double water, double ice) {
  if (p <= 0) return dryConductivity;
  const double s = 1.0 - p, rho = s * dryDensity;
  const double fw = std::max(rho * water / 998.2, 0.0), fi = std::max(rho * ice / 918.2, 0.0);
  const double fa = std::max(1.0 - s - fw - fi, 0.0);
  return (s * tortuosity * dryConductivity + fw * 0.604 + fi * 2.35 + fa * 0.025711) /
         (s + fw + fi + fa);
}

void DeriveComposed(const ComposedInput &in, ComponentRow &row) {
  const Composition &c = in.composition;
  const double xs = c.Solids();
  if (!(xs > 0)) throw std::invalid_argument("no dry matter");
  const MixtureProperties dry = DryMatter(c, kReferenceT);
  const double waterDensity = ChoiOkosDensity(Constituent::Water, kReferenceT);
  const double solidVolume = xs / dry.density;
  const double noAirVolume = solidVolume + c.water / waterDensity;
  const double air = in.bulkDensity > 0 ? 1.0 - noAirVolume * in.bulkDensity : in.air;
  if (!(air >= 0 && air < 1)) throw std::invalid_argument("air fraction outside 0..1");
  const double volume = noAirVolume / (1.0 - air);
  const double porosity = 1.0 - solidVolume / volume;
  const double w = c.water / xs;

  // Fat binds no water: the monolayer counts for the fat-free dry matter only.
  Gab g = in.sorption;
  g.xm *= (xs - c.fat) / xs;

  row.soortgew = dry.density;
  row.watergeh = w;
  row.porositeit = porosity;
  row.soortwdrst = dry.specificHeat * 1000.0;
  row.wrmgeldrst = dry.kParallel;
  row.initvrpunt = in.freezingPoint;
  row.krwatergeh = GabContent(g, 0.95);
  row.vverefcoef = LiquidCoefficient(in.diffusivity, porosity);
  row.thtrnscoef = ThermalFlowCoefficient(in.diffusivity, dry.density, porosity, in.thermogradient);
  row.factor1 = 1;
  row.difwstcoef = PenmanResistance(air);
  std::array<double, 10> x{};
  std::copy(kSorptionActivities.begin(), kSorptionActivities.end(), x.begin());
  row.sorptieX = SorptionText(x);
  row.sorptieY = SorptionText(SorptionContents(g, w));
  row.tortuosit = 1;
  row.ruwhlengte = 0.001;
  row.gebwatgeh = BoundWater(c.protein) / xs;
  row.reserve1 = 1;
}

void DeriveSolid(const SolidInput &in, ComponentRow &row) {
  row.soortgew = in.density;
  row.watergeh = 0;
  row.porositeit = 0;
  row.soortwdrst = in.specificHeat;
  row.wrmgeldrst = in.conductivity;
  row.initvrpunt = in.freezingPoint;
  row.krwatergeh = 0.001;
  row.vverefcoef = 1e-12;
  row.thtrnscoef = 1e-12;
  row.factor1 = 1;
  row.difwstcoef = in.resistance;
  std::array<double, 10> x{}, y{};
  for (std::size_t i = 0; i < 10; ++i) {
    x[i] = kSorptionActivities[i];
    y[i] = 0.0001 * double(i + 1);
  }
  row.sorptieX = SorptionText(x);
  row.sorptieY = SorptionText(y);
  row.tortuosit = 1;
  row.ruwhlengte = 0.001;
  row.gebwatgeh = 0;
  row.reserve1 = 0;
}

void DeriveSoil(const SoilInput &in, ComponentRow &row) {
  // Solid constituents after de Vries (1963): density, conductivity, volumetric heat capacity.
  struct Solid {
    double fraction, density, conductivity, heatCapacity;
  };
  const Solid solids[] = {{in.quartz, 2660, 7.7, 2.0e6},
                          {in.minerals, 2650, 2.0, 2.0e6},
                          {in.organic, 1300, 0.25, 2.5e6}};
  double mass = 0, volume = 0, cp = 0;
  for (const auto &s : solids) {
    mass += s.fraction;
    volume += s.fraction / s.density;
    cp += s.fraction * s.heatCapacity / s.density;
  }
  if (!(mass > 0) || !(in.porosity > 0 && in.porosity < 1) || in.theta > in.porosity)
    throw std::invalid_argument("soil make-up out of range");
  const double rhoS = mass / volume;
  double logK = 0;
  for (const auto &s : solids) logK += (s.fraction / s.density) / volume * std::log(s.conductivity);
  const double ks = std::exp(logK);
  const double bulk = (1.0 - in.porosity) * rhoS;
  const double w = in.theta * kWaterDensityEngine / bulk;

  double tortuosity = 1.0;
  if (in.texture != SoilTexture::Organic) {
    const double quartz = in.quartz / mass;
    const double target = JohansenConductivity(in.texture, in.porosity, in.theta, quartz, bulk);
    const double rest = in.theta * 0.604 + (in.porosity - in.theta) * 0.025711;
    tortuosity = (target - rest) / ((1.0 - in.porosity) * ks);
    if (!(tortuosity > 0))
      throw std::invalid_argument("soil conductivity below its water and air share");
  }
  row.soortgew = rhoS;
  row.watergeh = w;
  row.porositeit = in.porosity;
  row.soortwdrst = cp / mass;
  row.wrmgeldrst = ks;
  row.initvrpunt = in.freezingPoint;
  row.krwatergeh = GabContent(in.sorption, 0.95);
  row.vverefcoef = LiquidCoefficient(in.diffusivity, in.porosity);
  row.thtrnscoef = ThermalFlowCoefficient(in.diffusivity, rhoS, in.porosity, in.thermogradient);
  row.factor1 = 1;
  row.difwstcoef = PenmanResistance(in.porosity - in.theta);
  std::array<double, 10> x{};
  std::copy(kSorptionActivities.begin(), kSorptionActivities.end(), x.begin());
  row.sorptieX = SorptionText(x);
  row.sorptieY = SorptionText(SorptionContents(in.sorption, w));
  row.tortuosit = tortuosity;
  row.ruwhlengte = 0.001;
  row.gebwatgeh = in.sorption.xm;
  row.reserve1 = 1;
}

} // namespace caldon::compdb
