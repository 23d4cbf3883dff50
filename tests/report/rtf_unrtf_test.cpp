#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "report/rtf_writer.h"
#include "tests/report/report_samples.h"
#include "tests/support/temp_dir.h"

namespace caldon {
namespace {

// The output of a command (standard output only); nothing when it cannot be run.
std::string RunCommand(const std::string &command, int &status) {
  std::string out;
  FILE *pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  status = ::pclose(pipe);
  return out;
}

// A reader written by others (unrtf, installed by the set-up script) finds the report's text,
// its special characters, its table and its pictures in the file we write.
TEST(RtfWriter, AnIndependentReaderFindsTheReport) {
  testing::TempDir dir;
  const std::string path = dir.Write("report.rtf", WriteRtf(testing::SampleReport()));
  int status = 0;
  const std::string html = RunCommand("unrtf --nopict --html '" + path + "' 2>/dev/null", status);
  ASSERT_EQ(status, 0) << "unrtf did not run; scripts/setup-debian.sh installs it";
  for (const char *expected : {
           "KORKEL RAPPORT PROJECT Koelcel.kel",
           "PROJECTINFO",
           "Pat&eacute; in een koelcel, &eacute;&eacute;n laag",
           "&euro; 12, &Delta;T &le; 2 &deg;C",
           "Fasenaam :",
           "<td>Gemiddeld</td>",
           "<td> [&deg;C]</td>",
           "<td>-30</td>",
           "<td>17,50</td>",
           "Gewichtsverlies [g] : 12,50",
           "picture dimensions are 120 by 90",
           "picture dimensions are 533 by 267",
       })
    EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
  // The placeholders gave way to the pictures.
  EXPECT_EQ(html.find("[Tgraph]"), std::string::npos);
}

} // namespace
} // namespace caldon
