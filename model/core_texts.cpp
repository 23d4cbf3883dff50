#include "model/core_texts.h"

#include "model/app_state.h"
#include "model/text_util.h"

namespace caldon {

std::string Say(const AppState &state, std::string_view dutch, std::string_view english) {
  return std::string(state.Program.Language <= 1 ? dutch : english);
}

std::string FillIn(std::string_view text, std::initializer_list<std::string> values) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const auto place = static_cast<std::size_t>(next - '1');
    if (text[i] == '%' && next >= '1' && next <= '9' && place < values.size()) {
      out += *(values.begin() + place);
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string CountRangeReason(const AppState &state, std::string_view dutchName,
                             std::string_view englishName, std::string_view count, int max) {
  const std::string tail = std::string(count) + ") ";
  const std::string limit = std::to_string(max) + ".";
  return Say(state, std::string(dutchName) + " (" + tail + "past niet in 0 tot " + limit,
             std::string(englishName) + " (" + tail + "does not fit 0 to " + limit);
}

std::string QuotedValue(std::string_view text) {
  constexpr std::size_t kShown = 24;
  const std::string_view t = TrimBlanks(text);
  std::string cut = Utf8Left(t, kShown);
  if (cut.size() < t.size()) cut += "...";
  return cut;
}

void ShowFileMessage(AppState &state, int message, std::string_view path, std::string_view detail) {
  std::string text = state.Program.Lang.Message[message] + std::string(path);
  if (!detail.empty()) text += "\r\n" + std::string(detail);
  state.Windows.Prompt().ShowMessage(text, state.Program.Lang.Caption[8], MsgIcon::Critical);
}

} // namespace caldon
