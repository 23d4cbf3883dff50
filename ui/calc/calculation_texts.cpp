// The calculation page's texts and help topics.
#include "model/edition.h"
#include "ui/calc/calculation_page.h"

namespace caldon {

namespace {

constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;

} // namespace

void CalculationPage::AddTexts(TextRows &r, std::string_view edition) {
  r.At(TextStep::Commands);
  for (int i = 0; i <= 6; ++i) r.Text(ControlName("CmdBerek", i), {{B, 23 + i}});

  r.At(TextStep::Labels);
  r.Text("LblBerek_0", {{L, 50}});
  r.Text("LblBerek_1", {{L, 48}});
  r.Text("LblBerek_2", {{L, 52}});
  r.Text("LblBerek_6", {{L, 89}});
  r.Text("LblBerek_7", {{L, 51}});
  r.Text("LblBerek_8", {{L, 63}});
  r.Text("LblBerek_12", {{L, 156}});

  // The animated quantities of the calculation map.
  r.At(TextStep::Lists);
  if (EditionOf(edition).hasF0Results)
    r.List("CmbAnimate", {{L, 74}, {L, 77}});
  else
    r.List("CmbAnimate", {{L, 74}, {L, 75}, {L, 76}});

  r.At(TextStep::MapOptions);
  const int mapOptions[] = {53, 54, 49, 45};
  for (int i = 0; i < 4; ++i) r.Text(ControlName("ChkBer", i), {{L, mapOptions[i]}});
}

const std::vector<HelpTopic> &CalculationPage::HelpTopics() {
  static const std::vector<HelpTopic> kTopics = {
      {"Command2", 27},   {"CmdBerek_0", 27}, {"CmdBerek_1", 27}, {"CmdBerek_2", 27},
      {"CmdBerek_3", 27}, {"CmdBerek_4", 27}, {"CmdBerek_5", 2},  {"CmdBerek_6", 2},
      {"Slider2_0", 2},   {"Slider2_1", 2},   {"Slider2_2", 2},   {"Slider2_3", 2},
      {"OptStep_0", 2},   {"OptStep_1", 2},   {"CmbAnimate", 2},  {"ChkBer_0", 2},
      {"ChkBer_1", 2},    {"ChkBer_2", 2},    {"ChkBer_3", 2},
  };
  return kTopics;
}

} // namespace caldon
