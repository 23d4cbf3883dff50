#pragma once
// The component cache record: one row of the component database, as the product uses it.
#include <cstdint>
#include <string>

namespace caldon {

struct ComponentPropsRec {
  std::int16_t Code = 0;
  std::string SHORTNAME;
  std::string Descript;
  std::int32_t COLOR = 0;
  std::int16_t PATROON = 0;
  float SOORTGEW = 0;    // density of the dry matter, kg/m3
  float WATERGEH = 0;    // water content, kg per kg dry matter
  float POROSITEIT = 0;  // volume fraction not taken by dry matter
  float SOORTWDRST = 0;  // specific heat of the dry matter, J/(kg K)
  float WRMGELDRST = 0;  // thermal conductivity of the dry matter, W/(m K)
  float INITVRPUNT = 0;  // initial freezing point, degC
  float KRWATERGEH = 0;  // critical water content, kg/kg dry matter
  float VVEREFCOEF = 0;  // liquid water transport coefficient
  float THTRNSCOEF = 0;  // moisture flow driven by a temperature difference
  float FACTOR1 = 0;     // factor on the conductivity of liquid water (jar editions)
  float DIFWSTCOEF = 0;  // vapour diffusion resistance factor
  std::string SORPTIE_X; // ten water activities separated by blanks
  float TORTUOSIT = 0;   // factor on the dry matter's share of the conductivity
  std::string SORPTIE_Y; // the ten water contents belonging to SORPTIE_X
  float BEGINTEMP = 0;   // begin temperature, degC
  float RUWHLENGTE = 0;  // surface roughness, m
  float GEBWATGEH = 0;   // bound water, kg/kg dry matter
  float RESERVE1 = 0;    // thermal expansion factor for the jar headspace
  float RESERVE2 = 0;
  float RESERVE3 = 0;

  bool operator==(const ComponentPropsRec &) const = default;
};

} // namespace caldon
