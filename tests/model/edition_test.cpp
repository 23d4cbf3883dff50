#include <gtest/gtest.h>

#include "model/edition.h"

namespace caldon {
namespace {

TEST(Edition, GroupsByName) {
  struct Case {
    std::string_view name;
    bool jar, soil, known;
  } cases[] = {
      {"KORkel", false, false, true},  {"KAVkel", false, false, true},
      {"MOPkel", true, false, true},   {"VELNAkel", true, false, true},
      {"KIMRAkel", false, true, true}, {"MOPKEL", false, false, false},
      {"", false, false, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(IsJarEdition(c.name), c.jar);
    EXPECT_EQ(IsSoilEdition(c.name), c.soil);
    EXPECT_EQ(IsKnownEdition(c.name), c.known);
  }
}

} // namespace
} // namespace caldon
