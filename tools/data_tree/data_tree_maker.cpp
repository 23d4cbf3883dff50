// Makes the data tree the program ships for each edition (share/Data/<edition>) with the
// program's own writers, so that every shipped file has exactly the form the program writes.
// Usage: make_data_tree <program folder with Data/Product databases> <output Data folder>
// The component databases themselves are build products and are not written here.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/app_state.h"
#include "model/begin_temps.h"
#include "model/calc_settings_file.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/keyed_file.h"
#include "model/mesh.h"
#include "model/paths.h"
#include "model/process_file.h"
#include "model/product_file.h"
#include "model/product_reset.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "model/project_part.h"

namespace fs = std::filesystem;
using namespace caldon;

namespace {

std::string gProgramDir;
std::string gOut;

std::int16_t I16(double v) { return static_cast<std::int16_t>(std::lround(v)); }

// A structured mesh: nodes (i, j, k), elements between them. Layers follow j; the corner
// numbering puts faces 0/2 at k0/k1, 3/1 at i0/i1 and 5/4 at j0/j1, so the layer view (faces
// at constant j, the x-z plane) and the side view (faces at constant z, the x-y plane) show
// the product as a user expects.
struct Grid {
  int nx = 0, ny = 0, nz = 0;
  std::function<PointRec(int i, int j, int k)> node;
  std::function<int(int i, int j, int k)> component; // 0: no element
  std::function<int(int i, int j, int k, int face)> boundary;
};

void BuildMesh(AppState &s, const Grid &g) {
  std::vector<int> slot(static_cast<std::size_t>(g.nx * g.ny * g.nz), -1);
  auto at = [&](int i, int j, int k) { return (j * g.nz + k) * g.nx + i; };
  auto exists = [&](int i, int j, int k) {
    return i >= 0 && j >= 0 && k >= 0 && i < g.nx && j < g.ny && k < g.nz &&
           g.component(i, j, k) != 0;
  };
  int n = 0;
  for (int j = 0; j < g.ny; ++j)
    for (int k = 0; k < g.nz; ++k)
      for (int i = 0; i < g.nx; ++i)
        if (exists(i, j, k)) slot[static_cast<std::size_t>(at(i, j, k))] = n++;
  for (int j = 0; j < g.ny; ++j)
    for (int k = 0; k < g.nz; ++k)
      for (int i = 0; i < g.nx; ++i) {
        if (!exists(i, j, k)) continue;
        ElementRec &e =
            s.Doc.Element[static_cast<std::size_t>(slot[static_cast<std::size_t>(at(i, j, k))])];
        e = ElementRec{};
        e.Corner = {g.node(i, j, k),
                    g.node(i, j + 1, k),
                    g.node(i + 1, j + 1, k),
                    g.node(i + 1, j, k),
                    g.node(i, j, k + 1),
                    g.node(i, j + 1, k + 1),
                    g.node(i + 1, j + 1, k + 1),
                    g.node(i + 1, j, k + 1)};
        ElementCentre(e);
        e.Layer = static_cast<std::int16_t>(j + 1);
        e.Component = static_cast<std::int16_t>(g.component(i, j, k));
        const int di[6] = {0, 1, 0, -1, 0, 0}, dj[6] = {0, 0, 0, 0, 1, -1},
                  dk[6] = {-1, 0, 1, 0, 0, 0};
        for (int f = 0; f < 6; ++f) {
          const int ni = i + di[f], nj = j + dj[f], nk = k + dk[f];
          e.Face[static_cast<std::size_t>(f)].Neighbour = static_cast<std::int16_t>(
              exists(ni, nj, nk) ? slot[static_cast<std::size_t>(at(ni, nj, nk))]
                                 : g.boundary(i, j, k, f));
          e.Face[static_cast<std::size_t>(f)].ViewCode = "0";
        }
        e.Face[5].ViewCode = "2";
        if (!exists(i, j, k + 1)) e.Face[2].ViewCode = "1";
        e.MonTFlag = "N";
        e.MonXFlag = "N";
      }
  s.Doc.ElementCount = static_cast<std::int16_t>(n);
  s.Doc.Product.NrElements = s.Doc.ElementCount;
  s.Doc.Product.NrLayers = static_cast<std::int16_t>(g.ny);
  for (int l = 1; l <= g.ny; ++l)
    s.Doc.Product.Layer[static_cast<std::size_t>(l)] = LayerRec{static_cast<std::int16_t>(l), ""};
  s.Doc.Product.LayerOrient = "2";
  s.Doc.Product.ActiveLayerNr = 1;
  CalcProductExtents(s);
}

int SlotAt(const Grid &g, int i, int j, int k) {
  int n = 0;
  for (int jj = 0; jj < g.ny; ++jj)
    for (int kk = 0; kk < g.nz; ++kk)
      for (int ii = 0; ii < g.nx; ++ii) {
        if (g.component(ii, jj, kk) == 0) continue;
        if (ii == i && jj == j && kk == k) return n;
        ++n;
      }
  return -1;
}

// The product's component table from the element codes and the edition's database.
void FillComponents(AppState &s, const std::vector<std::pair<int, float>> &beginTemps) {
  s.Doc.NComponents = 0;
  for (int e = 0; e < s.Doc.ElementCount; ++e) {
    const int code = s.Doc.Element[static_cast<std::size_t>(e)].Component;
    bool known = false;
    for (int c = 1; c <= s.Doc.NComponents; ++c)
      known = known || s.Doc.Product.Component[static_cast<std::size_t>(c)].Code == code;
    if (known) continue;
    const int slot = ++s.Doc.NComponents;
    if (!GetComponent(s, code, slot)) {
      std::fprintf(stderr, "component %d not in %s\n", code, s.Paths.CompDbasePath.c_str());
      std::exit(1);
    }
    const ComponentPropsRec &db = s.Doc.ComponentProps[static_cast<std::size_t>(slot)];
    ComponentRec &row = s.Doc.Product.Component[static_cast<std::size_t>(slot)];
    row.Code = static_cast<std::int16_t>(code);
    row.ShortName = db.SHORTNAME;
    row.Descript = db.Descript;
    row.Color = static_cast<std::int16_t>(db.COLOR);
    row.Patroon = db.PATROON;
    float given = db.BEGINTEMP;
    for (const auto &[c, t] : beginTemps)
      if (c == code) given = t;
    SetBeginTemp(s, slot, given);
  }
}

void SetMonitors(AppState &s, const std::vector<std::pair<int, std::string>> &t,
                 const std::vector<std::pair<int, std::string>> &x) {
  for (int i = 1; i <= kMonitorPoints; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s.Doc.MonT[k] = 0;
    s.Doc.MonX[k] = 0;
    s.Doc.MonTn[k] = "MonT" + std::to_string(i);
    s.Doc.MonXn[k] = "MonX" + std::to_string(i);
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    s.Doc.MonT[i + 1] = static_cast<std::int16_t>(t[i].first);
    s.Doc.MonTn[i + 1] = t[i].second;
    s.Doc.Element[static_cast<std::size_t>(t[i].first)].MonTFlag = "Y";
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    s.Doc.MonX[i + 1] = static_cast<std::int16_t>(x[i].first);
    s.Doc.MonXn[i + 1] = x[i].second;
    s.Doc.Element[static_cast<std::size_t>(x[i].first)].MonXFlag = "Y";
  }
}

std::string Folder(const std::string &edition, const std::string &sub = "") {
  std::string f = gOut + "/" + edition + "/" + sub;
  fs::create_directories(f);
  return f.back() == '/' ? f : f + "/";
}

void Begin(AppState &s, const std::string &edition) {
  s.Program.Edition = edition;
  s.Program.Language = 1;
  s.Paths.Datapath = Folder(edition);
  s.Paths.CompDbaseFile = ComponentDatabaseFileName(edition, 1);
  s.Paths.CompDbasePath =
      JoinPath(JoinPath(JoinPath(gProgramDir, "Data"), "Product"), s.Paths.CompDbaseFile);
  ClearProduct(s);
  s.Doc.CircSym = 0;
  s.Doc.VulTemp = s.Doc.PotTemp = s.Doc.Tkop = s.Doc.Pkop = s.Doc.Vkop = 0;
}

void Check(bool ok, const std::string &what) {
  if (!ok) {
    std::fprintf(stderr, "failed: %s\n", what.c_str());
    std::exit(1);
  }
}

// Element 0 cannot be a monitor point (a monitor list ends at an entry 0).
// In the jar editions the F0 points are the temperature points.
void CheckMonitors(const AppState &s) {
  for (int i = 1; i <= kMonitorPoints; ++i)
    Check(s.Doc.MonT[static_cast<std::size_t>(i)] != 0 ||
              s.Doc.MonTn[static_cast<std::size_t>(i)] == "MonT" + std::to_string(i),
          "monitor point on element 0");
  if (EditionOf(s.Program.Edition).hasJarProcess)
    Check(s.Doc.MonT == s.Doc.MonX, "jar F0 points differ from the temperature points");
}

// Writes the edition's files: the product under its names, the default product, process and
// settings, and Default.kel joining them.
void WriteEdition(AppState &s, const std::vector<std::string> &productNames,
                  const std::string &processName, const std::string &settingsName,
                  const std::string &description) {
  CheckMonitors(s);
  CalcElementVolumes(s);
  CalcConnections(s);
  CalcElementStartTemps(s);
  const std::string productDir = Folder(s.Program.Edition, "Product");
  for (const auto &name : productNames) Check(WriteProductFile(s, productDir + name), name);
  Check(WriteProductFile(s, productDir + kDefaultProductName), "default.pdx");

  // The default process and settings, written through a scratch project file.
  const std::string scratch = gOut + "/scratch.kel";
  s.Paths.ProjectFile = scratch;
  s.Paths.ProductFile = scratch;
  Check(WriteProcess(s, Folder(s.Program.Edition, "Proces") + kDefaultProcessName), "default.prx");
  Check(WriteCalcSettings(s, Folder(s.Program.Edition, "Calc") + kDefaultSettingsName),
        "default.cax");
  fs::remove(scratch);

  ProjectRec &p = s.Doc.Project;
  p = ProjectRec{};
  p.Name = kDefaultProjectName;
  p.Description = description;
  p.Editor = "Caldon";
  p.Remarks = "Voorbeeld om mee te beginnen";
  p.ProductName = productNames.front();
  p.ProcesName = processName;
  p.SettingsName = settingsName;
  p.ReportName = "Default.rtf";
  p.ReportTables = true;
  BuildProjectPaths(s, true);
  s.Paths.ProjectFile = s.Paths.Datapath + kDefaultProjectName;
  fs::remove(s.Paths.ProjectFile);
  Check(SaveProjectFile(s, s.Paths.ProjectFile), "Default.kel");
}

// An ASCII base product of the mesh as it stands (element numbers layer * 1000 + n).
void WriteAscii(const AppState &s, const std::string &path, const std::string &name,
                const std::string &description) {
  std::string text = name + "\r\n" + description + "\r\n";
  for (int e = 0; e < s.Doc.ElementCount; ++e) {
    const ElementRec &el = s.Doc.Element[static_cast<std::size_t>(e)];
    std::string line = std::to_string(el.Layer * 1000 + e + 1);
    auto add = [&](long v) { line += " " + std::to_string(v); };
    add(el.Centre.X);
    add(el.Centre.Y);
    add(el.Centre.Z);
    for (const auto &c : el.Corner) {
      add(c.X);
      add(c.Y);
      add(c.Z);
    }
    for (const auto &f : el.Face)
      add(f.Neighbour + 1); // elements counted from 1; boundary -k written as 1 - k
    for (const auto &f : el.Face) add(f.ViewCode.str()[0] - '0');
    add(el.Component);
    text += line + "\r\n";
  }
  Check(WriteFileAtomic(path, text) == WriteError::None, path);
}

Grid Box(std::vector<int> xs, std::vector<int> ys, std::vector<int> zs) {
  Grid g;
  g.nx = static_cast<int>(xs.size()) - 1;
  g.ny = static_cast<int>(ys.size()) - 1;
  g.nz = static_cast<int>(zs.size()) - 1;
  g.node = [xs, ys, zs](int i, int j, int k) {
    return PointRec{I16(xs[static_cast<std::size_t>(i)]), I16(ys[static_cast<std::size_t>(j)]),
                    I16(zs[static_cast<std::size_t>(k)])};
  };
  return g;
}

// ---- Korkel: a slab of lean beef on a tray, cooled ----------------------------------------------

void Korkel(AppState &s) {
  Begin(s, std::string(kKorkel));
  // A quarter of a 12 x 8 x 3 cm slab (symmetry planes at x = 0 and y = 0), in 0.1 mm.
  Grid g = Box({0, 150, 300, 450, 600}, {0, 100, 200, 300, 400}, {0, 100, 200, 300});
  g.component = [](int, int, int) { return 10; };
  g.boundary = [](int, int, int, int face) {
    switch (face) {
      case 0: return -5; // on the tray
      case 3:
      case 5: return -2;  // symmetry planes
      default: return -1; // air
    }
  };
  BuildMesh(s, g);
  s.Doc.Product.ProdName = "Vleesplak";
  s.Doc.Product.ProdDescript =
      "Plak mager rundvlees 12 x 8 x 3 cm op een schaal (kwart, symmetrisch)";
  s.Doc.Product.BaseGeometrie = "Vleesplak";
  FillComponents(s, {{10, 35.0f}});
  SetMonitors(s,
              {{SlotAt(g, 0, 0, 1), "Kern"},
               {SlotAt(g, 0, 0, 2), "Kern boven"},
               {SlotAt(g, 3, 0, 1), "Rand"},
               {SlotAt(g, 3, 3, 2), "Hoek boven"},
               {SlotAt(g, 1, 0, 0), "Onderkant"}},
              {{SlotAt(g, 0, 0, 2), "Oppervlak boven"},
               {SlotAt(g, 3, 3, 2), "Hoek"},
               {SlotAt(g, 0, 0, 1), "Kern"}});
  ProcessState &pr = s.Doc.Process;
  pr = ProcessState{};
  pr.nFasen = 2;
  pr.ProcesStart = 0;
  pr.ProcesDescript = "Snelkoelen en koelcel";
  FaseRec quick;
  quick.ProcName = "Snelkoelen";
  quick.Time = 120;
  quick.TempS = quick.TempE = -2;
  quick.Vocht = 90;
  quick.Afstand = 0.1f;
  quick.Snelheid = 3;
  quick.Medium = 0;
  quick.WO_coef = 15;
  quick.SO_coef = 1;
  quick.Zicht = 1;
  FaseRec store = quick;
  store.ProcName = "Koelcel";
  store.Time = 240;
  store.TempS = store.TempE = 2;
  store.Snelheid = 0.5f;
  pr.Fases[0] = quick;
  pr.Fases[1] = store;
  s.Doc.CalcSettings = CalcSettingsRec{};
  s.Doc.CalcSettings.OutputFrequency = 5;
  WriteEdition(s, {"Vleesplak.pdx"}, "Koelen.prx", "Koelen.cax",
               "Voorbeeldproject: koelen van een plak rundvlees");
  WriteAscii(s, Folder(s.Program.Edition, "Product") + "Blok.asc", "Blok",
             "Blok rundvlees 12 x 8 x 3 cm (kwart)");
}

// ---- Kavkel: a bread loaf, frozen ---------------------------------------------------------------

void Kavkel(AppState &s) {
  Begin(s, std::string(kKavkel));
  // A quarter of a 10 x 25 x 10 cm loaf (symmetry planes at x = 0 and y = 0) with a 3 mm crust.
  Grid g = Box({0, 150, 300, 470, 500}, {0, 400, 800, 1220, 1250}, {0, 30, 300, 600, 970, 1000});
  g.component = [](int i, int j, int k) { return i == 3 || j == 3 || k == 0 || k == 4 ? 15 : 13; };
  g.boundary = [](int, int, int, int face) { return face == 3 || face == 5 ? -2 : -1; };
  BuildMesh(s, g);
  s.Doc.Product.ProdName = "Brood";
  s.Doc.Product.ProdDescript = "Wit brood 10 x 25 x 10 cm met korst (kwart, symmetrisch)";
  s.Doc.Product.BaseGeometrie = "Brood";
  FillComponents(s, {{13, 20.0f}, {15, 20.0f}});
  SetMonitors(s,
              {{SlotAt(g, 0, 0, 2), "Kern"},
               {SlotAt(g, 1, 1, 2), "Kruim"},
               {SlotAt(g, 2, 2, 3), "Kruim rand"},
               {SlotAt(g, 3, 0, 2), "Korst zijkant"},
               {SlotAt(g, 0, 0, 4), "Korst boven"}},
              {{SlotAt(g, 0, 0, 2), "Kern"}, {SlotAt(g, 0, 0, 4), "Korst boven"}});
  ProcessState &pr = s.Doc.Process;
  pr = ProcessState{};
  pr.nFasen = 2;
  pr.ProcesDescript = "Invriezen in een vriestunnel, daarna vriescel";
  FaseRec freeze;
  freeze.ProcName = "Vriestunnel";
  freeze.Time = 150;
  freeze.TempS = freeze.TempE = -30;
  freeze.Vocht = 90;
  freeze.Afstand = 0.1f;
  freeze.Snelheid = 3;
  freeze.WO_coef = 20;
  freeze.SO_coef = 1;
  freeze.Zicht = 1;
  FaseRec store = freeze;
  store.ProcName = "Vriescel";
  store.Time = 90;
  store.TempS = store.TempE = -20;
  store.Snelheid = 0.5f;
  pr.Fases[0] = freeze;
  pr.Fases[1] = store;
  s.Doc.CalcSettings = CalcSettingsRec{};
  s.Doc.CalcSettings.OutputFrequency = 5;
  WriteEdition(s, {"Brood.pdx"}, "Invriezen.prx", "Invriezen.cax",
               "Voorbeeldproject: invriezen van een wit brood");
  WriteAscii(s, Folder(s.Program.Edition, "Product") + "Blok.asc", "Blok",
             "Blok brood met korst (kwart)");
}

// ---- Jar editions: a 370 ml glass jar of tomato sauce, sterilised -------------------------------

constexpr int kJarSector = 30; // degrees of the modelled sector
// The jar's rings (radius, 0.1 mm) and rows (height, 0.1 mm): see JarGrid.
constexpr std::array<int, 7> kJarRings = {0, 70, 140, 210, 280, 350, 380};
constexpr std::array<int, 10> kJarRows = {0, 40, 150, 260, 370, 480, 590, 700, 820, 940};

Grid JarGrid(int contents) {
  // Rings (radius, 0.1 mm): five of the contents, the last one the glass wall; rows: the glass
  // bottom, then eight of the contents. One sector of 30 degrees around the jar's axis.
  const std::vector<int> rs(kJarRings.begin(), kJarRings.end());
  const std::vector<int> zs(kJarRows.begin(), kJarRows.end());
  Grid g;
  g.nx = 6;
  g.ny = 1;
  g.nz = 9;
  const double angle = kJarSector * 3.14159265358979323846 / 180.0;
  g.node = [rs, zs, angle](int i, int j, int k) {
    const double r = rs[static_cast<std::size_t>(i)];
    const double a = j == 0 ? 0.0 : angle;
    return PointRec{I16(r * std::cos(a)), I16(r * std::sin(a)),
                    I16(zs[static_cast<std::size_t>(k)])};
  };
  g.component = [contents](int i, int, int k) { return i == 5 || k == 0 ? 69 : contents; };
  g.boundary = [](int, int, int k, int face) {
    switch (face) {
      case 0: return -1;               // the jar's bottom in the medium
      case 1: return -1;               // the glass wall in the medium
      case 2: return k == 8 ? -7 : -2; // the top faces the headspace
      default: return -2;              // the axis and the sector's sides
    }
  };
  return g;
}

void JarProduct(AppState &s, const Grid &g) {
  BuildMesh(s, g);
  s.Doc.Product.ProdName = "Pot 370 ml";
  s.Doc.Product.ProdDescript = "Glazen pot 370 ml met tomatensaus (sector van 30 graden)";
  s.Doc.Product.BaseGeometrie = "Pot 370 ml";
  s.Doc.CircSym = kJarSector;
  s.Doc.VulTemp = 70;
  s.Doc.PotTemp = 50;
  s.Doc.Tkop = 70;
  s.Doc.Pkop = 0.5f;
  s.Doc.Vkop = 6;
  // The filling values set the begin temperatures: the jar's, and the contents' whatever they are.
  FillComponents(s, {});
  // The F0 points are the temperature points; each carries the position text that the monitor
  // points dialog gives a pick at the element's centre: R, the distance from the axis, and D,
  // the depth under the lid, in mm. A run of the default project heats element (0, 5) on the
  // axis slowest of all: that is the coldest point.
  std::vector<std::pair<int, std::string>> names, positions;
  for (const auto &[i, k, name] :
       {std::tuple{0, 5, "Koudste punt"}, std::tuple{2, 5, "Halve straal"},
        std::tuple{4, 5, "Bij de wand"}, std::tuple{5, 5, "Glaswand"}, std::tuple{0, 8, "Boven"},
        std::tuple{0, 3, "As laag"}, std::tuple{0, 1, "Onder"}}) {
    const int slot = SlotAt(g, i, 0, k);
    names.emplace_back(slot, name);
    const double r =
        (kJarRings[static_cast<std::size_t>(i)] + kJarRings[static_cast<std::size_t>(i) + 1]) / 2.0;
    const double z =
        (kJarRows[static_cast<std::size_t>(k)] + kJarRows[static_cast<std::size_t>(k) + 1]) / 2.0;
    const double top = kJarRows.back();
    positions.emplace_back(slot, "R" + std::to_string(std::lrint(r / 10)) + "D" +
                                     std::to_string(std::lrint(std::nearbyint(top - z) / 10)));
  }
  SetMonitors(s, names, positions);
}

void JarInfoDefaults(JarInfoRec &j, std::int16_t type) {
  j = JarInfoRec{};
  j.TempF0 = 121.1f;
  j.ZF0 = 10;
  j.Vlucht = 1;
  j.Afstand = 0.1f;
  j.WOsproei = 500;
  j.WOwater = 800;
  j.WOstoom = 3000;
  j.Pres1 = 2.1f;
  j.Pres2 = 3.2f;
  j.TijdSteri = 100;
  j.TijdPast = 10;
  j.ProcesType = type;
}

JarFaseRec JarPhase(const char *name, float time, float t0, float t1, float p0, float p1,
                    const char *medium) {
  JarFaseRec f;
  f.ProcName = name;
  f.Time = time;
  f.TempS = t0;
  f.TempE = t1;
  f.DrukS = p0;
  f.DrukE = p1;
  f.Medium = medium;
  return f;
}

void SteamProcess(ProcessState &pr) {
  pr = ProcessState{};
  JarInfoDefaults(pr.JarInfo, 0);
  pr.ProcesDescript = "Steriliseren in stoom bij 121 graden";
  const JarFaseRec phases[] = {JarPhase("Opwarmen", 10, 70, 121, 1, 2.1f, "Stoom"),
                               JarPhase("Steriliseren", 30, 121, 121, 2.1f, 2.1f, "Stoom"),
                               JarPhase("Koelen 1", 10, 60, 40, 2.1f, 2.1f, "Water"),
                               JarPhase("Koelen 2", 15, 40, 30, 2.1f, 1, "Water"),
                               JarPhase("Uitlekken", 5, 25, 25, 1, 1, "Lucht")};
  pr.nFasen = 5;
  for (std::size_t i = 0; i < 5; ++i) pr.JarFases[i] = phases[i];
}

void WriteJarTemplates(AppState &s) {
  const std::string proces = Folder(s.Program.Edition, "Proces");
  const std::string scratch = gOut + "/scratch.kel";
  s.Paths.ProjectFile = scratch;
  ProcessState &pr = s.Doc.Process;
  const ProcessState keep = pr;

  // Sterilisation in a water retort. Pressures 2.1 and 3.2 stand for the first and second
  // pressure level; phases 3, 6, 10 and 13 lose 9.98 minutes per bar of their pressure step and
  // so last 45 minutes: longer than the 39.92 minutes of the largest step the open-process
  // dialog admits (levels of 1 to 5 bar).
  pr = ProcessState{};
  JarInfoDefaults(pr.JarInfo, 1);
  pr.ProcesDescript = "Sjabloon sterilisatie in een waterautoclaaf";
  const JarFaseRec steri[] = {JarPhase("Vullen autoclaaf", 3, 20, 40, 1, 1, "Water"),
                              JarPhase("Opwarmen 1", 8, 40, 90, 1, 1, "Water"),
                              JarPhase("Drukopbouw 1", 45, 90, 110, 1, 2.1f, "Water"),
                              JarPhase("Opwarmen 2", 5, 110, 115, 2.1f, 2.1f, "Water"),
                              JarPhase("Opwarmen 3", 5, 115, 121, 2.1f, 2.1f, "Water"),
                              JarPhase("Drukopbouw 2", 45, 121, 121, 2.1f, 3.2f, "Water"),
                              JarPhase("Steriliseren 1", 10, 121, 121, 3.2f, 3.2f, "Water"),
                              JarPhase("Steriliseren 2", 10, 121, 121, 3.2f, 3.2f, "Water"),
                              JarPhase("Steriliseren 3", 5, 121, 121, 3.2f, 3.2f, "Water"),
                              JarPhase("Drukafbouw 1", 45, 121, 110, 3.2f, 2.1f, "Water"),
                              JarPhase("Koelen 1", 5, 110, 90, 2.1f, 2.1f, "Water"),
                              JarPhase("Koelen 2", 5, 90, 80, 2.1f, 2.1f, "Water"),
                              JarPhase("Drukafbouw 2", 45, 80, 60, 2.1f, 1, "Water"),
                              JarPhase("Koelen 3", 5, 60, 50, 1, 1, "Water"),
                              JarPhase("Koelen 4", 5, 50, 45, 1, 1, "Water"),
                              JarPhase("Koelen 5", 5, 45, 40, 1, 1, "Water"),
                              JarPhase("Koelen 6", 5, 40, 35, 1, 1, "Water"),
                              JarPhase("Koelen 7", 5, 35, 30, 1, 1, "Water"),
                              JarPhase("Aflaten", 3, 30, 25, 1, 1, "Water"),
                              JarPhase("Uitlekken", 5, 25, 25, 1, 1, "Lucht")};
  pr.nFasen = 20;
  for (std::size_t i = 0; i < 20; ++i) pr.JarFases[i] = steri[i];
  Check(WriteProcess(s, proces + "SterilisatieSjabloon.psx"), "sterilisation template");

  // Pasteurisation in a belt pasteuriser with spray zones; 11.46 minutes of pasteurisation.
  pr = ProcessState{};
  JarInfoDefaults(pr.JarInfo, 2);
  pr.JarInfo.TempF0 = 95;
  pr.ProcesDescript = "Sjabloon bandpasteur met sproeizones";
  const JarFaseRec past[] = {JarPhase("Voorwarmen 1", 5, 25, 45, 1, 1, "Sproei"),
                             JarPhase("Voorwarmen 2", 5, 45, 65, 1, 1, "Sproei"),
                             JarPhase("Pasteuriseren", 11.46f, 90, 90, 1, 1, "Sproei"),
                             JarPhase("Voorkoelen", 5, 65, 65, 1, 1, "Sproei"),
                             JarPhase("Koelen 1", 5, 45, 45, 1, 1, "Sproei"),
                             JarPhase("Koelen 2", 5, 30, 30, 1, 1, "Sproei")};
  pr.nFasen = 6;
  for (std::size_t i = 0; i < 6; ++i) pr.JarFases[i] = past[i];
  Check(WriteProcess(s, proces + "BandpasteurSjabloon.psx"), "pasteuriser template");
  fs::remove(scratch);
  pr = keep;
}

void JarEdition(AppState &s, std::string_view edition) {
  Begin(s, std::string(edition));
  const bool mopkel = edition == kMopkel;
  if (mopkel) s.Paths.AuthDatapath = Folder(s.Program.Edition, kAuthorisedFolder);
  JarProduct(s, JarGrid(12));
  SteamProcess(s.Doc.Process);
  s.Doc.CalcSettings = CalcSettingsRec{};
  s.Doc.CalcSettings.Stepsize = 1;
  s.Doc.CalcSettings.OutputFrequency = 1;
  WriteJarTemplates(s);
  WriteEdition(s, {"Pot 370 ml.pdx"}, "Steriliseren.prx", "Steriliseren.cax",
               "Voorbeeldproject: steriliseren van tomatensaus in een glazen pot");
  WriteAscii(s, Folder(s.Program.Edition, "Product") + "Pot.asc", "Pot",
             "Glazen pot 370 ml met tomatensaus (sector van 30 graden)");
  if (mopkel) {
    // The authorised folder: the database (a build product), an authorised product, a
    // packaging file and an authorised process.
    const std::string auth = Folder(s.Program.Edition, kAuthorisedFolder);
    const std::string scratch = gOut + "/scratch.kel";
    s.Paths.ProjectFile = scratch;
    Check(WriteProductFile(s, auth + "Pot 370 ml tomatensaus.pdx"), "authorised product");
    Check(WriteProcess(s, auth + "Steriliseren 121.prx"), "authorised process");
    ClearProduct(s);
    JarProduct(s, JarGrid(1));
    s.Doc.Product.ProdDescript = "Glazen pot 370 ml gevuld met water (sector van 30 graden)";
    CalcElementVolumes(s);
    Check(WriteProductFile(s, auth + "Pot 370 ml.pck"), "packaging");
    fs::remove(scratch);
  }
}

// ---- Kimrakel: a soil column under a summer day -------------------------------------------------

void Kimrakel(AppState &s) {
  Begin(s, std::string(kKimrakel));
  // A column of 10 x 10 cm and 1 m deep: loam at the top, moist sand, clay at the bottom. The
  // surface (top) meets the air; the sides and the bottom carry no heat.
  Grid g = Box({0, 1000}, {0, 1000}, {0, 2000, 4000, 5500, 7000, 8000, 8800, 9400, 9800, 10000});
  g.component = [](int, int, int k) { return k >= 6 ? 12 : (k >= 2 ? 10 : 13); };
  g.boundary = [](int, int, int, int face) { return face == 2 ? -1 : -2; };
  BuildMesh(s, g);
  s.Doc.Product.ProdName = "Bodemprofiel";
  s.Doc.Product.ProdDescript = "Bodemkolom 10 x 10 cm, 1 m diep: leem, zand, klei";
  s.Doc.Product.BaseGeometrie = "Bodemprofiel";
  FillComponents(s, {});
  SetMonitors(s,
              {{SlotAt(g, 0, 0, 8), "1 cm"},
               {SlotAt(g, 0, 0, 7), "4 cm"},
               {SlotAt(g, 0, 0, 6), "9 cm"},
               {SlotAt(g, 0, 0, 5), "16 cm"},
               {SlotAt(g, 0, 0, 3), "38 cm"},
               {SlotAt(g, 0, 0, 1), "70 cm"}},
              {{SlotAt(g, 0, 0, 8), "1 cm"}, {SlotAt(g, 0, 0, 6), "9 cm"}});
  ProcessState &pr = s.Doc.Process;
  pr = ProcessState{};
  pr.nFasen = 4;
  pr.ProcesDescript = "Een zomerdag in vier delen";
  auto phase = [](const char *name, float t, float rh, float radiation) {
    SoilFaseRec f;
    f.ProcName = name;
    f.Time = 360;
    f.TempS = f.TempE = t;
    f.Vocht = rh;
    f.Afstand = 1;
    f.Snelheid = 2;
    f.Medium = 0;
    f.WO_coef = 10;
    f.SO_coef = 1;
    f.Zicht = 1;
    f.Straling = radiation;
    f.Grondwater = 0;
    f.K_waarde = 0;
    return f;
  };
  pr.SoilFases[0] = phase("Nacht", 12, 85, 0);
  pr.SoilFases[1] = phase("Ochtend", 18, 65, 0.6f);
  pr.SoilFases[2] = phase("Middag", 26, 45, 1);
  pr.SoilFases[3] = phase("Avond", 19, 65, 0.2f);
  s.Doc.CalcSettings = CalcSettingsRec{};
  s.Doc.CalcSettings.OutputFrequency = 30;
  WriteEdition(s, {"Bodemprofiel.pdx"}, "Zomerdag.prx", "Zomerdag.cax",
               "Voorbeeldproject: bodemtemperatuur op een zomerdag");
  WriteAscii(s, Folder(s.Program.Edition, "Product") + "Kolom.asc", "Kolom",
             "Bodemkolom 10 x 10 x 100 cm");
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_data_tree <program folder> <output Data folder>\n");
    return 2;
  }
  gProgramDir = argv[1];
  gOut = argv[2];
  auto state = std::make_unique<AppState>();
  state->Paths.ProgramDir = gProgramDir;
  Korkel(*state);
  Kavkel(*state);
  JarEdition(*state, kMopkel);
  JarEdition(*state, kVelnakel);
  Kimrakel(*state);
  std::printf("data tree written to %s\n", gOut.c_str());
  return 0;
}
