#pragma once

#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"

#include <string_view>

// The program running on the default skins with the virtual receiver, its window shown, and the
// pointer gestures a user makes on a page's controls.
class PageFixture : public ProgramFixture {
public:
    void SetUp() override;

    ProfileSet& Profiles() { return program_->Profiles(); }
    ProfileRecord& Current() { return Profiles().Current(); }
    AppSettings& Settings() { return program_->Settings(); }
    Skin& Page(PageIndex page) { return *window_->PageSkin(page); }
    Skin& Frame() { return *window_->ConfigSkin(); }

    static void ClickAt(Skin& skin, SkinPoint at);
    // A click on the upper (up) or lower half of a spin's arrows.
    static void StepSpin(Skin& skin, std::string_view spin, bool up);
    // A click on the track of a straight or ring slider where value lies.
    static void SlideTo(Skin& skin, std::string_view slider, int value);

    static const SkinControl& Control(Skin& skin, std::string_view name);

    MainWindow* window_ = nullptr;
};
