// Setters of the surroundings: clamping, write-back, refusals and slot ranges.
#include <gtest/gtest.h>

#include "tests/engine/engine_api.h"

namespace caldon::test {
namespace {

class SurroundingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(setVersion("KORKEL 3.20 ZQR"), 1);
    ASSERT_EQ(ENG(INIT)(), 1);
  }
};

TEST_F(SurroundingsTest, HumidityIsClampedInTheCallersVariable) {
  struct Case {
    float given, left;
  } cases[] = {{120, 99.9f}, {100, 99.9f}, {99.95f, 99.95f}, {50, 50}, {0, 0.1f}, {-5, 0.1f}};
  for (const Case& c : cases) {
    float v = c.given;
    EXPECT_EQ(ENG(SET_RAM)(&v), 1);
    EXPECT_FLOAT_EQ(v, c.left) << c.given;
    float w = c.given;
    int16_t slot = 12;
    EXPECT_EQ(ENG(SET_RAS)(&w, &slot), 1);
    EXPECT_FLOAT_EQ(w, c.left) << c.given;
  }
}

TEST_F(SurroundingsTest, RadiationFactorIsClampedInTheCallersVariable) {
  struct Case {
    float given, left;
  } cases[] = {{1.5f, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-0.2f, 0}};
  for (const Case& c : cases) {
    float v = c.given;
    EXPECT_EQ(ENG(SET_VFA)(&v), 1);
    EXPECT_FLOAT_EQ(v, c.left) << c.given;
  }
}

TEST_F(SurroundingsTest, OtherValuesAreLeftAsGiven) {
  float v = -3.5f;
  EXPECT_EQ(ENG(SET_WAT)(&v), 1);
  EXPECT_EQ(ENG(SET_BFA)(&v), 1);
  EXPECT_EQ(ENG(SET_ABS)(&v), 1);
  EXPECT_EQ(ENG(SET_PAM)(&v), 1);
  EXPECT_EQ(ENG(SET_VAM)(&v), 1);
  EXPECT_EQ(ENG(SET_BHV)(&v), 1);
  EXPECT_FLOAT_EQ(v, -3.5f);
}

TEST_F(SurroundingsTest, DistanceBelowOneMillimetreIsRefused) {
  struct Case {
    float d;
    int16_t expected;
  } cases[] = {{0, 22}, {0.0009f, 22}, {-1, 22}, {0.001f, 1}, {0.1f, 1}, {1.6f, 1}};
  for (const Case& c : cases) {
    float d = c.d;
    EXPECT_EQ(ENG(SET_DAM)(&d), c.expected) << c.d;
    int16_t slot = 40;
    EXPECT_EQ(ENG(SET_DAS)(&d, &slot), c.expected) << c.d;
  }
}

TEST_F(SurroundingsTest, FixedCoefficientMustBePositive) {
  int16_t slot = 3;
  for (float a : {0.0f, -1.0f}) {
    float v = a;
    EXPECT_EQ(ENG(SET_WAS)(&v, &slot), 23) << a;
  }
  float ok = 25;
  EXPECT_EQ(ENG(SET_WAS)(&ok, &slot), 1);
}

TEST_F(SurroundingsTest, SaturationPressureRangeIsReportedBySlotTemperature) {
  struct Case {
    float t;
    int16_t expected;
  } cases[] = {{20, 1}, {200, 1}, {200.1f, 16}, {250, 16}, {-81, 1}, {-81.1f, 17}, {-100, 17}};
  int16_t slot = 1;
  for (const Case& c : cases) {
    float t = c.t;
    EXPECT_EQ(ENG(SET_TAS)(&t, &slot), c.expected) << c.t;
    // The group setters keep the status to themselves and succeed.
    EXPECT_EQ(ENG(SET_TAM)(&t), 1) << c.t;
    EXPECT_EQ(ENG(SET_BHT)(&t), 1) << c.t;
  }
  float rh = 50;
  EXPECT_EQ(ENG(SET_RAM)(&rh), 1);
}

TEST_F(SurroundingsTest, SlotOutsideTheTableChangesNothing) {
  for (int16_t slot : {int16_t{0}, int16_t{41}, int16_t{-1}, int16_t{32767}}) {
    float t = 250, rh = 120, d = 0, a = 0, v = 1;
    EXPECT_EQ(ENG(SET_TAS)(&t, &slot), 1) << slot;
    EXPECT_EQ(ENG(SET_RAS)(&rh, &slot), 1) << slot;
    EXPECT_FLOAT_EQ(rh, 120) << slot;
    EXPECT_EQ(ENG(SET_DAS)(&d, &slot), 1) << slot;
    EXPECT_EQ(ENG(SET_WAS)(&a, &slot), 1) << slot;
    EXPECT_EQ(ENG(SET_VAS)(&v, &slot), 1) << slot;
  }
}

} // namespace
} // namespace caldon::test
