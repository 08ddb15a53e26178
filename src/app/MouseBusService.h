#pragma once

#include "app/MouseControl.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QVariantMap>

class ProfileWriteQueue;

// The running program on the user's session bus: the interface of
// "io.github.quilbra_mouse.QuilbraMouse1.xml", served to callers of the same user only. Every
// method that changes the profiles or the receiver runs through the write queue, and its reply
// goes out when it is done.
class MouseBusService final : public QDBusVirtualObject {
public:
    MouseBusService(QDBusConnection bus, MouseControl& control, ProfileWriteQueue& queue, QObject* parent = nullptr);
    ~MouseBusService() override;

    // Exports the object and takes the bus name; false when either fails (no session bus, or the
    // name is taken).
    bool Register();

    // Sends PropertiesChanged for what differs from what was last said.
    void PublishChanges();
    void BatteryShown(const BatteryDisplay& battery);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    bool FromSameUser(const QDBusMessage& message) const;
    void HandleProperties(const QDBusMessage& message);
    void HandleMethod(const QDBusMessage& message);
    void SelectProfile(const QDBusMessage& message);
    void ApplyProfile(const QDBusMessage& message);
    QVariantMap Properties() const;

    QDBusConnection bus_;
    MouseControl& control_;
    ProfileWriteQueue& queue_;
    QVariantMap published_;
    bool registered_ = false;
};
