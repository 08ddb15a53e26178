#pragma once

// Small skins written by the tests themselves: state pictures whose pixels tell which picture
// and which position they were copied from, masks of every bit depth, and skin files.

#include "skin/SkinControl.h"
#include "support/TempFolder.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The four state pictures. Pixel (x, y) of state s has blue = kStateBlue[s], green = x % 256 and
// red = y % 256, so a copied pixel shows both its source picture and its source position.
enum FixtureState { NormalState = 0, OverState = 1, DownState = 2, DisableState = 3 };
inline constexpr int kStateBlue[4] = {0x20, 0x60, 0xA0, 0xD0};
inline constexpr const char* kStateFiles[4] = {"normal.bmp", "over.bmp", "down.bmp", "disable.bmp"};

QImage StatePicture(int width, int height, FixtureState state);
// The state picture a back-buffer pixel was copied from at its own position, or -1.
int StateAt(const QImage& image, int x, int y);
// True when every pixel of rect came from the state picture at its own position.
bool RectIsState(const QImage& image, const SkinRect& rect, FixtureState state);

QImage SolidPicture(int width, int height, SkinColor colour);
void SetPixelColor(QImage& image, int x, int y, SkinColor colour);

// Writes a 24-bit Windows bitmap (bottom-up rows).
void WriteBmp24(const std::filesystem::path& path, const QImage& picture);

// A Windows bitmap at any bit depth from raw pixel values (palette indices at 8 bits, 5-6-5 at 16
// bits with bit fields, 0x00RRGGBB at 24 bits, whole values at 32 bits).
struct RawDib {
    int width = 0;
    int height = 0;
    int bitCount = 24;
    std::vector<std::uint32_t> pixels;     // row-major from the top
    std::vector<std::uint32_t> colorTable; // 0x00RRGGBB, 8 bits only
    bool topDown = false;
};
void WriteDib(const std::filesystem::path& path, const RawDib& dib);

// A skin file with the given [SCREEN] lines ("Key=Value") and [BUTTONPOS] values.
void WriteSkinFile(const std::filesystem::path& path, const std::vector<std::string>& screen,
                   const std::vector<std::string>& controls);

// Writes the four state pictures of width x height into folder and a skin file naming them.
void WriteStateSkin(const std::filesystem::path& folder, const std::string& skinFile, int width, int height,
                    const std::vector<std::string>& controls);

// A slider thumb: a disc of colour on the key colour.
QImage ThumbPicture(int width, int height, SkinColor key, SkinColor colour);

// Makes sure a QApplication exists (offscreen unless a platform is chosen) with DejaVu Sans as
// the default font, so that text pixels are the same on every machine.
void EnsureApplication();

// A base for test fixtures whose members are widgets: the application exists before them.
struct WithApplication {
    WithApplication() { EnsureApplication(); }
};
