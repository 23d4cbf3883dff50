#include "tests/report/section_fixtures.h"

#include "model/edition.h"
#include "model/helpers.h"

namespace caldon::testing {

void UseEntryNameTexts(AppState &state) {
  LanguageTables &t = state.Program.Lang;
  auto fill = [](TextTable &table, int count, const char *prefix) {
    table.Reset(count);
    for (int n = 1; n <= count; ++n) table.Set(n, prefix + std::to_string(n));
  };
  fill(t.Label, 189, "L");
  fill(t.Button, 45, "B");
  fill(t.Caption, 25, "C");
  fill(t.Message, 86, "M");
  t.Label.Set(142, "L142 extra");
  t.Button.Set(29, "B29...");
}

namespace {

void Product(AppState &state) {
  Documents &d = state.Doc;
  d.Project.Name = "Proef.kel";
  d.Project.Description = "Een proef";
  d.Project.Editor = "Jan";
  d.Project.Date = "1 maart 2025";
  d.Project.Remarks = "Geen";
  d.Project.ProductName = "blok.pdx";
  d.Project.ProcesName = "koel.prx";
  d.Project.SettingsName = "snel.cax";
  d.Project.ReportName = "Proef.rtf";
  d.Product.ProdName = "Blok";
  d.Product.ProdDescript = "Blok van acht";
  d.Product.BaseGeometrie = "Balk";
  d.Product.NrElements = 8;
  d.Product.NrLayers = 2;
  d.Product.ActiveLayerNr = 2;
  d.Product.Xlen = 400;
  d.Product.Ylen = 200;
  d.Product.Zlen = 150;
  state.Mesh.TotalMass = 250;
  state.Mesh.TotalVolume = 30;
  d.MonT[1] = 3;
  d.MonTn[1] = "Kern";
  d.MonT[2] = 5;
  d.MonTn[2] = "Hoek";
  d.MonX[1] = 3;
  d.MonXn[1] = "Kern X";
  CalcSettingsRec &cs = d.CalcSettings;
  cs.Stepsize = 0;
  cs.OutputFrequency = 10;
  cs.Animation = 1;
  cs.StopCriteria = true;
  cs.Criter = {0, 1, 2, 2};
  cs.CritVal = 0.5f;
}

void CoolingPhases(AppState &state, bool soil) {
  ProcessState &p = state.Doc.Process;
  p.nFasen = 2;
  p.ProcesStart = -30;
  p.ProcesDescript = "Koelen en bewaren";
  for (int i = 0; i < 2; ++i) {
    FaseRec f;
    f.ProcName = i == 0 ? "Voorkoelen" : "Bewaren";
    f.Time = i == 0 ? 10 : 20.5f;
    f.TempS = i == 0 ? 20 : 2;
    f.TempE = 2;
    f.Vocht = 85;
    f.Afstand = 0.1f;
    f.Snelheid = i == 0 ? 2 : 0.5f;
    f.Medium = 0;
    f.WO_coef = 0;
    f.SO_coef = 1;
    f.Zicht = 0.9f;
    p.Fases[static_cast<std::size_t>(i)] = f;
    if (soil) {
      SoilFaseRec s;
      static_cast<FaseRec &>(s) = f;
      s.Straling = 1;
      s.Grondwater = i;
      s.K_waarde = -1.5f;
      p.SoilFases[static_cast<std::size_t>(i)] = s;
    }
  }
}

void JarPhases(AppState &state, std::int16_t type) {
  Documents &d = state.Doc;
  ProcessState &p = d.Process;
  p.nFasen = 2;
  p.ProcesStart = 0;
  p.ProcesDescript = "Steriliseren";
  p.JarFases[0].ProcName = "Opwarmen";
  p.JarFases[0].Time = 10;
  p.JarFases[0].TempS = 60;
  p.JarFases[0].TempE = 121;
  p.JarFases[0].DrukS = 1;
  p.JarFases[0].DrukE = 2.1f;
  p.JarFases[0].Medium = "S";
  p.JarFases[1].ProcName = "Steriliseren lang genoeg";
  p.JarFases[1].Time = 20;
  p.JarFases[1].TempS = 121;
  p.JarFases[1].TempE = 121;
  p.JarFases[1].DrukS = 2.1f;
  p.JarFases[1].DrukE = 2.1f;
  p.JarFases[1].Medium = "S";
  JarInfoRec &j = p.JarInfo;
  j.TempF0 = 121.1f;
  j.ZF0 = 10;
  j.Vlucht = 1;
  j.Afstand = 0.1f;
  j.WOsproei = 500;
  j.WOwater = 800;
  j.Pres1 = 2.5f;
  j.Pres2 = 1.5f;
  j.TijdSteri = 25;
  j.ProcesType = type;
  d.Tkop = 60;
  d.Pkop = 0.4f;
  d.Vkop = 8;
  d.VulTemp = 85;
  d.PotTemp = 60;
  if (type == 3) {
    j.TrackSense = "meting.txt";
    p.nTrackScans = 3;
    p.TrackScans.resize(4);
    const float temps[] = {20, 80.25f, 121.15f};
    for (int i = 0; i < 3; ++i) {
      TrackScanRec &t = p.TrackScans[static_cast<std::size_t>(i)];
      t.FaseNr = static_cast<std::int16_t>(i < 2 ? 1 : 2);
      t.FaseName = i < 2 ? "Opwarmen" : "Steriliseren lang genoeg";
      t.DateText = "01/03/2025";
      t.TimeText = "10:0" + std::to_string(i) + ":00";
      t.Medium = "S";
      t.TimeMin = static_cast<float>(i) * 0.5f;
      t.Temp = temps[i];
      t.Pres = 1.0005f + static_cast<float>(i);
    }
    p.TrackScans[3].FaseName = "never shown";
  }
}

// Three outputs at 0, 10 and 20 minutes (a fourth row that is never shown).
void Results(AppState &state, bool jar) {
  RunResults &r = state.Results;
  const std::size_t rows = 4;
  r.NrOutputs = 3;
  r.NrResults = 3;
  r.ResTime = {0, 10, 20, 99};
  r.ResTemp.assign(rows, StatRec{});
  r.ResWater.assign(rows, StatRec{});
  r.ResIce.assign(rows, StatRec{});
  r.ResF0.assign(rows, StatRec{});
  r.ResEnergy.assign(rows, BalanceRec{});
  r.ResMass.assign(rows, BalanceRec{});
  r.ResSurface.assign(rows, SurfaceRec{});
  r.ResPressure.assign(rows, PressureRec{});
  r.ResMonT.assign(rows, MonValuesRec{});
  r.ResMonX.assign(rows, MonValuesRec{});
  for (std::size_t k = 0; k < rows; ++k) {
    const float f = static_cast<float>(k);
    r.ResTemp[k] = {20 - 5 * f, 10 - 5 * f, 15.125f - 5 * f, static_cast<std::int16_t>(k), 7};
    r.ResWater[k] = {3.5f, 3.25f - 0.25f * f, 3.4f, 1, 0};
    r.ResIce[k] = {0.5f * f, 0, 0.125f * f, static_cast<std::int16_t>(2 * k), 0};
    r.ResF0[k] = {2 * f * f, f * f, 3 * f, 4, static_cast<std::int16_t>(k)};
    r.ResEnergy[k] = {12.5f * f, 12 * f, -0.5f * f, 0};
    r.ResMass[k] = {0.75f * f, 0.7f * f, 0.125f, 0.05f * f};
    r.ResSurface[k] = {25.5f + f, 15 - 4 * f, 2, 1.25f * f, static_cast<std::int16_t>(6 - k)};
    r.ResPressure[k].Pkop = 0.4f + 0.5f * f;
    r.ResPressure[k].Ptoren = 1 + 0.55f * f;
    r.ResPressure[k].dP = r.ResPressure[k].Ptoren - r.ResPressure[k].Pkop;
    for (std::size_t j = 1; j <= 10; ++j) {
      r.ResMonT[k].Val[j] = j <= 2 ? 20 - 6 * f + static_cast<float>(j) : 0;
      r.ResMonX[k].Val[j] = j == 1 ? (jar ? 1.5f * f : 3.2f - 0.01f * f) : 0;
    }
  }
  r.ResTime[3] = 99;
  r.ResTemp[3].Mean = 999;
  if (jar) {
    r.ResFase.assign(3, FaseSummaryRec{});
    r.ResFase[1] = {"Opwarmen", 60, 119.95f, 0, 0, 1.25f, 0.125f, -0.5f, 1234.56f};
    r.ResFase[2] = {"Steriliseren lang genoeg", 105.5f, 121.1f, 6.005f, 3, 0, 0.6f, 0.2f, 99.99f};
  } else {
    r.ResFase.assign(1, FaseSummaryRec{});
  }
}

} // namespace

void MakeSectionProject(AppState &state, const std::string &edition, bool tables) {
  state.Program.Edition = edition;
  UseEntryNameTexts(state);
  Product(state);
  state.Doc.Project.ReportTables = tables;
  const bool jar = EditionOf(edition).hasJarProcess;
  if (edition == kKavkel) {
    state.Doc.CircSym = 90;
    state.Doc.ScaleFactor = 500;
  } else if (edition == kKimrakel) {
    state.Doc.ScaleFactor = -2;
  }
  if (jar)
    JarPhases(state, edition == kMopkel ? 1 : 3);
  else
    CoolingPhases(state, edition == kKimrakel);
  Results(state, jar);
}

ReportContext SectionContext(const AppState &state) {
  ReportContext c;
  c.decimalMark = ',';
  c.dateText = "01-03-2025";
  c.timeText = "10:11:12";
  c.versionMajor = 2;
  c.versionMinor = 3;
  c.versionRevision = 4;
  return c;
}

GeneralResults SectionGeneralResults(const AppState &state) {
  // 250 g at the start, 248.75 g at the end; the soil model gives tonnes, m3 and MJ.
  if (EditionOf(state.Program.Edition).hasSoilModel)
    return MakeGeneralResults(
        {0.00025f, 0.00024875f, 30e-6f, 0.1005f, 0.08025f, 0.00005f, 0.0001875f},
        state.Program.Edition);
  return MakeGeneralResults({0.25f, 0.24875f, 30, 100.5f, 80.25f, 0.05f, 0.1875f},
                            state.Program.Edition);
}

} // namespace caldon::testing
