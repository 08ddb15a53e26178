#pragma once

#include <QImage>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <span>
#include <thread>
#include <vector>

// Loads a skin picture as a 24-bit picture (QImage::Format_BGR888). Names ending in ".jpg" or
// ".jpeg" (exactly so, lower case) are decoded as JPEG at best quality; anything else is read as a
// Windows bitmap. A missing file, a folder, an undecodable, damaged or truncated file, an empty
// picture or one larger than any skin picture (PictureSize.h) gives a null image.
QImage LoadSkinImage(const std::filesystem::path& path);

// Pictures drawn for screens at 200 % lie beside the ordinary ones as NAME@2x.EXT, with twice the
// width and height; LoadSkinImage gives them a device pixel ratio of 2, so that layout, masks
// and click areas stay in the ordinary pictures' (logical) pixels.
//
// The scale a window's pictures are drawn at on a screen of that device pixel ratio: 1, or 2
// for anything above 1 (fractional scales are drawn from the 2x pictures down).
int ScaleForPixelRatio(double devicePixelRatio);
// The file of path's picture drawn at scale (1 or 2): path itself at 1, NAME@2x.EXT at 2.
std::filesystem::path ScaledPicturePath(const std::filesystem::path& path, int scale);
// Whether path's picture has a file drawn at scale of exactly scale times its size.
bool HasScaledPicture(const std::filesystem::path& path, int scale);
// path's picture for a window drawn at scale, with that device pixel ratio: its file drawn at
// scale when that has exactly scale times the picture's size, else the picture enlarged pixel by
// pixel. Null where LoadSkinImage gives null for path. At scale 1 exactly LoadSkinImage(path).
QImage LoadScaledSkinImage(const std::filesystem::path& path, int scale);

// The JPEG decoding of LoadSkinImage, on the file's bytes.
QImage DecodeSkinJpeg(std::span<const unsigned char> data);

// The size of the picture LoadSkinImage would give, read from the file's header without decoding
// it; empty when it would give none.
QSize SkinImageSize(const std::filesystem::path& path);
bool SkinImageReadable(const std::filesystem::path& path);

// The (right - left) x (bottom - top) part of a skin picture whose top-left is (left, top); null
// when the picture does not load or the part is empty. The coordinates are logical pixels of the
// picture loaded for scale, as LoadScaledSkinImage loads it.
QImage LoadImagePart(const std::filesystem::path& path, int left, int top, int right, int bottom, int scale = 1);

// While one exists (on the UI thread), LoadSkinImage decodes each path once and hands out shared
// copies (QImage is implicitly shared), so skins built together that use the same file cost one
// decode. Scopes nest; the outermost one keeps the pictures until it ends.
class SkinImageCache {
public:
    SkinImageCache();
    ~SkinImageCache();
    SkinImageCache(const SkinImageCache&) = delete;
    SkinImageCache& operator=(const SkinImageCache&) = delete;

private:
    friend QImage LoadSkinImage(const std::filesystem::path& path);
    std::map<std::filesystem::path, QImage> images_;
    SkinImageCache* outer_;
};

// Decodes pictures on a worker thread ahead of their first use, while the program starts or the
// window comes back from the tray. While one exists (made and destroyed on the UI thread),
// LoadSkinImage takes a listed picture from it: one the worker has not started is decoded by the
// caller, one it has is waited for; anything not listed is decoded by the caller. The worker takes
// the list from its end and the callers from its beginning, so with pictures listed in the order
// they are needed both threads decode at once. Scopes nest with each other and with
// SkinImageCache; a picture is taken from the innermost preload that lists it.
class SkinImagePreload {
public:
    explicit SkinImagePreload(std::vector<std::filesystem::path> paths);
    // Pictures not decoded yet are left alone.
    ~SkinImagePreload();
    SkinImagePreload(const SkinImagePreload&) = delete;
    SkinImagePreload& operator=(const SkinImagePreload&) = delete;

private:
    friend QImage LoadSkinImage(const std::filesystem::path& path);
    // The picture when path is listed.
    std::optional<QImage> Take(const std::filesystem::path& path);
    void DecodeAll();

    struct Entry {
        std::filesystem::path path;
        std::atomic<bool> claimed{false}; // by the worker or a caller, whichever decodes it
        std::promise<QImage> decoded;
        std::shared_future<QImage> image;
    };
    std::vector<Entry> entries_; // fixed before the worker starts
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    SkinImagePreload* outer_;
};

// A skin picture read from its file the first time it is asked for; an absent or unreadable file
// gives a null image then, exactly as LoadSkinImage would have at construction.
class LazySkinImage {
public:
    LazySkinImage() = default;
    // A non-empty part (in logical pixels) keeps only that much of the picture's top-left; scale
    // as LoadScaledSkinImage takes it.
    explicit LazySkinImage(std::filesystem::path path, QSize part = {}, int scale = 1)
        : path_(std::move(path)), part_(part), scale_(scale)
    {
    }
    const QImage& Get() const;
    // Forgets the decoded picture; the next Get reads the file again.
    void Release();
    bool Loaded() const { return loaded_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    QSize part_;
    int scale_ = 1;
    mutable QImage image_;
    mutable bool loaded_ = false;
};
