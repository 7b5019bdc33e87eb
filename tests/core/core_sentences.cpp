// Prints what the core gives for the worked examples and for a grid of
// calculations and conversions around them, one case a line, so that the
// output of one processor can be compared byte for byte with another's.
// Sentences are the core's Windows-1252 bytes, carriage returns included.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic_error.h"
#include "core/converter.h"
#include "core/trade.h"

namespace {

using namespace tarnovex;

// Cases hold list indexes, as the window reads them from its lists.
constexpr int kFrancs = 0;
constexpr int kUnitEuros = 1;
constexpr int kUnitPercent = 2;
constexpr int kNoChoice = -1;

struct TradeCase {
  int method;
  const char* text1;
  const char* text2;
  const char* text3;
  int unit2;
  int unit3;
};

// The calculations whose sentences the documentation and the tests show.
const TradeCase kWorkedTrades[] = {
    {0, "", "1000", "33", kFrancs, kFrancs},         {0, "", "20", "10", kFrancs, kFrancs},
    {0, "", "15", "10", kFrancs, kFrancs},           {0, "", "5", "10", kFrancs, kFrancs},
    {0, "abc", "15", "10", kNoChoice, kUnitPercent}, {0, "", "0.57", "0.19", kFrancs, kFrancs},
    {0, "", "21", "3", kUnitEuros, kUnitEuros},      {0, "", "152.45", "5.03", kUnitEuros, kUnitEuros},
    {0, "", "-100", "30", kFrancs, kFrancs},         {0, "", "2147483647.9", "1", kFrancs, kFrancs},
    {0, "", "3000000000", "1", kFrancs, kFrancs},    {0, "", "1e38", "0.001", kFrancs, kFrancs},
    {0, "", "1e38", "1", kUnitEuros, kFrancs},       {1, "100", "10", "50", kFrancs, kFrancs},
    {1, "100", "10", "10", kFrancs, kUnitPercent},   {1, "3", "10", "1", kFrancs, kFrancs},
    {1, "10", "20", "15", kUnitEuros, kUnitEuros},   {1, "1e-30", "1", "1e10", kFrancs, kFrancs},
    {2, "100", "10", "12", kFrancs, kFrancs},        {2, "100", "12", "10", kFrancs, kFrancs},
    {2, "100", "10", "10", kFrancs, kFrancs},        {2, "50", "100", "90", kUnitEuros, kUnitEuros},
    {2, "-100", "10", "12", kFrancs, kFrancs},       {2, "-100", "12", "10", kFrancs, kFrancs},
    {2, "1e20", "1e20", "-1e20", kFrancs, kFrancs},  {2, "1e-30", "1e-20", "1e-20", kFrancs, kFrancs},
    {2, "1e-30", "1e-20", "1e-5", kFrancs, kFrancs},
};

const char* const kWorkedEntries[] = {
    "100",          "1000000", "-5",       "+5",      "-0.001",  "5-",   "3*",        "12.5+", "10+5",
    "1234.56+78.9", "5--3",    "-5-3",     "2*3",     "2*3*4",   "10/0", "10/0.5",    "10/-2", "10/4",
    "2/3",          "1/3",     "-0.001+0", "1.2.3+1", "1e38*10", "1e38", "1e39/1e10",
};

// Figures around the worked ones: prices, fractions that do not end in
// binary, the edges of the share count and of the range.
const char* const kGridFigures[] = {
    "1000",
    "33",
    "0.57",
    "0.19",
    "152.45",
    "5.03",
    "-100",
    "12.5",
    "0.01",
    "2147483647.9",
    "1e38",
    "1e-30",
    "99999.99",
    "6.55957",
};

std::string Describe(const std::optional<std::string>& sentence) {
  return sentence ? *sentence : std::string("(no result)");
}

void PrintLine(const std::string& input, const std::string& output) {
  std::fwrite(input.data(), 1, input.size(), stdout);
  std::fputs(" => ", stdout);
  std::fwrite(output.data(), 1, output.size(), stdout);
  std::fputc('\n', stdout);
}

void PrintTrade(const TradeCase& trade) {
  const std::string input = "trade " + std::to_string(trade.method) + "|" + trade.text1 + "|" + trade.text2 + "|" +
                            trade.text3 + "|" + std::to_string(trade.unit2) + "|" + std::to_string(trade.unit3);
  std::string output;
  try {
    output = Describe(CalculateTrade(TradeMethodAt(trade.method),
                                     trade.text1,
                                     trade.text2,
                                     trade.text3,
                                     TradeUnitAt(trade.unit2),
                                     TradeUnitAt(trade.unit3)));
  } catch (const ArithmeticError& error) {
    output = error.what();
  }
  PrintLine(input, output);
}

void PrintEntry(const std::string& entry, bool eurosToFrancs) {
  std::string output;
  try {
    output = ConvertEntry(entry, eurosToFrancs);
  } catch (const ArithmeticError& error) {
    output = error.what();
  }
  PrintLine(std::string(eurosToFrancs ? "to francs " : "to euros ") + entry, output);
}

}  // namespace

int main() {
  for (const TradeCase& trade : kWorkedTrades) {
    PrintTrade(trade);
  }
  for (const char* entry : kWorkedEntries) {
    PrintEntry(entry, false);
    PrintEntry(entry, true);
  }

  const int units[] = {kFrancs, kUnitEuros, kUnitPercent};
  for (int method = 0; method <= 2; ++method) {
    for (const char* text1 : kGridFigures) {
      if (method == 0 && text1 != kGridFigures[0]) {
        break;  // the shares calculation does not use the first row
      }
      for (const char* text2 : kGridFigures) {
        for (const char* text3 : kGridFigures) {
          for (const int unit2 : {kFrancs, kUnitEuros}) {
            for (const int unit3 : units) {
              if (unit3 == kUnitPercent && method != 1) {
                continue;
              }
              PrintTrade({method, text1, text2, text3, unit2, unit3});
            }
          }
        }
      }
    }
  }
  for (const char* left : kGridFigures) {
    for (const char* right : kGridFigures) {
      for (const char op : std::string_view("+-*/")) {
        const std::string entry = std::string(left) + op + right;
        PrintEntry(entry, false);
        PrintEntry(entry, true);
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
