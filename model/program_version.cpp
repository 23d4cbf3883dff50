#include "model/program_version.h"

namespace caldon {

ProgramVersion CurrentProgramVersion() {
  return {CALDON_VERSION_MAJOR, CALDON_VERSION_MINOR, CALDON_VERSION_PATCH};
}

} // namespace caldon
