// Saves the whole X screen, or the rectangle X Y W H of it, to a PNG file; or prints the colour of
// one pixel of the screen as #rrggbb.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    const bool pixel = argc == 4 && std::strcmp(argv[1], "--pixel") == 0;
    if (argc != 2 && argc != 6 && !pixel) {
        std::fprintf(stderr, "usage: %s FILE.png [X Y WIDTH HEIGHT]\n       %s --pixel X Y\n", argv[0], argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "no screen\n");
        return 1;
    }
    if (pixel) {
        const QImage dot = screen->grabWindow(0, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1).toImage();
        if (dot.isNull())
            return 1;
        std::printf("%s\n", QColor(dot.pixel(0, 0)).name().toLatin1().constData());
        return 0;
    }
    const bool part = argc == 6;
    const auto number = [&](int i) { return part ? std::atoi(argv[i]) : -1; };
    const QPixmap shot = screen->grabWindow(0, number(2), number(3), number(4), number(5));
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot save the screen to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
