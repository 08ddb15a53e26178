/*
 * Keeps one skin per page, made on first show, each drawing into a PictureWidget that exists from
 * construction and stays hidden until its page is made. Show either makes a skin once the frame
 * has placed the pages or reads back pictures released while the window was hidden. Make prepares
 * a new page in a fixed order, then lets every other page update what it shows there. front_
 * remembers the page last brought forward, so RestoreFront and FrontPictures can act on it after
 * the window reappears.
 */
#include "mainwindow/PageSkins.h"

#include "skin/ControlPreparation.h"
#include "skin/PictureWidget.h"
#include "skin/SkinImageFile.h"
#include "skin/SkinPath.h"
#include "skinnames/ControlTable.h"

#include <utility>

PageSkins::PageSkins(QWidget& window, std::filesystem::path skinsFolder, std::array<Page*, kPageCount> pages,
                     ClickHandler onClick, MadeHandler onMade)
    : window_(window), skinsFolder_(std::move(skinsFolder)), pages_(pages), onClick_(std::move(onClick)),
      onMade_(std::move(onMade))
{
    for (PictureWidget*& image : images_) {
        image = new PictureWidget(&window_);
        image->hide(); // until its page is made
    }
}

PageSkins::~PageSkins()
{
    // Free also clears origin_, so no page is made again until Place is called.
    Free();
}

void PageSkins::Free()
{
    for (std::unique_ptr<Skin>& skin : skins_)
        skin.reset();
    origin_.reset();
}

Skin* PageSkins::Show(PageIndex page)
{
    std::unique_ptr<Skin>& skin = skins_[Slot(page)];
    // With no origin and no skin, nothing is made, the image stays hidden and null is returned.
    if (!skin && origin_)
        Make(page);
    else if (skin)
        skin->RestorePictures();
    if (skin)
        images_[Slot(page)]->show();
    return skin.get();
}

// The page comes up as if it had been there all along: prepared, in the current language, on
// the current profile.
void PageSkins::Make(PageIndex page)
{
    // Pictures that several controls of the page use are read once.
    const SkinImageCache pictures;
    std::unique_ptr<Skin>& skin = skins_[Slot(page)];
    // The skin is stored in skins_ before the page's handlers run, so Built(page) already returns
    // it during Prepare and Refresh; the click lambda carries the page so onClick_ knows where the
    // click came from.
    skin = std::make_unique<Skin>(skinsFolder_, ReadSkinFileOf(page), origin_->x, origin_->y, &window_,
                                  images_[Slot(page)],
                                  [this, page](Skin& s, SkinControl& control) { onClick_(page, s, control); });
    // The table shapes the controls before Prepare adds what the table cannot say, and captions
    // are set before onMade_ and the first Refresh.
    PrepareControls(*skin, ControlsOfSkin(kPageSkinFiles[Slot(page)]));
    Page& handler = PageOf(page);
    handler.Prepare(*skin);
    handler.ApplyCaptions(*skin);
    onMade_(*skin);
    handler.Refresh();
    for (PageIndex other : kAllPages) {
        if (other != page)
            PageOf(other).RefreshOnOtherPages();
    }
    // Checking a control leaves it pressed; the window clears that once its pages are refreshed.
    skin->ResetMouse();
    skin->PaintAll();
}

SkinFile PageSkins::ReadSkinFileOf(PageIndex page)
{
    // std::exchange hands the pre-read file out once and empties it, so a later remake of that
    // page reads the file from disk.
    if (page == kFirstPage && firstPageFile_)
        return *std::exchange(firstPageFile_, std::nullopt);
    return ReadSkinFile(SkinFilePath(skinsFolder_, kPageSkinFiles[Slot(page)]));
}

void PageSkins::BringToFront(PageIndex page, bool windowVisible)
{
    front_ = page;
    // With the window hidden, only an already made skin is raised; front_ still records the page,
    // so RestoreFront shows it later.
    Skin* skin = windowVisible ? Show(page) : Built(page);
    if (skin)
        skin->BringToFront();
}

void PageSkins::RestoreFront()
{
    if (!front_)
        return;
    if (Skin* skin = Show(*front_))
        skin->BringToFront();
}

std::vector<std::filesystem::path> PageSkins::FrontPictures() const
{
    const Skin* skin = front_ ? Built(*front_) : nullptr;
    return skin ? skin->PicturesToRestore() : std::vector<std::filesystem::path>{};
}

void PageSkins::ReleasePictures()
{
    // Pages not yet made are skipped; their images are already hidden.
    ForEachBuilt([this](PageIndex page, Skin& skin) {
        skin.ReleasePictures();
        images_[Slot(page)]->hide();
    });
}

void PageSkins::SetEnabled(bool enabled)
{
    // All four images are switched, including those of pages not yet made.
    for (PictureWidget* image : images_)
        image->setEnabled(enabled);
}

void PageSkins::ForEachBuilt(const std::function<void(PageIndex page, Skin& skin)>& visit) const
{
    for (PageIndex page : kAllPages) {
        if (Skin* skin = Built(page))
            visit(page, *skin);
    }
}
