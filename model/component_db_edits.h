#pragma once
// The component database editor's part: which columns it shows, how a typed cell becomes a
// value of its column, and the edits kept until OK, then written in one transaction through
// bound parameters. Rows are only changed: never added, never deleted.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/component_db.h"
#include "model/component_limits.h"

namespace caldon {

struct AppState;

// The editor shows every column in maintainer mode; otherwise columns 0 to 9 and 19.
bool EditorShowsColumn(int column, bool maintainer);

enum class ComponentCellKind { Integer, Real, Text };
// The kind of a column of table "Component" by its name: Code, COLOR and PATROON whole
// numbers, SHORTNAME, DESCRIPT and the two sorption lists texts, the physical properties real
// numbers; a column of another name is a text.
ComponentCellKind CellKindOf(std::string_view columnName);

enum class CellRefusal {
  None,
  Comma,
  NotANumber,
  OutOfRange,
  Empty,
  NulCharacter,
  SorptionValues, // a sorption list the engine cannot be handed (SplitSorptionText)
  NotComputable   // a value the calculation cannot compute with (model/component_limits)
};
// A typed cell as a value of its column. Numbers take "." as decimal separator (a "," is
// refused), an exponent ("1E-05") is allowed, and a number cell cannot be empty; whole-number
// columns take 16-bit values, the code 1 to 32767; the other numbers only what the database's
// reader takes again (ComponentValueRefusal: within the float range, a begin temperature that a
// product holds) and the calculation can compute with (NumberValueFault). Texts are taken as
// they are, except a text holding a NUL character, which the database would give back cut
// short, and a sorption list (SORPTIE_X, SORPTIE_Y) that does not split into ten values or
// holds a point the calculation cannot compute with (SorptionValueFault).
struct CellParse {
  std::optional<DbValue> value;
  CellRefusal refusal = CellRefusal::None;
  std::string range;                        // for OutOfRange: the range as a message names it
  std::optional<ComponentValueFault> fault; // for NotComputable (ComponentValueFaultText)
};
CellParse ParseComponentCell(std::string_view columnName, std::string_view text);

// The refusal of such a sorption list, in the language of the state (Message(111)).
std::string SorptionValuesRefusalText(const AppState &state);

struct ComponentEdit {
  std::int64_t rowid = 0;
  int column = 0; // position in the table
  DbValue value;
};
// Writes the edits in one transaction; when one fails (file, row or column gone) nothing is
// written and false is returned with the reason. A write cut off before (a crash, a kill) is
// rolled back first, by the database itself.
bool WriteComponentEdits(const std::string &path, const std::vector<ComponentEdit> &edits,
                         DbFault &fault);
bool WriteComponentEdits(const std::string &path, const std::vector<ComponentEdit> &edits,
                         std::string *error = nullptr);

// The edits of one opening of the editor, kept until OK. An edit back to the value the table
// had drops out.
class ComponentEditSession {
public:
  explicit ComponentEditSession(ComponentTable table) : table_(std::move(table)) {}
  const ComponentTable &Table() const { return table_; }
  // The value shown in a cell: the pending edit, or the table's.
  const DbValue &Value(std::size_t row, std::size_t column) const;
  // Records an edit of a cell; false when the row or column does not exist.
  bool Set(std::size_t row, std::size_t column, DbValue value);
  bool Empty() const { return edits_.empty(); }
  std::vector<ComponentEdit> Edits() const;

private:
  ComponentTable table_;
  std::map<std::pair<std::size_t, std::size_t>, DbValue> edits_;
};

// OK of the editor: writes the session's edits to the database of `path`. When anything was
// written the product counts as changed (the caller then reads the product's components
// again). A failed write shows Message(15) with the database's name and writes nothing; a
// refusal with a way out is offered it (TellDbRefusal), and once it is taken the edits are
// written to the database as it then stands.
// True when edits were written.
bool CommitComponentEdits(AppState &state, const std::string &path,
                          const ComponentEditSession &session);

} // namespace caldon
