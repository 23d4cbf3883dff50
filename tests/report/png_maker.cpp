#include "tests/report/png_maker.h"

#include "report/report_document.h"

namespace caldon::testing {

namespace {

void Put32(std::string &out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string &png, const char *type, const std::string &data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  Put32(png, Crc32(body));
}

std::uint32_t Adler32(const std::string &bytes) {
  std::uint32_t a = 1, b = 0;
  for (char c : bytes) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

} // namespace

std::string MakePng(int width, int height, std::uint8_t seed) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0'; // no filter
    for (int x = 0; x < width; ++x) {
      const bool line = x == y * width / height;
      raw += static_cast<char>(line ? 0 : 255 * x / width);
      raw += static_cast<char>(line ? 0 : 255 * y / height);
      raw += static_cast<char>(line ? 0 : seed);
    }
  }
  // zlib stream of stored blocks.
  std::string zlib("\x78\x01", 2);
  for (std::size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    zlib += static_cast<char>(last ? 1 : 0);
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib += raw.substr(at, n);
  }
  Put32(zlib, Adler32(raw));

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  Chunk(png, "IEND", "");
  return png;
}

} // namespace caldon::testing
