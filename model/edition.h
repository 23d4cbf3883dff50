#pragma once
#include <string>
#include <string_view>

namespace caldon {

// The five editions of the program, by their edition names.
inline constexpr std::string_view kKorkel = "KORkel"; // cooling and cold storage
inline constexpr std::string_view kKavkel = "KAVkel"; // freezing of bread and bakery products
inline constexpr std::string_view kMopkel = "MOPkel"; // sterilisation and pasteurisation in jars
inline constexpr std::string_view kVelnakel = "VELNAkel"; // sterilisation
inline constexpr std::string_view kKimrakel = "KIMRAkel"; // soil

// The jar editions share the jar process layout and the headspace model.
bool IsJarEdition(std::string_view edition);
bool IsSoilEdition(std::string_view edition);
// True for one of the five edition names, spelled exactly.
bool IsKnownEdition(std::string_view edition);

} // namespace caldon
