#include "ui/main/program_info.h"

namespace caldon {

ProgramVersion CurrentProgramVersion() {
  return {CALDON_VERSION_MAJOR, CALDON_VERSION_MINOR, CALDON_VERSION_PATCH};
}

} // namespace caldon
