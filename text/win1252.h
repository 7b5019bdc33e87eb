#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The program's texts are single-byte Windows-1252; Qt's are UTF-16. Every crossing
// between the two goes through these functions.
//
// Bytes 0x00-0x7F and 0xA0-0xFF are the same code points in Unicode. Bytes 0x80-0x9F
// come from a table. Five of them (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no character in
// Windows-1252; they map to the C1 control of the same number (U+0081 ...), as the
// Windows converter does, so that every byte string survives a round trip unchanged.
namespace tarnovex {

char16_t Win1252ByteToUnicode(unsigned char byte);

// The byte for a UTF-16 unit, or nothing when Windows-1252 has no such character.
std::optional<unsigned char> UnicodeToWin1252Byte(char16_t unit);

QString FromWin1252(std::string_view bytes);

// Characters that Windows-1252 cannot hold become '?'; callers that must refuse
// such text check it first with IsWin1252.
std::string ToWin1252(const QString& text);

bool IsWin1252(QChar ch);
bool IsWin1252(const QString& text);

}  // namespace tarnovex
