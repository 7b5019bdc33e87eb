/*
 * Checks the settings codec end to end: FormatSettings turns an AppState and a window place into
 * the 37-line file, and ParseSettings reads such a file back into an AppState and calls a
 * SettingsTarget to move the window and select a method. The files are built with small list
 * helpers and compared as whole texts. Reading cases start from StartState and state only the
 * fields they expect to change. The calls a RecordingTarget logs show how far reading got before a
 * SettingsError stopped it. The last tables map I/O codes to their texts and errno values to
 * codes.
 */
#include "state/settings_file.h"
#include "tests/state/state_test_util.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <functional>

using namespace tarnovex;

namespace {

// Joins entries in the file's own CR LF form. FormatSettings output is compared against this exact
// shape.
std::string Lines(const std::vector<std::string>& lines) { return CrLfLines(lines); }

// Lines 1 to 7 of a well-formed file.
std::vector<std::string> Head(std::string method = "2", std::string unit2 = "0", std::string unit3 = "2") {
  return {"-12", "34", "TRUE", "FALSE", method, unit2, unit3};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  // a is taken by value, so each + copies the left list and extends it. This lets cases chain
  // Head() + kTenCodes + names + notes.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> Repeat(std::size_t n, const std::string& line) { return std::vector<std::string>(n, line); }

// ---------------------------------------------------------------- writing

TEST(FormatSettings, AFirstStartWritesTheDesignedPlaceAndEmptyWatchlist) {
  AppState state = StartState();
  ReplayToggles(state);
  EXPECT_EQ(FormatSettings(state, 288, 153), FirstStartFile());
}

TEST(FormatSettings, WritesDecimalsFlagsAndTextsInLayoutOrder) {
  AppState state = StartState();
  state.StayOnTop = true;
  state.EurosToFrancs = false;
  // 255 is written as the plain decimal "255". The units are also written as bare numbers, not as
  // names.
  state.MethodIndex = 255;
  state.Row2Unit = 2;
  state.Row3Unit = 0;
  for (std::size_t row = 0; row < kWatchRows; ++row) {
    // The codes run from -3000 to 6000 in steps of 1000. Row 9 is then overwritten with INT32_MIN
    // to show that the lowest value prints in full with its sign.
    state.WatchCodes[row] = static_cast<std::int32_t>(row) * 1000 - 3000;
    state.WatchNames[row] = "N" + std::to_string(row);
    state.WatchNotes[row] = row == 9 ? "" : " note " + std::to_string(row);
  }
  state.WatchCodes[9] = INT32_MIN;

  std::vector<std::string> lines{"-2147483648",
                                 "2147483647",
                                 "TRUE",
                                 "FALSE",
                                 "255",
                                 "2",
                                 "0",
                                 "-3000",
                                 "-2000",
                                 "-1000",
                                 "0",
                                 "1000",
                                 "2000",
                                 "3000",
                                 "4000",
                                 "5000",
                                 "-2147483648"};
  for (int row = 0; row < 10; ++row) lines.push_back("N" + std::to_string(row));
  for (int row = 0; row < 9; ++row) lines.push_back(" note " + std::to_string(row));
  // Note 9 is empty but still gets its own empty line, so the file keeps all 37 lines.
  lines.push_back("");
  EXPECT_EQ(FormatSettings(state, INT32_MIN, INT32_MAX), Lines(lines));
}

// A line break or Ctrl-Z inside a text would shift or cut every later line;
// they are written as blanks, and a name longer than 18 bytes is cut.
TEST(FormatSettings, KeepsEveryTextOnItsOwnLine) {
  AppState state = StartState();
  state.WatchNames[0] =
      "A\rB\x1a"
      "C";
  state.WatchNames[1] = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  // The CR of the CR LF and the Ctrl-Z are each written as a blank. The LF is kept as it is.
  state.WatchNotes[0] = "one\r\ntwo\x1athree";
  state.WatchNotes[1] = "bare\nfeed";
  state.WatchNotes[9] = "last";

  // The place 0,0 is arbitrary; only the texts matter here.
  const std::string text = FormatSettings(state, 0, 0);

  RecordingTarget target;
  AppState back = StartState();
  ParseSettings(text, back, target);
  // Each CR and Ctrl-Z in a name comes back as one blank, so "A\rB\x1aC" reads as "A B C".
  EXPECT_EQ(back.WatchNames[0], "A B C");
  // The 25-byte name keeps only its first 18 bytes.
  EXPECT_EQ(back.WatchNames[1], "ABCDEFGHIJKLMNOPQR");
  EXPECT_EQ(back.WatchNotes[0], "one \ntwo three");
  // Because the file's first line end is CR LF, a lone LF does not end a line on reading. It
  // therefore comes back inside the note.
  EXPECT_EQ(back.WatchNotes[1], "bare\nfeed");
  EXPECT_EQ(back.WatchNotes[9], "last");
  std::size_t crs = 0;
  for (char c : text) crs += c == '\r';
  // 37 is one CR per line. Any CR that survived inside a text would raise the count.
  EXPECT_EQ(crs, 37u);
}

// A note of any size goes to the sink as the note's own bytes: a save never
// holds a second copy of the watchlist in memory.
TEST(FormatSettings, HandsALongNoteOverWithoutCopyingIt) {
  AppState state = StartState();
  // A 1 MiB note makes a copy easy to spot by pointer.
  state.WatchNotes[4] = std::string(1 << 20, 'n');
  std::string joined;
  bool handedOver = false;
  FormatSettings(state, 0, 0, [&](std::string_view piece) {
    // True only when some piece points into the note's own buffer rather than at a copy of it.
    handedOver = handedOver || piece.data() == state.WatchNotes[4].data();
    joined.append(piece);
  });
  EXPECT_TRUE(handedOver);
  // The sink form and the string form must produce the same bytes.
  EXPECT_EQ(joined, FormatSettings(state, 0, 0));
}

// ---------------------------------------------------------------- round trips

struct RoundTripCase {
  const char* name;
  std::int32_t left;
  std::int32_t top;
  // Changes StartState into the state to be written.
  std::function<void(AppState&)> fill;
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReadsBackTheSameStateAndPlace) {
  AppState written = StartState();
  GetParam().fill(written);

  AppState read = StartState();
  RecordingTarget target;
  // The read goes into a fresh StartState. ReplayToggles is then applied to what was read, the
  // same step the FirstStart case applies before writing.
  ParseSettings(FormatSettings(written, GetParam().left, GetParam().top), read, target);
  ReplayToggles(read);

  EXPECT_EQ(Summary(read), Summary(written));
  // Exactly one move with the written place and one select with the written method index, each
  // followed by a blank.
  EXPECT_EQ(target.calls,
            "move(" + std::to_string(GetParam().left) + "," + std::to_string(GetParam().top) + ") select(" +
                std::to_string(written.MethodIndex) + ") ");
}

std::string AllHighBytes(unsigned char from, unsigned char to) {
  std::string s;
  // c is unsigned int, not unsigned char, so c <= 0xff can become false at 256 and the loop ends.
  for (unsigned c = from; c <= to; ++c) s += static_cast<char>(c);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    States,
    RoundTripTest,
    testing::Values(RoundTripCase{"FirstStart", 288, 153, [](AppState& s) { ReplayToggles(s); }},
                    RoundTripCase{"BothFlagsOn",
                                  0,
                                  0,
                                  [](AppState& s) {
                                    s.StayOnTop = true;
                                    s.EurosToFrancs = true;
                                  }},
                    RoundTripCase{"OnlyEurosToFrancs",
                                  1,
                                  2,
                                  [](AppState& s) {
                                    s.StayOnTop = false;
                                    s.EurosToFrancs = true;
                                  }},
                    RoundTripCase{"NegativeCodesAndPlace",
                                  -1920,
                                  -1,
                                  [](AppState& s) {
                                    // Includes both 32-bit limits and zero, so signs and widths
                                    // must survive.
                                    s.WatchCodes = {-1, -12000, INT32_MIN, INT32_MAX, 13000, -7, 0, 1, -2, 120500};
                                  }},
                    RoundTripCase{"ExtremePlace", INT32_MIN, INT32_MAX, [](AppState&) {}},
                    RoundTripCase{"NoMethodAndUnitsOutsideTheLists",
                                  5,
                                  5,
                                  [](AppState& s) {
                                    // 255 and 200 are written and read back as they are. The round
                                    // trip expects select(255).
                                    s.MethodIndex = 255;
                                    s.Row2Unit = 2;
                                    s.Row3Unit = 200;
                                  }},
                    RoundTripCase{"EighteenCharacterNames",
                                  10,
                                  20,
                                  [](AppState& s) {
                                    // 18 bytes is exactly the length names are cut to, so nothing
                                    // is lost.
                                    for (auto& name : s.WatchNames) name = "SOCIETE GENERALE A";
                                    // Leading and trailing blanks survive, which shows names are
                                    // not trimmed.
                                    s.WatchNames[4] = " LEADING BLANKS  ";
                                  }},
                    RoundTripCase{"LongNotes",
                                  10,
                                  20,
                                  [](AppState& s) {
                                    // Notes have no length cut: 700 and 100000 bytes come back
                                    // whole, and so do 300 leading blanks.
                                    s.WatchNotes[0] = std::string(700, 'n');
                                    s.WatchNotes[5] = std::string(300, ' ') + "x";
                                    s.WatchNotes[9] = std::string(100000, 'z');
                                  }},
                    RoundTripCase{"AccentedTextsByteForByte",
                                  10,
                                  20,
                                  [](AppState& s) {
                                    // Bytes above 0x7F pass through unchanged, with no
                                    // re-encoding.
                                    s.WatchNames[0] = "Soci\xe9t\xe9 G\xe9n\xe9rale";
                                    s.WatchNames[1] =
                                        "Cr\xe9"
                                        "dit Agricole";
                                    // 0x80 through 0x91 is 18 bytes, the full name length.
                                    s.WatchNames[2] = AllHighBytes(0x80, 0x91);
                                    s.WatchNotes[0] =
                                        "Achat \xe0 12\x80, objectif 15\x80 \xab\xe7"
                                        "a monte\xbb";
                                    s.WatchNotes[1] = AllHighBytes(0x80, 0xff);
                                    // 1 to 32 without 13 (CR) and 26 (Ctrl-Z), the two bytes
                                    // writing turns into blanks. 10 (LF) is kept, as in
                                    // KeepsEveryTextOnItsOwnLine.
                                    s.WatchNotes[2] = AllHighBytes(1, 12) + AllHighBytes(14, 25) + AllHighBytes(27, 32);
                                  }}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- reading

struct ReadCase {
  const char* name;
  std::string file;
  std::string calls;                      // what the window was asked to do
  std::function<void(AppState&)> expect;  // changes from the start values
  // When true, the case must throw SettingsError 106 partway through.
  bool formatError = false;
};

class ParseSettingsTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ParseSettingsTest, AppliesWhatItReadsAndStopsAtABadNumber) {
  const ReadCase& c = GetParam();
  AppState state = StartState();
  // AppFolder is not in the file. Its marker value is checked at the end to show reading leaves it
  // alone.
  state.AppFolder = "/kept/";
  RecordingTarget target;
  AppState expected = StartState();
  expected.AppFolder = state.AppFolder;
  // Expected is StartState plus only the changes the case lists.
  c.expect(expected);

  if (c.formatError) {
    try {
      ParseSettings(c.file, state, target);
      // Reached only if ParseSettings returned instead of throwing.
      ADD_FAILURE() << "no format error";
    } catch (const SettingsError& e) {
      EXPECT_EQ(e.code(), 106);
      EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
  } else {
    ParseSettings(c.file, state, target);
  }

  EXPECT_EQ(target.calls, c.calls);
  EXPECT_EQ(Summary(state), Summary(expected));
  EXPECT_EQ(state.AppFolder, expected.AppFolder);
}

// The values a file with lines 1 to 7 of Head() gives.
void HeadRead(AppState& s) {
  // In these expectations, a line-3 TRUE gives StayOnTop false and a line-4 FALSE gives
  // EurosToFrancs true.
  s.StayOnTop = false;
  s.EurosToFrancs = true;
  s.MethodIndex = 2;
  s.Row2Unit = 0;
  s.Row3Unit = 2;
}

// A file of which only line 8, the first code, varies.
ReadCase FirstCode(const char* name, const std::string& line, std::int32_t code) {
  return {name, Lines(Head() + std::vector<std::string>{line}), "move(-12,34) select(2) ", [code](AppState& s) {
            HeadRead(s);
            s.WatchCodes[0] = code;
          }};
}

ReadCase BadFirstCode(const char* name, const std::string& line) {
  // The extra "5" after the bad line shows that nothing past the bad number is used: only the head
  // is applied.
  return {name, Lines(Head() + std::vector<std::string>{line, "5"}), "move(-12,34) select(2) ", HeadRead, true};
}

const std::vector<std::string> kTenCodes{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

void TenCodes(AppState& s) {
  // row + 1 gives the codes 1 to 10 that kTenCodes spells out.
  for (std::size_t row = 0; row < kWatchRows; ++row) s.WatchCodes[row] = static_cast<std::int32_t>(row) + 1;
}

INSTANTIATE_TEST_SUITE_P(
    WholeFiles,
    ParseSettingsTest,
    testing::Values(
        ReadCase{"EmptyFileReadsAsZerosAndEmptyTexts",
                 "",
                 "move(0,0) select(0) ",
                 [](AppState& s) {
                   // Every missing number reads as 0, so even an empty file moves to 0,0, selects
                   // 0 and sets both units to 0.
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"FileEndingAfterLineFiveSetsBothUnitsToFrancs",
                 Lines({"7", "8", "TRUE", "TRUE", "1"}),
                 "move(7,8) select(1) ",
                 [](AppState& s) {
                   s.StayOnTop = false;
                   s.EurosToFrancs = false;
                   s.MethodIndex = 1;
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"LastLineWithoutLineEnd",
                 "1\r\n2\r\nFALSE\r\nTRUE\r\n0\r\n1\r\n0",
                 "move(1,2) select(0) ",
                 [](AppState& s) {
                   s.EurosToFrancs = false;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"OnlyExactTRUEIsTrue",
                 Lines({"0", "0", "true", "TRUE "}),
                 "move(0,0) select(0) ",
                 [](AppState& s) {
                   // "true" and "TRUE " are not exact TRUE, so both flags stay at their start
                   // values.
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"LeadingBlankBeforeTRUE",
                 Lines({"0", "0", " TRUE", "TRUE"}),
                 "move(0,0) select(0) ",
                 [](AppState& s) {
                   s.EurosToFrancs = false;
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"MethodOutsideTheListIsSelectedAsIs",
                 Lines(Head("3")),
                 "move(-12,34) select(3) ",
                 [](AppState& s) {
                   HeadRead(s);
                   // There is no range check, so 3 is selected as it is.
                   s.MethodIndex = 3;
                 }},
        ReadCase{"MethodKeepsLowEightBits",
                 Lines(Head("257", "-1", "512")),
                 "move(-12,34) select(1) ",
                 [](AppState& s) {
                   HeadRead(s);
                   // Each value keeps its low 8 bits: 257 becomes 1, -1 becomes 255 and 512
                   // becomes 0.
                   s.MethodIndex = 1;
                   s.Row2Unit = 255;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"FullFile",
                 Lines(Head() + kTenCodes +
                       std::vector<std::string>{"Alpha",
                                                "",
                                                "Soci\xe9t\xe9 G\xe9n\xe9rale",
                                                "D",
                                                "E",
                                                "F",
                                                "G",
                                                "H",
                                                "I",
                                                "J",
                                                "note \xe0 1",
                                                "",
                                                " blank",
                                                "n4",
                                                "n5",
                                                "n6",
                                                "n7",
                                                "n8",
                                                "n9",
                                                "a\nb"}),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   HeadRead(s);
                   TenCodes(s);
                   s.WatchNames = {"Alpha", "", "Soci\xe9t\xe9 G\xe9n\xe9rale", "D", "E", "F", "G", "H", "I", "J"};
                   // "a\nb" is one note, because a lone LF does not end a line in a CR LF file.
                   s.WatchNotes = {"note \xe0 1", "", " blank", "n4", "n5", "n6", "n7", "n8", "n9", "a\nb"};
                 }},
        ReadCase{"NameOfTwentyFiveKeepsEighteenAndNextNameFromNextLine",
                 Lines(Head() + kTenCodes + std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXY", "Next"}),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   HeadRead(s);
                   TenCodes(s);
                   // The rest of the 25-byte line is dropped. The next name starts on the next
                   // line, so the cut does not shift later lines.
                   s.WatchNames[0] = "ABCDEFGHIJKLMNOPQR";
                   s.WatchNames[1] = "Next";
                 }},
        ReadCase{"EmptyLineBeforeANumberShiftsLaterLines",
                 Lines({"-12", "", "34", "TRUE", "FALSE", "2", "0", "2", "1"}),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   // Reading a number skips the empty line, so 34 is still top and the 1 on the
                   // file's ninth line becomes code 1.
                   HeadRead(s);
                   s.WatchCodes[0] = 1;
                 }},
        ReadCase{"BlankLinesAndTabsBeforeANumber",
                 "\r\n \t\r\n\r\n  42\r\n",
                 "move(42,0) select(0) ",
                 [](AppState& s) {
                   // Lines holding only blanks and tabs are skipped as well, so 42 becomes left
                   // and the later fields are read as missing.
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"CarriageReturnWithoutLineFeedEndsALine",
                 "1\r2\rTRUE\rTRUE\r2\r1\r0\r",
                 "move(1,2) select(2) ",
                 [](AppState& s) {
                   // A bare CR ends each line. TRUE TRUE gives both flags false. Row2Unit 1
                   // matches its start value.
                   s.StayOnTop = false;
                   s.EurosToFrancs = false;
                   s.MethodIndex = 2;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"CtrlZEndsTheFile",
                 Lines({"5", "6", "TRUE"}) + "\x1a" + Lines({"TRUE", "2", "0", "0"}),
                 "move(5,6) select(0) ",
                 [](AppState& s) {
                   s.StayOnTop = false;
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"CtrlZInsideANoteCutsIt",
                 Lines(Head() + kTenCodes + Repeat(10, "") +
                       std::vector<std::string>{"before\x1a"
                                                "after",
                                                "lost"}),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   HeadRead(s);
                   TenCodes(s);
                   // The note is cut at the Ctrl-Z, and the following "lost" line is never read.
                   s.WatchNotes[0] = "before";
                 }},
        ReadCase{"NotesKeepLeadingBlanksAndControlBytes",
                 Lines(Head() + kTenCodes + Repeat(10, "") + std::vector<std::string>{"  two", "\t\x01\x7f\xff"}),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   HeadRead(s);
                   TenCodes(s);
                   // Notes keep leading blanks, tabs, control bytes and 0xFF exactly.
                   s.WatchNotes[0] = "  two";
                   s.WatchNotes[1] = "\t\x01\x7f\xff";
                 }},
        ReadCase{"BadLeftMovesNothing", Lines({"12abc", "5", "TRUE"}), "", [](AppState&) {}, true},
        ReadCase{"BadTopMovesNothing", Lines({"12", "1.5", "TRUE"}), "", [](AppState&) {}, true},
        ReadCase{"BadMethodKeepsFlagsButSelectsNothing",
                 Lines(Head("abc")),
                 "move(-12,34) ",
                 [](AppState& s) { s.StayOnTop = false; },
                 true},
        ReadCase{"BadUnitKeepsMethodAndFirstUnit",
                 Lines(Head("1", "1", "x")),
                 "move(-12,34) select(1) ",
                 [](AppState& s) {
                   // The select(1) already happened; only the bad seventh line's unit keeps its
                   // start value.
                   s.StayOnTop = false;
                   s.MethodIndex = 1;
                 },
                 true},
        ReadCase{"BadFifthCodeKeepsTheFirstFour",
                 Lines(Head() + std::vector<std::string>{"1", "2", "3", "4", "five", "6", "7", "8", "9", "10", "N"}),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   HeadRead(s);
                   // The first four codes are applied before the error. Later codes stay 0 and no
                   // names are read.
                   s.WatchCodes = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0};
                 },
                 true}),
    [](const auto& row) { return std::string(row.param.name); });

// Files from editors: bare LF line ends and a UTF-8 byte-order mark read as
// the program's own CR LF file would; UTF-16 stops at its first line.
INSTANTIATE_TEST_SUITE_P(
    LineEnds,
    ParseSettingsTest,
    testing::Values(
        ReadCase{"BareLineFeedsEndLines",
                 "288\n153\nTRUE\nTRUE\n1\n0\n0\n5\n6\n7\n8\n9\n1\n2\n3\n4\n5\nName\n\n\n\n\n\n\n\n\n\nnote\n",
                 "move(288,153) select(1) ",
                 [](AppState& s) {
                   // The whole file uses LF: the same 37-line layout with codes 5 to 9 then 1 to
                   // 5, and only the first name and note non-empty.
                   s.StayOnTop = false;
                   s.EurosToFrancs = false;
                   s.MethodIndex = 1;
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                   s.WatchCodes = {5, 6, 7, 8, 9, 1, 2, 3, 4, 5};
                   s.WatchNames[0] = "Name";
                   s.WatchNotes[0] = "note";
                 }},
        ReadCase{"ByteOrderMarkBeforeCrLfLines",
                 "\xEF\xBB\xBF" + Lines(Head() + kTenCodes),
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   // The UTF-8 byte-order mark at the very start is skipped.
                   HeadRead(s);
                   TenCodes(s);
                 }},
        ReadCase{"ByteOrderMarkBeforeLineFeeds",
                 "\xEF\xBB\xBF-12\n34\nTRUE\nFALSE\n2\n0\n2\n1\n",
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   HeadRead(s);
                   s.WatchCodes[0] = 1;
                 }},
        ReadCase{"AfterALineFeedFirstCrLfAndCrEndLinesToo",
                 "-12\n34\r\nTRUE\rFALSE\n\r\n2\r0\n2\n1\n",
                 "move(-12,34) select(2) ",
                 [](AppState& s) {
                   // Once the first line end after a number is a bare LF, CR LF and a bare CR also
                   // end lines. The empty line before the method is skipped as a blank before a
                   // number.
                   HeadRead(s);
                   s.WatchCodes[0] = 1;
                 }},
        ReadCase{"LineFeedsBeforeTheFirstNumberDoNotDecide",
                 "\n\r\n\n5\n6\nTRUE\n",
                 "move(5,6) select(0) ",
                 [](AppState& s) {
                   // The leading LF and CR LF lines are skipped as blank before the first number,
                   // so the first line end after 5, an LF, sets the mode.
                   s.StayOnTop = false;
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"AfterAFirstCrLineFeedsAloneDoNotEndLines",
                 "5\r\n6\nTRUE\n7\n",
                 "move(5,6) select(0) ",
                 [](AppState& s) {
                   // After the first CR LF, "6\nTRUE\n7" is one line: 6 is read and the rest
                   // ignored. Nothing follows, so the flags stay as they start and the units read
                   // 0.
                   s.Row2Unit = 0;
                   s.Row3Unit = 0;
                 }},
        ReadCase{"ByteOrderMarkOnlyAtTheStart",
                 Lines({"5",
                        "\xEF\xBB\xBF"
                        "6"}),
                 "",
                 [](AppState&) {},
                 true},
        ReadCase{"Utf16StopsAtTheFirstLine",
                 std::string("\xFF\xFE"
                             "2\0"
                             "8\0"
                             "8\0"
                             "\r\0\n\0",
                             12),
                 "",
                 [](AppState&) {},
                 true}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NumberLines,
    ParseSettingsTest,
    testing::Values(FirstCode("Hexadecimal", "$1F", 31),
                    FirstCode("HexadecimalLowerCase", "$7fffffff", INT32_MAX),
                    FirstCode("PlusSign", "+5", 5),
                    FirstCode("LeadingBlank", " 7", 7),
                    FirstCode("SecondNumberOnTheLineIgnored", "7 8", 7),
                    FirstCode("RestOfLineIgnored", "7\tabc", 7),
                    FirstCode("LeadingZeros", "-0042", -42),
                    FirstCode("Int32Max", "2147483647", INT32_MAX),
                    FirstCode("Int32Min", "-2147483648", INT32_MIN),
                    FirstCode("NulIsABlank", std::string("9\0x", 3), 9),
                    FirstCode("ThirtyTwoCharacters", "00000000000000000000000000000012", 12),
                    FirstCode("OnlyThirtyTwoCharactersAreRead", "000000000000000000000000000000123", 12),
                    FirstCode("ThirtyTwoCharacterHex", "$000000000000000000000000000000F", 15),
                    BadFirstCode("AboveInt32Max", "2147483648"),
                    BadFirstCode("BelowInt32Min", "-2147483649"),
                    BadFirstCode("FarBeyond64Bits", "99999999999999999999999999999999"),
                    BadFirstCode("HexAboveInt32Max", "$80000000"),
                    BadFirstCode("DollarAlone", "$"),
                    BadFirstCode("SignAlone", "-"),
                    BadFirstCode("PlusAlone", "+"),
                    BadFirstCode("DoubleSign", "--5"),
                    BadFirstCode("SignedHex", "-$1F"),
                    BadFirstCode("CPrefixHex", "0x1F"),
                    BadFirstCode("BadHexDigit", "$1G"),
                    BadFirstCode("Decimal", "1.5"),
                    BadFirstCode("Comma", "1,5"),
                    BadFirstCode("Word", "abc"),
                    BadFirstCode("AccentedByteAfterDigits", "12\xe9"),
                    BadFirstCode("SignAndThirtyOneNinesOutOfRange", "-9999999999999999999999999999999999"),
                    FirstCode("ThirtyThirdByteIsNotRead", "00000000000000000000000000000001x", 1)),
    [](const auto& row) { return std::string(row.param.name); });

// Hands out the text in pieces of a fixed size and counts what was taken.
class PieceSource final : public SettingsSource {
 public:
  PieceSource(std::string_view text, std::size_t pieceBytes) : text_(text), pieceBytes_(pieceBytes) {}
  std::string_view Next() override {
    // Past the end, substr gives an empty piece, which is all the source offers once the text is
    // used up. The last non-empty piece may be shorter than pieceBytes_.
    const std::string_view piece = text_.substr(taken_, pieceBytes_);
    taken_ += piece.size();
    return piece;
  }
  // Bytes handed out so far, used to check that reading stops early.
  std::size_t taken() const { return taken_; }

 private:
  std::string_view text_;
  std::size_t pieceBytes_;
  std::size_t taken_ = 0;
};

// What reading `file` gives: the window's calls, the state, and the error.
std::string Reading(const std::function<void(AppState&, SettingsTarget&)>& read) {
  AppState state = StartState();
  RecordingTarget target;
  // Stays "none" when reading finishes without a SettingsError.
  std::string error = "none";
  try {
    read(state, target);
  } catch (const SettingsError& e) {
    error = e.what();
  }
  // Calls, error text and state go into one string, so a single comparison covers all three.
  return target.calls + "error=" + error + "\n" + Summary(state);
}

// A file is read a piece at a time; where its pieces end must not matter, not
// even between a CR and its LF, inside a byte-order mark's neighbourhood or a
// long note.
TEST(ParseSettingsInPieces, ReadsAsTheWholeTextDoes) {
  // The texts cover CR LF with a cut name and a long note, LF with a byte-order mark, bare CR, an
  // early Ctrl-Z and a bad number.
  const std::vector<std::pair<const char*, std::string>> files{
      {"crlf",
       Lines(Head() + kTenCodes + Repeat(9, "Nom") + std::vector<std::string>{"ABCDEFGHIJKLMNOPQRSTUVWXY"} +
             std::vector<std::string>{std::string(300, 'n'), "", "a\nb", "\n"})},
      {"lf", "\xEF\xBB\xBF-1\n2\nTRUE\nFALSE\n1\n0\n2\n\n\n  7\n8\r\nNameThatIsMuchTooLong\n"},
      {"cr", "1\r2\rTRUE\rTRUE\r2\r1\r0\r"},
      {"ctrl-z", Lines({"5", "6", "TRUE"}) + "\x1a" + Lines({"TRUE", "2"})},
      {"bad", Lines(Head() + std::vector<std::string>{"1", "2", "x3"})},
  };
  for (const auto& [name, file] : files) {
    const std::string whole = Reading([&](AppState& s, SettingsTarget& t) { ParseSettings(file, s, t); });
    // Sizes 3, 4, 5 and 7 split CR LF pairs, the byte-order mark and numbers at many different
    // offsets. 64 takes several lines per piece.
    for (std::size_t pieceBytes : {3u, 4u, 5u, 7u, 64u}) {
      PieceSource source(file, pieceBytes);
      EXPECT_EQ(Reading([&](AppState& s, SettingsTarget& t) { ParseSettings(source, s, t); }), whole)
          << name << " in pieces of " << pieceBytes;
    }
  }
}

// Whatever follows the 37th line is never taken from the source.
TEST(ParseSettingsInPieces, StopsAfterTheThirtySeventhLine) {
  // 7 + 10 + 20 gives exactly 37 lines, so the 100000 trailing bytes lie past the last field.
  const std::string lines = Lines(Head() + kTenCodes + Repeat(20, "x"));
  const std::string file = lines + std::string(100000, 'z');
  PieceSource source(file, 16);
  AppState state = StartState();
  RecordingTarget target;
  ParseSettings(source, state, target);
  EXPECT_EQ(state.WatchNotes[9], "x");
  // The reader may take at most one 16-byte piece beyond the 37 lines.
  EXPECT_LE(source.taken(), lines.size() + 16);
}

// ---------------------------------------------------------------- error texts

struct CodeCase {
  const char* name;
  int code;
  const char* text;
};

class IoErrorTextTest : public testing::TestWithParam<CodeCase> {};

TEST_P(IoErrorTextTest, GivesTheTextWithoutFullStop) {
  const SettingsError error(GetParam().code);
  // The text has no full stop.
  EXPECT_STREQ(error.what(), GetParam().text);
  EXPECT_EQ(error.code(), GetParam().code);
  // IoErrorText gives the same text for a code as SettingsError::what does.
  EXPECT_EQ(IoErrorText(GetParam().code), GetParam().text);
}

// Codes with their own text map to that text. Any other code, including 0 and 102, reads as "I/O
// error" followed by the number.
INSTANTIATE_TEST_SUITE_P(Codes,
                         IoErrorTextTest,
                         testing::Values(CodeCase{"FileNotFound", 2, "File not found"},
                                         CodeCase{"InvalidFilename", 3, "Invalid filename"},
                                         CodeCase{"TooManyOpenFiles", 4, "Too many open files"},
                                         CodeCase{"FileAccessDenied", 5, "File access denied"},
                                         CodeCase{"ReadBeyondEnd", 100, "Read beyond end of file"},
                                         CodeCase{"DiskFull", 101, "Disk full"},
                                         CodeCase{"InvalidNumericInput", 106, "Invalid numeric input"},
                                         CodeCase{"OtherCode", 29, "I/O error 29"},
                                         CodeCase{"Zero", 0, "I/O error 0"},
                                         CodeCase{"Between", 102, "I/O error 102"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct ErrnoCase {
  const char* name;
  int error;
  int code;
};

class IoCodeFromErrnoTest : public testing::TestWithParam<ErrnoCase> {};

TEST_P(IoCodeFromErrnoTest, MapsSystemErrorsToTheirCodes) {
  // Several errno values share one code.
  EXPECT_EQ(IoCodeFromErrno(GetParam().error), GetParam().code);
}

// EIO maps to 29, which has no text of its own and so reads as "I/O error 29". An errno with no
// mapping is returned unchanged.
INSTANTIATE_TEST_SUITE_P(Errors,
                         IoCodeFromErrnoTest,
                         testing::Values(ErrnoCase{"NoSpace", ENOSPC, 101},
                                         ErrnoCase{"Quota", EDQUOT, 101},
                                         ErrnoCase{"FileTooBig", EFBIG, 101},
                                         ErrnoCase{"Access", EACCES, 5},
                                         ErrnoCase{"NotPermitted", EPERM, 5},
                                         ErrnoCase{"ReadOnlyFileSystem", EROFS, 5},
                                         ErrnoCase{"NoEntry", ENOENT, 2},
                                         ErrnoCase{"NameTooLong", ENAMETOOLONG, 3},
                                         ErrnoCase{"TooManyFiles", EMFILE, 4},
                                         ErrnoCase{"TooManyInSystem", ENFILE, 4},
                                         ErrnoCase{"DeviceFaultIsNotAccessDenied", EIO, 29},
                                         ErrnoCase{"UnknownKeepsItsNumber", EBADF, EBADF}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
