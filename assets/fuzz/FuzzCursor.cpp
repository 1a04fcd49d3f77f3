// libFuzzer target for the icon and cursor reader: every image the directory names decodes
// to nothing or to exactly width * height pixels, and converts to a QImage of that size.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/CursorFile.h"
#include "assets/fuzz/FuzzCheck.h"

using zorbu::assets::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto sizes = zorbu::assets::entrySizes(file);
    // One entry past the directory, and a negative one, must give nothing either way.
    for (int index = -1; index <= static_cast<int>(sizes.size()); ++index) {
        const auto image = zorbu::assets::parseCursor(file, index);
        if (!image) continue;
        check(index >= 0 && index < static_cast<int>(sizes.size()));
        check(image->width > 0 && image->height > 0);
        check(image->argb.size() ==
              static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
        const QImage q = zorbu::assets::toQImage(*image);
        check(q.width() == image->width && q.height() == image->height);
    }
    return 0;
}
