/*
 * Writes skin pictures as JPEG, 24-bit BMP and multi-size ICO files by building every byte layout
 * itself. Little-endian helpers and a shared BITMAPINFOHEADER writer feed the BMP and ICO paths.
 * libjpeg compresses into memory. Every writer hands its finished bytes to SaveBytes, which writes
 * through QSaveFile. ScaledFileName and BlankPicture pair a logical size with a scale for
 * high-density pictures.
 */
#include "ImageFiles.h"

#include <QSaveFile>

#include <cstdlib>
#include <jpeglib.h>

namespace skingen {
namespace {

// Low byte first, as BMP and ICO headers require.
void PutLe16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void PutLe32(QByteArray& out, quint32 v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xFF));
}

bool SaveBytes(const QByteArray& bytes, const QString& path)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    // The result of write is not checked here; commit reports a failed write by returning false.
    return file.commit();
}

// BITMAPINFOHEADER; for icons the height counts the colour rows and the AND-mask rows.
void PutInfoHeader(QByteArray& out, int width, int height, int bitCount, quint32 imageBytes)
{
    // The header size is 40. Planes are 1 and compression is 0, and the image size is given
    // explicitly.
    PutLe32(out, 40);
    PutLe32(out, quint32(width));
    PutLe32(out, quint32(height));
    PutLe16(out, 1);
    PutLe16(out, quint16(bitCount));
    PutLe32(out, 0); // BI_RGB
    PutLe32(out, imageBytes);
    // 3780 pixels per metre is about 96 dots per inch, horizontally and vertically.
    PutLe32(out, 3780); // 96 dpi
    PutLe32(out, 3780);
    PutLe32(out, 0);
    PutLe32(out, 0);
}

// One icon image: 32-bit BGRA rows bottom-up followed by the 1-bit AND mask.
QByteArray IconDib(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Mask rows pad to a 32-bit boundary. A 48-wide icon needs 6 bytes, rounded up to 8.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    // The height is doubled because an icon image holds h colour rows and then h mask rows.
    PutInfoHeader(out, w, h * 2, 32, quint32(w * h * 4 + maskStride * h));
    // Rows run bottom-up, and each pixel is stored as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(row[x])));
            out.append(char(qGreen(row[x])));
            out.append(char(qRed(row[x])));
            out.append(char(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray maskRow(maskStride, '\0');
        // Fully transparent pixels set their mask bit, with the most significant bit first. Pixel
        // 0 is 0x80 of byte 0, and pixel 9 is 0x40 of byte 1.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                maskRow[x / 8] = char(maskRow[x / 8] | (0x80 >> (x % 8)));
        out.append(maskRow);
    }
    return out;
}

} // namespace

bool WriteJpeg(const QImage& source, const QString& path, int quality)
{
    // RGB888 gives three bytes per pixel in R, G, B order, which matches input_components and
    // JCS_RGB.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    unsigned char* memory = nullptr;
    unsigned long memorySize = 0;

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // With the standard error manager, a libjpeg error ends the process rather than returning
    // false.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // libjpeg allocates the output buffer and grows it as needed. It is released with free after
    // copying.
    jpeg_mem_dest(&cinfo, &memory, &memorySize);
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Full-resolution chroma: rectangles cut from different state pictures must meet without seams.
    for (int c = 0; c < cinfo.num_components; ++c) {
        // Sampling factors of 1 for every component keep colour at full resolution.
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    // The accurate integer DCT, chosen over the faster, less exact methods.
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines takes non-const rows, but it only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char*>(memory), qsizetype(memorySize));
    free(memory);
    return SaveBytes(bytes, path);
}

bool WriteBmp24(const QImage& source, const QString& path)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    // BMP rows pad to four bytes. At width 10, 30 bytes of pixels round up to 32.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(stride * h);
    QByteArray out;
    out.append("BM");
    // The file size counts the 14-byte file header, the 40-byte info header and the pixels. The
    // pixels start at offset 54.
    PutLe32(out, 14 + 40 + pixelBytes);
    PutLe32(out, 0);
    PutLe32(out, 14 + 40);
    PutInfoHeader(out, w, h, 24, pixelBytes);
    for (int y = h - 1; y >= 0; --y) {
        const uchar* rgb = image.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < w; ++x) {
            // R and B are swapped because BMP stores pixels as blue, green, red.
            row[x * 3] = char(rgb[x * 3 + 2]);
            row[x * 3 + 1] = char(rgb[x * 3 + 1]);
            row[x * 3 + 2] = char(rgb[x * 3]);
        }
        out.append(row);
    }
    return SaveBytes(out, path);
}

bool WriteIco(const QList<QImage>& sizes, const QString& path)
{
    QList<QByteArray> entries;
    for (const QImage& image : sizes)
        entries.append(IconDib(image));
    QByteArray out;
    PutLe16(out, 0);
    PutLe16(out, 1); // icon
    PutLe16(out, quint16(sizes.size()));
    // Pictures start after the 6-byte header and one 16-byte entry per size. With three sizes the
    // first offset is 54.
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int w = sizes[i].width();
        const int h = sizes[i].height();
        // Width and height are single bytes in an entry, so 256 and larger are written as 0.
        out.append(char(w >= 256 ? 0 : w)); // 0 stands for 256
        out.append(char(h >= 256 ? 0 : h));
        out.append(char(0)); // no palette
        out.append(char(0));
        // One plane at 32 bits per pixel, matching the DIB from IconDib.
        PutLe16(out, 1);
        PutLe16(out, 32);
        PutLe32(out, quint32(entries[i].size()));
        PutLe32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return SaveBytes(out, path);
}

QString ScaledFileName(const QString& fileName, int scale)
{
    if (scale == 1)
        return fileName;
    const qsizetype dot = fileName.lastIndexOf('.');
    return fileName.left(dot) + QString("@%1x").arg(scale) + fileName.mid(dot);
}

QImage BlankPicture(QSize size, int scale, const QColor& fill, QImage::Format format)
{
    QImage picture(size * scale, format);
    // With the pixel ratio set, a QPainter on this image works in logical pixels and each logical
    // pixel covers scale by scale real pixels.
    picture.setDevicePixelRatio(scale);
    picture.fill(fill);
    return picture;
}

} // namespace skingen
