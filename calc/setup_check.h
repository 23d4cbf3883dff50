#pragma once
// The check Calculate makes before the engine is handed the project: everything the engine's
// set-up (the components and their sorption tables, the elements, the connections, the target
// weight, the jar's F0 values), the surroundings' setters of the phases and the jar model's
// first step (the jar's faces, its headspace and the contents' begin temperatures) would
// refuse, and a value of a component that the run could not compute with
// (model/component_limits), named in the program's words with the element, component or value
// and the limit. What an edit could not know (a product or process file, a component database
// changed elsewhere) is caught here; the engine's own message is then never the only word the
// user reads.
#include <string>

namespace caldon {

struct AppState;

// Why the project of the state cannot be handed to the engine, in the language of the state;
// empty when it can. The first fault is named: the components', the elements', then what the
// product itself tells (ProductRunFault, which every edit of the product asks as well), then
// the jar's process and filling values and the phases' surroundings.
std::string SetupFault(const AppState &state);
// The message Calculate shows: Message(95) and, on a line of its own, the fault.
std::string SetupRefusalText(const AppState &state, const std::string &fault);

} // namespace caldon
