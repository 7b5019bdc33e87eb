#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "core/amount.h"
#include "core/amount_text.h"
#include "core/arithmetic_error.h"

namespace tarnovex {

inline void PrintTo(const Extended& value, std::ostream* out)
{
    const ExtendedEncoding encoding = value.Encoding();
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", encoding.signAndExponent,
                  static_cast<unsigned long long>(encoding.significand));
    *out << text;
}

inline void PrintTo(const Amount& value, std::ostream* out)
{
    *out << FormatAmount(value) << " (";
    PrintTo(value.ToExtended(), out);
    *out << ")";
}

namespace test {

// An amount written as an exact literal (hexadecimal where the decimal is not
// exact); a literal that is not exactly an amount fails the test.
inline Amount ExactAmount(long double value)
{
    const Amount amount = RoundToAmount(Extended(value));
    EXPECT_EQ(amount.ToExtended(), Extended(value)) << "the literal is not an amount";
    return amount;
}

inline const char* MessageOf(ArithmeticErrorKind kind)
{
    switch (kind) {
    case ArithmeticErrorKind::Overflow:
        return "Floating point overflow";
    case ArithmeticErrorKind::InvalidOperation:
        return "Invalid floating point operation";
    case ArithmeticErrorKind::DivisionByZero:
        return "Floating point division by zero";
    }
    return "";
}

// Runs action and checks that it raises exactly this arithmetic error.
template <typename Action>
void ExpectArithmeticError(Action&& action, ArithmeticErrorKind kind)
{
    try {
        action();
        ADD_FAILURE() << "no error raised, expected \"" << MessageOf(kind) << "\"";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.kind(), kind);
        EXPECT_STREQ(error.what(), MessageOf(kind));
    }
}

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

}  // namespace test
}  // namespace tarnovex
