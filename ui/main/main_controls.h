#pragma once
// The frame's own controls as designed: the overview frame and the page control with its six
// pages. Each page designs and builds its controls on its page itself.
#include <string_view>
#include <vector>

#include "ui/kit/control_design.h"

namespace caldon {

inline constexpr std::string_view kClientArea = "frmMain";

// The overview frame and the page control, containers before their contents; kClientArea is the
// container of the window itself.
const std::vector<ControlDesign> &MainControlDesigns();

} // namespace caldon
