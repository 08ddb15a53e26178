// The bitmap reader and the window shape built from a mask: whatever the file, the rectangles
// lie inside the picture, are not empty, and come in disjoint bands from the top.
#include "FuzzSupport.h"

#include "skin/DibFile.h"
#include "skin/MaskRegion.h"
#include "skin/WindowShape.h"

#include <vector>

namespace {

void CheckShape(const MaskShape& shape)
{
    for (std::size_t i = 0; i < shape.rects.size(); ++i) {
        const SkinRect& r = shape.rects[i];
        FUZZ_CHECK(!r.IsEmpty());
        FUZZ_CHECK(r.left >= 0 && r.top >= 0 && r.right <= shape.width && r.bottom <= shape.height);
        if (i == 0)
            continue;
        const SkinRect& before = shape.rects[i - 1];
        if (r.top == before.top)
            FUZZ_CHECK(r.bottom == before.bottom && r.left >= before.right);
        else
            FUZZ_CHECK(r.top >= before.bottom);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<DibImage> dib = ParseDib(std::vector<unsigned char>(data, data + size));
    if (!dib)
        return 0;
    const SkinColor key =
        size >= 3 ? static_cast<SkinColor>(data[size - 1] | data[size - 2] << 8 | data[size - 3] << 16) : 0;
    for (const SkinColor transparent : {SkinColor{0xFFFFFF}, SkinColor{0}, key}) {
        if (const std::optional<MaskShape> shape = MaskShapeFromDib(*dib, transparent))
            CheckShape(*shape);
        if (const std::optional<QRegion> region = RegionFromDib(*dib, transparent))
            FUZZ_CHECK(region->boundingRect().right() < dib->width && region->boundingRect().bottom() < dib->height);
    }
    return 0;
}
