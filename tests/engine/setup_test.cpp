// Model set-up: tag, components, elements, connections and their statuses.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "tests/engine/engine_api.h"

namespace caldon::test {
namespace {

ComponentData component(int16_t number, int16_t code) {
  ComponentData c;
  c.number = number;
  c.code = code;
  return c;
}

// Tag, reset, one component (code 101) and elements 1..n of 1 cm3.
class SetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(setVersion("KORKEL 3.20 ZQR"), 1);
    ASSERT_EQ(ENG(INIT)(), 1);
    ASSERT_EQ(setComponent(component(1, 101)), 1);
    ASSERT_EQ(setSorption(component(1, 101)), 1);
  }
  int16_t defineElements(int16_t n, int16_t code = 101) {
    ModelData m;
    for (int16_t e = 1; e <= n; ++e) m.addElement(e, 1.0f, code);
    return setElements(m);
  }
  int16_t connect(std::vector<Connection> list) { return setConnections(list); }
};

TEST(SetVersion, AcceptsTagsOfTheKnownFamilies) {
  struct Case {
    const char* tag;
    int16_t expected;
  } cases[] = {
      {"KORKEL 3.20 ZQR", 1}, {"KAVKEL 3.20 ZQR", 1},
      {"MOPKEL 4.00 ZQR", 1}, {"KIMRAKEL 3.20 ZQR", 1},
      {"RIMVAS", 1},          {"XORKEL 3.20 ZQR", 0},
      {"korkel 3.20 ZQR", 0}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(setVersion(c.tag), c.expected) << c.tag;
}

TEST(SetVersion, ReadsNoMoreThanTheGivenLength) {
  // A short text is blank-padded; a negative length reads nothing.
  const char text[] = "KORKEL";
  EXPECT_EQ(ENG(SET_VER)(text, 6), 1);
  EXPECT_EQ(ENG(SET_VER)(text, 0), 0);
  EXPECT_EQ(ENG(SET_VER)(text, -5), 0);
  EXPECT_EQ(ENG(SET_VER)(nullptr, 17), 0);
}

TEST_F(SetupTest, ConnectionsBeforeElementsAreRefused) {
  EXPECT_EQ(connect({{1, 2, 1, 0.5f, 0.5f}}), 39);
  ASSERT_EQ(defineElements(2), 1);
  EXPECT_EQ(connect({{1, 2, 1, 0.5f, 0.5f}}), 1);
  // INIT forgets the elements again.
  ASSERT_EQ(ENG(INIT)(), 1);
  EXPECT_EQ(connect({{1, 2, 1, 0.5f, 0.5f}}), 39);
}

TEST_F(SetupTest, ComponentNumberOutsideTheTableIsRefused) {
  for (int16_t n : {int16_t{0}, int16_t{-1}, int16_t{21}, int16_t{32767}}) {
    EXPECT_EQ(setComponent(component(n, 300)), 2) << n;
    EXPECT_EQ(setSorption(component(n, 300)), 2) << n;
  }
  // Nothing was stored: code 300 is unknown, and component 1 is still found.
  ModelData m;
  m.addElement(1, 1.0f, 101);
  m.addElement(2, 1.0f, 300);
  m.addElement(3, 1.0f, 101);
  ASSERT_EQ(setElements(m), 1);
  EXPECT_EQ(connect({{1, 3, 1, 0.5f, 0.5f}}), 1);
  EXPECT_EQ(connect({{1, 2, 1, 0.5f, 0.5f}}), 12);
}

TEST_F(SetupTest, ElementsFindOnlyComponentsUpToTheLastNumberGiven) {
  for (int16_t n = 1; n <= 5; ++n) ASSERT_EQ(setComponent(component(n, int16_t(100 + n))), 1);
  ASSERT_EQ(setSorption(component(2, 102)), 1); // the component count becomes 2
  ModelData m;
  for (int16_t n = 1; n <= 5; ++n) m.addElement(n, 1.0f, int16_t(100 + n));
  ASSERT_EQ(setElements(m), 1);
  EXPECT_EQ(connect({{1, 2, 1, 0.5f, 0.5f}}), 1);
  EXPECT_EQ(connect({{2, 3, 1, 0.5f, 0.5f}}), 12);
  EXPECT_EQ(connect({{4, -1, 1, 0.5f, 0}}), 12);
}

TEST_F(SetupTest, ElementNumberOutsideTheTableStopsTheList) {
  ModelData m;
  m.addElement(0, 1.0f, 101);
  m.addElement(1000, 1.0f, 101);
  m.addElement(1001, 1.0f, 101);
  m.addElement(5, 1.0f, 101);
  EXPECT_EQ(setElements(m), 43);
  // Elements before the bad number are defined; the ones after it are not.
  EXPECT_EQ(connect({{0, 1000, 1, 0.5f, 0.5f}}), 1);
  EXPECT_EQ(connect({{5, -1, 1, 0.5f, 0}}), 12);
  ModelData negative;
  negative.addElement(-1, 1.0f, 101);
  EXPECT_EQ(setElements(negative), 43);
}

TEST_F(SetupTest, NegativeOrMissingVolumeStopsTheList) {
  struct Case {
    const char* what;
    float volume;
  } cases[] = {{"negative volume", -1.0f},
               {"tiny negative volume", -1e-30f},
               {"volume not a number", std::numeric_limits<float>::quiet_NaN()},
               {"volume of minus infinity", -std::numeric_limits<float>::infinity()}};
  for (const Case& c : cases) {
    ASSERT_EQ(ENG(INIT)(), 1);
    ModelData m;
    m.addElement(1, 1.0f, 101);
    m.addElement(2, c.volume, 101);
    m.addElement(3, 1.0f, 101);
    EXPECT_EQ(setElements(m), 44) << c.what;
    // The element before it is defined; the bad one and the ones after it are
    // not, and the totals were not recomputed.
    EXPECT_EQ(connect({{1, -1, 1, 0.5f, 0}}), 1) << c.what;
    EXPECT_EQ(connect({{2, -1, 1, 0.5f, 0}}), 12) << c.what;
    EXPECT_EQ(connect({{1, 3, 1, 0.5f, 0.5f}}), 12) << c.what;
    std::array<float, 7> gen;
    gen.fill(-7);
    ENG(GET_GEN)(gen.data());
    EXPECT_EQ(gen[0], 0.0f) << c.what;
    EXPECT_EQ(gen[2], 0.0f) << c.what;
  }
  // A volume of zero is stored; the time advance refuses its heat capacity.
  ASSERT_EQ(ENG(INIT)(), 1);
  ModelData zero;
  zero.addElement(1, 0.0f, 101);
  EXPECT_EQ(setElements(zero), 1);
}

TEST_F(SetupTest, UnknownCodeLeavesTheElementUndefined) {
  ModelData m;
  m.addElement(1, 1.0f, 101);
  m.addElement(2, 1.0f, 999);
  m.addElement(3, 1.0f, 101);
  ASSERT_EQ(setElements(m), 1);
  EXPECT_EQ(connect({{1, 2, 1, 0.5f, 0.5f}}), 12);
  EXPECT_EQ(connect({{2, -1, 1, 0.5f, 0}}), 12);
  EXPECT_EQ(connect({{1, 3, 1, 0.5f, 0.5f}}), 1);
}

TEST_F(SetupTest, ConnectionPairsAreOrderedInTheCallersArrays) {
  ASSERT_EQ(defineElements(7), 1);
  std::vector<Connection> list = {
      {5, 3, 2.0f, 0.7f, 0.3f}, {7, -1, 1.5f, 0.4f, 0.0f}, {1, 2, 1.0f, 0.1f, 0.2f}};
  ASSERT_EQ(setConnections(list), 1);
  EXPECT_EQ(list[0].a, 3);
  EXPECT_EQ(list[0].b, 5);
  EXPECT_FLOAT_EQ(list[0].dist_a, 0.3f);
  EXPECT_FLOAT_EQ(list[0].dist_b, 0.7f);
  EXPECT_FLOAT_EQ(list[0].area, 2.0f);
  EXPECT_EQ(list[1].a, -1);
  EXPECT_EQ(list[1].b, 7);
  EXPECT_FLOAT_EQ(list[1].dist_a, 0.0f);
  EXPECT_FLOAT_EQ(list[1].dist_b, 0.4f);
  EXPECT_EQ(list[2].a, 1);
  EXPECT_FLOAT_EQ(list[2].dist_a, 0.1f);
}

TEST_F(SetupTest, ConnectionChecksAndTheirStatuses) {
  ASSERT_EQ(defineElements(10), 1);
  struct Case {
    const char* what;
    Connection c;
    int16_t expected;
  } cases[] = {
      {"internal", {1, 2, 1, 0.5f, 0.5f}, 1},
      {"boundary", {-1, 2, 1, 0, 0.5f}, 1},
      {"boundary with a distance outside", {-1, 2, 1, 3, 0.5f}, 1},
      {"type -40", {-40, 2, 1, 0, 0.5f}, 1},
      {"type -2 is dropped", {-2, 2, 1, 0, 0.5f}, 1},
      {"zero area", {2, 3, 0, 0.5f, 0.5f}, 1},
      {"distance of exactly 1 m", {3, 4, 1, 100, 100}, 1},
      {"equal numbers", {2, 2, 1, 0.5f, 0.5f}, 11},
      {"two boundary types", {-1, -3, 1, 0.5f, 0.5f}, 11},
      {"negative area", {1, 2, -1, 0.5f, 0.5f}, 11},
      {"negative distance", {1, 2, 1, -0.5f, 0.5f}, 11},
      {"zero distance, first element", {1, 2, 1, 0, 0.5f}, 11},
      {"zero distance, second element", {1, 2, 1, 0.5f, 0}, 11},
      {"zero distance inside a boundary element", {-1, 2, 1, 0.5f, 0}, 11},
      {"type naming no ambient slot", {-41, 2, 1, 0, 0.5f}, 11},
      {"element above the highest", {1, 11, 1, 0.5f, 0.5f}, 12},
      {"element far above the table", {1, 30000, 1, 0.5f, 0.5f}, 12},
      {"undefined element 0", {0, 1, 1, 0.5f, 0.5f}, 12},
      {"distance above 1 m", {1, 2, 1, 100.5f, 0.5f}, 13},
      {"12 replaces 11", {-1, 11, -1, 0, 0.5f}, 12},
      {"13 replaces 12", {1, 11, 1, 0.5f, 101}, 13},
      {"13 replaces 11", {1, 1, 1, 0.5f, 101}, 13},
  };
  for (const Case& c : cases) EXPECT_EQ(connect({c.c}), c.expected) << c.what;
}

TEST_F(SetupTest, FailingConnectionStopsTheList) {
  ASSERT_EQ(defineElements(4), 1);
  std::vector<Connection> list = {
      {2, 1, 1, 0.5f, 0.5f}, {3, 9, 1, 0.5f, 0.5f}, {4, 3, 1, 0.5f, 0.5f}};
  EXPECT_EQ(setConnections(list), 12);
  // The pair after the failing one was not looked at (not reordered).
  EXPECT_EQ(list[0].a, 1);
  EXPECT_EQ(list[2].a, 4);
}

// Fills the table with 'used' distinct internal pairs of elements 1..100.
std::vector<Connection> distinctPairs(int used) {
  std::vector<Connection> list;
  for (int16_t a = 1; a <= 100 && int(list.size()) < used; ++a) {
    for (int16_t b = int16_t(a + 1); b <= 100 && int(list.size()) < used; ++b) {
      list.push_back({a, b, 1, 0.5f, 0.5f});
    }
  }
  return list;
}

TEST_F(SetupTest, FullTableStillMergesButRefusesNewSlots) {
  ASSERT_EQ(defineElements(100), 1);
  std::vector<Connection> list = distinctPairs(3498);
  ASSERT_EQ(setConnections(list), 1);
  // Two boundary faces at nearly the same depth share one slot: 3499 and 3500 in use.
  ASSERT_EQ(connect({{7, -1, 1, 1.00f, 0}, {7, -1, 2, 1.02f, 0}}), 1);
  ASSERT_EQ(connect({{8, -1, 1, 1.0f, 0}}), 1);
  // Full: merging still works, a further slot is refused.
  EXPECT_EQ(connect({{2, 1, 1, 0.5f, 0.5f}}), 1);   // the other side of a stored pair
  EXPECT_EQ(connect({{7, -1, 1, 1.01f, 0}}), 1);    // within 2.5 % of the stored depth
  EXPECT_EQ(connect({{7, -1, 1, 1.10f, 0}}), 34);   // a depth of its own
  EXPECT_EQ(connect({{7, -3, 1, 1.00f, 0}}), 34);   // another type
  EXPECT_EQ(connect({{9, -1, 1, 1.00f, 0}}), 34);   // another element
  EXPECT_EQ(connect({{1, 100, 1, 0.5f, 0.5f}}), 1); // stored before
  EXPECT_EQ(connect({{99, 100, 1, 0.5f, 0.5f}}), 34);
  EXPECT_EQ(connect({{-2, 9, 1, 0, 1}}), 1); // dropped, needs no slot
}

TEST_F(SetupTest, TableHoldsExactly3500Connections) {
  ASSERT_EQ(defineElements(100), 1);
  std::vector<Connection> list = distinctPairs(3500);
  ASSERT_EQ(list.size(), 3500u);
  EXPECT_EQ(setConnections(list), 1);
  EXPECT_EQ(connect({{1, -1, 1, 0.5f, 0}}), 34);
  ASSERT_EQ(ENG(INIT)(), 1);
  ASSERT_EQ(defineElements(100), 1);
  std::vector<Connection> more = distinctPairs(3501);
  EXPECT_EQ(setConnections(more), 34);
}

TEST_F(SetupTest, MonitorListsAcceptAnyNumbers) {
  std::array<int16_t, 10> list{12, -1, 30000, 0, 7, 1, 2, 3, 4, 5};
  EXPECT_EQ(ENG(SET_MPT_T)(list.data()), 1);
  EXPECT_EQ(ENG(SET_MPT_P)(list.data()), 1);
}

} // namespace
} // namespace caldon::test
