#pragma once
// The begin temperatures a product holds, as the tests of every way one comes in read them.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>

#include "model/app_state.h"

namespace caldon::testing {

using Temperatures = std::map<int, float>; // component code: begin temperature

// The begin temperature of each component code of the product, after checking that its cache
// row, which the engine is given and the chooser shows, carries the same.
inline Temperatures HeldBeginTemps(const AppState &s) {
  Temperatures held;
  for (int i = 1; i <= s.Doc.NComponents; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const ComponentRec &c = s.Doc.Product.Component[k];
    EXPECT_EQ(s.Doc.ComponentProps[k].Code, c.Code);
    EXPECT_EQ(s.Doc.ComponentProps[k].BEGINTEMP, c.BeginTemp) << c.Code;
    held[c.Code] = c.BeginTemp;
  }
  return held;
}

} // namespace caldon::testing
