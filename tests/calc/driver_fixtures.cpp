#include "tests/calc/driver_fixtures.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "lang/language_file.h"
#include "model/component_db.h"
#include "model/derived_data.h"
#include "model/edition.h"
#include "model/engine_limits.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/project_file.h"
#include "tests/support/mesh_fixtures.h"

namespace caldon::testing {

FakeEngine::FakeEngine() { Reset(); }

// Every control goes through here, so a routine missing from the library throws runtime_error with
// the library's own error text rather than calling through a null pointer.
template <typename Fn> Fn FakeEngine::Get(const char *name) const {
  auto fn = lib_.resolve<Fn>(name);
  if (fn == nullptr) throw std::runtime_error(lib_.error());
  return fn;
}

void FakeEngine::Reset() { Get<void (*)()>("FAKE_RESET")(); }
void FakeEngine::Fail(const std::string &routine, int nth, std::int16_t status) {
  Get<void (*)(const char *, int, std::int16_t)>("FAKE_FAIL")(routine.c_str(), nth, status);
}
void FakeEngine::SubStep(double seconds) { Get<void (*)(double)>("FAKE_SUBSTEP")(seconds); }
void FakeEngine::WaterMean(double mean) { Get<void (*)(double)>("FAKE_WATER")(mean); }
void FakeEngine::FailElement(std::int16_t element) {
  Get<void (*)(std::int16_t)>("FAKE_FAIL_ELEMENT")(element);
}
double FakeEngine::Time() { return Get<double (*)()>("FAKE_TIME")(); }
std::string FakeEngine::Tag() { return Get<const char *(*)()>("FAKE_TAG")(); }

// Reads the whole log again on each call: first the count, then for each entry its name and its
// arguments by index. The result is a snapshot of the log and does not update later.
std::vector<FakeEngine::Call> FakeEngine::Calls() const {
  const int n = Get<int (*)()>("FAKE_LOG_COUNT")();
  auto name = Get<const char *(*)(int)>("FAKE_LOG_NAME");
  auto args = Get<int (*)(int)>("FAKE_LOG_ARGS");
  auto arg = Get<double (*)(int, int)>("FAKE_LOG_ARG");
  std::vector<Call> calls;
  for (int i = 0; i < n; ++i) {
    Call c{name(i), {}};
    for (int j = 0; j < args(i); ++j) c.args.push_back(arg(i, j));
    calls.push_back(std::move(c));
  }
  return calls;
}

std::vector<FakeEngine::Call> FakeEngine::Calls(const std::string &name) const {
  std::vector<Call> out;
  for (auto &c : Calls())
    if (c.name == name) out.push_back(c);
  return out;
}

std::vector<std::string> FakeEngine::Names() const {
  std::vector<std::string> out;
  for (auto &c : Calls()) out.push_back(c.name);
  return out;
}

std::vector<double> FakeEngine::Intervals() const {
  std::vector<double> out;
  // Takes the first argument of each logged S_ADVA, so every S_ADVA entry is expected to carry at
  // least one argument.
  for (auto &c : Calls("S_ADVA")) out.push_back(c.args[0]);
  return out;
}

World::World(std::string edition, int language) {
  // The window is attached before the language file is read so that anything reported while
  // reading is captured. Clear at the end then discards it, and each test starts with no messages.
  port.AttachTo(state);
  state.Program.Edition = std::move(edition);
  state.Paths.ProgramDir = CALDON_PROGRAM_DIR;
  state.Paths.JournalDir = journals.path();
  state.Program.Language = language;
  if (!ReadLanguageFile(state)) throw std::runtime_error("language file not read");
  // Points at Data/Product under the program folder. OpenDefaultProject later replaces this with
  // the path for the project's data folder.
  state.Paths.CompDbasePath = JoinPath(JoinPath(JoinPath(CALDON_PROGRAM_DIR, "Data"), "Product"),
                                       ComponentDatabaseFileName(state.Program.Edition, language));
  port.Clear();
}

bool OpenDefaultProject(World &world, std::string &why) {
  AppState &state = world.state;
  state.Paths.Datapath = ShippedDataFolder(state);
  if (state.Program.Edition == kMopkel)
    state.Paths.AuthDatapath = state.Paths.Datapath + kAuthorisedFolder + "/";
  state.Paths.CompDbaseFile =
      ComponentDatabaseFileName(state.Program.Edition, state.Program.Language);
  state.Paths.CompDbasePath = ComponentDatabasePath(state);
  const bool opened = OpenProjectFile(state, state.Paths.Datapath + kDefaultProjectName);
  // Any message raised while opening counts as a failure, even when OpenProjectFile returned true.
  // The window is cleared either way.
  why = world.port.messages.empty() ? std::string() : world.port.messages[0].text;
  world.port.Clear();
  return opened && why.empty();
}

int RunToEnd(CalcDriver &driver, int maxTicks) {
  int ticks = 0;
  // maxTicks only stops a run that never ends. A return value equal to maxTicks means the run was
  // cut off, not finished.
  while (driver.Running() && ticks < maxTicks) {
    driver.Tick();
    ++ticks;
  }
  return ticks;
}

namespace {

// Marks the first nx * ny elements, which form the bottom layer when x runs fastest, then z, as
// MakeJar's index does. Volumes come before start temperatures and connections, and extents come
// last.
void Derive(AppState &state, int nx, int ny) {
  // Front view: the bottom faces of the bottom layer.
  for (int i = 0; i < nx * ny; ++i)
    state.Doc.Element[static_cast<std::size_t>(i)].Face[0].ViewCode = "1";
  CalcElementVolumes(state);
  CalcElementStartTemps(state);
  CalcConnections(state);
  CalcProductExtents(state);
}

} // namespace

bool MakeProduct(AppState &state, std::int16_t code, float beginTemp, int nx, int ny, int nz,
                 int size) {
  BuildGrid(state, nx, ny, nz, size, code);
  state.Doc.NComponents = 1;
  // The slot reference is taken before GetComponent fills slot 1. CopyComponentRow then writes the
  // row's names into it, and the begin temperature is set on both records so that they agree.
  ComponentRec &c = state.Doc.Product.Component[1];
  if (!GetComponent(state, code, 1)) return false;
  CopyComponentRow(state.Doc.ComponentProps[1], c); // its names, as the chooser gives them
  c.BeginTemp = beginTemp;
  state.Doc.ComponentProps[1].BEGINTEMP = beginTemp;
  Derive(state, nx, ny);
  return true;
}

bool MakeSlotRow(AppState &state, int wide) {
  constexpr int kRow = 800;
  // Lays 800 cubes of size 40 with code 10 at 20 degrees. Negative neighbour values are boundary
  // types. The first `wide` elements get four different ones, and the rest repeat -1, so they need
  // one slot fewer.
  if (!MakeProduct(state, 10, 20, kRow, 1, 1, 40)) return false;
  // The sides are faces 0 to 3 of a grid's cube; faces 4 and 5 join the row.
  for (int i = 0; i < kRow; ++i) {
    const std::array<std::int16_t, 4> sides = i < wide
                                                  ? std::array<std::int16_t, 4>{-1, -3, -4, -5}
                                                  : std::array<std::int16_t, 4>{-1, -1, -3, -4};
    for (std::size_t f = 0; f < sides.size(); ++f)
      state.Doc.Element[static_cast<std::size_t>(i)].Face[f].Neighbour = sides[f];
  }
  // Must run again because the face neighbours were overwritten after MakeProduct derived
  // connections.
  CalcConnections(state);
  return true;
}

void MakeSolidProduct(AppState &state, float beginTemp, int nx, int ny, int nz, int size,
                      float density, float heat, float conductivity) {
  BuildGrid(state, nx, ny, nz, size, 8);
  state.Doc.NComponents = 1;
  state.Doc.Product.Component[1].Code = 8;
  state.Doc.Product.Component[1].BeginTemp = beginTemp;
  ComponentPropsRec &p = state.Doc.ComponentProps[1];
  // Resets the whole record first so that no field from an earlier component survives into the
  // hand-written one.
  p = ComponentPropsRec{};
  p.Code = 8;
  p.SOORTGEW = density;
  p.SOORTWDRST = heat;
  p.WRMGELDRST = conductivity;
  p.INITVRPUNT = -50;
  p.KRWATERGEH = 1;
  p.DIFWSTCOEF = 1e6f;
  p.TORTUOSIT = 1;
  p.BEGINTEMP = beginTemp;
  p.RUWHLENGTE = 0.001f;
  p.FACTOR1 = 1;
  p.SORPTIE_X = "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1";
  p.SORPTIE_Y = "0 0 0 0 0 0 0 0 0 0";
  Derive(state, nx, ny);
}

bool MakeJar(AppState &state, int n, int layers, int size) {
  if (!MakeProduct(state, 69, 60, n, n, layers, size)) return false;
  state.Doc.NComponents = 2;
  ComponentRec &c = state.Doc.Product.Component[2];
  c.Code = 13;
  c.BeginTemp = 60;
  if (!GetComponent(state, 13, 2)) return false;
  state.Doc.ComponentProps[2].BEGINTEMP = 60;
  // Flat index with x fastest. The loops skip the outer ring and layer 0, so these stay glass. For
  // n = 3 and layers = 4, only elements 13, 22 and 31 become code 13, and element 31's face 2
  // faces the headspace.
  auto index = [n](int i, int j, int k) { return i + n * (j + n * k); };
  for (int k = 1; k < layers; ++k)
    for (int j = 1; j + 1 < n; ++j)
      for (int i = 1; i + 1 < n; ++i) {
        ElementRec &e = state.Doc.Element[static_cast<std::size_t>(index(i, j, k))];
        e.Component = 13;
        if (k + 1 == layers) e.Face[2].Neighbour = -7;
      }
  // The derivations run again because MakeProduct derived them while every element was still
  // glass.
  CalcElementVolumes(state);
  CalcElementStartTemps(state);
  CalcConnections(state);
  state.Doc.Tkop = 60;
  state.Doc.Pkop = 0.9f;
  state.Doc.Vkop = 8;
  // With n = 3 this is index(1, 1, 1) = 1 + 3 * (1 + 3 * 1) = 13, the lowest product element.
  state.Doc.MonX[1] = static_cast<std::int16_t>(index(n / 2, n / 2, 1)); // bottom of the product
  JarInfoRec &info = state.Doc.Process.JarInfo;
  info.TempF0 = 121.1f;
  info.ZF0 = 10;
  info.Vlucht = 1;
  info.Afstand = 0.1f;
  info.WOstoom = 3000;
  info.WOwater = 400;
  info.WOsproei = 600;
  return true;
}

void FitForJar(AppState &state) {
  constexpr std::int16_t kJar = 69;
  Documents &d = state.Doc;
  // Appends a component after the last used slot by copying slot 1 and giving it code 69. Only
  // element 0 takes the new code.
  const auto slot = static_cast<std::size_t>(d.NComponents + 1);
  d.NComponents = static_cast<std::int16_t>(slot);
  d.ComponentProps[slot] = d.ComponentProps[1];
  d.ComponentProps[slot].Code = kJar;
  d.Product.Component[slot] = d.Product.Component[1];
  d.Product.Component[slot].Code = kJar;
  d.Element[0].Component = kJar;
  d.Element[static_cast<std::size_t>(d.ElementCount - 1)].Face[2].Neighbour = -7;
  d.Vkop = 5;
  CalcElementVolumes(state);
  CalcElementStartTemps(state);
  CalcConnections(state);
}

// Starts from the model weight in grams times the edition's share. It then steps one float outward
// while the next value still passes, and one float inward while the current value fails. The
// result is the last float that FixedWeightFault accepts.
float WeightLimit(const AppState &state, bool top) {
  const double model = EngineModelWeight(state, state.Mesh.EleVolume);
  float w = static_cast<float>(model * 1000.0 * (top ? kMostWeightMultiple : kLeastWeightShare));
  const float outward = top ? std::numeric_limits<float>::max() : 0.0f;
  const float inward = top ? 0.0f : std::numeric_limits<float>::max();
  while (FixedWeightFault(state, std::nextafter(w, outward), model).empty())
    w = std::nextafter(w, outward);
  while (!FixedWeightFault(state, w, model).empty()) w = std::nextafter(w, inward);
  return w;
}

void SetPhase(AppState &state, int i, float minutes, float tempS, float tempE) {
  const auto x = static_cast<std::size_t>(i - 1);
  // Each phase is written to both the cooling and the soil layouts at index i - 1, so the same
  // call serves every edition.
  for (FaseRec *f : {static_cast<FaseRec *>(&state.Doc.Process.Fases[x]),
                     static_cast<FaseRec *>(&state.Doc.Process.SoilFases[x])}) {
    f->ProcName = "Fase " + std::to_string(i);
    f->Time = minutes;
    f->TempS = tempS;
    f->TempE = tempE;
    f->Vocht = 80;
    f->Afstand = 0.1f;
    f->Snelheid = 1;
    f->Medium = 0;
    f->WO_coef = 0;
    f->SO_coef = 1;
    f->Zicht = 1;
  }
  // The phase count is only ever raised, so setting phase 2 before phase 1 still leaves a count of
  // 2.
  state.Doc.Process.nFasen =
      std::max<std::int16_t>(state.Doc.Process.nFasen, static_cast<std::int16_t>(i));
}

void SetJarPhase(AppState &state, int i, float minutes, float tempS, float tempE, float drukS,
                 float drukE, const std::string &medium) {
  JarFaseRec &j = state.Doc.Process.JarFases[static_cast<std::size_t>(i - 1)];
  j.ProcName = "Jarfase " + std::to_string(i);
  j.Time = minutes;
  j.TempS = tempS;
  j.TempE = tempE;
  j.DrukS = drukS;
  j.DrukE = drukE;
  j.Medium = medium;
  // The same count rule applies as in SetPhase; the count is shared with the cooling layout.
  state.Doc.Process.nFasen =
      std::max<std::int16_t>(state.Doc.Process.nFasen, static_cast<std::int16_t>(i));
}

} // namespace caldon::testing
