#pragma once

#include <QProcess>
#include <QString>

#include <chrono>
#include <memory>

struct xcb_connection_t;

// A virtual X screen of its own (Xvfb, with trayer as the tray when it is installed) on which the
// benchmark starts programs and sees their windows appear.
class XScreen {
public:
    XScreen();
    ~XScreen();

    bool Ready() const { return connection_ != nullptr; }
    const QString& Display() const { return display_; }

    // Starts watching for windows; the next WaitForWindow sees only windows mapped after this.
    void Watch();
    // Waits until a top-level window at least minWidth wide is mapped; false after timeout.
    bool WaitForWindow(int minWidth, std::chrono::milliseconds timeout);

private:
    bool IsWide(unsigned window, int minWidth);

    QProcess server_;
    QProcess tray_;
    QString display_;
    xcb_connection_t* connection_ = nullptr;
    unsigned root_ = 0;
};
