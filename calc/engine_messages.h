#pragma once
// The engine's message table: the words for every status number the engine returns.
#include <cstdint>
#include <optional>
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

struct AppState;

// The message of an advance that stopped on the state of one element (`element`, the
// engine's number of it, as the element table's slot): its water below zero, a temperature or
// water that is no number, a temperature outside the range the calculation handles, a surface
// that could not be computed, a heat capacity or a vapour resistance of zero. It says in the
// program's language that the component of that element cannot be computed with its data,
// names the component and code and gives the cause. Nothing for another status, or for an
// element that is not one of the product's.
std::optional<std::string> ComponentFailureText(const AppState &state, int status, int element);

// An advance the engine stopped, as the driver learns it: the status, the element the engine
// names (-1: none), the run's time (s) the engine had computed and the end of the interval it
// stopped in, and in the jar editions what is left of the headspace (per cent of the headspace
// at the start) and the highest temperature of the contents.
struct RunFailure {
  int status = 0;
  int element = -1;
  double seconds = 0;
  double until = 0;
  double headspaceLeft = 100;
  double highestTemperature = 0;
};
// The message of such a stop in the program's language, naming its cause where the run shows
// it: the jar's contents outgrew the headspace (when, how much, and what to change), they came
// to 0 degrees or below, the surroundings of the phase the run was in drove a temperature
// outside the range the calculation handles (that phase and its values; when no component
// starts outside that range, the components' data are not the cause), or the data of the
// component of the element the engine names (ComponentFailureText). Nothing for another status.
std::optional<std::string> RunFailureText(const AppState &state, const RunFailure &failure);
// Whether the engine needs the jar's headspace values to word this status.
bool FailureNeedsHeadspace(int status);

} // namespace caldon
