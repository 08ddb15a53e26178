#pragma once

#include "mainwindow/Page.h"

class PageHost;

// The button page: the seven button labels beside the mouse picture, "Macro Edit" and the
// breathing-light swatch.
class ButtonPage : public Page {
public:
    explicit ButtonPage(PageHost& host) : host_(host) {}

    void Prepare(Skin& skin) override;
    void Refresh() override;
    void ApplyCaptions(Skin& skin) override;
    bool Click(Skin& skin, SkinControl& control) override;

private:
    PageHost& host_;
};
