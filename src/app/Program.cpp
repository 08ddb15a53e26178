#include "app/Program.h"

#include "app/BatteryNotices.h"
#include "app/FirstShowTrace.h"
#include "app/MouseBusService.h"
#include "device/CommandOutcome.h"
#include "device/HidapiController.h"
#include "device/ProfileCommands.h"
#include "device/VirtualHidController.h"
#include "device/VirtualReceiver.h"
#include "device/VirtualReceiverOptions.h"
#include "dialogs/FileProblemText.h"
#include "i18n/LangText.h"
#include "i18n/LanguageTables.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/SkinTheme.h"
#include "platform/ApplicationId.h"
#include "platform/StartupTrace.h"
#include "platform/UserLocale.h"
#include "profiles/GameMatch.h"
#include "skin/SkinImageFile.h"

#include <QApplication>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>

namespace {

constexpr const char* kNoSkinsMessage = "No Skin Files!!";

void ShowErrorBox(const QString& message)
{
    QMessageBox::critical(nullptr, QString::fromLatin1(kProgramTitle), message);
}

} // namespace

void SetApplicationIdentity()
{
    QGuiApplication::setApplicationName(QString::fromLatin1(kProgramTitle));
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kProgramTitle));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
}

Program::Program(std::vector<std::string> arguments, StartupOptions options)
    : arguments_(std::move(arguments)), options_(std::move(options))
{
    // Once the window is built, its own skinned box tells the user.
    if (!options_.showError)
        options_.showError = [this](const QString& message) {
            if (!window_ || !window_->ShowNotice(message))
                ShowErrorBox(message);
        };
}

Program::~Program()
{
    // The bus reaches into everything; the link and the window refer to each other, the link
    // goes before the window.
    firstShowPictures_.reset();
    firstShowCache_.reset();
    switcher_.reset();
    watch_.reset();
    bus_.reset();
    batteryNotices_.reset();
    if (!busConnectionName_.isEmpty())
        QDBusConnection::disconnectFromBus(busConnectionName_);
    writer_.reset();
    link_.reset();
    window_.reset();
}

int Program::Start()
{
    // A malformed number in the settings, or a bad option, ends start-up with its message.
    try {
        return StartUp();
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
}

// Told on the terminal as well: the box may be hidden, or the program started from a script.
int Program::Fail(const QString& message)
{
    std::cerr << "quilbra-mouse: " << message.toStdString() << std::endl;
    options_.showError(message);
    return 1;
}

int Program::StartUp()
{
    commandLine_ = ParseCommandLine(arguments_);
    if (commandLine_.options.virtualReceiver)
        receiverOptions_ = ParseVirtualReceiverOptions(*commandLine_.options.virtualReceiver);
    folders_ = LocateAppFolders(commandLine_.options.configDir);
    if (!options_.programData.empty())
        folders_.ProgramData = options_.programData;
    settings_ = LoadSettings(folders_);
    TraceStartupPhase("settings");

    instance_ = options_.runtimeFolder.isEmpty() ? std::make_unique<SingleInstance>()
                                                 : std::make_unique<SingleInstance>(options_.runtimeFolder);
    if (RunInstanceCheck(commandLine_, *instance_, options_.instanceCheck) == StartDecision::Stop)
        return 0;
    TraceStartupPhase("instance-check");

    // The first pictures are decoded beside the work of setting up the window and the pause after
    // the receiver arrives; those that the frame and the first page both read (the scroll thumb),
    // once.
    firstShowCache_ = std::make_unique<SkinImageCache>();
    const std::filesystem::path skinsFolder = folders_.ProgramData / "skins";
    FirstShowSkins skins = ReadFirstShowSkins(skinsFolder, commandLine_.showOnConnect);
    TraceStartupPhase("skin-files");
    firstShowPictures_ = std::make_unique<SkinImagePreload>(FirstShowPictures(skinsFolder, skins));
    ApplySkinTheme(skins.frame);
    CreateMainWindow();
    if (!window_->Startup(std::move(skins)))
        return Fail(QString::fromLatin1(kNoSkinsMessage));
    CreateHidController();
    ConnectInstanceRequests();
    FirstDeviceCheck();
    return kRunMessageLoop;
}

void Program::CreateMainWindow()
{
    if (!options_.pointerSettings)
        options_.pointerSettings = CreateDesktopPointerSettings();
    MainWindowServices services;
    services.folders = folders_;
    services.settings = &settings_;
    services.profiles = &profiles_;
    services.pointer = options_.pointerSettings.get();
    services.userLocale = UserLocaleName();
    services.applyProfile = [this] { return WriteCurrentProfile(); };
    services.showError = options_.showError;
    services.profileSelected = [this] {
        if (bus_)
            bus_->PublishChanges();
    };
    window_ = std::make_unique<MainWindow>(std::move(services));
    new FirstShowTrace(*window_);
}

void Program::CreateHidController()
{
    const ReceiverIdentity identity = ConfiguredIdentity(settings_);
    if (receiverOptions_) {
        auto hid = std::make_unique<VirtualHidController>();
        virtualReceiver_ = new VirtualReceiver(*receiverOptions_, receiverOptions_->IdentityOr(identity));
        hid->Plug(virtualReceiver_);
        virtualHid_ = hid.get();
        hid_ = std::move(hid);
    } else {
        hid_ = std::make_unique<HidapiController>();
    }
    view_ = std::make_unique<ObservedDeviceView>(*window_);
    reports_ = std::make_unique<DeviceReports>(settings_, profiles_, folders_.UserData, *view_);
    link_ = std::make_unique<DeviceLink>(*hid_, identity, *view_, *reports_);
    writer_ = std::make_unique<ProfileWriter>(*link_, profiles_, settings_, folders_.UserData,
                                              *options_.pointerSettings, *view_);
    link_->SetShowOnConnect(commandLine_.showOnConnect);
    window_->SetDeviceLink(link_.get());
}

// A write asked for while another runs (one from the bus during the window's) waits for it. The
// window is disabled while a write runs, so its own Apply runs at once and learns what was not
// saved.
ApplyOutcome Program::WriteCurrentProfile()
{
    auto outcome = std::make_shared<ApplyOutcome>();
    writeQueue_.Run([this, outcome] { *outcome = Write(); });
    return *outcome;
}

// Writes the current profile; observe sees each command as well.
ApplyOutcome Program::Write(const DeviceLink::CommandObserver& observe)
{
    ApplyOutcome outcome;
    if (!writer_) {
        CommandOutcome notSent;
        notSent.Result = CommandOutcome::NotSent;
        outcome.stopped = DescribeCommandOutcome(notSent);
        return outcome;
    }
    std::size_t acknowledged = 0;
    link_->SetCommandObserver([&acknowledged, &observe](const CommandReport& report, bool ok) {
        acknowledged += ok ? 1 : 0;
        if (observe)
            observe(report, ok);
    });
    const bool written = writer_->ApplyProfile(true);
    link_->SetCommandObserver({});
    if (!written) {
        const std::size_t total = ProfileCommandsFor(profiles_.Current(), settings_.CpiIndicatorMode).size();
        outcome.stopped = DescribeStoppedWrite(acknowledged + 1, total, link_->LastOutcome());
    }
    outcome.notSaved = writer_->NotSaved();
    ShowVirtualReceiver();
    return outcome;
}

// With the emulated receiver, show what a write left in it: there is no mouse to look at.
void Program::ShowVirtualReceiver() const
{
    if (virtualReceiver_)
        std::cerr << "virtual receiver now holds:\n" << virtualReceiver_->State().Describe() << std::flush;
}

// The watch is no part of what the user waits for at start: it begins once the window has been
// painted, or at the first turn of the message loop when the window does not show.
void Program::StartWatch()
{
    if (watch_)
        return;
    watch_ = options_.foregroundWatch ? std::move(options_.foregroundWatch) : CreateForegroundWatch();
    GameSwitchActions actions;
    actions.enabled = [this] { return settings_.GameSwitching; };
    actions.gamePaths = [this] { return GamePaths(profiles_); };
    actions.chosenProfile = [this] { return settings_.CurrentProfile; };
    actions.wear = [this](int index) { WearProfile(index); };
    switcher_ = std::make_unique<GameProfileSwitcher>(*watch_, writeQueue_, std::move(actions));
    window_->SetForegroundWatch(watch_.get());
}

// Shown in the window so the user sees which profile the mouse has, but not stored as the
// user's choice.
void Program::WearProfile(int index)
{
    window_->SelectProfile(index);
    if (writer_)
        writer_->WearProfile();
    ShowVirtualReceiver();
}

void Program::OfferOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!options_.busAddress.isEmpty()) {
        static std::atomic<int> connections = 0;
        busConnectionName_ = QStringLiteral("quilbra-mouse-%1").arg(++connections);
        bus = QDBusConnection::connectToBus(options_.busAddress, busConnectionName_);
    }
    batteryNotices_ =
        std::make_unique<BatteryNotices>(bus, settings_.BatteryLowWarning, settings_.BatteryCriticalWarning);
    bus_ = std::make_unique<MouseBusService>(bus, *this, writeQueue_);
    // Without a session bus the program runs as before; only the tool cannot reach it.
    if (!bus_->Register())
        bus_.reset();
    view_->connectionChanged = [this](bool) {
        if (bus_)
            bus_->PublishChanges();
    };
    view_->batteryShown = [this](const BatteryDisplay& battery) {
        batteryNotices_->BatteryShown(battery);
        if (bus_)
            bus_->BatteryShown(battery);
    };
}

bool Program::ReceiverPresent() const
{
    return link_ && link_->IsReceiverPresent();
}

BatteryDisplay Program::Battery() const
{
    return reports_ ? reports_->Display() : BatteryDisplay{};
}

void Program::SelectProfile(int index)
{
    window_->SelectProfile(index);
}

MouseControl::ApplyResult Program::ApplyProfile(int index)
{
    ApplyResult result;
    window_->SelectProfile(index);
    result.profile = profiles_.CurrentProfileIndex;
    result.total = static_cast<int>(ProfileCommandsFor(profiles_.Current(), settings_.CpiIndicatorMode).size());
    const auto start = std::chrono::steady_clock::now();
    const ApplyOutcome outcome = Write([&result](const CommandReport& report, bool) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&report);
        result.commands.emplace_back(bytes, bytes + sizeof report);
    });
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.acknowledged = !outcome.stopped;
    if (!result.acknowledged)
        result.failure = DescribeCommandOutcome(link_->LastOutcome());
    if (!outcome.notSaved.empty())
        result.notSaved = FileProblemsText(outcome.notSaved, [](TextId id) { return TextAt(&kEnglishTexts, id); });
    return result;
}

void Program::ReloadProfiles()
{
    window_->ReloadProfiles();
    // The tool turns the switching on when it ties the first program.
    try {
        settings_.GameSwitching = ReadGameSwitchingSetting(folders_.UserData);
    } catch (const std::exception&) {
    }
}

void Program::ShowWindow()
{
    window_->ShowRequest();
}

void Program::ConnectInstanceRequests()
{
    QObject::connect(instance_.get(), &SingleInstance::ShowRequested, window_.get(),
                     [this] { window_->ShowRequest(); });
    QObject::connect(instance_.get(), &SingleInstance::ExitRequested, window_.get(),
                     [this] { window_->ExitRequest(); });
}

// The window answers during the pause after a receiver arrives, so that what is still to be
// done for its first showing overlaps the pause.
void Program::FirstDeviceCheck()
{
    if (!window_->StartupComplete())
        return AfterFirstShowing();
    window_->SetDeviceEventsEnabled(true);
    link_->FirstDeviceCheck(ArrivalPause::Timed);
    if (link_->ArrivalPending()) {
        if (link_->ShowOnConnect())
            window_->PrepareFirstShowing();
        QObject::connect(
            link_.get(), &DeviceLink::ArrivalFinished, window_.get(), [this] { AfterFirstShowing(); },
            Qt::SingleShotConnection);
        return;
    }
    AfterFirstShowing();
    // Started from the launcher, the program never waits unseen: on a desktop without a tray
    // nothing else would show that it runs.
    if (commandLine_.showOnConnect && !link_->IsReceiverPresent())
        window_->TellWaitingForReceiver(link_->UnopenedReceivers());
}

// The window has shown at the receiver's arrival, or start-up decided it does not show. The tray,
// the bus's connection and name request (round trips to the bus daemon) and the watch of the
// program in front wait for its first paint.
void Program::AfterFirstShowing()
{
    TraceStartupPhase("device-check");
    firstShowPictures_.reset();
    firstShowCache_.reset();
    window_->AfterFirstShowing();
    RunAfterFirstPaint(*window_, [this] {
        OfferOnBus();
        TraceStartupPhase("bus");
    });
    RunAfterFirstPaint(*window_, [this] { StartWatch(); });
}
