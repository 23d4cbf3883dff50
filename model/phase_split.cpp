/*
 * Splits a measured steriliser profile into 14 phases. CheckTrackProfile and SetTrackFases judge
 * the scans and propose 15 lines as scan indices. SnapTrackLine puts each line the user moves onto
 * a scan's time. CheckTrackLines and then GetTrackFases apply the line times to the scan table.
 * Each function first limits the count to the scans the vector holds, and all scan counting is
 * done in whole intervals read from one pair of scans, so the scans are treated as evenly spaced
 * and in time order.
 */
#include "model/phase_split.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "model/helpers.h"
#include "model/measured_profile.h"

namespace caldon {

namespace {

// Phase 7 is the stretch above the highest temperature minus this band; CheckTrackProfile refuses
// a profile that never climbs this far above its first scan.
constexpr float kSterilisationBand = 10; // K below the highest temperature

// Halves go to the even whole number: 2.5 gives 2, 3.5 gives 4.
int Nearest(double x) { return static_cast<int>(RoundHalfEven(x)); }

float TimeOf(const std::vector<TrackScanRec> &scans, int i) {
  return scans[static_cast<std::size_t>(i)].TimeMin;
}

// The scan interval: the time from scan 2 to scan 3 of the table from `first` on.
float Interval(const std::vector<TrackScanRec> &scans, int first, int count) {
  // The interval is read from scans first+2 and first+3, so four scans from `first` on are needed;
  // with fewer it is 0, which callers take as no interval.
  if (count - first < 4) return 0;
  return TimeOf(scans, first + 3) - TimeOf(scans, first + 2);
}

// The scans the lines keep: first..last of the table.
struct Kept {
  int first = 0;
  int last = -1;
};
// Turns the begin and end line times into scan indices by counting whole intervals from the first
// and last scan. Example: first scan at 0, interval 2, begin line at 5 gives 2.5, rounded to 2, so
// scan 2 is the first kept. With 20 scans, the last at 38 and the end line at 31, 3.5 rounds to 4
// and scan 15 is the last kept. A line outside the scans' time span cuts nothing on its side.
Kept KeptScans(const std::vector<TrackScanRec> &scans, int count,
               const std::vector<float> &lineTimes) {
  Kept k{0, count - 1};
  if (count < 1 || lineTimes.size() < kTrackLines) return k;
  const float begin = lineTimes.front();
  const float end = lineTimes[kTrackLines - 1];
  if (begin > TimeOf(scans, 0)) {
    const float dt = Interval(scans, 0, count);
    if (dt > 0) k.first = std::clamp(Nearest((begin - TimeOf(scans, 0)) / dt), 0, count - 1);
  }
  if (end < TimeOf(scans, count - 1)) {
    // The interval is read from the first kept scan on; when fewer than four scans remain from
    // there it is 0 and nothing is cut at the end.
    const float dt = Interval(scans, k.first, count);
    if (dt > 0)
      k.last =
          std::clamp(count - 1 - Nearest((TimeOf(scans, count - 1) - end) / dt), -1, count - 1);
  }
  return k;
}

bool Dutch(int language) { return language <= 1; }

} // namespace

TrackPhaseTable InitPhaseTable() {
  struct Row {
    const char *name;
    const char *medium;
    float fraction;
  };
  static constexpr Row kRows[kTrackPhases] = {
      {"Luchtbeen/Voorloop", "Lucht", 0},   {"Opwarmbeen1", "Sproei", 0.075f},
      {"Opwarmbeen1", "Water", 0.21f},      {"Opwarmbeen2op", "Sproei", 0.25f},
      {"Opwarmbeen2neer", "Lucht", 0.063f}, {"Opwarmbeen2neer", "Water", 0.24f},
      {"Sterilisatiesectie", "Sproei", 1},  {"Koelbeen1op", "Water", 0.2f},
      {"Koelbeen1op", "Sproei", 0.08f},     {"Koelbeen1neer", "Sproei", 0.26f},
      {"Koelbeen2op", "Water", 0.19f},      {"VerbKoelsectie", "Sproei", 0.1f},
      {"Koelsectie", "Sproei", 1.378f},     {"RetourUitvoer", "Lucht", 0}};
  TrackPhaseTable t;
  for (int k = 1; k <= kTrackPhases; ++k) {
    const Row &r = kRows[k - 1];
    t.name[static_cast<std::size_t>(k)] = r.name;
    t.medium[static_cast<std::size_t>(k)] = r.medium;
    t.fraction[static_cast<std::size_t>(k)] = r.fraction;
  }
  return t;
}

SplitProblem CheckTrackProfile(const std::vector<TrackScanRec> &scans, int count) {
  count = std::min<int>(count, static_cast<int>(scans.size()));
  if (count < 4) return SplitProblem::TooFewScans;
  // The negated comparison refuses a NaN interval as well as a zero or negative one.
  if (!(Interval(scans, 0, count) > 0)) return SplitProblem::NoInterval;
  float tmax = scans[0].Temp;
  for (int i = 1; i < count; ++i) tmax = std::max(tmax, scans[static_cast<std::size_t>(i)].Temp);
  if (tmax - scans[0].Temp < kSterilisationBand) return SplitProblem::NoRise;
  return SplitProblem::None;
}

std::string SplitProblemText(SplitProblem problem, int language) {
  const bool nl = Dutch(language);
  switch (problem) {
    case SplitProblem::None: return {};
    case SplitProblem::TooFewScans:
      return nl ? "Het meetprofiel heeft minder dan vier metingen; het kan niet in fasen worden "
                  "verdeeld."
                : "The measured profile has fewer than four scans; it cannot be split into "
                  "phases.";
    case SplitProblem::NoInterval:
      return nl ? "De derde en vierde meting hebben dezelfde tijd: de meetinterval is onbekend."
                : "The third and fourth scan have the same time: the scan interval is unknown.";
    case SplitProblem::NoRise:
      return nl ? "De temperatuur stijgt nergens 10 graden boven de eerste meting: er is geen "
                  "sterilisatiesectie te vinden."
                : "The temperature never rises 10 degrees above the first scan: there is no "
                  "sterilisation section to find.";
  }
  return {};
}

std::array<int, kTrackLines> SetTrackFases(const std::vector<TrackScanRec> &scans, int count) {
  std::array<int, kTrackLines> line{};
  count = std::min<int>(count, static_cast<int>(scans.size()));
  if (count < 1) return line;
  const TrackPhaseTable table = InitPhaseTable();
  const float dt = Interval(scans, 0, count);
  float tmax = scans[0].Temp;
  for (int i = 1; i < count; ++i) tmax = std::max(tmax, scans[static_cast<std::size_t>(i)].Temp);
  const float threshold = tmax - kSterilisationBand;
  int hot = 0;
  while (hot < count - 1 && !(scans[static_cast<std::size_t>(hot)].Temp > threshold)) ++hot;
  int cool = hot + 1;
  while (cool < count && !(scans[static_cast<std::size_t>(cool)].Temp < threshold)) ++cool;
  cool = std::min(cool, count - 1); // a profile that ends hot ends its phase 7 at the last scan
  line[0] = 0;
  line[kTrackLines - 1] = count - 1;
  line[6] = hot;
  line[7] = cool;
  const float l7 = TimeOf(scans, cool) - TimeOf(scans, hot);
  auto scansOf = [&](int k) {
    const float length = table.fraction[static_cast<std::size_t>(k)] * l7;
    return dt > 0 ? Nearest(static_cast<double>(length) / static_cast<double>(dt)) : 0;
  };
  // Phase k lies between lines k-1 and k, so phases 6 down to 2 are stacked back from the start of
  // phase 7 and held at scan 0; lines can coincide when the profile starts too late for the full
  // lengths.
  for (int k = 6; k >= 2; --k)
    line[static_cast<std::size_t>(k - 1)] =
        std::max(line[static_cast<std::size_t>(k)] - scansOf(k), 0);
  for (int k = 8; k <= 13; ++k)
    line[static_cast<std::size_t>(k)] =
        std::min(line[static_cast<std::size_t>(k - 1)] + scansOf(k), line[kTrackLines - 1]);
  return line;
}

float SnapTrackLine(const std::vector<TrackScanRec> &scans, int count, float time) {
  count = std::min<int>(count, static_cast<int>(scans.size()));
  if (count < 1) return time;
  // The scans are in time order: the first scan at or after the time, or the one before it.
  const auto end = scans.begin() + count;
  const auto after = std::lower_bound(scans.begin(), end, time,
                                      [](const TrackScanRec &s, float t) { return s.TimeMin < t; });
  if (after == scans.begin()) return after->TimeMin;
  if (after == end) return std::prev(end)->TimeMin;
  const float later = after->TimeMin;
  const float earlier = std::prev(after)->TimeMin;
  // The strict comparison sends a tie to the earlier scan: between scans at 10 and 12, a time of
  // 11 gives 10.
  return later - time < time - earlier ? later : earlier;
}

LinesProblem CheckTrackLines(const std::vector<TrackScanRec> &scans, int count,
                             const std::vector<float> &lineTimes) {
  count = std::min<int>(count, static_cast<int>(scans.size()));
  // Only the begin and end lines are compared, and too short a list also reports Order.
  if (lineTimes.size() < kTrackLines || !(lineTimes.front() < lineTimes[kTrackLines - 1]))
    return LinesProblem::Order;
  const Kept k = KeptScans(scans, count, lineTimes);
  if (k.last - k.first + 1 < 4) return LinesProblem::TooFewKept;
  return LinesProblem::None;
}

std::string LinesProblemText(LinesProblem problem, int language) {
  const bool nl = Dutch(language);
  switch (problem) {
    case LinesProblem::None: return {};
    case LinesProblem::Order:
      return nl ? "De groene beginlijn moet voor de rode eindlijn liggen."
                : "The green begin line must lie before the red end line.";
    case LinesProblem::TooFewKept:
      return nl ? "Tussen de begin- en de eindlijn liggen minder dan vier metingen."
                : "Fewer than four scans lie between the begin line and the end line.";
  }
  return {};
}

void GetTrackFases(std::vector<TrackScanRec> &scans, std::int16_t &nTrackScans,
                   const std::vector<float> &lineTimes) {
  const int count = std::min<int>(nTrackScans, static_cast<int>(scans.size()));
  if (count < 1 || lineTimes.size() < kTrackLines) return;
  const Kept k = KeptScans(scans, count, lineTimes);
  if (k.last < k.first) return;
  std::vector<TrackScanRec> kept(scans.begin() + k.first, scans.begin() + k.last + 1);
  const int n = static_cast<int>(kept.size());

  // Phases, on the time axis the lines were drawn on.
  const TrackPhaseTable table = InitPhaseTable();
  // True when a line time falls in (from, to] between scan h and the next. A line standing on a
  // scan counts in the interval that ends there, so that scan opens the next phase; a line on the
  // first kept scan counts nowhere.
  auto lineBetween = [&](int h) {
    const float from = kept[static_cast<std::size_t>(h)].TimeMin;
    const float to = kept[static_cast<std::size_t>(h) + 1].TimeMin;
    return std::any_of(lineTimes.begin(), lineTimes.begin() + kTrackLines,
                       [&](float v) { return from < v && v <= to; });
  };
  std::int16_t phase = 1;
  for (int h = 0; h < n; ++h) {
    TrackScanRec &scan = kept[static_cast<std::size_t>(h)];
    scan.FaseNr = phase;
    scan.FaseName = table.name[static_cast<std::size_t>(phase)];
    scan.Medium = table.medium[static_cast<std::size_t>(phase)];
    // Several lines in one interval still raise the phase by only one, and the phase never passes
    // 14.
    if (h + 1 < n && lineBetween(h))
      phase = static_cast<std::int16_t>(std::min<int>(phase + 1, kTrackPhases));
  }

  // Times from the first kept scan.
  const float base = kept[0].TimeMin;
  // The base was copied before the loop because the loop rewrites kept[0].TimeMin first; the first
  // kept scan's logger date and time are the reference for the others.
  const std::optional<long> day0 = ParseLoggerDate(kept[0].DateText);
  const std::optional<double> second0 = ParseLoggerTime(kept[0].TimeText);
  for (TrackScanRec &scan : kept) {
    const std::optional<long> day = ParseLoggerDate(scan.DateText);
    const std::optional<double> second = ParseLoggerTime(scan.TimeText);
    // Each scan uses the logger clock only when its own and the first scan's date and time all
    // parse. Example: first scan at 23:50 (85800 s), a scan at 00:10 the next day (600 s): 1440 ×
    // 1 + (600 − 85800) / 60 = 20 minutes.
    if (day0 && second0 && day && second)
      scan.TimeMin = static_cast<float>(1440.0 * static_cast<double>(*day - *day0) +
                                        (*second - *second0) / 60.0);
    else
      scan.TimeMin -= base;
  }

  // The spare entry is left default apart from the last scan's phase; nTrackScans counts only real
  // scans, so the vector ends one longer, as ProcessCountProblem requires of a measured profile.
  TrackScanRec spare;
  spare.FaseNr = kept.back().FaseNr;
  spare.FaseName = kept.back().FaseName;
  spare.Medium = kept.back().Medium;
  kept.push_back(spare);
  scans = std::move(kept);
  nTrackScans = static_cast<std::int16_t>(n);
}

} // namespace caldon
