#pragma once
// Small projects of every edition for the report section tests, with a run of three outputs
// in the result arrays. The language tables hold the entry's name as its text ("L74" for
// Label(74), "B5" for Button(5), "C1" for Caption(1)), so an expected report shows which entry
// stands where.
#include <string>

#include "model/app_state.h"
#include "report/report_sections.h"

namespace caldon::testing {

// Label, Button and Caption tables whose entries read "L<n>", "B<n>", "C<n>", with a few
// entries longer, to show where the sections cut them: Label(142) "L142 extra" and Button(29)
// "B29...".
void UseEntryNameTexts(AppState &state);

// A project of the edition with three outputs of results, tables on or off:
// - every edition: a product of 8 elements in 2 layers (4 x 2 x 1.5 cm, 250 g, 30 cm3), two
//   phases starting at -30 minutes, the stop criterion on, monitor points 1 and 2 named;
// - "KAVkel": a quarter model (CircSym 90) scaled to 500 g;
// - "KIMRAkel": the soil phases, the product scaled by a factor 2;
// - "MOPkel": jar phases of a sterilisation tower (process type 1) and two summarised phases;
// - "VELNAkel": a measured profile (process type 3) of three scans.
// The result arrays hold a fourth row of nonsense beyond NrResults, which no report shows.
void MakeSectionProject(AppState &state, const std::string &edition, bool tables);

// The context of the section tests: "," as decimal mark, a fixed date and time, version 2.3.4.
ReportContext SectionContext(const AppState &state);

// The general results of the fixture's run (engine units of the edition).
GeneralResults SectionGeneralResults(const AppState &state);

} // namespace caldon::testing
