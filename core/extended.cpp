#include "core/extended.h"

namespace tarnovex {

void RaiseArithmeticError(ArithmeticErrorKind kind)
{
    throw ArithmeticError(kind);
}

}  // namespace tarnovex
