#pragma once

#include "mainwindow/Page.h"

class PageHost;

// The advanced page: polling rate and the desktop's pointer settings of the profile.
class AdvancedPage : public Page {
public:
    explicit AdvancedPage(PageHost& host) : host_(host) {}

    void Refresh() override;
    void RefreshOnOtherPages() override { RefreshReportRate(); }
    void ApplyCaptions(Skin& skin) override;
    bool Click(Skin& skin, SkinControl& control) override;

    // Marks the current profile's polling rate; does nothing on a page whose skin is missing.
    void RefreshReportRate();
    // Sets the pointer settings' controls from the current profile.
    void RefreshAdvPage();

    // Dims the captions of the pointer settings the desktop does not have, and gives them and
    // their controls a tool tip naming the desktop.
    void MarkDesktopSettings(Skin& skin);

private:
    PageHost& host_;
};
