/*
 * Converts share codes between 32-bit integers and the text of a watchlist code field, and decides
 * which texts such a field may hold. TextToCode reads a wider set of texts than IsCodeFieldText
 * accepts, which takes only decimal digits after an optional leading minus.
 */
#include "watchlist/code_text.h"

#include <charconv>
#include <limits>

namespace tarnovex {

std::string CodeToText(std::int32_t code) {
  // Sixteen characters cover the longest result, "-2147483648" at eleven, so to_chars never runs
  // out of room.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, code);
  return std::string(digits, result.ptr);
}

namespace {

int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16) {
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  }
  return -1;
}

}  // namespace

std::int32_t TextToCode(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  bool negative = false;
  bool signed_text = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    signed_text = true;
    ++i;
  }
  int base = 10;
  // A sign shuts out hexadecimal: in "+$1F" the "$" is not a decimal digit, so reading stops at
  // once and the result is 0.
  if (!signed_text && i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }

  // The magnitude never grows past 2^31, the largest any result can use, so
  // the arithmetic below stays far inside 64 bits whatever the text's length.
  constexpr std::uint64_t kCap = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) {
      negative = false;
      break;
    }
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (magnitude > kCap) magnitude = kCap;
  }

  if (negative) {
    // Negating the int32 cannot reach INT32_MIN, so the cap is tested first: "-2147483648" and any
    // longer negative text give INT32_MIN, and "2147483648" gives INT32_MAX.
    return magnitude >= kCap ? std::numeric_limits<std::int32_t>::min() : -static_cast<std::int32_t>(magnitude);
  }
  return magnitude >= kCap ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(magnitude);
}

bool IsCodeFieldText(std::string_view text) {
  // Only one leading minus is dropped, so "-" and "" pass as codes being typed, while "--1" and
  // "+1" fail.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace tarnovex
