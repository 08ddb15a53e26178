/*
 * Builds the main window and its pages, menus, tray icon and message boxes, then runs start-up,
 * the showing, hiding and closing of the window, and its answers to the device link. Startup loads
 * the profiles, builds the frame skin, sizes, captions and centres the window and shows it
 * disconnected; AfterFirstShowing leaves the shape and tray for after the first paint. Hiding
 * starts a zero-delay timer that lets the skin pictures go, and a programmatic show reads them
 * back. Closing ends the program only after Quit has set closingQuits_; otherwise the window goes
 * to the tray, or is minimised and reloaded from the files when restored.
 */
#include "mainwindow/MainWindow.h"

#include "device/DeviceLink.h"
#include "i18n/Captions.h"
#include "i18n/LangText.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/QtText.h"
#include "platform/StartupTrace.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"
#include "skin/SkinImageFile.h"
#include "skinnames/MenuCaptions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>

#include <filesystem>

namespace {

// The subfolder of UserData that holds the profile files handed to ProfileActions.
constexpr const char* kProfileFolder = "config";

} // namespace

// The tray callbacks read link_ and battery_ only when they are called, so a link set later by
// SetDeviceLink is seen; while there is no link the receiver counts as absent.
MainWindow::MainWindow(MainWindowServices services)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), services_(std::move(services)),
      skinsFolder_(services_.folders.ProgramData / "skins"),
      actions_(*this, QString::fromStdString((services_.folders.UserData / kProfileFolder).string())),
      homePage_(*this, services_.folders.UserData), buttonPage_(*this), advancedPage_(*this), cpiPage_(*this),
      framePicture_(new PictureWidget(this)),
      pageSkins_(
          *this, skinsFolder_, {&homePage_, &buttonPage_, &advancedPage_, &cpiPage_},
          [this](PageIndex page, Skin& skin, SkinControl& control) { PageClick(page, skin, control); },
          [this](Skin& skin) { CheckProfile(skin, services_.profiles->CurrentProfileIndex); }),
      tray_(*this, services_.folders.ProgramData,
            {.openWindow = [this] { OpenWindow(); },
             .quit = [this] { Quit(); },
             .receiverPresent = [this] { return link_ && link_->IsReceiverPresent(); },
             .battery = [this] { return battery_; }}),
      macros_(services_.folders.UserData)
{
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    setFixedSize(kClientWidth, kClientHeight);
    // Single-shot with no delay: it fires once the events that hid the window are handled, and the
    // visibility check keeps the pictures when a show follows in the same pass.
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(0);
    releaseTimer_.callOnTimeout(this, [this] {
        if (!isVisible())
            ReleaseSkinPictures();
    });
    // The language table is chosen before any menu or skin takes its captions.
    ChooseLanguageTable(services_.settings->LanguageIndex, services_.userLocale);

    BuildButtonFunctionMenu(buttonMenu_);
    for (int language = 0; language < kLanguageCount; ++language) {
        // The object name lets ApplyMenuCaptions find the item, and the data is the language value
        // that LanguageMenuItemClick passes to SetLanguage.
        QAction* item = languageMenu_.addAction(ToQString(LanguageName(static_cast<Language>(language))));
        item->setObjectName(ToQString(kLanguageMenuItems[static_cast<std::size_t>(language)].item));
        item->setData(static_cast<int>(kLanguageMenuItems[static_cast<std::size_t>(language)].language));
        item->setCheckable(true);
    }
    messageBox_ = std::make_unique<SkinMessageBox>(skinsFolder_, this);
    // A box of its own: the receiver's arrival closes it, and may ask its own question meanwhile.
    waitingBox_ = std::make_unique<SkinMessageBox>(skinsFolder_, this);
    // The dialog is only built on the first assignment, through Assignment.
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
    // Page skins go before the frame skin they are placed in.
    FreeSkins();
}

bool MainWindow::Startup(FirstShowSkins skins)
{
    LoadProfileFiles();
    TraceStartupPhase("profiles");
    // The skins and their first painting share pictures that several of them use.
    const SkinImageCache pictures;
    // False when the frame skin has no place for the pages.
    if (!BuildSkins(skins.frame))
        return false;
    pageSkins_.KeepFirstPageFile(std::move(skins.firstPage));
    // Without a frame picture size the window keeps kClientWidth by kClientHeight (988 by 563).
    if (const QSize size = frameSkin_->PictureSize(); !size.isEmpty())
        setFixedSize(size);
    ApplyCaptions();
    TraceStartupPhase("window");
    // Starts disconnected: the tray shows no connection and the window is hidden.
    UpdateConnectionState(false);
    // After the size is final, so the centring uses it.
    CenterOnScreen();
    startupComplete_ = true;
    // Started hidden, or with no receiver, the window keeps nothing it does not show.
    releaseTimer_.start();
    return true;
}

void MainWindow::AfterFirstShowing()
{
    RunAfterFirstPaint(*this, [this] {
        ShapeWindow();
        tray_.Make();
        TraceStartupPhase("tray");
    });
}

void MainWindow::CenterOnScreen()
{
    // With no primary screen the window stays where it is.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Example: an available area of 1920 by 1040 at 0,0 and a 988 by 563 window give 466, 238
    // (integer halves).
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

std::array<Skin*, 1 + kPageCount> MainWindow::ExistingSkins() const
{
    // Slot 0 is the frame, page p is at 1 + Slot(p); pages not built yet are null.
    std::array<Skin*, 1 + kPageCount> skins{frameSkin_.get()};
    for (PageIndex page : kAllPages)
        skins[1 + Slot(page)] = pageSkins_.Built(page);
    return skins;
}

void MainWindow::ShowRequest()
{
    if (deviceEventsEnabled_)
        OpenWindow();
}

void MainWindow::ExitRequest()
{
    Quit();
}

void MainWindow::UpdateConnectionState(bool receiverPresent)
{
    // Losing the receiver hides the window; its arrival rejects the waiting box if it is open.
    tray_.ShowConnection(receiverPresent);
    if (!receiverPresent)
        hide();
    else if (waitingBox_ && waitingBox_->isVisible())
        waitingBox_->reject();
}

void MainWindow::ShowMainWindow(WindowShowOptions options)
{
    ResetSkinsMouse();
    if (link_ && link_->IsReceiverPresent()) {
        // Profiles are not reloaded under an open dialog that works on them.
        QWidget* modal = QApplication::activeModalWidget();
        // The profiles are read again when asked, when the window was hidden, or after it was
        // closed to the taskbar.
        if (!modal && (options.reloadProfiles || !isVisible() || closedToTaskbar_)) {
            closedToTaskbar_ = false;
            ReloadProfiles();
            ShowPage(kFirstPage);
            setVisible(options.visible);
        }
        if (options.visible) {
            showNormal();
            raise();
            activateWindow();
        }
        // Behind the window a modal dialog could be neither seen nor closed, and its key field
        // would keep the keyboard: it comes to the front over the window.
        if (options.visible && modal) {
            modal->raise();
            modal->activateWindow();
        }
    }
    // The mouse state is reset before and after, so no control keeps a hover or pressed look from
    // before the show.
    ResetSkinsMouse();
}

void MainWindow::RefreshCpiLevels()
{
    cpiPage_.RefreshCpiLevels();
}

void MainWindow::SetUiEnabled(bool enabled)
{
    tray_.Menu().setEnabled(enabled);
    // Disabled, the window shows the wait cursor and its tray menu, frame and pages take no
    // clicks.
    if (enabled)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
    framePicture_->setEnabled(enabled);
    pageSkins_.SetEnabled(enabled);
    ResetSkinsMouse();
}

void MainWindow::OpenWindow()
{
    ShowMainWindow({.visible = true, .reloadProfiles = false});
}

void MainWindow::Quit()
{
    // Set before close() so closeEvent accepts the close and ends the program.
    closingQuits_ = true;
    if (link_)
        link_->SetTerminating(true);
    close();
}

void MainWindow::CloseDialogs()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Every visible top-level dialog is rejected, not only the ones this window opened.
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    CloseDialogs();
    // A close that is not a quit is ignored: the window goes to the tray, or is minimised and
    // marked so that changeEvent reloads it when restored.
    if (!closingQuits_) {
        event->ignore();
        // The icon may be waiting for a tray that is not there (yet).
        if (tray_.HoldsProgram()) {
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
    // The timer, not this event, lets the pictures go, and only if the window is still hidden when
    // it fires.
    if (!event->spontaneous())
        releaseTimer_.start();
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restoring a window that was closed to the taskbar reloads the profiles and goes to the first
    // page, as a show from the tray does.
    if (event->type() == QEvent::WindowStateChange && closedToTaskbar_ && !isMinimized()) {
        closedToTaskbar_ = false;
        ReloadProfiles();
        ShowPage(kFirstPage);
    }
}
