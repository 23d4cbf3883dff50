#pragma once
// Measured temperature and pressure profiles of the jar editions: the import of a logger text
// file (TAB-separated scans after four header lines) and the section [Tracksense] of process
// and project files.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caldon {

struct AppState;
class KeyedFileWriter;

inline constexpr const char *kTrackSenseSection = "Tracksense";
inline constexpr int kMaxTrackScans = 32766; // scans of a profile; one spare entry follows

// Lets the user choose a logger file and imports the scans ScanFrom..ScanTo; JarInfo.TrackSense
// := its path when the import succeeded. False after Cancel or a failed import.
bool ChooseTrackSenseFile(AppState &state);

// The longest line a logger file may hold; a logger writes well under a hundred characters.
inline constexpr std::size_t kMaxLoggerLine = 4096;

// Fills TrackScans from the logger file with the scans numbered first..last, entries 0..n-1.
// The last scan taken is the spare entry, so the profile is the n - 1 scans before it:
// nTrackScans := n - 1 (no accepted scan: two empty entries and nTrackScans 0). Empty lines are
// passed over; only the first eight fields of a line are looked at. False after a failure, and the
// loaded scans are as they were: Message(54) (file missing or unreadable, fewer than four lines, a
// line longer than kMaxLoggerLine, a temperature or pressure spelled "nan" or "inf", outside the
// float range or refused by the scan grid's rules, a scan dated before the scan before it, too many
// scans; the line and the value are named) or Message(55) (a line of fewer than 8 fields).
bool ImportTrackSenseFile(AppState &state, std::string_view path, int first, int last);

// Replaces the section [Tracksense] of a file with nTrackScans and the scans; false after a
// write fault (Message(27) with the path and why).
bool WriteTrackSenseSection(AppState &state, std::string_view path);
// The same through a writer that other sections of the file go through as well.
void WriteTrackSenseSection(const AppState &state, KeyedFileWriter &writer);

// Reads nTrackScans and the scans from the section [Tracksense] of the file's lines: a missing
// header or a scan line out of order gives Message(9), any other fault (a count outside
// 0..32766, fewer scan lines than the count, a value that does not fit or that the scan grid
// refuses) Message(27) with the key and the value at fault. False then, and the loaded scans
// are as they were.
bool ReadTrackSenseSection(AppState &state, std::string_view path,
                           const std::vector<std::string> &lines, std::string_view countText);

// Dates and times as logger files write them. A date is day, month, year separated by "/",
// "-" or "." (month first when the day-first reading is no date), or year-month-day; a
// two-digit year lies in 1970..2069. The result counts days from 1970-01-01.
std::optional<long> ParseLoggerDate(std::string_view text);
// A time of day "h:mm", "h:mm:ss" or "h:mm:ss.fff", optionally followed by AM or PM; seconds
// since midnight.
std::optional<double> ParseLoggerTime(std::string_view text);

} // namespace caldon
