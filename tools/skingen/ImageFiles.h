#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// Writers for the three picture formats the skins use. Each returns false when the file could not
// be written; they are written here rather than through QImageWriter because the skin engine
// needs exact forms: JPEG without chroma subsampling, 24-bit BMP, and ICO with several sizes.
namespace skingen {

// Full quality by default: at 95 the 8 x 8 blocks that straddle a control's edge differ by up to
// 25 levels between the state pictures, which shows as a seam when the control is copied from one
// picture into another; at 100 they differ by a few levels at most.
bool WriteJpeg(const QImage& image, const QString& path, int quality = 100);
bool WriteBmp24(const QImage& image, const QString& path);
bool WriteIco(const QList<QImage>& sizes, const QString& path);

// The file of a picture drawn at scale: NAME.EXT at 1, NAME@2x.EXT at 2.
QString ScaledFileName(const QString& fileName, int scale);
// A picture of size (in logical pixels) drawn at scale: scale times as many pixels, filled with
// fill, and painters on it draw in logical pixels.
QImage BlankPicture(QSize size, int scale, const QColor& fill, QImage::Format format = QImage::Format_RGB32);

} // namespace skingen
