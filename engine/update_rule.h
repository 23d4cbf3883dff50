// The constants of the three-level element update: update_elements
// (engine/advance.cpp) and its four-lane copy (engine/fast_substep.cpp,
// update_first and update_second) both take them from here.
#pragma once

namespace caldon::engine::update_rule {

// An element without ice whose new temperature Tn lies above its freezing point
// takes kDampNew Tn + kDampChange (T - T1) + kDampOldest T2 in its place, T, T1
// and T2 its present and two older levels (not in the plain first sub-step after
// a start, whose older levels are copies of the start).
constexpr double kDampNew = 0.95;
constexpr double kDampChange = 0.15;
constexpr double kDampOldest = 0.05;

// F0 and the time above the pasteurisation temperature are counted in minutes.
constexpr double kSecondsPerMinute = 60.0;

} // namespace caldon::engine::update_rule
