/*
 * Measures whether a 2x rendering carries its own detail at edges, or only repeats the 1x pixels.
 * CompareEdges matches each 1x pixel (x, y) with the 2x block whose corner is (2x, 2y). The mean
 * difference covers every pixel, but blocks are counted only where the 1x pixel lies on an edge.
 * EdgeProfile prints the grey levels of one row for a log.
 */
#include "EdgeSharpness.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kEdgeStep = 48;
constexpr int kDetailStep = 8;

// The largest per-channel gap; (10, 200, 30) against (60, 190, 30) gives 50, which is above
// kEdgeStep.
int Difference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Only the right and lower neighbours are compared; in the last column or row a missing neighbour
// counts as no edge.
bool OnEdge(const QImage& low, int x, int y)
{
    const QRgb here = low.pixel(x, y);
    return (x + 1 < low.width() && Difference(here, low.pixel(x + 1, y)) > kEdgeStep)
           || (y + 1 < low.height() && Difference(here, low.pixel(x, y + 1)) > kEdgeStep);
}

// Compares all six pairs of the block's pixels; it reads x + 1 and y + 1, so the block must lie
// inside high.
bool Detailed(const QImage& high, int x, int y)
{
    const QRgb block[4] = {high.pixel(x, y), high.pixel(x + 1, y), high.pixel(x, y + 1), high.pixel(x + 1, y + 1)};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (Difference(block[i], block[j]) > kDetailStep)
                return true;
    return false;
}

// Block reds of 100, 100, 200 and 200 average 150, giving a red gap of 10 against a 1x red of 140;
// the result is the mean of the three channel gaps.
double BlockDifference(const QImage& high, int x, int y, QRgb low)
{
    const QRgb block[4] = {high.pixel(x, y), high.pixel(x + 1, y), high.pixel(x, y + 1), high.pixel(x + 1, y + 1)};
    int red = 0, green = 0, blue = 0;
    for (QRgb p : block) {
        red += qRed(p);
        green += qGreen(p);
        blue += qBlue(p);
    }
    return (std::abs(red / 4.0 - qRed(low)) + std::abs(green / 4.0 - qGreen(low)) + std::abs(blue / 4.0 - qBlue(low)))
           / 3;
}

} // namespace

EdgeComparison CompareEdges(const QImage& lowPicture, const QImage& highPicture, const QRect& rect)
{
    // RGB32 gives both pictures one pixel format for pixel() and the channel functions.
    const QImage low = lowPicture.convertToFormat(QImage::Format_RGB32);
    const QImage high = highPicture.convertToFormat(QImage::Format_RGB32);
    // Clipping to half of high's size keeps 2x + 1 inside high; an odd width of 101 halves to 50,
    // so x stops at 49 and reads columns up to 99.
    const QRect inside = rect.intersected(low.rect()).intersected(QRect(0, 0, high.width() / 2, high.height() / 2));
    EdgeComparison result;
    double total = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            total += BlockDifference(high, 2 * x, 2 * y, low.pixel(x, y));
            if (!OnEdge(low, x, y))
                continue;
            ++result.edgeBlocks;
            // The bool adds as 0 or 1.
            result.detailedBlocks += Detailed(high, 2 * x, 2 * y);
        }
    // An empty area leaves meanDifference at 0 rather than dividing by zero.
    if (!inside.isEmpty())
        result.meanDifference = total / (double(inside.width()) * inside.height());
    return result;
}

// rect and y are not clipped, so the caller must keep them inside both pictures. Each 1x grey
// level is printed twice, three characters wide, to line up under the two 2x columns.
QString EdgeProfile(const QImage& low, const QImage& high, const QRect& rect, int y)
{
    QString lowRow = QStringLiteral("1x doubled:");
    QString highRows[2] = {QStringLiteral("2x row %1:").arg(2 * y), QStringLiteral("2x row %1:").arg(2 * y + 1)};
    for (int x = rect.left(); x <= rect.right(); ++x) {
        const int grey = qGray(low.pixel(x, y));
        lowRow += QStringLiteral(" %1 %1").arg(grey, 3);
        for (int row = 0; row < 2; ++row)
            for (int dx = 0; dx < 2; ++dx)
                highRows[row] += QStringLiteral(" %1").arg(qGray(high.pixel(2 * x + dx, 2 * y + row)), 3);
    }
    return lowRow + "\n" + highRows[0] + "\n" + highRows[1] + "\n";
}
