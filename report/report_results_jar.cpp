// The results section of the jar editions, with the table of the run's phases.
#include "model/app_state.h"
#include "model/helpers.h"
#include "report/report_sections.h"
#include "report/result_blocks.h"

namespace caldon {

using namespace report_lines;

namespace {

// The Celsius unit cell, without a leading blank, shared by the surface and pressure head lines.
const char *const kDegrees = "[\xC2\xB0"
                             "C]";

// Writes the jar editions' results with the shared block layout, adding F0, pressure and phase
// tables.
class JarResults : public ResultBlocks {
public:
  using ResultBlocks::ResultBlocks;

  void Write(const GeneralResults &general) {
    Line(kBlank);
    Line(UpperText(s_.Program.Lang.Button[5]));
    Block("[Tgraph]", {L(2) + L(74)}, [&](TableRows &rows) {
      StatTable(rows, R().ResTemp,
                " [\xC2\xB0"
                "C]");
    });
    Block("[Sgraph]", {L(2) + L(134)}, [&](TableRows &rows) { Surface(rows); });
    // The F0 block has three title lines: its label, then the reference temperature and the z
    // value from the jar data, each after the context's caption with one decimal.
    const JarInfoRec &j = s_.Doc.Process.JarInfo;
    Block("[F0graph]",
          {L(62) + L(2), c_.f0TrefCaption + " " + Num(j.TempF0, "###.#"),
           c_.f0ZrefCaption + " " + Num(j.ZF0, "###.#")},
          [&](TableRows &rows) { F0(rows); });
    Block("[Pgraph]", {L(172)}, [&](TableRows &rows) { Pressure(rows); });
    Block("[MonTgraph]", {L(121)}, [&](TableRows &rows) {
      // Both head lines are built against MonT, so every first-line name belongs to its own
      // column.
      MonitorHeads(rows, s_.Doc.MonT);
      MonitorRows(rows, R().ResMonT,
                  " [\xC2\xB0"
                  "C]");
    });
    // The F0 monitor table uses the MonX points and a dimensionless unit.
    Block("[MonF0graph]", {L(123)}, [&](TableRows &rows) {
      MonitorHeads(rows, s_.Doc.MonX);
      MonitorRows(rows, R().ResMonX, " [-]");
    });
    Line(kBlank);
    // Unlike the blocks, the phase table is written even when the project asks for no tables.
    WritePhaseResults(s_, c_, doc_);
    Line(kBlank);
    // Only the first five lines: the two weights, the volume and the two heat contents.
    Summary(general, 5);
  }

private:
  void Surface(TableRows &rows) {
    rows.Head({L(47), L(138), L(139), L(140), "dTglas", "EleNr"});
    rows.Head({"[min]", "[W/m2K]", kDegrees, kDegrees, kDegrees, "[-]"});
    const auto &sf = R().ResSurface;
    for (std::size_t i = 0, n = Rows(sf); i < n; ++i)
      rows.Row({Time(i), Num(Alpha(i), "#####"), Num(sf[i].Tsurf, "####.00"),
                Num(sf[i].Tomg, "####.00"), Num(sf[i].dTglas, "####.00"),
                Num(long{sf[i].EleNr}, "###0")});
  }

  void F0(TableRows &rows) {
    rows.Head({L(47), "F0Max", "F0Min", "Omg", "Max El", "Min El"});
    rows.Head({"[min]", L(100) + "[-]", "[-]", " [-]", "[nr]", "[nr]"});
    const auto &f = R().ResF0;
    for (std::size_t i = 0, n = Rows(f); i < n; ++i)
      rows.Row({Time(i), Num(f[i].Max, "####.00"), Num(f[i].Min, "####.00"),
                Num(f[i].Mean, "####.00"), Num(long{f[i].MaxEle}, "###0"),
                Num(long{f[i].MinEle}, "###0")});
  }

  void Pressure(TableRows &rows) {
    rows.Head({L(47), "Tomg", "Pkop", "Ptoren", L(169)});
    rows.Head({" [min]", kDegrees, "[bara]", "[bara]", " [bar]"});
    const auto &sf = R().ResSurface;
    const auto &p = R().ResPressure;
    // Passing both arrays stops the rows at the shorter of the surface and pressure arrays.
    for (std::size_t i = 0, n = Rows(sf, p); i < n; ++i)
      rows.Row({Time(i), Num(sf[i].Tomg, "####.00"), Num(p[i].Pkop, "0.000"),
                Num(p[i].Ptoren, "0.000"), Num(p[i].dP, "####.00")});
  }

  // The two head lines of a monitor table whose columns are the points of `points` (MonT or
  // MonX): the points' names (MonTn), then their position texts (MonXn). The F0 points are the
  // temperature points, so both lines name the table's own points; where the lists differ at
  // a point, a list's text stands only over the table of its own list, so no column is headed
  // by another element's name.
  void MonitorHeads(TableRows &rows, const std::array<std::int16_t, kMonitorPoints + 1> &points) {
    // Builds one head line from a list's names, then blanks each column whose point in that list
    // differs from the table's point. For example, if MonX[3] is not MonT[3], the second line of
    // the temperature table leaves column 3 empty.
    const auto head = [&](std::string first,
                          const std::array<std::int16_t, kMonitorPoints + 1> &list,
                          const std::array<std::string, kMonitorPoints + 1> &names) {
      std::vector<std::string> cells = MonitorHead(std::move(first), names);
      // Cell j matches point j, because cell 0 holds the first text and the names start at index
      // 1.
      for (std::size_t j = 1; j <= kMonitorPoints; ++j)
        if (list[j] != points[j]) cells[j].clear();
      return cells;
    };
    rows.Head(head(L(47), s_.Doc.MonT, s_.Doc.MonTn));
    // The empty first cell leaves the time column without a second head.
    rows.Head(head("", s_.Doc.MonX, s_.Doc.MonXn));
  }
};

} // namespace

void WriteReportResultsF0(const AppState &state, const GeneralResults &general,
                          const ReportContext &context, ReportDocument &doc) {
  WriteReportInput(state, context, doc);
  JarResults(state, context, doc).Write(general);
}

void WritePhaseResults(const AppState &state, const ReportContext &context, ReportDocument &doc) {
  // The blocks object is only used for Num, so that the numbers take the context's decimal mark.
  const ResultBlocks b(state, context, doc);
  TableRows rows;
  // A single head row with no unit line.
  rows.Head({"Fase", "Naam", "Tmin", "Tmax", "F0min", "EleNr", "dTglas", "PcapMax", "PcapMin",
             "Energie"});
  const auto &phases = state.Results.ResFase;
  // Entry 0 of ResFase is passed over, and phases are numbered from 1. With fewer than two
  // entries, only the head row is written.
  for (std::size_t p = 1; p < phases.size(); ++p) {
    const FaseSummaryRec &f = phases[p];
    // The phase number is in the general form, and the name goes through PadToWidth with 15.
    rows.Row({General(static_cast<long>(p)), PadToWidth(15, f.Naam), b.Num(f.Tmin, "##0.0"),
              b.Num(f.Tmax, "##0.0"), b.Num(f.F0min, "0.00"), b.Num(long{f.EleNr}, "##0"),
              b.Num(f.dTglas, "##0.0"), b.Num(f.PcapMax, "0.000"), b.Num(f.PcapMin, "0.000"),
              b.Num(f.Energie, "#####.#")});
  }
  // The table is added even when it holds only its head row.
  rows.AddTo(doc);
}

} // namespace caldon
