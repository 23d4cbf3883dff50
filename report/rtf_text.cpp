#include "report/rtf_text.h"

#include <array>

namespace caldon::rtf {

namespace {
// Characters of the bytes 0x80 to 0x9F.
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

std::uint32_t Cp1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

int UnicodeToCp1252(std::uint32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == ch) return static_cast<int>(0x80 + i);
  return -1;
}

std::uint32_t NextCharacter(std::string_view text, std::size_t at, std::size_t &length) {
  const auto b0 = static_cast<unsigned char>(text[at]);
  length = 1;
  if (b0 < 0x80) return b0;
  std::size_t len = 0;
  std::uint32_t ch = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    ch = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    ch = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    ch = b0 & 0x07;
  } else {
    return Cp1252ToUnicode(b0);
  }
  if (at + len > text.size()) return Cp1252ToUnicode(b0);
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[at + k]);
    if ((b & 0xC0) != 0x80) return Cp1252ToUnicode(b0);
    ch = (ch << 6) | (b & 0x3F);
  }
  const bool overlong =
      (len == 2 && ch < 0x80) || (len == 3 && ch < 0x800) || (len == 4 && ch < 0x10000);
  if (overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return Cp1252ToUnicode(b0);
  length = len;
  return ch;
}

void AppendUtf8(std::string &out, std::uint32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

} // namespace caldon::rtf
