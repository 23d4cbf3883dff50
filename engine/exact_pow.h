// Powers of many values at once, each within one unit in the last place of
// what std::pow gives (and mostly the same): the saturation pressure, vapour
// diffusivity and F0 terms of every element on the fast paths. Without the
// fast paths they are std::pow's own.
#pragma once

namespace caldon::engine {

// out[i] = 10^x[i] for i < n.
void pow10_n(const double* x, double* out, int n);

// out[i] = y[i]^c for i < n.
void pow_n(const double* y, double c, double* out, int n);

} // namespace caldon::engine
