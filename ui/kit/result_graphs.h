#pragma once
// The result graphs as the other pages reach them: the graphs page plays this role, and the
// frame hands it to the pages that draw or refill the result charts.

namespace caldon {

class ResultGraphs {
public:
  virtual ~ResultGraphs() = default;
  // The upper result chart shows graph kind `kind`, drawn from the result arrays with the
  // page's options.
  virtual void DrawResultGraph(int kind) = 0;
  // The graphs page's fill: its graph choices reset and both result charts drawn anew.
  virtual void FillResultForm() = 0;
};

} // namespace caldon
