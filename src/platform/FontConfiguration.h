#pragma once

#include <thread>

// Reads the desktop's font configuration (some fifty files and the font cache) on a worker thread
// while the libraries and the display connection are set up, so that the first caption painted
// finds it ready instead of reading it on the UI thread.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

private:
    std::thread worker_;
};
