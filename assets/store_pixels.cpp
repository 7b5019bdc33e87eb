// Stores PNG pictures as the pixels the program shows (see state/pictures.h), so
// that the program shows them from where they lie in it, with no decoding at
// start-up. Run by the build on the committed pictures.
//
// Usage: tarnovex_store_pixels <output folder> <picture.png>...
// Each picture is written to the folder under its name without ".png".

#include "state/pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

bool Store(const QString& png, const QDir& out) {
  QImageReader reader(png, "png");
  QImage image = reader.read();
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(png), qPrintable(reader.errorString()));
    return false;
  }
  // Opaque pictures need no alpha; the others are stored premultiplied, as the
  // window system's pixmaps hold them, so that showing them converts nothing.
  image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  const tarnovex::StoredPixelsHeader header = {tarnovex::kStoredPixelsMagic,
                                               static_cast<std::uint32_t>(image.width()),
                                               static_cast<std::uint32_t>(image.height()),
                                               static_cast<std::uint32_t>(image.format())};
  QFile file(out.filePath(QFileInfo(png).completeBaseName()));
  bool ok = file.open(QIODevice::WriteOnly) &&
            file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header;
  for (int y = 0; ok && y < image.height(); ++y) {
    const qint64 rowBytes = qint64{image.width()} * 4;
    ok = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
  }
  ok = ok && file.flush();
  if (!ok) std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> <picture.png>...\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) ok = Store(QString::fromLocal8Bit(argv[i]), out) && ok;
  return ok ? 0 : 1;
}
