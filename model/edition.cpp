#include "model/edition.h"

namespace caldon {

bool IsJarEdition(std::string_view edition) { return edition == kMopkel || edition == kVelnakel; }

bool IsSoilEdition(std::string_view edition) { return edition == kKimrakel; }

bool IsKnownEdition(std::string_view edition) {
  return edition == kKorkel || edition == kKavkel || edition == kMopkel || edition == kVelnakel ||
         edition == kKimrakel;
}

} // namespace caldon
