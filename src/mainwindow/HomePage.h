#pragma once

#include "mainwindow/Page.h"

// The home page: its controls behave as its skin file defines them, and its clicks reach only the
// profile actions.
class HomePage : public Page {
public:
    void Prepare(Skin&) override {}
    void Refresh() override {}
    void ApplyCaptions(Skin&) override {}
    bool Click(Skin&, SkinControl&) override { return false; }
};
