/*
 * Formats a time as a local calendar date, either in a long form with the month's name or in a
 * short numeric form, taking the Dutch or English order and names from the language number.
 */
#include "model/date_text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace caldon {

namespace {

// Any language number up to 1, negative ones included, takes the Dutch forms.
bool DutchDates(int language) { return language <= 1; }

std::tm LocalTime(std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  return tm;
}

} // namespace

std::string LongDateText(std::time_t when, int language) {
  static constexpr const char *kDutch[12] = {"januari",   "februari", "maart",    "april",
                                             "mei",       "juni",     "juli",     "augustus",
                                             "september", "oktober",  "november", "december"};
  static constexpr const char *kEnglish[12] = {"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
  const std::tm tm = LocalTime(when);
  // The clamp keeps the month index inside the twelve-name tables.
  const int month = std::clamp(tm.tm_mon, 0, 11);
  return std::to_string(tm.tm_mday) + " " + (DutchDates(language) ? kDutch : kEnglish)[month] +
         " " + std::to_string(tm.tm_year + 1900);
}

std::string ShortDateText(std::time_t when, int language) {
  const std::tm tm = LocalTime(when);
  char buf[32];
  // The English form keeps two year digits: 2025 gives tm_year 125, and 125 % 100 prints as 25.
  if (DutchDates(language))
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  else
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
  return buf;
}

} // namespace caldon
