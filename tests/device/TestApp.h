#pragma once

#include <QCoreApplication>

// One application object for every test of the program: timers and the nested waits need it.
inline QCoreApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "quilbra-device-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
