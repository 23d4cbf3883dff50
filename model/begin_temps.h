#pragma once
// The begin temperatures of the product's components, set in one place. A component's begin
// temperature is held twice: in its row of the product's component table (what the product
// files, the colour map and the element sheet read) and in its cache row (what the engine is
// given). Every way one comes in sets it here: the component chooser, a component new to the
// product, the component database editor, the filling dialog, a process read, a project open, a
// product open, the binary and ASCII imports and the rebuild of the component table. Here the
// jar rule is applied, both rows are written, the elements' start temperatures follow and the
// colour map is marked outdated; a read whose value the rule replaced says so.
//
// A lookup (LookUpComponent) brings the database's row into a cache slot, its BEGINTEMP among
// them: the way in that looked the component up then sets the slot's begin temperature here.
#include <string>
#include <vector>

namespace caldon {

struct AppState;
struct Documents;

// In the editions with a jar process the filling values set the begin temperature of every
// component: the jar temperature for the jar (code 69), the filling temperature for the
// contents. No other begin temperature is taken there: not one typed in the component chooser,
// not the database's BEGINTEMP, not one a product file holds.
bool FillingSetsBeginTemps(const AppState &state);
// The begin temperature the filling values give the component with that code.
float FillingBeginTemp(const Documents &doc, int code);
// The begin temperature a component of that code holds when `given` comes in: `given`, or where
// the filling values set the begin temperatures, its filling value.
float RuledBeginTemp(const AppState &state, int code, float given);

// A begin temperature that came in with a read and that the jar rule replaced.
struct ReplacedBeginTemp {
  std::string name; // the component's short name, without trailing blanks
  int code = 0;
  float given = 0; // as the file (or, for an import, the database) gave it
  float held = 0;  // as the product now holds it
};
using ReplacedBeginTemps = std::vector<ReplacedBeginTemp>;

// Component slot 1..20 takes the begin temperature `given` comes to under the rule
// (RuledBeginTemp on the code of its table row), in its table row and in its cache row; the
// elements' start temperatures follow and the colour map is marked outdated. When the rule
// replaced `given`, it is noted in `replaced` (when one is given). A slot out of range is left.
void SetBeginTemp(AppState &state, int slot, float given, ReplacedBeginTemps *replaced = nullptr);
// Every slot of the component table holding the code takes `given` as SetBeginTemp does. False
// when no slot holds it (code 0 is held by none).
bool SetComponentBeginTemp(AppState &state, int code, float given);
// Every slot 1..NComponents takes its own begin temperature again under the rule: in a jar, the
// one its filling values give (after they changed, and at every process read). Those it
// replaced are noted in `replaced` (when one is given).
void FollowFillingValues(AppState &state, ReplacedBeginTemps *replaced = nullptr);

// Says in one message what a read's begin temperatures became: Message(116), then a line per
// component with its begin temperature as given and as held. Nothing for an empty list.
void SayReplacedBeginTemps(AppState &state, const ReplacedBeginTemps &replaced);

} // namespace caldon
