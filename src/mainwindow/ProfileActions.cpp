/*
 * Handles the controls shared by every skin by matching the clicked control's name and turning it
 * into PageHost calls. Load and save go through a replaceable file chooser, which by default is a
 * Qt file dialog opened in the profile folder. Reset asks for confirmation, then refreshes the
 * pages and writes the profile.
 */
#include "mainwindow/ProfileActions.h"

#include "dialogs/SkinMessageBox.h"
#include "mainwindow/PageHost.h"
#include "profiles/ProfileFiles.h"
#include "profiles/ProfileSet.h"
#include "skin/Skin.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <QFileDialog>

namespace {

QString ChooseProfileFileWithDialog(QWidget* parent, bool save, const QString& folder)
{
    QFileDialog dialog(parent, QString(), folder, ProfileActions::ProfileFileFilter());
    // A name typed without an extension gets ".pro" appended.
    dialog.setDefaultSuffix(QStringLiteral("pro"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A cancelled dialog or one with no selection gives an empty string, which the load and save
    // steps take as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

ProfileActions::ProfileActions(PageHost& host, QString profileFolder)
    : host_(host), profileFolder_(std::move(profileFolder)), chooseProfileFile_(ChooseProfileFileWithDialog)
{
}

QString ProfileActions::ProfileFileFilter()
{
    return QStringLiteral("Gaming Mouse Profile (*.pro)");
}

bool ProfileActions::CommonControlClick(Skin&, SkinControl& control)
{
    using namespace CommonControls;
    const std::string& name = control.Name;
    // IndexOfName gives a negative value for any name that is not a profile button; otherwise the
    // index goes straight to SelectProfile.
    if (const int profile = IndexOfName(name, Profiles); profile >= 0) {
        host_.SelectProfile(profile);
        return true;
    }
    if (name == Ok) {
        // The profile is written before the window closes, so edits made on screen reach the files
        // and the receiver.
        host_.ApplyProfile();
        host_.CloseWindow();
        return true;
    }
    if (name == Apply) {
        host_.ApplyProfile();
        return false;
    }
    if (name == Cancel) {
        host_.CloseWindow();
        return true;
    }
    if (name == Load) {
        LoadProfileFile();
        return true;
    }
    if (name == Save) {
        SaveProfileFile();
        return true;
    }
    // Both reset controls share one confirmation path; the flag picks the texts and whether every
    // profile is reset.
    if (name == Reset || name == ResetAll) {
        ConfirmReset(name == ResetAll);
        return true;
    }
    return false;
}

void ProfileActions::LoadProfileFile()
{
    const QString path = chooseProfileFile_(host_.Window(), false, profileFolder_);
    if (path.isEmpty())
        return;
    // The pages are refreshed only when the import succeeded; a failed import leaves the screen as
    // it was.
    if (ImportProfile(host_.Profiles(), path.toStdString()))
        host_.RefreshPages();
}

void ProfileActions::SaveProfileFile()
{
    const QString path = chooseProfileFile_(host_.Window(), true, profileFolder_);
    if (path.isEmpty())
        return;
    // A failed write converts to false, and only then is its problem read and shown.
    if (const FileWriteResult saved = ExportProfile(host_.Profiles(), path.toStdString()); !saved)
        host_.ShowFileProblem(*saved.problem);
}

void ProfileActions::ConfirmReset(bool all)
{
    const TextId title = all ? TextId::ResetAllTitle : TextId::ResetTitle;
    const TextId question = all ? TextId::ResetAllQuestion : TextId::ResetQuestion;
    // Any answer other than Confirmed leaves the profiles untouched.
    if (host_.ShowMessage(MessageBoxSkin::QuestionFile, question, title, TextId::SaveBeforeReset)
        != DialogAnswer::Confirmed)
        return;
    // Pages are refreshed before the write, so the screen matches what is written.
    ResetProfiles(host_.Profiles(), all ? kAllProfiles : host_.Profiles().CurrentProfileIndex);
    host_.RefreshPages();
    host_.ApplyProfile();
}
