// The loader binds the engine by name and reports what is missing as text.
#include <gtest/gtest.h>

#include "tests/engine/engine_api.h"

namespace caldon::test {
namespace {

TEST(EngineLoader, FindsTheLibraryBesideTheProgram) {
  EngineLibrary lib;
  EXPECT_FALSE(lib.loaded());
  ASSERT_TRUE(lib.load()) << lib.error();
  EXPECT_TRUE(lib.loaded());
  EXPECT_EQ(lib.path(), EngineLibrary::programFolder() + "/libcaldon.so");
  EXPECT_TRUE(lib.error().empty());
  auto init = lib.resolve<decltype(&INIT)>("INIT");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init(), 1);
}

TEST(EngineLoader, MissingLibraryIsReportedAsText) {
  EngineLibrary lib("libcaldon-missing.so");
  EXPECT_FALSE(lib.load());
  EXPECT_FALSE(lib.loaded());
  EXPECT_NE(lib.error().find("libcaldon-missing.so"), std::string::npos) << lib.error();
  EXPECT_EQ(lib.symbol("INIT"), nullptr);
  EXPECT_FALSE(lib.error().empty());
}

TEST(EngineLoader, MissingRoutineIsReportedAsText) {
  EngineLibrary lib;
  EXPECT_EQ(lib.symbol("NO_SUCH_ROUTINE"), nullptr);
  EXPECT_TRUE(lib.loaded());
  EXPECT_NE(lib.error().find("NO_SUCH_ROUTINE"), std::string::npos) << lib.error();
  // A later successful lookup clears the text.
  EXPECT_NE(lib.symbol("INIT"), nullptr);
  EXPECT_TRUE(lib.error().empty());
}

TEST(EngineLoader, HiddenHelpersCannotBeResolved) {
  EngineLibrary lib;
  EXPECT_EQ(lib.symbol("_ZN6caldon6engine5modelEv"), nullptr);
}

} // namespace
} // namespace caldon::test
