/*
 * Builds the small skins the tests write for themselves. State pictures encode, in every pixel,
 * which picture it came from and where, and StateAt and RectIsState read that code back from a
 * rendered image. WriteBmp24 turns a QImage into a RawDib, and WriteDib serialises a RawDib as a
 * Windows bitmap through Put16 and Put32 and WriteBytes. WriteStateSkin writes the four state
 * pictures and a skin file naming them. EnsureApplication creates the one QApplication that widget
 * tests need.
 */
#include "SkinFixture.h"

#include <QApplication>
#include <QFont>
#include <QPainter>

#include <fstream>
#include <string>

namespace {

// Writes the low 16 bits of v, low byte first; higher bits are dropped.
void Put16(std::vector<unsigned char>& out, std::uint32_t v)
{
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    // Little-endian: the low half goes first, so 0x00123456 becomes the bytes 56 34 12 00.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

} // namespace

QImage StatePicture(int width, int height, FixtureState state)
{
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // In Format_BGR888, byte 0 of a pixel is blue, byte 1 green and byte 2 red.
            row[3 * x] = static_cast<uchar>(kStateBlue[state]);
            row[3 * x + 1] = static_cast<uchar>(x % 256);
            row[3 * x + 2] = static_cast<uchar>(y % 256);
        }
    }
    return image;
}

int StateAt(const QImage& image, int x, int y)
{
    // Assumes a three-byte-per-pixel image and a position inside it.
    const uchar* p = image.constScanLine(y) + 3 * x;
    // Position is checked before state, so a pixel copied from another position gives -1 even if
    // its blue matches. For example, pixel (300, 5) must hold green 44 and red 5.
    if (p[1] != x % 256 || p[2] != y % 256)
        return -1;
    for (int s = 0; s < 4; ++s) {
        if (p[0] == kStateBlue[s])
            return s;
    }
    return -1;
}

bool RectIsState(const QImage& image, const SkinRect& rect, FixtureState state)
{
    // Right and bottom are exclusive, and an empty rect is trivially true.
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (StateAt(image, x, y) != state)
                return false;
        }
    }
    return true;
}

QImage SolidPicture(int width, int height, SkinColor colour)
{
    QImage image(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            SetPixelColor(image, x, y, colour);
    }
    return image;
}

void SetPixelColor(QImage& image, int x, int y, SkinColor colour)
{
    uchar* p = image.scanLine(y) + 3 * x;
    // Bytes go in the order colour>>16, colour>>8, colour, from byte 0 to byte 2.
    p[0] = static_cast<uchar>(colour >> 16);
    p[1] = static_cast<uchar>(colour >> 8);
    p[2] = static_cast<uchar>(colour);
}

void WriteBmp24(const std::filesystem::path& path, const QImage& picture)
{
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    RawDib dib{bgr.width(), bgr.height(), 24, {}, {}, false};
    for (int y = 0; y < bgr.height(); ++y) {
        const uchar* row = bgr.constScanLine(y);
        for (int x = 0; x < bgr.width(); ++x)
            dib.pixels.push_back(row[3 * x] | row[3 * x + 1] << 8 | row[3 * x + 2] << 16);
    }
    WriteDib(path, dib);
}

void WriteDib(const std::filesystem::path& path, const RawDib& dib)
{
    // Rows are padded to a multiple of four bytes. For example, width 5 at 24 bits gives (120 +
    // 31) / 32 * 4 = 16 bytes, so 15 pixel bytes get one zero byte of padding.
    const std::size_t stride = (static_cast<std::size_t>(dib.width) * dib.bitCount + 31) / 32 * 4;
    const bool bitfields = dib.bitCount == 16;
    const std::uint32_t tableBytes = dib.bitCount == 8 ? static_cast<std::uint32_t>(dib.colorTable.size()) * 4 : 0;
    // 14 bytes of file header and 40 of info header, then the three 16-bit masks or the palette.
    // An 8-bit image with 256 entries starts its pixels at 1078.
    const std::uint32_t offset = 14 + 40 + (bitfields ? 12 : 0) + tableBytes;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + static_cast<std::uint32_t>(stride * dib.height));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(dib.width));
    // A negative height marks top-down rows.
    Put32(out, static_cast<std::uint32_t>(dib.topDown ? -dib.height : dib.height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(dib.bitCount));
    // Compression 3 (bit fields) is used for 16 bits only, with the 5-6-5 masks written after the
    // header.
    Put32(out, bitfields ? 3 : 0);
    Put32(out, static_cast<std::uint32_t>(stride * dib.height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, dib.bitCount == 8 ? static_cast<std::uint32_t>(dib.colorTable.size()) : 0);
    Put32(out, 0);
    if (bitfields) {
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
    if (dib.bitCount == 8) {
        for (std::uint32_t entry : dib.colorTable)
            Put32(out, entry);
    }
    for (int row = 0; row < dib.height; ++row) {
        // Bottom-up files store the last picture row first.
        const int y = dib.topDown ? row : dib.height - 1 - row;
        const std::size_t start = out.size();
        for (int x = 0; x < dib.width; ++x) {
            const std::uint32_t v = dib.pixels[static_cast<std::size_t>(y) * dib.width + x];
            // Each pixel writes bitCount / 8 bytes of its value, low byte first.
            for (int byte = 0; byte < dib.bitCount / 8; ++byte)
                out.push_back(static_cast<unsigned char>(v >> (8 * byte)));
        }
        // Pads the row with zeros up to the stride.
        out.resize(start + stride, 0);
    }
    WriteBytes(path, out);
}

void WriteSkinFile(const std::filesystem::path& path, const std::vector<std::string>& screen,
                   const std::vector<std::string>& controls)
{
    // Unlike WriteText, this does not create the parent folder.
    std::ofstream out(path);
    out << "[SCREEN]\n";
    for (const std::string& line : screen)
        out << line << '\n';
    out << "[BUTTONPOS]\n";
    for (std::size_t i = 0; i < controls.size(); ++i)
        out << "Button" << i + 1 << '=' << controls[i] << '\n';
}

void WriteStateSkin(const std::filesystem::path& folder, const std::string& skinFile, int width, int height,
                    const std::vector<std::string>& controls)
{
    std::vector<std::string> screen;
    const char* keys[4] = {"Normal", "Over", "Down", "Disable"};
    for (int s = 0; s < 4; ++s) {
        WriteBmp24(folder / kStateFiles[s], StatePicture(width, height, static_cast<FixtureState>(s)));
        // Each screen line reads, for example, Normal=normal.bmp.
        screen.push_back(std::string(keys[s]) + "=" + kStateFiles[s]);
    }
    WriteSkinFile(folder / skinFile, screen, controls);
}

QImage ThumbPicture(int width, int height, SkinColor key, SkinColor colour)
{
    QImage image = SolidPicture(width, height, key);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Doubled offsets from the centre keep the arithmetic integral. The test is distance ≤
            // (width − 2) / 2, so width 10 leaves pixel (0, 4) in the key colour (81 + 1 > 64) and
            // colours (1, 4) (49 + 1 ≤ 64).
            const int dx = 2 * x + 1 - width;
            const int dy = 2 * y + 1 - height;
            if (dx * dx + dy * dy <= (width - 2) * (width - 2))
                SetPixelColor(image, x, y, colour);
        }
    }
    return image;
}

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "skin-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a QApplication torn down among the static destructors at exit crashes.
    new QApplication(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
}
