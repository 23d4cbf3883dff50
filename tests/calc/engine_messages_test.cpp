#include "calc/engine_messages.h"

#include <gtest/gtest.h>

#include "model/text_util.h"

namespace caldon {
namespace {

TEST(EngineMessagesTest, EnglishTextsKeepTheirFixedWidth) {
  struct Case {
    int status;
    const char *text; // with its trailing blanks
  };
  const Case cases[] = {
      {1, "Invalid command"},
      {11, "Invalid connection specification. "},
      {13, "Distance centre to surface > 1.00 m. "},
      {16, "Saturation vapor press. calculation for T > 200øC  "},
      {22, "Distance surface to meas. velocity must be > 0.    "},
      {23, "Supplied alfa-value must be larger than zero"},
      {34, "Number of connector values exceeds maximum.        "},
      {35, "Negative à value supplied, physically incorrect.   "},
      {56, "Vapour transport: (æ.d)/D for connection is zero.  "},
      {60, "Component data file setup incorrect (//MODELN//.CMP)"},
      {9, "Not used"},
      {8, "Not used "},
      {41, "Not Used"},
      {72, "Not used "},
      {91, "Intro text not found (File: //)"},
      {92, "Commands ELE & CON not valid with keyboard input."},
      {47, "Number of sub-steps in one interval exceeds 32767."},
      {48, "Heat capacity of an element is zero or negative."},
      {49, "Calculation unstable: temperature or water not a number."},
      {50, "Water content of an element below zero."},
      {90, "No error; time specification.                      "},
  };
  for (const Case &c : cases) EXPECT_EQ(EngineMessageText(c.status, 2), c.text) << c.status;
}

TEST(EngineMessagesTest, EveryUsedSlotHasOneEnglishTextForEveryLanguage) {
  EXPECT_EQ(EngineMessageText(0, 2), "");
  EXPECT_EQ(EngineMessageText(100, 2), "");
  EXPECT_EQ(EngineMessageText(0, 1), "");
  for (int status = 1; status < 100; ++status) {
    const std::string english = EngineMessageText(status, 2);
    EXPECT_FALSE(IsBlank(english)) << status;
    EXPECT_TRUE(IsValidUtf8(english)) << status;
    // Dutch (1, and 0 that counts as 1) gets the same fixed words.
    EXPECT_EQ(EngineMessageText(status, 1), english) << status;
    EXPECT_EQ(EngineMessageText(status, 0), english) << status;
  }
  EXPECT_EQ(EngineMessageText(47, 1), "Number of sub-steps in one interval exceeds 32767.");
  EXPECT_EQ(EngineMessageText(11, 1), "Invalid connection specification. ");
  EXPECT_EQ(EngineMessageText(86, 2), "No product element faces the headspace (types -7 to -9).");
}

TEST(EngineMessagesTest, NumbersOutsideTheTableAreNamed) {
  EXPECT_EQ(EngineMessageText(101, 2), "Unknown status number of the engine: 101");
  EXPECT_EQ(EngineMessageText(-3, 1), "Unknown status number of the engine: -3");
}

} // namespace
} // namespace caldon
