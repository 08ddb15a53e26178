#pragma once

#include "dialogs/DialogAnswer.h"
#include "i18n/TextId.h"
#include "mainwindow/CpiPageRules.h"
#include "mainwindow/PageIndex.h"

#include <filesystem>
#include <optional>
#include <string_view>

class QMenu;
class QString;
class QWidget;
class Skin;
class PointerSettings;
class SkinControl;
struct AppSettings;
struct FileProblem;
struct ProfileSet;

// What the main window offers its pages and the profile actions: the data they edit, the other
// pages' skins, and the window services the page handlers use.
class PageHost {
public:
    virtual ProfileSet& Profiles() = 0;
    virtual AppSettings& Settings() = 0;
    virtual PointerSettings& DesktopPointer() = 0;
    virtual const std::filesystem::path& SkinsFolder() const = 0;
    // The skin of a page, or null until the page is first shown (or when the skin set lacks it).
    // A page made later takes the current profile then, so refreshes simply skip it.
    virtual Skin* BuiltPageSkin(PageIndex page) const = 0;
    // The main window, as the parent of dialogs.
    virtual QWidget* Window() = 0;
    // The skinned question or notice box over the main window; OK answers Confirmed.
    // Without a title the box shows its own.
    virtual DialogAnswer ShowMessage(std::string_view skinFile, TextId message, std::optional<TextId> title,
                                     std::optional<TextId> message2) = 0;
    // The same with texts made at run time, and the box's own title.
    virtual DialogAnswer ShowTextMessage(std::string_view skinFile, const QString& message,
                                         const QString& message2) = 0;
    // Opens menu below (or beside) control and returns when it closes.
    virtual void PopupMenuAtControl(QMenu& menu, Skin& skin, const SkinControl& control, bool beside) = 0;
    // Clears hover and press on every skin of the window, as after a dialog.
    virtual void ResetSkinsMouse() = 0;
    // The menu of the functions a mouse button can be given.
    virtual QMenu& ButtonFunctionMenu() = 0;
    // Lets the user pick a colour of the profiles, the one swatch stands for; true when a colour
    // was stored.
    virtual bool ChooseLedColor(ColorSwatch swatch) = 0;
    virtual void SelectProfile(int index) = 0;
    virtual void RefreshPages() = 0;
    // Writes the current profile (and the settings) to the files and the receiver.
    virtual void ApplyProfile() = 0;
    // Tells the user of a problem with one of their files.
    virtual void ShowFileProblem(const FileProblem& problem) = 0;
    // Hides the window to the tray.
    virtual void CloseWindow() = 0;

protected:
    ~PageHost() = default;
};
