#pragma once
// The product: header with layers and components, the hexahedral element table, the import
// buffer of ASCII base products, and the limits and checks of these records.
#include <array>
#include <cstdint>
#include <string>

#include "model/text_util.h"

namespace caldon {

inline constexpr int kMaxElements = 800;    // element slots 0..799
inline constexpr int kMaxLayers = 50;       // layer entries 1..50
inline constexpr int kMaxComponents = 20;   // component slots 1..20
inline constexpr int kMonitorPoints = 10;   // entries 1..10 of each monitor list
inline constexpr int kImportSlots = 800;    // AscElement slots 1..800
inline constexpr int kMaxBoundaryType = 10; // face neighbours -1..-10 are boundaries

// Component code of the jar itself in the jar editions: its begin temperature is the jar
// temperature of the filling values, and the layer commands, and the filling of the whole
// product, leave elements of this code alone.
inline constexpr std::int16_t kJarComponentCode = 69;

// Coordinates are integers in units of 0.1 mm.
struct PointRec {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t Z = 0;
  bool operator==(const PointRec &) const = default;
};

struct FaceRec {
  std::int16_t Neighbour = 0;  // element index >= 0, or boundary type -1..-10
  FixedText<1> ViewCode = "0"; // "0" no view, "1" front, "2" layer view x-z, "3" layer view z-y
  bool operator==(const FaceRec &) const = default;
};

struct LayerRec {
  std::int16_t Value = 0;
  FixedText<1> Mark;
  bool operator==(const LayerRec &) const = default;
};

struct ComponentRec {
  std::int16_t Code = 0; // key of the component database; 0 marks a free slot
  FixedText<21> ShortName;
  FixedText<81> Descript;
  std::int16_t Color = 0;   // colour code 1..15
  std::int16_t Patroon = 0; // fill pattern code
  float BeginTemp = 0;      // degC; overrides the database value
  bool operator==(const ComponentRec &) const = default;
};

struct ProductRec {
  FixedText<21> ProdName;
  FixedText<81> ProdDescript;
  FixedText<13> BaseGeometrie;
  FixedText<1> LayerOrient; // "2": layers along y (x-z view); "3": layers along x (z-y view)
  std::int16_t ActiveLayerNr = 0;
  std::int16_t Xlen = 0;
  std::int16_t Ylen = 0;
  std::int16_t Zlen = 0;
  std::int16_t NrLayers = 0;
  std::int16_t NrElements = 0;
  std::array<LayerRec, kMaxLayers + 1> Layer{}; // entries 1..50; entry 0 unused
  std::int16_t Reserved = 0;
  std::array<ComponentRec, kMaxComponents + 1> Component{}; // slots 1..20; slot 0 unused
  bool operator==(const ProductRec &) const = default;
};

struct ElementRec {
  std::int16_t Layer = 0; // 1..NrLayers; 0 marks an empty slot
  PointRec Centre;
  std::array<PointRec, 8> Corner{};
  std::array<FaceRec, 6> Face{};
  std::int16_t Component = 0; // component code (not a slot number)
  FixedText<1> MonTFlag;
  FixedText<1> MonXFlag;
  bool operator==(const ElementRec &) const = default;
};

// One element as an ASCII base product stores it: 41 integers.
struct AsciiElementRec {
  std::int16_t Number = 0; // layer * 1000 + element number as read; the layer once stored
  PointRec Centre;
  std::array<PointRec, 8> Corner{};
  std::array<std::int16_t, 6> Neighbour{};
  std::array<std::int16_t, 6> ViewCode{};
  std::int16_t Component = 0;
  bool operator==(const AsciiElementRec &) const = default;
};

// A monitor flag marks a monitor point unless it is "N" or "n".
bool IsMonitorFlag(const FixedText<1> &flag);

// Checks of counts and indices read from files, before they are used.
bool IsValidElementCount(int count); // 0..800
// A face neighbour is an element index below the element count or a boundary type -1..-10.
bool IsValidNeighbour(int neighbour, int elementCount);
// The element count clamped to the table, for loops over the elements.
int UsableElementCount(int elementCount);

// A component row with NUL characters, commas and points of its texts turned into blanks and
// the texts trimmed.
ComponentRec CleanComponentRow(const ComponentRec &row);

} // namespace caldon
