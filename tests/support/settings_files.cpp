/*
 * Builds settings-file text for tests from lines, each ended by CR LF, and reads single lines back
 * by counting CR LF pairs.
 */
#include "tests/support/settings_files.h"

namespace tsupport {

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

std::string SettingsWith(const std::vector<std::string>& firstSeven) {
  std::vector<std::string> lines = firstSeven;
  // Seven given lines, ten "0" codes and twenty empty lines make the 37 lines of a file.
  lines.insert(lines.end(), 10, "0");
  lines.insert(lines.end(), 20, "");
  return CrLf(lines);
}

std::string FirstStartFile() { return SettingsWith({"288", "153", "FALSE", "FALSE", "0", "1", "1"}); }

std::string Line(const std::string& file, int number) {
  std::size_t start = 0;
  for (int line = 1; line < number; ++line) {
    const std::size_t end = file.find("\r\n", start);
    if (end == std::string::npos) {
      return "<missing>";
    }
    start = end + 2;
  }
  const std::size_t end = file.find("\r\n", start);
  return end == std::string::npos ? "<missing>" : file.substr(start, end - start);
}

}  // namespace tsupport
