/*
 * Drives the button page. Prepare fits each label's text and mouse-picture overlay. Click sends a
 * label either to the function menu or to the left-click warning. OpenButtonMenu records the
 * button in menuButton_, which ButtonMenuItemClick later uses for the chosen item. A choice is
 * assigned at once, or through a dialog opened by the injected opener, and only a confirmed dialog
 * writes the slot. Captions are always read from the current profile's slots. FollowMacroEdits
 * copies library changes into the buttons and reports which buttons changed.
 */
#include "mainwindow/ButtonPage.h"

#include "dialogs/AssignmentDialog.h"
#include "dialogs/MacroCopies.h"
#include "dialogs/SkinMessageBox.h"
#include "i18n/LangText.h"
#include "mainwindow/ButtonAssignmentRules.h"
#include "mainwindow/ButtonFunctionMenu.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/QtText.h"
#include "mainwindow/SkinPreparation.h"
#include "profiles/FunctionTemplates.h"
#include "profiles/ProfileSet.h"
#include "skin/ControlPreparation.h"
#include "skinnames/DialogSkins.h"
#include "skinnames/MainWindowSkins.h"

#include <QMenu>
#include <QStringList>

#include <cstring>
#include <string>

namespace {

// The labels' text starts right of the marker drawn at their left edge.
constexpr int kButtonLabelIndent = 22;

// "profile 1 button 2, profile 3 button 5"
QString PlacesText(const std::vector<ButtonPlace>& places)
{
    // Places are counted from 0 and shown from 1, filled into the language's profile-button
    // pattern.
    QStringList named;
    for (const ButtonPlace& place : places)
        named << ToQString(LangText(TextId::ProfileButton))
                     .arg(QString::number(place.Profile + 1), QString::number(place.Button + 1));
    return named.join(QStringLiteral(", "));
}

// Shows what the menu offers for button, in every submenu too.
void ShowMenuItemsFor(QMenu& menu, int button)
{
    for (QAction* item : menu.actions()) {
        // Each action's visibility is decided from its object name. Submenu actions carry their
        // submenu's name, so whole submenus are shown or hidden too.
        item->setVisible(ButtonMenuShows(item->objectName().toStdString(), button));
        if (item->menu())
            ShowMenuItemsFor(*item->menu(), button);
    }
}

} // namespace

std::filesystem::path MouseImageFolder(const std::filesystem::path& skinsFolder)
{
    return skinsFolder / "MouseImage";
}

std::string MouseImageFile(std::size_t number)
{
    return "MouseImage" + std::to_string(number) + ".jpg";
}

void ButtonPage::Prepare(Skin& skin)
{
    using namespace ButtonPageSkin;
    for (std::size_t n = 0; n < Buttons.size(); ++n) {
        const SkinControl* label = skin.FindButton(Buttons[n]);
        // Labels the skin lacks are skipped.
        if (!label)
            continue;
        SkinRect textRect = label->MainArea.Rect;
        textRect.left += kButtonLabelIndent;
        skin.SetText(Buttons[n], QString(), {.fontSize = kLabelFontSize, .colour = kWhite, .textRect = textRect});
        // The label is tied to the overlay area of its own button on the mouse picture.
        skin.AttachOverlay(Buttons[n], ButtonAreas[n]);
    }
    // The picture area shows the whole mouse, and button n lit while the pointer is over label n.
    if (SkinControl* picture = skin.FindButton(MouseImage)) {
        // The picture control itself is hidden; the per-label overlay images are drawn over its
        // rectangle instead.
        picture->Visible = false;
        const SkinRect area = picture->MainArea.Rect;
        for (std::size_t n = 0; n < Buttons.size(); ++n) {
            const std::string own = MouseImageFile(n + 1);
            skin.SetOverlayImages(Buttons[n], MouseImageFolder(host_.SkinsFolder()), MouseImageFile(0), own, own, {},
                                  area);
        }
    }
}

void ButtonPage::Refresh()
{
    // -1 refreshes all seven captions.
    RefreshButtonCaptions(-1);
}

void ButtonPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, ButtonPageSkin::File);
}

bool ButtonPage::Click(Skin& skin, SkinControl& control)
{
    using namespace ButtonPageSkin;
    // IndexOfName gives a negative index for a control that is not one of the labels.
    if (const int button = IndexOfName(control.Name, Buttons); button >= 0) {
        if (LabelOpensMenu(host_.Profiles().Current(), button))
            OpenButtonMenu(skin, control, button);
        else
            ShowClickWarning(button);
        host_.ResetSkinsMouse();
        return true;
    }
    if (control.Name == MacroEdit) {
        EditMacros();
        host_.ResetSkinsMouse();
        return true;
    }
    if (control.Name == BreathLightColor) {
        // The LED swatch is handed to the host's colour chooser.
        host_.ChooseLedColor(ColorSwatch::Led());
        return true;
    }
    return false;
}

void ButtonPage::OpenButtonMenu(Skin& skin, const SkinControl& label, int button)
{
    QMenu& menu = host_.ButtonFunctionMenu();
    // Visibility is set again on every open, because the shared menu serves every button.
    ShowMenuItemsFor(menu, button);
    // The button has to be recorded before the popup, because ButtonMenuItemClick reads
    // menuButton_ when an item is chosen.
    menuButton_ = button;
    host_.PopupMenuAtControl(menu, skin, label, false);
}

void ButtonPage::ShowClickWarning(int button)
{
    // A hand-made profile may have no left click at all; then no button is named.
    QString holder;
    // The second line is left empty when this button does not hold the click itself.
    if (Slot(button).Action.FunctionId == kClickFunctionId) {
        holder = ToQString(LangText(TextId::OnlyClickOnButton))
                     .arg(QString::number(button + 1), ToQString(LangText(TextId::Click)));
    }
    host_.ShowTextMessage(MessageBoxSkin::NoticeFile, ToQString(LangText(kClickRuleText)), holder);
}

void ButtonPage::FollowMacroEdits(const MacroEdits& edits)
{
    ProfileSet& profiles = host_.Profiles();
    QStringList lines;
    for (const ButtonRecord& macro : edits.Changed) {
        // Only buttons whose playback really changed are reported.
        const std::vector<ButtonPlace> renewed = RenewMacroCopies(profiles, macro);
        if (!renewed.empty())
            lines << ToQString(LangText(TextId::MacroChangedOnButtons))
                         .arg(QString::fromStdU16String(MacroName(macro)), PlacesText(renewed));
    }
    for (const std::u16string& name : edits.Deleted) {
        // Deleting a macro from the library does not clear the buttons that hold it; they are only
        // listed.
        const std::vector<ButtonPlace> kept = ButtonsHoldingMacro(profiles, name);
        if (!kept.empty())
            lines << ToQString(LangText(TextId::MacroDeletedButtonsKeep))
                         .arg(QString::fromStdU16String(name), PlacesText(kept));
    }
    // When nothing changed, no message is shown and the captions are not redrawn.
    if (lines.isEmpty())
        return;
    RefreshButtonCaptions(-1);
    host_.ShowTextMessage(MessageBoxSkin::NoticeFile, lines.join(QLatin1Char('\n')), QString());
}

// The macro manager edits the macro library; no button is given a macro, whatever the answer
// (the buttons that hold an edited one follow it, FollowMacroEdits).
void ButtonPage::EditMacros()
{
    ButtonRecord record;
    // The record is zeroed first, so no leftover bytes reach the dialog, and then it takes the
    // macro template's action.
    std::memset(&record, 0, sizeof record);
    record.Action = kFunctionTemplates[kMacroTemplateRow].Action;
    ShowAssignmentDialog(DialogKind::MacroManager, record);
}

void ButtonPage::ButtonMenuItemClick(const QAction& item)
{
    const std::optional<std::size_t> row = FunctionTemplateRowOf(item);
    // Items that carry no template row are ignored.
    if (!row)
        return;
    const ButtonAction& function = kFunctionTemplates[*row].Action;
    // The rule is checked before any dialog opens, so a refused choice never shows one.
    if (BreaksClickRule(host_.Profiles().Current(), menuButton_, function)) {
        ShowClickWarning(menuButton_);
        return;
    }
    // The item's object name decides which dialog, if any, is opened. Only the one button's
    // caption is redrawn.
    if (AssignButtonFunction(item.objectName().toStdString(), menuButton_, function))
        RefreshButtonCaptions(menuButton_);
}

bool ButtonPage::AssignButtonFunction(std::string_view item, int button, const ButtonAction& function)
{
    ButtonRecord& slot = Slot(button);
    const std::optional<DialogKind> dialog = DialogOfMenuItem(item);
    if (!dialog) {
        // Functions without a dialog change the slot at once.
        AssignFunction(slot, function);
        return true;
    }
    ButtonRecord working = DialogStartRecord(slot, function);
    // The dialog works on a copy, so a cancelled dialog leaves the slot untouched.
    if (ShowAssignmentDialog(*dialog, working) != DialogAnswer::Confirmed)
        return false;
    slot = working;
    return true;
}

DialogAnswer ButtonPage::ShowAssignmentDialog(DialogKind kind, ButtonRecord& record)
{
    // With no opener set, every dialog counts as cancelled, so dialog functions never assign
    // anything and EditMacros has no effect.
    return showAssignmentDialog_ ? showAssignmentDialog_(InfoOf(kind).SkinFile, kind, record) : DialogAnswer::Cancelled;
}

void ButtonPage::RefreshButtonCaptions(int button)
{
    Skin* skin = host_.BuiltPageSkin(PageIndex::Buttons);
    // Before the page's skin is built, there is nothing to draw.
    if (!skin)
        return;
    for (int j = 0; j < static_cast<int>(ButtonPageSkin::Buttons.size()); ++j) {
        if (button < 0 || j == button)
            skin->SetCaption(ButtonPageSkin::Buttons[static_cast<std::size_t>(j)], ToQString(ButtonCaption(Slot(j))));
    }
    // The image is redrawn once, after all the captions have been set.
    skin->UpdateImage(false);
}

ButtonRecord& ButtonPage::Slot(int button)
{
    // The slot always comes from the current profile; button has to be a valid slot index, and
    // menuButton_ starts at 0.
    return host_.Profiles().Current().ButtonSlots[button];
}
