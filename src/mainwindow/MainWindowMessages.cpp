/*
 * Shows the program's messages in three ways: skinned message boxes, desktop notifications over
 * the session D-Bus, and the `showError` callback in `services_`. Button captions for the boxes
 * are looked up with `LangText` on each call, so they follow the language in use at that moment.
 * `OfferReceiver` asks before taking a receiver and stores its identity in the settings.
 * `TellWaitingForReceiver` makes the tray icon first, because the notice's wording depends on
 * whether the tray holds the program. File problems are joined into one text and go to
 * `showError`, which may be unset.
 */
#include "mainwindow/MainWindow.h"

#include "dialogs/FileProblemText.h"
#include "i18n/LangText.h"
#include "mainwindow/QtText.h"
#include "mainwindow/ReceiverNotices.h"
#include "platform/ApplicationId.h"
#include "platform/DesktopNotifications.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileFiles.h"
#include "skinnames/DialogSkins.h"

#include <QDBusConnection>

// Returns false only when the user does not confirm. Otherwise the ids are set in the settings in
// memory and true is returned, even when writing them to disk fails.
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
    // A failed save is reported only when an error callback exists. The ids set above stay in
    // memory either way.
    if (!SaveReceiverIdentity(settings, services_.folders.UserData) && services_.showError)
        services_.showError(QStringLiteral("%1 could not be written: the receiver is used until the program ends.")
                                .arg(ToQString((services_.folders.UserData / kSettingsFileName).string())));
    return true;
}

void MainWindow::TellWaitingForReceiver(const std::vector<UnopenedReceiver>& unopened)
{
    // The notice says whether the tray holds the program, so the icon cannot wait for a first
    // paint here: no window shows while the program waits.
    tray_.Make();
    const bool inTray = tray_.HoldsProgram();
    const QString title = ToQString(LangText(TextId::WaitingTitle));
    const QString text = ToQString(WaitingNotice(inTray, unopened));
    // The notifier is made on the first wait and reused on every later call.
    if (!notifications_)
        notifications_ = new DesktopNotifications(QDBusConnection::sessionBus(), QString::fromLatin1(kProgramTitle),
                                                  QString::fromLatin1(kApplicationId), this);
    // It says what the program waits for, so it stays until the user closes it.
    notifications_->Show({title, text, DesktopNotifications::Urgency::Normal, true}, [this, title, text] {
        // The callback captures `title` and `text` by value, so the box repeats the notice's exact
        // words. Only the button captions are looked up again when it runs.
        const SkinMessageTexts texts{ToQString(LangText(TextId::Warning)), ToQString(LangText(TextId::Ok)),
                                     ToQString(LangText(TextId::Cancel))};
        ShowSkinMessage(*waitingBox_, MessageBoxSkin::NoticeFile, text, title, QString(), texts);
    });
}

void MainWindow::ShowFileProblem(const FileProblem& problem)
{
    ShowFileProblems({problem});
}

void MainWindow::ShowFileProblems(const std::vector<FileProblem>& problems)
{
    // An empty list, or no error callback, shows nothing at all.
    if (problems.empty() || !services_.showError)
        return;
    services_.showError(ToQString(FileProblemsText(problems, [](TextId id) { return LangText(id); })));
}

// Returns false when the message box or the frame skin has not been built, so the caller can
// report the message another way.
bool MainWindow::ShowNotice(const QString& message)
{
    if (!messageBox_ || !frameSkin_)
        return false;
    const auto text = [](TextId id) { return ToQString(LangText(id)); };
    const SkinMessageTexts texts{text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)};
    ShowSkinMessage(*messageBox_, MessageBoxSkin::NoticeFile, message, QString(), QString(), texts);
    return true;
}

DialogAnswer MainWindow::ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> title,
                                     std::optional<TextId> message2)
{
    // An absent id becomes an empty string. For example, a call with no title passes an empty
    // title to the box.
    const auto text = [](std::optional<TextId> id) { return id ? ToQString(LangText(*id)) : QString(); };
    const SkinMessageTexts texts{text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)};
    return ShowSkinMessage(*messageBox_, skinFile, text(message), text(title), text(message2), texts);
}

DialogAnswer MainWindow::ShowTextMessage(std::string_view skinFile, const QString& message, const QString& message2)
{
    const auto text = [](TextId id) { return ToQString(LangText(id)); };
    const SkinMessageTexts texts{text(TextId::Warning), text(TextId::Ok), text(TextId::Cancel)};
    return ShowSkinMessage(*messageBox_, skinFile, message, QString(), message2, texts);
}
