#include "report/section_lines.h"

#include "model/helpers.h"
#include "model/text_util.h"

namespace caldon::report_lines {

void AddPlaceholder(ReportDocument &doc, std::string_view placeholder) {
  doc.AddReportLine(kBlank);
  doc.AddReportLine(placeholder);
  doc.AddReportLine(kBlank);
}

std::string UpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
      continue;
    }
    // U+00E0..U+00FE (two bytes C3 A0..C3 BE) map to U+00C0..U+00DE, except U+00F7 (division
    // sign); U+00FF maps to U+0178.
    if (c == 0xC3 && i + 1 < text.size()) {
      const auto d = static_cast<unsigned char>(text[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
        out += static_cast<char>(0xC3);
        out += static_cast<char>(d - 0x20);
        ++i;
        continue;
      }
      if (d == 0xBF) {
        out += "\xC5\xB8";
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

std::string DropLastChars(std::string_view text, std::size_t n) {
  const std::size_t length = Utf8Length(text);
  return length <= n ? std::string() : Utf8Left(text, length - n);
}

std::string General(float value) { return SignedSingleText(value); }
std::string General(long value) { return SignedDecimalText(value); }

} // namespace caldon::report_lines
