// The component chooser's and the component database editor's part of the product: the row
// picked, the typed begin temperature, OK on the component table, the property sheet's change
// of an element's component, and the database edits kept until OK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "model/component_choice.h"
#include "model/component_db.h"
#include "model/component_db_edits.h"
#include "model/component_limits.h"
#include "model/component_props.h"
#include "model/derived_data.h"
#include "model/element_sheet.h"
#include "model/product_edit.h"
#include "model/text_util.h"
#include "tests/product_dialogs/dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace caldon::testing {
namespace {

// Reads the component database at the program's path into a fresh table. A failed read is recorded
// as a test failure but does not stop the test, so the caller may go on with an empty or partial
// table.
ComponentTable ShippedTable(const AppState &s) {
  ComponentTable t;
  EXPECT_TRUE(ReadComponentTable(ComponentDatabasePath(s), t));
  return t;
}

// Compares the first cell's text with the decimal form of `code`, so a code cell holds a match
// only if its text form is exactly that number. Returns the first match, or nullptr when no row
// has the code. The pointer is into `t.rows` and holds only while `t` is alive and unchanged.
const ComponentTable::Row *RowOfCode(const ComponentTable &t, int code) {
  for (const auto &r : t.rows)
    if (r.values[0].ToText() == std::to_string(code)) return &r;
  return nullptr;
}

// ---- The typed begin temperature ---------------------------------------------------------

TEST(TypedTemperatureTest, TwoDecimalsASignHalvesToEvenAndTheLanguagesDecimalMark) {
  // The language numbers TypedTemperature takes. A case that names none is read in English.
  constexpr int kDutch = 1, kEnglish = 2;
  struct Case {
    const char *text;
    std::optional<int> value;
    int language = kEnglish;
  };
  // Worked cases: "12.5" gives 12 and "13.5" gives 14, so halves go to the even whole number,
  // while "1.51" gives 2. A lone "-" is 0 and ".5" rounds to 0. Three decimals, a second mark, a
  // leading space or a trailing sign are refused. The result must fit an int16, so 32767 and
  // -32768 are taken and one beyond is not. English refuses the comma; Dutch takes both marks, and
  // "32767,4" rounds back into range.
  const Case cases[] = {
      {"12.5", 12},
      {"13.5", 14},
      {"-", 0},
      {"-7.25", -7},
      {"0", 0},
      {".5", 0},
      {"1.51", 2},
      {"12.555", {}},
      {"1.2.3", {}},
      {"1,5", {}},
      {"", {}},
      {"a", {}},
      {"32767", 32767},
      {"32768", {}},
      {"-32768", -32768},
      {"-32769", {}},
      {"5-", {}},
      {" 5", {}},
      // Dutch: the comma, and the point as well.
      {"13,5", 14, kDutch},
      {"-7,25", -7, kDutch},
      {"1.51", 2, kDutch},
      {"12,555", {}, kDutch},
      {"1,2,3", {}, kDutch},
      {"32767,4", 32767, kDutch},
  };
  // Presence is compared first and the number only when both sides have one, so a case that should
  // be refused is never dereferenced.
  for (const Case &c : cases) {
    const std::optional<std::int16_t> t = TypedTemperature(c.text, c.language);
    EXPECT_EQ(t.has_value(), c.value.has_value()) << c.text << " " << c.language;
    if (t && c.value) {
      EXPECT_EQ(*t, *c.value) << c.text << " " << c.language;
    }
  }
}

// ---- The chooser's OK on the component table -----------------------------------------------

struct ChooserTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  ComponentTable table;
  // One layered mesh of component 10 alone, so after the component array is rebuilt the product
  // holds that code in slot 1 and nowhere else. The port is cleared so each test sees only its own
  // messages.
  void SetUp() override {
    table = ShippedTable(s);
    LayeredMesh m;
    m.component = 10;
    BuildLayeredMesh(s, m);
    Wijzig_ComponentArray(s);
    ASSERT_EQ(s.Doc.NComponents, 1);
    world.port.Clear();
  }
  // Looks the code up in the shipped table and reads the row as the chooser does. An unknown code
  // is a test failure and yields a default ChosenComponent, so the test can go on.
  ChosenComponent Chosen(int code) {
    const ComponentTable::Row *row = RowOfCode(table, code);
    EXPECT_NE(row, nullptr) << code;
    return row ? *ChosenComponentOf(*row) : ChosenComponent{};
  }
  // A code of the database other than those given.
  int OtherCode(std::initializer_list<int> not_) {
    // Walks the rows in table order and returns the first integer code that is not in `not_`.
    // Returns 0 when every row is excluded, so callers depend on the database holding a code
    // besides those given.
    for (const auto &r : table.rows) {
      const int c = static_cast<int>(r.values[0].integer);
      bool taken = false;
      for (int n : not_) taken = taken || n == c;
      if (!taken) return c;
    }
    return 0;
  }
};

// The chooser reads a row by column position: 0 is the code, 1 the short name, 2 the description,
// 3 the colour and 20 the pattern.
TEST_F(ChooserTest, TheRowIsReadByPosition) {
  const ComponentTable::Row *row = RowOfCode(table, 10);
  ASSERT_NE(row, nullptr);
  const std::optional<ChosenComponent> c = ChosenComponentOf(*row);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->code, 10);
  EXPECT_EQ(c->shortName, row->values[1].ToText());
  EXPECT_EQ(c->descript, row->values[2].ToText());
  EXPECT_EQ(c->color, row->values[3].integer);
  EXPECT_EQ(c->patroon, row->values[20].integer);
  // A row whose code is no whole positive number is not taken.
  ComponentTable::Row bad = *row;
  // An empty value in the code cell and a text cell both yield no choice.
  bad.values[0] = DbValue{};
  EXPECT_FALSE(ChosenComponentOf(bad));
  bad.values[0].kind = DbValue::Kind::Text;
  bad.values[0].text = "x";
  EXPECT_FALSE(ChosenComponentOf(bad));
}

TEST_F(ChooserTest, TheStartTemperatureIsThatOfTheProductsComponent) {
  // The product holds code 10 with 7.5, so the chooser shows 8, and the database's 99.0 passed in
  // is not used.
  s.Doc.ComponentProps[1].BEGINTEMP = 7.5f;
  EXPECT_EQ(ChooserStartTemperature(s.Doc, 10, 99.0), 8);
  // A component the product does not hold: the database's, or 0.
  EXPECT_EQ(ChooserStartTemperature(s.Doc, 13, 21.6), 22);
  EXPECT_EQ(ChooserStartTemperature(s.Doc, 13, std::nullopt), 0);
  // DatabaseBeginTemp reads BEGINTEMP from the table in memory, and it must agree with what
  // ComponentNumber reads from the file for the same code.
  const int other = OtherCode({10});
  EXPECT_EQ(DatabaseBeginTemp(table, other),
            ComponentNumber(ComponentDatabasePath(s), other, "BEGINTEMP"));
}

TEST_F(ChooserTest, AComponentTheProductHasTakesTheTemperatureAndNoSlotIsAdded) {
  // Code 10 already has slot 1, so no slot is added. The temperature goes to the table entry, the
  // cache row and element 0's start temperature together.
  EXPECT_EQ(AcceptChosenComponent(s, Chosen(10), -4), ComponentAccept::Existing);
  EXPECT_EQ(s.Doc.NComponents, 1);
  EXPECT_FLOAT_EQ(s.Doc.Product.Component[1].BeginTemp, -4);
  EXPECT_FLOAT_EQ(s.Doc.ComponentProps[1].BEGINTEMP, -4);
  EXPECT_FLOAT_EQ(s.Mesh.EleStartTemp[0], -4);
}

TEST_F(ChooserTest, ANewComponentGetsTheNextSlotWithItsDatabaseRow) {
  // A code the product lacks goes into the slot after the last one used, here 2. Its short name is
  // cut to 21 characters and its other cache columns, such as SOORTGEW, come from the database
  // row. No message is raised.
  const int code = OtherCode({10});
  EXPECT_EQ(AcceptChosenComponent(s, Chosen(code), 3), ComponentAccept::Added);
  ASSERT_EQ(s.Doc.NComponents, 2);
  const ComponentRec &slot = s.Doc.Product.Component[2];
  EXPECT_EQ(slot.Code, code);
  EXPECT_EQ(slot.ShortName.Trimmed(), Chosen(code).shortName.substr(0, 21));
  EXPECT_FLOAT_EQ(slot.BeginTemp, 3);
  EXPECT_EQ(s.Doc.ComponentProps[2].Code, code);
  EXPECT_FLOAT_EQ(s.Doc.ComponentProps[2].BEGINTEMP, 3);
  EXPECT_FLOAT_EQ(s.Doc.ComponentProps[2].SOORTGEW,
                  ComponentNumber(ComponentDatabasePath(s), code, "SOORTGEW"));
  EXPECT_TRUE(world.port.messages.empty());
}

TEST_F(ChooserTest, AFullTableIsLeftAsItIs) {
  // Codes 1001 up to 1000 plus kMaxComponents fill every slot, none of them code 10, so accepting
  // 10 would need a slot past the maximum.
  for (int i = 1; i <= kMaxComponents; ++i)
    s.Doc.Product.Component[static_cast<std::size_t>(i)].Code = static_cast<std::int16_t>(1000 + i);
  s.Doc.NComponents = kMaxComponents;
  const auto before = s.Doc.Product.Component;
  // TableFull leaves the whole component array as it was, compared element for element, and keeps
  // the count.
  EXPECT_EQ(AcceptChosenComponent(s, Chosen(10), 3), ComponentAccept::TableFull);
  EXPECT_EQ(s.Doc.Product.Component, before);
  EXPECT_EQ(s.Doc.NComponents, kMaxComponents);
}

TEST_F(ChooserTest, ACodeGoneFromTheDatabaseIsReportedAndKeepsTheRowsValues) {
  // 31999 stands for a code the database lacks. It is still added, with one message naming the
  // code, and the slot keeps the name and temperature the chooser row carried.
  ChosenComponent ghost = Chosen(10);
  ghost.code = 31999;
  ghost.shortName = "Spook";
  EXPECT_EQ(AcceptChosenComponent(s, ghost, 5), ComponentAccept::Added);
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_NE(world.port.messages[0].text.find("31999"), std::string::npos);
  EXPECT_EQ(s.Doc.Product.Component[2].ShortName.Trimmed(), "Spook");
  EXPECT_FLOAT_EQ(s.Doc.ComponentProps[2].BEGINTEMP, 5);
}

// ---- The property sheet's change of the element's component --------------------------------

TEST_F(ChooserTest, TheSheetGivesTheElementItsNewComponentAndCancelPutsAllBack) {
  const int code = OtherCode({10});
  s.Doc.Product.Component[1].BeginTemp = 33; // typed earlier; a rebuild would lose it
  s.Doc.ComponentProps[1].BEGINTEMP = 33;
  // Volumes and the total mass are computed first, so the mass before the change can be compared
  // with the mass after it.
  CalcElementVolumes(s);
  const float mass = s.Mesh.TotalMass;
  const auto table0 = s.Doc.Product.Component;
  const auto cache0 = s.Doc.ComponentProps;
  // The sheet's undo state is taken before any change, because UndoElementSheet restores exactly
  // what was saved here.
  const ElementSheetUndo undo = SaveElementSheet(s, 0);

  // Choosing the element's own code is no change and leaves the product unmarked.
  EXPECT_EQ(ChangeElementComponent(s, 0, 10, 10), SheetComponentChange::Unchanged);
  EXPECT_FALSE(s.Program.ProductChanged);
  // The component table is rebuilt in the order the elements first use each code. Element 0 now
  // has the new code, so it takes slot 1 and code 10, still on the other elements, moves to slot
  // 2. The mass is recomputed from the new component's values.
  EXPECT_EQ(ChangeElementComponent(s, 0, 10, code), SheetComponentChange::Changed);
  EXPECT_EQ(s.Doc.Element[0].Component, code);
  EXPECT_EQ(s.Doc.NComponents, 2);
  EXPECT_EQ(s.Doc.Product.Component[1].Code, code); // the order of the first elements
  EXPECT_EQ(s.Doc.Product.Component[2].Code, 10);
  EXPECT_TRUE(s.Program.ProductChanged);
  EXPECT_NE(s.Mesh.TotalMass, mass);

  // Undo must restore the element, the table, the cache (including the typed 33 that a rebuild
  // would lose), the count, the changed flag and the mass.
  UndoElementSheet(s, undo);
  EXPECT_EQ(s.Doc.Element[0].Component, 10);
  EXPECT_EQ(s.Doc.Product.Component, table0);
  EXPECT_EQ(s.Doc.ComponentProps, cache0);
  EXPECT_EQ(s.Doc.NComponents, 1);
  EXPECT_FALSE(s.Program.ProductChanged);
  EXPECT_FLOAT_EQ(s.Mesh.TotalMass, mass);
}

TEST_F(ChooserTest, ATwentyFirstComponentIsRefusedAndNothingChanges) {
  // Twenty codes on twenty elements, then a 21st for element 0 whose code another element
  // also has.
  LayeredMesh m;
  m.layers = 7;
  // 7 layers of 3 elements give 21 elements: 20 for the distinct codes and one more for the
  // duplicate.
  m.across = 3; // 21 elements
  BuildLayeredMesh(s, m);
  // The first kMaxComponents database codes go onto elements 0 to 19, one each.
  int codes = 0;
  for (const auto &r : table.rows) {
    if (codes == kMaxComponents) break;
    s.Doc.Element[static_cast<std::size_t>(codes)].Component =
        static_cast<std::int16_t>(r.values[0].integer);
    ++codes;
  }
  ASSERT_EQ(codes, kMaxComponents);
  // Element 20 repeats element 0's code, so element 0 is not the only holder of its code.
  s.Doc.Element[20].Component = s.Doc.Element[0].Component;
  Wijzig_ComponentArray(s);
  ASSERT_EQ(s.Doc.NComponents, kMaxComponents);
  const auto elements = s.Doc.Element;
  const auto table0 = s.Doc.Product.Component;
  // Keeps the last database code the product does not hold. ComponentSlotOfCode returns 0 for a
  // code with no slot.
  int extra = 0;
  for (const auto &r : table.rows)
    if (ComponentSlotOfCode(s.Doc.Product, static_cast<int>(r.values[0].integer)) == 0)
      extra = static_cast<int>(r.values[0].integer);
  ASSERT_NE(extra, 0) << "the database holds more than 20 components";
  // Element 0's old code stays on element 20, so the new code would be a 21st component. The
  // change is refused, and elements and table stay as they were.
  EXPECT_EQ(ChangeElementComponent(s, 0, s.Doc.Element[0].Component, extra),
            SheetComponentChange::TooManyComponents);
  EXPECT_EQ(s.Doc.Element, elements);
  EXPECT_EQ(s.Doc.Product.Component, table0);
  EXPECT_FALSE(TooManyComponentsText(s).empty());
  // Element 1's code is its own: replacing it keeps 20 components and is allowed.
  EXPECT_EQ(ChangeElementComponent(s, 1, s.Doc.Element[1].Component, extra),
            SheetComponentChange::Changed);
  // The replaced code had only element 1, so it leaves as the new code comes in and the count
  // stays at the maximum.
  EXPECT_EQ(s.Doc.NComponents, kMaxComponents);
}

// ---- The database editor -----------------------------------------------------------------

TEST(EditorColumnsTest, ColumnsZeroToNineAndNineteenUnlessMaintainer) {
  for (int c = 0; c < kComponentColumnCount; ++c) {
    // Without maintainer rights only columns 0 to 9 and 19 are shown; 19 is the column the
    // begin-temperature tests edit as BEGINTEMP. A maintainer sees every column.
    EXPECT_EQ(EditorShowsColumn(c, false), c <= 9 || c == 19) << c;
    EXPECT_TRUE(EditorShowsColumn(c, true)) << c;
  }
}

TEST(ComponentCellTest, EachColumnTakesValuesOfItsKind) {
  struct Case {
    const char *column;
    const char *text;
    CellRefusal refusal;
    DbValue::Kind kind;
    const char *shown;
  };
  // Real columns trim spaces and show a normalized form ("1E-05" becomes "1e-05", " 2 " becomes
  // "2"). A comma has its own refusal. Anything after the number is not a number, so a cell holds
  // one number only. Integer columns refuse fractions, PATROON refuses what lies past the int16
  // range, and Code refuses 0. Text columns take commas, and a sorption list needs ten values.
  const Case cases[] = {
      {"WRMGELDRST", "0.45", CellRefusal::None, DbValue::Kind::Real, "0.45"},
      {"WRMGELDRST", "1E-05", CellRefusal::None, DbValue::Kind::Real, "1e-05"},
      {"INITVRPUNT", "-3.5", CellRefusal::None, DbValue::Kind::Real, "-3.5"},
      {"WRMGELDRST", " 2 ", CellRefusal::None, DbValue::Kind::Real, "2"},
      {"WRMGELDRST", "0,45", CellRefusal::Comma, DbValue::Kind::Null, ""},
      {"WRMGELDRST", "", CellRefusal::Empty, DbValue::Kind::Null, ""},
      {"WRMGELDRST", "1.2.3", CellRefusal::NotANumber, DbValue::Kind::Null, ""},
      {"WRMGELDRST", "1e", CellRefusal::NotANumber, DbValue::Kind::Null, ""},
      {"WRMGELDRST", "0.4; DROP TABLE Component", CellRefusal::NotANumber, DbValue::Kind::Null, ""},
      {"COLOR", "12", CellRefusal::None, DbValue::Kind::Integer, "12"},
      {"COLOR", "12.5", CellRefusal::NotANumber, DbValue::Kind::Null, ""},
      {"PATROON", "40000", CellRefusal::OutOfRange, DbValue::Kind::Null, ""},
      {"Code", "0", CellRefusal::OutOfRange, DbValue::Kind::Null, ""},
      {"Code", "77", CellRefusal::None, DbValue::Kind::Integer, "77"},
      {"SHORTNAME", "Kaas, jong", CellRefusal::None, DbValue::Kind::Text, "Kaas, jong"},
      {"SORPTIE_X", "0 .1 .2 .3 .4 .5 .6 .7 .8 .9", CellRefusal::None, DbValue::Kind::Text,
       "0 .1 .2 .3 .4 .5 .6 .7 .8 .9"},
      // The engine is handed ten values of a sorption list.
      {"SORPTIE_X", "", CellRefusal::SorptionValues, DbValue::Kind::Null, ""},
      {"SORPTIE_Y", ".1 .2 .3", CellRefusal::SorptionValues, DbValue::Kind::Null, ""},
  };
  for (const Case &c : cases) {
    const CellParse p = ParseComponentCell(c.column, c.text);
    EXPECT_EQ(p.refusal, c.refusal) << c.column << " " << c.text;
    // A parse gives a value exactly when it names no refusal.
    EXPECT_EQ(p.value.has_value(), c.refusal == CellRefusal::None) << c.column << " " << c.text;
    if (p.value) {
      EXPECT_EQ(p.value->kind, c.kind) << c.column << " " << c.text;
      EXPECT_EQ(p.value->ToText(), c.shown) << c.column << " " << c.text;
    }
  }
}

// The editor stores only what the database's reader takes again, and what a product that takes
// the value from it opens again with: the cell refuses the rest with the range it names.
TEST(ComponentCellTest, ANumberTheReaderWouldRefuseIsRefusedWithItsRange) {
  struct Case {
    const char *column;
    const char *text;
    const char *range; // "" when taken
  };
  // BEGINTEMP is rounded into an int16, so -32768.4 is taken while 32767.5 and 40000 are not.
  // Column names match in any case. Real columns stop at the float maximum: 3.4e38 fits and 1e39
  // does not. Code and PATROON name their integer ranges.
  const Case cases[] = {
      {"BEGINTEMP", "32767", ""},
      {"BEGINTEMP", "-32768.4", ""},
      {"BEGINTEMP", "32767.5", "-32768 / 32767 dgC"},
      {"BEGINTEMP", "40000", "-32768 / 32767 dgC"},
      {"begintemp", "-1e6", "-32768 / 32767 dgC"},
      {"WRMGELDRST", "3.4e38", ""},
      {"WRMGELDRST", "1e39", "-3.402823E+38 / 3.402823E+38"},
      {"RESERVE1", "-1e300", "-3.402823E+38 / 3.402823E+38"},
      {"Code", "0", "1 - 32767"},
      {"PATROON", "40000", "-32768 - 32767"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.text);
    const CellParse p = ParseComponentCell(c.column, c.text);
    EXPECT_EQ(p.value.has_value(), *c.range == 0);
    // Every refusal here is OutOfRange, as distinct from NotComputable below.
    EXPECT_EQ(p.refusal, *c.range == 0 ? CellRefusal::None : CellRefusal::OutOfRange);
    EXPECT_EQ(p.range, c.range);
  }
}

// Each column with a range, on both sides of its limit as the engine receives the value (a
// float): the editor stores the value at the limit and refuses the one just beyond it, naming
// the column, the point of a sorption list and the value; and a component that holds either is
// judged alike at Calculate (ComponentNumbersFault, ComponentSorptionFault).
TEST(ComponentLimitTest, EachColumnIsTakenAtItsLimitAndRefusedJustBeyondIt) {
  struct Case {
    const char *column;
    const char *typed;
    bool refused;
    // Counted from 1 among the ten values; 0 when the column is no list.
    int point = 0; // the point of a sorption list that is refused
  };
  const char *const activities = "0.1 0.2 0.3 0.5 0.7 0.8 0.9 0.95 0.98 1";
  const char *const contents = "0.02 0.03 0.04 0.06 0.08 0.1 0.15 0.2 0.3 0.5";
  // Limits are judged on the float value. "1e-45" is still above 0 but "1e-46" becomes 0, and
  // "0.99999999" becomes 1 while "0.99999994" stays below it. Sorption values must not fall from
  // one point to the next, so equal neighbours are taken and the 0.6999999 after 0.7 fails at
  // point 6.
  const Case cases[] = {
      {"SOORTGEW", "1e-45", false},
      {"SOORTGEW", "0", true},
      {"SOORTGEW", "1e-46", true}, // 0 as a float
      {"soortgew", "-1000", true},
      {"WATERGEH", "0", false},
      {"WATERGEH", "-1e-45", true},
      {"WATERGEH", "-5", true},
      {"POROSITEIT", "0", false},
      {"POROSITEIT", "-1e-45", true},
      {"POROSITEIT", "0.99999994", false},
      {"POROSITEIT", "0.99999999", true}, // 1 as a float
      {"POROSITEIT", "1.5", true},
      {"SOORTWDRST", "1e-45", false},
      {"SOORTWDRST", "0", true},
      {"WRMGELDRST", "1e-45", false},
      {"WRMGELDRST", "0", true},
      {"INITVRPUNT", "-1e-45", false},
      {"INITVRPUNT", "0", true},
      {"INITVRPUNT", "-1e-46", true}, // 0 as a float
      {"INITVRPUNT", "0.5", true},
      {"KRWATERGEH", "0", false},
      {"KRWATERGEH", "-1e-45", true},
      {"VVEREFCOEF", "0", false},
      {"VVEREFCOEF", "-1e-45", true},
      {"THTRNSCOEF", "0", false},
      {"THTRNSCOEF", "-1e-45", true},
      {"FACTOR1", "0", false},
      {"FACTOR1", "-1e-45", true},
      {"DIFWSTCOEF", "1", false},
      {"DIFWSTCOEF", "0.99999994", true},
      {"DIFWSTCOEF", "0", true},
      {"TORTUOSIT", "0", false},
      {"TORTUOSIT", "-1e-45", true},
      {"RUWHLENGTE", "0", false},
      {"RUWHLENGTE", "-1e-45", true},
      {"RUWHLENGTE", "0.013799999", false},
      {"RUWHLENGTE", "0.0138", true},
      {"SORPTIE_X", activities, false},
      {"SORPTIE_X", "0 0 0 0 0 0 0 0 0 0", false},
      {"SORPTIE_X", "0.1 0.2 0.3 0.5 0.5 0.8 0.9 0.95 1 1", false},
      {"SORPTIE_X", "-1e-45 0.2 0.3 0.5 0.7 0.8 0.9 0.95 0.98 1", true, 1},
      {"SORPTIE_X", "0.1 0.2 0.3 0.5 0.7 0.8 0.9 0.95 0.98 1.0000001", true, 10},
      {"SORPTIE_X", "0.1 0.2 0.3 0.5 0.7 0.6999999 0.9 0.95 0.98 1", true, 6},
      {"SORPTIE_Y", contents, false},
      {"SORPTIE_Y", "0 0 0 0 0 0 0 0 0 0", false},
      {"SORPTIE_Y", "-1e-45 0.03 0.04 0.06 0.08 0.1 0.15 0.2 0.3 0.5", true, 1},
      {"SORPTIE_Y", "0.02 0.03 0.04 0.06 0.08 0.1 0.15 0.2 0.3 0.29999998", true, 10},
      // Whatever the engine does not divide by is taken as the reader takes it.
      {"RESERVE1", "-1000", false},
      {"GEBWATGEH", "-1", false},
      {"BEGINTEMP", "-300", false},
  };
  // A component the engine computes with, and where each column's value goes.
  ComponentPropsRec valid;
  // Values that pass both checks, so each case's fault can come only from the one column it
  // changes.
  valid.SOORTGEW = 1300;
  valid.WATERGEH = 2.7f;
  valid.POROSITEIT = 0.78f;
  valid.SOORTWDRST = 1500;
  valid.WRMGELDRST = 0.2f;
  valid.INITVRPUNT = -1.7f;
  valid.KRWATERGEH = 0.4f;
  valid.VVEREFCOEF = 6e-7f;
  valid.THTRNSCOEF = 8e-7f;
  valid.FACTOR1 = 1;
  valid.DIFWSTCOEF = 75;
  valid.SORPTIE_X = activities;
  valid.TORTUOSIT = 1;
  valid.SORPTIE_Y = contents;
  valid.BEGINTEMP = 7;
  valid.RUWHLENGTE = 0.001f;
  ASSERT_FALSE(ComponentNumbersFault(valid));
  ASSERT_FALSE(ComponentSorptionFault(valid));
  // Member pointers link each column name to its float field, so a typed number can be put into
  // the matching field of a copy.
  const std::pair<const char *, float ComponentPropsRec::*> fields[] = {
      {"SOORTGEW", &ComponentPropsRec::SOORTGEW},
      {"WATERGEH", &ComponentPropsRec::WATERGEH},
      {"POROSITEIT", &ComponentPropsRec::POROSITEIT},
      {"SOORTWDRST", &ComponentPropsRec::SOORTWDRST},
      {"WRMGELDRST", &ComponentPropsRec::WRMGELDRST},
      {"INITVRPUNT", &ComponentPropsRec::INITVRPUNT},
      {"KRWATERGEH", &ComponentPropsRec::KRWATERGEH},
      {"VVEREFCOEF", &ComponentPropsRec::VVEREFCOEF},
      {"THTRNSCOEF", &ComponentPropsRec::THTRNSCOEF},
      {"FACTOR1", &ComponentPropsRec::FACTOR1},
      {"DIFWSTCOEF", &ComponentPropsRec::DIFWSTCOEF},
      {"TORTUOSIT", &ComponentPropsRec::TORTUOSIT},
      {"RUWHLENGTE", &ComponentPropsRec::RUWHLENGTE},
      {"RESERVE1", &ComponentPropsRec::RESERVE1},
      {"GEBWATGEH", &ComponentPropsRec::GEBWATGEH},
      {"BEGINTEMP", &ComponentPropsRec::BEGINTEMP},
  };
  // A typed number as the engine receives it.
  auto Typed = [](const char *text) { return static_cast<float>(std::strtod(text, nullptr)); };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.typed);
    // The list columns are matched without regard to case, as the parser matches its column names.
    const bool list = EqualsNoCase(c.column, "SORPTIE_X") || EqualsNoCase(c.column, "SORPTIE_Y");
    const CellParse p = ParseComponentCell(c.column, c.typed);
    EXPECT_EQ(p.value.has_value(), !c.refused);
    // A value that parses but cannot be computed with is refused as NotComputable.
    EXPECT_EQ(p.refusal, c.refused ? CellRefusal::NotComputable : CellRefusal::None);
    // A copy of the valid component with the typed value in place; the check run at Calculate must
    // judge it as the editor did.
    ComponentPropsRec held = valid;
    if (list) {
      (EqualsNoCase(c.column, "SORPTIE_X") ? held.SORPTIE_X : held.SORPTIE_Y) = c.typed;
    } else {
      for (const auto &[name, field] : fields)
        if (EqualsNoCase(name, c.column)) held.*field = Typed(c.typed);
    }
    const std::optional<ComponentValueFault> atCalculate =
        list ? ComponentSorptionFault(held) : ComponentNumbersFault(held);
    EXPECT_EQ(atCalculate.has_value(), c.refused);
    // The fault details are compared only when both sides give one; a missing fault already failed
    // above.
    if (!c.refused || !p.fault || !atCalculate) continue;
    // The editor's fault and the Calculate fault must agree: the column in upper case, the point,
    // and for a single number the float value. The named range must not hold that value.
    for (const ComponentValueFault &f : {*p.fault, *atCalculate}) {
      EXPECT_EQ(f.column, ToUpperAscii(c.column));
      EXPECT_EQ(f.point, c.point);
      if (!list) {
        // A list's fault value is the value of one point, so it is not compared with the whole
        // typed text.
        EXPECT_EQ(f.value, Typed(c.typed));
      }
      EXPECT_FALSE(f.range.Holds(f.value));
    }
  }
}

// The refusal in the user's words, in the editor and at Calculate: the column and what it
// holds, the value, and the range the calculation can compute with.
TEST(ComponentLimitTest, TheRefusalNamesTheColumnTheValueAndTheRangeInTheUsersLanguage) {
  struct Case {
    int language;
    const char *column;
    const char *typed;
    const char *told;
  };
  const Case cases[] = {
      {1, "WATERGEH", "-5",
       "WATERGEH (watergehalte in kg water per kg droge stof) kan niet -5 zijn: de berekening "
       "kan alleen rekenen met 0 of meer."},
      {2, "WATERGEH", "-5",
       "WATERGEH (water content in kg water per kg dry matter) cannot be -5: the calculation "
       "can only compute with 0 or more."},
      {1, "POROSITEIT", "1.5",
       "POROSITEIT (porositeit, het deel van het volume zonder droge stof) kan niet 1.5 zijn: "
       "de berekening kan alleen rekenen met 0 of meer en minder dan 1."},
      {2, "POROSITEIT", "1.5",
       "POROSITEIT (porosity, the share of the volume without dry matter) cannot be 1.5: the "
       "calculation can only compute with 0 or more and less than 1."},
      {2, "SOORTGEW", "0",
       "SOORTGEW (density of the dry matter in kg/m³) cannot be 0: the calculation can only "
       "compute with more than 0."},
      {1, "INITVRPUNT", "0.5",
       "INITVRPUNT (beginvriespunt in °C) kan niet 0.5 zijn: de berekening kan alleen rekenen "
       "met minder dan 0."},
      {2, "DIFWSTCOEF", "0",
       "DIFWSTCOEF (vapour diffusion resistance factor, 1 for still air) cannot be 0: the "
       "calculation can only compute with 1 or more."},
      {2, "RUWHLENGTE", "0.05",
       "RUWHLENGTE (surface roughness in m) cannot be 0.05: the calculation can only compute "
       "with 0 or more and less than 0.0138."},
      {1, "SORPTIE_X", "0.1 0.2 0.3 0.25 0.7 0.8 0.9 0.95 0.98 1",
       "SORPTIE_X (wateractiviteiten van de sorptie-isotherm, elk ten minste gelijk aan de "
       "vorige), punt 4 van de tien, kan niet 0.25 zijn: de berekening kan alleen rekenen met "
       "0.3 tot en met 1."},
      {2, "SORPTIE_Y", "0.02 0.03 0.04 0.035 0.08 0.1 0.15 0.2 0.3 0.5",
       "SORPTIE_Y (water contents of the sorption isotherm in kg water per kg dry matter, each "
       "at least the one before), point 4 of the ten, cannot be 0.035: the calculation can "
       "only compute with 0.04 or more."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.typed);
    // A world per case, because the language number (1 Dutch, 2 English) picks the texts.
    DialogWorld world("KORkel", c.language);
    const CellParse p = ParseComponentCell(c.column, c.typed);
    ASSERT_TRUE(p.fault);
    EXPECT_EQ(ComponentValueFaultText(world.state, *p.fault), c.told);
    // The database form puts the component's code and name before the same text and adds
    // Message[94] after a line break.
    EXPECT_EQ(ComponentDatabaseFaultText(world.state, 10, "Rundvlees mager", *p.fault),
              std::string(c.language == 1 ? "Component 10 (Rundvlees mager) in de "
                                            "componentendatabase: "
                                          : "Component 10 (Rundvlees mager) in the component "
                                            "database: ") +
                  c.told + "\r\n" + world.state.Program.Lang.Message[94]);
  }
}

struct DatabaseEditTest : ::testing::Test {
  DialogWorld world;
  AppState &s = world.state;
  // Declared before `table`, so it is built first and SetUp can read the table from its path.
  // Every edit in this suite goes to copy.path.
  DatabaseCopy copy{s};
  ComponentTable table;
  void SetUp() override { ASSERT_TRUE(ReadComponentTable(copy.path, table)); }
  // Returns 0 for a code that is not found, which is also a real row, so a missing code quietly
  // targets the first row.
  std::size_t RowIndex(int code) {
    for (std::size_t i = 0; i < table.rows.size(); ++i)
      if (table.rows[i].values[0].integer == code) return i;
    return 0;
  }
};

TEST_F(DatabaseEditTest, EditsWaitForOkAndAreWrittenTogether) {
  ComponentEditSession session(table);
  const std::size_t row = RowIndex(10);
  const double conductivity = ComponentNumber(copy.path, 10, "WRMGELDRST");
  // Column 8 is WRMGELDRST and column 1 is SHORTNAME. Set only records the edit in the session.
  ASSERT_TRUE(session.Set(row, 8, *ParseComponentCell("WRMGELDRST", "0.123").value));
  ASSERT_TRUE(session.Set(row, 1, *ParseComponentCell("SHORTNAME", "Rund 'mager'").value));
  // Value shows the pending edit rather than the stored value.
  EXPECT_EQ(session.Value(row, 8).ToText(), "0.123");
  // Nothing is written before OK.
  EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), conductivity);
  EXPECT_FALSE(s.Program.ProductChanged);
  // OK writes both edits and marks the product changed.
  ASSERT_TRUE(CommitComponentEdits(s, copy.path, session));
  EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), 0.123);
  ComponentTable after;
  ASSERT_TRUE(ReadComponentTable(copy.path, after));
  // Quotes in a text value are stored as typed.
  EXPECT_EQ(after.rows[row].values[1].text, "Rund 'mager'");
  EXPECT_EQ(after.rows.size(), table.rows.size());
  EXPECT_TRUE(s.Program.ProductChanged);
  // The next lookup of the component reads the new value.
  ASSERT_TRUE(GetComponent(s, 10, 1));
  EXPECT_FLOAT_EQ(s.Doc.ComponentProps[1].WRMGELDRST, 0.123f);
}

TEST_F(DatabaseEditTest, AnEditBackToTheStoredValueIsNoEdit) {
  ComponentEditSession session(table);
  const std::size_t row = RowIndex(10);
  const DbValue stored = table.rows[row].values[8];
  session.Set(row, 8, *ParseComponentCell("WRMGELDRST", "9").value);
  // Setting a cell back to its stored value drops the pending edit, so the session is empty. OK
  // then writes nothing, returns false and leaves the product unmarked.
  session.Set(row, 8, stored);
  EXPECT_TRUE(session.Empty());
  EXPECT_FALSE(CommitComponentEdits(s, copy.path, session));
  EXPECT_FALSE(s.Program.ProductChanged);
  // A row index equal to the row count is past the end and is refused.
  EXPECT_FALSE(session.Set(table.rows.size(), 0, stored));
}

TEST_F(DatabaseEditTest, AFailingEditWritesNothingAtAll) {
  // One good edit beside one whose row id does not exist.
  std::vector<ComponentEdit> edits = {
      {table.rows[RowIndex(10)].rowid, 8, *ParseComponentCell("WRMGELDRST", "0.5").value},
      {999999, 8, *ParseComponentCell("WRMGELDRST", "0.6").value}, // no such row
  };
  const double before = ComponentNumber(copy.path, 10, "WRMGELDRST");
  std::string why;
  // The writes are all or nothing: the failing edit stops the good one as well and gives a reason.
  EXPECT_FALSE(WriteComponentEdits(copy.path, edits, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), before);
  edits.pop_back();
  // A column index past the table's columns fails the same way.
  edits.push_back({table.rows[0].rowid, 99, DbValue{}}); // no such column
  EXPECT_FALSE(WriteComponentEdits(copy.path, edits, &why));
  EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), before);
}

TEST_F(DatabaseEditTest, AFailedOkIsReportedAndTheProductStaysUnchanged) {
  ComponentEditSession session(table);
  session.Set(RowIndex(10), 8, *ParseComponentCell("WRMGELDRST", "0.5").value);
  // A database path that does not exist makes OK fail with one message under Caption[8], and the
  // product is not marked changed.
  EXPECT_FALSE(CommitComponentEdits(s, copy.path + ".missing", session));
  ASSERT_EQ(world.port.messages.size(), 1u);
  EXPECT_EQ(world.port.messages[0].title, s.Program.Lang.Caption[8]);
  EXPECT_FALSE(s.Program.ProductChanged);
}

// The database belongs in the data folder: a database file or product folder there that is a
// link to elsewhere is not written through, and the database it leads to keeps its values.
TEST_F(DatabaseEditTest, AnEditIsNotWrittenThroughALinkOut) {
  namespace fs = std::filesystem;
  // Two ways out of the data folder: the product folder itself links to the copy's folder, or a
  // real product folder holds a link to the copy's file.
  for (const bool folderLink : {false, true}) {
    SCOPED_TRACE(folderLink ? "product folder" : "database file");
    TempDir data;
    s.Paths.Datapath = data.path();
    const std::string product = data.File("Product");
    if (folderLink) {
      fs::create_directory_symlink(fs::path(copy.path).parent_path(), product);
    } else {
      fs::create_directories(product);
      fs::create_symlink(copy.path, product + "/" + fs::path(copy.path).filename().string());
    }
    // The database path as seen from inside the data folder; it reaches the copy only through the
    // link.
    const std::string inData = product + "/" + fs::path(copy.path).filename().string();
    ComponentEditSession session(table);
    session.Set(RowIndex(10), 8, *ParseComponentCell("WRMGELDRST", "0.5").value);
    const double before = ComponentNumber(copy.path, 10, "WRMGELDRST");
    world.port.Clear();
    // OK is refused with one message, and the database the link leads to keeps its value.
    EXPECT_FALSE(CommitComponentEdits(s, inData, session));
    EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), before);
    ASSERT_EQ(world.port.messages.size(), 1u);
    EXPECT_NE(world.port.messages[0].text.find("buiten de gegevensmap"), std::string::npos)
        << world.port.messages[0].text;
    EXPECT_FALSE(s.Program.ProductChanged);
  }
  // The database itself, without a link, takes the edit.
  ComponentEditSession session(table);
  session.Set(RowIndex(10), 8, *ParseComponentCell("WRMGELDRST", "0.5").value);
  // The same edit straight to the copy's own path is written.
  EXPECT_TRUE(CommitComponentEdits(s, copy.path, session));
  EXPECT_DOUBLE_EQ(ComponentNumber(copy.path, 10, "WRMGELDRST"), 0.5);
}

} // namespace
} // namespace caldon::testing
