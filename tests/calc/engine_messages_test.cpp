#include "calc/engine_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

// A stop is told by the cause the run shows: the jar's contents outgrowing the headspace (when,
// how much against how much, and what to change), the contents at 0 degrees, the surroundings of
// the phase the run was in when a temperature left the range while every component starts
// inside it (that phase and its values, no component), and the component of the element the
// engine names when its data are the cause.
TEST(EngineMessagesTest, AStopIsToldByTheCauseTheRunShows) {
  enum class Told { Headspace, AtZero, Surroundings, Component };
  struct Case {
    const char *what;
    const char *edition;
    int language;
    RunFailure failure;
    float beginTemp; // of the product's one component
    Told told;
    std::string text; // the whole message, or the start of it for the component's
  };
  const std::string component2 =
      "The calculation has stopped. This component cannot be computed with its data: ";
  const Case cases[] = {
      {"a jar outgrown by its contents",
       "MOPkel",
       2,
       {71, -1, 120, 150, -2, 72.46},
       60,
       Told::Headspace,
       "Between 2 and 2.5 min the contents of the jar, at up to 72.5 °C, had expanded by 0.051 % "
       "of their volume: more than the headspace of 0.05 vol% can take. The calculation has "
       "stopped.\nGive the jar more headspace in its filling data, or heat it less: lower "
       "temperatures in the process."},
      {"a jar outgrown, in Dutch",
       "VELNAkel",
       1,
       {71, -1, 600, 660, -100, 118},
       60,
       Told::Headspace,
       "Tussen 10 en 11 min was de inhoud van de pot, tot 118 °C warm, 0,1 % van zijn volume "
       "uitgezet: meer dan de kopruimte van 0,05 vol% kan opnemen. De berekening is gestopt.\n"
       "Geef de pot meer kopruimte in de vulgegevens, of verwarm hem minder: lagere temperaturen "
       "in het proces."},
      {"a jar's contents at 0 degrees",
       "MOPkel",
       2,
       {87, -1, 30, 45},
       60,
       Told::AtZero,
       "Between 0.5 and 0.8 min a temperature of the jar's contents came to 0 °C or below, where "
       "their expansion into the headspace is not computed. The calculation has stopped. Keep "
       "the temperatures of the process above 0 °C."},
      {"too hot for a product that starts inside the range",
       "KORkel",
       2,
       {16, 3, 0, 60},
       20,
       Told::Surroundings,
       "Phase 1 (Heet), between 0 and 1 min: the surroundings of this phase drove a temperature "
       "of the product outside the range the calculation can handle (-81 to 200 °C). The "
       "calculation has stopped.\nThe surroundings of the phase: Start temp. [°C]: 200; End "
       "temp. [°C]: 190; Humidity [% RH]: 90; Air speed [m/s]: 25; Flow length [m]: 0.01.\nThe "
       "cause lies in these surroundings, not in the components' data. Make them milder: a "
       "temperature further from the ends of that range, or less heat transfer to the product "
       "(a lower humidity or air speed, a longer flow length)."},
      {"a surface too cold, the engine naming no element",
       "KORkel",
       2,
       {57, -1, 0, 60},
       20,
       Told::Surroundings,
       ""},
      {"too cold", "KORkel", 2, {17, 0, 0, 60}, 20, Told::Surroundings, ""},
      {"too hot for a product that starts above the range",
       "KORkel",
       2,
       {16, -1, 0, 60},
       250,
       Told::Component,
       component2},
      {"too cold for a product that starts below the range",
       "KORkel",
       2,
       {17, 2, 0, 60},
       -90,
       Told::Component,
       component2},
      {"a heat capacity of 0", "KORkel", 2, {48, 3, 0, 60}, 20, Told::Component, component2},
      {"water below zero",
       "KORkel",
       1,
       {50, 3, 0, 60},
       20,
       Told::Component,
       "De berekening is gestopt. Met zijn gegevens is deze component niet te berekenen: "},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testing::World world(c.edition, c.language);
    AppState &state = world.state;
    ASSERT_TRUE(testing::MakeProduct(state, 10, c.beginTemp, 2, 2, 1, 100)); // lean beef
    state.Doc.Vkop = 0.05f;
    FaseRec &f = state.Doc.Process.Fases[0];
    f.ProcName = "Heet";
    f.TempS = 200;
    f.TempE = 190;
    f.Vocht = 90;
    f.Medium = 0;
    f.Snelheid = 25;
    f.Afstand = 0.01f;
    state.Results.Run.ActFase = 1;
    const std::optional<std::string> text = RunFailureText(state, c.failure);
    ASSERT_TRUE(text.has_value());
    switch (c.told) {
      case Told::Headspace:
      case Told::AtZero: EXPECT_EQ(*text, c.text); break;
      case Told::Surroundings:
        if (!c.text.empty()) {
          EXPECT_EQ(*text, c.text);
        }
        EXPECT_EQ(text->rfind("Phase 1 (Heet), between 0 and 1 min: the surroundings", 0), 0u)
            << *text;
        break;
      case Told::Component: {
        // The element the engine names, else one of the component that starts outside.
        const int element = c.failure.element >= 0 ? c.failure.element : 0;
        EXPECT_EQ(*text, *ComponentFailureText(state, c.failure.status, element));
        EXPECT_EQ(text->rfind(c.text, 0), 0u) << *text;
        break;
      }
    }
  }
  // No cause the run shows: the engine's own words.
  testing::World world("KORkel", 2);
  ASSERT_TRUE(testing::MakeProduct(world.state, 10, 20, 2, 2, 1, 100));
  EXPECT_FALSE(RunFailureText(world.state, {31, -1, 0, 60}));
  EXPECT_FALSE(RunFailureText(world.state, {50, -1, 0, 60}));
}

// The surroundings a stop names are those of the phase the run was in, as its grid names them:
// a jar phase its temperatures, pressures and medium, a soil phase its radiation too, a phase of
// a fixed heat transfer coefficient that coefficient, a measured profile the scan's values.
TEST(EngineMessagesTest, TheSurroundingsOfAStopAreThoseOfThePhaseTheRunWasIn) {
  struct Case {
    const char *what;
    const char *edition;
    std::function<void(AppState &)> make;
    std::string values;
  };
  const Case cases[] = {
      {"a jar phase", "MOPkel",
       [](AppState &s) {
         testing::SetJarPhase(s, 1, 10, 20, 120, 1, 2, "Stoom");
         testing::SetJarPhase(s, 2, 10, 121, 121, 2.5f, 2.5f, "Water");
         s.Results.Run.ActFase = 2;
       },
       "Phase 2 (Jarfase 2), between 0 and 1 min: the surroundings of this phase drove a "
       "temperature of the product outside the range the calculation can handle (-81 to 200 "
       "°C). The calculation has stopped.\nThe surroundings of the phase: Start temp. [°C]: 121; "
       "End temp. [°C]: 121; Start pres. [bara]: 2.5; End pres. [bara]: 2.5; Medium type: "
       "Water."},
      {"a soil phase", "KIMRAkel",
       [](AppState &s) {
         testing::SetPhase(s, 1, 10, 30, 40);
         s.Doc.Process.SoilFases[0].Straling = 1.5f;
       },
       "Phase 1 (Fase 1), between 0 and 1 min: the surroundings of this phase drove a "
       "temperature of the product outside the range the calculation can handle (-81 to 200 "
       "°C). The calculation has stopped.\nThe surroundings of the phase: Start temp. [°C]: 30; "
       "End temp. [°C]: 40; Humidity [% RH]: 80; Air speed [m/s]: 1; Flow length [m]: 0.1; Solar "
       "radiation [factor]: 1.5."},
      {"a phase of a fixed heat transfer coefficient", "KORkel",
       [](AppState &s) {
         testing::SetPhase(s, 1, 10, -30, -30);
         s.Doc.Process.Fases[0].Medium = 1;
         s.Doc.Process.Fases[0].WO_coef = 2500;
       },
       "Phase 1 (Fase 1), between 0 and 1 min: the surroundings of this phase drove a "
       "temperature of the product outside the range the calculation can handle (-81 to 200 "
       "°C). The calculation has stopped.\nThe surroundings of the phase: Start temp. [°C]: -30; "
       "End temp. [°C]: -30; Humidity [% RH]: 80; Heat transfer [W/m2K]: 2500."},
      {"a measured profile's scan", "MOPkel",
       [](AppState &s) {
         s.Doc.Process.JarInfo.ProcesType = 3;
         s.Doc.Process.TrackScans.assign(3, {});
         s.Doc.Process.TrackScans[2] = {2, "Opwarmen", "", "", "Stoom", 1, 118.5f, 1.9f};
         s.Doc.Process.nTrackScans = 3;
         s.Results.Run.ActScan = 2;
       },
       "Phase 2 (Opwarmen), between 0 and 1 min: the surroundings of this phase drove a "
       "temperature of the product outside the range the calculation can handle (-81 to 200 "
       "°C). The calculation has stopped.\nThe surroundings of the phase: Temperature [°C]: "
       "118.5; Pressure [bara]: 1.9; Medium type: Stoom."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    testing::World world(c.edition, 2);
    AppState &state = world.state;
    ASSERT_TRUE(testing::MakeProduct(state, 10, 20, 2, 2, 1, 100));
    c.make(state);
    const std::optional<std::string> text = RunFailureText(state, {16, 0, 0, 60});
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->substr(0, text->rfind('\n')), c.values);
  }
}

} // namespace
} // namespace caldon
