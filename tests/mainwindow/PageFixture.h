#pragma once

#include "ProgramFixture.h"

#include "mainwindow/MainWindow.h"
#include "profiles/AppSettings.h"
#include "profiles/ProfileSet.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <string_view>

// The program running on the default skins with the virtual receiver, its window shown, and the
// pointer gestures a user makes on a page's controls.
class PageFixture : public ProgramFixture {
public:
    void SetUp() override;

    ProfileSet& Profiles() { return program_->Profiles(); }
    ProfileRecord& Current() { return Profiles().Current(); }
    AppSettings& Settings() { return program_->Settings(); }
    Skin& Page(PageIndex page) { return *window->ShowPageSkin(page); }
    Skin& Frame() { return *window->FrameSkin(); }

    static void ClickAt(Skin& skin, SkinPoint at);
    // A click on the upper (up) or lower half of a spin's arrows.
    static void StepSpin(Skin& skin, std::string_view spin, bool up);
    // A click on the track of a straight or ring slider where value lies.
    static void SlideTo(Skin& skin, std::string_view slider, int value);

    static const SkinControl& Control(Skin& skin, std::string_view name);

    MainWindow* window = nullptr;
};

// One row of a table of clicks on a page: what the user does, how that should change the current
// profile (applied to a copy of the profile as it was), and what the page shows afterwards.
template <typename Fixture>
struct PageClickCase {
    const char* what;
    std::function<void(Fixture&)> prepare; // optional: changes the profiles, then the pages refresh
    std::function<void(Fixture&)> act;
    std::function<void(ProfileRecord&)> expectedEdit;
    std::function<void(Fixture&)> check; // optional

    friend void PrintTo(const PageClickCase& c, std::ostream* out) { *out << c.what; }
};

template <typename Fixture>
void RunClickCase(Fixture& fixture, const PageClickCase<Fixture>& c)
{
    if (c.prepare) {
        c.prepare(fixture);
        fixture.window->RefreshPages();
    }
    ProfileRecord expected = fixture.Current();
    c.expectedEdit(expected);
    c.act(fixture);
    EXPECT_EQ(std::memcmp(&fixture.Current(), &expected, sizeof expected), 0) << c.what;
    if (c.check)
        c.check(fixture);
}
