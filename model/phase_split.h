#pragma once
// The split of a measured profile into the 14 sections of a hydrostatic steriliser: the
// proposal of 15 lines (the begin, the 13 boundaries and the end), and the lines applied to the
// scans: trimmed to the begin and end lines, phases numbered, times re-based on the first kept
// scan.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/process_records.h"

namespace caldon {

inline constexpr int kTrackPhases = 14;
inline constexpr int kTrackLines = 15; // line 0 the begin, 1..13 the boundaries, 14 the end

// The sections: name and medium of phases 1..14 (index 0 unused), and the length of phases
// 2..13 as a fraction of the length of phase 7, the sterilisation section.
struct TrackPhaseTable {
  std::array<std::string, kTrackPhases + 1> name;
  std::array<std::string, kTrackPhases + 1> medium;
  std::array<float, kTrackPhases + 1> fraction{};
};
TrackPhaseTable InitPhaseTable();

// Why a profile cannot be split.
enum class SplitProblem {
  None,
  TooFewScans, // fewer than four scans: the scan interval comes from scans 2 and 3
  NoInterval,  // scan 3 is not later than scan 2
  NoRise,      // the profile never rises 10 K above its first scan
};
// `scans` are the first `count` entries of the scan table.
SplitProblem CheckTrackProfile(const std::vector<TrackScanRec> &scans, int count);
// The reason in words (Dutch for language 1, English otherwise).
std::string SplitProblemText(SplitProblem problem, int language);

// The proposed split: the scan index of each of the 15 lines. Phase 7 runs from the first scan
// hotter than 10 K below the highest temperature to the first later scan cooler than that (the
// last scan when the profile ends hot); the other phases are laid out before and after it by
// their fractions, in whole scan intervals (halves to even), held to the first and last scan.
// Needs a profile that CheckTrackProfile passes.
std::array<int, kTrackLines> SetTrackFases(const std::vector<TrackScanRec> &scans, int count);

// Why lines cannot be applied: the begin line at or after the end line, or fewer than four
// scans kept between them.
enum class LinesProblem { None, Order, TooFewKept };
LinesProblem CheckTrackLines(const std::vector<TrackScanRec> &scans, int count,
                             const std::vector<float> &lineTimes);
std::string LinesProblemText(LinesProblem problem, int language);

// Where a line comes to rest when the user releases it: the time of the scan nearest to `time`
// among scans 0..count-1 (the earlier scan when two are as near), so that every line stands on a
// scan and the phases are exactly the stretches between the lines as they are drawn. A time
// before the first or after the last scan gives that scan's time; no scans give `time` back.
float SnapTrackLine(const std::vector<TrackScanRec> &scans, int count, float time);

// Applies the lines (times on the time axis, in the order of the chart's lines: the begin line
// first, the end line 15th) to the scans 0..count-1 of the table:
// 1. the scans before the begin line are dropped (whole scan intervals, halves to even);
// 2. the scans after the end line are dropped;
// 3. phase numbers: 1 for the first scan, one more (at most 14) after every scan interval that
//    holds a line; names and media from the phase table;
// 4. times re-based on the first kept scan, from the logger's dates and times (days count, so a
//    profile that crosses midnight keeps rising), or from the old times when those do not read;
// 5. one spare entry after the scans, carrying the last scan's phase.
// nTrackScans becomes the number of scans kept. Needs lines that CheckTrackLines passes.
void GetTrackFases(std::vector<TrackScanRec> &scans, std::int16_t &nTrackScans,
                   const std::vector<float> &lineTimes);

} // namespace caldon
