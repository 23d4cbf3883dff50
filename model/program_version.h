#pragma once
// The version the program was built as, for the window's captions and the report.

namespace caldon {

struct ProgramVersion {
  int major;
  int minor;
  int revision;
};

ProgramVersion CurrentProgramVersion();

} // namespace caldon
