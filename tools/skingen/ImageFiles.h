#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writers for the three picture formats the skins use. Each returns false when the file could not
// be written; they are written here rather than through QImageWriter because the skin engine
// needs exact forms: JPEG without chroma subsampling, 24-bit BMP, and ICO with several sizes.
namespace skingen {

bool writeJpeg(const QImage& image, const QString& path, int quality = 95);
bool writeBmp24(const QImage& image, const QString& path);
bool writeIco(const QList<QImage>& sizes, const QString& path);

} // namespace skingen
