#include "state/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QResource>

#include <cmath>
#include <cstring>
#include <optional>

namespace tarnovex {

namespace {

constexpr std::uint32_t kLargestSide = 16384;

void ReleaseBytes(void* bytes) { delete static_cast<QByteArray*>(bytes); }

// The header of stored pixels, when the bytes are stored pixels whole.
std::optional<StoredPixelsHeader> StoredHeader(const QByteArray& bytes) {
  StoredPixelsHeader header;
  if (static_cast<std::size_t>(bytes.size()) < sizeof header) {
    return std::nullopt;
  }
  std::memcpy(&header, bytes.constData(), sizeof header);
  const bool knownFormat =
      header.format == QImage::Format_RGB32 || header.format == QImage::Format_ARGB32_Premultiplied;
  if (header.magic != kStoredPixelsMagic || !knownFormat || header.width == 0 || header.height == 0 ||
      header.width > kLargestSide || header.height > kLargestSide) {
    return std::nullopt;
  }
  const std::size_t rowBytes = std::size_t{header.width} * 4;
  if (static_cast<std::size_t>(bytes.size()) != sizeof header + rowBytes * header.height) {
    return std::nullopt;
  }
  return header;
}

// Stored pixels, shown from where they lie: in the program when `lasting`
// (compiled-in data that lives as long as the program), else in the bytes, which
// the picture then keeps. Copied only when they do not lie on 32-bit words.
QImage FromStoredPixels(QByteArray&& bytes, const StoredPixelsHeader& header, bool lasting) {
  const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
  const auto format = static_cast<QImage::Format>(header.format);
  const auto stride = static_cast<qsizetype>(header.width) * 4;
  const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData() + sizeof header);
  const bool aligned = reinterpret_cast<quintptr>(pixels) % alignof(std::uint32_t) == 0;
  if (!aligned) {
    return QImage(pixels, width, height, stride, format).copy();
  }
  if (lasting) {
    return QImage(pixels, width, height, stride, format);
  }
  // The picture owns the bytes from here: no copy of its pixels is made.
  auto* kept = new QByteArray(std::move(bytes));
  return QImage(
      reinterpret_cast<uchar*>(kept->data()) + sizeof header, width, height, stride, format, ReleaseBytes, kept);
}

QImage FromPng(const QByteArray& bytes) {
  QByteArray data = bytes;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  // Guessing the format would ask every image plugin whether it reads these bytes.
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  // In the formats a pixmap holds, a pixmap made from the picture shares its
  // pixels instead of converting a copy.
  if (image.isNull() || image.format() == QImage::Format_RGB32 ||
      image.format() == QImage::Format_ARGB32_Premultiplied) {
    return image;
  }
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// The compiled-in pictures unpacked or decoded so far, by resource path: a
// picture that several controls show, or that is loaded again, is unpacked once,
// and every control shares its pixels. Those shown from where they lie need no
// such shelf. Files are read afresh, as they may change.
QHash<QString, QImage>& DecodedResources() {
  static QHash<QString, QImage> decoded;
  return decoded;
}

}  // namespace

const PictureScale& PictureScaleFor(double devicePixelRatio) {
  const PictureScale* nearest = &kPictureScales.front();
  for (const PictureScale& scale : kPictureScales) {
    if (std::abs(scale.factor - devicePixelRatio) <= std::abs(nearest->factor - devicePixelRatio)) {
      nearest = &scale;
    }
  }
  return *nearest;
}

QImage ReadPicture(const QString& path, double scale) {
  const bool resource = path.startsWith(QLatin1Char(':'));
  if (resource) {
    const auto decoded = DecodedResources().constFind(path);
    if (decoded != DecodedResources().cend()) {
      QImage image = *decoded;
      image.setDevicePixelRatio(scale);
      return image;
    }
  }
  QByteArray bytes;
  bool lasting = false;
  if (resource) {
    const QResource compiledIn(path);
    if (!compiledIn.isValid()) {
      return {};
    }
    lasting = compiledIn.compressionAlgorithm() == QResource::NoCompression;
    bytes = lasting ? QByteArray::fromRawData(reinterpret_cast<const char*>(compiledIn.data()), compiledIn.size())
                    : compiledIn.uncompressedData();
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      return {};
    }
    bytes = file.readAll();
  }
  const std::optional<StoredPixelsHeader> stored = StoredHeader(bytes);
  const uchar* const storedPixels =
      stored ? reinterpret_cast<const uchar*>(bytes.constData()) + sizeof(StoredPixelsHeader) : nullptr;
  QImage image = stored ? FromStoredPixels(std::move(bytes), *stored, lasting) : FromPng(bytes);
  if (image.isNull()) {
    return image;
  }
  image.setDevicePixelRatio(scale);
  const bool inPlace = lasting && image.constBits() == storedPixels;
  if (resource && !inPlace) {
    DecodedResources().insert(path, image);
  }
  return image;
}

QImage LoadPicture(const QString& name, double devicePixelRatio, const QString& base) {
  const PictureScale& scale = PictureScaleFor(devicePixelRatio);
  if (scale.factor != 1.0) {
    QImage image = ReadPicture(base + name + QLatin1String(scale.suffix), scale.factor);
    if (!image.isNull()) {
      return image;
    }
  }
  return ReadPicture(base + name, 1.0);
}

}  // namespace tarnovex
