// The fast paths of the time advance: vector code for processors with AVX2
// and FMA, chosen once when the library is loaded. The fast paths give the
// portable code's results within their own rounding (powers within one unit in
// the last place, products by reciprocals where the portable code divides):
// about 1e-13 relative after a day of sub-steps. The portable code runs on any
// x86-64 processor, and always when the environment variable
// CALDON_ENGINE_NO_SIMD is set to anything but "" or "0".
#pragma once

namespace caldon::engine {

// Whether the time advance takes its fast paths.
bool fast_paths();

// Whether it may: the processor (and its operating system) can run them and
// the environment does not forbid them.
bool fast_paths_available();

// Switches the fast paths on (where available) or off, for programs that
// compare the two; the library itself never calls it.
void set_fast_paths(bool on);

} // namespace caldon::engine
