// Writers for WAVE, BMP, PNG, cursor, icon and animated-cursor files.
#include "assets/generator/Formats.h"

#include <QBuffer>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace zorbu::assets::formats {

namespace {

// Serialises pictures and sound samples into complete resource files held in memory, appending
// every header field low byte first whatever the host's byte order. The bitmap writers share the
// padded row length and the header helpers. The icon path is layered: iconDib makes the header,
// pixels and mask of one image, cursor and icon put a directory in front of such bodies, and
// animatedCursor wraps whole cursor files as RIFF chunks. Sizes and offsets are written ahead of
// the data they describe, so each body is built or its length worked out first.
void u16(QByteArray& out, std::uint32_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>((v >> 8) & 0xff));
}

void u32(QByteArray& out, std::uint32_t v) {
    u16(out, v & 0xffff);
    u16(out, v >> 16);
}

// Takes exactly four bytes from the pointer without looking for a terminator, so a shorter string
// must be padded by the caller, as "fmt " is.
void tag(QByteArray& out, const char* fourcc) {
    out.append(fourcc, 4);
}

// BITMAPINFOHEADER; height is doubled for icon DIBs (colour rows plus mask rows).
void infoHeader(QByteArray& out, int width, int height, int bits, std::uint32_t imageSize,
                int colours) {
    // The header's own length: the eleven fields below add up to 40 bytes, and the pixel offsets
    // in bmp24 and bmp8 count on that.
    u32(out, 40);
    u32(out, static_cast<std::uint32_t>(width));
    u32(out, static_cast<std::uint32_t>(height));
    u16(out, 1);
    u16(out, static_cast<std::uint32_t>(bits));
    u32(out, 0);  // BI_RGB
    u32(out, imageSize);
    u32(out, 2835);  // 72 dpi
    u32(out, 2835);
    // Number of palette entries that follow the header; 0 for 24 and 32 bits, where the pixels
    // hold their colours directly.
    u32(out, static_cast<std::uint32_t>(colours));
    u32(out, 0);
}

// Length of one pixel row in bytes, rounded up to a multiple of four as DIB rows require. A row 5
// pixels wide at 24 bits has 120 bits: (120 + 31) / 32 = 4 words, so 16 bytes, 15 of colour and
// one of padding.
int rowBytes(int width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

QByteArray fileHeader(std::uint32_t fileSize, std::uint32_t pixelOffset) {
    QByteArray out;
    out.append("BM", 2);
    u32(out, fileSize);
    u32(out, 0);
    u32(out, pixelOffset);
    return out;
}

// The AND mask: 1 bits where the pixel is transparent.
void andMask(QByteArray& out, const QImage& argb) {
    // Mask rows are padded like pixel rows: 16 pixels need 2 bytes but take 4. The rows run
    // bottom-up to match the colour rows before them.
    const int stride = rowBytes(argb.width(), 1);
    for (int y = argb.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < argb.width(); ++x) {
            // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in
            // byte 1. The threshold of 128 must stay the same as in iconDib's palette branch, so
            // that a pixel is either masked or has a colour looked up.
            if (qAlpha(argb.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

}  // namespace

// bits has to be 8 or 16, since the sample loop writes two bytes for everything but 8 while the
// header fields are computed from bits. samples.size() counts single values over all channels, not
// frames.
QByteArray wave(const std::vector<float>& samples, int channels, int rate, int bits) {
    const int bytesPerSample = bits / 8;
    const auto dataSize =
        static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bytesPerSample));
    QByteArray out;
    tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data header make 36. Three 8-bit mono samples give 36 + 3 + 1 = 40, in a file
    // of 48 bytes.
    u32(out, 36 + dataSize + (dataSize & 1));
    tag(out, "WAVE");
    tag(out, "fmt ");
    u32(out, 16);
    u16(out, 1);  // PCM
    u16(out, static_cast<std::uint32_t>(channels));
    u32(out, static_cast<std::uint32_t>(rate));
    u32(out, static_cast<std::uint32_t>(rate * channels * bytesPerSample));
    u16(out, static_cast<std::uint32_t>(channels * bytesPerSample));
    u16(out, static_cast<std::uint32_t>(bits));
    tag(out, "data");
    u32(out, dataSize);
    for (float s : samples) {
        // Clamping comes before scaling, as a louder sample would wrap round in the narrow integer
        // and be heard as a click.
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Unsigned output has silence at 128, so -1, 0 and 1 become 1, 128 and 255. The 16-bit
        // branch is centred on 0 and runs from -32767 to 32767.
        if (bits == 8) {
            out.append(
                static_cast<char>(static_cast<std::uint8_t>(std::lround(128.0f + c * 127.0f))));
        } else {
            const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
            u16(out, static_cast<std::uint16_t>(v));
        }
    }
    if (dataSize & 1) out.append('\0');  // RIFF chunks are word aligned
    return out;
}

QByteArray png(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray bmp24(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int stride = rowBytes(rgb.width(), 24);
    const auto imageSize = static_cast<std::uint32_t>(stride * rgb.height());
    // Without a palette the pixels start right after the two headers, at byte 54.
    QByteArray out = fileHeader(14 + 40 + imageSize, 14 + 40);
    infoHeader(out, rgb.width(), rgb.height(), 24, imageSize, 0);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            row[3 * x] = static_cast<char>(qBlue(p));
            row[3 * x + 1] = static_cast<char>(qGreen(p));
            row[3 * x + 2] = static_cast<char>(qRed(p));
        }
        out.append(row);
    }
    return out;
}

QByteArray bmp8(const QImage& image) {
    const QImage idx = image.convertToFormat(QImage::Format_Indexed8);
    const int colours = 256;
    const int stride = rowBytes(idx.width(), 8);
    const auto imageSize = static_cast<std::uint32_t>(stride * idx.height());
    // The palette is written with all 256 entries however few the image uses, so the pixels start
    // at 14 + 40 + 1024 = 1078. Missing entries are filled with black below.
    const std::uint32_t offset = 14 + 40 + colours * 4;
    QByteArray out = fileHeader(offset + imageSize, offset);
    infoHeader(out, idx.width(), idx.height(), 8, imageSize, colours);
    const QList<QRgb> table = idx.colorTable();
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    for (int y = idx.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < idx.width(); ++x)
            row[x] = static_cast<char>(idx.pixelIndex(x, y));
        out.append(row);
    }
    return out;
}

QByteArray iconDib(const QImage& image, int bits) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    QByteArray out;
    if (bits == 32) {
        // Colour rows at 4 bytes a pixel need no padding, but the mask rows do. A 16 x 16 image
        // has 1024 bytes of colour and 16 rows of 4 mask bytes, 1088 together.
        const auto size = static_cast<std::uint32_t>(w * h * 4 + rowBytes(w, 1) * h);
        infoHeader(out, w, 2 * h, 32, size, 0);
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                const QRgb p = argb.pixel(x, y);
                out.append(static_cast<char>(qBlue(p)));
                out.append(static_cast<char>(qGreen(p)));
                out.append(static_cast<char>(qRed(p)));
                out.append(static_cast<char>(qAlpha(p)));
            }
        }
    } else {
        // Palette of the opaque colours in order of appearance (index 0 black for the
        // transparent ones, as the mask hides them).
        QList<QRgb> palette{qRgb(0, 0, 0)};
        QHash<QRgb, int> index;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const QRgb p = argb.pixel(x, y);
                if (qAlpha(p) < 128) continue;
                const QRgb c = qRgb(qRed(p), qGreen(p), qBlue(p));
                // Entry 0 is taken already, which leaves room for 255 colours. Opaque colours met
                // after that are not indexed, and the lookup below draws them with entry 0. Opaque
                // black gets an entry of its own, because the hash starts empty.
                if (!index.contains(c) && palette.size() < 256) {
                    index.insert(c, static_cast<int>(palette.size()));
                    palette.append(c);
                }
            }
        }
        const int stride = rowBytes(w, 8);
        const auto size = static_cast<std::uint32_t>(stride * h + rowBytes(w, 1) * h);
        infoHeader(out, w, 2 * h, 8, size, 256);
        for (int i = 0; i < 256; ++i) {
            const QRgb c = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
            out.append(static_cast<char>(qBlue(c)));
            out.append(static_cast<char>(qGreen(c)));
            out.append(static_cast<char>(qRed(c)));
            out.append('\0');
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(stride, '\0');
            for (int x = 0; x < w; ++x) {
                const QRgb p = argb.pixel(x, y);
                if (qAlpha(p) >= 128)
                    row[x] = static_cast<char>(index.value(qRgb(qRed(p), qGreen(p), qBlue(p)), 0));
            }
            out.append(row);
        }
    }
    // The mask comes last, after the colour rows, and is taken from the same converted image as
    // they are.
    andMask(out, argb);
    return out;
}

QByteArray cursor(const QImage& image, int bits, int hotX, int hotY) {
    const QByteArray dib = iconDib(image, bits);
    QByteArray out;
    u16(out, 0);
    u16(out, 2);  // cursor
    u16(out, 1);
    out.append(static_cast<char>(image.width()));
    out.append(static_cast<char>(image.height()));
    out.append(static_cast<char>(bits == 8 ? 0 : 0));  // colour count: 0 for 256 and more
    out.append('\0');
    // In a cursor the hot spot occupies the two fields that hold planes and bit depth in an icon
    // entry. It is counted in pixels from the top left corner.
    u16(out, static_cast<std::uint32_t>(hotX));
    u16(out, static_cast<std::uint32_t>(hotY));
    u32(out, static_cast<std::uint32_t>(dib.size()));
    // The image starts after the 6-byte directory and its single 16-byte entry.
    u32(out, 6 + 16);
    out.append(dib);
    return out;
}

QByteArray icon(const std::vector<QImage>& images) {
    // Every image as a 32-bit DIB, the 256 pixel one too: the program reads them all as it
    // starts, and decoding a PNG of that size took three times as long as reading the DIB.
    std::vector<QByteArray> bodies;
    for (const QImage& image : images)
        bodies.push_back(iconDib(image, 32));
    QByteArray out;
    u16(out, 0);
    u16(out, 1);  // icon
    u16(out, static_cast<std::uint32_t>(images.size()));
    // The first body follows the whole directory, and each later one starts where the one before
    // it ends. With images of 16 and 32 pixels the offsets are 38 and 38 + 1128 = 1166. The bodies
    // must therefore be appended in the order of the entries.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The size field is one byte, in which 0 stands for 256.
        out.append(static_cast<char>(images[i].width() >= 256 ? 0 : images[i].width()));
        out.append(static_cast<char>(images[i].height() >= 256 ? 0 : images[i].height()));
        out.append('\0');
        out.append('\0');
        u16(out, 1);   // planes
        u16(out, 32);  // bits
        u32(out, static_cast<std::uint32_t>(bodies[i].size()));
        u32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const QByteArray& body : bodies)
        out.append(body);
    return out;
}

QByteArray animatedCursor(const std::vector<QImage>& frames, int hotX, int hotY, int jiffies) {
    QByteArray anih;
    u32(anih, 36);                                         // header size
    u32(anih, static_cast<std::uint32_t>(frames.size()));  // frames
    // There are as many steps as frames, so the frames play in stored order and no sequence chunk
    // is needed.
    u32(anih, static_cast<std::uint32_t>(frames.size()));  // steps
    u32(anih, 0);  // width and height: 0, the frames carry their own
    u32(anih, 0);
    u32(anih, 0);  // bit count and planes: 0, as above
    u32(anih, 0);
    u32(anih, static_cast<std::uint32_t>(jiffies));
    u32(anih, 1);  // AF_ICON: the frames are .cur files

    QByteArray list;
    tag(list, "fram");
    for (const QImage& frame : frames) {
        const QByteArray cur = cursor(frame, 32, hotX, hotY);
        tag(list, "icon");
        // The chunk size leaves out the padding byte, but that byte does count in the size of the
        // enclosing list.
        u32(list, static_cast<std::uint32_t>(cur.size()));
        list.append(cur);
        if (cur.size() & 1) list.append('\0');
    }

    QByteArray body;
    tag(body, "ACON");
    tag(body, "anih");
    u32(body, static_cast<std::uint32_t>(anih.size()));
    body.append(anih);
    tag(body, "LIST");
    u32(body, static_cast<std::uint32_t>(list.size()));
    body.append(list);

    QByteArray out;
    tag(out, "RIFF");
    // Covers everything after this field, beginning with the ACON tag.
    u32(out, static_cast<std::uint32_t>(body.size()));
    out.append(body);
    return out;
}

}  // namespace zorbu::assets::formats
