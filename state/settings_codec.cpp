#include "state/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

namespace tarnovex {

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kCtrlZ = 26;
constexpr std::size_t kNumberMaxBytes = 32;

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" or "-" and decimal digits, or "$" and hexadecimal digits, within the
// signed 32-bit range.
std::optional<std::int32_t> ToInt32(std::string_view token)
{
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

// Reads the settings text value by value; a line ends at CR (a LF right after
// it belongs to the same line end) and Ctrl-Z ends the text.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : text_(bytes.substr(0, bytes.find(kCtrlZ)))
    {
    }

    std::int32_t Number()
    {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        if (pos_ == text_.size()) return 0;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_]) && pos_ - start < kNumberMaxBytes) ++pos_;
        const std::optional<std::int32_t> value = ToInt32(text_.substr(start, pos_ - start));
        if (!value) throw SettingsError(kInvalidNumericInput);
        SkipLine();
        return *value;
    }

    std::string Text(std::size_t maxBytes = std::string::npos)
    {
        const std::size_t end = std::min(text_.find(kCR, pos_), text_.size());
        std::string value(text_.substr(pos_, std::min(end - pos_, maxBytes)));
        pos_ = end;
        SkipLine();
        return value;
    }

private:
    void SkipLine()
    {
        pos_ = text_.find(kCR, pos_);
        if (pos_ == std::string_view::npos) {
            pos_ = text_.size();
            return;
        }
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == kLF) ++pos_;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The file has no way to hold a line break, and Ctrl-Z would end it early:
// either inside a text would shift or lose every later line.
std::string SingleLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line) {
        if (c == kCR || c == kCtrlZ) c = ' ';
    }
    return line;
}

void AppendLine(std::string& out, std::string_view line)
{
    out.append(line);
    out.append("\r\n");
}

} // namespace

SettingsError::SettingsError(int code)
    : std::runtime_error(IoErrorText(code)), code_(code)
{
}

std::string IoErrorText(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

int IoCodeFromErrno(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case EISDIR:
    case EEXIST: return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    // EIO shares its number with "File access denied": report it as the
    // write fault that it is.
    case EIO: return 29;
    default: return error;
    }
}

void ParseSettings(std::string_view bytes, AppState& state, SettingsTarget& target)
{
    LineReader in(bytes);
    const std::int32_t left = in.Number();
    const std::int32_t top = in.Number();
    target.MoveWindow(left, top);
    state.StayOnTop = in.Text() != "TRUE";
    state.EurosToFrancs = in.Text() != "TRUE";
    state.MethodIndex = LowEightBits(in.Number());
    target.SelectMethod(state.MethodIndex);
    state.Row2Unit = LowEightBits(in.Number());
    state.Row3Unit = LowEightBits(in.Number());
    for (std::int32_t& code : state.WatchCodes) code = in.Number();
    for (std::string& name : state.WatchNames) name = in.Text(kNameMaxBytes);
    for (std::string& note : state.WatchNotes) note = in.Text();
}

std::string FormatSettings(const AppState& state, std::int32_t left, std::int32_t top)
{
    std::string out;
    AppendLine(out, std::to_string(left));
    AppendLine(out, std::to_string(top));
    AppendLine(out, state.StayOnTop ? "TRUE" : "FALSE");
    AppendLine(out, state.EurosToFrancs ? "TRUE" : "FALSE");
    AppendLine(out, std::to_string(state.MethodIndex));
    AppendLine(out, std::to_string(state.Row2Unit));
    AppendLine(out, std::to_string(state.Row3Unit));
    for (std::int32_t code : state.WatchCodes) AppendLine(out, std::to_string(code));
    for (const std::string& name : state.WatchNames) AppendLine(out, SingleLine(TruncateName(name)));
    for (const std::string& note : state.WatchNotes) AppendLine(out, SingleLine(note));
    return out;
}

}  // namespace tarnovex
