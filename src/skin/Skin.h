#pragma once

#include "skin/PictureWidget.h"
#include "skin/SkinControl.h"
#include "skin/SkinImageFile.h"
#include "skinnames/LabelAlign.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct SkinFile;

// How SetText shows a caption.
struct TextStyle {
    LabelAlign align = LabelAlign::Left;
    int fontSize = 8;                               // points
    std::optional<SkinColor> colour = std::nullopt; // none keeps the control's colour
    bool disable = false;                           // true also disables the control; false leaves it as it is
    bool wordWrap = false;
    SkinRect textRect{}; // at least 1 x 1 replaces the text rectangle
};

// A skinned window or page: one skin file, its four state pictures (Normal, Over, Down, Disable),
// the named controls of its [BUTTONPOS] section, and a back buffer that the controls are painted
// into and that the picture widget shows.
//
// Typical use by an owner:
//   Skin skin(skinsFolder, "skin_message.ini", 0, 0, form, picture, onClick);
//   skin.ApplyWindowShape(0xFFFFFF);
//   skin.MakeToggleList(names, 0);
//   skin.SetText("BUTTON_OK", text, {.align = LabelAlign::Centre, .fontSize = 10, .colour = 0xFFFFFF});
//   skin.PaintAll();
// and then react in onClick(skin, button) by button.Name.
//
// Every operation that takes a name acts on the first control of that exact (case-sensitive)
// name and does nothing when there is none. "Repaints" means the control is painted into the back
// buffer and the picture widget shows the change before the operation returns; operations that do
// not repaint only change fields, and the owner shows the result later, normally with PaintAll.
// Mouse input arrives through the picture widget; the button state, the foreground test and the
// cursor come from InputState (platform/InputState.h). A press on the background drags the owner
// form (on Wayland the compositor's interactive move does it). A 100 ms timer notices a pointer
// that left the image without a further event and clears the hover looks.
//
// On a screen whose device pixel ratio is above 1, a skin whose Normal picture has a file drawn at
// twice the size (SkinImageFile.h) works on pictures of twice the size with a device pixel ratio
// of 2: its back buffer too, and captions are drawn at that resolution. Control rectangles, mouse
// coordinates, the window shape and PictureSize stay in logical pixels, as on an ordinary screen.
//
// Everything runs on the UI thread. A click callback may change any control of this skin, open
// modal windows or destroy other skins, but must not destroy the skin that calls it. After a
// notification with the button up, every hover and press of the skin is cleared.
class Skin {
public:
    using ClickHandler = std::function<void(Skin& skin, SkinControl& button)>;
    // Whether the constructor decodes the pictures or leaves them to RestorePictures, as if they
    // had been let go at once: for a window that starts hidden. Until then a control's default
    // colours, taken from the Normal picture, are not known.
    enum class Pictures { Now, WhenShown };

    // Loads skinFolder/skinFileName. Never fails: a missing file or picture only removes what it
    // would have shown. image (may be null) is moved to (imageLeft, imageTop), shows the plain
    // Normal picture and feeds its mouse events to the skin; window (may be null; then the
    // skin never counts as active) is the window that holds the image.
    Skin(const std::filesystem::path& skinFolder, std::string_view skinFileName, int imageLeft, int imageTop,
         QWidget* window, PictureWidget* image, ClickHandler onButtonClick);
    // The same from a skin file already read; its picture names are taken from skinFolder.
    Skin(const std::filesystem::path& skinFolder, const SkinFile& file, int imageLeft, int imageTop, QWidget* window,
         PictureWidget* image, ClickHandler onButtonClick, Pictures pictures = Pictures::Now);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // --- lookup, painting and window ---
    SkinControl* FindButton(std::string_view name) const;
    const std::vector<std::unique_ptr<SkinControl>>& Buttons() const { return buttons_; }
    // Paints every control, then shows the whole back buffer.
    void PaintAll();
    // Shows the back buffer when force is set or something was painted since it was last shown.
    void UpdateImage(bool force);
    // Clears hover and press on every control, as if the pointer had left.
    void ResetMouse();
    // Raises the image above its siblings (shows one page over the others).
    void BringToFront();
    // Shapes the owner form from the skin's mask: pixels of transparentColour are cut away. Without
    // a usable mask the form becomes rectangular again. False without an owner form.
    bool ApplyWindowShape(SkinColor transparentColour);
    // Paints one control into the back buffer (does not show it).
    void PaintButton(SkinControl* button);
    // While the skin is not on screen: frees the state pictures, the back buffer and the picture
    // widget's copy. The controls keep their state and every operation goes on working, painting
    // nothing, until RestorePictures reads the pictures again and paints every control.
    void ReleasePictures();
    void RestorePictures();
    bool PicturesReleased() const { return picturesReleased_; }
    // What RestorePictures will read, in that order: Normal, the pictures ShowPicture drew and the
    // state pictures the controls had shown before they were let go. Empty unless released.
    std::vector<std::filesystem::path> PicturesToRestore() const;
    // The Normal picture's size (logical pixels), from its file's header while it is let go;
    // empty without one.
    QSize PictureSize() const;
    // How many pixels of the pictures make one logical pixel: 1, or 2 with the 2x pictures.
    int Scale() const { return scale_; }

    // --- captions and text ---
    // Sets the caption and repaints, unless the control already has exactly that caption.
    void SetCaption(std::string_view name, const QString& text);
    // Sets the caption and the text style; does not repaint.
    void SetText(std::string_view name, const QString& text, const TextStyle& style);
    // Changes only the text colour, repainting when it differs.
    void SetTextColor(std::string_view name, SkinColor colour);
    void SetToolTip(std::string_view name, const QString& text);
    // The tool tip of the visible control under the point (picture coordinates); empty if none.
    QString ToolTipAt(int x, int y) const;

    // --- state and kind ---
    void SetEnabled(std::string_view name, bool enabled);
    void SetEnabledList(std::span<const std::string_view> names, bool enabled);
    bool IsChecked(std::string_view name) const;
    // Checks or unchecks; checking a member of a radio group unchecks the others of its group,
    // and a grouped control cannot be unchecked directly. Repaints what changed.
    void SetChecked(std::string_view name, bool checked);
    void SetCheckedList(std::span<const std::string_view> names, bool checked);
    // group < 0: independent check box; group >= 0: radio group number. Does not repaint.
    void MakeToggle(std::string_view name, int group);
    void MakeToggleList(std::span<const std::string_view> names, int group);
    void MakeSwatch(std::string_view name);
    void SetSwatchColor(std::string_view name, SkinColor colour);
    void SetColors(std::string_view name, SkinColor textColour, SkinColor accentColour, bool repaint);
    // The control becomes an invisible placeholder for ShowPicture.
    void MakePicture(std::string_view name);

    // --- values (none of the Make* operations repaints) ---
    void MakeSpin(std::string_view name, int min, int max, int value, bool showNumber, const QString& text);
    void SetSpinValue(std::string_view name, int value, const QString& text);
    void MakeSlider(std::string_view name, int min, int max, int value, bool reversed);
    void SetSliderValue(std::string_view name, int value);
    void MakeLevel(std::string_view name, int min, int max, int value, int threshold, bool showPercent, bool reversed);
    void SetLevelValue(std::string_view name, int value);
    void SetLevelThreshold(std::string_view name, int threshold);

    // --- pictures and overlays ---
    // Draws folder/fileName into a Picture control's rectangle, into the Normal picture too, so
    // that it survives later repaints. File names may not leave folder.
    void ShowPicture(std::string_view name, const std::filesystem::path& folder, std::string_view fileName);
    // Gives a control its own normal, hover and pressed pictures (cut from the top-left of each
    // file) drawn in rect, with an optional mask whose white pixels keep the skin's own pixels.
    // If one of the three pictures is missing the control has no overlay at all. Does not repaint.
    void SetOverlayImages(std::string_view name, const std::filesystem::path& folder, std::string_view normalFile,
                          std::string_view overFile, std::string_view downFile, std::string_view maskFile,
                          const SkinRect& rect);
    // The control draws its state into the rectangle of the control areaName, which is hidden.
    void AttachOverlay(std::string_view name, std::string_view areaName);

    // --- mouse ---
    // The picture widget's down, move and up events (picture coordinates). The button state and
    // the foreground test come from InputState at this moment, not from the event.
    void MouseEvent(int x, int y);
    // A press on a window that is not the foreground window activates it and, with its release,
    // counts as made on the foreground window, as where the activation comes before the press.
    void MousePress(int x, int y);
    void HandleMouse(int x, int y, bool active, bool down);
    // One tick of the 100 ms hover timer: resets the hover when the pointer has left the image.
    void HoverTimerTick();
    bool HoverTimerRunning() const { return hoverTimer_.isActive(); }

    // --- read-only state ---
    const QImage& BackBuffer() const { return backBuffer_; }
    const QImage& NormalImage() const { return normal_; }
    const QImage& ThumbImage() const { return thumb_; }
    SkinColor ThumbKeyColor() const { return thumbKeyColor_; }
    const std::filesystem::path& MaskPath() const { return maskPath_; }
    // The "StartPosi" value: where a dialog opens relative to the main window; -1 = centred.
    SkinPoint StartPosition() const { return startPosition_; }
    bool Dirty() const { return dirty_; }
    bool Dragging() const { return dragging_; }
    SkinControl* CapturedButton() const { return capturedButton_; }
    QWidget* Window() const { return window_; }
    PictureWidget* Image() const { return image_; }

private:
    void LoadControls(const std::vector<std::pair<std::string, std::string>>& lines);
    // Which default colours a control still takes from the Normal picture.
    struct AwaitedColours {
        bool text = true;
        bool accent = true;
    };
    void TakePictureColours(SkinControl& button, AwaitedColours which) const;
    // A colour the owner chose is not replaced by the picture's when it is first read.
    void KeepOwnColours(const SkinControl& button, bool text, bool accent);
    void Repaint(SkinControl* button);
    void SetChecked(SkinControl& button, bool checked);
    void Activate(SkinControl& button, int x, int y, bool active, bool down, bool& resetWanted);
    void Notify(SkinControl& button, bool active, bool down, bool& resetWanted);
    void DragWindow();
    void StartDrag();

    // Painting, each marking what it changes.
    const QImage& PictureFor(const SkinControl& button, const SkinArea& area) const;
    void BlitArea(const QImage& source, const SkinRect& rect);
    void KeyedCopyArea(const SkinRect& destRect, const QImage& source, const SkinRect& srcRect, SkinColor key,
                       const QImage* mask);
    void PaintCaption(const SkinControl& button);
    void PaintLevelCaption(const SkinControl& button);
    void PaintSlider(SkinControl& button);
    void PaintArcFill(const SkinControl& button, SkinPoint thumbCenter);
    void PaintNeedle(const SkinControl& button, SkinPoint thumbCenter);
    void PaintLevelBar(const SkinControl& button);
    void PaintOverlay(const SkinControl& button);
    void MarkChanged(const QRect& rect);
    // A rectangle of logical pixels in the pictures' pixels.
    SkinRect Device(const SkinRect& rect) const;
    QImage LoadPicture(const std::filesystem::path& path) const { return LoadScaledSkinImage(path, scale_); }

    // False when the picture does not load.
    bool DrawPicture(const SkinControl& button, const std::filesystem::path& path);
    void RememberShownPicture(const std::string& name, const std::filesystem::path& path);

    int scale_ = 1;
    // Normal is needed at once; the others are read when a control first shows them.
    std::filesystem::path normalPath_;
    QImage normal_;
    LazySkinImage over_, down_, disable_;
    ClickHandler onButtonClick_;
    QImage thumb_;
    SkinColor thumbKeyColor_ = 0;
    QTimer hoverTimer_;
    QPointer<QWidget> window_;
    QPointer<PictureWidget> image_;
    std::vector<std::unique_ptr<SkinControl>> buttons_;
    SkinControl* capturedButton_ = nullptr;
    QPoint dragCursorStart_;
    bool dragging_ = false;
    bool activatingPress_ = false; // from a press that activates the window to its release
    bool dirty_ = false;
    QRegion changed_; // painted since the picture was last updated
    std::filesystem::path maskPath_;
    QImage backBuffer_;
    SkinPoint startPosition_{-1, -1};
    // The pictures ShowPicture drew into the Normal picture, drawn again when it is read again.
    std::vector<std::pair<std::string, std::filesystem::path>> shownPictures_;
    bool picturesReleased_ = false;
    std::vector<std::filesystem::path> releasedStatePictures_; // decoded when let go
    // Built with Pictures::WhenShown and not shown yet: the controls still await their default
    // colours from the Normal picture, except those their owner chose.
    std::vector<AwaitedColours> awaitedColours_; // one per control, empty once the picture is read
};

// The position of name in names, or -1.
int IndexOfName(std::string_view name, std::span<const std::string_view> names);
