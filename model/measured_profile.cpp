/*
 * Reads logger dates and times, imports the scans of a TAB-separated logger file into the
 * process's TrackScans, and writes and reads those scans as the section [Tracksense].
 * ChooseTrackSenseFile asks for a path and hands it to ImportTrackSenseFile, which uses
 * ParseLoggerDate and ParseLoggerTime to give each dated scan its minutes since the first dated
 * scan. Both the import and ReadTrackSenseSection build a local vector of scans and move it into
 * state.Doc.Process only after every line has passed, so a failure leaves nTrackScans and
 * TrackScans as they were. WriteTrackSenseSection turns nTrackScans and the scans into "Scan<i>= "
 * lines that ReadTrackSenseSection expects in that order.
 */
#include "model/measured_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "model/app_state.h"
#include "model/core_texts.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/input_check.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/phase_cells.h"
#include "model/save_batch.h"
#include "model/text_util.h"

namespace caldon {

// ---- Dates and times ---------------------------------------------------------------------------

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  // January and February count as months 11 and 12 of the year before, so a leap day falls at the
  // end of the computed year; for 1970-01-01 y becomes 1969, and the steps below give era 4, yoe
  // 369, doy 306, doe 135080 and 584388 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Subtracting 399 first makes the division round down for negative years, so every year falls in
  // the right 400-year era.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months run from March as 0 to February as 11, and (153 * month + 2) / 5 is the day of the year
  // on which that month starts, so March 1 gives 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  // Adds a day for every fourth year and removes it for every hundredth, within the era's 146097
  // days.
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool ValidDate(long y, long m, long d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before kDays is indexed, so m - 1 stays within 0..11; the year itself is
  // not limited.
  if (m < 1 || m > 12 || d < 1) return false;
  const int max = kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
  return d <= max;
}

// Splits "12/03/2008" into its numbers; false when anything but digits and separators appears.
bool SplitNumbers(std::string_view text, std::string_view separators,
                  std::vector<std::string> &parts) {
  // An empty part gives false: a leading, doubled or trailing separator, and empty text, are all
  // refused, so "12//03" fails.
  parts.clear();
  std::string cur;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      cur += c;
    } else if (separators.find(c) != std::string_view::npos) {
      if (cur.empty()) return false;
      parts.push_back(cur);
      cur.clear();
    } else {
      return false;
    }
  }
  if (cur.empty()) return false;
  parts.push_back(cur);
  return true;
}

} // namespace

std::optional<long> ParseLoggerDate(std::string_view text) {
  std::vector<std::string> p;
  // Exactly three numbers are needed; "12/03" and "1/2/3/4" give nullopt.
  if (!SplitNumbers(TrimBlanks(text), "/-.", p) || p.size() != 3) return std::nullopt;
  // No part longer than four digits reaches std::stol, so the conversion cannot overflow.
  for (const auto &s : p)
    if (s.size() > 4) return std::nullopt;
  const long a = std::stol(p[0]), b = std::stol(p[1]), c = std::stol(p[2]);
  // A four-digit first number means year-month-day, as in "2008-03-12".
  if (p[0].size() == 4) { // year-month-day
    if (!ValidDate(a, b, c)) return std::nullopt;
    return DaysFromCivil(a, static_cast<unsigned>(b), static_cast<unsigned>(c));
  }
  long year = c;
  // A one- or two-digit year is placed in 1970..2069, so "08" gives 2008 and "85" 1985; a
  // three-digit year is refused.
  if (p[2].size() <= 2)
    year += year < 70 ? 2000 : 1900;
  else if (p[2].size() != 4)
    return std::nullopt;
  // The day-first reading is tried first; "03/13/2008" has no month 13, so it falls through to 13
  // March 2008.
  if (ValidDate(year, b, a))
    return DaysFromCivil(year, static_cast<unsigned>(b), static_cast<unsigned>(a));
  if (ValidDate(year, a, b))
    return DaysFromCivil(year, static_cast<unsigned>(a), static_cast<unsigned>(b));
  return std::nullopt;
}

std::optional<double> ParseLoggerTime(std::string_view text) {
  std::string t(TrimBlanks(text));
  int pm = -1; // -1 no marker, 0 AM, 1 PM
  // The marker is found without regard to case and the blanks before it are trimmed, so "1:05 pm"
  // leaves "1:05".
  if (t.size() >= 2) {
    const std::string tail = ToUpperAscii(t.substr(t.size() - 2));
    if (tail == "AM" || tail == "PM") {
      pm = tail == "PM" ? 1 : 0;
      t = std::string(TrimBlanks(std::string_view(t).substr(0, t.size() - 2)));
    }
  }
  // Fraction of a second.
  double fraction = 0;
  const auto colon = t.rfind(':');
  // A decimal point is looked for only after the last colon; text without a colon keeps its point,
  // and SplitNumbers then refuses it.
  const auto point = t.find_first_of(".,", colon == std::string::npos ? 0 : colon);
  if (point != std::string::npos && colon != std::string::npos) {
    const std::string frac = t.substr(point + 1);
    if (frac.empty() || !std::all_of(frac.begin(), frac.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
      return std::nullopt;
    // "12:30:15.250" gives the digits "250" and so the fraction 0.25; the text is cut at the point
    // before the colon parts are split.
    fraction = LeadingNumber("0." + frac);
    t.erase(point);
  }
  std::vector<std::string> p;
  if (!SplitNumbers(t, ":", p) || p.size() < 2 || p.size() > 3) return std::nullopt;
  // Each part holds at most two digits, so no value is negative and none overflows std::stol.
  for (const auto &s : p)
    if (s.size() > 2) return std::nullopt;
  long h = std::stol(p[0]);
  const long m = std::stol(p[1]);
  const long s = p.size() == 3 ? std::stol(p[2]) : 0;
  if (pm >= 0) {
    // With AM or PM the hour must be 1..12; 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    if (h < 1 || h > 12) return std::nullopt;
    h = h % 12 + (pm == 1 ? 12 : 0);
  }
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  // "1:05:30 PM" gives 13 * 3600 + 5 * 60 + 30 = 47130 seconds.
  return h * 3600.0 + m * 60.0 + s + fraction;
}

// ---- Import -------------------------------------------------------------------------------------

bool ChooseTrackSenseFile(AppState &state) {
  FileDialogRequest request;
  request.title = state.Program.Lang.Button[19] + " TrackSense file";
  request.filter = "Tracksense TXT file (*.txt)|*.txt";
  // The start folder is looked up within Datapath without regard to case.
  request.folder = FindNoCase(state.Paths.Datapath, kProcesFolder);
  const std::optional<std::string> chosen = state.Windows.Prompt().OpenFileDialog(request);
  if (!chosen) return false;
  ProcessState &pr = state.Doc.Process;
  if (!ImportTrackSenseFile(state, *chosen, pr.ScanFrom, pr.ScanTo)) return false;
  // The path is stored only after the import succeeded, so a refused file leaves the former path
  // in place.
  pr.JarInfo.TrackSense = *chosen;
  return true;
}

namespace {

// The first `count` TAB-separated fields of a line; fewer when the line has fewer. The rest of
// the line is not split.
std::vector<std::string_view> LeadingFields(std::string_view line, std::size_t count) {
  // Empty fields are kept: "a\t\tb" gives "a", "", "b", and a line without a TAB gives one field.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < count) {
    const auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

std::string TemperatureName(const AppState &state) {
  return Say(state, "Temperatuur", "Temperature");
}
std::string PressureName(const AppState &state) { return Say(state, "Druk", "Pressure"); }

// Why a scan's temperature or pressure is one the scan grid refuses; empty when it is not.
std::string ScanValueFault(const AppState &state, const TrackScanRec &scan) {
  const FieldRule &temperature = PhaseFieldRule(PhaseField::Temperature);
  const FieldRule &pressure = PhaseFieldRule(PhaseField::Pressure);
  // Temperature is checked before pressure, so only the first fault found is named.
  if (!InRuleRange(scan.Temp, temperature.rule))
    return OutOfRangeReason(state, TemperatureName(state), SingleToText(scan.Temp),
                            temperature.range);
  if (!InRuleRange(scan.Pres, pressure.rule))
    return OutOfRangeReason(state, PressureName(state), SingleToText(scan.Pres), pressure.range);
  return std::string();
}

} // namespace

bool ImportTrackSenseFile(AppState &state, std::string_view path, int first, int last) {
  // Every failure shows one message with the path and an optional detail and yields false, so each
  // caller simply returns fail(...).
  auto fail = [&](int message, const std::string &detail = std::string()) {
    std::string text = state.Program.Lang.Message[message] + "\r\n" + std::string(path);
    if (!detail.empty()) text += "\r\n" + detail;
    state.Windows.Prompt().ShowMessage(text, state.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  };
  std::string bytes;
  if (!FileExists(path) || ReadFileBytes(path, bytes) != FileStatus::Ok) {
    return fail(54);
  }
  const std::string text = DecodeFileText(bytes);
  // Only the decoded text is used from here on, so the raw bytes are released early.
  bytes.clear();
  // The lines of the text, one at a time (a line ends at CR LF, a lone CR or a lone LF).
  std::size_t at = 0;
  // Each call yields the next line and moves past its break, so "a\r\nb\rc\n" gives "a", "b", "c";
  // a final break adds no empty line.
  auto nextLine = [&](std::string_view &line) {
    if (at >= text.size()) return false;
    const auto end = text.find_first_of("\r\n", at);
    line = std::string_view(text).substr(at, end == std::string::npos ? text.npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (end != std::string::npos && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    return true;
  };
  std::string_view line;
  for (int header = 0; header < 4; ++header)
    if (!nextLine(line)) return fail(54);

  // The scans are gathered apart: a file that fails leaves the loaded profile as it was.
  std::vector<TrackScanRec> scans;
  // The comma notice is shown at most once per import, and a value with commas is still read after
  // they become points.
  bool commaShown = false;
  std::optional<long> day0;
  std::optional<double> second0;
  std::optional<float> lastTimed; // minutes of the last scan with a date and time
  // The field is divided by scale, so a pressure is read in thousands of the file's unit.
  auto value = [&](std::string_view field, double scale, float &out) {
    std::string t(field);
    if (t.find(',') != std::string::npos) {
      if (!commaShown)
        state.Windows.Prompt().ShowMessage("Alleen punten als decimaal scheidingsteken gebruiken !",
                                           state.Program.Lang.Caption[15], MsgIcon::Information);
      commaShown = true;
      t = CommaToPoint(t);
    }
    if (SpellsNonFinite(t)) return false;
    const double v = LeadingNumber(t) / scale;
    // The negated test also refuses NaN, which no comparison can pass.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(v);
    return true;
  };

  // Numbering starts at 5 because four header lines come first; blank lines are counted too, so
  // the number matches the line in the file.
  for (int number = 5; nextLine(line); ++number) {
    if (line.size() > kMaxLoggerLine) {
      return fail(54, Say(state,
                          "Regel " + std::to_string(number) + " is langer dan " +
                              std::to_string(kMaxLoggerLine) + " tekens.",
                          "Line " + std::to_string(number) + " is longer than " +
                              std::to_string(kMaxLoggerLine) + " characters."));
    }
    if (IsBlank(line)) continue;
    const std::vector<std::string_view> fields = LeadingFields(line, 8);
    if (fields.size() < 8) {
      return fail(55);
    }
    const double scanNumber = LeadingNumber(fields[2]);
    // Scans numbered outside first..last are passed over and take no place in the table.
    if (scanNumber < first || scanNumber > last) continue;
    // The profile's scans and the spare entry after them.
    if (scans.size() > static_cast<std::size_t>(kMaxTrackScans)) {
      return fail(54);
    }
    TrackScanRec scan;
    scan.DateText = std::string(TrimBlanks(fields[3]));
    // Dots become slashes, so "12.03.2008" is stored and parsed as "12/03/2008".
    std::replace(scan.DateText.begin(), scan.DateText.end(), '.', '/');
    scan.TimeText = std::string(TrimBlanks(fields[4]));
    const std::string where = Say(state, "Regel ", "Line ") + std::to_string(number) + ": ";
    if (!value(fields[5], 1.0, scan.Temp))
      return fail(54, where + UnusableValueReason(state, TemperatureName(state), fields[5]));
    if (!value(fields[6], 1000.0, scan.Pres))
      return fail(54, where + UnusableValueReason(state, PressureName(state), fields[6]));
    // The scan grid's rules hold for the logger's values as well.
    if (const std::string why = ScanValueFault(state, scan); !why.empty())
      return fail(54, where + why);
    const std::optional<long> day = ParseLoggerDate(scan.DateText);
    const std::optional<double> second = ParseLoggerTime(scan.TimeText);
    // A scan whose date or time cannot be parsed still enters the table, but keeps its initial
    // TimeMin and is left out of the order check.
    if (day && second) {
      // Minutes count from the first scan with a valid date and time.
      if (!day0) {
        day0 = day;
        second0 = second;
      }
      // With the first dated scan at 10:00:00, a scan at 09:30:00 on the next day gives 1440 * 1 +
      // (34200 - 36000) / 60 = 1410 minutes.
      scan.TimeMin = static_cast<float>(1440.0 * static_cast<double>(*day - *day0) +
                                        (*second - *second0) / 60.0);
      // The scans of a profile follow each other in time.
      if (lastTimed && scan.TimeMin < *lastTimed)
        return fail(54, where + Say(state,
                                    "de tijd " + scan.DateText + " " + scan.TimeText +
                                        " ligt voor die van de scan ervoor.",
                                    "the time " + scan.DateText + " " + scan.TimeText +
                                        " lies before that of the scan before it."));
      lastTimed = scan.TimeMin;
    }
    scans.push_back(std::move(scan));
  }
  // The table holds the scans taken, and the last of them is the spare entry: the profile is
  // the scans before it (two empty entries when no scan was taken).
  ProcessState &pr = state.Doc.Process;
  // Five accepted scans give nTrackScans 4; one scan gives 0 and a second, empty entry from the
  // resize below.
  pr.nTrackScans = static_cast<std::int16_t>(scans.empty() ? 0 : scans.size() - 1);
  scans.resize(std::max<std::size_t>(scans.size(), 2));
  pr.TrackScans = std::move(scans);
  return true;
}

// ---- The section [Tracksense] -----------------------------------------------------------------

void WriteTrackSenseSection(const AppState &state, KeyedFileWriter &writer) {
  const ProcessState &pr = state.Doc.Process;
  // The count is clamped to the table's size and to zero, so the loop never reads past TrackScans.
  const int n = std::clamp<int>(pr.nTrackScans, 0, static_cast<int>(pr.TrackScans.size()));
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(n) + 1);
  lines.push_back("nTrackScans= " + std::to_string(n));
  for (int i = 0; i < n; ++i) {
    const TrackScanRec &s = pr.TrackScans[static_cast<std::size_t>(i)];
    lines.push_back("Scan" + std::to_string(i) + "= " + std::to_string(s.FaseNr) + "," +
                    ListField(s.FaseName) + "," + SingleToText(s.Temp) + "," + ListField(s.Medium) +
                    "," + SingleToText(s.Pres) + "," + ListField(s.DateText) + "," +
                    ListField(s.TimeText) + "," + SingleToText(s.TimeMin));
  }
  // Removing the section first keeps only one [Tracksense] section in the file.
  writer.RemoveSection(kTrackSenseSection);
  writer.AppendSection(kTrackSenseSection, lines);
}

bool WriteTrackSenseSection(AppState &state, std::string_view path) {
  FileBatch batch(state);
  WriteTrackSenseSection(state, batch.For(path));
  // The section reaches the file only through the batch, and its Commit decides the result.
  return batch.Commit();
}

bool ReadTrackSenseSection(AppState &state, std::string_view path,
                           const std::vector<std::string> &lines, std::string_view countText) {
  auto fault = [&](int message, const std::string &reason = std::string()) {
    ShowFileMessage(state, message, path, reason);
    return false;
  };
  // The count is rounded half to even and the negated range test also refuses NaN; "3.5" gives 4.
  const double count = RoundHalfEven(LeadingNumber(countText));
  if (SpellsNonFinite(countText) || !(count >= 0 && count <= kMaxTrackScans))
    return fault(27, CountRangeReason(state, "nTrackScans", "nTrackScans", QuotedValue(countText),
                                      kMaxTrackScans));
  const int n = static_cast<int>(count);

  std::size_t header = 0;
  while (header < lines.size() && lines[header] != "[Tracksense]") ++header;
  if (header == lines.size()) return fault(9);
  ItemReader items(lines, header + 1);
  // Only the presence of the nTrackScans line is checked; the count itself comes from countText.
  if (!items.Next()) // the nTrackScans line
    return fault(27,
                 Say(state, "De regel nTrackScans ontbreekt.", "The line nTrackScans is missing."));
  // The scans are read apart: a section that fails leaves the loaded profile as it was.
  std::vector<TrackScanRec> scans(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const std::string key = "Scan" + std::to_string(i);
    const std::string missing =
        Say(state,
            "Er zijn " + std::to_string(n) + " scans genoemd, maar " + key +
                " ontbreekt of is onvolledig.",
            std::to_string(n) + " scans are named, but " + key + " is missing or incomplete.");
    const std::optional<std::string> first = items.Next(); // "Scan<i>= " and the phase
    if (!first) return fault(27, missing);
    const auto eq = first->find('=');
    // A key shorter than "Scan" before the "=" counts as an incomplete scan.
    if (eq == std::string::npos || eq < 4) return fault(27, missing);
    // The number between "Scan" and "=" must equal i, so a line "Scan2= 1" where Scan1 is expected
    // gives Message(9).
    if (LeadingNumber(first->substr(4, eq - 4)) != i || !EqualsNoCase(first->substr(0, 4), "Scan"))
      return fault(9);
    TrackScanRec &s = scans[static_cast<std::size_t>(i)];
    const std::string phase = first->substr(eq + 1);
    if (!ReadInt16(phase, s.FaseNr)) return fault(27, UnusableValueReason(state, key, phase));
    const auto name = items.Next();
    const auto temp = items.Next(true);
    const auto medium = items.Next();
    const auto pres = items.Next(true);
    const auto date = items.Next();
    const auto time = items.Next();
    const auto minutes = items.Next(true);
    // All seven fields after the phase must be present, or the scan counts as incomplete.
    if (!name || !temp || !medium || !pres || !date || !time || !minutes) return fault(27, missing);
    for (const auto &[item, field] :
         {std::pair{&*temp, &s.Temp}, std::pair{&*pres, &s.Pres}, std::pair{&*minutes, &s.TimeMin}})
      if (!ReadSingle(*item, *field)) return fault(27, UnusableValueReason(state, key, *item));
    if (const std::string why = ScanValueFault(state, s); !why.empty())
      return fault(27, key + ": " + why);
    // The text fields are copied only after every check of the scan has passed.
    s.FaseName = *name;
    s.Medium = *medium;
    s.DateText = *date;
    s.TimeText = *time;
  }
  ProcessState &pr = state.Doc.Process;
  pr.nTrackScans = static_cast<std::int16_t>(n);
  // The loaded scans are replaced only once all n scans have been read.
  pr.TrackScans = std::move(scans);
  return true;
}

} // namespace caldon
