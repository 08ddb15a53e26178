#pragma once

#include "skin/Skin.h"

#include <functional>

class QAction;

// Where the CPI and lighting page, the button page and the advanced page plug their own handling
// into the main window. The main window calls each hook at its place in refreshing or clicking and
// skips a hook that is still empty, so the frame, the home page and the profile actions work
// before those pages exist.
struct PageHooks {
    // Refreshing, in the order RefreshPages calls them.
    std::function<void()> RefreshCpiValues;
    std::function<void()> RefreshReportRate;      // ends with RefreshCpiLevels, then the colours
    std::function<void()> RefreshAdvPage;         // only while the advanced page exists
    std::function<void()> RefreshLighting;        // only while the CPI and lighting page exists
    std::function<void()> RefreshButtonCaptions;  // all seven buttons

    // The receiver switched the CPI level of the profile on screen.
    std::function<void()> RefreshCpiLevels;
    // The colour captions of the CPI and lighting page, after a language change.
    std::function<void()> RefreshColorCaptions;

    // A page's clicks that the controls shared by every skin did not take.
    Skin::ClickHandler ButtonPageClick;
    Skin::ClickHandler AdvPageClick;
    Skin::ClickHandler DpiPageClick;

    // An item of the button-function menu was chosen.
    std::function<void(QAction& item)> ButtonMenuItemClick;
};
