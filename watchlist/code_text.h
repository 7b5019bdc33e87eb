// A share code and the text of a watchlist code field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnovex {

// Decimal digits of the code, "-" first when it is negative; no padding or
// grouping. Every value, INT32_MIN included, has its text.
std::string CodeToText(std::int32_t code);

// The number a code field's text begins with: leading spaces skipped, then an
// optional sign ("-" negates, "+" is passed over); without a sign a leading
// "$" reads hexadecimal digits. Reading stops at the first character that is
// not a digit of the base, and then the sign is dropped ("-5x" is 5); only a
// text that is digits to its end keeps its minus ("-5" is -5). No digits
// gives 0.
//
// A code field holds six characters, so no typed text comes near 32 bits, but
// any text is accepted: a magnitude too large for the result saturates at
// INT32_MAX, or at INT32_MIN for a negative text ("-2147483648" is exact).
std::int32_t TextToCode(std::string_view text);

// Whether a code field may hold the text: only what the file keeps of it, that is
// decimal digits with a minus sign first for a negative code. A lone minus or an
// empty text is a code being typed.
bool IsCodeFieldText(std::string_view text);

}  // namespace tarnovex
