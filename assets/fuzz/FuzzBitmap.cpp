// libFuzzer target for the bitmap reader: any bytes give a null image or one that holds up
// (a checked size and format, a full colour table, and a conversion for drawing).
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>

#include "assets/BitmapFile.h"
#include "assets/fuzz/FuzzCheck.h"

using zorbu::assets::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QImage image = zorbu::assets::readBitmapFile(std::span(data, size));
    if (image.isNull()) return 0;
    check(image.width() > 0 && image.height() > 0 && image.width() <= 1 << 14 &&
          image.height() <= 1 << 14);
    if (image.format() == QImage::Format_Indexed8) {
        check(image.colorCount() >= 1 && image.colorCount() <= 256);
    } else {
        check(image.format() == QImage::Format_RGB32);
    }
    // The picture is drawn after a conversion; an index past the colour table must not read
    // beyond it.
    const QImage drawn = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    check(!drawn.isNull() && drawn.size() == image.size());
    return 0;
}
