#include "model/process_file.h"

#include <algorithm>
#include <string>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_fields.h"
#include "model/keyed_file.h"
#include "model/measured_profile.h"
#include "model/phase_cells.h"
#include "model/project_part.h"
#include "model/save_batch.h"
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

const FieldRule &ProcesStartRule() {
  static constexpr FieldRule kRule{{true, 2, -60, 0, false}, " -60 & 0 min"};
  return kRule;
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

bool ReadProcess(AppState &state, std::string_view path, ReplacedBeginTemps *replaced) {
  ReplacedBeginTemps own;
  ReplacedBeginTemps &noted = replaced ? *replaced : own;
  const bool read =
      ReadDataFile(state, path,
                   [&](AppState &s, std::string_view p, const KeyedFileReader &reader) {
                     return ReadProcess(s, p, reader, noted);
                   },
                   {CheckProcessFile});
  if (read && !replaced) SayReplacedBeginTemps(state, own);
  return read;
}

namespace {

// ---- The tables ---------------------------------------------------------------------------------
// The fields of the process, in the order written. The phases repeat their rows with the phase
// number in the key; how many are read and written, and which table, the edition's layout and
// the count in Fasen decide (kept in the reader and writer below).

template <class Rec, class Visit> void HeaderFields(const AppState &state, Rec &pr, Visit &&field) {
  field(KeyedField(kProces, "Fasen"), pr.nFasen);
  field(KeyedField(kProces, "Start").Range(Within(ProcesStartRule())), pr.ProcesStart);
  field(KeyedField(kProces, "Descript").Missing(state.Program.Lang.Label[177]), pr.ProcesDescript);
}

// A phase of the cooling layout, and the first rows of one of the soil layout.
template <class Rec, class Visit> void CoolingPhaseFields(Rec &f, int i, Visit &&field) {
  const FieldRange time = Within(PhaseFieldRule(PhaseField::Time), true);
  const FieldRange temperature = Within(PhaseFieldRule(PhaseField::Temperature), true);
  const FieldRange humidity = Within(PhaseFieldRule(PhaseField::Humidity), true);
  field(KeyedField(kProces, Key("ProcName", i)), f.ProcName);
  field(KeyedField(kProces, Key("Time", i)).Range(time), f.Time);
  field(KeyedField(kProces, Key("TempS", i)).Range(temperature), f.TempS);
  field(KeyedField(kProces, Key("TempE", i)).Range(temperature), f.TempE);
  field(KeyedField(kProces, Key("Vocht", i)).Range(humidity), f.Vocht);
  field(KeyedField(kProces, Key("Afstand", i)), f.Afstand);
  field(KeyedField(kProces, Key("Snelheid", i)), f.Snelheid);
  field(KeyedField(kProces, Key("Medium", i)), f.Medium);
  field(KeyedField(kProces, Key("WO_coef", i)), f.WO_coef);
  field(KeyedField(kProces, Key("SO_coef", i)), f.SO_coef);
  field(KeyedField(kProces, Key("Zicht", i)), f.Zicht);
}

template <class Rec, class Visit> void SoilPhaseFields(Rec &f, int i, Visit &&field) {
  CoolingPhaseFields(f, i, field);
  field(KeyedField(kProces, Key("Straling", i)), f.Straling);
  field(KeyedField(kProces, Key("Grondwater", i)), f.Grondwater);
  field(KeyedField(kProces, Key("K_waarde", i)), f.K_waarde);
}

// The jar settings, written to [SteriInfo] and read from the section that holds them. The four
// values of the templates' dialog are written always but not read from a template (.psx),
// which takes them from that dialog.
template <class Rec, class Visit>
void JarInfoFields(Rec &j, const char *section, bool templateValues, Visit &&field) {
  field(KeyedField(section, "TempF0"), j.TempF0);
  field(KeyedField(section, "ZF0"), j.ZF0);
  field(KeyedField(section, "Vlucht"), j.Vlucht);
  field(KeyedField(section, "Afstand"), j.Afstand);
  field(KeyedField(section, "WOsproei"), j.WOsproei);
  field(KeyedField(section, "WOwater"), j.WOwater);
  field(KeyedField(section, "WOstoom"), j.WOstoom);
  if (templateValues) {
    field(KeyedField(section, "Pres1"), j.Pres1);
    field(KeyedField(section, "Pres2"), j.Pres2);
    field(KeyedField(section, "TijdSteri"), j.TijdSteri);
    field(KeyedField(section, "TijdPast"), j.TijdPast);
  }
  field(KeyedField(section, "TrackSense"), j.TrackSense);
  field(KeyedField(section, "ProcesType").Signed(), j.ProcesType);
}

// A phase of the jar editions; a phase without a medium is one in air.
template <class Rec, class Visit>
void JarPhaseFields(const std::string &air, Rec &f, int i, Visit &&field) {
  const FieldRange time = Within(PhaseFieldRule(PhaseField::Time), true);
  const FieldRange temperature = Within(PhaseFieldRule(PhaseField::Temperature), true);
  const FieldRange pressure = Within(PhaseFieldRule(PhaseField::Pressure), true);
  field(KeyedField(kProces, Key("ProcName", i)), f.ProcName);
  field(KeyedField(kProces, Key("Time", i)).Range(time), f.Time);
  field(KeyedField(kProces, Key("TempS", i)).Range(temperature), f.TempS);
  field(KeyedField(kProces, Key("TempE", i)).Range(temperature), f.TempE);
  field(KeyedField(kProces, Key("Medium", i)).Missing(air), f.Medium);
  field(KeyedField(kProces, Key("DrukS", i)).Range(pressure), f.DrukS);
  field(KeyedField(kProces, Key("DrukE", i)).Range(pressure), f.DrukE);
}

std::string AirMedium(const AppState &state) {
  std::string air = state.Program.Lang.Label[164];
  return air.empty() ? kAirMedium : air;
}

// The phases 1 to nFasen (held to the edition's table) of the edition's layout.
template <class Rec, class Visit> void PhaseFields(const AppState &state, Rec &pr, Visit &&field) {
  const int phases = std::clamp<int>(pr.nFasen, 0, MaxPhases(state.Program.Edition));
  switch (LayoutOf(state.Program.Edition)) {
    case Layout::Cooling:
      for (int i = 1; i <= phases; ++i)
        CoolingPhaseFields(pr.Fases[static_cast<std::size_t>(i - 1)], i, field);
      return;
    case Layout::Soil:
      for (int i = 1; i <= phases; ++i)
        SoilPhaseFields(pr.SoilFases[static_cast<std::size_t>(i - 1)], i, field);
      return;
    case Layout::Jar: {
      const std::string air = AirMedium(state);
      for (int i = 1; i <= phases; ++i)
        JarPhaseFields(air, pr.JarFases[static_cast<std::size_t>(i - 1)], i, field);
      return;
    }
  }
}

} // namespace

bool ReadProcess(AppState &state, std::string_view path, const KeyedFileReader &reader,
                 ReplacedBeginTemps &replaced) {
  ProcessState &pr = state.Doc.Process;
  // A value that cannot be read (no fit, or spelled "nan" or "inf") or that the editor would
  // refuse fails the reading, and the message names the key and the value; the caller puts
  // the loaded records back.
  FieldReader read(state, reader);
  auto fault = [&] {
    ShowFileMessage(state, 48, path, read.Reason());
    return false;
  };
  HeaderFields(state, pr, read);
  if (!read.Ok()) return fault();

  if (LayoutOf(state.Program.Edition) != Layout::Jar) {
    PhaseFields(state, pr, read);
    return read.Ok() || fault();
  }

  JarInfoRec &j = pr.JarInfo;
  JarInfoFields(j, JarInfoSection(reader), !IsProcessTemplate(path), read);
  if (!read.Ok()) return fault();

  // The begin temperatures of the product just read: the jar itself (code 69) takes the jar
  // temperature, every other component the filling temperature. The colour map follows.
  FollowFillingValues(state, &replaced);

  if (j.ProcesType == 3)
    return ReadTrackSenseSection(state, path, reader.Lines(),
                                 reader.Read(kTrackSenseSection, "nTrackScans"));
  PhaseFields(state, pr, read);
  return read.Ok() || fault();
}

// ---- Writing -----------------------------------------------------------------------------------

namespace {

void WriteHeader(const AppState &state, KeyedFileWriter &w) {
  w.RemoveSection(kProces);
  HeaderFields(state, state.Doc.Process, FieldWriter(w));
}

} // namespace

void WriteProcessSections(const AppState &state, KeyedFileWriter &w) {
  const ProcessState &pr = state.Doc.Process;
  const FieldWriter write(w);
  WriteHeader(state, w);
  if (LayoutOf(state.Program.Edition) != Layout::Jar) {
    PhaseFields(state, pr, write);
    return;
  }
  w.RemoveSection(kMopInfo);
  w.RemoveSection(kSteriInfo);
  JarInfoFields(pr.JarInfo, kSteriInfo, true, write);
  if (pr.JarInfo.ProcesType == 3) {
    WriteHeader(state, w);
    WriteTrackSenseSection(state, w);
    return;
  }
  w.RemoveSection(kTrackSenseSection);
  PhaseFields(state, pr, write);
}

std::optional<FieldRefusal> ProcessRefusal(const AppState &state, const ProcessState &process) {
  FieldChecker check;
  HeaderFields(state, process, check);
  if (LayoutOf(state.Program.Edition) == Layout::Jar) {
    JarInfoFields(process.JarInfo, kSteriInfo, true, check);
    // A measured profile keeps its scans in a section of its own, read by hand.
    if (process.JarInfo.ProcesType == 3) return check.Refusal();
  }
  PhaseFields(state, process, check);
  return check.Refusal();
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
