#pragma once

#include "skinnames/MainWindowSkins.h"

#include <array>
#include <cstddef>
#include <string_view>

// The four pages stacked in the frame, in the order of their tabs.
enum class PageIndex : int {
    Home = 0,
    Buttons = 1,
    Advanced = 2,
    Cpi = 3,
};

inline constexpr std::size_t kPageCount = 4;

inline constexpr std::array<PageIndex, kPageCount> kAllPages = {PageIndex::Home, PageIndex::Buttons,
                                                                PageIndex::Advanced, PageIndex::Cpi};

// Every show of the window starts on this page.
inline constexpr PageIndex kFirstPage = PageIndex::Buttons;

inline constexpr std::size_t Slot(PageIndex page)
{
    return static_cast<std::size_t>(page);
}

// The page's tab in the frame skin and the page's own skin file.
inline constexpr std::string_view PageTab(PageIndex page)
{
    return FrameSkin::PageTabs[Slot(page)];
}

inline constexpr std::array<std::string_view, kPageCount> kPageSkinFiles = {HomePageSkin::File, ButtonPageSkin::File,
                                                                            AdvancedPageSkin::File, CpiPageSkin::File};
