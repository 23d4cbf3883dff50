/*
 * Declares the engine routines the calculation driver calls: one pointer type per call signature,
 * and one X-macro list that pairs each export name with the type it is called by. The list is
 * expanded three times: into the Id enumeration, the kNames table of export strings and the
 * kTypedAs tables. All three therefore share one order, and an Id indexes both tables directly.
 * Every type returns a 16-bit status and takes its arguments through pointers, floats and int16
 * values, except SET_VER, which takes a character pointer and a 32-bit integer. Several routines
 * share a type, so kTypedAs<Setter> is true for each routine listed as Setter, and
 * kTypedAs<SetMonitor> is true for both SET_MPT_T and SET_MPT_P. The type alone never names a
 * routine; only the Id does.
 */
#pragma once
// The engine routines the calculation driver calls, by export name and type. Every argument
// is passed by address; set-up routines, setters and S_ADVA return a status.
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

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
using GetErr = std::int16_t (*)(std::int16_t *);

// The routines, each bound by name at its first call, with the type the driver calls it by. One
// list gives the ids, the export names and the types, so that an id without its name or its type
// cannot be written; the driver checks every type against the engine's own declaration.
#define CALDON_ENGINE_ROUTINES(X)                                                                  \
  X(SET_VER, SetVer)                                                                               \
  X(INIT, Init)                                                                                    \
  X(SET_CMP, SetCmp)                                                                               \
  X(SET_AW, SetAw)                                                                                 \
  X(SET_ELE, SetEle)                                                                               \
  X(SET_CON, SetCon)                                                                               \
  X(SET_MPT_T, SetMonitor)                                                                         \
  X(SET_MPT_P, SetMonitor)                                                                         \
  X(SET_WGT, Setter)                                                                               \
  X(SET_KOPR, SetKopr)                                                                             \
  X(SET_ZFV, Setter)                                                                               \
  X(SET_TFV, Setter)                                                                               \
  X(SET_TAM, Setter)                                                                               \
  X(SET_RAM, Setter)                                                                               \
  X(SET_WAT, Setter)                                                                               \
  X(SET_VAM, Setter)                                                                               \
  X(SET_DAM, Setter)                                                                               \
  X(SET_BFA, Setter)                                                                               \
  X(SET_VFA, Setter)                                                                               \
  X(SET_PAM, Setter)                                                                               \
  X(SET_ABS, Setter)                                                                               \
  X(SET_GWFLOW, Setter)                                                                            \
  X(SET_GSK, Setter)                                                                               \
  X(SET_BHT, Setter)                                                                               \
  X(SET_BHV, Setter)                                                                               \
  X(S_ADVA, Advance)                                                                               \
  X(GET_TMP, ElementGetter)                                                                        \
  X(GET_ICE, ElementGetter)                                                                        \
  X(GET_MOIST, ElementGetter)                                                                      \
  X(GET_F0, ElementGetter)                                                                         \
  X(GET_MMM, ArrayGetter)                                                                          \
  X(GET_H2O, ArrayGetter)                                                                          \
  X(GET_F0V, ArrayGetter)                                                                          \
  X(GET_TEM, ArrayGetter)                                                                          \
  X(GET_PSI, ArrayGetter)                                                                          \
  X(GET_F0N, ArrayGetter)                                                                          \
  X(GET_GEN, ArrayGetter)                                                                          \
  X(GET_PRE, GetPre)                                                                               \
  X(GET_MAW, GetMaw)                                                                               \
  X(GET_QAW, GetQaw)                                                                               \
  X(GET_ALF, GetAlf)                                                                               \
  X(GET_ERR, GetErr)

// Each listed routine becomes an enumerator in list order, SET_VER first and GET_ERR last, so
// kCount is the number of listed routines and sizes the tables below. Adding a routine to the list
// adds its id, its name and its type-check entry in one step. Reordering the list changes the ids,
// but each id stays matched to its name and type.
enum Id : int {
// Keeps only the id and a comma; the type argument is dropped in this expansion.
#define CALDON_ENGINE_ROUTINE_ID(name, type) name,
  // Expanding the same list here keeps the enumerator order identical to the order of the tables
  // below.
  CALDON_ENGINE_ROUTINES(CALDON_ENGINE_ROUTINE_ID)
#undef CALDON_ENGINE_ROUTINE_ID
      kCount
};

// Each entry is the stringized id, so the export name looked up for an id is exactly its spelling;
// for example, kNames[S_ADVA] is "S_ADVA". A list expansion with more entries than kCount would
// not compile, and fewer would leave trailing empty views. Because the enum and this table expand
// the same macro, their counts always agree.
inline constexpr std::array<std::string_view, kCount> kNames = {
#define CALDON_ENGINE_ROUTINE_NAME(name, type) #name,
    CALDON_ENGINE_ROUTINES(CALDON_ENGINE_ROUTINE_NAME)
#undef CALDON_ENGINE_ROUTINE_NAME
};

// True for the routine whose listed type is Fn: a call by any other type is refused.
template <typename Fn>
inline constexpr std::array<bool, kCount> kTypedAs = {
#define CALDON_ENGINE_ROUTINE_TYPED(name, type) std::is_same_v<Fn, type>,
    CALDON_ENGINE_ROUTINES(CALDON_ENGINE_ROUTINE_TYPED)
#undef CALDON_ENGINE_ROUTINE_TYPED
};

} // namespace caldon::engine_routine
