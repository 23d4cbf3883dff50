// The process page's texts and help topics.
#include "model/edition.h"
#include "ui/process/process_page.h"

namespace caldon {

namespace {

constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;

} // namespace

// Each text call names a control and pairs a text kind with an index into that kind's table. The
// heat-transfer button gets its text only in editions with a jar process.
void ProcessPage::AddTexts(TextRows &r, std::string_view edition) {
  // The heat-transfer button of the jar editions.
  r.At(TextStep::ViewButtons);
  if (EditionOf(edition).hasJarProcess) r.Text("CmdWOinfo", {{L, 186}});

  r.At(TextStep::Commands);
  // The first four commands take button texts 18 to 21 in order; for example, CmdProces_2 gets 20.
  // Restore takes 17.
  for (int i = 0; i <= 3; ++i) r.Text(ControlName("CmdProces", i), {{B, 18 + i}});
  r.Text("CmdProces_4", {{B, 17}});

  r.At(TextStep::Labels);
  r.Text("LblProc_0", {{L, 24}});
  // The start caption gets " [min]" appended, the unit of the start box.
  r.Text("LblProc_2", {{L, 25}}, " [min]");
  r.Text("LblProc_3", {{L, 26}});
  r.Text("LblProc_6", {{L, 63}});
}

// Built once as a function-local static, so the returned reference stays valid. Every control has
// topic 26 except the start box, which has 51.
const std::vector<HelpTopic> &ProcessPage::HelpTopics() {
  static const std::vector<HelpTopic> kTopics = {
      {"CmdProces_0", 26}, {"CmdProces_1", 26},  {"CmdProces_2", 26},  {"CmdProces_3", 26},
      {"CmdProces_4", 26}, {"MSFlexGrid1", 26},  {"Textproces_0", 26}, {"Slider1", 26},
      {"TxtGrid", 26},     {"Textproces_1", 51},
  };
  return kTopics;
}

} // namespace caldon
