// The graphs page's texts and help topics.
#include "model/result_graphs.h"
#include "ui/graphs/graphs_page.h"

namespace caldon {

namespace {

constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;

} // namespace

void GraphsPage::AddTexts(TextRows &r, std::string_view edition) {
  r.At(TextStep::Captions);
  r.Text("ChkGraph_0", {{L, 188}});
  r.Text("ChkGraph_1", {{L, 189}});
  r.Text("ChkGraph_2", {{L, 78}});
  r.Text("ChkGraph_3", {{L, 55}});

  r.At(TextStep::Commands);
  const int graphButtons[] = {41, 39, 42, 43, 44};
  for (int i = 0; i <= 4; ++i) r.Text(ControlName("CmdGraph", i), {{B, graphButtons[i]}});

  // The graph kinds of the edition, the same list over each chart.
  r.At(TextStep::Lists);
  std::vector<TextRef> kinds;
  for (int kind : GraphKinds(edition)) kinds.push_back({L, GraphKindLabel(edition, kind)});
  r.List("CmbGraph_0", kinds);
  r.List("CmbGraph_1", kinds);
}

const std::vector<HelpTopic> &GraphsPage::HelpTopics() {
  static const std::vector<HelpTopic> kTopics = {{"Command3", 28}};
  return kTopics;
}

} // namespace caldon
