#include "mainwindow/ButtonPage.h"

#include "mainwindow/PageHost.h"
#include "mainwindow/SkinPreparation.h"
#include "skinnames/MainWindowSkins.h"

#include <string>

namespace {

// The labels' text starts right of the marker drawn at their left edge.
constexpr int kButtonLabelIndent = 22;

std::string MouseImageFile(std::size_t number)
{
    return "MouseImage" + std::to_string(number) + ".jpg";
}

} // namespace

void ButtonPage::Prepare(Skin& skin)
{
    using namespace ButtonPageSkin;
    GroupCounter groups;
    SetupCommonControls(skin, groups);
    for (std::size_t n = 0; n < Buttons.size(); ++n) {
        const SkinControl* label = skin.FindButton(Buttons[n]);
        if (!label)
            continue;
        SkinRect textRect = label->MainArea.Rect;
        textRect.left += kButtonLabelIndent;
        skin.SetText(Buttons[n], QString(), {.fontSize = kLabelFontSize, .colour = kWhite, .textRect = textRect});
        skin.AttachOverlay(Buttons[n], ButtonAreas[n]);
    }
    // The picture area shows the whole mouse, and button n lit while the pointer is over label n.
    if (SkinControl* picture = skin.FindButton(MouseImage)) {
        picture->Visible = false;
        const SkinRect area = picture->MainArea.Rect;
        for (std::size_t n = 0; n < Buttons.size(); ++n) {
            const std::string own = MouseImageFile(n + 1);
            skin.SetOverlayImages(Buttons[n], host_.SkinsFolder() / "MouseImage", MouseImageFile(0), own, own, {},
                                  area);
        }
    }
    MakeLabel(skin, MacroEdit, LabelAlign::Centre, false);
    skin.MakeSwatch(BreathLightColor);
}

// Not built yet: the page does not show or edit the buttons' assignments.
void ButtonPage::Refresh()
{
}

void ButtonPage::ApplyCaptions(Skin& skin)
{
    ApplyTableCaptions(skin, ButtonPageSkin::File);
}

// Not built yet: see Refresh.
bool ButtonPage::Click(Skin&, SkinControl&)
{
    return false;
}
