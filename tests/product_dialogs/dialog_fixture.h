#pragma once
// Fixtures of the product dialog tests: a program state with the shipped texts of a language,
// a recorder in the windows' roles, the edition's component database, and layered meshes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/app_state.h"
#include "tests/support/recording_windows.h"

namespace caldon::testing {

// How a layered mesh is built.
struct LayeredMesh {
  int layers = 3;
  int across = 2; // elements per layer along the first axis of the layer plane
  int deep = 1;   // and along the second
  int size = 100; // edge of an element in the layer plane (0.1 mm)
  int thickness = 100;
  bool alongY = true; // layers stacked along y (LayerOrient "2"), else along x ("3")
  // The corners numbered as the element picture shows them (corner 0 at the top left of the
  // front face); otherwise upside down (corner 0 at the bottom left), as some products have it.
  bool pictureOrder = true;
  bool numberedUp = true; // layer 1 at the smallest coordinate
  int origin = 0;         // coordinate of the first layer's lower face
  std::int16_t component = 10;
};

// Builds the mesh into the state: elements numbered layer by layer, neighbours across shared
// faces, boundary type -1 outside; front faces get view code "1", the faces in the layer plane
// "2" (or "3"); LayerOrient, NrLayers, ActiveLayerNr 1, extents and one component slot.
void BuildLayeredMesh(AppState &state, const LayeredMesh &mesh);

// A program state with the texts of the shipped language file (1 Dutch, 2 English), the
// edition's component database of the build and a recorder of the windows' roles.
struct DialogWorld {
  explicit DialogWorld(std::string_view edition = "KORkel", int language = 1);
  std::unique_ptr<AppState> owner = std::make_unique<AppState>();
  AppState &state = *owner;
  RecordingWindows port;
};

// A temporary data folder holding a copy of the edition's component database that a test may
// change: the data folder (and the authorised folder) become the copy's, so the component
// dialogs open it, and the lookups read it. The folders and the lookups' database are set back
// when the copy goes.
struct DatabaseCopy {
  explicit DatabaseCopy(AppState &state);
  ~DatabaseCopy();
  DatabaseCopy(const DatabaseCopy &) = delete;
  DatabaseCopy &operator=(const DatabaseCopy &) = delete;
  std::string folder; // the data folder, ending with "/"
  std::string path;   // the database in it

private:
  AppState &state_;
  std::string datapath_, authDatapath_, lookups_;
};

// Runs SQL on a database file (the test's own statements).
void ExecSql(const std::string &path, const std::string &sql);
// One number of the table: the column's value in the row with the code.
double ComponentNumber(const std::string &path, int code, const std::string &column);

// What the user is asked of the database `db` (its real path) whose journal is no plain file,
// in the language given (1 Dutch, 2 English).
std::string JournalNotPlainQuestion(int language, const std::string &db);

} // namespace caldon::testing
