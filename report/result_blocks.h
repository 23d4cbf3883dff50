#pragma once
// The layout that the results sections of every edition share: a block per result graph (the
// graph's placeholder, then, when the project asks for tables, a title line and a table whose
// rows are the head lines, the unit line and one row per output of the run) and the summary
// lines of the general results.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "model/number_format.h"
#include "report/report_sections.h"
#include "report/section_lines.h"

namespace caldon::report_lines {

class ResultBlocks {
public:
  ResultBlocks(const AppState &state, const ReportContext &context, ReportDocument &doc)
      : s_(state), c_(context), doc_(doc), label_(state.Program.Lang.Label) {}

  void Line(std::string_view text) { doc_.AddReportLine(text); }
  const std::string &L(int n) const { return label_[n]; }
  std::string Num(float value, std::string_view pattern) const {
    return FormatNumber(value, pattern, c_.decimalMark);
  }
  std::string Num(double value, std::string_view pattern) const {
    return FormatNumber(value, pattern, c_.decimalMark);
  }
  std::string Num(long value, std::string_view pattern) const {
    return FormatNumber(value, pattern, c_.decimalMark);
  }
  bool Tables() const { return s_.Doc.Project.ReportTables; }
  const RunResults &R() const { return s_.Results; }

  // The number of output rows a table over these arrays shows: NrResults, never more than
  // the arrays hold.
  template <typename... Arrays> std::size_t Rows(const Arrays &...arrays) const {
    std::size_t n = R().NrResults > 0 ? static_cast<std::size_t>(R().NrResults) : 0;
    for (std::size_t size : {R().ResTime.size(), arrays.size()...}) n = std::min(n, size);
    return n;
  }
  // The first cell of row i: the output time on the process clock, in minutes.
  std::string Time(std::size_t i) const {
    return Num(long{s_.Doc.Process.ProcesStart} + long{R().ResTime[i]}, "###0");
  }
  // The surface heat-transfer coefficient of output i; 0 at the start of the run, where the
  // recorded value means nothing (the array itself keeps it).
  float Alpha(std::size_t i) const { return i == 0 ? 0.0f : R().ResSurface[i].Alpha; }

  // A block: the placeholder and, with tables, the title line(s) and the rows that `table`
  // adds.
  template <typename Fill>
  void Block(std::string_view placeholder, std::initializer_list<std::string> titles, Fill table) {
    AddPlaceholder(doc_, placeholder);
    if (!Tables()) return;
    for (const std::string &title : titles) Line(title);
    TableRows rows;
    table(rows);
    rows.AddTo(doc_);
  }

  // The statistics table of temperature, water or ice.
  void StatTable(TableRows &rows, const std::vector<StatRec> &stats, const char *unit) {
    rows.Head({L(47), L(102), L(100), L(101), "Max El", "Min El"});
    rows.Head({" [min]", unit, unit, unit, " [nr]", " [nr]"});
    for (std::size_t i = 0, n = Rows(stats); i < n; ++i) {
      const StatRec &r = stats[i];
      rows.Row({Time(i), Num(r.Mean, "###.00"), Num(r.Max, "###.00"), Num(r.Min, "###.00"),
                Num(long{r.MaxEle}, "###0"), Num(long{r.MinEle}, "###0")});
    }
  }

  // The values at the ten monitor points of each output, all ten whether set or not.
  void MonitorRows(TableRows &rows, const std::vector<MonValuesRec> &values, const char *unit) {
    std::vector<std::string> units{" [min]"};
    for (int j = 1; j <= kMonitorPoints; ++j) units.emplace_back(unit);
    rows.Head(std::move(units));
    for (std::size_t i = 0, n = Rows(values); i < n; ++i) {
      std::vector<std::string> cells{Time(i)};
      for (int j = 1; j <= kMonitorPoints; ++j)
        cells.push_back(Num(values[i].Val[static_cast<std::size_t>(j)], "####.00"));
      rows.Row(std::move(cells));
    }
  }
  // A head row: the first cell and the names of a monitor list.
  std::vector<std::string> MonitorHead(std::string first,
                                       const std::array<std::string, kMonitorPoints + 1> &names) {
    std::vector<std::string> cells{std::move(first)};
    for (int j = 1; j <= kMonitorPoints; ++j) cells.push_back(names[static_cast<std::size_t>(j)]);
    return cells;
  }

  // The summary: the heading and the first `count` lines.
  void Summary(const GeneralResults &g, int count) {
    Line(UpperText(L(152)));
    struct Item {
      int label;
      const char *unit;
      float value;
      const char *pattern;
    };
    const Item items[] = {
        {143, " [g] : ", g[0] * 1000.0f, "######.00"},
        {144, " [g] : ", g[1] * 1000.0f, "######.00"},
        {145, " [cm3] : ", g[2], "####.0"},
        {146, " [kJ] : ", g[3], "####.00"},
        {147, " [kJ] : ", g[4], "####.00"},
        {148, " [g] : ", g[5] * 1000.0f, "######.00"},
        {149, " [g] : ", g[6] * 1000.0f, "######.000"},
        {150, " [g] : ", g[7], "####.00"},
        {151, " [%] : ", g[8], "####.00"},
    };
    for (int k = 0; k < count && k < 9; ++k) {
      const Item &it = items[k];
      Line(L(it.label) + it.unit + Num(it.value, it.pattern));
    }
  }

  const AppState &s_;
  const ReportContext &c_;
  ReportDocument &doc_;
  const TextTable &label_;
};

} // namespace caldon::report_lines
