#pragma once
// Texts the core words itself, in the program's language, and the message box about a file.
#include <initializer_list>
#include <string>
#include <string_view>

namespace caldon {

struct AppState;

// The Dutch text for language 1 (and 0), the English text for every other language.
std::string Say(const AppState &state, std::string_view dutch, std::string_view english);

// A text of the language file with its places filled: "%1" to "%9" become values 1 to 9.
std::string FillIn(std::string_view text, std::initializer_list<std::string> values);

// The reason for a count outside 0 to max: "<name> (<count>) does not fit 0 to <max>." in the
// language's words.
std::string CountRangeReason(const AppState &state, std::string_view dutchName,
                             std::string_view englishName, std::string_view count, int max);

// A value of a file as a message quotes it: trimmed, and cut to 24 characters with "..." after
// a longer one, so that a damaged file cannot flood a message.
std::string QuotedValue(std::string_view text);

// A message box about a file: Message(n) followed directly by the path, then, on a line of its
// own, the detail when there is one; title Caption(8), critical icon.
void ShowFileMessage(AppState &state, int message, std::string_view path,
                     std::string_view detail = {});

} // namespace caldon
