// Prints the rectangle of a control of a skin file as "LEFT TOP WIDTH HEIGHT", followed for a
// ring control with an arc by "CX CY OUTER INNER SX SY EX EY", for the end-to-end scripts that
// click on it. Fails for a name the control tables do not list for that file, and for a control
// the file lacks.
//   quilbra-e2e-skin-control SKINS_DIR FILE NAME
#include "skin/SkinFile.h"
#include "skinnames/ControlTable.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: quilbra-e2e-skin-control SKINS_DIR FILE NAME\n";
        return 2;
    }
    const std::string_view file = argv[2];
    const std::string_view name = argv[3];
    if (std::ranges::find(ControlsOfSkin(file), name, &ControlSpec::name) == ControlsOfSkin(file).end()) {
        std::cerr << file << ": the control tables know no control \"" << name << "\"\n";
        return 1;
    }
    for (const auto& [key, value] : ReadSkinFile(std::filesystem::path(argv[1]) / file).buttonPos) {
        const std::optional<SkinControlLine> line = ParseControlLine(value);
        if (line && line->name == name) {
            const SkinRect& r = line->rect;
            std::cout << r.left << ' ' << r.top << ' ' << r.Width() << ' ' << r.Height();
            const RingFields& g = line->ring;
            if (g.ey != -1) {
                for (int field : {g.cx, g.cy, g.outer, g.inner, g.sx, g.sy, g.ex, g.ey})
                    std::cout << ' ' << field;
            }
            std::cout << '\n';
            return 0;
        }
    }
    std::cerr << file << " has no control \"" << name << "\"\n";
    return 1;
}
