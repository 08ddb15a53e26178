// The yardstick for start-up: a plain Qt window of the main window's size and title.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Quilbra Wireless Gaming Mouse"));
    window.setFixedSize(988, 563);
    window.show();
    return QApplication::exec();
}
