/*
 * Skin ties a skin description file to a window. It reads the paths of the Normal, Over, Down and
 * Disable pictures, builds one SkinControl per button line, and keeps a back buffer that starts as
 * a copy of Normal. It hands that buffer to the PictureWidget, whose mouse and tool tip callbacks
 * lead back into this class. Controls change through name lookups that set fields and call
 * Repaint, which paints the control and pushes the changed region with UpdateImage. While pictures
 * are released, calls that need pixels only record what they would show, and RestorePictures
 * replays those records.
 */
#include "skin/Skin.h"

#include "skin/PixelOps.h"
#include "skin/SkinFile.h"
#include "skin/SkinImageFile.h"
#include "skin/SkinPath.h"
#include "skin/SkinValues.h"
#include "skin/WindowShape.h"

#include <QGuiApplication>

namespace {

// Interval of the hover timer, whose ticks go to HoverTimerTick.
constexpr int kHoverTimerMs = 100;
constexpr const char* kThumbFile = "scroll_arrow_down.bmp";

std::filesystem::path ScreenPicturePath(const std::filesystem::path& folder, const SkinFile& file, std::string_view key)
{
    return SkinFilePath(folder, file.ScreenValue(key));
}

// The 2x pictures serve only a screen that wants them and a skin that has them.
int SkinScale(const QWidget* shownOn, const std::filesystem::path& normalPath)
{
    // Uses the widget's own pixel ratio, else the application's, else 1.
    const double ratio = shownOn ? shownOn->devicePixelRatioF() : (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    const int scale = ScaleForPixelRatio(ratio);
    // For example, ratio 2 on a skin without a 2x Normal picture still gives scale 1.
    return scale > 1 && HasScaledPicture(normalPath, scale) ? scale : 1;
}

} // namespace

Skin::Skin(const std::filesystem::path& skinFolder, std::string_view skinFileName, int imageLeft, int imageTop,
           QWidget* window, PictureWidget* image, ClickHandler onButtonClick)
    : Skin(skinFolder, ReadSkinFile(SkinFilePath(skinFolder, skinFileName)), imageLeft, imageTop, window, image,
           std::move(onButtonClick))
{
}

Skin::Skin(const std::filesystem::path& skinFolder, const SkinFile& file, int imageLeft, int imageTop, QWidget* window,
           PictureWidget* image, ClickHandler onButtonClick, Pictures pictures)
    : onButtonClick_(std::move(onButtonClick)), window_(window), image_(image)
{
    hoverTimer_.setInterval(kHoverTimerMs);
    hoverTimer_.callOnTimeout([this] { HoverTimerTick(); });
    if (image_) {
        // The handlers capture this, which is why the destructor clears them. Moves and releases
        // both go to MouseEvent.
        image_->SetMouseHandlers([this](int x, int y) { MousePress(x, y); }, [this](int x, int y) { MouseEvent(x, y); },
                                 [this](int x, int y) { MouseEvent(x, y); });
        image_->SetToolTipSource([this](int x, int y) { return ToolTipAt(x, y); });
    }

    const std::string mask = file.ScreenValue("Mask");
    maskPath_ = mask.empty() ? std::filesystem::path() : SkinFilePath(skinFolder, mask);
    normalPath_ = ScreenPicturePath(skinFolder, file, "Normal");
    // scale_ must be known before the lazy pictures are made, because each is given it.
    scale_ = SkinScale(image_ ? image_.data() : window, normalPath_);
    // With Pictures::WhenShown, Normal is not read now, so normal_ stays null.
    if (pictures == Pictures::Now)
        normal_ = LoadPicture(normalPath_);
    over_ = LazySkinImage(ScreenPicturePath(skinFolder, file, "Over"), {}, scale_);
    down_ = LazySkinImage(ScreenPicturePath(skinFolder, file, "Down"), {}, scale_);
    disable_ = LazySkinImage(ScreenPicturePath(skinFolder, file, "Disable"), {}, scale_);
    const std::string start = file.ScreenValue("StartPosi");
    if (!start.empty())
        startPosition_ = ParseStartPosition(start);

    thumb_ = LoadPicture(SkinFilePath(skinFolder, kThumbFile));
    if (!thumb_.isNull())
        thumbKeyColor_ = PixelColor(thumb_, 0, thumb_.height() / 2);

    // The controls are built after normal_ is loaded, so TakePictureColours can sample it. When
    // normal_ is still null, the colours wait for RestorePictures.
    LoadControls(file.buttonPos);

    if (image_)
        image_->move(imageLeft, imageTop);
    if (pictures == Pictures::WhenShown) {
        picturesReleased_ = true;
        // One AwaitedColours entry per button, kept in the same order as buttons_.
        awaitedColours_.resize(buttons_.size());
        // A window paints its checked and disabled controls as it first shows.
        for (const LazySkinImage* picture : {&down_, &disable_}) {
            // Only the Down and Disable paths are listed for PicturesToRestore; the Over picture
            // is not.
            if (!picture->Path().empty())
                releasedStatePictures_.push_back(picture->Path());
        }
        // No back buffer and no picture for the widget until RestorePictures.
        return;
    }
    // copy() makes a deep copy, so painting the buffer never alters normal_.
    backBuffer_ = normal_.isNull() ? QImage() : normal_.copy();
    if (image_)
        image_->SetPicture(backBuffer_);
}

Skin::~Skin()
{
    // The timer and callbacks are stopped first because they call into this object. ReleasePicture
    // leaves the widget a shared copy, since backBuffer_ goes with the Skin.
    hoverTimer_.stop();
    if (image_) {
        image_->ClearMouseHandlers();
        image_->ReleasePicture();
    }
}

void Skin::LoadControls(const std::vector<std::pair<std::string, std::string>>& lines)
{
    for (const auto& [key, value] : lines) {
        // Lines that do not parse are skipped; the keys are not used.
        const std::optional<SkinControlLine> line = ParseControlLine(value);
        if (!line)
            continue;
        auto button = std::make_unique<SkinControl>(line->name, line->rect, line->ring);
        TakePictureColours(*button, AwaitedColours{});
        buttons_.push_back(std::move(button));
    }
}

// A control's default colours are the Normal picture's at its centre and the inverse of that.
void Skin::TakePictureColours(SkinControl& button, AwaitedColours which) const
{
    if (normal_.isNull())
        return;
    const SkinPoint c = button.MainArea.Rect.CenterPoint();
    // The middle of the logical pixel, the same colour at every scale.
    const SkinColor accent = PixelColor(normal_, c.x * scale_ + scale_ / 2, c.y * scale_ + scale_ / 2);
    if (which.accent)
        button.AccentColor = accent;
    if (which.text)
        button.TextColor = accent ^ 0xFFFFFF;
}

void Skin::KeepOwnColours(const SkinControl& button, bool text, bool accent)
{
    // awaitedColours_ is only filled while a first restore is pending, so otherwise this finds
    // nothing. Clearing a flag stops RestorePictures from overwriting a colour the caller set.
    for (std::size_t i = 0; i < awaitedColours_.size(); ++i) {
        if (buttons_[i].get() == &button) {
            awaitedColours_[i].text = awaitedColours_[i].text && !text;
            awaitedColours_[i].accent = awaitedColours_[i].accent && !accent;
            return;
        }
    }
}

// Linear search; the first control with the name wins.
SkinControl* Skin::FindButton(std::string_view name) const
{
    for (const auto& b : buttons_) {
        if (b->Name == name)
            return b.get();
    }
    return nullptr;
}

void Skin::PaintAll()
{
    for (const auto& b : buttons_)
        PaintButton(b.get());
    UpdateImage(true);
}

void Skin::ReleasePictures()
{
    // A second call does nothing.
    if (picturesReleased_)
        return;
    picturesReleased_ = true;
    hoverTimer_.stop();
    normal_ = QImage();
    backBuffer_ = QImage();
    releasedStatePictures_.clear();
    // State pictures that were actually loaded are listed so a later restore can read them again.
    // Each one is released either way.
    for (LazySkinImage* picture : {&down_, &disable_, &over_}) {
        if (picture->Loaded() && !picture->Get().isNull())
            releasedStatePictures_.push_back(picture->Path());
        picture->Release();
    }
    for (const auto& b : buttons_) {
        b->OverlayOver.Release();
        b->OverlayDown.Release();
    }
    // The pending region is dropped with the buffer, so the next UpdateImage does not use stale
    // rectangles.
    changed_ = QRegion();
    dirty_ = false;
    if (image_)
        image_->ClearPicture();
}

QSize Skin::PictureSize() const
{
    // Without Normal loaded, the size comes from the file through SkinImageSize.
    return normal_.isNull() ? SkinImageSize(normalPath_) : normal_.deviceIndependentSize().toSize();
}

std::vector<std::filesystem::path> Skin::PicturesToRestore() const
{
    if (!picturesReleased_)
        return {};
    // The list is Normal first, then the pictures drawn into controls, then the state pictures,
    // each mapped to its file at the current scale.
    std::vector<std::filesystem::path> pictures{normalPath_};
    for (const auto& [name, path] : shownPictures_)
        pictures.push_back(path);
    pictures.insert(pictures.end(), releasedStatePictures_.begin(), releasedStatePictures_.end());
    for (std::filesystem::path& path : pictures)
        path = ScaledPicturePath(path, scale_);
    return pictures;
}

void Skin::RestorePictures()
{
    if (!picturesReleased_)
        return;
    picturesReleased_ = false;
    // Order matters: Normal first, then the buffer copy, then the awaited colours sampled from
    // Normal. Shown pictures are drawn into both images, the buffer goes to the widget, and
    // PaintAll paints the controls on top.
    normal_ = LoadPicture(normalPath_);
    backBuffer_ = normal_.isNull() ? QImage() : normal_.copy();
    for (std::size_t i = 0; i < awaitedColours_.size(); ++i)
        TakePictureColours(*buttons_[i], awaitedColours_[i]);
    // After the first restore nothing awaits, so a later release and restore keeps the controls'
    // current colours.
    awaitedColours_.clear();
    for (const auto& [name, path] : shownPictures_) {
        if (SkinControl* b = FindButton(name))
            DrawPicture(*b, path);
    }
    if (image_)
        image_->SetPicture(backBuffer_);
    PaintAll();
}

// The picture widget's copy already holds every pixel painted before the last update, so even a
// forced update only converts what changed since; forcing repaints the whole widget.
void Skin::UpdateImage(bool force)
{
    // While released nothing is sent, but the pending region is still cleared.
    if (image_ && !picturesReleased_ && (force || dirty_))
        image_->UpdatePicture(backBuffer_, changed_, force);
    changed_ = QRegion();
    dirty_ = false;
}

void Skin::Repaint(SkinControl* button)
{
    PaintButton(button);
    UpdateImage(false);
}

void Skin::ResetMouse()
{
    HandleMouse(0, 0, false, false);
}

void Skin::BringToFront()
{
    if (image_)
        image_->raise();
}

bool Skin::ApplyWindowShape(SkinColor transparentColour)
{
    if (!window_)
        return false;
    // A missing region clears the mask and still counts as done; false means there is no window.
    const std::optional<QRegion> region = RegionFromBitmap(maskPath_, transparentColour);
    if (!region) {
        window_->clearMask();
        return true;
    }
    // Wayland shapes only the input with a mask; the picture must be cut out by transparency.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        window_->setAttribute(Qt::WA_TranslucentBackground);
    window_->setMask(*region);
    return true;
}

void Skin::SetCaption(std::string_view name, const QString& text)
{
    SkinControl* b = FindButton(name);
    if (!b || b->Caption == text)
        return;
    b->Caption = text;
    Repaint(b);
}

void Skin::SetText(std::string_view name, const QString& text, const TextStyle& style)
{
    SkinControl* b = FindButton(name);
    if (!b)
        return;
    b->Caption = text;
    // The text rectangle is taken only when it is at least 1x1.
    if (style.textRect.Width() >= 1 && style.textRect.Height() >= 1)
        b->TextRect = style.textRect;
    // SetText does not repaint, and style.disable can only turn Enabled off.
    b->WordWrap = style.wordWrap;
    b->TextAlign = static_cast<int>(style.align);
    b->FontSize = style.fontSize;
    if (style.colour) {
        b->TextColor = *style.colour;
        // The text colour set here survives RestorePictures.
        KeepOwnColours(*b, true, false);
    }
    if (style.disable)
        b->Enabled = false;
}

void Skin::SetEnabled(std::string_view name, bool enabled)
{
    SkinControl* b = FindButton(name);
    if (!b || b->Enabled == enabled)
        return;
    b->Enabled = enabled;
    Repaint(b);
}

void Skin::SetEnabledList(std::span<const std::string_view> names, bool enabled)
{
    for (std::string_view name : names)
        SetEnabled(name, enabled);
}

bool Skin::IsChecked(std::string_view name) const
{
    const SkinControl* b = FindButton(name);
    return b && b->Checked;
}

void Skin::SetChecked(std::string_view name, bool checked)
{
    if (SkinControl* b = FindButton(name))
        SetChecked(*b, checked);
}

void Skin::SetChecked(SkinControl& button, bool checked)
{
    // A grouped toggle cannot be unchecked directly; only checking another member unchecks it. For
    // example, in a group where A is checked, checking B sets B, clears A, and sends one update
    // for both.
    if (button.Checked == checked || (button.Group >= 0 && !checked))
        return;
    const auto setState = [this](SkinControl& b, bool state) {
        b.Checked = state;
        b.MainArea.Pressed = state;
        PaintButton(&b);
    };
    setState(button, checked);
    if (button.Group >= 0) {
        for (const auto& other : buttons_) {
            if (other.get() != &button && other->Group == button.Group && other->Checked)
                setState(*other, false);
        }
    }
    UpdateImage(false);
}

void Skin::SetCheckedList(std::span<const std::string_view> names, bool checked)
{
    for (std::string_view name : names)
        SetChecked(name, checked);
}

void Skin::MakeToggle(std::string_view name, int group)
{
    if (SkinControl* b = FindButton(name)) {
        b->Kind = ButtonKind::Toggle;
        b->Group = group;
    }
}

void Skin::MakeToggleList(std::span<const std::string_view> names, int group)
{
    for (std::string_view name : names)
        MakeToggle(name, group);
}

void Skin::MakeSwatch(std::string_view name)
{
    if (SkinControl* b = FindButton(name))
        b->Kind = ButtonKind::Swatch;
}

void Skin::SetSwatchColor(std::string_view name, SkinColor colour)
{
    if (SkinControl* b = FindButton(name)) {
        b->SwatchColor = colour;
        Repaint(b);
    }
}

void Skin::SetColors(std::string_view name, SkinColor textColour, SkinColor accentColour, bool repaint)
{
    SkinControl* b = FindButton(name);
    if (!b)
        return;
    b->TextColor = textColour;
    b->AccentColor = accentColour;
    KeepOwnColours(*b, true, true);
    if (repaint)
        Repaint(b);
}

void Skin::SetTextColor(std::string_view name, SkinColor colour)
{
    SkinControl* b = FindButton(name);
    if (!b || b->TextColor == colour)
        return;
    b->TextColor = colour;
    KeepOwnColours(*b, true, false);
    Repaint(b);
}

void Skin::SetToolTip(std::string_view name, const QString& text)
{
    if (SkinControl* b = FindButton(name))
        b->ToolTip = text;
}

QString Skin::ToolTipAt(int x, int y) const
{
    for (const auto& b : buttons_) {
        // Controls are tried in file order, and the rectangle's edges count as inside.
        if (b->Visible && !b->ToolTip.isEmpty() && b->MainArea.Rect.ContainsInclusive(x, y))
            return b->ToolTip;
    }
    return {};
}

void Skin::MakePicture(std::string_view name)
{
    if (SkinControl* b = FindButton(name)) {
        b->Kind = ButtonKind::Picture;
        // Picture controls are hidden.
        b->Visible = false;
    }
}

void Skin::MakeSpin(std::string_view name, int min, int max, int value, bool showNumber, const QString& text)
{
    if (SkinControl* b = FindButton(name))
        ::MakeSpin(*b, min, max, value, showNumber, text);
}

void Skin::SetSpinValue(std::string_view name, int value, const QString& text)
{
    if (SkinControl* b = FindButton(name)) {
        ::SetSpinValue(*b, value, text);
        Repaint(b);
    }
}

void Skin::MakeSlider(std::string_view name, int min, int max, int value, bool reversed)
{
    // The thumb size is given in logical pixels; a 30x20 thumb at scale 2 gives 15x10, and a
    // missing thumb gives 0x0.
    if (SkinControl* b = FindButton(name))
        ::MakeSlider(*b, min, max, value, reversed, thumb_.width() / scale_, thumb_.height() / scale_);
}

void Skin::SetSliderValue(std::string_view name, int value)
{
    if (SkinControl* b = FindButton(name)) {
        ::SetSliderValue(*b, value);
        Repaint(b);
    }
}

void Skin::MakeLevel(std::string_view name, int min, int max, int value, int threshold, bool showPercent, bool reversed)
{
    if (SkinControl* b = FindButton(name))
        ::MakeLevel(*b, min, max, value, threshold, showPercent, reversed);
}

void Skin::SetLevelValue(std::string_view name, int value)
{
    if (SkinControl* b = FindButton(name)) {
        ::SetLevelValue(*b, value);
        Repaint(b);
    }
}

void Skin::SetLevelThreshold(std::string_view name, int threshold)
{
    if (SkinControl* b = FindButton(name)) {
        b->LevelThreshold = threshold;
        Repaint(b);
    }
}

void Skin::ShowPicture(std::string_view name, const std::filesystem::path& folder, std::string_view fileName)
{
    SkinControl* b = FindButton(name);
    if (!b || b->Kind != ButtonKind::Picture)
        return;
    const std::filesystem::path path = SkinFilePath(folder, fileName);
    // While released, a readable picture is only recorded; RestorePictures draws it.
    if (picturesReleased_) {
        if (SkinImageReadable(path))
            RememberShownPicture(b->Name, path);
        return;
    }
    // A picture that fails to draw is not recorded.
    if (normal_.isNull() || backBuffer_.isNull() || !DrawPicture(*b, path))
        return;
    RememberShownPicture(b->Name, path);
    UpdateImage(true);
}

bool Skin::DrawPicture(const SkinControl& button, const std::filesystem::path& path)
{
    const QImage picture = LoadPicture(path);
    if (picture.isNull())
        return false;
    const SkinRect& r = button.MainArea.Rect;
    // Drawn into normal_ as well, so later repaints of the control start from the picture.
    // changed_ takes the logical rectangle.
    CopyPixels(normal_, Device(r), picture, {0, 0});
    CopyPixels(backBuffer_, Device(r), picture, {0, 0});
    changed_ += QRect(r.left, r.top, r.Width(), r.Height());
    return true;
}

void Skin::RememberShownPicture(const std::string& name, const std::filesystem::path& path)
{
    // Keeps at most one entry per control, with the newest last.
    std::erase_if(shownPictures_, [&](const auto& shown) { return shown.first == name; });
    shownPictures_.emplace_back(name, path);
}

void Skin::SetOverlayImages(std::string_view name, const std::filesystem::path& folder, std::string_view normalFile,
                            std::string_view overFile, std::string_view downFile, std::string_view maskFile,
                            const SkinRect& rect)
{
    SkinControl* b = FindButton(name);
    if (!b)
        return;
    const auto part = [&](std::string_view file) {
        // Each part is the rectangle's size, cut from the file's top-left corner at scale_.
        return LoadImagePart(SkinFilePath(folder, file), 0, 0, rect.Width(), rect.Height(), scale_);
    };
    // The hover and pressed pictures are only checked now and read when first shown.
    const std::filesystem::path overPath = SkinFilePath(folder, overFile);
    const std::filesystem::path downPath = SkinFilePath(folder, downFile);
    b->OverlayNormal = part(normalFile);
    b->OverlayMask = QImage();
    // The overlay is set only when the normal part loads and the Over and Down files are readable.
    // Otherwise every overlay field is reset. The mask part may still be null.
    if (!b->OverlayNormal.isNull() && SkinImageReadable(overPath) && SkinImageReadable(downPath)) {
        const QSize size(rect.Width(), rect.Height());
        b->OverlayOver = LazySkinImage(overPath, size, scale_);
        b->OverlayDown = LazySkinImage(downPath, size, scale_);
        b->OverlayMask = part(maskFile);
        b->OverlayRect = rect;
    } else {
        b->OverlayNormal = QImage();
        b->OverlayOver = b->OverlayDown = LazySkinImage();
        b->OverlayRect = {};
    }
}

void Skin::AttachOverlay(std::string_view name, std::string_view areaName)
{
    SkinControl* b = FindButton(name);
    SkinControl* area = FindButton(areaName);
    if (!b || !area)
        return;
    // The overlay takes the other control's rectangle and hides that control.
    b->OverlayRect = area->MainArea.Rect;
    area->Visible = false;
}

// Position of the first equal name in names, or -1 when there is none.
int IndexOfName(std::string_view name, std::span<const std::string_view> names)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}
