#pragma once
// The engine routines the calculation driver calls, by export name and type. Every argument
// is passed by address; set-up routines, setters and S_ADVA return a status.
#include <array>
#include <cstdint>
#include <string_view>

namespace caldon::engine_routine {

using Setter = std::int16_t (*)(float *);
using SetVer = std::int16_t (*)(const char *, std::int32_t);
using Init = std::int16_t (*)();
using SetCmp = std::int16_t (*)(std::int16_t *, std::int16_t *, float *, float *, float *, float *,
                                float *, float *, float *, float *, float *, float *, float *,
                                float *, float *, float *, float *, float *);
using SetAw = std::int16_t (*)(std::int16_t *, float *, float *);
using SetEle = std::int16_t (*)(std::int16_t *, std::int16_t *, float *, std::int16_t *);
using SetCon = std::int16_t (*)(std::int16_t *, std::int16_t *, std::int16_t *, float *, float *,
                                float *);
using SetMonitor = std::int16_t (*)(std::int16_t *);
using SetKopr = std::int16_t (*)(float *, float *, float *, float *, float *, float *, float *,
                                 float *);
using Advance = std::int16_t (*)(float *, float *);
using ElementGetter = std::int16_t (*)(std::int16_t *, float *);
using ArrayGetter = std::int16_t (*)(float *);
using GetPre = std::int16_t (*)(float *, float *, float *, float *, float *, float *, float *,
                                float *, float *);
using GetMaw = std::int16_t (*)(float *, float *, float *, float *);
using GetQaw = std::int16_t (*)(float *, float *, float *);
using GetAlf = std::int16_t (*)(float *, float *, float *, float *, std::int16_t *);

// Routines in the order of this list; each is bound by name at its first call.
enum Id : int {
  SET_VER,
  INIT,
  SET_CMP,
  SET_AW,
  SET_ELE,
  SET_CON,
  SET_MPT_T,
  SET_MPT_P,
  SET_WGT,
  SET_KOPR,
  SET_ZFV,
  SET_TFV,
  SET_TAM,
  SET_RAM,
  SET_WAT,
  SET_VAM,
  SET_DAM,
  SET_BFA,
  SET_VFA,
  SET_PAM,
  SET_ABS,
  SET_GWFLOW,
  SET_GSK,
  SET_BHT,
  SET_BHV,
  S_ADVA,
  GET_TMP,
  GET_ICE,
  GET_MOIST,
  GET_F0,
  GET_MMM,
  GET_H2O,
  GET_F0V,
  GET_TEM,
  GET_PSI,
  GET_F0N,
  GET_GEN,
  GET_PRE,
  GET_MAW,
  GET_QAW,
  GET_ALF,
  kCount
};

inline constexpr std::array<std::string_view, kCount> kNames = {
    "SET_VER",    "INIT",    "SET_CMP",  "SET_AW",  "SET_ELE", "SET_CON", "SET_MPT_T",
    "SET_MPT_P",  "SET_WGT", "SET_KOPR", "SET_ZFV", "SET_TFV", "SET_TAM", "SET_RAM",
    "SET_WAT",    "SET_VAM", "SET_DAM",  "SET_BFA", "SET_VFA", "SET_PAM", "SET_ABS",
    "SET_GWFLOW", "SET_GSK", "SET_BHT",  "SET_BHV", "S_ADVA",  "GET_TMP", "GET_ICE",
    "GET_MOIST",  "GET_F0",  "GET_MMM",  "GET_H2O", "GET_F0V", "GET_TEM", "GET_PSI",
    "GET_F0N",    "GET_GEN", "GET_PRE",  "GET_MAW", "GET_QAW", "GET_ALF"};

} // namespace caldon::engine_routine
