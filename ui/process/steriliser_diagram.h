#pragma once
// The picture under the measured-profile graph: the path of the containers through the legs of
// a hydrostatic steriliser, with the 15 line positions of the phase split marked 0 to 14.
#include <QPixmap>

namespace caldon {

QPixmap SteriliserDiagram(const QSize &size);

} // namespace caldon
