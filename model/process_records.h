#pragma once
// The process: phases with the conditions around the product, one layout per edition group,
// the jar process settings and the measured profile of a logger file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/text_util.h"

namespace caldon {

inline constexpr int kMaxFases = 10;    // cooling, bakery and soil layouts
inline constexpr int kMaxJarFases = 20; // jar layout

// One phase of the cooling and bakery editions.
struct FaseRec {
  FixedText<21> ProcName;
  float Time = 0;     // min
  float TempS = 0;    // degC at the start of the phase
  float TempE = 0;    // degC at the end
  float Vocht = 0;    // % RH
  float Afstand = 0;  // m, for the air-flow coefficient
  float Snelheid = 0; // m/s
  float Medium = 0;   // 0: coefficient from the air flow; otherwise WO_coef applies
  float WO_coef = 0;  // W/m2K
  float SO_coef = 0;  // factor on the evaporation coefficient
  float Zicht = 0;    // radiation factor 0..1
  bool operator==(const FaseRec &) const = default;
};

// One phase of the soil layout: the cooling fields followed by three of its own.
struct SoilFaseRec : FaseRec {
  float Straling = 0;   // factor on the absorbed radiation
  float Grondwater = 0; // ground-water flow
  float K_waarde = 0;   // heat-transfer coefficient of the soil boundaries
};

// One phase of the jar editions.
struct JarFaseRec {
  FixedText<21> ProcName;
  float Time = 0;      // min
  float TempS = 0;     // degC medium temperature at the start
  float TempE = 0;     // degC at the end
  float DrukS = 0;     // bar absolute at the start
  float DrukE = 0;     // bar absolute at the end
  FixedText<6> Medium; // "L"/"A" air, "W" water, "SP" spray, otherwise steam
};

// Process settings of the jar editions.
struct JarInfoRec {
  float TempF0 = 0;   // degC reference temperature of F0
  float ZF0 = 0;      // degC z-value
  float Vlucht = 0;   // m/s air velocity of air phases
  float Afstand = 0;  // m
  float WOsproei = 0; // W/m2K spray phases
  float WOwater = 0;  // W/m2K water phases
  float WOstoom = 0;  // W/m2K steam phases
  float Pres1 = 0;    // bar absolute, sterilisation template
  float Pres2 = 0;
  float TijdSteri = 0;    // min
  float TijdPast = 0;     // min
  std::string TrackSense; // path of the imported logger file
  std::int16_t ProcesType =
      0; // 0 authorised, 1 sterilisation template, 2 belt pasteuriser, 3 measured
};

// What the open-process dialog of the jar editions gives on OK: how the process is begun and
// the values of its template or logger file.
struct JarProcessChoice {
  std::int16_t ProcesType =
      0;               // 0 authorised, 1 sterilisation template, 2 belt pasteuriser, 3 measured
  float TijdSteri = 0; // min
  float TijdPast = 0;  // min
  float Pres1 = 0;     // bar absolute
  float Pres2 = 0;
  std::int16_t ScanFrom = 1; // window of scan numbers to import
  std::int16_t ScanTo = 1000;
};

// One scan of a measured profile.
struct TrackScanRec {
  std::int16_t FaseNr = 0; // 1..14; 0 until phases are assigned
  std::string FaseName;
  std::string DateText; // as the logger wrote it, "." replaced by "/"
  std::string TimeText;
  std::string Medium;
  float TimeMin = 0; // minutes since the first scan
  float Temp = 0;    // degC
  float Pres = 0;    // bar
  bool operator==(const TrackScanRec &) const = default;
};

// The process header, phase tables, jar settings and measured profile.
struct ProcessState {
  std::int16_t nFasen = 0;
  std::int16_t ProcesStart = 0; // min, -60..0
  std::string ProcesDescript;
  std::array<FaseRec, kMaxFases> Fases{};
  std::array<SoilFaseRec, kMaxFases> SoilFases{};
  std::array<JarFaseRec, kMaxJarFases> JarFases{};
  JarInfoRec JarInfo;
  std::vector<TrackScanRec> TrackScans; // entries 0..nTrackScans (the last one is never stored)
  std::int16_t nTrackScans = 0;
  std::int16_t ScanFrom = 1; // window of scan numbers to import, 1..5000
  std::int16_t ScanTo = 1000;
};

} // namespace caldon
