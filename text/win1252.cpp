/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text one unit at a time. A byte outside
 * 0x80-0x9F keeps its number as the code point. The 32 bytes in that range go through
 * kHighControls, and the reverse lookup searches the same table. The string functions and both
 * IsWin1252 overloads are built on these two unit mappings.
 */
#include "text/win1252.h"

#include <array>

namespace tarnovex {
namespace {

// Bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char16_t Win1252ByteToUnicode(unsigned char byte) {
  // For example, byte 0x85 reads kHighControls[5], while 0x41 and 0xE9 fall through unchanged as
  // U+0041 and U+00E9.
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::optional<unsigned char> UnicodeToWin1252Byte(char16_t unit) {
  // Units 0x80-0x9F are not passed straight through; they can only reach a byte through the table
  // search below.
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<unsigned char>(unit);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    // A linear search over 32 entries in which the index gives the byte: a match at index 3
    // returns 0x83.
    if (kHighControls[i] == unit) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

QString FromWin1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (char c : bytes) text.append(QChar(Win1252ByteToUnicode(static_cast<unsigned char>(c))));
  return text;
}

std::string ToWin1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // A surrogate pair is one character that Windows-1252 lacks: one '?' for both halves.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    const auto byte = UnicodeToWin1252Byte(ch.unicode());
    bytes.push_back(static_cast<char>(byte.value_or('?')));
  }
  return bytes;
}

bool IsWin1252(QChar ch) { return UnicodeToWin1252Byte(ch.unicode()).has_value(); }

bool IsWin1252(const QString& text) {
  for (QChar ch : text) {
    if (!IsWin1252(ch)) return false;
  }
  return true;
}

}  // namespace tarnovex
