/*
 * Pixel routines over 24-bit BGR888 QImages, addressed by scan line and byte offset. Each routine
 * first narrows its rectangle with Intersected against the Bounds of the pictures involved, so the
 * inner loops index rows without further checks. An empty or inverted intersection makes those
 * loops run zero times. ColorAt packs a pixel as 0x00BBGGRR, the form PixelColor returns and
 * KeyedCopy compares with its key.
 */
#include "skin/PixelOps.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kBytesPerPixel = 3;

SkinRect Intersected(const SkinRect& a, const SkinRect& b)
{
    // The result may be inverted (right < left) when the rectangles do not meet; callers rely on
    // IsEmpty or on loops that do not run.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

SkinRect Bounds(const QImage& image)
{
    return {0, 0, image.width(), image.height()};
}

bool Contains(const QImage& image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

SkinColor ColorAt(const uchar* pixel)
{
    // Byte 0 (blue) goes to bits 16 to 23, so bytes 0x11, 0x22, 0x33 give 0x00112233.
    return static_cast<SkinColor>(pixel[0]) << 16 | static_cast<SkinColor>(pixel[1]) << 8 | pixel[2];
}

} // namespace

SkinColor PixelColor(const QImage& image, int x, int y)
{
    // A point outside the picture gives 0, the same value as black.
    if (!Contains(image, x, y))
        return 0;
    return ColorAt(image.constScanLine(y) + x * kBytesPerPixel);
}

void CopyPixels(QImage& dest, const SkinRect& destRect, const QImage& source, SkinPoint sourceTopLeft)
{
    if (source.isNull() || dest.isNull())
        return;
    // dx and dy map destination coordinates to source coordinates. The source's extent in
    // destination coordinates is then {-dx, -dy, width - dx, height - dy}; for example, destRect
    // at (10,10) with source origin (0,0) covers destination columns 10 to 10 + width.
    const int dx = sourceTopLeft.x - destRect.left;
    const int dy = sourceTopLeft.y - destRect.top;
    const SkinRect r =
        Intersected(Intersected(destRect, Bounds(dest)), {-dx, -dy, source.width() - dx, source.height() - dy});
    if (r.IsEmpty())
        return;
    // Each row is copied separately because both pictures may have padded scan lines.
    const std::size_t bytes = static_cast<std::size_t>(r.Width()) * kBytesPerPixel;
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(dest.scanLine(y) + r.left * kBytesPerPixel,
                    source.constScanLine(y + dy) + (r.left + dx) * kBytesPerPixel, bytes);
}

void BlitRect(QImage& dest, const QImage& source, const SkinRect& rect)
{
    CopyPixels(dest, rect, source, {rect.left, rect.top});
}

void BlendRect(QImage& dest, const QImage& source, const SkinRect& rect)
{
    if (source.isNull() || dest.isNull())
        return;
    const SkinRect r = Intersected(Intersected(rect, Bounds(dest)), Bounds(source));
    for (int y = r.top; y < r.bottom; ++y) {
        uchar* out = dest.scanLine(y) + r.left * kBytesPerPixel;
        const uchar* in = source.constScanLine(y) + r.left * kBytesPerPixel;
        for (int i = 0; i < r.Width() * kBytesPerPixel; ++i)
            out[i] = static_cast<uchar>((out[i] + in[i] + 1) / 2);
    }
}

void KeyedCopy(QImage& dest, const SkinRect& destRect, const QImage& source, const SkinRect& srcRect, SkinColor key,
               const QImage* mask, SkinPoint maskOrigin)
{
    if (dest.isNull() || source.isNull() || destRect.IsEmpty() || srcRect.IsEmpty())
        return;
    // A same-sized source is read at destination coordinates. A smaller cut-out is shifted by
    // srcRect's top-left, so srcRect.left in the destination reads source column 0.
    const bool sameSize = source.size() == dest.size();
    const int sourceDx = sameSize ? 0 : -srcRect.left;
    const int sourceDy = sameSize ? 0 : -srcRect.top;
    // The written area is srcRect clipped to the destination, then to the source's extent in
    // destination coordinates.
    SkinRect r = Intersected(srcRect, Bounds(dest));
    r = Intersected(r, {-sourceDx, -sourceDy, source.width() - sourceDx, source.height() - sourceDy});
    for (int y = r.top; y < r.bottom; ++y) {
        uchar* out = dest.scanLine(y);
        const uchar* in = source.constScanLine(y + sourceDy);
        // The mask is addressed from maskOrigin plus the offset inside srcRect. Rows that fall
        // outside the mask are skipped, so nothing is copied on them.
        const int maskY = maskOrigin.y + y - srcRect.top;
        const uchar* maskRow = mask && maskY >= 0 && maskY < mask->height() ? mask->constScanLine(maskY) : nullptr;
        if (mask && !maskRow)
            continue;
        for (int x = r.left; x < r.right; ++x) {
            const uchar* pixel = in + (x + sourceDx) * kBytesPerPixel;
            const uchar* deciding = pixel;
            if (mask) {
                const int maskX = maskOrigin.x + x - srcRect.left;
                // Columns outside the mask are left untouched too.
                if (maskX < 0 || maskX >= mask->width())
                    continue;
                deciding = maskRow + maskX * kBytesPerPixel;
            }
            if (ColorAt(deciding) != key)
                std::memcpy(out + x * kBytesPerPixel, pixel, kBytesPerPixel);
        }
    }
}

void RecolourNearWhite(QImage& image, const SkinRect& rect, SkinColor colour)
{
    const SkinRect r = Intersected(rect, Bounds(image));
    // colour is 0x00BBGGRR, so blue is bits 16 to 23 and red the low byte.
    const uchar blue = static_cast<uchar>(colour >> 16);
    const uchar green = static_cast<uchar>(colour >> 8);
    const uchar red = static_cast<uchar>(colour);
    for (int y = r.top; y < r.bottom; ++y) {
        uchar* p = image.scanLine(y) + r.left * kBytesPerPixel;
        for (int x = r.left; x < r.right; ++x, p += kBytesPerPixel) {
            // Each channel must be 225 or more; a pixel of 230, 230, 224 is kept.
            if (p[0] > 224 && p[1] > 224 && p[2] > 224) {
                p[0] = blue;
                p[1] = green;
                p[2] = red;
            }
        }
    }
}

QImage CutOut(const QImage& image, int left, int top, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    // The full-size request returns the image itself, which shares its data.
    if (left == 0 && top == 0 && width == image.width() && height == image.height())
        return image;
    QImage part = image.copy(left, top, width, height);
    // The part is given the source's pixel ratio, so its logical size scales the same way.
    part.setDevicePixelRatio(image.devicePixelRatio());
    return part;
}

QImage ToSkinFormat(const QImage& image)
{
    // Already-converted and null images are returned as they are.
    if (image.isNull() || image.format() == QImage::Format_BGR888)
        return image;
    return image.convertToFormat(QImage::Format_BGR888);
}
