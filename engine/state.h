// The engine's one model: every table and value lives in a single static
// instance that only the exported routines reach.
#pragma once

#include <cstdint>

#include "engine/boundary.h"

namespace caldon::engine {

constexpr int kMaxElement = 1000; // element numbers 0 to 1000
constexpr int kElementSlots = kMaxElement + 1;
constexpr int kComponents = 20;    // component numbers 1 to 20
constexpr int kConnections = 3500; // connection slots 1 to 3500
constexpr int kAmbientSlots = 40;  // ambient slots 1 to 40
constexpr int kMonitorEntries = 10;
constexpr int kSorptionPoints = 10;
constexpr int kTagLength = 17;

// Physical constants of the model.
constexpr double kCpWater = 4181.6;    // J/(kg K)
constexpr double kCpIce = 2037.0;      // J/(kg K)
constexpr double kCpWaterIce = 2144.6; // difference of the two
constexpr double kLatentFusion = 333400.0;
constexpr double kLatentEvap = 2500600.0;
constexpr double kRVapour = 461.52;
constexpr double kKelvin = 273.0;

// Engine message numbers used by the routines.
namespace status {
constexpr int16_t kOk = 1;
constexpr int16_t kComponentRange = 2;
constexpr int16_t kInvalidConnection = 11;
constexpr int16_t kUndefinedElement = 12;
constexpr int16_t kDistanceTooLarge = 13;
constexpr int16_t kTooManyConnections = 15;
constexpr int16_t kPsatHigh = 16;
constexpr int16_t kPsatLow = 17;
constexpr int16_t kSurfaceNoConvergence = 18;
constexpr int16_t kIntervalNegative = 20;
constexpr int16_t kStepInvalid = 21;
constexpr int16_t kDistanceMeasure = 22;
constexpr int16_t kAlphaNotPositive = 23;
constexpr int16_t kNoConnections = 31;
constexpr int16_t kConnectionTableFull = 34;
constexpr int16_t kNoElements = 39;
constexpr int16_t kElementRange = 43;
constexpr int16_t kNegativeVolume = 44;
constexpr int16_t kTooManySubSteps = 47;
constexpr int16_t kZeroHeatCapacity = 48;
constexpr int16_t kNotANumber = 49;
constexpr int16_t kNegativeWater = 50;
constexpr int16_t kSurfaceActivityNegative = 52;
constexpr int16_t kZeroVapourResistance = 56;
constexpr int16_t kSurfaceTooCold = 57;
constexpr int16_t kWeightTooHigh = 62;
constexpr int16_t kWeightTooLow = 63;
constexpr int16_t kScalingAfterStep = 65;
constexpr int16_t kActivityLow = 66;
constexpr int16_t kActivityHigh = 67;
constexpr int16_t kHeadVolumeNotPositive = 71;
constexpr int16_t kSingularPipeElement = 77;
constexpr int16_t kPipeNotSurrounded = 79;
constexpr int16_t kElementTooSmallForPipe = 83;
constexpr int16_t kJarWallMissing = 84;
constexpr int16_t kJarNoProduct = 85;
constexpr int16_t kJarNoHeadspaceFace = 86;
constexpr int16_t kJarExpansionBelowZero = 87;
constexpr int16_t kF0ZValueNotPositive = 88;
constexpr int16_t kPipeCodeRange = 89;
constexpr int16_t kNoLoopSlot = 93;
constexpr int16_t kRoomCapacityNotPositive = 94;
} // namespace status

// What the engine reads from the edition tag, decided once when the tag is set.
struct TagFlags {
  bool accepted = false; // first character R, K or M
  bool kpz = false;      // exactly "KORKEL 2.4 KPZ   "
  bool jar = false;      // begins with "MOP"
  bool soil = false;     // begins with "KIMRAKEL"
  bool korkav = false;   // begins with "KOR" or "KAV"
  bool rimvas = false;   // begins with "RIMVAS"
  bool fast = false;     // characters 13 to 17 are "FAST "
};

// Whether a boundary connection of this type is exposed surface, which SET_CON sums into
// AREA_EXP: under the jar and soil tags the air boundary (type -1) only, under any other tag
// the types -1 to -10 and below -34. The mean coefficient of a sub-step weighs these faces, so
// that a mean of equal coefficients is that coefficient. The mean surface and ambient
// temperatures at the end of a call (boundary::in_surface_means) differ: under any tag but
// jar and soil they also take the ground-water faces -33 and -34, each with its area's share
// of AREA_EXP, although that area is not counted here.
inline bool counts_as_exposed(const TagFlags& flags, int type) {
  return (flags.soil || flags.jar) ? type == boundary::kAir
                                   : (type >= boundary::kScaledAir || boundary::is_plain_air(type));
}

struct Component {
  int16_t code = 0;
  double soortgew = 0; // density, kg/m3
  double watergeh = 0; // initial water, kg/kg dry matter
  double porositeit = 0;
  double soortwdrst = 0; // specific heat of the dry matter
  double wrmgeldrst = 0; // conductivity of the dry matter
  double initvrpunt = 0; // initial freezing point
  double krwatergeh = 0; // critical water content
  double vverefcoef = 0;
  double thtrnscoef = 0;
  double reserve1 = 0;
  double difwstcoef = 0;
  double tortuosit = 0;
  double begintemp = 0;
  double ruwhlengte = 0; // roughness x 1000 - 1
  double gebwatgeh = 0;
  double factor1 = 0;
  double sorp_x[kSorptionPoints + 1] = {}; // activities, points 1 to 10
  double sorp_y[kSorptionPoints + 1] = {}; // water contents, points 1 to 10
  double pipe_perim = 0;                   // soil model: pipe circumference (m)
  int16_t pipe_code = 0;                   // soil model: boundary type of the loop segment
};

// Element table, one entry per element number 0 to 1000.
struct Elements {
  int16_t cmp[kElementSlots];
  double vol[kElementSlots];
  double t[kElementSlots];
  double t_prev[kElementSlots];
  double t_prev2[kElementSlots];
  double tsurf[kElementSlots];
  double liq[kElementSlots];
  double ice[kElementSlots];
  double lambda[kElementSlots];
  double f0[kElementSlots];
  double tpa_min[kElementSlots];
  double src[kElementSlots];
  double cond[kElementSlots];
  double wgain[kElementSlots];
  double bx_q[kElementSlots];
  double bx_w[kElementSlots];
  // The water standing on the element's surface: the sum of its boundary faces'
  // films (Connections::w2).
  double bx_w2[kElementSlots];
  // The heat books (see books.h): ELE_BX_Q is the books at the element's present
  // level, the soil faces' heat (bx_q_loop, booked as it is booked) and the rest,
  // which follows the three-level update and is held at the levels one and two
  // sub-steps back as well (re-sampled with the temperatures when the sub-step
  // changes).
  double bx_q_prev[kElementSlots];
  double bx_q_prev2[kElementSlots];
  double bx_q_loop[kElementSlots];
  // Per-sub-step sums: the heat the boundary faces booked in this sub-step that
  // enters the books with the element update (J), and the conductance those faces
  // added to the element's sum G (W/K).
  double bx_q_sub[kElementSlots];
  double bx_g_sub[kElementSlots];
};

// Connection table, slots 1 to 3500: internal connections from slot 1 upwards,
// boundary connections from slot 3500 downwards.
struct Connections {
  int16_t ele[kConnections + 1];
  int16_t nb[kConnections + 1];
  double area[kConnections + 1];
  double da[kConnections + 1];
  double db[kConnections + 1];
  // Per boundary connection: the water standing on its surface, condensate not yet
  // taken up (kg). A film belongs to the face it formed on: the faces of one element
  // lie at temperatures of their own, and one face's film says nothing of whether
  // another is wet.
  double w2[kConnections + 1];
  int ncon_int;
  int ncon_bnd;
  int con_idx;
};

// Ambient table, slots 1 to 40, and the scalar factors of the surroundings.
struct Ambient {
  double t[kAmbientSlots + 1];
  double rh[kAmbientSlots + 1];
  double pv[kAmbientSlots + 1];
  double p[kAmbientSlots + 1];
  double v[kAmbientSlots + 1];
  double vcoef[kAmbientSlots + 1];
  double dist[kAmbientSlots + 1];
  double sizef[kAmbientSlots + 1];
  double alpha_fix;
  double evap_fac;
  double rad_fac;
  double abs_fac;
  double t10_evap_fac;
  double t10_rad_fac;
  int group_flag;
  double group_t;
  double f0_amb;
};

struct Totals {
  int maxele;
  double wgt, wgt0, wgt_set;
  double enth, enth0;
  double vol0;
  double area_exp;
};

// Values of the time advance and the balances it leaves for the getters.
struct TimeValues {
  double dt_sub;
  double step_limit;
  double time;
  double last_tadv;
  double wgt_prev, enth_prev;
  double alf_mean, tamb_mean, tsurf_mean;
  double q_sum, w_sum, w2_sum;
  double day_time;
  double hour_time;
  // From a start (INIT, SET_ELE: the three temperature levels equal) until the
  // first sub-step has completed: that sub-step is a plain explicit step.
  bool at_start = true;
};

// Jar model values (headspace, steriliser schedule) and the F0 / TPA settings.
struct JarValues {
  double lid_t;
  double head_pair;
  double head_vol;
  double head_vol_ref, head_vol_now;
  double pres_heat, pres_ster, pres_cool, pres_rate, pres_start;
  double sch_base[12], sch_time[12], sch_len[12]; // points 1 to 11
  double tpa;
  double f0_z;
  double f0_tref;
};

// Soil model values: ground loop, day totals and the coupled room.
struct SoilValues {
  int first_call;
  int soil_mode;
  double soil_dt, soil_tadv;
  double rad_flux;
  double loop_p_target;
  double loop_q_hour;
  double loop_t, loop_tmean;
  double loop_tmin, loop_tmax;
  double soil_alpha;
  double gw_flow;
  double loop_q_day, loop_q_prev;
  double loop_e_day, loop_e_prev;
  double loop_q_limit;
  // entries 1 to boundary::kSoilDayEntries
  double soil_e_day[boundary::kSoilDayEntries + 1], soil_e_prev[boundary::kSoilDayEntries + 1];
  double room_t, room_sp, room_dt, room_ka, room_cp;
};

// What the ground-loop controller keeps from one sub-step to the next.
struct LoopController {
  double slope;
  double rate_last;
  double q_last;
  double dt_change;
};

struct Model {
  int16_t status;
  // The element whose state, connection or face stopped the last S_ADVA call;
  // -1 when no element did (or the call did not stop).
  int16_t fail_element = -1;
  char tag[kTagLength];
  TagFlags flags;
  int comp_n;
  Component comp[kComponents + 1]; // index 0 unused: reads as an empty component
  Elements ele;
  Connections con;
  Ambient amb;
  Totals tot;
  TimeValues tv;
  JarValues jar;
  SoilValues soil;
  LoopController loop;
  int16_t mon_t[kMonitorEntries];
  int16_t mon_p[kMonitorEntries];
};

// The one model of this process.
Model& model();

// Clears the model as the reset routine does; keeps tag, components and monitor lists.
void reset_model();

inline bool element_number_valid(int e) { return e >= 0 && e <= kMaxElement; }

// Element quantities of the time advance.
inline double dry_mass(const Model& m, int e) {
  const Component& c = m.comp[m.ele.cmp[e]];
  return (1.0 - c.porositeit) * c.soortgew * m.ele.vol[e];
}
inline double heat_capacity(const Model& m, int e) {
  const Component& c = m.comp[m.ele.cmp[e]];
  return dry_mass(m, e) * (c.soortwdrst + kCpWater * m.ele.liq[e] + kCpIce * m.ele.ice[e]);
}

double model_weight(const Model& m);
double model_volume(const Model& m);
double model_enthalpy(const Model& m);

} // namespace caldon::engine
