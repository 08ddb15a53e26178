#pragma once

#include "skin/SkinArea.h"
#include "skin/SkinImageFile.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <string>

// Colours are 24-bit values in 0x00BBGGRR order throughout the engine.
using SkinColor = std::uint32_t;

enum class ButtonKind : std::uint8_t {
    PushButton = 0, // notifies on every completed click
    Toggle = 1,     // check box (Group < 0) or member of a radio group
    Swatch = 2,     // push button whose near-white pixels show SwatchColor
    Spin = 3,       // value stepped by the up and down halves of its right edge
    Slider = 4,     // value set by dragging a thumb along a straight or circular track
    Level = 5,      // read-only bar; never notifies
    Picture = 6,    // invisible placeholder whose rectangle receives a picture
};

// One named rectangle of a skin. It is not a window: its Skin feeds it the mouse and paints it.
// Owners read Name, SpinValue, SliderValue, AccentColor, TextColor and MainArea.Rect, and may set
// Visible to false to hide a control for good; everything else goes through Skin's operations.
class SkinControl {
public:
    SkinControl(std::string name, const SkinRect& rect, const RingFields& ring);
    SkinControl(const SkinControl&) = delete;
    SkinControl& operator=(const SkinControl&) = delete;

    QString Caption;
    ButtonKind Kind = ButtonKind::PushButton;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    SkinArea* CapturedArea = nullptr; // one of this control's own areas
    int Group = -1;
    std::string Name;
    SkinColor AccentColor = 0xFFFFFF;
    SkinColor TextColor = 0;
    int TextAlign = -1;
    int FontSize = 8;
    bool WordWrap = false;
    SkinArea MainArea;
    bool Changed = false;
    SkinColor SwatchColor = 0;
    QString ToolTip; // shown while the pointer rests on the control; none when empty

    int SpinMin = -1, SpinMax = -1, SpinValue = -1;
    bool SpinShowNumber = true;
    SkinArea SpinTextArea, SpinUpArea, SpinDownArea;

    int SliderMin = -1, SliderMax = -1, SliderValue = -1;
    bool SliderReversed = false;
    SkinArea ThumbArea, TrackArea;
    double CurrentAngle = 0.0; // thumb position on an arc, degrees from MainArea.StartAngle

    int LevelMin = 0, LevelMax = 100;
    int LevelThreshold = 0;
    int LevelValue = -1;
    bool LevelShowPercent = false;
    bool LevelReversed = false;

    SkinRect TextRect;
    QImage OverlayNormal, OverlayMask;      // null = none
    LazySkinImage OverlayOver, OverlayDown; // read when first shown
    SkinRect OverlayRect;                   // empty = no overlay
};
