#pragma once

// How a picture drawn at twice the resolution compares with the same drawing at 1x: whether its
// edges carry detail of their own or are only the 1x pixels doubled (a nearest-neighbour
// enlargement), and whether it is the same drawing at all.

#include <QImage>
#include <QRect>
#include <QString>

struct EdgeComparison {
    int edgeBlocks = 0;        // 2 x 2 blocks of the 2x picture over a 1x pixel on an edge
    int detailedBlocks = 0;    // of those, blocks whose four pixels are not all alike
    double meanDifference = 0; // mean channel difference of the 2x blocks' averages against 1x

    double DetailedShare() const { return edgeBlocks ? double(detailedBlocks) / edgeBlocks : 0; }
};

// Compares rect of low (1x pixels) with the rectangle twice as large of high (2x pixels). A 1x
// pixel is on an edge where it differs from its right or lower neighbour by more than 48 in
// some channel; a 2x block is detailed where two of its pixels differ by more than 8.
EdgeComparison CompareEdges(const QImage& low, const QImage& high, const QRect& rect);

// The grey levels along row y of rect in low, each pixel doubled, and along rows 2y and 2y+1
// of high: an edge profile to read in a log.
QString EdgeProfile(const QImage& low, const QImage& high, const QRect& rect, int y);
