#include "model/app_state.h"

namespace caldon {

AppState::AppState()
    : Element(kMaxElements), AscElement(kImportSlots + 1), ConElement(kConnectionSlots, 0),
      ConNeighbour(kConnectionSlots, 0), ConArea(kConnectionSlots, 0.0f),
      ConDistElement(kConnectionSlots, 0.0f), ConDistNeighbour(kConnectionSlots, 0.0f),
      FrontShape(kShapeSlots), LayerShape(kShapeSlots), AnimationShape(kShapeSlots) {}

} // namespace caldon
