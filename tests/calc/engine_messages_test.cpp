#include "calc/engine_messages.h"

#include <gtest/gtest.h>

#include "model/app_state.h"
#include "model/component_db.h"
#include "model/text_util.h"
#include "tests/calc/driver_fixtures.h"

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

// The element the engine names lies in the second layer, of the second component: the message
// names that component, its code and the cause, in the program's language.
TEST(EngineMessagesTest, AComponentThatCannotBeComputedIsNamedInTheUsersLanguage) {
  struct Case {
    int language, status;
    const char *text;
  } cases[] = {
      {2, 50,
       "The calculation has stopped. This component cannot be computed with its data: Veen "
       "(component code 14).\nThe water of an element would fall below zero.\nCheck this "
       "component's data in the component database, or choose another component."},
      {1, 50,
       "De berekening is gestopt. Met zijn gegevens is deze component niet te berekenen: Veen "
       "(componentcode 14).\nHet water van een element zou onder nul komen.\nKijk de gegevens "
       "van deze component na in de componentendatabase, of kies een andere component."},
      {2, 17,
       "The calculation has stopped. This component cannot be computed with its data: Veen "
       "(component code 14).\nA temperature left the range the calculation can handle (-81 to "
       "200 °C).\nCheck this component's data in the component database, or choose another "
       "component."},
  };
  for (const Case &c : cases) {
    testing::World world("KIMRAkel", c.language);
    AppState &state = world.state;
    ASSERT_TRUE(testing::MakeProduct(state, 12, 10, 2, 2, 2, 100)); // loam
    state.Doc.NComponents = 2;
    ASSERT_TRUE(GetComponent(state, 14, 2)); // peat in the second layer
    CopyComponentRow(state.Doc.ComponentProps[2], state.Doc.Product.Component[2]);
    for (std::size_t e = 4; e < 8; ++e) state.Doc.Element[e].Component = 14;
    EXPECT_EQ(ComponentFailureText(state, c.status, 6), c.text) << c.language;
    // The first layer's loam.
    const std::string loam = *ComponentFailureText(state, c.status, 1);
    EXPECT_NE(loam.find("(" + state.Program.Lang.Message[86] + " 12)"), std::string::npos) << loam;
    // Every cause of a failure on an element's state has its own words.
    for (int status : {16, 17, 18, 48, 49, 50, 52, 56, 57}) {
      const std::optional<std::string> text = ComponentFailureText(state, status, 6);
      ASSERT_TRUE(text.has_value()) << status;
      EXPECT_EQ(text->find("leeg"), std::string::npos) << status;
    }
    // No such failure, or no element of the product.
    EXPECT_FALSE(ComponentFailureText(state, 31, 6)) << "no connections";
    EXPECT_FALSE(ComponentFailureText(state, 47, 6)) << "too many sub-steps";
    EXPECT_FALSE(ComponentFailureText(state, 71, 6)) << "a jar's headspace";
    EXPECT_FALSE(ComponentFailureText(state, 50, -1));
    EXPECT_FALSE(ComponentFailureText(state, 50, 8));
  }
}

} // namespace
} // namespace caldon
