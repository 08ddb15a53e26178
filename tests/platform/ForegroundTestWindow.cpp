// Windows of a known program for the foreground watch's tests: its executable is wherever the
// test copies it, and its window class (X11) and app id (Wayland) the copy's file name. With --two-windows it shows a
// second window.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QApplication::applicationName());
    QLabel window(QApplication::applicationName());
    window.setWindowTitle(QStringLiteral("window of ") + QApplication::applicationName());
    window.resize(240, 80);
    window.show();
    QLabel second(QStringLiteral("second"));
    second.setWindowTitle(QStringLiteral("second window of ") + QApplication::applicationName());
    if (QApplication::arguments().contains(QStringLiteral("--two-windows")))
        second.show();
    return app.exec();
}
