/*
 * Provides the fixtures for the product dialog tests. BuildLayeredMesh fills the document with a
 * regular grid of box elements stacked in layers, setting their corners, face neighbours, view
 * codes and product counts. DialogWorld points an AppState at the program's data folder for one
 * edition and language, and reads the language file. DatabaseCopy then copies that component
 * database into a fresh temporary folder and redirects the paths to it until it is destroyed.
 * Small SQLite helpers run SQL against a database file or read one number from it, and
 * JournalNotPlainQuestion builds the expected text of the journal prompt.
 */
#include "tests/product_dialogs/dialog_fixture.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "lang/language_file.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/mesh.h"
#include "model/paths.h"

namespace caldon::testing {

namespace {

// Narrows each coordinate to the 16-bit fields of PointRec.
PointRec P(int x, int y, int z) {
  return PointRec{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                  static_cast<std::int16_t>(z)};
}

} // namespace

// Resets every element first, so slots beyond the grid stay default. Elements are stored layer by
// layer, then by row b, then by column a. For example, with across 2 and deep 3, perLayer is 6, so
// element (layer 1, a 1, b 2) lands at index 6 + 4 + 1 = 11.
void BuildLayeredMesh(AppState &state, const LayeredMesh &m) {
  Documents &d = state.Doc;
  for (auto &e : d.Element) e = ElementRec{};
  const int perLayer = m.across * m.deep;
  auto index = [&](int layer, int a, int b) { return layer * perLayer + b * m.across + a; };
  for (int l = 0; l < m.layers; ++l)
    for (int b = 0; b < m.deep; ++b)
      for (int a = 0; a < m.across; ++a) {
        ElementRec &e = d.Element[static_cast<std::size_t>(index(l, a, b))];
        // When numberedUp is false, layer 1 lies at the far end of the stack. With 3 layers, l 0
        // gets slot 2, so lo = origin + 2 * thickness.
        const int slot = m.numberedUp ? l : m.layers - 1 - l; // position along the stack
        const int lo = m.origin + slot * m.thickness, hi = lo + m.thickness;
        const int u0 = a * m.size, u1 = u0 + m.size; // first axis of the layer plane
        const int w0 = b * m.size, w1 = w0 + m.size; // z
        // Box corners by picture: 0 top left, 1 bottom left, 2 bottom right, 3 top right of
        // the front face (z0), 4..7 behind them. "Top" is the larger y; "right" the larger x.
        int x0, x1, y0, y1;
        // alongY stacks the layers in y, with the layer plane spanning x and z. Otherwise the
        // layers stack in x and the plane spans y and z.
        if (m.alongY) {
          x0 = u0, x1 = u1, y0 = lo, y1 = hi;
        } else {
          x0 = lo, x1 = hi, y0 = u0, y1 = u1;
        }
        // Without pictureOrder, top and bottom swap, so corner 0 takes the smaller y.
        const int top = m.pictureOrder ? y1 : y0, bottom = m.pictureOrder ? y0 : y1;
        e.Corner = {P(x0, top, w0), P(x0, bottom, w0), P(x1, bottom, w0), P(x1, top, w0),
                    P(x0, top, w1), P(x0, bottom, w1), P(x1, bottom, w1), P(x1, top, w1)};
        ElementCentre(e);
        e.Layer = static_cast<std::int16_t>(l + 1);
        e.Component = m.component;
        e.MonTFlag = "N";
        e.MonXFlag = "N";
        for (auto &f : e.Face) {
          f.Neighbour = -1;
          f.ViewCode = "0";
        }
        // Faces: 0 front (z0), 1 right (x1), 2 back (z1), 3 left (x0), 4 bottom, 5 top (by the
        // picture's numbering; upside down they swap).
        auto link = [&](int face, bool inside, int nl, int na, int nb) {
          // Faces at the edge of the grid keep the -1 set just above.
          if (inside)
            e.Face[static_cast<std::size_t>(face)].Neighbour =
                static_cast<std::int16_t>(index(nl, na, nb));
        };
        // The front face (z0) meets the previous row and the back face meets the next one; row
        // bounds decide whether a neighbour exists.
        link(0, b > 0, l, a, b - 1);
        link(2, b + 1 < m.deep, l, a, b + 1);
        if (m.alongY) {
          link(1, a + 1 < m.across, l, a + 1, b);
          link(3, a > 0, l, a - 1, b);
          // Towards the larger y: the next layer when numbered up.
          const int upper = m.pictureOrder ? 5 : 4, lower = m.pictureOrder ? 4 : 5;
          // The layer with the larger y is l + 1 when numbered up and l - 1 otherwise; indices
          // outside 0..layers-1 leave the face unlinked.
          const int above = m.numberedUp ? l + 1 : l - 1, below = m.numberedUp ? l - 1 : l + 1;
          link(upper, above >= 0 && above < m.layers, above, a, b);
          link(lower, below >= 0 && below < m.layers, below, a, b);
          e.Face[static_cast<std::size_t>(upper)].ViewCode = "2";
        } else {
          const int upper = m.pictureOrder ? 5 : 4, lower = m.pictureOrder ? 4 : 5;
          // In x stacking the across axis runs along y, so the upper and lower faces link to the
          // neighbouring columns a + 1 and a - 1.
          link(upper, a + 1 < m.across, l, a + 1, b);
          link(lower, a > 0, l, a - 1, b);
          // Here the stack runs along x, so the right face (x1) meets the next layer when numbered
          // up.
          const int right = m.numberedUp ? l + 1 : l - 1, left = m.numberedUp ? l - 1 : l + 1;
          link(1, right >= 0 && right < m.layers, right, a, b);
          link(3, left >= 0 && left < m.layers, left, a, b);
          e.Face[1].ViewCode = "3";
        }
        // Only elements in the first row (b 0) get view code "1" on their front face.
        if (b == 0) e.Face[0].ViewCode = "1";
      }
  // Component data goes into slot 1, not slot 0.
  d.ElementCount = static_cast<std::int16_t>(m.layers * perLayer);
  d.Product.NrElements = d.ElementCount;
  d.Product.NrLayers = static_cast<std::int16_t>(m.layers);
  d.Product.ActiveLayerNr = 1;
  d.Product.LayerOrient = m.alongY ? "2" : "3";
  d.NComponents = 1;
  d.Product.Component[1].Code = m.component;
  d.Product.Component[1].ShortName = "Component";
  d.ComponentProps[1].Code = m.component;
  // Extents are computed only after every element has its corners.
  CalcProductExtents(state);
}

// The language file is read before the edition paths are set; if reading fails, the test records a
// failure and construction continues. Datapath and AuthDatapath end in a separator because they
// are joined with an empty last part.
DialogWorld::DialogWorld(std::string_view edition, int language) {
  port.AttachTo(state);
  state.Paths.ProgramDir = CALDON_PROGRAM_DIR;
  state.Program.Language = language;
  if (!ReadLanguageFile(state)) ADD_FAILURE() << "the language file does not read";
  state.Program.Edition = std::string(edition);
  state.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, language);
  const std::string folder = JoinPath(CALDON_PROGRAM_DIR, "Data");
  state.Paths.Datapath = JoinPath(JoinPath(folder, std::string(edition)), "");
  state.Paths.AuthDatapath = JoinPath(JoinPath(state.Paths.Datapath, "Authorised"), "");
  state.Paths.CompDbasePath = ComponentDatabasePath(state);
  port.Clear();
}

// Keeps the current paths so the destructor can restore them. The process id plus a static counter
// gives each copy its own folder, both within one process and across processes running at once.
DatabaseCopy::DatabaseCopy(AppState &state)
    : state_(state), datapath_(state.Paths.Datapath), authDatapath_(state.Paths.AuthDatapath),
      lookups_(state.Paths.CompDbasePath) {
  static int counter = 0;
  // The source path is taken before Datapath changes; after the change, the same call yields the
  // matching path inside the temporary folder.
  const std::string from = ComponentDatabasePath(state);
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("caldon-dialogs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(root / "Product");
  std::filesystem::create_directories(root / "Authorised");
  folder = root.string() + "/";
  state.Paths.Datapath = folder;
  state.Paths.AuthDatapath = folder + "Authorised/";
  path = ComponentDatabasePath(state);
  std::filesystem::copy_file(from, path, std::filesystem::copy_options::overwrite_existing);
  state.Paths.CompDbasePath = path;
}

// remove_all is given an error_code, so a failed cleanup is ignored instead of throwing from the
// destructor.
DatabaseCopy::~DatabaseCopy() {
  state_.Paths.Datapath = datapath_;
  state_.Paths.AuthDatapath = authDatapath_;
  state_.Paths.CompDbasePath = lookups_;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The error text is copied before sqlite3_free releases it, and the database is closed before the
// final assert can end the function.
void ExecSql(const std::string &path, const std::string &sql) {
  sqlite3 *db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char *err = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  const std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Returns 0 when the file does not open, the statement does not prepare, or no row has that code.
// The column name is quoted into the SQL text, while the code is bound as a parameter.
double ComponentNumber(const std::string &path, int code, const std::string &column) {
  sqlite3 *db = nullptr;
  double v = 0;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt *s = nullptr;
    const std::string sql = "SELECT \"" + column + "\" FROM Component WHERE Code = ?1";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_int(s, 1, code);
      if (sqlite3_step(s) == SQLITE_ROW) v = sqlite3_column_double(s, 0);
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return v;
}

// Language 1 gives the Dutch text; any other value gives English. db appears in full, and
// FileTitleOf(db) names the set-aside file.
std::string JournalNotPlainQuestion(int language, const std::string &db) {
  if (language == 1)
    return "Probleem met de componentendatabase: " + db + "\r\nHet journaalbestand " + db +
           "-journal is geen gewoon bestand (een koppeling, een tweede naam van een ander bestand "
           "of geen bestand). Er is niets teruggedraaid of veranderd. Zolang dit journaal naast "
           "de database staat, wordt de database niet gebruikt, ook niet als u er een kopie van "
           "terugzet. Dit houdt op zodra het journaal daar niet meer staat.\r\n\r\nZal het "
           "programma het journaal opzij zetten? Het wordt dan in dezelfde map hernoemd tot " +
           FileTitleOf(db) +
           "-journal.set-aside (niet verwijderd) en de database wordt gebruikt zoals hij nu "
           "is.\r\nBij Nee blijft de database ongebruikt en wordt dit opnieuw gevraagd wanneer hij "
           "weer nodig is.";
  return "Problem with the component database: " + db + "\r\nThe journal file " + db +
         "-journal is not a plain file (a link, a second name of another file, or no file). "
         "Nothing has been rolled back or changed. As long as this journal stands beside the "
         "database, the database is not used, not even when you put back a copy of it. This ends "
         "once the journal no longer stands there.\r\n\r\nShall the program set the journal "
         "aside? It is then renamed to " +
         FileTitleOf(db) +
         "-journal.set-aside in the same folder (not removed), and the database is used as it "
         "stands now.\r\nWith No the database stays unused, and this is asked again when it is "
         "next needed.";
}

} // namespace caldon::testing
