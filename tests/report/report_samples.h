#pragma once
// A report as the report sections write one: headings, TAB-separated lines, a table of
// numbers, placeholders and pictures.
#include "report/report_document.h"

namespace caldon::testing {

ReportDocument SampleReport();

} // namespace caldon::testing
