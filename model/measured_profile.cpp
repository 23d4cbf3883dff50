#include "model/measured_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/app_state.h"
#include "model/file_common.h"
#include "model/helpers.h"
#include "model/keyed_file.h"
#include "model/paths.h"
#include "model/text_util.h"

namespace caldon {

// ---- Dates and times ---------------------------------------------------------------------------

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

bool IsLeap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool ValidDate(long y, long m, long d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1) return false;
  const int max = kDays[m - 1] + (m == 2 && IsLeap(y) ? 1 : 0);
  return d <= max;
}

// Splits "12/03/2008" into its numbers; false when anything but digits and separators appears.
bool SplitNumbers(std::string_view text, std::string_view separators,
                  std::vector<std::string> &parts) {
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
  if (!SplitNumbers(TrimBlanks(text), "/-.", p) || p.size() != 3) return std::nullopt;
  for (const auto &s : p)
    if (s.size() > 4) return std::nullopt;
  const long a = std::stol(p[0]), b = std::stol(p[1]), c = std::stol(p[2]);
  if (p[0].size() == 4) { // year-month-day
    if (!ValidDate(a, b, c)) return std::nullopt;
    return DaysFromCivil(a, static_cast<unsigned>(b), static_cast<unsigned>(c));
  }
  long year = c;
  if (p[2].size() <= 2)
    year += year < 70 ? 2000 : 1900;
  else if (p[2].size() != 4)
    return std::nullopt;
  if (ValidDate(year, b, a))
    return DaysFromCivil(year, static_cast<unsigned>(b), static_cast<unsigned>(a));
  if (ValidDate(year, a, b))
    return DaysFromCivil(year, static_cast<unsigned>(a), static_cast<unsigned>(b));
  return std::nullopt;
}

std::optional<double> ParseLoggerTime(std::string_view text) {
  std::string t(TrimBlanks(text));
  int pm = -1; // -1 no marker, 0 AM, 1 PM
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
  const auto point = t.find_first_of(".,", colon == std::string::npos ? 0 : colon);
  if (point != std::string::npos && colon != std::string::npos) {
    const std::string frac = t.substr(point + 1);
    if (frac.empty() || !std::all_of(frac.begin(), frac.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c)) != 0;
        }))
      return std::nullopt;
    fraction = LeadingNumber("0." + frac);
    t.erase(point);
  }
  std::vector<std::string> p;
  if (!SplitNumbers(t, ":", p) || p.size() < 2 || p.size() > 3) return std::nullopt;
  for (const auto &s : p)
    if (s.size() > 2) return std::nullopt;
  long h = std::stol(p[0]);
  const long m = std::stol(p[1]);
  const long s = p.size() == 3 ? std::stol(p[2]) : 0;
  if (pm >= 0) {
    if (h < 1 || h > 12) return std::nullopt;
    h = h % 12 + (pm == 1 ? 12 : 0);
  }
  if (h > 23 || m > 59 || s > 59) return std::nullopt;
  return h * 3600.0 + m * 60.0 + s + fraction;
}

// ---- Import -------------------------------------------------------------------------------------

bool ChooseTrackSenseFile(AppState &state) {
  FileDialogRequest request;
  request.title = state.Program.Lang.Button[19] + " TrackSense file";
  request.filter = "Tracksense TXT file(*.txt)|*.txt";
  request.folder = FindNoCase(state.Paths.Datapath, kProcesFolder);
  const std::optional<std::string> chosen = state.Windows.Prompt().OpenFileDialog(request);
  if (!chosen) return false;
  ProcessState &pr = state.Doc.Process;
  pr.JarInfo.TrackSense = *chosen;
  return ImportTrackSenseFile(state, pr.JarInfo.TrackSense, pr.ScanFrom, pr.ScanTo);
}

bool ImportTrackSenseFile(AppState &state, std::string_view path, int first, int last) {
  auto fail = [&](int message) {
    state.Windows.Prompt().ShowMessage(state.Program.Lang.Message[message] + "\r\n" +
                                           std::string(path),
                                       state.Program.Lang.Caption[8], MsgIcon::Critical);
    return false;
  };
  std::vector<std::string> lines;
  if (!FileExists(path) || ReadTextLines(path, lines) != FileStatus::Ok || lines.size() < 4)
    return fail(54);
  ProcessState &pr = state.Doc.Process;
  std::vector<TrackScanRec> &scans = pr.TrackScans;
  scans.assign(2, TrackScanRec{});
  int n = 0;
  bool commaShown = false;
  std::optional<long> day0;
  std::optional<double> second0;
  // The scans taken are entries 0..n-1; one empty spare entry follows them.
  auto finish = [&] {
    if (n > 0) scans.resize(static_cast<std::size_t>(n) + 1);
    pr.nTrackScans = static_cast<std::int16_t>(n);
  };
  auto value = [&](std::string text) {
    if (text.find(',') != std::string::npos) {
      if (!commaShown)
        state.Windows.Prompt().ShowMessage("Alleen punten als decimaal scheidingsteken gebruiken !",
                                           state.Program.Lang.Caption[15], MsgIcon::Information);
      commaShown = true;
      text = CommaToPoint(text);
    }
    return LeadingNumber(text);
  };

  for (std::size_t l = 4; l < lines.size(); ++l) {
    const std::string &line = lines[l];
    if (IsBlank(line)) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
      const auto tab = line.find('\t', start);
      fields.push_back(
          line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (fields.size() < 8) {
      finish();
      return fail(55);
    }
    const double number = LeadingNumber(fields[2]);
    if (number < first || number > last) continue;
    if (n >= kMaxTrackScans) {
      finish();
      return fail(54);
    }
    scans.resize(std::max<std::size_t>(scans.size(), static_cast<std::size_t>(n) + 1));
    TrackScanRec &scan = scans[static_cast<std::size_t>(n)];
    scan = TrackScanRec{};
    scan.DateText = std::string(TrimBlanks(fields[3]));
    std::replace(scan.DateText.begin(), scan.DateText.end(), '.', '/');
    scan.TimeText = std::string(TrimBlanks(fields[4]));
    scan.Temp = static_cast<float>(value(fields[5]));
    scan.Pres = static_cast<float>(value(fields[6]) / 1000.0);
    const std::optional<long> day = ParseLoggerDate(scan.DateText);
    const std::optional<double> second = ParseLoggerTime(scan.TimeText);
    if (day && second) {
      // Minutes count from the first scan with a valid date and time.
      if (!day0) {
        day0 = day;
        second0 = second;
      }
      scan.TimeMin = static_cast<float>(1440.0 * static_cast<double>(*day - *day0) +
                                        (*second - *second0) / 60.0);
    }
    ++n;
  }
  finish();
  return true;
}

// ---- The section [Tracksense] -----------------------------------------------------------------

void WriteTrackSenseSection(const AppState &state, KeyedFileWriter &writer) {
  const ProcessState &pr = state.Doc.Process;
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
  writer.RemoveSection(kTrackSenseSection);
  writer.AppendSection(kTrackSenseSection, lines);
}

bool WriteTrackSenseSection(AppState &state, std::string_view path) {
  KeyedFileWriter writer(state, std::string(path));
  WriteTrackSenseSection(state, writer);
  return writer.Commit();
}

bool ReadTrackSenseSection(AppState &state, std::string_view path,
                           const std::vector<std::string> &lines, std::string_view countText) {
  ProcessState &pr = state.Doc.Process;
  const double count = RoundHalfEven(LeadingNumber(countText));
  if (!(count >= 0 && count <= kMaxTrackScans)) {
    ShowFileMessage(state, 27, path);
    return false;
  }
  const int n = static_cast<int>(count);
  pr.nTrackScans = static_cast<std::int16_t>(n);
  pr.TrackScans.assign(static_cast<std::size_t>(n) + 1, TrackScanRec{});

  std::size_t header = 0;
  while (header < lines.size() && lines[header] != "[Tracksense]") ++header;
  if (header == lines.size()) {
    ShowFileMessage(state, 9, path);
    return false;
  }
  ItemReader items(lines, header + 1);
  auto fault = [&] {
    ShowFileMessage(state, 27, path);
    return false;
  };
  if (!items.Next()) // the nTrackScans line
    return fault();
  for (int i = 0; i < n; ++i) {
    const std::optional<std::string> first = items.Next(); // "Scan<i>= " and the phase
    if (!first) return fault();
    const auto eq = first->find('=');
    if (eq == std::string::npos || eq < 4) return fault();
    if (LeadingNumber(first->substr(4, eq - 4)) != i ||
        !EqualsNoCase(first->substr(0, 4), "Scan")) {
      ShowFileMessage(state, 9, path);
      return false;
    }
    TrackScanRec &s = pr.TrackScans[static_cast<std::size_t>(i)];
    if (!ToInt16(LeadingNumber(first->substr(eq + 1)), s.FaseNr)) return fault();
    const auto name = items.Next();
    const auto temp = items.Next(true);
    const auto medium = items.Next();
    const auto pres = items.Next(true);
    const auto date = items.Next();
    const auto time = items.Next();
    const auto minutes = items.Next(true);
    if (!name || !temp || !medium || !pres || !date || !time || !minutes) return fault();
    s.FaseName = *name;
    s.Temp = static_cast<float>(LeadingNumber(*temp));
    s.Medium = *medium;
    s.Pres = static_cast<float>(LeadingNumber(*pres));
    s.DateText = *date;
    s.TimeText = *time;
    s.TimeMin = static_cast<float>(LeadingNumber(*minutes));
  }
  return true;
}

} // namespace caldon
