// Random operations on the software extended type, drawn to hit the hard
// cases, each checked bit for bit against the x87 unit where there is one.
//
//   extended_differential [--seed=N] [--count=N]
//
// or TARNOVEX_EXTENDED_SEED / TARNOVEX_EXTENDED_COUNT in the environment; the
// count is per operation. Without a seed a fresh one is drawn and printed.
// Every run also prints a digest of the software results per operation, so a
// run on another processor with the same seed and count can be compared byte
// for byte with one on x86.

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/amount_text.h"
#include "core/extended.h"

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <cfloat>
#include <cmath>
// Set only on x86, where the x87 unit serves as the oracle that each software result is compared
// with.
#define TARNOVEX_X87_ORACLE 1
// Hardware and Checked copy long double bytes as the 80-bit image of 64 significand bits, a 15-bit
// exponent and a sign, so any other long double format is rejected at compile time.
static_assert(LDBL_MANT_DIG == 64, "the oracle is the x87 extended format");
#else
// Elsewhere no hardware result exists, so each operation only prints its digest and counts.
#define TARNOVEX_X87_ORACLE 0
#endif

namespace {

using tarnovex::ArithmeticError;
using tarnovex::ArithmeticErrorKind;
using tarnovex::Extended;
using tarnovex::ExtendedEncoding;

// Cases drawn for each operation, not in all; --count or the environment replaces it.
constexpr std::uint64_t kDefaultCount = 200000;
// Largest biased exponent of a finite value; 0x7FFF holds infinities and NaNs, which no drawn
// operand may carry.
constexpr int kMaxBiased = 0x7FFE;
// Biased exponent of the values from 1 up to just under 2, so a value is significand x 2^(biased -
// kBias - 63).
constexpr int kBias = 16383;
// Explicit integer bit of the x87 format, set in every normal significand and clear in denormals.
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// Deterministic on every processor, as long as each expression draws at most
// once: the order in which function arguments are evaluated differs between
// compilers and targets.
class Random {
 public:
  // The seed is the whole state, so equal seeds give equal streams on any processor.
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // Advances the state by a fixed odd increment, then mixes it with two xor-shift-multiply steps
  // and a final xor-shift. All the steps are unsigned 64-bit operations that wrap the same way
  // everywhere.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform enough in [low, high] for drawing test cases.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    // For Between(0, 99) the span is 100 and Next() % 100 falls in 0..99. A span of the whole
    // 64-bit range wraps to 0, and then Next() is used as it is.
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(span == 0 ? Next() : Next() % span);
  }

  // True for the first percent of the values 0..99: Chance(50) is true half of the time, and
  // Chance(2) about one draw in fifty.
  bool Chance(int percent) { return Between(0, 99) < percent; }

 private:
  // Each draw advances it by one step.
  std::uint64_t state_;
};

// What one operation gave: a value, an integer, an ordering or an error.
struct Outcome {
  // Value is the default, so ValueOutcome only has to fill in the encoding.
  enum class Kind { Value, Integer, Error } kind = Kind::Value;
  // Read only for Kind::Value; integer and error are likewise read only for their own kind.
  ExtendedEncoding value;
  std::int64_t integer = 0;
  ArithmeticErrorKind error = ArithmeticErrorKind::Overflow;

  // Compares only the field that the kind uses. Values are compared bit for bit, so +0 and -0
  // differ here although Extended compares them as equal.
  friend bool operator==(const Outcome& a, const Outcome& b) {
    if (a.kind != b.kind) {
      return false;
    }
    switch (a.kind) {
      case Kind::Value:
        return a.value.signAndExponent == b.value.signAndExponent && a.value.significand == b.value.significand;
      case Kind::Integer:
        return a.integer == b.integer;
      case Kind::Error:
        return a.error == b.error;
    }
    // Reached only for a kind outside the three handled above.
    return false;
  }
};

// Keeps the exact 80-bit image, so that equal but differently signed zeros still count as
// different results.
Outcome ValueOutcome(Extended value) {
  Outcome outcome;
  outcome.value = value.Encoding();
  return outcome;
}

Outcome IntegerOutcome(std::int64_t integer) {
  Outcome outcome;
  outcome.kind = Outcome::Kind::Integer;
  outcome.integer = integer;
  return outcome;
}

Outcome ErrorOutcome(ArithmeticErrorKind error) {
  Outcome outcome;
  outcome.kind = Outcome::Kind::Error;
  outcome.error = error;
  return outcome;
}

// Runs one software operation and turns a thrown ArithmeticError into an error outcome. This lets
// a failing software case be compared with a hardware lambda that returns the error directly.
template <typename Action>
Outcome Capture(Action&& action) {
  try {
    return action();
  } catch (const ArithmeticError& error) {
    return ErrorOutcome(error.kind());
  }
}

// A value prints as four hex digits of sign and exponent, a colon and sixteen of significand; one
// is 3FFF:8000000000000000. An integer prints in decimal, and an error as its enum number.
std::string Describe(const Outcome& outcome) {
  char text[64];
  switch (outcome.kind) {
    case Outcome::Kind::Value:
      std::snprintf(text,
                    sizeof text,
                    "%04X:%016llX",
                    outcome.value.signAndExponent,
                    static_cast<unsigned long long>(outcome.value.significand));
      break;
    case Outcome::Kind::Integer:
      std::snprintf(text, sizeof text, "%lld", static_cast<long long>(outcome.integer));
      break;
    case Outcome::Kind::Error:
      std::snprintf(text, sizeof text, "error %d", static_cast<int>(outcome.error));
      break;
  }
  return text;
}

// Shortcut used to print operands in the DIFFERENCE lines.
std::string Describe(Extended value) { return Describe(ValueOutcome(value)); }

// The operands of one case: two values, or a sign, an integer and an exponent.
struct Operands {
  // The pair is used by the two-operand operations, negative, integer and exponent by from-parts,
  // integer alone by from-integer, and a alone by truncate.
  Extended a;
  Extended b;
  bool negative = false;
  std::int64_t integer = 0;
  int exponent = 0;
};

// How a second operand is drawn from the first.
enum class Relation { Sum, Product, Quotient };

// Builds a finite value from a sign, an unbounded biased exponent and a significand. The leading
// bit is forced on and the exponent is clamped to the largest finite one. A denormal has the scale
// of biased 1, so biased b <= 0 shifts the significand right by 1 - b: for b = -2 the shift is 3.
Extended Build(bool negative, std::int64_t biased, std::uint64_t significand) {
  significand |= kLeadingBit;
  if (biased > kMaxBiased) {
    biased = kMaxBiased;
  }
  if (biased <= 0) {
    // Below the normal range: the denormal with the same leading bits.
    const std::int64_t shift = 1 - biased;
    // Shifting a 64-bit value by 64 or more is undefined in C++, so any value that far down
    // becomes the smallest denormal.
    significand = shift >= 64 ? 1 : significand >> shift;
    biased = 0;
  }
  // The sign goes in bit 15 above the 15-bit exponent.
  return Extended::FromEncoding(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased), significand);
}

// Masks off the sign bit, leaving the biased exponent 0..0x7FFE.
std::int64_t BiasedOf(Extended value) { return value.Encoding().signAndExponent & 0x7FFF; }

// Eight equally likely shapes. Cases 0 to 4 are special patterns and the last three give random
// bits, so three draws in eight are plain random; every shape keeps the leading bit set.
std::uint64_t DrawSignificand(Random& random) {
  switch (random.Between(0, 7)) {
    case 0:  // a power of two
      return kLeadingBit;
    case 1: {
      // A few bits, often at either end: products and sums land on ties
      // and next to them.
      std::uint64_t significand = kLeadingBit;
      for (std::int64_t n = random.Between(1, 3); n > 0; --n) {
        // Half the bits fall anywhere; the others sit in the lowest four or the highest four
        // positions below the leading bit.
        const std::int64_t position = random.Chance(50)   ? random.Between(0, 62)
                                      : random.Chance(50) ? random.Between(0, 3)
                                                          : random.Between(59, 62);
        significand |= std::uint64_t{1} << position;
      }
      return significand;
    }
    case 2:  // all ones, or just under a power of two
      // Subtracting 2^k with k at most 62 leaves bit 63 set, so the result stays normal.
      return ~std::uint64_t{0} - (random.Chance(50) ? 0 : (std::uint64_t{1} << random.Between(0, 62)));
    case 3:  // an amount's 40 bits
      // Clears the low 24 bits, leaving at most 40 significant bits.
      return (random.Next() | kLeadingBit) & ~((std::uint64_t{1} << 24) - 1);
    case 4:  // low half empty or full
      return random.Chance(50) ? (random.Next() | kLeadingBit) & ~std::uint64_t{0xFFFFFFFF}
                               : random.Next() | kLeadingBit | 0xFFFFFFFF;
    default:
      return random.Next() | kLeadingBit;
  }
}

// Seven cases, with the last four near kBias, so most values are of everyday size. Case 0 gives
// exponents down to -70, which Build turns into denormals or the smallest denormal.
std::int64_t DrawBiased(Random& random) {
  switch (random.Between(0, 6)) {
    case 0:  // around and below the smallest normal
      return random.Between(-70, 70);
    case 1:  // near the largest exponent
      return random.Between(kMaxBiased - 70, kMaxBiased);
    case 2:
      return random.Between(1, kMaxBiased);
    default:  // the amounts' range and a little more
      return random.Between(kBias - 140, kBias + 140);
  }
}

// Values the program itself uses: its three factors, powers of ten 10^0 to 10^27, small integers,
// and amounts parsed from decimal text and converted with ToExtended.
Extended DrawProgramValue(Random& random) {
  switch (random.Between(0, 5)) {
    case 0:
      return tarnovex::kFrancsToEurosFactor;
    case 1:
      return tarnovex::kEurosToFrancsFactor;
    case 2:
      return tarnovex::kPercentFactor;
    case 3:
      return Extended::PowerOfTen(static_cast<int>(random.Between(0, 27)));
    case 4:
      return Extended::FromInteger(random.Between(-1000, 1000));
    default: {
      // An amount as the program reads it from a text with two decimals.
      const std::int64_t whole = random.Between(-99999999, 99999999);
      const std::int64_t hundredths = random.Between(0, 99);
      const std::string text = std::to_string(whole) + "." + std::to_string(hundredths);
      return tarnovex::ParseAmount(text).ToExtended();
    }
  }
}

// Of twenty kinds, one is a signed zero, four are program values (negated one time in five), and
// the other fifteen are built from a random sign, exponent and significand.
Extended DrawValue(Random& random) {
  const int kind = static_cast<int>(random.Between(0, 19));
  if (kind == 0) {
    return random.Chance(50) ? Extended() : -Extended();
  }
  if (kind <= 4) {
    const Extended value = DrawProgramValue(random);
    return random.Chance(20) ? -value : value;
  }
  const bool negative = random.Chance(50);
  const std::int64_t biased = DrawBiased(random);
  return Build(negative, biased, DrawSignificand(random));
}

// A second operand related to the first so that results land on the hard
// cases: cancellation, ties, exact quotients, the edges of the range.
Extended DrawRelated(Random& random, Extended a, Relation relation) {
  // Drawn before the switch so that each case takes the same number of draws from the stream;
  // cases 0 and 4 of a sum do not use it.
  const bool negative = random.Chance(50);
  const std::int64_t biased = BiasedOf(a);
  const std::uint64_t significand = a.Encoding().significand;
  // Cases 0 to 4 each have one draw in ten; the five others draw an unrelated value.
  switch (random.Between(0, 9)) {
    case 0:  // equal or opposite: exact cancellation, quotient one
      return random.Chance(50) ? a : -a;
    case 1: {
      // A few low bits away, at the same or a neighbouring exponent.
      const std::int64_t neighbour = biased + random.Between(-1, 1);
      // Next() shifted right by 40 to 63 has at most 24 low bits, so the xor changes only a's
      // lowest bits.
      return Build(negative, neighbour, significand ^ (random.Next() >> random.Between(40, 63)));
    }
    case 2: {
      // About half a unit in the last place of a: exactly, a little more
      // or a little less, so that the bits shifted out decide.
      const std::uint64_t low =
          random.Chance(50) ? static_cast<std::uint64_t>(random.Between(0, 3)) : random.Next() >> random.Between(1, 63);
      // 64 below a's exponent, a lone leading bit is exactly half a unit in a's last place. The
      // offset of -2 to 1 moves it to a quarter, a half or a whole unit, and the two significand
      // shapes put it just above a power of two or just under the next one.
      const std::int64_t below = biased - 64 + random.Between(-2, 1);
      return Build(negative, below, random.Chance(50) ? kLeadingBit | low : ~low);
    }
    case 3: {
      // Any distance that still overlaps a's significand, and a bit beyond.
      const std::int64_t distant = biased + random.Between(-130, 130);
      return Build(negative, distant, DrawSignificand(random));
    }
    case 4: {
      if (relation == Relation::Sum) {
        return DrawValue(random);
      }
      // A result exponent near the bottom or the top of the range.
      const std::int64_t target =
          random.Chance(50) ? random.Between(-70, 5) : random.Between(kMaxBiased - 3, kMaxBiased + 3);
      // A product's biased exponent is about biased_a + biased_b - kBias and a quotient's about
      // biased_a - biased_b + kBias. Solving for b gives these. For a = 1 (biased 16383) and
      // target 5, a product gets other = 5.
      const std::int64_t other = relation == Relation::Product ? target - biased + kBias : biased - target + kBias;
      return Build(negative, other, DrawSignificand(random));
    }
    default:
      return DrawValue(random);
  }
}

// Small integers, powers of two give or take 2, the int64 limits, and any 64-bit pattern. All of
// them fit the 64-bit significand, so each should convert exactly.
std::int64_t DrawInteger(Random& random) {
  switch (random.Between(0, 4)) {
    case 0:
      return random.Between(-1000, 1000);
    case 1: {
      const std::int64_t edge = std::int64_t{1} << random.Between(0, 62);
      const std::int64_t power = random.Chance(50) ? edge : -edge;
      return power + random.Between(-2, 2);
    }
    case 2:
      return random.Chance(50) ? INT64_MAX - random.Between(0, 3) : INT64_MIN + random.Between(0, 3);
    default:
      return static_cast<std::int64_t>(random.Next());
  }
}

// The smallest denormal is 2^-16445, so the first range places integers of up to 64 bits from
// below the denormals into the normals. The second carries them past the largest value, 2^16384,
// and the third tests any int.
int DrawExponent(Random& random) {
  switch (random.Between(0, 4)) {
    case 0:  // results around the denormals and below them
      return static_cast<int>(random.Between(-16520, -16370));
    case 1:  // results around the largest values
      return static_cast<int>(random.Between(16300, 16330));
    case 2:
      return static_cast<int>(random.Between(INT_MIN, INT_MAX));
    default:
      return static_cast<int>(random.Between(-200, 200));
  }
}

// Values for truncation: around integers, around the 32-bit limits, and far.
Extended DrawTruncated(Random& random) {
  switch (random.Between(0, 3)) {
    case 0: {
      const std::int64_t whole = random.Chance(50)
                                     ? random.Between(-5, 5)
                                     : random.Between(INT32_MIN - std::int64_t{3}, INT32_MAX + std::int64_t{3});
      const bool negative = random.Chance(50);
      const std::int64_t biased = kBias - random.Between(1, 70);
      const Extended nudge = Build(negative, biased, DrawSignificand(random));
      return Extended::FromInteger(whole) + nudge;
    }
    case 1: {
      const bool negative = random.Chance(50);
      const std::int64_t biased = kBias + random.Between(-3, 66);
      return Build(negative, biased, DrawSignificand(random));
    }
    default:
      return DrawValue(random);
  }
}

#if TARNOVEX_X87_ORACLE

// Lays the encoding out the way an x87 long double sits in memory: significand bytes, then
// exponent and sign in bytes 8 and 9. The padding bytes are zeroed, and memcpy avoids any aliasing
// between the types.
long double Hardware(Extended value) {
  const ExtendedEncoding encoding = value.Encoding();
  long double hardware = 0.0L;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &encoding.significand, 8);
  bytes[8] = static_cast<unsigned char>(encoding.signAndExponent);
  bytes[9] = static_cast<unsigned char>(encoding.signAndExponent >> 8);
  std::memcpy(&hardware, bytes, sizeof hardware);
  return hardware;
}

// The checks the arithmetic made when it ran on the x87 unit itself: an
// infinite result is the overflow error, a NaN the invalid operation.
Outcome Checked(long double result) {
  if (!std::isfinite(result)) {
    return ErrorOutcome(std::isnan(result) ? ArithmeticErrorKind::InvalidOperation : ArithmeticErrorKind::Overflow);
  }
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &result, sizeof bytes);
  Outcome outcome;
  std::memcpy(&outcome.value.significand, bytes, 8);
  outcome.value.signAndExponent = static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8));
  return outcome;
}

// Bits 8-9 of the control word set the precision and bits 10-11 the rounding. Any setting other
// than 64-bit precision and round to nearest would round the hardware results differently from the
// software.
bool OracleIsReady() {
  fpu_control_t word = 0;
  _FPU_GETCW(word);
  return (word & 0x300) == _FPU_EXTENDED && (word & 0xC00) == _FPU_RC_NEAREST;
}

#endif

// One tested operation. draw makes the operands, software and hardware compute outcomes from the
// same operands, and describe prints them for a difference.
struct Operation {
  const char* name;
  std::function<Operands(Random&)> draw;
  std::function<Outcome(const Operands&)> software;
  std::function<Outcome(const Operands&)> hardware;  // empty without an oracle
  std::function<std::string(const Operands&)> describe;
};

std::string DescribePair(const Operands& operands) { return Describe(operands.a) + " " + Describe(operands.b); }

// The related operand is swapped into first place half of the time, so each relation is tried in
// both orders.
Operands DrawPair(Random& random, Relation relation) {
  Operands operands;
  operands.a = DrawValue(random);
  operands.b = DrawRelated(random, operands.a, relation);
  if (random.Chance(50)) {
    std::swap(operands.a, operands.b);
  }
  return operands;
}

#if TARNOVEX_X87_ORACLE
// Linear search by name for the operation a hardware lambda is attached to. It aborts if the name
// was never registered.
Operation& Named(std::vector<Operation>& operations, std::string_view name) {
  for (Operation& operation : operations) {
    if (operation.name == name) {
      return operation;
    }
  }
  std::abort();
}
#endif

// Registers add, subtract, multiply, divide, compare, from-integer, from-parts and truncate, in
// this order. main seeds each stream from the position in this list, so inserting or moving an
// entry changes the draws and digests of the entries after it.
std::vector<Operation> Operations() {
  std::vector<Operation> operations;
  const auto sums = [](Random& random) { return DrawPair(random, Relation::Sum); };
  const auto products = [](Random& random) { return DrawPair(random, Relation::Product); };
  const auto quotients = [](Random& random) { return DrawPair(random, Relation::Quotient); };
  operations.push_back({"add", sums, [](const Operands& o) { return ValueOutcome(o.a + o.b); }, {}, DescribePair});
  operations.push_back({"subtract", sums, [](const Operands& o) { return ValueOutcome(o.a - o.b); }, {}, DescribePair});
  operations.push_back(
      {"multiply", products, [](const Operands& o) { return ValueOutcome(o.a * o.b); }, {}, DescribePair});
  operations.push_back(
      {"divide", quotients, [](const Operands& o) { return ValueOutcome(o.a / o.b); }, {}, DescribePair});
  operations.push_back({"compare",
                        sums,
                        [](const Operands& o) {
                          const std::partial_ordering order = o.a <=> o.b;
                          // The value is -2 for less, 2 for greater and 1 for equal. Unordered
                          // operands would give 0. A +0 and -0 pair is equivalent and equal, so it
                          // gives 1.
                          const int rank = order < 0 ? -1 : order > 0 ? 1 : 0;
                          return IntegerOutcome(rank * 2 + (o.a == o.b ? 1 : 0));
                        },
                        {},
                        DescribePair});
  operations.push_back({"from-integer",
                        [](Random& random) {
                          Operands operands;
                          operands.integer = DrawInteger(random);
                          return operands;
                        },
                        [](const Operands& o) { return ValueOutcome(Extended::FromInteger(o.integer)); },
                        {},
                        [](const Operands& o) { return std::to_string(o.integer); }});
  operations.push_back(
      {"from-parts",
       [](Random& random) {
         Operands operands;
         operands.negative = random.Chance(50);
         // About one case in fifty uses a zero integer. The others shift a drawn significand right
         // by 0 to 63, giving integers of 1 to 64 bits. These are stored as int64 and cast back to
         // uint64 unchanged.
         operands.integer =
             random.Chance(2) ? 0 : static_cast<std::int64_t>(DrawSignificand(random) >> random.Between(0, 63));
         operands.exponent = DrawExponent(random);
         return operands;
       },
       [](const Operands& o) {
         return ValueOutcome(Extended::FromParts(o.negative, static_cast<std::uint64_t>(o.integer), o.exponent));
       },
       {},
       [](const Operands& o) {
         return std::string(o.negative ? "-" : "+") + std::to_string(static_cast<std::uint64_t>(o.integer)) + " x 2^" +
                std::to_string(o.exponent);
       }});
  operations.push_back({"truncate",
                        [](Random& random) {
                          Operands operands;
                          operands.a = DrawTruncated(random);
                          return operands;
                        },
                        [](const Operands& o) { return IntegerOutcome(o.a.TruncateToInt32()); },
                        {},
                        [](const Operands& o) { return Describe(o.a); }});

#if TARNOVEX_X87_ORACLE
  // On x86 with a 64-bit significand, long double arithmetic runs on the x87 unit under the
  // control word checked by OracleIsReady.
  Named(operations, "add").hardware = [](const Operands& o) { return Checked(Hardware(o.a) + Hardware(o.b)); };
  Named(operations, "subtract").hardware = [](const Operands& o) { return Checked(Hardware(o.a) - Hardware(o.b)); };
  Named(operations, "multiply").hardware = [](const Operands& o) { return Checked(Hardware(o.a) * Hardware(o.b)); };
  // A zero divisor is handled before dividing. Otherwise x/0 would give an infinity, which Checked
  // reports as Overflow rather than DivisionByZero; 0/0 is InvalidOperation either way.
  const auto divide = [](const Operands& o) {
    const long double a = Hardware(o.a);
    const long double b = Hardware(o.b);
    if (b == 0.0L) {
      return ErrorOutcome(a == 0.0L ? ArithmeticErrorKind::InvalidOperation : ArithmeticErrorKind::DivisionByZero);
    }
    return Checked(a / b);
  };
  Named(operations, "divide").hardware = divide;
  Named(operations, "compare").hardware = [](const Operands& o) {
    const long double a = Hardware(o.a);
    const long double b = Hardware(o.b);
    // Every drawn operand is finite, so no NaN reaches this comparison; signed zeros compare equal
    // here too.
    const int rank = a < b ? -1 : a > b ? 1 : 0;
    return IntegerOutcome(rank * 2 + (a == b ? 1 : 0));
  };
  Named(operations, "from-integer").hardware = [](const Operands& o) {
    // Every int64 fits a 64-bit significand, so this conversion should be exact.
    return Checked(static_cast<long double>(o.integer));
  };
  Named(operations, "from-parts").hardware = [](const Operands& o) {
    // The integer converts exactly, and ldexp then rounds once: only when the result falls among
    // the denormals or past the largest value, which gives an infinity and so Overflow.
    const long double magnitude =
        std::ldexp(static_cast<long double>(static_cast<std::uint64_t>(o.integer)), o.exponent);
    return Checked(o.negative ? -magnitude : magnitude);
  };
  Named(operations, "truncate").hardware = [](const Operands& o) {
    const long double whole = std::trunc(Hardware(o.a));
    // Only [-2^31, 2^31) fits an int32. -2147483648.5 truncates to -2^31 and passes, while 2^31
    // itself fails.
    if (!(whole >= -2147483648.0L && whole < 2147483648.0L)) {
      return ErrorOutcome(ArithmeticErrorKind::InvalidOperation);
    }
    return IntegerOutcome(static_cast<std::int32_t>(whole));
  };
#endif
  return operations;
}

// FNV-1a over the bytes of every outcome, in order.
class Digest {
 public:
  // Hashes the kind byte, then only the fields that kind uses, each written low byte first by
  // shifts. The digest depends neither on the host's byte order nor on the struct's padding.
  void Add(const Outcome& outcome) {
    Byte(static_cast<std::uint64_t>(outcome.kind), 1);
    switch (outcome.kind) {
      case Outcome::Kind::Value:
        Byte(outcome.value.signAndExponent, 2);
        Byte(outcome.value.significand, 8);
        break;
      case Outcome::Kind::Integer:
        Byte(static_cast<std::uint64_t>(outcome.integer), 8);
        break;
      case Outcome::Kind::Error:
        Byte(static_cast<std::uint64_t>(outcome.error), 1);
        break;
    }
  }

  std::uint64_t value() const { return hash_; }

 private:
  // One FNV-1a step for each of the count low bytes, lowest first.
  void Byte(std::uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) {
      hash_ = (hash_ ^ ((bits >> (8 * i)) & 0xFF)) * 0x100000001B3ULL;
    }
  }

  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// Base 0 accepts decimal, 0x hexadecimal and leading-0 octal. The copy adds the terminator that a
// substring view lacks. Trailing characters are rejected, and the empty check is needed because
// strtoull on "" stops at the terminator.
bool ReadNumber(std::string_view text, std::uint64_t& number) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  const std::string copy(text);
  number = std::strtoull(copy.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  // Combines two random_device draws into 64 bits; the environment or the command line may replace
  // the seed.
  std::uint64_t seed = std::random_device{}() * 0x100000000ULL + std::random_device{}();
  std::uint64_t count = kDefaultCount;
  // The environment is read first and the arguments after, so --seed and --count take precedence.
  if (const char* text = std::getenv("TARNOVEX_EXTENDED_SEED"); text != nullptr && !ReadNumber(text, seed)) {
    std::fprintf(stderr, "TARNOVEX_EXTENDED_SEED is not a number: %s\n", text);
    return 2;
  }
  if (const char* text = std::getenv("TARNOVEX_EXTENDED_COUNT"); text != nullptr && !ReadNumber(text, count)) {
    std::fprintf(stderr, "TARNOVEX_EXTENDED_COUNT is not a number: %s\n", text);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // The value starts right after the prefix: "--seed=" is 7 characters and "--count=" is 8.
    const bool read = argument.starts_with("--seed=")    ? ReadNumber(argument.substr(7), seed)
                      : argument.starts_with("--count=") ? ReadNumber(argument.substr(8), count)
                                                         : false;
    if (!read) {
      std::fprintf(stderr, "usage: %s [--seed=N] [--count=N]\n", argv[0]);
      return 2;
    }
  }

#if TARNOVEX_X87_ORACLE
  // Exit status 1, as for differences, since the comparison cannot be trusted with another
  // precision or rounding.
  if (!OracleIsReady()) {
    std::fprintf(stderr, "the x87 unit is not set to 64-bit precision and round to nearest\n");
    return 1;
  }
  std::printf("oracle: x87 long double\n");
#else
  std::printf("oracle: none on this processor, digests only\n");
#endif
  // The replay line is printed before any case runs, so a crash still leaves the seed.
  std::printf("seed %llu, %llu operations each (replay: --seed=%llu --count=%llu)\n",
              static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(count));
  // Flushed so that the seed and each operation's line appear even if a later case aborts.
  std::fflush(stdout);

  const auto start = std::chrono::steady_clock::now();
  std::uint64_t allDifferences = 0;
  std::uint64_t index = 0;
  for (const Operation& operation : Operations()) {
    // Each operation draws from its own stream, so that one can be replayed alone.
    Random random(seed ^ (0x9E3779B97F4A7C15ULL * ++index));
    Digest digest;
    std::uint64_t differences = 0;
    // How many cases reached the edges, to show that the drawing does.
    std::uint64_t denormals = 0;
    std::uint64_t zeros = 0;
    std::uint64_t errors = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
      const Operands operands = operation.draw(random);
      // Only software results can throw, so only they need Capture.
      const Outcome mine = Capture([&] { return operation.software(operands); });
      // Only software results enter the digest, so runs with and without an oracle give the same
      // digests for the same seed and count.
      digest.Add(mine);
      if (mine.kind == Outcome::Kind::Error) {
        ++errors;
      } else if (mine.kind == Outcome::Kind::Value && (mine.value.signAndExponent & 0x7FFF) == 0) {
        ++(mine.value.significand == 0 ? zeros : denormals);
      }
      // Without a hardware lambda the case only counts toward the digest.
      if (!operation.hardware) {
        continue;
      }
      const Outcome expected = operation.hardware(operands);
      if (!(mine == expected)) {
        // Every difference is counted, but only the first ten of each operation are printed.
        if (++differences <= 10) {
          std::printf("DIFFERENCE %s #%llu: %s gives %s, the x87 unit %s\n",
                      operation.name,
                      static_cast<unsigned long long>(i),
                      operation.describe(operands).c_str(),
                      Describe(mine).c_str(),
                      Describe(expected).c_str());
        }
      }
    }
    allDifferences += differences;
    std::printf("%-12s digest %016llx  %llu operations (%llu denormal, %llu zero, %llu errors), ",
                operation.name,
                static_cast<unsigned long long>(digest.value()),
                static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(denormals),
                static_cast<unsigned long long>(zeros),
                static_cast<unsigned long long>(errors));
    if (operation.hardware) {
      std::printf("%llu differences\n", static_cast<unsigned long long>(differences));
    } else {
      std::printf("not checked\n");
    }
    std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.1f s, %llu differences in all\n", seconds, static_cast<unsigned long long>(allDifferences));
  // Exit status 1 if any checked operation differed from the x87 unit.
  return allDifferences == 0 ? 0 : 1;
}
