#pragma once

#include "dialogs/MacroStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A list view stand-in: applies every notification to its own entries.
class MacroListMirror : public MacroListObserver {
public:
    std::vector<std::u16string> entries;

    void MacroListReset(const std::vector<std::u16string>& labels) override { entries = labels; }
    void MacroAppended() override { entries.emplace_back(); }
    void MacroLabelChanged(int index, const std::u16string& label) override { entries.at(index) = label; }
    void MacroRemoved(int index) override { entries.erase(entries.begin() + index); }
};

// A macro store in a folder of its own whose list is mirrored.
class MacroStoreFixture : public ::testing::Test {
protected:
    TempFolder user_;
    MacroStore store_{user_.Path()};
    MacroListMirror list_;

    void SetUp() override { store_.SetObserver(&list_); }
};
