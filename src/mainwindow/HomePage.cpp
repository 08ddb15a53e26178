/*
 * Ties the current profile to a program and shows which program that is. The three commands tie a
 * program picked from the running ones, a file picked in a dialog, or nothing; each goes through
 * TieToCurrentProfile, which saves with TieGameAndSave and then refreshes all pages. The tied path
 * is shown by its launcher name and icon when a .desktop entry runs it, else by its file name, and
 * the entry is cached per path. The commands are enabled only while a ForegroundWatch is set and
 * available, and an event filter on the skin image explains why they are greyed.
 */
#include "mainwindow/HomePage.h"

#include "dialogs/SkinMessageBox.h"
#include "i18n/LangText.h"
#include "mainwindow/DesktopEntries.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "profiles/GameMatch.h"
#include "profiles/GameTie.h"
#include "profiles/ProfileSet.h"
#include "profiles/Utf8Text.h"
#include "skin/PictureWidget.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <QFileDialog>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolTip>

namespace {

using namespace HomePageSkin;

constexpr int kIconSize = 32;

QString ChooseFileWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Executables and folders are listed so the user can navigate; . and .. are hidden.
    dialog.setFilter(QDir::Files | QDir::Executable | QDir::AllDirs | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString TiedPath(const ProfileSet& profiles)
{
    return QString::fromStdU16String(profiles.Current().GameExePath.Get());
}

QIcon EntryIcon(const std::string& icon)
{
    const QString name = QString::fromStdString(icon);
    // An absolute path is loaded as a file, anything else is looked up in the icon theme, as
    // DesktopEntry::icon allows.
    return name.startsWith(u'/') ? QIcon(name) : QIcon::fromTheme(name);
}

// The program's menu line: its window title where it has one, and what would be tied.
QString MenuText(const ForegroundProgram& program)
{
    const QString path = TiePathOf(program);
    // Title "Editor" and path "/usr/bin/ed" give "Editor  —  /usr/bin/ed"; without a title only
    // the path is shown.
    return program.title.isEmpty() ? path : program.title + QStringLiteral("  \u2014  ") + path;
}

} // namespace

QString TiePathOf(const ForegroundProgram& program)
{
    // The order of preference is the Windows executable, then the executable path, then the app
    // id.
    if (!program.windowsExecutable.isEmpty())
        return program.windowsExecutable;
    return program.executablePath.isEmpty() ? program.appId : program.executablePath;
}

// Both choosers start as the real menu and dialog.
HomePage::HomePage(PageHost& host, std::filesystem::path userData)
    : host_(host), userData_(std::move(userData)),
      chooseRunning_(
          [this](const std::vector<ForegroundProgram>& programs) { return ChooseRunningWithMenu(programs); }),
      chooseFile_(ChooseFileWithDialog)
{
}

void HomePage::Prepare(Skin& skin)
{
    skin_ = &skin;
    // The icon label is made only when the skin has a GameIcon button and an image. It covers the
    // button's rectangle and passes mouse events through, so clicks still reach the skin.
    if (const SkinControl* place = skin.FindButton(GameIcon); place && skin.Image()) {
        const SkinRect& rect = place->MainArea.Rect;
        icon_ = new QLabel(skin.Image());
        icon_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        icon_->setAlignment(Qt::AlignCenter);
        icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (skin.Image())
        skin.Image()->installEventFilter(this);
}

void HomePage::Refresh()
{
    // Does nothing until Prepare has stored a skin.
    if (!skin_)
        return;
    ShowTiedProgram(*skin_);
    ShowAvailability(*skin_);
}

void HomePage::ApplyCaptions(Skin& skin)
{
    // The tied program is shown again because the "none" text depends on the language.
    ApplyTableCaptions(skin, File);
    ShowTiedProgram(skin);
}

// The launchers' folders are read again only when the tied path changes.
const std::optional<DesktopEntry>& HomePage::EntryOfTiedProgram()
{
    const QString path = TiedPath(host_.Profiles());
    // entryRead_ separates the first call from a cached empty path, which would otherwise equal
    // the empty entryPath_.
    if (path != entryPath_ || !entryRead_) {
        const std::vector<std::filesystem::path> folders = ApplicationFolders();
        entry_ = path.isEmpty() ? std::nullopt : FindDesktopEntry(folders, path.toStdString());
        entryPath_ = path;
        entryRead_ = true;
    }
    return entry_;
}

QString HomePage::ShownName()
{
    const QString path = TiedPath(host_.Profiles());
    if (path.isEmpty())
        return ToQString(LangText(TextId::GameNone));
    // Without an entry, the file name part of the path is shown.
    if (const auto& entry = EntryOfTiedProgram())
        return QString::fromStdString(entry->name);
    return QString::fromStdString(std::string(FileNameOf(path.toStdString())));
}

void HomePage::ShowTiedProgram(Skin& skin)
{
    skin.SetCaption(GameName, ShownName());
    // Without the label only the caption changes.
    if (!icon_)
        return;
    const auto& entry = EntryOfTiedProgram();
    const QIcon icon = entry ? EntryIcon(entry->icon) : QIcon();
    icon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(kIconSize, kIconSize));
}

QString HomePage::UnavailableReason() const
{
    // Without a watch the reason is empty, so the greyed commands show no tooltip.
    if (!watch_ || watch_->IsAvailable())
        return {};
    return watch_->UnavailableReason();
}

void HomePage::ShowAvailability(Skin& skin)
{
    const bool available = watch_ && watch_->IsAvailable();
    for (std::string_view name : GameCommands)
        skin.SetEnabled(name, available);
}

void HomePage::SetWatch(ForegroundWatch* watch)
{
    watch_ = watch;
    // Refreshes right away so availability matches the new watch.
    Refresh();
}

bool HomePage::Click(Skin& skin, SkinControl& control)
{
    const std::string& name = control.Name;
    if (name == ChooseRunning) {
        // Without a watch the list is empty and the menu offers only a disabled "none running"
        // line.
        if (const auto program = chooseRunning_(watch_ ? watch_->RunningPrograms() : std::vector<ForegroundProgram>()))
            TieToCurrentProfile(TiePathOf(*program));
    } else if (name == ChooseFile) {
        if (const QString path = chooseFile_(host_.Window()); !path.isEmpty())
            TieToCurrentProfile(path);
    } else if (name == ClearGame) {
        TieToCurrentProfile(QString());
    } else {
        // Other controls are left for the host to handle.
        return false;
    }
    skin.ResetMouse();
    return true;
}

void HomePage::TieToCurrentProfile(const QString& path)
{
    ProfileSet& profiles = host_.Profiles();
    const TieOutcome outcome =
        TieGameAndSave(profiles, host_.Settings(), userData_, profiles.CurrentProfileIndex, path.toStdString());
    // A path that is too long gets a notice; nothing is shown as saved and no page is refreshed.
    if (outcome.result == TieResult::TooLong) {
        host_.ShowMessage(MessageBoxSkin::NoticeFile, TextId::GamePathTooLong, std::nullopt, std::nullopt);
        return;
    }
    // Each file problem is reported before the pages are refreshed.
    for (const FileProblem& problem : outcome.notSaved)
        host_.ShowFileProblem(problem);
    host_.RefreshPages();
}

std::optional<ForegroundProgram> HomePage::ChooseRunningWithMenu(const std::vector<ForegroundProgram>& programs)
{
    QMenu menu(host_.Window());
    for (std::size_t i = 0; i < programs.size(); ++i)
        menu.addAction(MenuText(programs[i]))->setData(static_cast<int>(i));
    if (programs.empty())
        menu.addAction(ToQString(LangText(TextId::GameNoRunning)))->setEnabled(false);
    const SkinControl* button = skin_ ? skin_->FindButton(ChooseRunning) : nullptr;
    QAction* chosen = nullptr;
    // chosen is read only after PopupMenuAtControl returns. Without the button the menu is never
    // shown and the result is none.
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* action) { chosen = action; });
    if (button)
        host_.PopupMenuAtControl(menu, *skin_, *button, false);
    if (!chosen || !chosen->data().isValid())
        return std::nullopt;
    return programs[static_cast<std::size_t>(chosen->data().toInt())];
}

// The greyed controls tell why they are grey.
bool HomePage::eventFilter(QObject* watched, QEvent* event)
{
    // Other events and other objects pass through untouched.
    if (event->type() != QEvent::ToolTip || !skin_ || watched != skin_->Image())
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString reason = UnavailableReason();
    for (std::string_view name : GameCommands) {
        const SkinControl* control = skin_->FindButton(name);
        // A tooltip appears only with a reason and the pointer inside a command's rectangle, edges
        // included.
        if (!reason.isEmpty() && control
            && control->MainArea.Rect.ContainsInclusive(help->pos().x(), help->pos().y())) {
            QToolTip::showText(help->globalPos(), reason, skin_->Image());
            return true;
        }
    }
    // Elsewhere any tooltip is hidden and the event is consumed, so the skin image shows no other
    // tooltips.
    QToolTip::hideText();
    return true;
}
