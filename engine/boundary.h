// The kinds of boundary connection and the physical constants of their exchange.
// A boundary connection names ambient slot k by its type -k; the type also
// selects how the face exchanges heat and water with that slot.
#pragma once

namespace caldon::engine {

namespace boundary {

constexpr int kAir = -1;        // plain air face
constexpr int kDropped = -2;    // accepted by the set-up and dropped
constexpr int kGroupFirst = -3; // -3 and -4: faces held at the common group temperature
constexpr int kGroupSecond = -4;
// -5 to -9: air behind a series resistance, named as the type chooser names them.
// Under the jar tag -7 to -9 are the product's faces towards the headspace (slots 7
// to 9), with no resistance and no evaporation.
constexpr int kVapourTightSurface = -5;         // -5: no evaporation
constexpr int kPartlyTightSurface = -6;         // -6: a tenth of the evaporation
constexpr int kFilmOrHeadspace = -7;            // -7: film, a hundredth of the evaporation
constexpr int kInsulationOrHeadspace = -8;      // -8: insulation, no evaporation
constexpr int kLightInsulationOrHeadspace = -9; // -9: light insulation, no evaporation
constexpr int kScaledAir = -10; // air with evaporation and radiation factors of its own
constexpr int kSoilFirst = -11; // -11 to -30: soil faces on the ground loop
constexpr int kSoilLast = -30;
constexpr int kWaterIn = -31;       // ground-water inflow only
constexpr int kWaterOut = -32;      // ground-water outflow only
constexpr int kWaterInAir = -33;    // ground-water inflow plus convection with slot 10
constexpr int kWaterOutAir = -34;   // ground-water outflow plus convection with slot 10
constexpr int kPlainAirFirst = -35; // -35 to -40: air faces that give the mean no coefficient
constexpr int kPlainAirLast = -40;

// The ambient slot of the ground-water faces that also exchange heat with the air.
constexpr int kGroundWaterAirSlot = 10;

// The ambient slots of the soil faces, which carry the ground loop's fluid.
constexpr int kSoilFirstSlot = -kSoilFirst; // 11
constexpr int kSoilLastSlot = -kSoilLast;   // 30
// The soil slots up to this one keep a day's total each, slot k in entry
// k - kSoilDayOffset (slots 11 to 20 in entries 1 to 10).
constexpr int kSoilDayLastSlot = 20;
constexpr int kSoilDayOffset = kSoilFirstSlot - 1;
constexpr int kSoilDayEntries = kSoilDayLastSlot - kSoilDayOffset; // 10
// A soil slot whose temperature lies above kSoilSlotFreeAbove carries no loop
// fluid; INIT sets every soil slot free, at kSoilSlotFree.
constexpr double kSoilSlotFreeAbove = 99.0;
constexpr double kSoilSlotFree = 100.0;

inline bool is_group(int type) { return type == kGroupFirst || type == kGroupSecond; }
inline bool is_soil(int type) { return type <= kSoilFirst && type >= kSoilLast; }
inline bool is_ground_water(int type) { return type <= kWaterIn && type >= kWaterOutAir; }
inline bool is_water_only(int type) { return type == kWaterIn || type == kWaterOut; }
inline bool is_water_with_air(int type) { return type == kWaterInAir || type == kWaterOutAir; }
inline bool is_plain_air(int type) { return type <= kPlainAirFirst && type >= kPlainAirLast; }
// Faces of an air slot whose exchange needs no ground water, group or soil rule.
inline bool is_air_family(int type) {
  return type == kAir || (type <= kVapourTightSurface && type >= kScaledAir) || is_plain_air(type);
}

// Whether a face of this type conducts heat between its element and the face:
// every type but the two that only move ground water.
inline bool conducts_heat(int type) { return !is_water_only(type); }

// Faces of the mean surface and ambient temperatures: the air faces -1 to -10 and
// the types -33 to -40.
inline bool in_surface_means(int type) { return type >= kScaledAir || type <= kWaterInAir; }

// The ambient slot whose values a face of this type reads.
inline int ambient_slot(int type) { return is_water_with_air(type) ? kGroundWaterAirSlot : -type; }

} // namespace boundary

// Constants of the boundary exchange.
namespace boundary_physics {

// The vapour resistance factor DIFWSTCOEF of a vapour-tight component: above it no
// vapour passes a connection or a surface; at it or above no liquid water passes.
constexpr double kVapourTight = 1000.0;

// Convective coefficient alpha (W/(m2 K)) from the air velocity v (m/s) and the
// surface temperature Ts (degrees):
// kAlphaBase + (kAlphaStill + (kAlphaPerVelocity - kAlphaVelocityPerDegree x Ts) x v)
// x roughness factor x size factor.
constexpr double kAlphaBase = 4.57;                // W/(m2 K), not scaled
constexpr double kAlphaStill = 0.64;               // W/(m2 K), still air, scaled
constexpr double kAlphaPerVelocity = 3.51;         // W s/(m3 K), forced, at a surface of 0 degrees
constexpr double kAlphaVelocityPerDegree = 0.0125; // W s/(m3 K2), its fall per degree of surface
// The fixed coefficient of the drying tag (W/(m2 K)).
constexpr double kDryingAlpha = 119.84;

// Evaporation coefficient per unit of convective coefficient (Lewis relation,
// alpha / (rho cp) x M / (R T) for air near 20 degrees): beta = alpha x this, with
// beta in kg/(m2 s Pa) and alpha in W/(m2 K).
constexpr double kLewisFactor = 6.1e-9;

// Linearised radiation: hr = kRadiationFactor x (Ts + Ta)^3, both in kelvin
// (W/(m2 K4)); sigma eps (Ts^2 + Ta^2)(Ts + Ta) taken as sigma eps / 2 (Ts + Ta)^3,
// which makes this half the Stefan-Boltzmann constant times an emissivity of 0.383.
constexpr double kRadiationFactor = 1.0858e-8;

// A face behind a series resistance (types -5 and -6 under every tag, -7 to -9
// outside the jar tag only) conducts through kSeriesBase plus the resistance of its
// type (m2 K/W).
constexpr double kSeriesBase = 1.0 / 24.0;
constexpr double kVapourTightResistance = 0.0005;       // types -5 and -6
constexpr double kFilmResistance = 0.0033333;           // type -7, 1 / 300
constexpr double kInsulationResistance = 0.757576;      // type -8, 1 / 1.32
constexpr double kLightInsulationResistance = 0.151515; // type -9, 1 / 6.6
// Share of the evaporation left behind the resistances that let some through.
constexpr double kPartlyTightEvaporation = 0.1; // type -6
constexpr double kFilmEvaporation = 0.01;       // type -7, outside the jar tag

// The surface temperature of a balance with evaporation is found by Newton
// iteration: it stops when a step is below the tolerance, and fails after the
// largest number of steps.
constexpr int kSurfaceNewtonSteps = 100;
constexpr double kSurfaceNewtonTolerance = 0.01; // K

// Ground-water flux f = GW_FLOW x kGroundWaterPerUnit / kSecondsPerYear (kg/(m2 s)):
// one unit of GW_FLOW is that many kg of water per m2 and year.
constexpr double kGroundWaterPerUnit = 300.0;
constexpr double kSecondsPerYear = 31536000.0;

// The drying surface of the drying tag: at the boiling point while its water is at
// least kDryingWet (kg/kg); below, its temperature moves towards the air's with
// ((kDryingWet - water) / kDryingSpan)^2, and each kg evaporated takes the
// binding heat kDryingBinding x exp(-water / kDryingBindingScale) (J/kg) beyond
// the latent heat.
constexpr double kDryingBoil = 100.0; // degrees
constexpr double kDryingWet = 0.3;
constexpr double kDryingSpan = 0.2637;
constexpr double kDryingBinding = 2000000.0;
constexpr double kDryingBindingScale = 0.081;

} // namespace boundary_physics

} // namespace caldon::engine
