// A stand-in engine for driver tests: exports the routines the driver calls under their
// names, logs every set-up, setter and advance call with its arguments, lets a test make the
// n-th call of a routine fail with a status, and answers the result routines with values
// that follow its clock (the sum of the intervals advanced), so tests can check exactly
// which intervals and conditions the driver sent.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Call {
  std::string name;
  std::vector<double> args;
};

struct Fake {
  std::vector<Call> log;
  std::map<std::string, int> calls;
  std::map<std::string, std::pair<int, std::int16_t>> failures; // routine -> (nth, status)
  std::string tag;
  double time = 0;
  double substep = 1.0; // seconds per sub-step; above 32767 sub-steps S_ADVA answers 47
  double waterMean = 2.0;
  std::int16_t failElement = -1; // what GET_ERR answers
};

Fake &fake() {
  static Fake f;
  return f;
}

std::int16_t Log(const char *name, std::vector<double> args) {
  Fake &f = fake();
  const int n = ++f.calls[name];
  f.log.push_back({name, std::move(args)});
  auto it = f.failures.find(name);
  if (it != f.failures.end() && it->second.first == n) return it->second.second;
  return 1;
}

template <typename T> void Append(std::vector<double> &v, const T *values, int n) {
  for (int i = 0; i < n; ++i) v.push_back(static_cast<double>(values[i]));
}

double Minutes() { return fake().time / 60.0; }

} // namespace

// ---- Control -------------------------------------------------------------------------------
FAKE_EXPORT void FAKE_RESET() { fake() = Fake{}; }
FAKE_EXPORT void FAKE_FAIL(const char *routine, int nth, std::int16_t status) {
  fake().failures[routine] = {nth, status};
}
FAKE_EXPORT void FAKE_SUBSTEP(double seconds) { fake().substep = seconds; }
FAKE_EXPORT void FAKE_WATER(double mean) { fake().waterMean = mean; }
FAKE_EXPORT void FAKE_FAIL_ELEMENT(std::int16_t element) { fake().failElement = element; }
FAKE_EXPORT double FAKE_TIME() { return fake().time; }
FAKE_EXPORT int FAKE_LOG_COUNT() { return static_cast<int>(fake().log.size()); }
FAKE_EXPORT const char *FAKE_LOG_NAME(int i) {
  return fake().log[static_cast<std::size_t>(i)].name.c_str();
}
FAKE_EXPORT int FAKE_LOG_ARGS(int i) {
  return static_cast<int>(fake().log[static_cast<std::size_t>(i)].args.size());
}
FAKE_EXPORT double FAKE_LOG_ARG(int i, int j) {
  return fake().log[static_cast<std::size_t>(i)].args[static_cast<std::size_t>(j)];
}
FAKE_EXPORT const char *FAKE_TAG() { return fake().tag.c_str(); }

// ---- Set-up --------------------------------------------------------------------------------
FAKE_EXPORT std::int16_t SET_VER(const char *tag, std::int32_t length) {
  fake().tag.assign(tag, static_cast<std::size_t>(length));
  return Log("SET_VER", {static_cast<double>(length)});
}
FAKE_EXPORT std::int16_t INIT() {
  fake().time = 0;
  return Log("INIT", {});
}
FAKE_EXPORT std::int16_t SET_CMP(std::int16_t *slot, std::int16_t *code, float *a1, float *a2,
                                 float *a3, float *a4, float *a5, float *a6, float *a7, float *a8,
                                 float *a9, float *a10, float *a11, float *a12, float *a13,
                                 float *a14, float *a15, float *a16) {
  return Log("SET_CMP", {double(*slot), double(*code), *a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9,
                         *a10, *a11, *a12, *a13, *a14, *a15, *a16});
}
FAKE_EXPORT std::int16_t SET_AW(std::int16_t *slot, float *x, float *y) {
  std::vector<double> v{double(*slot)};
  Append(v, x, 10);
  Append(v, y, 10);
  return Log("SET_AW", v);
}
FAKE_EXPORT std::int16_t SET_ELE(std::int16_t *count, std::int16_t *numbers, float *volumes,
                                 std::int16_t *codes) {
  std::vector<double> v{double(*count)};
  Append(v, numbers, *count);
  Append(v, volumes, *count);
  Append(v, codes, *count);
  return Log("SET_ELE", v);
}
FAKE_EXPORT std::int16_t SET_CON(std::int16_t *count, std::int16_t *a, std::int16_t *b, float *area,
                                 float *da, float *db) {
  std::vector<double> v{double(*count)};
  Append(v, a, *count);
  Append(v, b, *count);
  Append(v, area, *count);
  Append(v, da, *count);
  Append(v, db, *count);
  // The real engine may reorder what it is given: so does this one.
  for (int i = 0; i + 1 < *count; i += 2) std::swap(a[i], a[i + 1]);
  return Log("SET_CON", v);
}
FAKE_EXPORT std::int16_t SET_MPT_T(std::int16_t *list) {
  std::vector<double> v;
  Append(v, list, 10);
  return Log("SET_MPT_T", v);
}
FAKE_EXPORT std::int16_t SET_MPT_P(std::int16_t *list) {
  std::vector<double> v;
  Append(v, list, 10);
  return Log("SET_MPT_P", v);
}
FAKE_EXPORT std::int16_t SET_WGT(float *w) {
  const std::int16_t r = Log("SET_WGT", {*w});
  *w = 123.0f; // a change the engine makes must not reach the caller's records
  return r;
}
FAKE_EXPORT std::int16_t SET_KOPR(float *a, float *b, float *c, float *d, float *e, float *f,
                                  float *g, float *h) {
  return Log("SET_KOPR", {*a, *b, *c, *d, *e, *f, *g, *h});
}

// ---- Setters: the limiting setters limit their argument in place as the engine does --------
#define FAKE_SETTER(NAME)                                                                          \
  FAKE_EXPORT std::int16_t NAME(float *v) { return Log(#NAME, {*v}); }
FAKE_SETTER(SET_ZFV)
FAKE_SETTER(SET_TFV)
FAKE_SETTER(SET_TAM)
FAKE_SETTER(SET_WAT)
FAKE_SETTER(SET_VAM)
FAKE_SETTER(SET_DAM)
FAKE_SETTER(SET_BFA)
FAKE_SETTER(SET_PAM)
FAKE_SETTER(SET_ABS)
FAKE_SETTER(SET_GWFLOW)
FAKE_SETTER(SET_GSK)
FAKE_SETTER(SET_BHT)
FAKE_SETTER(SET_BHV)
FAKE_EXPORT std::int16_t SET_RAM(float *v) {
  const std::int16_t r = Log("SET_RAM", {*v});
  if (*v >= 100.0f)
    *v = 99.9f;
  else if (*v <= 0.0f)
    *v = 0.1f;
  return r;
}
FAKE_EXPORT std::int16_t SET_VFA(float *v) {
  const std::int16_t r = Log("SET_VFA", {*v});
  *v = std::fmin(std::fmax(*v, 0.0f), 1.0f);
  return r;
}

// ---- Time advance --------------------------------------------------------------------------
FAKE_EXPORT std::int16_t S_ADVA(float *interval, float *step) {
  Fake &f = fake();
  if (std::ceil(*interval / f.substep) > 32767.0) {
    f.log.push_back({"S_ADVA refused", {*interval, *step}});
    return 47;
  }
  const std::int16_t r = Log("S_ADVA", {*interval, *step});
  if (r == 1) f.time += *interval;
  return r;
}

// ---- Results: values that follow the clock ---------------------------------------------------
FAKE_EXPORT std::int16_t GET_TMP(std::int16_t *e, float *v) {
  *v = static_cast<float>(20.0 - Minutes() + *e);
  return 0;
}
// Element 0 holds no water at all.
FAKE_EXPORT std::int16_t GET_MOIST(std::int16_t *e, float *v) {
  *v = *e == 0 ? 0.0f : 0.5f;
  return 0;
}
FAKE_EXPORT std::int16_t GET_ICE(std::int16_t *e, float *v) {
  *v = *e == 0 ? 0.0f : 0.25f;
  return 0;
}
FAKE_EXPORT std::int16_t GET_F0(std::int16_t *e, float *v) {
  *v = static_cast<float>(Minutes() + *e);
  return 0;
}
// Temperature falls one degree a minute from 20; water holds its mean.
FAKE_EXPORT std::int16_t GET_MMM(float *v) {
  const double t = 20.0 - Minutes();
  const double w = fake().waterMean;
  const float r[10] = {float(t + 1), 3, float(t - 1), 5, float(t),
                       float(w + 1), 2, float(w - 1), 4, float(w)};
  for (int i = 0; i < 10; ++i) v[i] = r[i];
  return 0;
}
// Liquid water, then ice growing 0.1 a minute.
FAKE_EXPORT std::int16_t GET_H2O(float *v) {
  const double ice = 0.1 * Minutes();
  const float r[10] = {1, 1, 0.5f, 2, 0.75f, float(ice + 0.1), 6, float(ice), 7, float(ice)};
  for (int i = 0; i < 10; ++i) v[i] = r[i];
  return 0;
}
FAKE_EXPORT std::int16_t GET_F0V(float *v) {
  const double m = Minutes();
  const float r[10] = {50, 1, 3, 2, float(m), float(m + 1), 8, float(m), 9, float(m + 0.5)};
  for (int i = 0; i < 10; ++i) v[i] = r[i];
  return 0;
}
FAKE_EXPORT std::int16_t GET_TEM(float *v) {
  for (int i = 0; i < 10; ++i) v[i] = static_cast<float>(i + 1 + Minutes());
  return 0;
}
FAKE_EXPORT std::int16_t GET_PSI(float *v) {
  for (int i = 0; i < 10; ++i) v[i] = static_cast<float>(0.1 * (i + 1));
  return 0;
}
FAKE_EXPORT std::int16_t GET_F0N(float *v) {
  for (int i = 0; i < 10; ++i) v[i] = static_cast<float>(Minutes() * (i + 1));
  return 0;
}
FAKE_EXPORT std::int16_t GET_GEN(float *v) {
  for (int i = 0; i < 7; ++i) v[i] = static_cast<float>(i + 1);
  return 0;
}
// Internal pressure rising 0.01 bar a minute from 1.5; steriliser 1 bar.
FAKE_EXPORT std::int16_t GET_PRE(float *p1, float *p2, float *p3, float *p4, float *p5, float *p6,
                                 float *p7, float *p8, float *p9) {
  *p1 = 97;
  *p2 = 0.2f;
  *p3 = 0.3f;
  *p4 = 44;
  *p5 = -5;
  *p6 = static_cast<float>(1.5 + 0.01 * Minutes());
  *p7 = 1.0f;
  *p8 = *p7 - *p6;
  *p9 = 99;
  return 0;
}
FAKE_EXPORT std::int16_t GET_MAW(float *a, float *b, float *c, float *d) {
  *a = 1.5f;
  *b = -2.0f;
  *c = -2.1f;
  *d = 0.1f;
  return 0;
}
#ifndef FAKE_WITHOUT_GET_QAW
FAKE_EXPORT std::int16_t GET_QAW(float *a, float *b, float *c) {
  *a = 0.5f;
  *b = static_cast<float>(-Minutes());
  *c = 9.95f;
  return 0;
}
#endif
// Glass temperature difference grows one degree a minute; a fifth value is not written.
FAKE_EXPORT std::int16_t GET_ERR(std::int16_t *element) {
  *element = fake().failElement;
  return 0;
}
FAKE_EXPORT std::int16_t GET_ALF(float *a, float *b, float *c, float *d, std::int16_t *) {
  *a = 12;
  *b = 5;
  *c = 4;
  *d = static_cast<float>(Minutes());
  return 0;
}
