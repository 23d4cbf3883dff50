#pragma once
// The program's own fixed facts: version, maker, help desk and web site.
#include <string_view>

#include "model/program_version.h"

namespace caldon {

inline constexpr std::string_view kMakerName = "Caldon Process Software";
inline constexpr std::string_view kCopyrightNotice =
    "Copyright \u00A9 Caldon Process Software. All rights reserved.";
// Follows the upper-cased edition name in the about window.
inline constexpr std::string_view kProductLine =
    " for Linux desktops (Debian 12 and later). Copyright \u00A9 Caldon Process Software.";

// Mail domain of the help desk: each edition has its own mailbox there.
inline constexpr std::string_view kHelpDeskDomain = "caldon.example";
// The product web site.
inline constexpr std::string_view kWebSiteHost = "www.caldon.example";
inline constexpr std::string_view kWebSitePath = "/";

} // namespace caldon
