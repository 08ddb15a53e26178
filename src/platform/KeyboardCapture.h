#pragma once

#include "platform/NativeKeys.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QWidget;

struct CapturedKey {
    unsigned VirtualKey;
    std::uint8_t Flags;
    bool Repeat; // the same key and flags as the event before: a held key, or one event seen twice
};

// Whether the capture is to run.
enum class CaptureState : bool { Off = false, On = true };
// Whether a change of the capture is what its owner wants from now on, or only for the moment
// (the application's activation, the capture's end).
enum class CaptureChange : bool { Momentary = false, Wanted = true };

// Sees every key press and release of the application before any widget does, and can swallow
// them. It is present only while its owner wants it and the application is active.
class KeyboardCapture : public QObject {
public:
    // Returns true to swallow the event.
    using Handler = std::function<bool(const CapturedKey&)>;

    explicit KeyboardCapture(Handler onCapturedKey, QObject* parent = nullptr);
    ~KeyboardCapture() override;

    // Forgets the last key; a Wanted change makes state the wanted state. Then installs the filter
    // (On, and not yet installed) or removes it (Off).
    void SetKeyboardCapture(CaptureState state, CaptureChange change);

    // Activation installs the filter when it is wanted; any other state removes it.
    void OnApplicationStateChanged(Qt::ApplicationState state);

    bool Installed() const { return installed_; }
    bool CaptureWanted() const { return captureWanted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler onCapturedKey_;
    bool installed_ = false;
    bool captureWanted_ = false;
    unsigned lastKey_ = 0;
    std::uint8_t lastFlags_ = 0;
};

// Grabs the keyboard for a widget while it has the focus, so that desktop shortcuts reach it, and
// only while its window is the active, visible window: a window the user cannot see or reach
// never keeps every key of the desktop.
class FocusKeyboardGrab : public QObject {
public:
    explicit FocusKeyboardGrab(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void GrabWhenReachable();

    QWidget& widget_;
};
