#pragma once
// Text helpers shared by the data model: blank trimming, letter-case-free comparison,
// UTF-8 character counting, fixed-width texts and the decoding of files read from disk.
#include <cstddef>
#include <string>
#include <string_view>

namespace caldon {

// Blanks are spaces only, as in the file formats.
std::string_view TrimBlanks(std::string_view s);
std::string_view TrimLeftBlanks(std::string_view s);
std::string_view TrimRightBlanks(std::string_view s);
bool IsBlank(std::string_view s); // empty or only blanks

// Letter case is ignored for ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);

// Number of characters (code points) of a UTF-8 text; a stray byte counts as one character.
std::size_t Utf8Length(std::string_view s);
// The first n characters of a UTF-8 text.
std::string Utf8Left(std::string_view s, std::size_t n);
// The text cut to n characters, or padded on the right with blanks to n characters.
std::string FitToWidth(std::string_view s, std::size_t n);

bool IsValidUtf8(std::string_view bytes);
// Text of a file: UTF-8 as it is (a leading byte-order mark dropped); bytes that are not
// valid UTF-8 are taken as Windows-1252 and converted to UTF-8.
std::string DecodeFileText(std::string_view bytes);
std::string Cp1252ToUtf8(std::string_view bytes);

// A text field of exactly N characters: a longer text is cut, a shorter one padded with
// blanks, so a cleared field holds N blanks.
template <std::size_t N> class FixedText {
public:
  FixedText() : value_(N, ' ') {}
  FixedText(std::string_view s) : value_(FitToWidth(s, N)) {} // NOLINT: implicit on purpose
  FixedText(const char *s) : value_(FitToWidth(s, N)) {}      // NOLINT
  FixedText &operator=(std::string_view s) {
    value_ = FitToWidth(s, N);
    return *this;
  }
  FixedText &operator=(const char *s) { return *this = std::string_view(s); }
  FixedText &operator=(const std::string &s) { return *this = std::string_view(s); }
  const std::string &str() const { return value_; }
  // The text without its padding (trailing blanks removed).
  std::string Trimmed() const { return std::string(TrimRightBlanks(value_)); }
  static constexpr std::size_t Width() { return N; }
  bool operator==(const FixedText &) const = default;
  bool operator==(std::string_view s) const { return value_ == s; }

private:
  std::string value_;
};

} // namespace caldon
