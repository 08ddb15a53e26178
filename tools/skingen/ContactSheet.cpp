// skin-contact-sheet: lays rendered skins out on one labelled sheet.
//   skin-contact-sheet OUT.png TITLE NORMAL.png OVER.png [TITLE NORMAL.png OVER.png]...
// Each row shows one skin: its title, then the Normal and the Over rendering side by side.

#include "Theme.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Outer border, the band above each row that holds its title, and the space between a row's two
// pictures.
constexpr int kMargin = 24;
constexpr int kTitleHeight = 34;
constexpr int kGap = 16;

struct Row {
    QString title;
    QImage normal;
    QImage over;
};

QImage LayOut(const QList<Row>& rows)
{
    // Width fits the widest row; height stacks each row's title band, taller picture and margin.
    // Two rows of 100 by 40 pictures give 216 + 48 = 264 wide and 24 + 2 * (34 + 40 + 24) = 220
    // high.
    int width = 0;
    int height = kMargin;
    for (const Row& row : rows) {
        width = std::max(width, row.normal.width() + kGap + row.over.width());
        height += kTitleHeight + std::max(row.normal.height(), row.over.height()) + kMargin;
    }
    QImage sheet(width + 2 * kMargin, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x2a, 0x2d, 0x33));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(skingen::theme::LegendFont(15));
    int y = kMargin;
    for (const Row& row : rows) {
        p.setPen(Qt::white);
        // The title box is 8 px shorter than its band and bottom-aligned, leaving 8 px between the
        // text and the pictures.
        p.drawText(QRect(kMargin, y, width, kTitleHeight - 8), Qt::AlignLeft | Qt::AlignBottom,
                   row.title + "    Normal  |  Over");
        y += kTitleHeight;
        p.drawImage(kMargin, y, row.normal);
        p.drawImage(kMargin + row.normal.width() + kGap, y, row.over);
        y += std::max(row.normal.height(), row.over.height()) + kMargin;
    }
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform lets the tool run without a display, and a platform already set in
    // the environment is kept; it has to be set before the application object is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // argv holds the program, OUT, then three arguments per row, so argc is 2 + 3k; requiring at
    // least 5 means k is at least 1, e.g. 5 for one row, 8 for two. Usage errors exit with 2.
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: skin-contact-sheet OUT.png TITLE NORMAL.png OVER.png...\n");
        return 2;
    }
    QList<Row> rows;
    for (int i = 2; i < argc; i += 3) {
        Row row { QString::fromLocal8Bit(argv[i]), QImage(QString::fromLocal8Bit(argv[i + 1])),
                  QImage(QString::fromLocal8Bit(argv[i + 2])) };
        // An unreadable file yields a null image, and the tool exits with 1 before writing
        // anything.
        if (row.normal.isNull() || row.over.isNull()) {
            std::fprintf(stderr, "skin-contact-sheet: cannot read the pictures of %s\n", argv[i]);
            return 1;
        }
        rows.append(row);
    }
    if (!LayOut(rows).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "skin-contact-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
