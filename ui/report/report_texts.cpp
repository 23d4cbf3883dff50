// The report page's texts and help topics.
#include "ui/report/report_page.h"

namespace caldon {

namespace {

constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;

} // namespace

// Captions are given before commands. Button i takes button text 30 + i, so CmdResult_3 gets 33.
void ReportPage::AddTexts(TextRows &r) {
  r.At(TextStep::Captions);
  r.Text("ChkTabelReport_1", {{L, 175}});
  r.Text("ChkBlankBack", {{L, 187}});

  r.At(TextStep::Commands);
  for (int i = 0; i <= 4; ++i) r.Text(ControlName("CmdResult", i), {{B, 30 + i}});
}

const std::vector<HelpTopic> &ReportPage::HelpTopics() {
  // The five buttons and the text box share one help topic.
  static const std::vector<HelpTopic> kTopics = {
      {"CmdResult_0", 28}, {"CmdResult_1", 28}, {"CmdResult_2", 28},
      {"CmdResult_3", 28}, {"CmdResult_4", 28}, {"rtfReport", 28},
  };
  return kTopics;
}

} // namespace caldon
