#pragma once

#include "mainwindow/Page.h"
#include "mainwindow/PageIndex.h"
#include "skin/Skin.h"
#include "skin/SkinFile.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PictureWidget;
class QWidget;

// The skins of the four pages stacked in the frame, one per PageIndex. A page's skin is made when
// the page is first shown; while the window is hidden the skins let their pictures go and read
// them again when their page shows.
class PageSkins {
public:
    using ClickHandler = std::function<void(PageIndex page, Skin& skin, SkinControl& control)>;
    // Runs on a page's new skin between its captions and its first refresh.
    using MadeHandler = std::function<void(Skin& skin)>;

    PageSkins(QWidget& window, std::filesystem::path skinsFolder, std::array<Page*, kPageCount> pages,
              ClickHandler onClick, MadeHandler onMade);
    ~PageSkins();
    PageSkins(const PageSkins&) = delete;
    PageSkins& operator=(const PageSkins&) = delete;

    // Where the frame puts the pages; without it (no frame, or one without a place for pages)
    // no page is made.
    void Place(std::optional<SkinPoint> origin) { origin_ = origin; }
    bool Placed() const { return origin_.has_value(); }
    // The first page's skin file, read ahead at start-up; used when that page is made.
    void KeepFirstPageFile(std::optional<SkinFile> file) { firstPageFile_ = std::move(file); }
    // Every skin goes; the pages are no longer placed.
    void Free();

    Page& PageOf(PageIndex page) const { return *pages_[Slot(page)]; }
    // The page's skin, or null until the page is first shown.
    Skin* Built(PageIndex page) const { return skins_[Slot(page)].get(); }
    // Makes the page's skin if need be, reads its pictures back if they were let go and shows its
    // image; returns the skin, null only when the pages are not placed.
    Skin* Show(PageIndex page);
    // Puts page in front; a hidden window makes or reads its pictures when it is shown.
    void BringToFront(PageIndex page, bool windowVisible);
    // The page in front reads its pictures back and comes to the front again.
    void RestoreFront();
    // The pictures that RestoreFront reads, in the order it reads them.
    std::vector<std::filesystem::path> FrontPictures() const;
    // Every made skin lets its pictures go and its image hides.
    void ReleasePictures();
    void SetEnabled(bool enabled);
    // Calls visit for every page whose skin is made, in the order of the tabs.
    void ForEachBuilt(const std::function<void(PageIndex page, Skin& skin)>& visit) const;

private:
    void Make(PageIndex page);
    SkinFile ReadSkinFileOf(PageIndex page);

    QWidget& window_;
    std::filesystem::path skinsFolder_;
    std::array<Page*, kPageCount> pages_;
    ClickHandler onClick_;
    MadeHandler onMade_;
    std::array<PictureWidget*, kPageCount> images_{};
    std::array<std::unique_ptr<Skin>, kPageCount> skins_;
    std::optional<SkinPoint> origin_; // the frame's "Page position"
    std::optional<PageIndex> front_;
    std::optional<SkinFile> firstPageFile_; // read at start-up, until the first page is made
};
