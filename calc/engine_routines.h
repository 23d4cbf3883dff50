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

// The routines, each bound by name at its first call. One list gives both the ids and
// the export names, so that an id without its name cannot be written.
#define CALDON_ENGINE_ROUTINES(X)                                                                  \
  X(SET_VER)                                                                                       \
  X(INIT)                                                                                          \
  X(SET_CMP)                                                                                       \
  X(SET_AW)                                                                                        \
  X(SET_ELE)                                                                                       \
  X(SET_CON)                                                                                       \
  X(SET_MPT_T)                                                                                     \
  X(SET_MPT_P)                                                                                     \
  X(SET_WGT)                                                                                       \
  X(SET_KOPR)                                                                                      \
  X(SET_ZFV)                                                                                       \
  X(SET_TFV)                                                                                       \
  X(SET_TAM)                                                                                       \
  X(SET_RAM)                                                                                       \
  X(SET_WAT)                                                                                       \
  X(SET_VAM)                                                                                       \
  X(SET_DAM)                                                                                       \
  X(SET_BFA)                                                                                       \
  X(SET_VFA)                                                                                       \
  X(SET_PAM)                                                                                       \
  X(SET_ABS)                                                                                       \
  X(SET_GWFLOW)                                                                                    \
  X(SET_GSK)                                                                                       \
  X(SET_BHT)                                                                                       \
  X(SET_BHV)                                                                                       \
  X(S_ADVA)                                                                                        \
  X(GET_TMP)                                                                                       \
  X(GET_ICE)                                                                                       \
  X(GET_MOIST)                                                                                     \
  X(GET_F0)                                                                                        \
  X(GET_MMM)                                                                                       \
  X(GET_H2O)                                                                                       \
  X(GET_F0V)                                                                                       \
  X(GET_TEM)                                                                                       \
  X(GET_PSI)                                                                                       \
  X(GET_F0N)                                                                                       \
  X(GET_GEN)                                                                                       \
  X(GET_PRE)                                                                                       \
  X(GET_MAW)                                                                                       \
  X(GET_QAW)                                                                                       \
  X(GET_ALF)

enum Id : int {
#define CALDON_ENGINE_ROUTINE_ID(name) name,
  CALDON_ENGINE_ROUTINES(CALDON_ENGINE_ROUTINE_ID)
#undef CALDON_ENGINE_ROUTINE_ID
      kCount
};

inline constexpr std::array<std::string_view, kCount> kNames = {
#define CALDON_ENGINE_ROUTINE_NAME(name) #name,
    CALDON_ENGINE_ROUTINES(CALDON_ENGINE_ROUTINE_NAME)
#undef CALDON_ENGINE_ROUTINE_NAME
};

} // namespace caldon::engine_routine
