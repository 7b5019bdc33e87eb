#pragma once

// The window's pictures at the device pixel ratio in use. Each is drawn at every
// usual desktop scale, so that a high-density screen shows pictures drawn for its
// pixels instead of pictures enlarged from scale 1.

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

namespace tarnovex {

struct PictureScale {
  double factor;
  // What a picture's name takes at this scale: "background", "background@1.5x".
  const char* suffix;
};

inline constexpr std::array<PictureScale, 5> kPictureScales = {{
    {1.0, ""},
    {1.25, "@1.25x"},
    {1.5, "@1.5x"},
    {2.0, "@2x"},
    {3.0, "@3x"},
}};

// The drawn scale nearest the ratio, the larger of two as near; beyond the drawn
// ones, the nearest end.
const PictureScale& PictureScaleFor(double devicePixelRatio);

// A picture stored as the pixels the program shows, which it shows from where they
// lie, without decoding or copying: every picture is compiled in this way (the build
// makes them from the PNG files), uncompressed at scale 1, compressed at the larger
// scales. A header of four 32-bit words in the machine's order, then the rows of
// 32-bit pixels with no gap.
struct StoredPixelsHeader {
  std::uint32_t magic;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t format;  // QImage::Format_RGB32 or QImage::Format_ARGB32_Premultiplied
};
inline constexpr std::uint32_t kStoredPixelsMagic = 0x31505854;  // "TXP1"

// Reads a picture file, stored pixels or PNG (never any other format, so that no
// image plugin is asked), and gives it the device pixel ratio `scale`. A compiled-in
// picture that had to be unpacked or decoded is kept, and shared by later reads.
// Null when the file is missing or is neither.
QImage ReadPicture(const QString& path, double scale);

// The picture of that name in `base` (the resource root ":/" or a folder ending with
// '/') at the scale that serves the device pixel ratio; at scale 1 when that scale
// is missing, so that a missing drawing shows enlarged rather than not at all. Null
// when neither is there.
QImage LoadPicture(const QString& name, double devicePixelRatio, const QString& base = QStringLiteral(":/"));

}  // namespace tarnovex
