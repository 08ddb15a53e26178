#pragma once

#include <array>
#include <string_view>

// The four pages stacked in the frame, in the order of their tabs.
enum PageIndex : int {
    HomePage = 0,
    ButtonPage = 1,
    AdvPage = 2,
    DpiPage = 3,
};

inline constexpr int PageCount = 4;

struct PageInfo {
    std::string_view tab;       // the tab control in the frame skin
    std::string_view skinFile;  // the page's own skin
};

inline constexpr std::array<PageInfo, PageCount> kPages = {{
    {"Home Page", "skin_home_control.ini"},
    {"Button Page", "skin_button_control.ini"},
    {"ADV Page", "skin_adv_control.ini"},
    {"DPI Page", "skin_dpi_control.ini"},
}};

inline constexpr std::string_view kFrameSkinFile = "skin_config.ini";
inline constexpr std::string_view kPagePositionControl = "Page position";

inline constexpr std::array<std::string_view, 5> kProfileControls = {"Profile1", "Profile2", "Profile3",
                                                                        "Profile4", "Profile5"};
