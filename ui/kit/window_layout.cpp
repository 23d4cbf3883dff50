/*
 * Stores the resize rules' results in the layout's places and lays out a row of command buttons at
 * a page's foot.
 */
#include "ui/kit/window_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/control_design.h"

namespace caldon {

const Place &MainLayout::at(std::string_view name) const {
  static const Place kNone;
  const auto it = places.find(name);
  return it == places.end() ? kNone : it->second;
}

double LayoutRules::W(const std::string &name, double v) {
  return *(out_.places[name].width = std::max(0.0, v));
}

double LayoutRules::H(const std::string &name, double v) {
  return *(out_.places[name].height = std::max(0.0, v));
}

double LayoutRules::ButtonRow(const std::string &frame, std::string_view button, bool narrower,
                              double buttonTop, double rowH) {
  const double pageW = out_.pageW;
  const double pageH = out_.pageH;
  const double top = T(frame, std::abs(pageH - 1000));
  W(frame, narrower ? pageW - 50 : pageW);
  L(frame, 0);
  // Each button is a sixth of the page wide, with gaps of a sixth of a button. For pageW 6000, w
  // is 1000 and the lefts are about 167, 1333, 2500, 3667 and 4833.
  for (int i = 0; i < 5; ++i) {
    const std::string b = ControlName(button, i);
    H(b, std::abs(rowH - 350));
    const double w = W(b, pageW / 6);
    T(b, buttonTop);
    L(b, w * 7 / 6 * i + w / 6);
  }
  return top;
}

} // namespace caldon
