// skingen: draws the default skin set into a program data folder.
//   skingen DATA_DIR
// writes DATA_DIR/skins/..., DATA_DIR/Icon.ico, DATA_DIR/IconUnplug.ico and the icon theme files
// DATA_DIR/icons/hicolor/....

#include "Skins.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    // Fonts need a GUI application; no display is needed or wanted at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen DATA_DIR\n");
        return 2;
    }
    const QString dataDir = QString::fromLocal8Bit(argv[1]);
    if (!skingen::GenerateAll(QDir(dataDir))) {
        std::fprintf(stderr, "skingen: cannot write the skin set into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
