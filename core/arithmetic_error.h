#pragma once

#include <stdexcept>

namespace tarnovex {

enum class ArithmeticErrorKind {
  Overflow,
  InvalidOperation,
  DivisionByZero,
};

// The one error the calculation core raises. It ends the calculation at once
// and travels untouched to the window, which shows what() to the user, so the
// texts are fixed.
class ArithmeticError : public std::runtime_error {
 public:
  explicit ArithmeticError(ArithmeticErrorKind kind);

  ArithmeticErrorKind kind() const noexcept { return kind_; }

 private:
  ArithmeticErrorKind kind_;
};

}  // namespace tarnovex
