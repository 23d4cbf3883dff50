// The product page's texts and help topics.
#include "model/edition.h"
#include "ui/product/product_page.h"

namespace caldon {

namespace {

// One-letter aliases keep the rows below short. Each pair in a row is a text kind and a text
// number.
constexpr TextKind M = TextKind::Menu;
constexpr TextKind B = TextKind::Button;
constexpr TextKind L = TextKind::Label;

} // namespace

// r.At chooses the step under which the following rows are filed. When the edition has a jar
// process, the three view buttons and CmdProduct_0 take other text numbers.
void ProductPage::AddTexts(TextRows &r, std::string_view edition) {
  const bool jar = EditionOf(edition).hasJarProcess;

  // Edit buttons beside the product views.
  r.At(TextStep::ViewButtons);
  if (jar) {
    r.Text("CmdProduct_7", {{M, 32}});
    // A control can take several texts. For example, in the jar edition CmdProduct_6 gets menu
    // texts 39 and 35.
    r.Text("CmdProduct_6", {{M, 39}, {M, 35}});
    r.Text("CmdProduct_5", {{M, 34}});
  } else {
    r.Text("CmdProduct_7", {{M, 39}, {M, 38}});
    r.Text("CmdProduct_6", {{M, 39}, {M, 37}});
    r.Text("CmdProduct_5", {{M, 39}, {M, 36}});
  }
  r.At(TextStep::ViewOption);
  r.Text("ChkCirc", {{L, 183}});

  r.At(TextStep::Commands);
  r.Text("CmdProduct_0", {{B, jar ? 45 : 13}});
  // CmdProduct_1 to CmdProduct_4 take button texts 14 to 17.
  for (int i = 1; i <= 4; ++i) r.Text(ControlName("CmdProduct", i), {{B, 13 + i}});

  r.At(TextStep::Labels);
  r.Text("LblProd_0", {{L, 12}});
  r.Text("LblProd_3", {{L, 8}});
  r.Text("LblProd_6", {{L, 63}});
}

const std::vector<HelpTopic> &ProductPage::HelpTopics() {
  // The list is built once on first call and shared. Every listed control leads to help topic 25.
  static const std::vector<HelpTopic> kTopics = {
      {"Command1", 25},     {"TxtProd_0", 25},    {"TxtProd_1", 25},    {"CmdProduct_0", 25},
      {"CmdProduct_1", 25}, {"CmdProduct_2", 25}, {"CmdProduct_3", 25}, {"CmdProduct_4", 25},
      {"CmdProduct_5", 25}, {"CmdProduct_6", 25}, {"CmdProduct_7", 25},
  };
  return kTopics;
}

} // namespace caldon
