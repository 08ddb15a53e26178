// quilbra-skin-render: builds a skin on an offscreen form that counts as the foreground window,
// applies control operations and mouse events in order, and writes the back buffer as a PNG.
#include "RenderOps.h"

#include "platform/InputState.h"
#include "skin/DibFile.h"
#include "skin/Skin.h"
#include "skin/WindowShape.h"

#include <QApplication>
#include <QFont>
#include <QPainter>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Only the header. PrintUsage appends one line per OP from the OP table, so the listed OPs always
// match what the parser accepts.
constexpr const char* kUsage =
    "usage: quilbra-skin-render --skins DIR --skin FILE --out PNG [--region-out PNG] [--font FAMILY]\n"
    "                           [--config-dir DIR] [OP]...\n"
    "OPs (COLOR as 0xBBGGRR hex or -1, flags 0 or 1; X and Y are screen coordinates, the form\n"
    "starts at (0, 0)):\n";

// Raw option strings. skins, skin and out must be non-empty for ParseOptions to succeed; regionOut
// and font stay empty when not given, and main then skips them.
struct Options {
    std::string skins;
    std::string skin;
    std::string out;
    std::string regionOut;
    std::string font;
    std::vector<std::string> ops;
};

void PrintUsage()
{
    std::cerr << kUsage;
    for (const std::string& line : OpUsageLines())
        std::cerr << "  " << line << '\n';
}

// Any nullopt makes main print usage and exit with 2. A valued flag consumes the next argument
// even if it starts with '--', so '--out --skin' sets out to '--skin'. --config-dir is accepted
// with its value, but the value is dropped. Unknown '--' arguments fail, and every other argument
// is kept in order as an OP.
std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options options;
    // clang-format off
    const std::pair<const char*, std::string*> valued[] = {
        {"--skins", &options.skins},         {"--skin", &options.skin}, {"--out", &options.out},
        {"--region-out", &options.regionOut}, {"--font", &options.font}, {"--config-dir", nullptr},
    };
    // clang-format on
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool matched = false;
        for (const auto& [name, target] : valued) {
            if (arg != name)
                continue;
            // A valued flag given as the last argument has no value and fails.
            if (i + 1 >= argc)
                return std::nullopt;
            const std::string value = argv[++i];
            if (target)
                *target = value;
            matched = true;
        }
        if (!matched && arg.rfind("--", 0) == 0)
            return std::nullopt;
        if (!matched)
            options.ops.push_back(arg);
    }
    if (options.skins.empty() || options.skin.empty() || options.out.empty())
        return std::nullopt;
    return options;
}

// The offscreen form is always the foreground window; the cursor and the button are what the
// mouse OPs last set.
class RenderInput final : public InputState {
public:
    bool IsPrimaryButtonDown() const override { return down; }
    bool IsForegroundWindow(const QWidget&) const override { return true; }
    std::optional<QPoint> CursorPosition() const override { return cursor; }
    QWidget* WidgetAt(const QPoint&) const override { return nullptr; }

    // Written through RenderTarget's references by the mouse OPs and read back through the
    // overrides above, so the skin sees the pointer the OPs last set.
    bool down = false;
    QPoint cursor;
};

// White where the window is, black where the mask cuts it away.
int WriteRegion(const Skin& skin, const std::string& path)
{
    // Both results are needed: the region gives the white rectangles and the mask image gives the
    // picture size. If either cannot be made, a white picture the size of the back buffer is
    // written and 'region none' is printed.
    const std::optional<QRegion> region = RegionFromBitmap(skin.MaskPath(), 0xFFFFFF);
    const std::optional<DibImage> mask = ReadDibFile(skin.MaskPath());
    QImage picture;
    if (!region || !mask) {
        picture = QImage(skin.BackBuffer().size(), QImage::Format_RGB888);
        picture.fill(Qt::white);
        std::cout << "region none\n";
    } else {
        picture = QImage(mask->width, mask->height, QImage::Format_RGB888);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        for (const QRect& r : *region)
            painter.fillRect(r, Qt::white);
        const QRect box = region->boundingRect();
        // right() and bottom() of a QRect are inclusive, so one is added to print exclusive edges:
        // a box spanning pixels 0 to 99 prints 100.
        std::cout << "region rects=" << region->rectCount() << " bbox=" << box.left() << ',' << box.top() << ','
                  << box.right() + 1 << ',' << box.bottom() + 1 << '\n';
    }
    // A null picture also counts as a failure, for example when there is no region and the back
    // buffer is empty.
    if (picture.isNull() || !picture.save(QString::fromStdString(path), "PNG")) {
        std::cerr << "quilbra-skin-render: cannot write " << path << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Every OP is parsed before Qt starts, so a bad OP exits with 2 before any form or skin is
    // created.
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        PrintUsage();
        return 2;
    }
    std::vector<RenderOp> ops;
    for (const std::string& text : options->ops) {
        std::string error;
        std::optional<RenderOp> op = ParseRenderOp(text, error);
        if (!op) {
            std::cerr << "quilbra-skin-render: bad OP \"" << text << "\": " << error << '\n';
            return 2;
        }
        ops.push_back(std::move(*op));
    }

    // Defaults to the offscreen platform so that no display is needed, but a QT_QPA_PLATFORM
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!options->font.empty())
        QApplication::setFont(QFont(QString::fromStdString(options->font)));
    RenderInput input;
    // Installed before the skin is created and uninstalled just before main returns, while input
    // still exists.
    InputState::Install(&input);

    QWidget form;
    PictureWidget image(&form);
    // Prints one 'click' line for each click the skin reports, with the current value for spins
    // and sliders. Standard output therefore records what the mouse OPs triggered.
    Skin skin(options->skins, options->skin, 0, 0, &form, &image, [](Skin&, SkinControl& button) {
        std::cout << "click " << button.Name;
        if (button.Kind == ButtonKind::Spin)
            std::cout << " value=" << button.SpinValue;
        else if (button.Kind == ButtonKind::Slider)
            std::cout << " value=" << button.SliderValue;
        std::cout << '\n';
    });

    // The target holds references into input, so each mouse OP changes what RenderInput reports to
    // the skin.
    RenderTarget target{skin, options->skins, form, input.down, input.cursor};
    for (const RenderOp& op : ops)
        ApplyRenderOp(target, op);

    // A failed region write sets status to 1, but the main PNG is still attempted; its failure
    // also gives 1.
    int status = 0;
    if (!options->regionOut.empty())
        status = WriteRegion(skin, options->regionOut);
    const QImage& buffer = skin.BackBuffer();
    if (buffer.isNull() || !buffer.save(QString::fromStdString(options->out), "PNG")) {
        std::cerr << "quilbra-skin-render: cannot write " << options->out
                  << (buffer.isNull() ? " (the skin has no Normal picture)" : "") << '\n';
        status = 1;
    }
    InputState::Install(nullptr);
    return status;
}
