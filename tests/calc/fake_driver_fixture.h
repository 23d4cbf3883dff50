#pragma once
// The fixture of the driver suites that run against the stand-in engine: a cooling edition's
// program state and its calculation driver.
#include <gtest/gtest.h>

#include "calc/calc_driver.h"
#include "model/app_state.h"
#include "tests/calc/driver_fixtures.h"

namespace caldon::testing {

class FakeDriverTest : public ::testing::Test {
protected:
  FakeEngine fake;
  World world{"KORkel"};
  AppState &state = world.state;
  CalcDriver driver{state, kFakeEngine};
};

} // namespace caldon::testing
