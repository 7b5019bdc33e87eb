#include "state/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <utility>

namespace tarnovex {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kCtrlZ = 26;
constexpr std::size_t kNumberMaxBytes = 32;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "+" or "-" and decimal digits, or "$" and hexadecimal digits, within the
// signed 32-bit range.
std::optional<std::int32_t> ToInt32(std::string_view token) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  if (token.front() == '$') {
    token.remove_prefix(1);
    if (token.empty()) return std::nullopt;
    for (char c : token) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
      if (value > kMax) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
  }
  bool negative = false;
  if (token.front() == '+' || token.front() == '-') {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > kMax + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > kMax) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Reads the settings text value by value from its source, a piece at a time.
// Until the first line end is found either CR or LF ends a line; a first line
// that ends at a bare LF makes LF end every later line too (editors here write
// such files), a first CR keeps CR the only line end, so that a LF inside a note
// of the program's own CR LF file stays in it. In both, a LF right after a CR
// belongs to the same line end. Ctrl-Z ends the text.
class LineReader {
 public:
  explicit LineReader(SettingsSource& source) : source_(source) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (Fill(false) && piece_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
  }

  std::int32_t Number() {
    while (Fill(true)) {
      while (pos_ < piece_.size() && IsBlank(piece_[pos_])) ++pos_;
      if (pos_ < piece_.size()) break;
    }
    if (!Fill(true)) return 0;
    std::string token;
    while (token.size() < kNumberMaxBytes && Fill(false) && !IsBlank(piece_[pos_])) token += piece_[pos_++];
    const std::optional<std::int32_t> value = ToInt32(token);
    if (!value) throw SettingsError(kInvalidNumericInput);
    SkipLine();
    return *value;
  }

  // The line's bytes, at most `maxBytes` of them; the rest of the line is skipped.
  std::string Text(std::size_t maxBytes = std::string::npos) {
    std::string value;
    while (value.size() < maxBytes && Fill(false)) {
      const std::size_t length = std::min(FindLineEnd() - pos_, maxBytes - value.size());
      const std::size_t end = pos_ + length;
      value.append(piece_.substr(pos_, length));
      pos_ = end;
      if (pos_ < piece_.size()) break;
    }
    SkipLine();
    return value;
  }

 private:
  enum class LineEnds { Unknown, CrOnly, AnyOf };

  // Makes sure a byte is at hand; false at the end of the text. `passZeros`
  // when zero bytes carry no meaning where the reader stands.
  bool Fill(bool passZeros) {
    if (pos_ < piece_.size()) return true;
    if (ended_) return false;
    if (passZeros) source_.PassZeros();
    piece_ = source_.Next();
    pos_ = 0;
    if (piece_.empty()) ended_ = true;
    if (const std::size_t ctrlZ = piece_.find(kCtrlZ); ctrlZ != std::string_view::npos) {
      piece_ = piece_.substr(0, ctrlZ);
      ended_ = true;
    }
    return !piece_.empty();
  }

  // The place of the next line end in the piece, or the piece's end.
  std::size_t FindLineEnd() const {
    const std::string_view rest = piece_.substr(pos_);
    std::size_t end = rest.find(kCR);
    if (lineEnds_ != LineEnds::CrOnly) end = std::min(end, rest.substr(0, end).find(kLF));
    return end == std::string_view::npos ? piece_.size() : pos_ + end;
  }

  // Moves past the end of the line the reader stands in.
  void SkipLine() {
    while (Fill(true)) {
      pos_ = FindLineEnd();
      if (pos_ < piece_.size()) break;
    }
    if (!Fill(true)) return;
    const char end = piece_[pos_++];
    if (lineEnds_ == LineEnds::Unknown) lineEnds_ = end == kCR ? LineEnds::CrOnly : LineEnds::AnyOf;
    if (end == kCR && Fill(false) && piece_[pos_] == kLF) ++pos_;
  }

  SettingsSource& source_;
  std::string_view piece_;
  std::size_t pos_ = 0;
  bool ended_ = false;
  LineEnds lineEnds_ = LineEnds::Unknown;
};

// The whole text in memory, as one piece.
class TextSource final : public SettingsSource {
 public:
  explicit TextSource(std::string_view bytes) : bytes_(bytes) {}
  std::string_view Next() override { return std::exchange(bytes_, std::string_view()); }

 private:
  std::string_view bytes_;
};

// The file has no way to hold a line break, and Ctrl-Z would end it early:
// either inside a text would shift or lose every later line. A long text goes
// out in the pieces between them.
void PutLine(const SettingsSink& sink, std::string_view text) {
  // One search per byte value: find_first_of would test a long note byte by byte.
  std::size_t cr = text.find(kCR);
  std::size_t ctrlZ = text.find(kCtrlZ);
  std::size_t start = 0;
  for (std::size_t stop; (stop = std::min(cr, ctrlZ)) != std::string_view::npos; start = stop + 1) {
    if (stop > start) sink(text.substr(start, stop - start));
    sink(" ");
    if (stop == cr) {
      cr = text.find(kCR, stop + 1);
    } else {
      ctrlZ = text.find(kCtrlZ, stop + 1);
    }
  }
  if (start < text.size()) sink(text.substr(start));
  sink("\r\n");
}

}  // namespace

SettingsError::SettingsError(int code) : std::runtime_error(IoErrorText(code)), code_(code) {}

std::string IoErrorText(int code) {
  switch (code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      return "I/O error " + std::to_string(code);
  }
}

int IoCodeFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EISDIR:
    case EEXIST:
      return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 101;
    // EIO shares its number with "File access denied": report it as the
    // write fault that it is.
    case EIO:
      return 29;
    default:
      return error;
  }
}

void ParseSettings(SettingsSource& source, AppState& state, SettingsTarget& target) {
  LineReader in(source);
  const std::int32_t left = in.Number();
  const std::int32_t top = in.Number();
  target.MoveWindow(left, top);
  // "TRUE" and one more byte tell whether the line is exactly "TRUE".
  constexpr std::size_t kFlagBytes = 5;
  state.StayOnTop = in.Text(kFlagBytes) != "TRUE";
  state.EurosToFrancs = in.Text(kFlagBytes) != "TRUE";
  state.MethodIndex = LowEightBits(in.Number());
  target.SelectMethod(state.MethodIndex);
  state.Row2Unit = LowEightBits(in.Number());
  state.Row3Unit = LowEightBits(in.Number());
  for (std::int32_t& code : state.WatchCodes) code = in.Number();
  for (std::string& name : state.WatchNames) name = in.Text(kNameMaxBytes);
  for (std::string& note : state.WatchNotes) note = in.Text();
}

void ParseSettings(std::string_view bytes, AppState& state, SettingsTarget& target) {
  TextSource source(bytes);
  ParseSettings(source, state, target);
}

void FormatSettings(const AppState& state, std::int32_t left, std::int32_t top, const SettingsSink& sink) {
  PutLine(sink, std::to_string(left));
  PutLine(sink, std::to_string(top));
  PutLine(sink, state.StayOnTop ? "TRUE" : "FALSE");
  PutLine(sink, state.EurosToFrancs ? "TRUE" : "FALSE");
  PutLine(sink, std::to_string(state.MethodIndex));
  PutLine(sink, std::to_string(state.Row2Unit));
  PutLine(sink, std::to_string(state.Row3Unit));
  for (std::int32_t code : state.WatchCodes) PutLine(sink, std::to_string(code));
  for (const std::string& name : state.WatchNames) PutLine(sink, std::string_view(name).substr(0, kNameMaxBytes));
  for (const std::string& note : state.WatchNotes) PutLine(sink, note);
}

std::string FormatSettings(const AppState& state, std::int32_t left, std::int32_t top) {
  std::string out;
  FormatSettings(state, left, top, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace tarnovex
