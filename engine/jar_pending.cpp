// The jar model is not part of this engine yet: a jar calculation is refused
// at its first sub-step instead of running without its headspace.
#include "engine/jar_hooks.h"

namespace caldon::engine {

int16_t jar_substep(Model&) { return status::kJarModelMissing; }

void jar_end_of_call(Model&, double) {}

bool jar_temperature_stats(const Model&, Statistic&) { return false; }

bool jar_wall_difference(Model&, double&, int&) { return false; }

}  // namespace caldon::engine
