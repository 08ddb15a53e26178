/*
 * Main window shell: a frameless, fixed-size widget that owns the config skin and the page skins,
 * the tray icon with its Config and Exit menu, and the button-function and language menus. Startup
 * loads all profiles, builds the skins, sizes the window to the config skin's image, applies
 * captions, loads icons, creates the tray and starts in the disconnected state, setting
 * startupComplete_ last. Closing has two meanings: while Tag is 0, a close only hides or minimizes
 * the window, and only ExitClick sets Tag to 1 so that closeEvent quits. Page-specific work is
 * reached through the hooks_ functions, which RunHook calls only when they are set.
 */
#include "mainwindow/Form1.h"

#include "device/DeviceLink.h"
#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "platform/InputState.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ProfileSet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileDialog>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>

#include <exception>
#include <filesystem>

namespace {

constexpr const char* kConnectedIconFile = "Icon.ico";
constexpr const char* kDisconnectedIconFile = "IconUnplug.ico";
constexpr const char* kProfileFolder = "config";
// Profile index handed to LoadProfiles for a full load rather than one profile.
constexpr int kAllProfiles = -1;

QIcon LoadIconFile(const std::filesystem::path& path)
{
    std::error_code error;
    // A missing file or a filesystem error gives a null icon instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const QIcon icon(QString::fromStdString(path.string()));
    // A file Qt cannot decode gives an icon with no sizes. It becomes a null icon so the isNull
    // checks in LoadIcons, CreateTray and UpdateConnectionState treat it as missing.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}

QString ChooseProfileFileWithDialog(QWidget* parent, bool save, const QString& folder)
{
    QFileDialog dialog(parent, QString(), folder, TForm1::ProfileFileFilter());
    dialog.setDefaultSuffix(QStringLiteral("pro"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancel, or an accept with nothing selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// The window starts at ClientWidth x ClientHeight; Startup may resize it to the skin image later.
TForm1::TForm1(MainWindowServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)),
      skinsFolder_(services_.folders.ProgramData / "skins"), imageConfig_(new PictureWidget(this)),
      chooseProfileFile_(ChooseProfileFileWithDialog)
{
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setFixedSize(ClientWidth, ClientHeight);
    for (PictureWidget*& image : pageImages_)
        image = new PictureWidget(this);
    // The language table is chosen from the saved index and the user's locale before any menu text
    // is built.
    ChooseLanguageTable(services_.settings->LanguageIndex, services_.userLocale);

    // The object names are the keys ApplyMenuCaptions looks up with FindMenuItem; it replaces
    // these English texts with translated ones.
    configItem_ = trayMenu_.addAction(QStringLiteral("Config"), this, [this] { ConfigClick(); });
    configItem_->setObjectName(QStringLiteral("Config"));
    trayMenu_.addSeparator()->setObjectName(QStringLiteral("N1"));
    exitItem_ = trayMenu_.addAction(QStringLiteral("Exit"), this, [this] { ExitClick(); });
    exitItem_->setObjectName(QStringLiteral("Exit"));

    BuildButtonFunctionMenu(buttonMenu_);
    // Each language item keeps its Language value in data, which LanguageMenuItemClick reads back
    // with toInt.
    for (int language = 0; language < kLanguageCount; ++language) {
        QAction* item = languageMenu_.addAction(ToQString(LanguageName(static_cast<Language>(language))));
        item->setObjectName(ToQString(kLanguageMenuItems[static_cast<std::size_t>(language)].item));
        item->setData(static_cast<int>(kLanguageMenuItems[static_cast<std::size_t>(language)].language));
    }
    formHint_ = std::make_unique<TFormHint>(skinsFolder_, this);
}

TForm1::~TForm1()
{
    FreeSkins();
}

bool TForm1::Startup()
{
    // Unlike in ReloadProfiles, an exception from this load is not caught here.
    LoadProfiles(*services_.profiles, *services_.settings, services_.folders.UserData, kAllProfiles);
    // If skins cannot be built, Startup returns false before captions, icons and tray exist, and
    // startupComplete_ stays unset.
    if (!BuildSkins())
        return false;
    if (TSkin* frame = configSkin_.get(); frame && !frame->NormalImage().isNull())
        setFixedSize(frame->NormalImage().size());
    ApplyCaptions();
    LoadIcons();
    CreateTray();
    // Starts as if the receiver were absent: disconnected tray icon, Config disabled, window
    // hidden.
    UpdateConnectionState(false);
    CenterOnScreen();
    startupComplete_ = true;
    return true;
}

void TForm1::LoadIcons()
{
    disconnectedIcon_ = LoadIconFile(services_.folders.ProgramData / kDisconnectedIconFile);
    connectedIcon_ = LoadIconFile(services_.folders.ProgramData / kConnectedIconFile);
    if (!connectedIcon_.isNull())
        QApplication::setWindowIcon(connectedIcon_);
}

void TForm1::CreateTray()
{
    // Without a system tray the window itself must stay reachable: see closeEvent.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // Parented to the window, so it is deleted with it.
    tray_ = new QSystemTrayIcon(this);
    // Without a loaded connected icon, the style's computer icon stands in.
    tray_->setIcon(connectedIcon_.isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : connectedIcon_);
    tray_->setToolTip(QString::fromLatin1(kProgramTitle));
    tray_->setContextMenu(&trayMenu_);
    // Only a double-click opens the window; other activations are left to the context menu.
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            CoolTrayIcon1DblClick();
    });
    tray_->show();
}

void TForm1::CenterOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Centres inside the available area, which leaves out panels. A 1920x1040 area at 0,0 and a
    // 400x300 window give a position of 760, 370.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

QString TForm1::ProfileFolder() const
{
    return QString::fromStdString((services_.folders.UserData / kProfileFolder).string());
}

QString TForm1::ProfileFileFilter()
{
    return QStringLiteral("Gaming Mouse Profile (*.pro)");
}

TSkin* TForm1::PageSkin(int index) const
{
    // An index out of range gives null instead of reading past the array.
    return index >= 0 && index < PageCount ? pageSkins_[static_cast<std::size_t>(index)].get() : nullptr;
}

std::array<TSkin*, 1 + PageCount> TForm1::ExistingSkins() const
{
    // The config skin comes first, then the pages in index order; any entry may be null.
    return {configSkin_.get(), pageSkins_[0].get(), pageSkins_[1].get(), pageSkins_[2].get(), pageSkins_[3].get()};
}

void TForm1::ShowRequest()
{
    // Show requests are ignored until deviceEventsEnabled_ is set.
    if (deviceEventsEnabled_)
        ShowMainWindow(true, false);
}

void TForm1::ExitRequest()
{
    ExitClick();
}

void TForm1::UpdateConnectionState(bool receiverPresent)
{
    // The icon changes only with a tray and a loaded connected icon; without a disconnected icon
    // the connected one stays.
    if (tray_ && !connectedIcon_.isNull()) {
        const bool useDisconnected = !receiverPresent && !disconnectedIcon_.isNull();
        tray_->setIcon(useDisconnected ? disconnectedIcon_ : connectedIcon_);
    }
    configItem_->setEnabled(receiverPresent);
    // Losing the receiver hides the window, even an open one.
    if (!receiverPresent)
        hide();
}

void TForm1::ShowMainWindow(bool show, bool reload)
{
    ResetSkinsMouse();
    // Nothing happens unless a link exists and reports the receiver present.
    if (link_ && link_->IsReceiverPresent()) {
        // Profiles are reloaded and the button page shown when asked, when the window is hidden,
        // or when it was minimized by a close. An already visible window is only raised.
        if (reload || !isVisible() || closedToTaskbar_) {
            closedToTaskbar_ = false;
            ReloadProfiles();
            ShowPage(ButtonPage);
            // With show false the reload still happens, but the window stays hidden.
            setVisible(show);
        }
        if (show) {
            showNormal();
            raise();
            activateWindow();
        }
    }
    ResetSkinsMouse();
}

void TForm1::ReloadProfiles()
{
    // Only start-up may end on a malformed "currentDpi.ini"; later the profiles in memory stay.
    try {
        LoadProfiles(*services_.profiles, *services_.settings, services_.folders.UserData, kAllProfiles);
    } catch (const std::exception&) {
    }
    // The pages are refreshed even when loading threw, so they show what is in memory.
    RefreshPages();
    SelectProfile(services_.profiles->CurrentProfileIndex);
}

void TForm1::RefreshCpiLevels()
{
    RunHook(hooks_.RefreshCpiLevels);
}

void TForm1::SetUiEnabled(bool enabled)
{
    // While disabled, the tray menu and every page image refuse input under a wait cursor.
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

void TForm1::ConfigClick()
{
    ShowMainWindow(true, false);
}

void TForm1::ExitClick()
{
    // Tag 1 tells closeEvent this close is a real exit. The link learns it is terminating before
    // the window closes.
    Tag = 1;
    if (link_)
        link_->SetTerminating(true);
    close();
}

void TForm1::CoolTrayIcon1DblClick()
{
    // Waiting for the release keeps the button-up from reaching the window that comes up under
    // the pointer.
    while (!QCoreApplication::closingDown() && InputState::Current().IsPrimaryButtonDown())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ShowMainWindow(true, false);
}

void TForm1::CloseDialogs()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Rejecting makes each open dialog's exec return, so code waiting on it can continue
        // before quitting or hiding.
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    CloseDialogs();
    // An ordinary close hides the window when a tray exists. Without one it minimizes the window
    // and sets closedToTaskbar_.
    if (Tag == 0) {
        event->ignore();
        if (tray_) {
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

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restoring a window that was minimized by a close reloads the profiles and shows the button
    // page, as ShowMainWindow would.
    if (event->type() == QEvent::WindowStateChange && closedToTaskbar_ && !isMinimized()) {
        closedToTaskbar_ = false;
        ReloadProfiles();
        ShowPage(ButtonPage);
    }
}

void TForm1::RunHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}
