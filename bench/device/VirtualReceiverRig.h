#pragma once

#include "device/DeviceLink.h"
#include "device/DeviceLinkView.h"
#include "device/DeviceReports.h"
#include "device/ProfileWriter.h"
#include "device/VirtualHidController.h"
#include "device/VirtualReceiver.h"
#include "platform/PointerSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <string>

// The Qt application of a benchmark program, made once.
inline QCoreApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A profile writer on a linked virtual receiver that answers after latencyMs.
struct VirtualReceiverRig {
    explicit VirtualReceiverRig(int latencyMs)
    {
        BenchApp();
        hid.Plug(new VirtualReceiver(ParseVirtualReceiverOptions("latency=" + std::to_string(latencyMs)), identity));
        link.SetDeviceEventsEnabled(true);
        link.OnDeviceChange();
        // The pause after the receiver's arrival is no part of a write.
        while (link.ArrivalPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir folder;
    AppSettings settings;
    ProfileSet profiles;
    NullDeviceLinkView view;
    NullPointerSettings pointer;
    const ReceiverIdentity identity{0x1209, 0x0001};
    VirtualHidController hid;
    DeviceReports reports{settings, profiles, folder.path().toStdString(), view};
    DeviceLink link{hid, identity, view, reports};
    ProfileWriter writer{link, profiles, settings, folder.path().toStdString(), pointer, view};
};
