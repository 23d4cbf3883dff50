// Models of the validation cases and small fixtures built from them.
#pragma once

#include <ostream>

#include "tests/engine/engine_api.h"

namespace caldon::test {

// Test names and failures show a case of a table, in words (its `what`).
template <typename Case> void printCase(const Case& c, std::ostream* os) { *os << c.what; }

// A component that passes vapour, of 'water' kg per kg dry matter below or above its
// critical water content 'critical', at 'start' degrees.
ComponentData porous(float water, float critical, float start);

// A column of 'cells' cells of 1 cm2 and 'dx' cm each, numbered from 1, with a
// convective face (type -1) on the last cell; component as given.
ModelData column(int cells, float dx, const ComponentData& component);

// The slab of the validation case: Case A component, 20 C air with a fixed
// coefficient of 20 W/(m2 K), no radiation.
ModelData slabModel(int cells, float dx);
int16_t applySlabSurroundings();

// Loads the model, scales it by 1 and applies the given surroundings; returns the first failure.
int16_t prepare(ModelData& model, int16_t (*surroundings)());

// Dimensionless slab temperature (z tan z = Bi) at x / L and Fourier number fo.
double slabTheta(double xl, double fo, double biot = 2.0);
// Heat removed as a fraction of the initial excess.
double slabHeatFraction(double fo, double biot = 2.0);

} // namespace caldon::test
