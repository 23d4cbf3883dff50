#pragma once
// The component database: one SQLite file per edition and language with the table
// "Component", keyed by the column "Code". Queries take parameters only.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

struct AppState;
struct Documents;
struct ComponentPropsRec;
struct ComponentRec;

// Column order of the table "Component"; the chooser and the editor address columns by
// position (0 code, 1 short name, 2 description, 3 colour, 19 begin temperature, 20 pattern).
inline constexpr std::string_view kComponentColumns[] = {
    "Code",       "SHORTNAME",  "DESCRIPT",   "COLOR",      "SOORTGEW",
    "WATERGEH",   "POROSITEIT", "SOORTWDRST", "WRMGELDRST", "INITVRPUNT",
    "KRWATERGEH", "VVEREFCOEF", "THTRNSCOEF", "FACTOR1",    "DIFWSTCOEF",
    "SORPTIE_X",  "TORTUOSIT",  "SORPTIE_Y",  "RUWHLENGTE", "BEGINTEMP",
    "PATROON",    "GEBWATGEH",  "RESERVE1",   "RESERVE2",   "RESERVE3"};
inline constexpr int kComponentColumnCount = 25;
inline constexpr const char *kComponentTable = "Component";
inline constexpr const char *kComponentDbExtension = ".sqlite";

// Splits a sorption text (SORPTIE_X, SORPTIE_Y) into values 1..10 as the engine is handed
// them: nine times the part before the first blank, the rest as the tenth value, each read by
// the leading-number rule. False (values untouched) for a text with fewer than nine blanks.
bool SplitSorptionText(std::string_view text, std::array<float, 11> &values);

// The SQL that creates the table, with the columns in their fixed order.
std::string ComponentTableSql();

// File name of the edition's component database: "KORcomp.sqlite", "KORcompUK.sqlite" for
// language 2, and likewise for Kavkel; one file for each of the other editions.
std::string ComponentDatabaseFileName(std::string_view edition, int language);
// The full path of the component database: the authorised folder in the Mopkel edition,
// otherwise the data folder's product folder (found in any letter case).
std::string ComponentDatabasePath(const AppState &state);
// After a change of language: the database of the new language (Korkel and Kavkel) becomes the
// one the chooser lists and the lookups read, when its file is there. True when it changed.
bool FollowLanguageDatabase(AppState &state);
// After a change of the data folder (or, in the Mopkel edition, of the authorised folder): the
// component lookups read the database of the folder now in force, the file the chooser and the
// editor open, when it is there; otherwise they keep the one they read. True when it changed.
bool FollowDataFolderDatabase(AppState &state);

// True for a begin temperature a product holds: one that fits the 16-bit range once rounded. The
// chooser takes no other, the product file's reader refuses any other, and the database holds
// no other for a product to take. The range as a message names it.
bool BeginTemperatureFits(double value);
std::string BeginTemperatureRange();
// The check of a number of table "Component" that the lookup (GetComponent) takes and the
// database editor stores: a physical property within the float range, a begin temperature that
// fits (BeginTemperatureFits). The range as a message names it when the value does not fit;
// nothing for a value that fits, or a column holding no such number.
std::optional<std::string> ComponentValueRefusal(std::string_view column, double value);

// Why the component database could not be read or written.
struct DbFault {
  enum class Kind {
    None,
    Missing,        // no file at the path
    CutWriteWaits,  // a write that was cut off must be rolled back, and this user may not write
                    // to the database, its journal or their folder
    RollbackFailed, // that rollback failed for another reason (see detail)
    NotADatabase,   // the file is no database, or is damaged
    Busy,           // another program holds the database
    ReadOnly,       // the database may not be written
    Full,           // the disk is full
    Triggers,       // table "Component" has triggers
    JournalNamesAnother, // the rollback journal beside it names another file (a super-journal),
                         // which its rollback would remove: it is not played back
    JournalNotPlain,     // the rollback journal beside it is a link, a second name of a file or
                         // no file: it is not played back
    WalMode,             // its header gives WAL mode, whose side files the program never uses
    Other,               // see detail
  };
  Kind kind = Kind::None;
  std::string detail; // in the database's own (English) words, for every kind
  // For a refusal for what stands beside the database or for its mode: the database's real
  // path, beside which that stands.
  std::string database = {};
};
// The fault as a message box names it, in the program's language; a journal by its path.
std::string DbFaultText(const AppState &state, const DbFault &fault);
// The message of a database that cannot be read or written: Message(15), the database's name
// (its path for a fault that names it) and, on a line of its own, the cause (none for a fault
// without a kind).
std::string DbFaultMessage(const AppState &state, const DbFault &fault);

// Loads the first row with the code into cache slot 1..20. Missing when the table is empty or
// has no such code (the slot is then untouched). A database that cannot be read (file missing,
// locked or refused, a cut write that cannot be rolled back) shows Message(15) with the cause
// and gives Unreadable: a lookup of another code would meet the same. A refusal the user can
// end from here is offered its way out (TellDbRefusal), and once it is taken the lookup goes
// on in the database as it then stands. A row with a column missing or without a usable value
// is refused whole: Message(15) naming the code and the column, Refused, and the slot keeps
// what it held; so does a slot out of range.
enum class ComponentLookup { Found, Missing, Refused, Unreadable };
ComponentLookup LookUpComponent(AppState &state, int code, int slot);
// The same, true only when the row was found and loaded.
bool GetComponent(AppState &state, int code, int slot);
// True when a cache slot holds values the engine can be handed: both sorption texts split into
// ten values. A slot whose lookup failed (ForgetComponent) holds none.
bool HoldsComponentValues(const ComponentPropsRec &props);
// Before a run: each product component whose cache slot holds no values (its lookup failed when
// the product came in, the database refused or lacking the code) is looked up again, and keeps
// the product's begin temperature; the masses follow. A database that cannot be read is told
// once, with its way out. False when a lookup was told as a fault (the database unreadable, a
// row refused): the run does not start. A code the database lacks leaves its slot as it was,
// for the run's check to name.
bool ReadUnreadComponents(AppState &state);
// The product's row of a component from its database values: code, names, colour (0 when the
// database's colour does not fit 16 bits) and pattern. Its begin temperature is set as every
// one is (SetBeginTemp, model/begin_temps).
void CopyComponentRow(const ComponentPropsRec &props, ComponentRec &row);
// Shows the editor; when the product is marked changed afterwards, re-reads every product
// component from the database and redraws the product page. A component keeps the product's
// begin temperature, unless the user changed the BEGINTEMP of its code in the editor: then it
// takes the database's, except in a jar, whose filling values set them (SetBeginTemp). The
// elements' start temperatures follow, and the colour map is marked outdated.
void EditComponentDatabase(AppState &state);
// Colour value (red + 256 green + 65536 blue) of the colour code of product component
// slot 1..20; 0 (black) for any other code or slot.
std::int32_t ComponentColor(const Documents &doc, int slot);
std::int32_t ColorOfCode(int colorCode);

// A whole table as the chooser and the editor show it.
struct DbValue {
  enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
  // "" for NULL, numbers with "." as decimal separator; a real with at most kShownDigits
  // significant digits, trailing zeros left out.
  std::string ToText() const;
  static constexpr int kShownDigits = 15;
};
struct ComponentTable {
  std::vector<std::string> columns; // in the table's own order
  struct Row {
    std::int64_t rowid = 0;
    std::vector<DbValue> values;
  };
  std::vector<Row> rows; // in table order
};
// Reads every row of the table; false with a reason when the file or table cannot be read. A
// write that was cut off is rolled back first (see OpenComponentDb).
bool ReadComponentTable(const std::string &path, ComponentTable &table, DbFault &fault);
bool ReadComponentTable(const std::string &path, ComponentTable &table,
                        std::string *error = nullptr);
// The number in a cell: an integer or real as it is, a text only when it is wholly a number;
// nothing for an empty cell, any other text or a column the row does not have.
std::optional<double> CellNumber(const ComponentTable::Row &row, std::size_t column);
// The begin temperature of the first row of the table with the code, when it has one.
std::optional<double> DatabaseBeginTemp(const ComponentTable &table, int code);
// Changes one value of one existing row (by rowid); the column is addressed by position.
bool UpdateComponentValue(const std::string &path, std::int64_t rowid, int column,
                          const DbValue &value, std::string *error = nullptr);

} // namespace caldon
