// Model scaling: a target weight or a scale factor, before the first time step.
#include <cmath>

#include "engine/caldon_api.h"
#include "engine/export.h"
#include "engine/state.h"

using namespace caldon::engine;

extern "C" CALDON_EXPORT int16_t SET_WGT(float* weight) {
  Model& m = model();
  if (m.tv.dt_sub != 0.0) return status::kScalingAfterStep;
  const double w = *weight;
  double f;
  if (w < 0.0) {
    f = -w;
  } else {
    const double wk = w / 1000.0;
    const double r = wk / m.tot.wgt_set;
    if (wk == 0.0) return status::kWeightTooLow;
    if (r > 15.0) return status::kWeightTooHigh;
    if (!(r >= 0.0666)) return status::kWeightTooLow;
    f = wk / m.tot.wgt0;
  }
  for (int e = 0; e <= m.tot.maxele; ++e) m.ele.vol[e] *= f;
  Totals& t = m.tot;
  t.wgt0 = model_weight(m);
  t.vol0 = model_volume(m);
  t.enth0 = model_enthalpy(m);
  t.enth = t.enth0;
  t.wgt = t.wgt0;

  const double fa = std::pow(f, 0.667);
  const double fd = std::pow(f, 0.333);
  Connections& cn = m.con;
  for (int i = 1; i <= cn.ncon_int; ++i) {
    cn.area[i] *= fa;
    cn.da[i] *= fd;
    cn.db[i] *= fd;
  }
  for (int i = kConnections; i > kConnections - cn.ncon_bnd; --i) {
    cn.area[i] *= fa;
    cn.da[i] *= fd;
  }
  t.area_exp *= fa;
  return status::kOk;
}
