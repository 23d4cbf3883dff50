#pragma once
// Element faces as chart polygons and the corner handles of the layer view.
#include <array>
#include <cstdint>
#include <string>

namespace caldon {

inline constexpr int kShapeSlots = 800;   // entries 0..799 of each shape list
inline constexpr int kHandleCorners = 81; // corner references of one handle
inline constexpr int kHandleEdges = 41;   // far edges of one handle
inline constexpr int kHandleCount = 4;    // handles of the selected element

struct ShapeRec {
  std::array<std::int16_t, 4> X{}; // chart coordinates of the face's corners (0.1 mm)
  std::array<std::int16_t, 4> Y{};
  std::string Text;          // element index with a leading blank for the sign (" 12")
  std::int16_t Value = 0;    // component code, or the value shown on the colour map
  std::int16_t Element = -1; // the element the face belongs to; -1 for an unused entry
  bool operator==(const ShapeRec &) const = default;
};

struct CornerRefRec {
  std::int16_t Element = -1; // element index, -1 for an empty slot
  std::int16_t Corner = 0;   // corner 0..7
};

struct Point2Rec {
  std::int16_t X = 0;
  std::int16_t Y = 0;
};

struct NodeDragRec {
  std::int16_t X = 0; // handle position in layer-view chart coordinates
  std::int16_t Y = 0;
  std::array<CornerRefRec, kHandleCorners> Corners{}; // slot 0 is the handle's own corner
  std::int16_t EdgeCount = 0;
  std::array<Point2Rec, kHandleEdges> EdgeFrom{};
  std::array<Point2Rec, kHandleEdges> EdgeTo{};
};

} // namespace caldon
