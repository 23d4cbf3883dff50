// The status word that the hourly soil routines leave behind. They return 0
// and no routine hands the word out, so this program links the engine in and
// reads it.
#include <gtest/gtest.h>

#include "engine/state.h"
#include "tests/engine/soil_models.h"

namespace caldon::test {
namespace {

int16_t statusWord() { return engine::model().status; }

class HourlyStatus : public ::testing::TestWithParam<HourFault> {};

TEST_P(HourlyStatus, LeftInTheStatusWord) {
  const HourFault& fault = GetParam();
  for (bool room : {false, true}) {
    PipeBlock b;
    ASSERT_EQ(loadHourFault(fault, b), 1);
    engine::model().status = -1;
    if (room) {
      roomkel(2, 30);
    } else {
      kimrakel(2, 30);
    }
    EXPECT_EQ(statusWord(), fault.status) << fault.what << (room ? ", room" : "");
    // A second hour tries the set-up again and leaves the same.
    kimrakel(2, 30);
    EXPECT_EQ(statusWord(), fault.status) << fault.what << (room ? ", room" : "");
    if (fault.mend != nullptr) {
      ASSERT_EQ(fault.mend(), 1);
      kimrakel(2, 30);
      EXPECT_EQ(statusWord(), 1) << fault.what << (room ? ", room" : "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Soil, HourlyStatus, ::testing::ValuesIn(hourFaults()));

TEST(HourlyStatus, OtherTagsLeaveTheWordAlone) {
  PipeBlock b = pipeBlock();
  b.model.tag = "KORKEL 3.20 ZQR";
  ASSERT_EQ(loadModel(b.model), 1);
  engine::model().status = -1;
  kimrakel(2, 30);
  roomkel(2, 30);
  EXPECT_EQ(statusWord(), -1);
}

} // namespace
} // namespace caldon::test
