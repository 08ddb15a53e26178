#include "mainwindow/MainWindow.h"

#include "device/DeviceLink.h"
#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "mainwindow/ReceiverNotices.h"
#include "mainwindow/TrayToolTip.h"
#include "platform/ApplicationId.h"
#include "platform/DesktopNotifications.h"
#include "platform/InputState.h"
#include "platform/StartupTrace.h"
#include "platform/StatusNotifierHost.h"
#include "profiles/AppSettings.h"
#include "profiles/IniValues.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ProfileSet.h"
#include "skin/SkinImageFile.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MenuCaptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDialog>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <QSystemTrayIcon>

#include <filesystem>

namespace {

constexpr const char* kConnectedIconFile = "Icon.ico";
constexpr const char* kDisconnectedIconFile = "IconUnplug.ico";
constexpr const char* kProfileFolder = "config";

QIcon LoadIconFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const QIcon icon(QString::fromStdString(path.string()));
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

} // namespace

MainWindow::MainWindow(MainWindowServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)),
      skinsFolder_(services_.folders.ProgramData / "skins"),
      actions_(*this, QString::fromStdString((services_.folders.UserData / kProfileFolder).string())),
      homePage_(*this, services_.folders.UserData), buttonPage_(*this), advancedPage_(*this), cpiPage_(*this), imageConfig_(new PictureWidget(this)),
      macros_(services_.folders.UserData)
{
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setFixedSize(ClientWidth, ClientHeight);
    for (PictureWidget*& image : pageImages_) {
        image = new PictureWidget(this);
        image->hide();  // until its page is made
    }
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(0);
    releaseTimer_.callOnTimeout(this, [this] {
        if (!isVisible())
            ReleaseSkinPictures();
    });
    ChooseLanguageTable(services_.settings->LanguageIndex, services_.userLocale);

    configItem_ = trayMenu_.addAction(ToQString(TrayMenuItems::Config), this, [this] { ConfigClick(); });
    configItem_->setObjectName(ToQString(TrayMenuItems::Config));
    trayMenu_.addSeparator()->setObjectName(QStringLiteral("N1"));
    exitItem_ = trayMenu_.addAction(ToQString(TrayMenuItems::Exit), this, [this] { ExitClick(); });
    exitItem_->setObjectName(ToQString(TrayMenuItems::Exit));

    BuildButtonFunctionMenu(buttonMenu_);
    for (int language = 0; language < kLanguageCount; ++language) {
        QAction* item = languageMenu_.addAction(ToQString(LanguageName(static_cast<Language>(language))));
        item->setObjectName(ToQString(kLanguageMenuItems[static_cast<std::size_t>(language)].item));
        item->setData(static_cast<int>(kLanguageMenuItems[static_cast<std::size_t>(language)].language));
        item->setCheckable(true);
    }
    messageBox_ = std::make_unique<SkinMessageBox>(skinsFolder_, this);
    // A box of its own: the receiver's arrival closes it, and may ask its own question meanwhile.
    waitingBox_ = std::make_unique<SkinMessageBox>(skinsFolder_, this);
    buttonPage_.SetAssignmentDialog([this](std::string_view skinFile, DialogKind kind, ButtonRecord& record) {
        return Assignment().ShowAssignmentDialog(skinFile, kind, record);
    });
}

// Made when first opened: building it (its key and number fields) held up start-up by tens of
// milliseconds on a busy machine, for a dialog most runs never open.
AssignmentDialog& MainWindow::Assignment()
{
    if (!assignmentDialog_)
        assignmentDialog_ = std::make_unique<AssignmentDialog>(skinsFolder_, macros_, *this);
    return *assignmentDialog_;
}

MainWindow::~MainWindow()
{
    FreeSkins();
}

bool MainWindow::Startup(FirstShowSkins skins)
{
    LoadProfileFiles();
    TraceStartupPhase("profiles");
    // The skins and their first painting share pictures that several of them use.
    const SkinImageCache pictures;
    // A window that starts hidden reads its frame's pictures when it first shows.
    if (!BuildSkins(skins.frame, skins.firstPage ? Skin::Pictures::Now : Skin::Pictures::WhenShown))
        return false;
    firstPageFile_ = std::move(skins.firstPage);
    if (const QSize size = configSkin_->PictureSize(); !size.isEmpty())
        setFixedSize(size);
    ApplyCaptions();
    TraceStartupPhase("window");
    // Reading the icons in all their sizes and the tray's look for its protocol wait: a window
    // that shows at the receiver's arrival is on screen first.
    RunAfterFirstPaint(*this, [this] {
        MakeTrayIcon();
        TraceStartupPhase("tray");
    });
    UpdateConnectionState(false);
    CenterOnScreen();
    startupComplete_ = true;
    // Started hidden, or with no receiver, the window keeps nothing it does not show.
    releaseTimer_.start();
    return true;
}

void MainWindow::LoadIcons()
{
    disconnectedIcon_ = LoadIconFile(services_.folders.ProgramData / kDisconnectedIconFile);
    connectedIcon_ = LoadIconFile(services_.folders.ProgramData / kConnectedIconFile);
    if (!connectedIcon_.isNull())
        QApplication::setWindowIcon(connectedIcon_);
}

void MainWindow::MakeTrayIcon()
{
    if (tray_ || trayHostWatch_)
        return;
    LoadIcons();
    CreateTray();
}

void MainWindow::CreateTray()
{
    if (tray_)
        return;
    // Qt chooses the tray protocol when the first tray icon is made, once for the whole run. Under
    // X11 the icon then waits for a tray by itself; elsewhere only a StatusNotifierItem host can
    // bring one, so the icon is made when that host is there (autostart may come before the panel).
    if (QGuiApplication::platformName() != QLatin1String("xcb") && !StatusNotifierHostWatch::IsHostRegistered()) {
        if (!trayHostWatch_) {
            trayHostWatch_ = new StatusNotifierHostWatch(this);
            connect(trayHostWatch_, &StatusNotifierHostWatch::HostRegistered, this, [this] { CreateTray(); });
        }
        return;
    }
    tray_ = new QSystemTrayIcon(this);
    ShowConnectionInTray(link_ && link_->IsReceiverPresent());
    ShowTrayToolTip();
    tray_->setContextMenu(&trayMenu_);
    connect(tray_, &QSystemTrayIcon::activated, this, &MainWindow::TrayIconActivated);
    tray_->show();
}

void MainWindow::ShowConnectionInTray(bool receiverPresent)
{
    if (!tray_)
        return;
    if (connectedIcon_.isNull())
        tray_->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    else
        tray_->setIcon(!receiverPresent && !disconnectedIcon_.isNull() ? disconnectedIcon_ : connectedIcon_);
    ShowTrayToolTip();
}

void MainWindow::ShowTrayToolTip()
{
    if (tray_)
        tray_->setToolTip(ToQString(TrayToolTip(kProgramTitle, link_ && link_->IsReceiverPresent(), battery_)));
}

void MainWindow::CenterOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

std::array<Skin*, 1 + PageCount> MainWindow::ExistingSkins() const
{
    return {configSkin_.get(), pageSkins_[0].get(), pageSkins_[1].get(), pageSkins_[2].get(), pageSkins_[3].get()};
}

void MainWindow::ShowRequest()
{
    if (deviceEventsEnabled_)
        ShowMainWindow(true, false);
}

void MainWindow::ExitRequest()
{
    ExitClick();
}

void MainWindow::UpdateConnectionState(bool receiverPresent)
{
    ShowConnectionInTray(receiverPresent);
    configItem_->setEnabled(receiverPresent);
    if (!receiverPresent)
        hide();
    else if (waitingBox_ && waitingBox_->isVisible())
        waitingBox_->reject();
}

void MainWindow::ShowMainWindow(bool show, bool reload)
{
    ResetSkinsMouse();
    if (link_ && link_->IsReceiverPresent()) {
        // Profiles are not reloaded under an open dialog that works on them.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && (reload || !isVisible() || closedToTaskbar_)) {
            closedToTaskbar_ = false;
            ReloadProfiles();
            ShowPage(kFirstPage);
            setVisible(show);
        }
        if (show) {
            showNormal();
            raise();
            activateWindow();
        }
        // Behind the window a modal dialog could be neither seen nor closed, and its key field
        // would keep the keyboard: it comes to the front over the window.
        if (show && modal) {
            modal->raise();
            modal->activateWindow();
        }
    }
    ResetSkinsMouse();
}

void MainWindow::LoadProfileFiles()
{
    ShowFileProblems(LoadProfiles(*services_.profiles, *services_.settings, services_.folders.UserData, kAllProfiles));
}

// Says whether the receiver took the profile, as the command-line tool does; files that could
// not be stored are named, and what the window shows stays what the mouse holds.
void MainWindow::ApplyProfile()
{
    const ApplyOutcome outcome = services_.applyProfile();
    const QString profile = QString::number(services_.profiles->CurrentProfileIndex + 1);
    const QString status = outcome.stopped
        ? ToQString(LangText(TextId::ProfileNotSent)).arg(profile, ToQString(*outcome.stopped))
        : ToQString(LangText(TextId::ProfileReachedMouse)).arg(profile);
    if (configSkin_)
        configSkin_->SetCaption(FrameSkin::Status, status);
    if (outcome.notSaved.empty()) {
        unsavedProfiles_.reset();
        return;
    }
    unsavedProfiles_ = *services_.profiles;
    ShowFileProblems(outcome.notSaved);
}

void MainWindow::ReloadProfiles()
{
    // Only start-up ends on a malformed "currentDpi.ini" or something other than a file in its
    // place. Later the profiles in memory are kept as they were (the files were already read into
    // them) and the user is told why; the next CPI level the receiver reports writes a malformed
    // file anew.
    const ProfileSet before = *services_.profiles;
    const auto keepProfiles = [&](const std::string& problem) {
        *services_.profiles = before;
        if (services_.showError)
            services_.showError(QString::fromStdString(problem) + QStringLiteral(". The profiles in memory are kept."));
    };
    try {
        if (unsavedProfiles_)
            *services_.profiles = *unsavedProfiles_;
        else
            LoadProfileFiles();
    } catch (const IniConversionError& error) {
        keepProfiles((services_.folders.UserData / DeviceCpiFileName).string() + ": " + error.what());
    } catch (const SettingsFileNotRegularError& error) {
        keepProfiles(error.what());
    }
    RefreshPages();
    SelectProfile(services_.profiles->CurrentProfileIndex);
}

void MainWindow::RefreshCpiLevels()
{
    cpiPage_.RefreshCpiLevels();
}

void MainWindow::SetUiEnabled(bool enabled)
{
    trayMenu_.setEnabled(enabled);
    if (enabled)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    imageConfig_->setEnabled(enabled);
    for (PictureWidget* image : pageImages_)
        image->setEnabled(enabled);
    ResetSkinsMouse();
}

bool MainWindow::OfferReceiver(const HidDeviceEntry& entry)
{
    const SkinMessageTexts texts{ToQString(LangText(TextId::Warning)), ToQString(LangText(TextId::Ok)),
                                 ToQString(LangText(TextId::Cancel))};
    if (ShowSkinMessage(*messageBox_, MessageBoxSkin::QuestionFile, ToQString(ReceiverOfferQuestion(entry)),
                        ToQString(LangText(TextId::ReceiverOfferTitle)), ToQString(LangText(TextId::ReceiverOfferNote)),
                        texts)
        != DialogAnswer::Confirmed)
        return false;
    AppSettings& settings = *services_.settings;
    settings.VendorId = entry.vendorId;
    settings.ProductId = entry.productId;
    if (!SaveReceiverIdentity(settings, services_.folders.UserData) && services_.showError)
        services_.showError(QStringLiteral("%1 could not be written: the receiver is used until the program ends.")
                                .arg(ToQString((services_.folders.UserData / SettingsFileName).string())));
    return true;
}

void MainWindow::TellWaitingForReceiver(const std::vector<UnopenedReceiver>& unopened)
{
    // The notice says whether the tray holds the program, so the icon cannot wait for a first
    // paint here: no window shows while the program waits.
    MakeTrayIcon();
    const bool inTray = tray_ && QSystemTrayIcon::isSystemTrayAvailable();
    const QString title = ToQString(LangText(TextId::WaitingTitle));
    const QString text = ToQString(WaitingNotice(inTray, unopened));
    if (!notifications_)
        notifications_ = new DesktopNotifications(QDBusConnection::sessionBus(), QString::fromLatin1(kProgramTitle),
                                                  QString::fromLatin1(kApplicationId), this);
    // It says what the program waits for, so it stays until the user closes it.
    notifications_->Show({title, text, DesktopNotifications::Urgency::Normal, true}, [this, title, text] {
        const SkinMessageTexts texts{ToQString(LangText(TextId::Warning)), ToQString(LangText(TextId::Ok)),
                                     ToQString(LangText(TextId::Cancel))};
        ShowSkinMessage(*waitingBox_, MessageBoxSkin::NoticeFile, text, title, QString(), texts);
    });
}

void MainWindow::ConfigClick()
{
    ShowMainWindow(true, false);
}

void MainWindow::ExitClick()
{
    closingQuits_ = true;
    if (link_)
        link_->SetTerminating(true);
    close();
}

void MainWindow::TrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A StatusNotifierItem tray reports a single activation (Trigger) only, also for a double
    // click; an X11 tray reports a double click as Trigger and then DoubleClick.
    if (reason != QSystemTrayIcon::Trigger && reason != QSystemTrayIcon::DoubleClick)
        return;
    // Waiting for the release keeps the button-up from reaching the window that comes up under
    // the pointer.
    while (!QCoreApplication::closingDown() && InputState::Current().IsPrimaryButtonDown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ShowMainWindow(true, false);
}

void MainWindow::CloseDialogs()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    CloseDialogs();
    if (!closingQuits_) {
        event->ignore();
        // The icon may be waiting for a tray that is not there (yet).
        if (tray_ && QSystemTrayIcon::isSystemTrayAvailable()) {
            hide();
        } else if (isVisible()) {
            closedToTaskbar_ = true;
            showMinimized();
        }
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void MainWindow::showEvent(QShowEvent* event)
{
    // Before the window is mapped, so its first painting already shows the page.
    if (!event->spontaneous())
        RestoreShownSkins();
    QWidget::showEvent(event);
}

void MainWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        releaseTimer_.start();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && closedToTaskbar_ && !isMinimized()) {
        closedToTaskbar_ = false;
        ReloadProfiles();
        ShowPage(kFirstPage);
    }
}
