/*
 * Loads skin pictures from disk, using libjpeg for names ending exactly in .jpg or .jpeg and Qt's
 * bitmap reader otherwise, and rejecting oversized pictures from the header before decoding.
 * LoadSkinImage first asks the preload scopes, innermost outward, then decodes on the calling
 * thread, and while a cache scope exists stores the result in the outermost cache. Scale handling
 * builds on it: a @2x file is used when it is exactly twice the size, else the ordinary picture is
 * enlarged. Cache and preload scopes register themselves in file-level pointers when made and must
 * end in reverse order of creation.
 */
#include "skin/SkinImageFile.h"

#include "skin/FileBytes.h"
#include "skin/PictureSize.h"
#include "skin/PixelOps.h"

#include "platform/StartupTrace.h"

#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <jpeglib.h>

namespace {

// Tops of the two scope stacks; each scope links to the one it replaced through outer_.
SkinImageCache* activeCache = nullptr;
SkinImagePreload* activePreload = nullptr;

constexpr int kHighScale = 2;
// How a picture drawn at kHighScale is named: this before the extension.
constexpr std::string_view kHighScaleMark = "@2x";

// base comes first, so the jpeg_error_mgr pointer libjpeg hands back also points at the whole
// manager.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnJpegError(j_common_ptr info)
{
    // Jumps into the setjmp of the decode that is running; control never returns into libjpeg.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Warnings mean corrupt data (truncated files among them, which libjpeg would otherwise pad and
// decode to the end): the picture counts as unreadable.
void JumpOnJpegWarning(j_common_ptr info, int level)
{
    // libjpeg passes -1 for warnings and 0 or more for trace messages, which are ignored.
    if (level < 0)
        JumpOnJpegError(info);
}

void UseJumpingErrors(jpeg_decompress_struct& info, JpegErrorManager& errors)
{
    // jpeg_std_error fills in the defaults; only the two handlers are replaced afterwards.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnJpegError;
    errors.base.emit_message = JumpOnJpegWarning;
}

// Decodes into out; libjpeg reports errors by a jump back here, so this function holds no
// object with a destructor between setjmp and the jump.
bool DecodeJpeg(std::span<const unsigned char> data, QImage& out)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    UseJumpingErrors(info, errors);
    // Nonzero only when reached again through longjmp; the partly filled picture is dropped.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        out = QImage();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Checked from the header, before decompression starts.
    if (!PictureSizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // BGR output matches Format_BGR888's byte order, so libjpeg writes rows straight into the
    // QImage.
    info.out_color_space = JCS_EXT_BGR;
    info.dct_method = JDCT_ISLOW;
    info.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&info);
    out = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_BGR888);
    // A null QImage here means its pixels could not be allocated.
    if (out.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // One scanline per call, written into the image row of the same index.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Reads only the header; the same jump-back rule as DecodeJpeg. Empty when there is no picture.
QSize JpegHeaderSize(const std::vector<unsigned char>& data)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    UseJumpingErrors(info, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Stays an empty QSize when the size is not allowed.
    QSize size;
    if (PictureSizeAllowed(info.image_width, info.image_height))
        size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    jpeg_destroy_decompress(&info);
    return size;
}

QImage LoadJpeg(const std::filesystem::path& path)
{
    return DecodeSkinJpeg(ReadFileBytes(path));
}

// Case-sensitive on purpose: "photo.JPG" is read as a bitmap, as skins have always had it.
bool IsJpegName(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    // Only the part from the last dot counts: "a.jpg.bmp" is a bitmap, and a name without a dot
    // reads as one too.
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    return extension == ".jpg" || extension == ".jpeg";
}

bool SizeAllowed(QSize size)
{
    return PictureSizeAllowed(size.width(), size.height());
}

QImage LoadBitmap(const std::filesystem::path& path)
{
    // The format is forced, so the file is read as a bitmap whatever its name.
    QImageReader reader(QFile::decodeName(path.c_str()), "BMP");
    QImage image;
    // The header's size is checked before any pixels are read.
    if (!SizeAllowed(reader.size()) || !reader.read(&image))
        return {};
    return ToSkinFormat(image);
}

} // namespace

namespace {

QImage DecodeSkinImage(const std::filesystem::path& path)
{
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; a folder is not a
    // regular file.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return {};
    QImage image = IsJpegName(path) ? LoadJpeg(path) : LoadBitmap(path);
    // Catches both a failed load and a zero-sized picture.
    if (image.width() <= 0 || image.height() <= 0)
        return {};
    // Set while the picture is not shared yet: setting it on a shared copy would copy the pixels.
    if (path.stem().string().ends_with(kHighScaleMark))
        image.setDevicePixelRatio(kHighScale);
    TraceStartupPhase("picture", path.filename().string());
    return image;
}

} // namespace

QImage DecodeSkinJpeg(std::span<const unsigned char> data)
{
    QImage image;
    if (data.empty() || !DecodeJpeg(data, image))
        return {};
    return image;
}

QSize SkinImageSize(const std::filesystem::path& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return {};
    // Reads the whole file but parses only the JPEG header.
    if (IsJpegName(path)) {
        const std::vector<unsigned char> data = ReadFileBytes(path);
        return data.empty() ? QSize() : JpegHeaderSize(data);
    }
    // Bitmaps report their size from the header, under the same limit LoadBitmap applies.
    const QSize size = QImageReader(QFile::decodeName(path.c_str()), "BMP").size();
    return SizeAllowed(size) ? size : QSize();
}

bool SkinImageReadable(const std::filesystem::path& path)
{
    return !SkinImageSize(path).isEmpty();
}

QImage LoadSkinImage(const std::filesystem::path& path)
{
    // Preloads are searched from the innermost outward; a path none of them lists is decoded on
    // this thread.
    const auto decode = [&path] {
        for (SkinImagePreload* preload = activePreload; preload; preload = preload->outer_) {
            if (std::optional<QImage> image = preload->Take(path))
                return *image;
        }
        return DecodeSkinImage(path);
    };
    if (!activeCache)
        return decode();
    // Entries always go into the outermost cache, so pictures decoded under an inner scope outlive
    // it.
    SkinImageCache* outermost = activeCache;
    while (outermost->outer_)
        outermost = outermost->outer_;
    // A null result is stored like any other, so a failing path is not tried again while the cache
    // lasts; later calls for the path return shared copies.
    const auto [entry, added] = outermost->images_.try_emplace(path);
    if (added)
        entry->second = decode();
    return entry->second;
}

int ScaleForPixelRatio(double devicePixelRatio)
{
    // 1.25 or 1.5 also choose 2; 1 and below choose 1.
    return devicePixelRatio > 1 ? kHighScale : 1;
}

std::filesystem::path ScaledPicturePath(const std::filesystem::path& path, int scale)
{
    if (scale == 1)
        return path;
    std::string name = path.stem().string();
    name += kHighScaleMark;
    name += path.extension().string();
    std::filesystem::path scaled = path;
    scaled.replace_filename(name);
    return scaled;
}

bool HasScaledPicture(const std::filesystem::path& path, int scale)
{
    const QSize size = SkinImageSize(path);
    // A 100 x 50 picture counts only when its 2x file is 200 x 100; the ordinary picture must
    // itself be readable.
    return !size.isEmpty() && SkinImageSize(ScaledPicturePath(path, scale)) == size * scale;
}

QImage LoadScaledSkinImage(const std::filesystem::path& path, int scale)
{
    if (scale == 1)
        return LoadSkinImage(path);
    const QSize size = SkinImageSize(path);
    if (size.isEmpty())
        return {};
    QImage picture = LoadSkinImage(ScaledPicturePath(path, scale));
    // The ratio check passes only when the name carried the @2x mark, since DecodeSkinImage sets
    // the ratio from the name.
    if (picture.size() == size * scale && picture.devicePixelRatio() == scale)
        return picture;
    // Fast transformation repeats pixels rather than blending them; the ratio keeps the enlarged
    // picture at the ordinary logical size.
    picture = LoadSkinImage(path).scaled(size * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    picture.setDevicePixelRatio(scale);
    return picture;
}

QImage LoadImagePart(const std::filesystem::path& path, int left, int top, int right, int bottom, int scale)
{
    // Logical coordinates become device pixels: left 10, top 20, right 30, bottom 25 at scale 2
    // cut a 40 x 10 block at (20, 40).
    return CutOut(LoadScaledSkinImage(path, scale), left * scale, top * scale, (right - left) * scale,
                  (bottom - top) * scale);
}

SkinImageCache::SkinImageCache() : outer_(activeCache)
{
    // Becomes the top of the stack until the destructor puts outer_ back.
    activeCache = this;
}

SkinImageCache::~SkinImageCache()
{
    activeCache = outer_;
}

SkinImagePreload::SkinImagePreload(std::vector<std::filesystem::path> paths)
    : entries_(paths.size()), outer_(activePreload)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        entries_[i].path = std::move(paths[i]);
        // A shared_future lets Take read the same result more than once.
        entries_[i].image = entries_[i].decoded.get_future().share();
    }
    // Registered before the worker starts, so callers can take from it at once.
    activePreload = this;
    if (!entries_.empty())
        worker_ = std::thread([this] { DecodeAll(); });
}

SkinImagePreload::~SkinImagePreload()
{
    activePreload = outer_;
    // The worker checks stopping_ between pictures, so the join waits at most for the one being
    // decoded.
    stopping_ = true;
    if (worker_.joinable())
        worker_.join();
}

void SkinImagePreload::DecodeAll()
{
    // Walks from the end; whichever thread flips claimed first sets the promise, so set_value runs
    // once per entry.
    for (auto entry = entries_.rbegin(); entry != entries_.rend() && !stopping_; ++entry) {
        if (!entry->claimed.exchange(true))
            entry->decoded.set_value(DecodeSkinImage(entry->path));
    }
}

std::optional<QImage> SkinImagePreload::Take(const std::filesystem::path& path)
{
    for (Entry& entry : entries_) {
        if (entry.path != path)
            continue;
        // Decodes here if the worker has not claimed this entry; otherwise get() waits for the
        // worker's result.
        if (!entry.claimed.exchange(true))
            entry.decoded.set_value(DecodeSkinImage(entry.path));
        return entry.image.get();
    }
    return std::nullopt;
}

const QImage& LazySkinImage::Get() const
{
    if (!loaded_) {
        const QImage picture = LoadScaledSkinImage(path_, scale_);
        // The part counts in logical pixels, so at scale 2 a 40 x 20 part keeps 80 x 40 device
        // pixels.
        image_ = part_.isEmpty() ? picture : CutOut(picture, 0, 0, part_.width() * scale_, part_.height() * scale_);
        // Set even when the picture is null, so a failed load is not retried until Release.
        loaded_ = true;
    }
    return image_;
}

void LazySkinImage::Release()
{
    image_ = QImage();
    loaded_ = false;
}
