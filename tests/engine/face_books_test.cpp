// The books of the boundary faces: in one sub-step, what the balances say a face gave
// its surroundings is what the product lost through it, water and heat, for every way
// a face exchanges: a hygroscopic surface dry, with a film that stays or dries up, a
// liquid surface, the drying surface, a vapour-tight surface, the group faces, a soil
// face and the ground water.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/state.h"
#include "tests/engine/models.h"
#include "tests/engine/soil_models.h"

namespace caldon::test {
namespace {

ComponentData vapourTight(float start) {
  ComponentData c;
  c.start_temp = start;
  return c;
}

// What stands on the face's surface before and after the sub-step.
enum class Film {
  None,  // no film before or after
  Forms, // none before, one after
  Stays, // one before and after
  Gone,  // one before, none after: dried up or taken up
};

// The air of slot 1 (and of the slot of every other face type).
struct Air {
  float temperature, humidity, velocity;
  bool radiation;
};
constexpr Air kDryRoom{20, 10, 1, true};
constexpr Air kRoom{20, 50, 1, true};
constexpr Air kWarmAndHumid{30, 99, 1, true};
constexpr Air kBlastFreezer{-30, 80, 3, true};
constexpr Air kCold{0, 50, 2, true};
constexpr Air kHotAndDry{80, 20, 1, true};
constexpr Air kGround{5, 50, 0, false}; // still, no radiation

struct BooksCase {
  const char* what;
  std::string tag;
  std::vector<ComponentData> components; // component i is element i + 1's, with one face
  int16_t type;                          // of every face
  Air air;
  float film;            // kg standing on element 1's surface at the start
  Film expect;           // on element 1
  float groundWater = 0; // SET_GWFLOW
};
void PrintTo(const BooksCase& c, std::ostream* os) { *os << c.what; }

constexpr float kStep = 0.1f; // s

int16_t surroundings(const BooksCase& c) {
  int16_t st = set(ENG(SET_TAM), c.air.temperature);
  if (st == 1) st = set(ENG(SET_BHT), c.air.temperature);
  if (st == 1) st = set(ENG(SET_RAM), c.air.humidity);
  if (st == 1) st = set(ENG(SET_VAM), c.air.velocity);
  if (st == 1) st = set(ENG(SET_VFA), c.air.radiation ? 1.0f : 0.0f);
  if (st == 1) st = set(ENG(SET_GWFLOW), c.groundWater);
  if (st == 1) st = set(ENG(SET_GSK), 25);
  if (st == 1 && c.type <= -11 && c.type >= -30) st = setLoopSlot(c.type, c.air.temperature);
  return st;
}

class FaceBooks : public ::testing::TestWithParam<BooksCase> {};

// One sub-step from a start, a plain explicit step: each element moves by its sums,
// so the enthalpy it loses is the heat its faces took at its start temperature, less
// the heat of the water it gained or lost over the temperature change of the step
// (that water is counted at the new temperature). The water the books hold is what
// the elements lost less what the films gained, to the round-off of the weight.
TEST_P(FaceBooks, HoldWhatTheProductLost) {
  const BooksCase& c = GetParam();
  ModelData m;
  m.tag = c.tag;
  for (std::size_t i = 0; i < c.components.size(); ++i) {
    ComponentData comp = c.components[i];
    comp.number = int16_t(i + 1);
    comp.code = int16_t(101 + i);
    m.components.push_back(comp);
    m.addElement(int16_t(i + 1), 1.0f, comp.code);
    m.connections.push_back({int16_t(i + 1), c.type, 1.0f, 0.5f, 0.0f});
  }
  ASSERT_EQ(loadModel(m), 1);
  ASSERT_EQ(surroundings(c), 1);
  // A film that stood on element 1's face from before the start.
  engine::Model& model = engine::model();
  engine::Connections& cn = model.con;
  for (int i = engine::kConnections; i > engine::kConnections - cn.ncon_bnd; --i) {
    if (cn.ele[i] == 1) cn.w2[i] = c.film;
  }
  model.ele.bx_w2[1] = c.film;
  ASSERT_EQ(advance(0, kStep), 1);
  ASSERT_EQ(advance(kStep, kStep), 1);
  ASSERT_EQ(model.tv.dt_sub, double(kStep)) << "one sub-step";

  const double film = model.ele.bx_w2[1];
  switch (c.expect) {
    case Film::None: EXPECT_EQ(film, 0.0); break;
    case Film::Forms: EXPECT_GT(film, 0.0); break;
    case Film::Stays: EXPECT_GT(film, 0.0); break;
    case Film::Gone: EXPECT_EQ(film, 0.0); break;
  }

  const engine::Totals& tot = model.tot;
  const engine::TimeValues& tv = model.tv;
  const double lost = tot.wgt0 - tot.wgt - (tv.w2_sum - c.film);
  EXPECT_NEAR(tv.w_sum, lost, 1e-13 * tot.wgt0) << "water (kg)";

  double carried = 0.0; // the heat of the water moved, over the step's change
  for (std::size_t i = 1; i <= c.components.size(); ++i) {
    carried += engine::kCpWater * model.ele.wgain[i] * (model.ele.t[i] - model.ele.t_prev[i]);
  }
  EXPECT_NE(tv.q_sum, 0.0);
  EXPECT_NEAR(tv.q_sum - carried, tot.enth0 - tot.enth,
              1e-12 * (std::fabs(tot.enth0) + std::fabs(tv.q_sum)))
      << "heat (J)";
}

const char* const kCooling = "KORKEL 3.20 ZQR";
const char* const kDrying = "RIMVAS 1.0";

std::string caseName(const ::testing::TestParamInfo<BooksCase>& p) {
  std::string name;
  for (const char* c = p.param.what; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    if (*c == ' ') name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfFace, FaceBooks,
    ::testing::Values(
        BooksCase{"dry hygroscopic surface in dry air",
                  kCooling,
                  {porous(0.12f, 0.5f, 20)},
                  -1,
                  kDryRoom,
                  0,
                  Film::None},
        BooksCase{"condensate forms on a cold hygroscopic surface",
                  kCooling,
                  {porous(0.06f, 0.5f, 5)},
                  -1,
                  kWarmAndHumid,
                  0,
                  Film::Forms},
        BooksCase{"a film stays on a hygroscopic surface while it evaporates",
                  kCooling,
                  {porous(0.12f, 0.5f, 20)},
                  -1,
                  kRoom,
                  1e-6f,
                  Film::Stays},
        BooksCase{"a film on a hot hygroscopic surface dries up within the sub-step",
                  kCooling,
                  {porous(0.12f, 0.5f, 90)},
                  -1,
                  kBlastFreezer,
                  1e-9f,
                  Film::Gone},
        BooksCase{"free water evaporates from a warm liquid surface",
                  kCooling,
                  {porous(2.0f, 0.5f, 60)},
                  -1,
                  kCold,
                  0,
                  Film::None},
        BooksCase{"a liquid surface takes up the film standing on it",
                  kCooling,
                  {porous(2.0f, 0.5f, 20)},
                  -1,
                  kRoom,
                  1e-6f,
                  Film::Gone},
        BooksCase{"warm humid air condenses on a cold liquid surface",
                  kCooling,
                  {porous(2.0f, 0.5f, 2)},
                  -1,
                  kWarmAndHumid,
                  0,
                  Film::None},
        BooksCase{"a face of a tenth of the evaporation behind a resistance",
                  kCooling,
                  {porous(2.0f, 0.5f, 60)},
                  -6,
                  kCold,
                  0,
                  Film::None},
        BooksCase{"drying surface at its boiling point",
                  kDrying,
                  {porous(1.5f, 0.3f, 20)},
                  -1,
                  kHotAndDry,
                  0,
                  Film::None},
        BooksCase{"drying surface below its wet limit",
                  kDrying,
                  {porous(0.25f, 0.1f, 20)},
                  -1,
                  kHotAndDry,
                  0,
                  Film::None},
        BooksCase{"vapour-tight surface", kCooling, {vapourTight(80)}, -1, kRoom, 0, Film::None},
        BooksCase{"group faces at their common temperature, with radiation",
                  kCooling,
                  {vapourTight(80), vapourTight(10)},
                  -3,
                  kRoom,
                  0,
                  Film::None},
        BooksCase{"soil face on the ground loop",
                  kSoilTag,
                  {porous(0.12f, 0.5f, 15)},
                  -11,
                  kGround,
                  0,
                  Film::None},
        BooksCase{"ground water flowing in",
                  kSoilTag,
                  {porous(0.12f, 0.5f, 15)},
                  -31,
                  kGround,
                  0,
                  Film::None,
                  1e4f},
        BooksCase{"ground water flowing out",
                  kSoilTag,
                  {porous(0.12f, 0.5f, 15)},
                  -32,
                  kGround,
                  0,
                  Film::None,
                  1e4f},
        BooksCase{"ground water flowing in at the air's temperature, a hygroscopic surface",
                  kSoilTag,
                  {porous(0.12f, 0.5f, 15)},
                  -33,
                  kGround,
                  0,
                  Film::None,
                  1e4f},
        BooksCase{"ground water flowing out, a liquid surface",
                  kSoilTag,
                  {porous(2.0f, 0.5f, 15)},
                  -34,
                  kGround,
                  0,
                  Film::None,
                  1e4f},
        BooksCase{"ground water flowing in, a vapour-tight surface",
                  kSoilTag,
                  {vapourTight(15)},
                  -33,
                  kGround,
                  0,
                  Film::None,
                  1e4f}),
    caseName);

} // namespace
} // namespace caldon::test
