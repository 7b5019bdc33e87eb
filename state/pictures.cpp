#include "state/pictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QResource>

#include <cmath>
#include <cstring>

namespace tarnovex {

namespace {

constexpr std::uint32_t kLargestSide = 16384;

// Stored pixels, shown from where they lie when `lasting` (compiled-in data that
// lives as long as the program) and 32-bit aligned, else copied. Null when the
// bytes are not stored pixels whole.
QImage FromStoredPixels(const QByteArray& bytes, bool lasting)
{
    StoredPixelsHeader header;
    if (static_cast<std::size_t>(bytes.size()) < sizeof header) {
        return {};
    }
    std::memcpy(&header, bytes.constData(), sizeof header);
    const bool knownFormat = header.format == QImage::Format_RGB32 ||
                             header.format == QImage::Format_ARGB32_Premultiplied;
    if (header.magic != kStoredPixelsMagic || !knownFormat || header.width == 0 || header.height == 0 ||
        header.width > kLargestSide || header.height > kLargestSide) {
        return {};
    }
    const std::size_t rowBytes = std::size_t{header.width} * 4;
    if (static_cast<std::size_t>(bytes.size()) != sizeof header + rowBytes * header.height) {
        return {};
    }
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData() + sizeof header);
    const QImage shown(pixels, static_cast<int>(header.width), static_cast<int>(header.height),
                       static_cast<qsizetype>(rowBytes), static_cast<QImage::Format>(header.format));
    const bool aligned = reinterpret_cast<quintptr>(pixels) % alignof(std::uint32_t) == 0;
    return lasting && aligned ? shown : shown.copy();
}

QImage FromPng(const QByteArray& bytes)
{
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
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// The compiled-in PNG pictures decoded so far, by resource path: a picture that
// several controls show, or that is loaded again, is decoded once, and every
// control shares its pixels. Stored pixels need no such shelf: they are never
// decoded. Files are read afresh, as they may change.
QHash<QString, QImage>& DecodedResources()
{
    static QHash<QString, QImage> decoded;
    return decoded;
}

}  // namespace

const PictureScale& PictureScaleFor(double devicePixelRatio)
{
    const PictureScale* nearest = &kPictureScales.front();
    for (const PictureScale& scale : kPictureScales) {
        if (std::abs(scale.factor - devicePixelRatio) <= std::abs(nearest->factor - devicePixelRatio)) {
            nearest = &scale;
        }
    }
    return *nearest;
}

QImage ReadPicture(const QString& path, double scale)
{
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
    QImage image = FromStoredPixels(bytes, lasting);
    const bool decoded = image.isNull();
    if (decoded) {
        image = FromPng(bytes);
    }
    if (image.isNull()) {
        return image;
    }
    image.setDevicePixelRatio(scale);
    if (resource && decoded) {
        DecodedResources().insert(path, image);
    }
    return image;
}

QImage LoadPicture(const QString& name, double devicePixelRatio, const QString& base)
{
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
