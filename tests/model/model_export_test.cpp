/*
 * Tests the fixed-width number texts of the model export and the writing of the .Mod file next to
 * the product file, whose name it takes with the extension swapped. Each test sets up the
 * fixture's state `s`, points `s.Paths.ProductFile` into the temporary folder `dir`, calls
 * ExportModFile and checks its return value, the lines written and the messages collected by
 * `port`. Element volumes and connections are calculated before exporting, so that element and
 * connection lines exist. A failed export returns false and shows exactly one message.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "model/derived_data.h"
#include "model/keyed_file.h"
#include "model/model_export.h"
#include "model/product_reset.h"
#include "tests/model/file_fixture.h"

namespace caldon {
namespace {

using testing::TempDir;
using ModelExportTest = testing::FileFixture;

// FourDecimals rounds to four decimals, and a negative value that rounds to zero loses its sign.
// ThreeDigits pads the magnitude to three digits and puts any sign in front (-3 gives "-003");
// wider numbers are not cut.
TEST(ModelExportNumbers, FixedFormsOfTheItems) {
  EXPECT_EQ(FourDecimals(2.5), "2.5000");
  EXPECT_EQ(FourDecimals(0.00004), "0.0000");
  EXPECT_EQ(FourDecimals(-0.00004), "0.0000");
  EXPECT_EQ(FourDecimals(1234.56789), "1234.5679");
  EXPECT_EQ(FourDecimals(-0.5), "-0.5000");
  EXPECT_EQ(ThreeDigits(5), "005");
  EXPECT_EQ(ThreeDigits(69), "069");
  EXPECT_EQ(ThreeDigits(799), "799");
  EXPECT_EQ(ThreeDigits(-3), "-003");
  EXPECT_EQ(ThreeDigits(1200), "1200");
}

// With no elements and no connections the file holds only its six head lines. The name line is
// padded to 21 characters, and the ELE and CON headers end the file.
TEST_F(ModelExportTest, ModelExportOfAnEmptyProductHasSixLines) {
  ClearProduct(s);
  s.Doc.Product.ProdName = "Cake";
  s.Mesh.ConnectionCount = 0;
  s.Paths.ProductFile = dir.File("cake.pdx");
  ASSERT_TRUE(ExportModFile(s));
  const std::string text = TempDir::Read(dir.File("cake.Mod"));
  const std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "Cake                 ");
  EXPECT_EQ(lines[1].size(), 81u);
  EXPECT_EQ(lines[2].size(), 13u);
  EXPECT_EQ(lines[4], "ELE");
  EXPECT_EQ(lines[5], "CON");
  // The last line also ends in CR LF.
  EXPECT_EQ(text.substr(text.size() - 5), "CON\r\n");
}

TEST_F(ModelExportTest, ModelExportWritesElementsAndConnections) {
  MakeProduct(2, 1, 1);
  CalcElementVolumes(s);
  CalcConnections(s);
  s.Paths.ProductFile = dir.File("blok.pdx");
  const std::string path = dir.Write("blok.Mod", "oud");
  ::chmod(path.c_str(), 0444); // a read-only file of the name is replaced
  ASSERT_TRUE(ExportModFile(s));
  const std::vector<std::string> lines = SplitLines(TempDir::Read(path));
  // Six head lines come first, then one line per element: its index, its volume with four decimals
  // and a three-digit field.
  EXPECT_EQ(lines[5], "0 1.0000 010");
  EXPECT_EQ(lines[6], "1 1.0000 010");
  EXPECT_EQ(lines[7], "CON");
  // 6 head lines plus 2 element lines make 8, and one line follows for each connection.
  ASSERT_EQ(lines.size(), 8u + static_cast<std::size_t>(s.Mesh.ConnectionCount));
  // Element 0's first face is a boundary of type -1: area 1 cm2, distance 0.5 cm.
  EXPECT_EQ(lines[8], "000 -001 1.0000 0.5000 0.0000");
}

// The folder of the product file does not exist, so the .Mod file cannot be written.
TEST_F(ModelExportTest, ModelExportFaultGivesItsMessage) {
  MakeProduct(1, 1, 1);
  s.Paths.ProductFile = dir.File("geen-map/blok.pdx");
  EXPECT_FALSE(ExportModFile(s));
  ASSERT_EQ(port.messages.size(), 1u);
  // rfind from position 0 matches only at the start, so this checks that the message begins with
  // Msg(27), the full .Mod path and CR LF.
  EXPECT_EQ(port.messages[0].text.rfind(Msg(27) + dir.File("geen-map/blok.Mod") + "\r\n", 0), 0u);
}

// The export belongs in the data folder: a .Mod file or a product folder that is a link to
// elsewhere is not written through, and the file there is untouched.
TEST_F(ModelExportTest, ModelExportIsNotWrittenThroughALinkOut) {
  TempDir outside;
  // Two rounds: a link on the .Mod file itself, and a link on the whole product folder.
  for (const bool folderLink : {false, true}) {
    SCOPED_TRACE(folderLink ? "product folder" : "file");
    MakeProduct(1, 1, 1);
    const std::string elsewhere = outside.Write("blok.Mod", "buiten");
    const std::string folder = dir.File("Product");
    if (folderLink) {
      std::filesystem::create_directory_symlink(outside.path(), folder);
    } else {
      std::filesystem::create_directories(folder);
      std::filesystem::create_symlink(elsewhere, folder + "/blok.Mod");
    }
    s.Paths.ProductFile = folder + "/blok.pdx";
    // Clearing per round leaves only this round's message to count.
    port.Clear();
    EXPECT_FALSE(ExportModFile(s));
    EXPECT_EQ(TempDir::Read(elsewhere), "buiten");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(testing::Contains(port.messages[0].text, "buiten de gegevensmap"))
        << port.messages[0].text;
    // remove_all deletes the link or the folder without following the link, so the outside file
    // stays for the check and the next round can create "Product" again.
    std::filesystem::remove_all(folder);
  }
}

// An export whose write fails (here: a file size limit, which holds for every user) keeps the
// file it would have replaced.
TEST_F(ModelExportTest, AFailedModelExportKeepsTheOldFile) {
  MakeProduct(2, 1, 1);
  CalcElementVolumes(s);
  CalcConnections(s);
  s.Paths.ProductFile = dir.File("blok.pdx");
  const std::string old(64, 'x');
  const std::string path = dir.Write("blok.Mod", old);
  // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of ending the test
  // process.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit before {};
  ::getrlimit(RLIMIT_FSIZE, &before);
  struct rlimit small = before;
  // 16 bytes is less than the export writes, so its write must fail.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool exported = ExportModFile(s);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  EXPECT_FALSE(exported);
  EXPECT_EQ(TempDir::Read(path), old);
  ASSERT_EQ(port.messages.size(), 1u);
  // A name starting with a dot would be a leftover temporary file.
  for (const auto &e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(e.path().filename().string().front(), '.') << "no temporary is left";
}

} // namespace
} // namespace caldon
