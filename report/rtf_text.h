#pragma once
// Character helpers of the rich-text writer and reader: code page 1252 and UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace caldon::rtf {

// The character of a code page 1252 byte (the five bytes the code page leaves unassigned keep
// their own value, as the model's decoder takes them).
std::uint32_t Cp1252ToUnicode(unsigned char byte);
// The code page 1252 byte of a character, or -1 when the code page has none.
int UnicodeToCp1252(std::uint32_t ch);

// The character at `at` of a UTF-8 text and the number of bytes it takes; a byte that does not
// start a valid sequence is taken as a code page 1252 byte of its own.
std::uint32_t NextCharacter(std::string_view text, std::size_t at, std::size_t &length);
// Appends a character as UTF-8 (surrogates and values beyond Unicode become U+FFFD).
void AppendUtf8(std::string &out, std::uint32_t ch);

} // namespace caldon::rtf
