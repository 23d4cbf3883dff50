// The project page's texts and help topics.
#include "ui/main/project_page.h"

namespace caldon {

namespace {

constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;

} // namespace

void ProjectPage::AddTexts(TextRows &r) {
  r.At(TextStep::Captions);
  for (int i = 0; i < 4; ++i) r.Text(ControlName("CmdProject", i), {{B, 6 + i}});
  r.Text("CmdProject_4", {{B, 17}});
  r.Text("CmdProject_5", {{B, 11}});
  r.Text("CmdProject_6", {{B, 12}});
  r.Text("CmdProject_7", {{B, 39}});
  r.Text("ChkTabelReport_0", {{L, 175}});

  r.At(TextStep::Labels);
  r.Text("LblProject_0", {{L, 63}});
  r.Text("LblProject_1", {{L, 5}});
  r.Text("LblProject_2", {{L, 6}});
  r.Text("LblProject_3", {{L, 7}});
  for (int i = 4; i <= 8; ++i) r.Text(ControlName("LblProject", i), {{L, 5 + i}});
  r.Text("LblProject_9", {{L, 23}});
}

const std::vector<HelpTopic> &ProjectPage::HelpTopics() {
  static const std::vector<HelpTopic> kTopics = {
      {"TextProject_1", 24}, {"TextProject_2", 24}, {"TextProject_3", 24}, {"CmdProject_0", 24},
      {"CmdProject_1", 24},  {"CmdProject_2", 24},  {"CmdProject_3", 24},  {"CmdProject_4", 24},
  };
  return kTopics;
}

} // namespace caldon
