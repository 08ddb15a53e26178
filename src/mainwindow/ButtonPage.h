#pragma once

#include "dialogs/AssignmentEncoding.h"
#include "dialogs/DialogAnswer.h"
#include "dialogs/MacroManagerRules.h"
#include "mainwindow/Page.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class PageHost;
class QAction;
class QMenu;

// The folder of the mouse pictures, and the file of picture number (0: the whole mouse; n: button
// n lit).
std::filesystem::path MouseImageFolder(const std::filesystem::path& skinsFolder);
std::string MouseImageFile(std::size_t number);

// Opens the assignment dialog of kind, built from skinFile, on record; 1 when the user confirmed
// (record then holds the new assignment), 2 when not.
using AssignmentDialogOpener =
    std::function<DialogAnswer(std::string_view skinFile, DialogKind kind, ButtonRecord& record)>;

// The button page: the seven button labels beside the mouse picture, each showing its button's
// function and opening the button-function menu; "Macro Edit" and the breathing-light swatch.
// One button always keeps the left click.
class ButtonPage : public Page {
public:
    explicit ButtonPage(PageHost& host) : host_(host) {}

    void Prepare(Skin& skin) override;
    void Refresh() override;
    void ApplyCaptions(Skin& skin) override;
    bool Click(Skin& skin, SkinControl& control) override;

    // A leaf item of the button-function menu was chosen for the button the menu was opened for.
    void ButtonMenuItemClick(const QAction& item);
    // Gives button (0..6) the function of the menu item: at once, or through the item's dialog.
    // True when the button's record changed.
    bool AssignButtonFunction(std::string_view item, int button, const ButtonAction& function);
    // The caption of button (0..6), or of all seven for -1.
    void RefreshButtonCaptions(int button);

    // The macro manager stored edits: the buttons of the five profiles that hold a changed macro
    // play it as it is now, and the user is told which buttons changed or keep a deleted macro.
    void FollowMacroEdits(const MacroEdits& edits);

    void SetAssignmentDialog(AssignmentDialogOpener opener) { showAssignmentDialog_ = std::move(opener); }
    // The button the menu was last opened for.
    int MenuButton() const { return menuButton_; }

private:
    void OpenButtonMenu(Skin& skin, const SkinControl& label, int button);
    // The left click cannot be taken from button (0..6); the warning names it when it holds the
    // only one.
    void ShowClickWarning(int button);
    void EditMacros();
    DialogAnswer ShowAssignmentDialog(DialogKind kind, ButtonRecord& record);
    ButtonRecord& Slot(int button);

    PageHost& host_;
    AssignmentDialogOpener showAssignmentDialog_;
    int menuButton_ = 0;
};
