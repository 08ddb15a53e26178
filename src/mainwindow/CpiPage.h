#pragma once

#include "mainwindow/Page.h"

class PageHost;

// The CPI and lighting page: six CPI levels with their colours, the level in use, the lighting.
class CpiPage : public Page {
public:
    explicit CpiPage(PageHost& host) : host_(host) {}

    void Prepare(Skin& skin) override;
    void Refresh() override;
    void ApplyCaptions(Skin& skin) override;
    bool Click(Skin& skin, SkinControl& control) override;

private:
    PageHost& host_;
};
