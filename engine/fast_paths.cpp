/*
 * Decides the fast-path switch: availability is fixed once at load from the environment and CPU
 * checks, and the switch starts from it and is never on while unavailable.
 */
#include "engine/fast_paths.h"

#include <cstdlib>
#include <cstring>

namespace caldon::engine {

namespace {

bool available() {
  const char* off = std::getenv("CALDON_ENGINE_NO_SIMD");
  if (off != nullptr && *off != '\0' && std::strcmp(off, "0") != 0) return false;
  // Required before __builtin_cpu_supports here, since this runs from a static initializer,
  // possibly before the runtime's own CPU detection.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

// Decided when the library is loaded.
const bool g_available = available();
bool g_fast = g_available;

} // namespace

bool fast_paths() { return g_fast; }

bool fast_paths_available() { return g_available; }

// The AND keeps a request for fast paths from enabling AVX2 code on a processor without it.
void set_fast_paths(bool on) { g_fast = on && g_available; }

} // namespace caldon::engine
