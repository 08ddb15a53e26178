#pragma once

#include <QObject>

class QWidget;

// Traces the first paint of a window (of any widget in it) and the moment it is first exposed on
// the screen, then lets go; does nothing while the start-up trace is off.
class FirstShowTrace : public QObject {
public:
    explicit FirstShowTrace(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool painted_ = false;
    bool exposed_ = false;
};
