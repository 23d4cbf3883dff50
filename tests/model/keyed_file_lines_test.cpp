// The keyed-file writer keeps every value on one line and does not gather empty lines when a
// section is written again and again.
#include <gtest/gtest.h>

#include "model/keyed_file.h"

namespace caldon {
namespace {

std::string Text(const std::vector<std::string> &lines) { return JoinLinesCrLf(lines); }

TEST(KeyedFileLines, LineBreaksInValuesAddNoKeysOrSections) {
  struct Case {
    const char *name;
    std::string value;
    std::string expected;
  };
  const Case cases[] = {
      {"CR LF", "a\r\n[Elders]\r\nb=1", "[A]\r\nk=a  [Elders]  b=1\r\n"},
      {"lone LF", "a\nNrElements=700", "[A]\r\nk=a NrElements=700\r\n"},
      {"lone CR", "x\ry", "[A]\r\nk=x y\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = SplitLines("[A]\r\n");
    ApplyKeyWrite(lines, "A", "k", c.value);
    EXPECT_EQ(Text(lines), c.expected);
    EXPECT_EQ(FindKeyValue(lines, "Elders", "b", "leeg"), "leeg");
    EXPECT_EQ(FindKeyValue(lines, "A", "NrElements", "leeg"), "leeg");
  }
}

TEST(KeyedFileLines, SectionWrittenAgainAtTheEndKeepsTwoEmptyLines) {
  std::vector<std::string> lines;
  for (int round = 0; round < 3; ++round) {
    ApplyKeyWrite(lines, "A", "x", "1");
    ApplyKeyWrite(lines, "B", "", ""); // removes the last section
    ApplyKeyWrite(lines, "B", "y", std::to_string(round));
  }
  EXPECT_EQ(Text(lines), "\r\n\r\n[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n");
}

} // namespace
} // namespace caldon
