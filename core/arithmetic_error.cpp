/*
 * Maps each ArithmeticErrorKind to the fixed text that ArithmeticError hands to
 * std::runtime_error, which what() returns.
 */
#include "core/arithmetic_error.h"

namespace tarnovex {

namespace {

const char* MessageFor(ArithmeticErrorKind kind) {
  switch (kind) {
    case ArithmeticErrorKind::Overflow:
      return "Floating point overflow";
    case ArithmeticErrorKind::InvalidOperation:
      return "Invalid floating point operation";
    case ArithmeticErrorKind::DivisionByZero:
      return "Floating point division by zero";
  }
  // Reached only by a value outside the three named kinds.
  return "Invalid floating point operation";
}

}  // namespace

ArithmeticError::ArithmeticError(ArithmeticErrorKind kind) : std::runtime_error(MessageFor(kind)), kind_(kind) {}

}  // namespace tarnovex
