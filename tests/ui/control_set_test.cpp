// The checked lookup of the main window's controls: a missing control, or one of another kind,
// stops the program at once and names the control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include "ui/kit/control_set.h"

namespace caldon {
namespace {

struct ControlSetTest : ::testing::Test {
  QWidget page;
  QHash<QString, QWidget *> controls;
  void SetUp() override {
    for (int i = 0; i < 3; ++i)
      controls.insert(QStringLiteral("LblProd_%1").arg(i), new QLabel(&page));
    controls.insert(QStringLiteral("ChkCirc"), new QCheckBox(&page));
  }
};

TEST_F(ControlSetTest, FindsControlsAndArraysOfTheirKind) {
  const ControlSet set(controls);
  EXPECT_EQ(set.Get<QCheckBox>("ChkCirc"), controls.value(QStringLiteral("ChkCirc")));
  EXPECT_EQ(set.Get("ChkCirc"), controls.value(QStringLiteral("ChkCirc")));
  const auto labels = set.Array<QLabel, 2>("LblProd", 1);
  EXPECT_EQ(labels[0], controls.value(QStringLiteral("LblProd_1")));
  EXPECT_EQ(labels[1], controls.value(QStringLiteral("LblProd_2")));
}

using ControlSetDeathTest = ControlSetTest;

TEST_F(ControlSetDeathTest, AMissingOrMistypedControlStopsTheProgramWithItsName) {
  const ControlSet set(controls);
  EXPECT_DEATH(set.Get<QLabel>("TxtProd_0"), "no QLabel named \"TxtProd_0\"");
  EXPECT_DEATH(set.Get<QLabel>("ChkCirc"), "no QLabel named \"ChkCirc\"");
  // An array one member longer than the controls.
  EXPECT_DEATH((set.Array<QLabel, 4>("LblProd")), "no QLabel named \"LblProd_3\"");
}

} // namespace
} // namespace caldon

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  return RUN_ALL_TESTS();
}
