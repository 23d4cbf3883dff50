#include "tests/report/report_samples.h"

#include "model/number_format.h"
#include "tests/report/png_maker.h"

namespace caldon::testing {

ReportDocument SampleReport() {
  ReportDocument doc;
  doc.AddReportLine("KORKEL RAPPORT PROJECT Koelcel.kel\t12-03-2024\t14:05:09");
  doc.AddReportLine(" ");
  doc.AddReportLine("PROJECTINFO");
  doc.AddReportLine("Omschrijving : Pat\xC3\xA9 in een koelcel, \xC3\xA9\xC3\xA9n laag");
  doc.AddReportLine("Opmerkingen : \xE2\x82\xAC 12, \xCE\x94T \xE2\x89\xA4 2 \xC2\xB0"
                    "C");
  doc.AddReportLine(" ");
  doc.AddReportLine("[Wiregraph]");
  doc.AddReportLine(" ");
  doc.AddReportLine("Fasenaam : \t\tKoelen               \tBewaren              ");
  doc.AddReportLine("Tijd : \t\t 60\t\t 120");
  doc.AddReportLine(" ");
  doc.AddReportLine("[Tgraph]");
  doc.AddReportLine(" ");
  doc.AddReportLine("ProductTemperatuur");
  ReportTable table;
  table.rows.push_back({"Tijd", "Gemiddeld", "Max", "Min", "Max El", "Min El"});
  table.rows.push_back({" [min]",
                        " [\xC2\xB0"
                        "C]",
                        " [\xC2\xB0"
                        "C]",
                        " [\xC2\xB0"
                        "C]",
                        " [nr]", " [nr]"});
  for (int i = 0; i <= 6; ++i) {
    const float mean = 20.0f - 2.5f * static_cast<float>(i);
    table.rows.push_back({FormatNumber(i * 10 - 30, "###0", ','), FormatNumber(mean, "###.00", ','),
                          FormatNumber(mean + 0.5f, "###.00", ','),
                          FormatNumber(mean - 0.5f, "###.00", ','), FormatNumber(i, "####", ','),
                          FormatNumber(12 - i, "####", ',')});
  }
  doc.AddTable(table);
  doc.AddReportLine(" ");
  doc.AddReportLine("GEWICHTSVERLIES");
  doc.AddReportLine("Gewichtsverlies [g] : " + FormatNumber(12.5f, "####.00", ','));
  doc.ReplacePlaceholder("[Wiregraph]", *ReportPicture::FromPng(MakePng(120, 90, 40), 1800, 1350));
  doc.ReplacePlaceholder("[Tgraph]", *ReportPicture::FromPng(MakePng(533, 267, 200), 8000, 4000));
  return doc;
}

} // namespace caldon::testing
