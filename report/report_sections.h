#pragma once
// The sections of the report: the input (project, product, process, calculation settings) and
// the results of a run (one block per result graph, with its table when the project asks for
// tables, and a summary of the run's general results). The writers only read the program state
// and append lines, tables and placeholder lines to a report document; the report builder
// later puts the pictures of the graphs in place of the placeholders.
//
// Lines follow the report's conventions: a blank line is a line holding one blank (" "), a
// placeholder is written as the three lines " ", "[Tgraph]", " ". The numbers of the result
// tables, and the few that the input section writes with a digit pattern, take the decimal mark
// of the context (the user's regional mark); the others are in the general form with "." and a
// blank before a number that is not negative (" 20", "-1.5").
//
// A table of the report is a table of the document: its rows are the head lines, the unit line
// and the value rows, one cell per column; its title is the text line above it.
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_document.h"

namespace caldon {

struct AppState;

// What the sections need beyond the program state: the window's part and the clock.
struct ReportContext {
  char decimalMark = '.'; // the user's regional decimal mark
  std::string dateText;   // today's date and the time of the build
  std::string timeText;
  int versionMajor = 0; // the program's version
  int versionMinor = 0;
  int versionRevision = 0;
  bool windowVisible = true; // the main window is shown; the input section is empty otherwise
  // Jar editions: the captions beside the F0 reference temperature and the z value.
  std::string f0TrefCaption = "F0 Tref [\xC2\xB0"
                              "C]";
  std::string f0ZrefCaption = "F0 Zref  [\xC2\xB0"
                              "C]";

  // A context for now: the date in the short form of the program's language (see
  // ShortDateText), the time as hh:mm:ss, the program's version, "." as the decimal mark (the
  // window passes its own).
  static ReportContext Now(int language, std::time_t when = std::time(nullptr));
};

// The general results of a run: entries 0 to 6 are the engine's seven general results,
// brought to the same units in every edition: 0 and 1 the weight at the start and now (kg),
// 2 the volume (cm3), 3 and 4 the heat content at the start and now (kJ), 5 the dry matter and
// 6 the liquid water (kg). Entry 7 is the weight loss in grams, entry 8 in per cent of the weight
// at the start; 9 is not used.
using GeneralResults = std::array<float, 10>;

// The general results from the engine's seven values (in the engine's order). The soil
// edition's engine gives tonnes, m3 and MJ; they are converted here, so that the summary's
// figures and units agree in every edition. Without a weight at the start the weight loss in
// per cent is 0.
GeneralResults MakeGeneralResults(const std::array<float, 7> &engineValues,
                                  std::string_view edition);

// The phase grid of the jar editions as the process page shows it: row 0 the column heads,
// then one row per phase with its number, name, start and end temperature, medium, start and
// end pressure, duration (one decimal) and the time its end falls on the process clock (the
// first in the general form, each later one from the text above it, with one decimal). Numbers
// with ".".
std::vector<std::vector<std::string>> JarPhaseGridCells(const AppState &state);

// The input section: header, project, product (with the filling data of the jar editions),
// geometry, scaling, the overview picture's placeholder "[Wiregraph]", the process with its
// phase table, the calculation settings with the colour map's placeholder "[Anigraph]". Writes
// nothing while the context says the main window is not shown.
void WriteReportInput(const AppState &state, const ReportContext &context, ReportDocument &doc);

// The whole report text of a run: the input section, then the results section of the edition.
// The editions with F0 results (`hasF0Results`) are handed to WriteReportResultsF0. The result
// arrays are only read: row 0 of the surface table shows a heat-transfer coefficient of 0, as the
// coefficient of the start of a run means nothing, while the array keeps what was recorded.
void WriteReportResults(const AppState &state, const GeneralResults &general,
                        const ReportContext &context, ReportDocument &doc);

// The whole report text of a run of the jar editions: the input section, the temperature,
// surface, F0, pressure and monitor blocks, the phase table and the summary.
void WriteReportResultsF0(const AppState &state, const GeneralResults &general,
                          const ReportContext &context, ReportDocument &doc);

// The phase table of a jar run: a head row and one row per phase that the run summarised.
void WritePhaseResults(const AppState &state, const ReportContext &context, ReportDocument &doc);

} // namespace caldon
