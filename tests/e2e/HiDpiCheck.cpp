// Checks of the window on a screen at 200 % against the same window at 100 %:
//   quilbra-e2e-hidpi-check shape WINDOW
//       prints the X window's bounding shape, one rectangle "X Y WIDTH HEIGHT" a line;
//   quilbra-e2e-hidpi-check compare LOW.png HIGH.png X Y WIDTH HEIGHT
//       LOW is the window at 100 %, HIGH at 200 %: HIGH has exactly twice the size, shows the
//       same drawing (its 2 x 2 blocks average to LOW's pixels within a few levels), and in the
//       rectangle (100 % pixels) its edges are drawn at 2x rather than LOW's pixels doubled.
//       Prints the figures and the edge profile of the rectangle's middle row; exit 1 on failure.
#include "support/EdgeSharpness.h"

#include <QImage>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The whole window may differ a little: text is laid out anew at every size.
constexpr double kSameDrawing = 6.0;
// A nearest-neighbour enlargement has no detailed block at all.
constexpr double kDetailedShare = 0.3;

int PrintShape(unsigned long window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const auto cookie = xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window), XCB_SHAPE_SK_BOUNDING);
    std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> reply(
        xcb_shape_get_rectangles_reply(connection, cookie, nullptr), &std::free);
    if (!reply) {
        std::fprintf(stderr, "no shape for window %lu\n", window);
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        std::printf("%d %d %d %d\n", rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    xcb_disconnect(connection);
    return 0;
}

int Compare(const char* lowFile, const char* highFile, const QRect& edgeRect)
{
    const QImage low(QString::fromLocal8Bit(lowFile));
    const QImage high(QString::fromLocal8Bit(highFile));
    if (low.isNull() || high.isNull()) {
        std::fprintf(stderr, "cannot read %s or %s\n", lowFile, highFile);
        return 1;
    }
    bool good = true;
    if (high.size() != low.size() * 2) {
        std::printf("size: %dx%d at 200 %%, %dx%d at 100 %%: not twice\n", high.width(), high.height(), low.width(),
                    low.height());
        return 1;
    }
    const EdgeComparison whole = CompareEdges(low, high, low.rect());
    std::printf("whole window: mean difference %.2f (at most %.1f)\n", whole.meanDifference, kSameDrawing);
    good = good && whole.meanDifference <= kSameDrawing;
    const EdgeComparison edges = CompareEdges(low, high, edgeRect);
    std::printf("edges in %d,%d %dx%d: %d of %d edge blocks carry detail (%.0f %%, at least %.0f %%)\n", edgeRect.x(),
                edgeRect.y(), edgeRect.width(), edgeRect.height(), edges.detailedBlocks, edges.edgeBlocks,
                100 * edges.DetailedShare(), 100 * kDetailedShare);
    good = good && edges.edgeBlocks > 0 && edges.DetailedShare() >= kDetailedShare;
    std::printf("%s", qPrintable(EdgeProfile(low, high, edgeRect, edgeRect.center().y())));
    return good ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "shape") == 0)
        return PrintShape(std::strtoul(argv[2], nullptr, 0));
    if (argc == 8 && std::strcmp(argv[1], "compare") == 0)
        return Compare(argv[2], argv[3],
                       QRect(std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])));
    std::fprintf(stderr, "usage: %s shape WINDOW\n       %s compare LOW.png HIGH.png X Y WIDTH HEIGHT\n", argv[0],
                 argv[0]);
    return 2;
}
