#include "mainwindow/TrayIcon.h"

#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/QtText.h"
#include "mainwindow/TrayToolTip.h"
#include "platform/InputState.h"
#include "platform/StatusNotifierHost.h"
#include "skinnames/MenuCaptions.h"

#include <QApplication>
#include <QStyle>

namespace {

constexpr const char* kConnectedIconFile = "Icon.ico";
constexpr const char* kDisconnectedIconFile = "IconUnplug.ico";

QIcon LoadIconFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const QIcon icon(QString::fromStdString(path.string()));
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

} // namespace

TrayIcon::TrayIcon(QWidget& window, std::filesystem::path programData, Actions actions)
    : window_(window), programData_(std::move(programData)), actions_(std::move(actions))
{
    configItem_ = menu_.addAction(ToQString(TrayMenuItems::Config), this, [this] { actions_.openWindow(); });
    configItem_->setObjectName(ToQString(TrayMenuItems::Config));
    menu_.addSeparator()->setObjectName(QStringLiteral("N1"));
    QAction* exitItem = menu_.addAction(ToQString(TrayMenuItems::Exit), this, [this] { actions_.quit(); });
    exitItem->setObjectName(ToQString(TrayMenuItems::Exit));
}

void TrayIcon::Make()
{
    if (icon_ || hostWatch_)
        return;
    LoadIcons();
    Create();
}

bool TrayIcon::HoldsProgram() const
{
    return icon_ && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::LoadIcons()
{
    disconnectedIcon_ = LoadIconFile(programData_ / kDisconnectedIconFile);
    connectedIcon_ = LoadIconFile(programData_ / kConnectedIconFile);
    if (!connectedIcon_.isNull())
        QApplication::setWindowIcon(connectedIcon_);
}

void TrayIcon::Create()
{
    if (icon_)
        return;
    // Qt chooses the tray protocol when the first tray icon is made, once for the whole run. Under
    // X11 the icon then waits for a tray by itself; elsewhere only a StatusNotifierItem host can
    // bring one, so the icon is made when that host is there (autostart may come before the panel).
    if (QGuiApplication::platformName() != QLatin1String("xcb") && !StatusNotifierHostWatch::IsHostRegistered()) {
        if (!hostWatch_) {
            hostWatch_ = new StatusNotifierHostWatch(this);
            connect(hostWatch_, &StatusNotifierHostWatch::HostRegistered, this, [this] { Create(); });
        }
        return;
    }
    icon_ = new QSystemTrayIcon(this);
    ShowPresence(actions_.receiverPresent());
    ShowToolTip();
    icon_->setContextMenu(&menu_);
    connect(icon_, &QSystemTrayIcon::activated, this, &TrayIcon::Activated);
    icon_->show();
}

void TrayIcon::ShowConnection(bool receiverPresent)
{
    ShowPresence(receiverPresent);
    configItem_->setEnabled(receiverPresent);
}

void TrayIcon::ShowPresence(bool receiverPresent)
{
    if (!icon_)
        return;
    if (connectedIcon_.isNull())
        icon_->setIcon(window_.style()->standardIcon(QStyle::SP_ComputerIcon));
    else
        icon_->setIcon(!receiverPresent && !disconnectedIcon_.isNull() ? disconnectedIcon_ : connectedIcon_);
    ShowToolTip();
}

void TrayIcon::ShowBattery()
{
    ShowToolTip();
}

void TrayIcon::ShowToolTip()
{
    if (icon_)
        icon_->setToolTip(ToQString(TrayToolTip(kProgramTitle, actions_.receiverPresent(), actions_.battery())));
}

void TrayIcon::ApplyCaptions()
{
    for (const CaptionBinding& caption : kMenuCaptions) {
        if (QAction* item = FindMenuItem(menu_, caption.control))
            item->setText(ToQString(LangText(caption.text)));
    }
    ShowToolTip();
}

void TrayIcon::Activated(QSystemTrayIcon::ActivationReason reason)
{
    // A StatusNotifierItem tray reports a single activation (Trigger) only, also for a double
    // click; an X11 tray reports a double click as Trigger and then DoubleClick.
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
        return;
    // Waiting for the release keeps the button-up from reaching the window that comes up under
    // the pointer.
    while (!QCoreApplication::closingDown() && InputState::Current().IsPrimaryButtonDown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    actions_.openWindow();
}
