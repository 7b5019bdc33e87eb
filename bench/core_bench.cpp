/*
 * Times the core arithmetic and text routines with Google Benchmark, against a baseline of the C
 * library reading and writing one number. The cases cover reading and writing amounts, converting
 * a whole entry at typical and megabyte sizes, the three extended operations and four trade
 * calculations. Each case feeds fixed input and passes every result to DoNotOptimize, so the
 * compiler keeps the work it measures.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/amount_text.h"
#include "core/converter.h"
#include "core/extended.h"
#include "core/trade.h"

namespace {

using namespace tarnovex;

constexpr const char* kTypicalEntry = "1234.56+78.9";

// The yardstick for the converter: what the C library needs to read one
// number and write it with two decimals.
void BM_Baseline_StrtoldSnprintf(benchmark::State& state) {
  char out[64];
  // The buffer and input are set up outside the loop, so only the read and the write are timed.
  for (auto _ : state) {
    char* end = nullptr;
    const long double value = std::strtold(kTypicalEntry, &end);
    benchmark::DoNotOptimize(end);
    const int written = std::snprintf(out, sizeof out, "%.2Lf", value);
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Baseline_StrtoldSnprintf);

void BM_ParseAmount(benchmark::State& state) {
  const std::string text = "1234.56";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseAmount(text));
  }
}
BENCHMARK(BM_ParseAmount);

void BM_ParseAmount_ManyDigits(benchmark::State& state) {
  const std::string text = "3.14159265358979323846264338327950288";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ParseAmount(text));
  }
}
BENCHMARK(BM_ParseAmount_ManyDigits);

void BM_FormatAmount(benchmark::State& state) {
  const Amount value = ParseAmount("1313.46");
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatAmount(value));
  }
}
BENCHMARK(BM_FormatAmount);

void BM_FormatAmount_Largest(benchmark::State& state) {
  // A 39-digit amount, so formatting writes far more digits than the typical 1313.46 does.
  const Amount value = ParseAmount("170141183460314489226776631181521715200");
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatAmount(value));
  }
}
BENCHMARK(BM_FormatAmount_Largest);

void BM_ConvertEntry_Typical(benchmark::State& state) {
  const std::string entry = kTypicalEntry;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertEntry(entry, false));
  }
}
BENCHMARK(BM_ConvertEntry_Typical);

// The typical entry with its right operand padded by decimal zeros to the
// given size: the operator scan and both readings cover the whole text.
void BM_ConvertEntry_Large(benchmark::State& state) {
  std::string entry = kTypicalEntry;
  // The zeros go after the trailing "9" of "78.9", so the value stays the same while the text
  // grows. With Arg(256 << 10) the entry is 262144 bytes long.
  entry.resize(static_cast<std::size_t>(state.range(0)), '0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertEntry(entry, false));
  }
  // Throughput is iterations times entry length, so the two sizes can be compared per byte.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ConvertEntry_Large)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Digits only, no operator: the scan finds nothing and the reading keeps 220
// significant digits of a megabyte-long number.
void BM_ConvertEntry_LargeNoOperator(benchmark::State& state) {
  std::string entry = "0.";
  // Digits cycle 1 to 9 after "0." until the text reaches the size asked for. For 1 << 20 that is
  // 1048574 digits.
  for (std::size_t i = 0; entry.size() < static_cast<std::size_t>(state.range(0)); ++i) {
    entry.push_back(static_cast<char>('1' + i % 9));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ConvertEntry(entry, true));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ConvertEntry_LargeNoOperator)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// One operation of the extended arithmetic on an amount and a factor.
void BM_Extended(benchmark::State& state, char operation) {
  Extended a = ParseAmount("1234.56").ToExtended();
  Extended b = kFrancsToEurosFactor;
  for (auto _ : state) {
    // Passing a and b here on every round stops the compiler from treating them as constants and
    // moving the operation out of the loop.
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    switch (operation) {
      case '+':
        benchmark::DoNotOptimize(a + b);
        break;
      case '*':
        benchmark::DoNotOptimize(a * b);
        break;
      default:
        benchmark::DoNotOptimize(a / b);
        break;
    }
  }
}
BENCHMARK_CAPTURE(BM_Extended, Add, '+');
BENCHMARK_CAPTURE(BM_Extended, Multiply, '*');
BENCHMARK_CAPTURE(BM_Extended, Divide, '/');

void BM_CalculateTrade(benchmark::State& state,
                       TradeMethod method,
                       const char* text1,
                       const char* text2,
                       const char* text3,
                       TradeUnit unit3) {
  for (auto _ : state) {
    // The second unit is always Francs, so the captures below differ only in method, texts and
    // third unit.
    benchmark::DoNotOptimize(CalculateTrade(method, text1, text2, text3, TradeUnit::Francs, unit3));
  }
}
// SharesForAmount is given an empty first text, so that case runs with that input absent.
BENCHMARK_CAPTURE(
    BM_CalculateTrade, SharesForAmount, TradeMethod::SharesForAmount, "", "1000", "33", TradeUnit::Francs);
BENCHMARK_CAPTURE(
    BM_CalculateTrade, SellingPrice, TradeMethod::SellingPriceForProfit, "100", "10", "50", TradeUnit::Francs);
BENCHMARK_CAPTURE(
    BM_CalculateTrade, SellingPricePercent, TradeMethod::SellingPriceForProfit, "100", "10", "10", TradeUnit::Percent);
BENCHMARK_CAPTURE(BM_CalculateTrade, GainOrLoss, TradeMethod::GainOrLoss, "100", "12", "10", TradeUnit::Francs);

}  // namespace

// Supplies main, which reads the benchmark flags and runs every case registered above.
BENCHMARK_MAIN();
