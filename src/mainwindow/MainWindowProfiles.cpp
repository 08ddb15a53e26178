#include "mainwindow/MainWindow.h"

#include "i18n/LangText.h"
#include "mainwindow/QtText.h"
#include "profiles/AppSettings.h"
#include "profiles/IniValues.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ProfileSet.h"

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
    if (frameSkin_)
        frameSkin_->SetCaption(FrameSkin::Status, status);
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
        keepProfiles((services_.folders.UserData / kDeviceCpiFileName).string() + ": " + error.what());
    } catch (const SettingsFileNotRegularError& error) {
        keepProfiles(error.what());
    }
    RefreshPages();
    SelectProfile(services_.profiles->CurrentProfileIndex);
}

void MainWindow::SelectProfile(int index)
{
    if (!frameSkin_ || index < 0 || index >= static_cast<int>(CommonControls::Profiles.size()))
        return;
    for (Skin* skin : ExistingSkins()) {
        if (skin)
            CheckProfile(*skin, index);
    }
    services_.profiles->CurrentProfileIndex = index;
    RefreshPages();
    if (services_.profileSelected)
        services_.profileSelected();
}

void MainWindow::CheckProfile(Skin& skin, int index)
{
    if (index < 0 || index >= static_cast<int>(CommonControls::Profiles.size()))
        return;
    const std::string_view control = CommonControls::Profiles[static_cast<std::size_t>(index)];
    if (!skin.IsChecked(control))
        skin.SetChecked(control, true);
}

void MainWindow::RefreshPages()
{
    ShowBattery(battery_);
    // Also the pages not made yet: what they show elsewhere (the LED colour) stays current.
    for (PageIndex page : {PageIndex::Cpi, PageIndex::Advanced, PageIndex::Buttons, PageIndex::Home})
        pageSkins_.PageOf(page).Refresh();
    MarkTiedProfiles();
}

void MainWindow::MarkTiedProfiles()
{
    if (!frameSkin_)
        return;
    for (std::size_t i = 0; i < FrameSkin::ProfileGameMarks.size(); ++i) {
        const bool tied = !services_.profiles->Profiles[i].GameExePath.Get().empty();
        frameSkin_->SetCaption(FrameSkin::ProfileGameMarks[i], tied ? QStringLiteral("\u25C6") : QString());
    }
}
