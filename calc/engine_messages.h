#pragma once
// The engine's message table: the words for every status number the engine returns.
#include <cstdint>
#include <string>

namespace caldon {

inline constexpr std::int16_t kEngineOk = 1;
// The engine refuses an interval that needs more sub-steps than its 16-bit count holds.
inline constexpr std::int16_t kEngineTooManySubSteps = 47;
// What the call wrappers return after a fault of their own (no engine routine returns it).
inline constexpr std::int16_t kEngineCallFault = 100;

// Text of an engine status number. The engine messages are fixed English texts: every
// language gets the same words. Statuses 0 and 100 have the empty text; a number outside 0..100
// gets a text that names it.
std::string EngineMessageText(int status, int language);

} // namespace caldon
