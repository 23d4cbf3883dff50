#pragma once
// Dates as the program writes them in its files, windows and reports.
#include <ctime>
#include <string>

namespace caldon {

// Dates in the program's language (1, or 0, is Dutch; the others take the English forms), in
// local time: the long form "3 maart 2025" (English "3 March 2025") and the short form
// "03-03-2025" (English "03/03/25", month first).
std::string LongDateText(std::time_t when, int language);
std::string ShortDateText(std::time_t when, int language);

} // namespace caldon
