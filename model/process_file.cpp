#include "model/process_file.h"

#include <algorithm>
#include <string>

#include "model/app_state.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_file.h"
#include "model/measured_profile.h"
#include "model/phase_cells.h"
#include "model/process_edit.h"
#include "model/project_file.h"
#include "model/text_util.h"

namespace caldon {

namespace {
constexpr const char *kProces = "Proces";
constexpr const char *kSteriInfo = "SteriInfo";
constexpr const char *kMopInfo = "MopInfo";
constexpr const char *kAirMedium = "Lucht"; // the medium of a jar phase without one

enum class Layout { Cooling, Soil, Jar };
Layout LayoutOf(std::string_view edition) {
  switch (EditionOf(edition).phaseTable) {
    case PhaseTableKind::Jar: return Layout::Jar;
    case PhaseTableKind::Cooling: return Layout::Cooling;
    default: return Layout::Soil;
  }
}

std::string Key(const char *name, int i) { return std::string(name) + std::to_string(i); }
} // namespace

int MaxPhases(std::string_view edition) {
  return LayoutOf(edition) == Layout::Jar ? kMaxJarFases : kMaxFases;
}

bool IsProcessTemplate(std::string_view path) {
  return path.size() >= 3 && ToUpperAscii(path.substr(path.size() - 3)) == "PSX";
}

// ---- Checks ----------------------------------------------------------------------------------

namespace {
// The section that holds the jar settings: [MopInfo] of an older file when it has TempF0.
const char *JarInfoSection(const KeyedFileReader &reader) {
  return reader.Read(kMopInfo, "TempF0") != "leeg" ? kMopInfo : kSteriInfo;
}
} // namespace

std::optional<std::string> CheckProcessFile(const AppState &state, const KeyedFileReader &reader) {
  std::int16_t phases = 0;
  const std::string fasen = reader.Read(kProces, "Fasen");
  const int max = MaxPhases(state.Program.Edition);
  if (!ReadInt16(fasen, phases) || phases < 0 || phases > max)
    return CountRangeReason(state, "Het aantal fasen", "The number of phases",
                            ReadInt16(fasen, phases) ? std::to_string(phases) : QuotedValue(fasen),
                            max);
  if (EditionOf(state.Program.Edition).importsMeasuredProfile) {
    std::int16_t type = 0;
    if (ToInt16(LeadingNumber(reader.Read(JarInfoSection(reader), "ProcesType")), type) &&
        type == 3) {
      const double scans =
          RoundHalfEven(LeadingNumber(reader.Read(kTrackSenseSection, "nTrackScans")));
      if (!(scans >= 0 && scans <= kMaxTrackScans))
        return CountRangeReason(state, "Het aantal metingen", "The number of scans",
                                SingleToText(static_cast<float>(scans)), kMaxTrackScans);
    }
  }
  return std::nullopt;
}

// ---- Reading -----------------------------------------------------------------------------------

bool ReadProcess(AppState &state, std::string_view path) {
  return ReadDataFile(state, path, ReadProcess, {CheckProcessFile});
}

bool ReadProcess(AppState &state, std::string_view path, const KeyedFileReader &reader) {
  ProcessState &pr = state.Doc.Process;
  auto text = [&](const char *section, const std::string &key) {
    return reader.Read(section, key);
  };
  // A value that cannot be read (no fit, or spelled "nan" or "inf") or that the editor would
  // refuse fails the reading, and the message names the key and the value; the caller puts
  // the loaded records back.
  bool ok = true;
  std::string reason;
  auto refuse = [&](std::string why) {
    ok = false;
    reason = std::move(why);
  };
  // A field with a rule: a phase never filled in holds 0, which the rule may not allow but the
  // program itself writes.
  auto number = [&](const char *section, const std::string &key, float &field,
                    const FieldRule *rule = nullptr) {
    if (!ok) return;
    const std::string value = text(section, key);
    if (!ReadSingle(value, field))
      refuse(UnusableValueReason(state, key, value));
    else if (rule && field != 0 && !InRuleRange(field, rule->rule))
      refuse(OutOfRangeReason(state, key, value, rule->range));
  };
  auto integer = [&](const char *section, const std::string &key, std::int16_t &field,
                     const FieldRule *rule = nullptr) {
    if (!ok) return false;
    const std::string value = text(section, key);
    if (!ReadInt16(value, field))
      refuse(UnusableValueReason(state, key, value));
    else if (rule && !InRuleRange(field, rule->rule))
      refuse(OutOfRangeReason(state, key, value, rule->range));
    return ok;
  };
  auto fault = [&] {
    ShowFileMessage(state, 48, path, reason);
    return false;
  };
  const FieldRule *time = &PhaseFieldRule(PhaseField::Time);
  const FieldRule *temperature = &PhaseFieldRule(PhaseField::Temperature);
  const FieldRule *humidity = &PhaseFieldRule(PhaseField::Humidity);
  const FieldRule *pressure = &PhaseFieldRule(PhaseField::Pressure);

  if (!integer(kProces, "Fasen", pr.nFasen) ||
      !integer(kProces, "Start", pr.ProcesStart, &ProcesStartRule()))
    return fault();
  pr.ProcesDescript = reader.Read(kProces, "Descript", state.Program.Lang.Label[177]);
  const int phases = std::clamp<int>(pr.nFasen, 0, MaxPhases(state.Program.Edition));

  auto readCooling = [&](FaseRec &f, int i) {
    f.ProcName = text(kProces, Key("ProcName", i));
    number(kProces, Key("Time", i), f.Time, time);
    number(kProces, Key("TempS", i), f.TempS, temperature);
    number(kProces, Key("TempE", i), f.TempE, temperature);
    number(kProces, Key("Vocht", i), f.Vocht, humidity);
    number(kProces, Key("Afstand", i), f.Afstand);
    number(kProces, Key("Snelheid", i), f.Snelheid);
    number(kProces, Key("Medium", i), f.Medium);
    number(kProces, Key("WO_coef", i), f.WO_coef);
    number(kProces, Key("SO_coef", i), f.SO_coef);
    number(kProces, Key("Zicht", i), f.Zicht);
  };

  switch (LayoutOf(state.Program.Edition)) {
    case Layout::Cooling:
      for (int i = 1; i <= phases; ++i) readCooling(pr.Fases[static_cast<std::size_t>(i - 1)], i);
      return ok || fault();
    case Layout::Soil:
      for (int i = 1; i <= phases; ++i) {
        SoilFaseRec &f = pr.SoilFases[static_cast<std::size_t>(i - 1)];
        readCooling(f, i);
        number(kProces, Key("Straling", i), f.Straling);
        number(kProces, Key("Grondwater", i), f.Grondwater);
        number(kProces, Key("K_waarde", i), f.K_waarde);
      }
      return ok || fault();
    case Layout::Jar: break;
  }

  JarInfoRec &j = pr.JarInfo;
  const char *info = JarInfoSection(reader);
  number(info, "TempF0", j.TempF0);
  number(info, "ZF0", j.ZF0);
  number(info, "Vlucht", j.Vlucht);
  number(info, "Afstand", j.Afstand);
  number(info, "WOsproei", j.WOsproei);
  number(info, "WOwater", j.WOwater);
  number(info, "WOstoom", j.WOstoom);
  if (!IsProcessTemplate(path)) {
    number(info, "Pres1", j.Pres1);
    number(info, "Pres2", j.Pres2);
    number(info, "TijdSteri", j.TijdSteri);
    number(info, "TijdPast", j.TijdPast);
  }
  j.TrackSense = text(info, "TrackSense");
  if (!integer(info, "ProcesType", j.ProcesType)) return fault();

  // The begin temperatures of the product just read: the jar itself (code 69) takes the jar
  // temperature, every other component the filling temperature.
  const int components = std::clamp<int>(state.Doc.NComponents, 0, kMaxComponents);
  for (int i = 1; i <= components; ++i) {
    auto &cache = state.Doc.ComponentProps[static_cast<std::size_t>(i)];
    const float t = cache.Code == 69 ? state.Doc.PotTemp : state.Doc.VulTemp;
    cache.BEGINTEMP = t;
    state.Doc.Product.Component[static_cast<std::size_t>(i)].BeginTemp = t;
  }

  if (j.ProcesType == 3)
    return ReadTrackSenseSection(state, path, reader.Lines(),
                                 reader.Read(kTrackSenseSection, "nTrackScans"));
  std::string air = state.Program.Lang.Label[164];
  if (air.empty()) air = kAirMedium;
  for (int i = 1; i <= phases; ++i) {
    JarFaseRec &f = pr.JarFases[static_cast<std::size_t>(i - 1)];
    f.ProcName = text(kProces, Key("ProcName", i));
    number(kProces, Key("Time", i), f.Time, time);
    number(kProces, Key("TempS", i), f.TempS, temperature);
    number(kProces, Key("TempE", i), f.TempE, temperature);
    f.Medium = reader.Read(kProces, Key("Medium", i), air);
    number(kProces, Key("DrukS", i), f.DrukS, pressure);
    number(kProces, Key("DrukE", i), f.DrukE, pressure);
  }
  return ok || fault();
}

// ---- Writing -----------------------------------------------------------------------------------

namespace {

void WriteHeader(const AppState &state, KeyedFileWriter &w) {
  const ProcessState &pr = state.Doc.Process;
  w.RemoveSection(kProces);
  w.Write(kProces, "Fasen", std::to_string(pr.nFasen));
  w.Write(kProces, "Start", std::to_string(pr.ProcesStart));
  w.Write(kProces, "Descript", pr.ProcesDescript);
}

void WriteCooling(KeyedFileWriter &w, const FaseRec &f, int i) {
  w.Write(kProces, Key("ProcName", i), f.ProcName.str());
  w.Write(kProces, Key("Time", i), SingleToText(f.Time));
  w.Write(kProces, Key("TempS", i), SingleToText(f.TempS));
  w.Write(kProces, Key("TempE", i), SingleToText(f.TempE));
  w.Write(kProces, Key("Vocht", i), SingleToText(f.Vocht));
  w.Write(kProces, Key("Afstand", i), SingleToText(f.Afstand));
  w.Write(kProces, Key("Snelheid", i), SingleToText(f.Snelheid));
  w.Write(kProces, Key("Medium", i), SingleToText(f.Medium));
  w.Write(kProces, Key("WO_coef", i), SingleToText(f.WO_coef));
  w.Write(kProces, Key("SO_coef", i), SingleToText(f.SO_coef));
  w.Write(kProces, Key("Zicht", i), SingleToText(f.Zicht));
}

} // namespace

void WriteProcessSections(const AppState &state, KeyedFileWriter &w) {
  const ProcessState &pr = state.Doc.Process;
  const int phases = std::clamp<int>(pr.nFasen, 0, MaxPhases(state.Program.Edition));
  WriteHeader(state, w);
  switch (LayoutOf(state.Program.Edition)) {
    case Layout::Cooling:
      for (int i = 1; i <= phases; ++i)
        WriteCooling(w, pr.Fases[static_cast<std::size_t>(i - 1)], i);
      return;
    case Layout::Soil:
      for (int i = 1; i <= phases; ++i) {
        const SoilFaseRec &f = pr.SoilFases[static_cast<std::size_t>(i - 1)];
        WriteCooling(w, f, i);
        w.Write(kProces, Key("Straling", i), SingleToText(f.Straling));
        w.Write(kProces, Key("Grondwater", i), SingleToText(f.Grondwater));
        w.Write(kProces, Key("K_waarde", i), SingleToText(f.K_waarde));
      }
      return;
    case Layout::Jar: break;
  }
  const JarInfoRec &j = pr.JarInfo;
  w.RemoveSection(kMopInfo);
  w.RemoveSection(kSteriInfo);
  w.Write(kSteriInfo, "TempF0", SingleToText(j.TempF0));
  w.Write(kSteriInfo, "ZF0", SingleToText(j.ZF0));
  w.Write(kSteriInfo, "Vlucht", SingleToText(j.Vlucht));
  w.Write(kSteriInfo, "Afstand", SingleToText(j.Afstand));
  w.Write(kSteriInfo, "WOsproei", SingleToText(j.WOsproei));
  w.Write(kSteriInfo, "WOwater", SingleToText(j.WOwater));
  w.Write(kSteriInfo, "WOstoom", SingleToText(j.WOstoom));
  w.Write(kSteriInfo, "Pres1", SingleToText(j.Pres1));
  w.Write(kSteriInfo, "Pres2", SingleToText(j.Pres2));
  w.Write(kSteriInfo, "TijdSteri", SingleToText(j.TijdSteri));
  w.Write(kSteriInfo, "TijdPast", SingleToText(j.TijdPast));
  w.Write(kSteriInfo, "TrackSense", j.TrackSense);
  w.Write(kSteriInfo, "ProcesType", SignedDecimalText(j.ProcesType));
  if (j.ProcesType == 3) {
    WriteHeader(state, w);
    WriteTrackSenseSection(state, w);
    return;
  }
  w.RemoveSection(kTrackSenseSection);
  for (int i = 1; i <= phases; ++i) {
    const JarFaseRec &f = pr.JarFases[static_cast<std::size_t>(i - 1)];
    w.Write(kProces, Key("ProcName", i), f.ProcName.str());
    w.Write(kProces, Key("Time", i), SingleToText(f.Time));
    w.Write(kProces, Key("TempS", i), SingleToText(f.TempS));
    w.Write(kProces, Key("TempE", i), SingleToText(f.TempE));
    w.Write(kProces, Key("Medium", i), f.Medium.str());
    w.Write(kProces, Key("DrukS", i), SingleToText(f.DrukS));
    w.Write(kProces, Key("DrukE", i), SingleToText(f.DrukE));
  }
}

bool WriteProcess(AppState &state, std::string_view path) {
  if (!HaveProjectFile(state)) return false;
  return SaveProjectPart(state, "ProcesName", state.Doc.Project.ProcesName,
                         [&](FileBatch &batch) { WriteProcessSections(state, batch.For(path)); });
}

bool StoreProcess(AppState &state) {
  if (!HaveProjectFile(state)) return false;
  return SaveProjectPart(state, "ProcesName", state.Doc.Project.ProcesName, [&](FileBatch &batch) {
    WriteProcessSections(state, batch.For(state.Paths.ProcesFile));
    WriteProcessSections(state, batch.For(state.Paths.ProjectFile));
  });
}

} // namespace caldon
