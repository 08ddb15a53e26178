// The JPEG decoder of skin pictures: any bytes give a null picture or a 24-bit one no larger
// than a skin picture may be, without reading outside the bytes or waiting on missing data.
#include "FuzzSupport.h"

#include "skin/PictureSize.h"
#include "skin/SkinImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QImage picture = DecodeSkinJpeg({data, size});
    if (!picture.isNull()) {
        FUZZ_CHECK(picture.format() == QImage::Format_BGR888);
        FUZZ_CHECK(PictureSizeAllowed(picture.width(), picture.height()));
    }
    return 0;
}
