// The checks and results of the open-process dialog and the heat-transfer dialog.
#include <gtest/gtest.h>

#include "model/helpers.h"
#include "model/jar_dialogs.h"
#include "tests/model/file_fixture.h"

namespace caldon::testing {
namespace {

class JarDialogTest : public FileFixture {
protected:
  void SetUp() override {
    FileFixture::SetUp();
    UseEdition(kMopkel);
    JarInfoRec &j = s.Doc.Process.JarInfo;
    j.ProcesType = 3;
    j.TijdSteri = 77;
    j.TijdPast = 12;
    j.Pres1 = 1.5f;
    j.Pres2 = 2.5f;
    j.Vlucht = 2;
    j.Afstand = 0.2f;
    j.WOsproei = 500;
    j.WOwater = 800;
    j.WOstoom = 0; // a stored 0, as a damaged file may bring
    s.Doc.Process.ScanFrom = 3;
    s.Doc.Process.ScanTo = 300;
  }
  std::string Shown() const { return port.messages.empty() ? "" : port.messages.back().text; }
};

TEST_F(JarDialogTest, OpenProcessBoxesCheckTheirRanges) {
  struct Case {
    int box;
    std::string text;
    std::string other; // the text of the other scan box
    bool ok;
    std::string range;
    int decimals = -1; // refused for its decimals: those the box takes
  };
  const Case cases[] = {
      {9, "500", "", true, ""},
      {9, "10", "", true, ""},
      {9, "500.5", "", false, " 10 / 500 min "},
      {9, "9.99", "", false, " 10 / 500 min "},
      {9, "10.005", "", false, " 10 / 500 min ", 2},
      {9, "-20", "", false, " 10 / 500 min "},
      {10, "3.123456", "", true, ""},
      {10, "0.9", "", false, " 1 / 5 bara "},
      {11, "5.0000001", "", false, " 1 / 5 bara "},
      {12, "1", "1000", true, ""},
      {12, "0", "1000", false, "scannrs: 1  5000  "},
      {12, "1.5", "1000", false, "scannrs: 1  5000  ", 0},
      {12, "1001", "1000", false, "scannrs: 1  1000  "}, // the bound broken is the last scan
      {13, "5000", "1", true, ""},
      {13, "6000", "1", false, "scannrs: 1  5000  "},
      {13, "40", "50", false, "scannrs: 50  5000  "},
      {13, "-5", "1", false, "scannrs: 1  5000  "},
      {14, "0.5", "", true, ""},
      {14, "0", "", false, " > 0 min "},
      {14, "-1", "", false, " > 0 min "},
  };
  for (const Case &c : cases) {
    port.Clear();
    OpenProcessTexts texts = OpenProcessLoadTexts();
    texts[static_cast<std::size_t>(c.box)] = c.text;
    if (c.box == 12) texts[13] = c.other;
    if (c.box == 13) texts[12] = c.other;
    SCOPED_TRACE(std::to_string(c.box) + " '" + c.text + "'");
    EXPECT_EQ(CheckOpenProcessBox(s, c.box, texts, "7"), c.ok);
    if (c.ok) {
      EXPECT_EQ(texts[static_cast<std::size_t>(c.box)], c.text);
      EXPECT_TRUE(port.messages.empty());
    } else {
      EXPECT_EQ(texts[static_cast<std::size_t>(c.box)], "7") << "the box's own previous value";
      EXPECT_EQ(Shown(), (c.decimals < 0 ? Msg(47) : DecimalsLead(c.decimals)) + c.range);
      EXPECT_EQ(port.Count("Beep"), 1);
    }
  }
}

TEST_F(JarDialogTest, EachWayShowsAndPreloadsItsBoxes) {
  EXPECT_TRUE(OpenProcessBoxes(0).empty());
  EXPECT_EQ(OpenProcessBoxes(1), (std::vector<int>{9, 10, 11}));
  EXPECT_EQ(OpenProcessBoxes(2), (std::vector<int>{14}));
  EXPECT_EQ(OpenProcessBoxes(3), (std::vector<int>{12, 13}));
  OpenProcessTexts texts = OpenProcessLoadTexts();
  EXPECT_EQ(texts[9], "100");
  EXPECT_EQ(texts[10], "2.10");
  EXPECT_EQ(texts[13], "1000");
  PreloadOpenProcessBoxes(s, 1, texts);
  EXPECT_EQ(texts[9], "77");
  EXPECT_EQ(texts[11], "2.5");
  EXPECT_EQ(texts[14], "10");
  PreloadOpenProcessBoxes(s, 2, texts);
  EXPECT_EQ(texts[14], "12");
  texts[12] = "5";
  PreloadOpenProcessBoxes(s, 3, texts);
  EXPECT_EQ(texts[12], "5") << "the scan boxes keep what they hold";
}

TEST_F(JarDialogTest, OkWritesOnlyTheChosenWaysValues) {
  OpenProcessTexts texts = OpenProcessLoadTexts();
  // At once: the authorised way, whatever the process was.
  auto c = OpenProcessChoice(s, 0, texts, nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ProcesType, 0);
  EXPECT_EQ(c->TijdSteri, 77);
  EXPECT_EQ(c->ScanFrom, 3);
  // The logger file's boxes untouched: 1 and 1000.
  c = OpenProcessChoice(s, 3, texts, nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->ScanFrom, 1);
  EXPECT_EQ(c->ScanTo, 1000);
  EXPECT_EQ(c->TijdSteri, 77) << "the hidden sterilisation boxes are not written";
  EXPECT_EQ(c->Pres1, 1.5f);
  // The belt pasteuriser: its time only.
  texts[14] = "22.92";
  c = OpenProcessChoice(s, 2, texts, nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->TijdPast, 22.92f);
  EXPECT_EQ(c->TijdSteri, 77);
  // Sterilisation: its three values, the scan numbers as they were.
  texts[9] = "131.304";
  c = OpenProcessChoice(s, 1, texts, nullptr);
  EXPECT_FALSE(c) << "three decimals";
  texts[9] = "131.3";
  c = OpenProcessChoice(s, 1, texts, nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->TijdSteri, 131.3f);
  EXPECT_EQ(c->Pres1, 2.1f);
  EXPECT_EQ(c->Pres2, 3.2f);
  EXPECT_EQ(c->ScanTo, 300);
}

TEST_F(JarDialogTest, OkChecksTheChosenBoxesAgain) {
  OpenProcessTexts texts = OpenProcessLoadTexts();
  texts[14] = "0"; // never left, so never checked
  int refused = -1;
  port.Clear();
  EXPECT_FALSE(OpenProcessChoice(s, 2, texts, &refused));
  EXPECT_EQ(refused, 14);
  EXPECT_EQ(Shown(), Msg(47) + " > 0 min ");
  texts[12] = "700";
  texts[13] = "600";
  EXPECT_FALSE(OpenProcessChoice(s, 3, texts, &refused));
  EXPECT_EQ(refused, 12);
  // A bad box of another way does not stop this one.
  EXPECT_TRUE(OpenProcessChoice(s, 1, texts, &refused));
}

TEST_F(JarDialogTest, HeatTransferBoxesHaveExclusiveLowerBounds) {
  struct Case {
    int box;
    std::string text;
    bool ok;
    std::string range;
    int decimals = -1; // refused for its decimals: those the box takes
  };
  const Case cases[] = {
      {0, "25", true, ""},
      {0, "25.01", false, " > 0 - 25 m/s "},
      {0, "0", false, " > 0 - 25 m/s "},
      {0, "3,5", true, ""}, // the decimal mark of the Dutch program
      {1, "0.05", true, ""},
      {1, "5.001", false, " > 0 - 5 mtr.  "},
      {1, "5.5", false, " > 0 - 5 mtr.  "},
      {2, "25000", true, ""},
      {2, "25001", false, " > 0 - 25000 W/m2K"},
      {2, "100.5", false, " > 0 - 25000 W/m2K", 0},
      {3, "-5", false, " > 0 - 25000 W/m2K"},
      {4, "50000", true, ""},
      {4, "50001", false, " > 0 - 50000 W/m2K"},
  };
  for (const Case &c : cases) {
    port.Clear();
    std::string text = c.text;
    SCOPED_TRACE(std::to_string(c.box) + " '" + c.text + "'");
    EXPECT_EQ(CheckHeatTransferBox(s, c.box, text, "9"), c.ok);
    EXPECT_EQ(text, c.ok ? CommaToPoint(c.text) : "9");
    EXPECT_EQ(Shown(), c.ok ? "" : (c.decimals < 0 ? Msg(47) : DecimalsLead(c.decimals)) + c.range);
  }
  // A box left as it was is not judged: a stored 0 does not hold the user.
  port.Clear();
  std::string zero = "0";
  EXPECT_TRUE(CheckHeatTransferBox(s, 4, zero, "0"));
  EXPECT_TRUE(port.messages.empty());
}

TEST_F(JarDialogTest, HeatTransferOkChecksEveryBoxAndMarksTheProcess) {
  HeatTransferTexts texts = HeatTransferLoadTexts(s);
  EXPECT_EQ(texts[1], "0.2");
  EXPECT_EQ(texts[4], "0");
  int refused = -1;
  EXPECT_FALSE(ApplyHeatTransfer(s, texts, &refused));
  EXPECT_EQ(refused, 4);
  EXPECT_EQ(s.Doc.Process.JarInfo.Vlucht, 2) << "nothing stored";
  EXPECT_FALSE(s.Program.ProcesChanged);
  texts[4] = "3000";
  texts[0] = "3,5";
  s.Program.CalcPaused = true;
  s.Program.ResultsFinal = true;
  EXPECT_TRUE(ApplyHeatTransfer(s, texts, &refused));
  EXPECT_EQ(s.Doc.Process.JarInfo.Vlucht, 3.5f);
  EXPECT_EQ(s.Doc.Process.JarInfo.WOstoom, 3000);
  EXPECT_EQ(s.Doc.Process.JarInfo.WOwater, 800);
  EXPECT_TRUE(s.Program.ProcesChanged);
  EXPECT_FALSE(s.Program.CalcPaused);
  EXPECT_FALSE(s.Program.ResultsFinal);
  EXPECT_EQ(port.Count("SetStatus"), 1);
}

} // namespace
} // namespace caldon::testing
