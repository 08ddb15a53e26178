#include "app/Program.h"

#include "device/CommandOutcome.h"
#include "device/HidapiController.h"
#include "device/ProfileCommands.h"
#include "device/VirtualHidController.h"
#include "device/VirtualReceiver.h"
#include "device/VirtualReceiverOptions.h"
#include "mainwindow/SkinTheme.h"
#include "platform/UserLocale.h"
#include "skin/SkinImageFile.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <exception>
#include <iostream>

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
    QGuiApplication::setDesktopFileName(QStringLiteral("quilbra-mouse"));
}

Program::Program(std::vector<std::string> arguments, StartupOptions options)
    : arguments_(std::move(arguments)), options_(std::move(options))
{
    if (!options_.showError)
        options_.showError = ShowErrorBox;
}

Program::~Program()
{
    // The link and the window refer to each other; the link goes first.
    writer_.reset();
    link_.reset();
    form_.reset();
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

    instance_ = options_.runtimeFolder.isEmpty() ? std::make_unique<SingleInstance>()
                                                 : std::make_unique<SingleInstance>(options_.runtimeFolder);
    if (RunInstanceCheck(commandLine_, *instance_, options_.instanceCheck) == StartDecision::Stop)
        return 0;

    // The first pictures are decoded beside the work of setting up the window, and ready in time.
    const std::filesystem::path skinsFolder = folders_.ProgramData / "skins";
    FirstShowSkins skins = ReadFirstShowSkins(skinsFolder, commandLine_.showOnConnect);
    const SkinImagePreload pictures(FirstShowPictures(skinsFolder, skins));
    ApplySkinTheme(skins.frame);
    CreateMainWindow();
    if (!form_->Startup(std::move(skins)))
        return Fail(QString::fromLatin1(kNoSkinsMessage));
    CreateHidController();
    ConnectInstanceRequests();
    FirstDeviceCheck();
    return RunMessageLoop;
}

void Program::CreateMainWindow()
{
    if (!options_.pointerSettings)
        options_.pointerSettings = CreateDesktopPointerSettings();
    MainWindowServices services;
    services.folders = folders_;
    services.settings = &settings_;
    services.profiles = &profiles_;
    services.userLocale = UserLocaleName();
    services.applyProfile = [this] { return WriteCurrentProfile(); };
    services.showError = options_.showError;
    form_ = std::make_unique<MainWindow>(std::move(services));
}

void Program::CreateHidController()
{
    const ReceiverIdentity identity{static_cast<std::uint16_t>(settings_.VendorId),
                                    static_cast<std::uint16_t>(settings_.ProductId)};
    if (receiverOptions_) {
        auto hid = std::make_unique<VirtualHidController>();
        virtualReceiver_ = new VirtualReceiver(*receiverOptions_, identity);
        hid->Plug(virtualReceiver_);
        virtualHid_ = hid.get();
        hid_ = std::move(hid);
    } else {
        hid_ = std::make_unique<HidapiController>();
    }
    reports_ = std::make_unique<DeviceReports>(settings_, profiles_, folders_.UserData, *form_);
    link_ = std::make_unique<DeviceLink>(*hid_, identity, *form_, *reports_);
    writer_ = std::make_unique<ProfileWriter>(*link_, profiles_, settings_, folders_.UserData,
                                              *options_.pointerSettings, *form_);
    link_->SetShowOnConnect(commandLine_.showOnConnect);
    form_->SetDeviceLink(link_.get());
}

std::optional<std::string> Program::WriteCurrentProfile()
{
    if (!writer_) {
        CommandOutcome notSent;
        notSent.Result = CommandOutcome::NotSent;
        return DescribeCommandOutcome(notSent);
    }
    std::size_t acknowledged = 0;
    link_->SetCommandObserver([&acknowledged](const CommandReport&, bool ok) { acknowledged += ok ? 1 : 0; });
    const bool written = writer_->ApplyProfile(true);
    link_->SetCommandObserver({});
    std::optional<std::string> stopped;
    if (!written) {
        const std::size_t total = ProfileCommandsFor(profiles_.Current(), settings_.CpiIndicatorMode).size();
        stopped = DescribeStoppedWrite(acknowledged + 1, total, link_->LastOutcome());
    }
    // With the emulated receiver, show what the write left in it: there is no mouse to look at.
    if (virtualReceiver_)
        std::cerr << "virtual receiver now holds:\n" << virtualReceiver_->State().Describe() << std::flush;
    return stopped;
}

void Program::ConnectInstanceRequests()
{
    QObject::connect(instance_.get(), &SingleInstance::ShowRequested, form_.get(), [this] { form_->ShowRequest(); });
    QObject::connect(instance_.get(), &SingleInstance::ExitRequested, form_.get(), [this] { form_->ExitRequest(); });
}

void Program::FirstDeviceCheck()
{
    if (!form_->StartupComplete())
        return;
    form_->SetDeviceEventsEnabled(true);
    link_->SetDeviceEventsEnabled(true);
    link_->OnDeviceChange();
}
