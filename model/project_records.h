#pragma once
// The project record: the keys of section [Projectsettings] of a project file.
#include <string>

namespace caldon {

struct ProjectRec {
  std::string Name;          // file name of the project file (no folder); also the last project
  std::string Description;   // free description
  std::string Editor;        // who edited the project
  std::string Date;          // date of the last change, as text
  std::string Remarks;       // free remarks
  std::string ProductName;   // product file name in the folder "Product"
  std::string ProcesName;    // process file name in the folder "Proces"
  std::string SettingsName;  // calculation-settings file name in the folder "Calc"
  std::string ReportName;    // report file name in the folder "Report"
  bool ReportTables = false; // the report includes the result tables

  bool operator==(const ProjectRec &) const = default;
};

} // namespace caldon
