// Powers of many values at once, bit for bit as std::pow gives them: the
// saturation pressure, vapour diffusivity and F0 terms of every element.
#pragma once

namespace caldon::engine {

// out[i] = std::pow(10.0, x[i]) for i < n.
void pow10_n(const double* x, double* out, int n);

// out[i] = std::pow(y[i], c) for i < n.
void pow_n(const double* y, double c, double* out, int n);

} // namespace caldon::engine
