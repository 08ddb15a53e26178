#pragma once

#include "mainwindow/CpiPageRules.h"
#include "mainwindow/Page.h"

#include <functional>
#include <optional>

class PageHost;
class QWidget;

// Asks the user for a colour, starting on initial; none when cancelled.
using LedColorChooser = std::function<std::optional<ScreenColor>(QWidget* parent, ScreenColor initial)>;

// The CPI and lighting page: six CPI levels with their colours, the level in use, the lighting.
// Every control edits the current profile in memory; the colour mode is the setting
// "DPI Indicator".
class CpiPage : public Page {
public:
    explicit CpiPage(PageHost& host);

    void Prepare(Skin& skin) override;
    void Refresh() override;
    void RefreshOnOtherPages() override { RefreshLightColor(); }
    void ApplyCaptions(Skin& skin) override;
    bool Click(Skin& skin, SkinControl& control) override;

    // Each does nothing while the page's skin is missing.
    void RefreshCpiValues();
    // The level states, then the colours.
    void RefreshCpiLevels();
    // The swatches, the colour captions and the LED colour.
    void RefreshColors();
    // The LED colour on this page and on the button page.
    void RefreshLightColor();
    void RefreshLighting();

    // Lets the user pick colour j (a swatch index, or -1 for the LED colour); true when a colour
    // was stored.
    bool ChooseLedColor(ColorSwatch swatch);
    void SetColorChooser(LedColorChooser chooser) { chooseColor_ = std::move(chooser); }

private:
    Skin* OwnSkin() const;
    ProfileRecord& Profile() const;
    CpiIndicator ColorMode() const;
    void ShowCpiLevelStates(Skin& skin);
    void RefreshColorCaptions(Skin& skin);

    PageHost& host_;
    LedColorChooser chooseColor_;
};
