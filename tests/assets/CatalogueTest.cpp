// The generated resources against the catalogue: cues, bitmaps, pointers, icon, fonts.
#include "assets/Assets.h"
#include "assets/catalogue/Catalogue.h"
#include "assets/catalogue/Pictures.h"
#include "tests/assets/RiffReader.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QResource>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace zorbu::assets {

// Short test names in ctest's list.
void PrintTo(const CueInfo& c, std::ostream* os) {
    *os << c.name;
}
// googletest looks PrintTo up through the namespace of the parameter's type, so both overloads
// stand outside the unnamed namespace.
void PrintTo(const CursorInfo& c, std::ostream* os) {
    *os << c.name;
}

namespace {

using test::findChunk;
using test::u16;
using test::u32;

// The cast to unsigned char matters: std::toupper is undefined for negative values, which a plain
// char can hold.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// ---- Sound cues ---------------------------------------------------------------------

struct Wave {
    // The defaults describe a file that could not be parsed: format 0 and length -1 fail the
    // comparisons with PCM (1) and with a real length.
    int channels = 0, rate = 0, bits = 0, format = 0;
    long lengthMs = -1;
    QByteArray data;
};

// Expects the RIFF form type at byte 8 and looks for chunks from byte 12 on. A missing marker or
// chunk gives the default Wave instead of a failure here, so the caller's expectations report it.
Wave parseWave(const QByteArray& file) {
    Wave w;
    if (file.left(4) != "RIFF" || file.mid(8, 4) != "WAVE") return w;
    const qsizetype fmt = findChunk(file, "fmt ", 12);
    const qsizetype data = findChunk(file, "data", 12);
    if (fmt < 0 || data < 0) return w;
    // findChunk gives the position of the chunk's name; the name and the length take 8 bytes, so
    // the format fields start at +8.
    w.format = u16(file, fmt + 8);
    w.channels = u16(file, fmt + 10);
    w.rate = static_cast<int>(u32(file, fmt + 12));
    w.bits = u16(file, fmt + 22);
    const double byteRate = u32(file, fmt + 16);
    w.data = file.mid(data + 8, u32(file, data + 4));
    // The length comes from the bytes actually present, not from the header's claim: 22050 bytes
    // at 44100 bytes per second are 500 ms.
    w.lengthMs = std::lround(static_cast<double>(w.data.size()) / byteRate * 1000.0);
    return w;
}

// Sample `i` as a value from -1 to just under 1, where `i` counts through the interleaved
// channels. Eight-bit samples are unsigned with silence at 128, so 192 gives 0.5; sixteen-bit ones
// are signed, so 0xC000 gives -0.5.
double sample(const Wave& w, qsizetype i) {
    if (w.bits == 8) return (static_cast<std::uint8_t>(w.data[i]) - 128) / 128.0;
    return static_cast<std::int16_t>(u16(w.data, 2 * i)) / 32768.0;
}

class CueFile : public ::testing::TestWithParam<CueInfo> {};

TEST_P(CueFile, HasTheCataloguedFormatAndLengthAndSoundsCleanly) {
    const CueInfo& cue = GetParam();
    const QByteArray file = data(cue.name, "wav");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(data(upper(cue.name), "WAV"), file) << "lookup must ignore case";

    const Wave w = parseWave(file);
    EXPECT_EQ(w.format, 1) << "uncompressed PCM";
    EXPECT_EQ(w.channels, cue.channels);
    EXPECT_EQ(w.rate, cue.sampleRate);
    EXPECT_EQ(w.bits, cue.bitsPerSample);
    EXPECT_EQ(w.lengthMs, cue.lengthMs);

    // Counts the samples of all channels together, not the frames.
    const qsizetype n = w.data.size() / (w.bits / 8);
    ASSERT_GT(n, 0);
    double peak = 0, energy = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double s = sample(w, i);
        peak = std::max(peak, std::abs(s));
        energy += s * s;
    }
    EXPECT_LT(peak, 0.98) << "clipped";
    // The root of the mean square measures loudness over the whole cue, so one loud peak in a
    // nearly silent file does not pass.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(n)), 0.03) << "hardly audible";
    // Faded ends: no click when the cue starts or is over.
    for (int ch = 0; ch < w.channels; ++ch) {
        // The first frame holds samples 0 to channels - 1, the last one the final `channels`
        // samples: with 1000 stereo samples these are 998 and 999.
        EXPECT_LT(std::abs(sample(w, ch)), 0.02);
        EXPECT_LT(std::abs(sample(w, n - w.channels + ch)), 0.02);
    }
}

// The cue's name becomes part of the test's name, so the names have to be unique and made of
// letters, digits and underscores only, as googletest demands.
INSTANTIATE_TEST_SUITE_P(AllCues, CueFile, ::testing::ValuesIn(kCues),
                         [](const auto& test) { return std::string(test.param.name); });

// Zero crossings per second over a stretch of the first channel: a rough pitch.
double crossingsPerSecond(const Wave& w, double fromMs, double toMs) {
    // A frame is one sample of each channel; stepping by `channels` below stays on the first one.
    const qsizetype frames = w.data.size() / (w.bits / 8) / w.channels;
    const auto a = static_cast<qsizetype>(fromMs * w.rate / 1000),
               b = std::min(frames, static_cast<qsizetype>(toMs * w.rate / 1000));
    int crossings = 0;
    // Starts one frame in because each frame is compared with the one before it. Zero counts as
    // positive, so a touch of zero from above is no crossing.
    for (qsizetype i = a + 1; i < b; ++i)
        if ((sample(w, (i - 1) * w.channels) < 0) != (sample(w, i * w.channels) < 0)) ++crossings;
    // Scaled to one second: 44 crossings in 50 ms give 880, which is what a plain 440 Hz tone
    // makes, since it crosses twice in each period.
    return crossings * 1000.0 / (toMs - fromMs);
}

TEST(CueCharacter, SweepsRunTheirWay) {
    const struct {
        std::string_view cue;
        bool rising;
    } cases[] = {{"zorbu", true}, {"start", true}, {"zschl", false}};
    for (const auto& c : cases) {
        const Wave w = parseWave(data(c.cue, "wav"));
        const auto length = static_cast<double>(w.lengthMs);
        // Compares the first part with the last, leaving out 10 ms at either end, where the cue is
        // faded and crossings say little. For a cue of 1000 ms these are 10 to 300 ms and 700 to
        // 990 ms.
        const double early = crossingsPerSecond(w, 10, length * 0.3);
        const double late = crossingsPerSecond(w, length * 0.7, length - 10);
        if (c.rising) {
            // The factor 1.5 asks for a clear sweep: a small drift in the rough pitch does not
            // count as rising or falling.
            EXPECT_GT(late, early * 1.5) << c.cue;
        } else {
            EXPECT_LT(late, early / 1.5) << c.cue;
        }
    }
}

// "zschl" moves from the left to the right.
TEST(CueCharacter, BoardShrinkPansFromLeftToRight) {
    const Wave w = parseWave(data("zschl", "wav"));
    ASSERT_EQ(w.channels, 2);
    // Four bytes a frame: two channels of 16 bits each.
    const qsizetype frames = w.data.size() / 4;
    // Sum of the squared samples of one channel (0 left, 1 right) over the frames from `from` up
    // to, but not including, `to`.
    auto energy = [&](int ch, qsizetype from, qsizetype to) {
        double e = 0;
        for (qsizetype i = from; i < to; ++i)
            e += sample(w, 2 * i + ch) * sample(w, 2 * i + ch);
        return e;
    };
    // Only the first and last quarters are compared; the middle, where both sides may be equally
    // loud, is left out.
    EXPECT_GT(energy(0, 0, frames / 4), 2 * energy(1, 0, frames / 4));
    EXPECT_GT(energy(1, frames * 3 / 4, frames), 2 * energy(0, frames * 3 / 4, frames));
}

// ---- Bitmaps ------------------------------------------------------------------------

struct BmpHeader {
    // Compression starts at -1 because 0 is a valid value (uncompressed): a file without the "BM"
    // mark must not pass as one.
    int width = 0, height = 0, bits = 0, compression = -1;
};

BmpHeader parseBmp(const QByteArray& file) {
    BmpHeader h;
    if (file.left(2) != "BM") return h;
    h.width = static_cast<int>(u32(file, 18));
    h.height = static_cast<int>(u32(file, 22));
    h.bits = u16(file, 28);
    h.compression = static_cast<int>(u32(file, 30));
    return h;
}

// One picture to test, whichever catalogue table it comes from. The friend PrintTo is found
// through its argument and prints just the name.
struct PictureCase {
    std::string_view name;
    int width, height, bits;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the two tables into one list. Pictures of the first are expected at 24 bits, those of the
// second at 8 bits when they have a palette and at 24 otherwise.
std::vector<PictureCase> allPictures() {
    std::vector<PictureCase> out;
    for (const BitmapInfo& b : kBitmaps)
        out.push_back({b.name, b.width, b.height, 24});
    for (const pictures::PictureInfo& p : pictures::kPictures)
        out.push_back({p.name, p.width, p.height, p.palette ? 8 : 24});
    return out;
}

class Picture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Picture, IsAnUncompressedBitmapOfItsSizeFoundInAnyCase) {
    const PictureCase& c = GetParam();
    const BmpHeader h = parseBmp(data(c.name, "bmp"));
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
    EXPECT_EQ(h.bits, c.bits);
    EXPECT_EQ(h.compression, 0);

    const QImage lower = picture(c.name);
    ASSERT_FALSE(lower.isNull());
    EXPECT_EQ(lower.size(), QSize(c.width, c.height));
    // Checks the pixels as well as the lookup: QImage compares contents, so another picture of the
    // same size would fail.
    EXPECT_EQ(picture(upper(c.name)), lower);
    if (c.bits == 8) {
        EXPECT_EQ(lower.format(), QImage::Format_Indexed8);
    }
    // Our reader gives what Qt's own gives: format, colour table and pixels.
    QByteArray file = data(c.name, "bmp");
    // The buffer reads from `file` itself and not from a copy, so the array has to outlive the
    // reader.
    QBuffer buffer(&file);
    QImageReader qt(&buffer, "BMP");
    EXPECT_EQ(lower, qt.read());
}

// The names must differ across both catalogue tables, as googletest refuses two tests of the same
// name in a suite.
INSTANTIATE_TEST_SUITE_P(AllPictures, Picture, ::testing::ValuesIn(allPictures()),
                         [](const auto& test) { return std::string(test.param.name); });

// The twice-size drawing comes from the same drawing code: halved again, it has the same
// outline (it is clear where the stored picture has its key colour) and the same colours
// where both are opaque (away from the edges, which the stored picture blends into its
// ground).
TEST_P(Picture, AtTwiceTheSizeIsTheSameDrawing) {
    const PictureCase& c = GetParam();
    // Without the conversion an 8-bit picture would be compared in its own format; after it, both
    // sides are read as plain 32-bit colours.
    const QImage small = picture(c.name).convertToFormat(QImage::Format_RGB32);
    const QImage doubleSize = picture(c.name, 2.0);
    const QImage large = doubleSize.convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(large.size(), QSize(2 * c.width, 2 * c.height));
    EXPECT_EQ(large.devicePixelRatio(), 2.0);
    EXPECT_EQ(large.deviceIndependentSize().toSize(), small.size()) << "measures its logical size";
    // Pictures in this list have no key colour: their large drawing must have no alpha channel,
    // and `keyed` below is false for all their pixels.
    const bool opaque = std::find(pictures::kOpaque.begin(), pictures::kOpaque.end(), c.name) !=
                        pictures::kOpaque.end();
    EXPECT_EQ(doubleSize.hasAlphaChannel(), !opaque);
    // The key colour of the stored picture (top-left for the title-bar faces).
    const bool button = small.pixel(0, 0) == qRgb(0, 102, 204);
    const QRgb key = small.pixel(0, button ? 0 : small.height() - 1);
    auto keyed = [&](int x, int y) { return !opaque && small.pixel(x, y) == key; };
    // Mean of `f` over the 2 x 2 large pixels that cover one small pixel: small (3, 5) stands for
    // large (6, 10) to (7, 11).
    auto block = [&](int x, int y, auto f) {
        return (f(large.pixel(2 * x, 2 * y)) + f(large.pixel(2 * x + 1, 2 * y)) +
                f(large.pixel(2 * x, 2 * y + 1)) + f(large.pixel(2 * x + 1, 2 * y + 1))) /
               4.0;
    };
    int sameOutline = 0, n = 0;
    double sum = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const double alpha = block(x, y, [](QRgb p) { return qAlpha(p); });
            // Counts the pixels where both drawings agree on clear or drawn. A mean alpha under 24
            // of 255 still counts as clear, so a faint edge does no harm: one pixel of alpha 80
            // beside three clear ones gives 20.
            sameOutline += keyed(x, y) == (alpha < 24);
            // Colours are compared only where the large block is fully opaque and the small pixel
            // and its eight neighbours are in the picture and not keyed. This drops the blended
            // edges and the picture's outermost pixels.
            bool inside = alpha == 255;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    inside = inside && small.valid(x + dx, y + dy) && !keyed(x + dx, y + dy);
            if (!inside) continue;
            sum += std::abs(block(x, y, [](QRgb p) { return qRed(p); }) - qRed(small.pixel(x, y)));
            sum +=
                std::abs(block(x, y, [](QRgb p) { return qGreen(p); }) - qGreen(small.pixel(x, y)));
            sum +=
                std::abs(block(x, y, [](QRgb p) { return qBlue(p); }) - qBlue(small.pixel(x, y)));
            ++n;
        }
    }
    // At least about 95 in 100 pixels must agree: a 31 x 31 picture has 961 pixels, and more than
    // 912 of them have to match.
    EXPECT_GT(sameOutline, small.width() * small.height() * 95 / 100) << "outline";
    // The glow is translucent almost everywhere: its outline is all there is to compare.
    if (c.name != pictures::kGlow) {
        // Stops the test when too few pixels were compared, which also keeps the division below
        // from dividing by zero. For 31 x 31 pixels more than 120 are needed.
        ASSERT_GT(n, c.width * c.height / 8) << "too little of the picture compared";
        // `sum` holds three channels for each of the `n` pixels, hence 3 * n; the limit is in
        // steps of 0 to 255.
        EXPECT_LT(sum / (3 * n), 9.0) << "mean difference per channel";
    }
}

TEST(PictureLookup, ChoosesTheTwiceSizeDrawingAboveRatioOne) {
    struct Case {
        qreal screenRatio;
        qreal pictureRatio;
    };
    // Ratios up to 1 get the stored picture and those above it the doubled one, also at 3, as
    // there is no larger drawing. The logical size stays 31 x 31 throughout, so the layout does
    // not depend on the screen.
    for (const Case f :
         {Case{0.7, 1}, Case{1, 1}, Case{1.25, 2}, Case{1.5, 2}, Case{2, 2}, Case{3, 2}}) {
        const QImage b = picture("ku0", f.screenRatio);
        EXPECT_EQ(b.devicePixelRatio(), f.pictureRatio) << f.screenRatio;
        EXPECT_EQ(b.deviceIndependentSize().toSize(), QSize(31, 31)) << f.screenRatio;
    }
    EXPECT_EQ(picture("ku0", 1), picture("ku0"));
    for (std::string_view name : {"", "ku4", "../ku0", "ku0@2x", "black"})
        EXPECT_TRUE(picture(name, 2).isNull()) << name;
}

TEST(PictureLookup, UnknownOrMalformedNamesGiveNothing) {
    // Lookup takes bare catalogue names only: an extension, a folder step, a full resource path or
    // a space inside the name finds nothing, for pictures and for raw files alike.
    for (std::string_view name : {"", "ku4", "kugel", "../ku0", "ku0.bmp", ":/zorbu/ku0", "ku 0"}) {
        EXPECT_TRUE(picture(name).isNull()) << name;
        EXPECT_TRUE(data(name).isEmpty()) << name;
    }
}

// The picture buttons drop the colour of their top-left pixel; it must be the corner
// colour and must not appear inside the round face.
TEST(ButtonFaces, StandOnTheCornerColourWhichTheFaceNeverUses) {
    const QRgb corner = qRgb(0, 102, 204);
    for (std::string_view name : {"io", "ig", "vo", "vg", "lso", "lsu", "lgo", "lgu", "iu", "vu",
                                  "mino", "minu", "auso", "ausu"}) {
        const QImage face = picture(name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(face.isNull()) << name;
        // The mask removes the top byte, so that only red, green and blue are compared.
        EXPECT_EQ(face.pixel(0, 0) & 0xffffff, corner & 0xffffff) << name;
        EXPECT_EQ(face.pixel(0, 39) & 0xffffff, corner & 0xffffff) << name;
        // The middle 24 x 24 pixels of the face, 8 to 31. A pixel in the corner colour there would
        // become a hole in the drawn button.
        for (int y = 8; y < 32; ++y)
            for (int x = 8; x < 32; ++x)
                ASSERT_NE(face.pixel(x, y) & 0xffffff, corner & 0xffffff)
                    << name << " at " << x << "," << y;
    }
}

// Mean saturation of the 400 pixels from 10 to 29 both ways: 0 is grey, 1 a pure colour. The image
// must be at least 30 pixels wide and high.
double meanSaturation(const QImage& image) {
    double sum = 0;
    int n = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x, ++n)
            sum += QColor(image.pixel(x, y)).hsvSaturationF();
    return sum / n;
}

TEST(ButtonFaces, DisabledFacesAreGreyedOut) {
    // The two limits lie far apart on purpose of the check: a disabled face that is merely paler
    // than the enabled one still fails.
    for (auto [enabled, disabled] : {std::pair{"io", "ig"}, std::pair{"vo", "vg"}}) {
        EXPECT_GT(meanSaturation(picture(enabled)), 0.35) << enabled;
        EXPECT_LT(meanSaturation(picture(disabled)), 0.08) << disabled;
    }
}

// Pictures drawn transparent drop the colour of their bottom-left pixel; the middle of the
// picture (the object itself) must never be in that colour, or it would get holes.
TEST(TransparentPictures, KeepTheirMiddleOutOfTheTransparentColour) {
    for (std::string_view name :
         {"ku0",      "ku1",       "ku2",      "ku3",       "kux",        "zor0",
          "zor1",     "zor2",      "zorbu",    "warnung",   "schliessen", "startaus",
          "startmin", "startinfo", "titelrot", "titelgelb", "titelblau",  "liegend",
          "gruen1",   "rosa3",     "glow",     "weiter"}) {
        const QImage img = picture(name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull()) << name;
        const QRgb key = img.pixel(0, img.height() - 1);
        // The middle third each way: 31 pixels give a start of 10 and a width of 10, thus 10 to
        // 19. QRect's right() and bottom() are the last pixels inside, so the loops include them.
        const QRect middle(img.width() / 3, img.height() / 3, img.width() / 3, img.height() / 3);
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                ASSERT_NE(img.pixel(x, y), key) << name << " at " << x << "," << y;
    }
}

TEST(StartBackground, IsASphereOnMagenta) {
    const QImage img = picture(pictures::kStartBackground).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(img.pixel(0, 0) & 0xffffff, 0xff00ffu);
    // The last pixel of the 500 x 501 picture, the corner opposite to (0, 0).
    EXPECT_EQ(img.pixel(499, 500) & 0xffffff, 0xff00ffu);
    const QColor middle(img.pixel(250, 250));
    EXPECT_LT(middle.hsvSaturationF(), 0.25) << "grey metal";
}

// ---- Cursors, icon, document --------------------------------------------------------

class Cursor : public ::testing::TestWithParam<CursorInfo> {};

TEST_P(Cursor, IsARealCurFileWithTheCataloguedHotSpot) {
    const CursorInfo& c = GetParam();
    const QByteArray file = data(c.name);
    // A cursor file begins with a 6-byte header and a 16-byte entry per image; the reads up to
    // byte 21 below need both.
    ASSERT_GE(file.size(), 22);
    EXPECT_EQ(u16(file, 2), 2) << "type cursor";
    EXPECT_EQ(u16(file, 4), 1) << "one image";
    EXPECT_EQ(static_cast<std::uint8_t>(file[6]), c.width);
    EXPECT_EQ(static_cast<std::uint8_t>(file[7]), c.height);
    EXPECT_EQ(u16(file, 10), c.hotX);
    EXPECT_EQ(u16(file, 12), c.hotY);
    // The entry's last field says where the image's own header starts; its width, height and depth
    // are at +4, +8 and +14.
    const qsizetype dib = u32(file, 18);
    EXPECT_EQ(u32(file, dib + 4), static_cast<std::uint32_t>(c.width));
    // The header's height covers the colour rows and the mask rows below them, so a pointer of 32
    // rows states 64.
    EXPECT_EQ(u32(file, dib + 8), static_cast<std::uint32_t>(2 * c.height))
        << "colour and mask rows";
    EXPECT_EQ(u16(file, dib + 14), c.bitsPerPixel);

    const QCursor cursor = pointer(upper(c.name));
    EXPECT_EQ(cursor.hotSpot(), QPoint(c.hotX, c.hotY));
    EXPECT_EQ(cursor.pixmap().size(), QSize(c.width, c.height));
    // The hot spot sits on a drawn pixel (the tip of the arrow or finger).
    const QImage image = cursor.pixmap().toImage();
    // One drawn pixel in the 3 x 3 square from the hot spot to the right and down is enough, which
    // leaves room for a soft edge at the tip.
    bool drawn = false;
    for (int dy = 0; dy <= 2; ++dy)
        for (int dx = 0; dx <= 2; ++dx)
            drawn |= qAlpha(image.pixel(c.hotX + dx, c.hotY + dy)) > 128;
    EXPECT_TRUE(drawn);

    // The pointer decodes its file itself; the image plugin's reading is the reference.
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    const QImage expected = QImageReader(&buffer, "cur").read();
    ASSERT_FALSE(expected.isNull());
    // In the premultiplied form a fully clear pixel is zero in all channels, so the two readers
    // may differ in the hidden colour of such pixels.
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

INSTANTIATE_TEST_SUITE_P(AllCursors, Cursor, ::testing::ValuesIn(kCursors),
                         [](const auto& test) { return std::string(test.param.name); });

// The window system takes pointers in screen pixels: above ratio 1 a pointer is made from
// its twice-size drawing at the screen's size, with the hot spot moved along.
TEST(PointerForScreen, HasTheScreensPixelSizeAndItsHotSpotOnTheTip) {
    const QImage doubleSize = pictureDoubleSize("black");
    ASSERT_EQ(doubleSize.size(), QSize(64, 64));
    struct Case {
        qreal screenRatio;
        int pixels;
        QPoint hot;
    };
    // Size and hot spot grow together: at 1.5 the 32 pixels become 48 and the hot spot's 7 becomes
    // 10.5, rounded to 11. Below ratio 1 the pointer keeps its plain size.
    for (const Case f : {Case{0.7, 32, {0, 7}}, Case{1, 32, {0, 7}}, Case{1.5, 48, {0, 11}},
                         Case{2, 64, {0, 14}}}) {
        const QCursor c = pointerFor(doubleSize, 0, 7, f.screenRatio);
        const QImage img = c.pixmap().toImage();
        EXPECT_EQ(img.size(), QSize(f.pixels, f.pixels)) << f.screenRatio;
        EXPECT_EQ(c.hotSpot(), f.hot) << f.screenRatio;
        // The arrow's tip is drawn right at the hot spot.
        bool drawn = false;
        for (int dy = 0; dy <= 2; ++dy)
            for (int dx = 0; dx <= 2; ++dx)
                drawn |= qAlpha(img.pixel(f.hot.x() + dx, f.hot.y() + dy)) > 128;
        EXPECT_TRUE(drawn) << f.screenRatio;
    }
    // The waiting pointer's eight frames lie side by side.
    EXPECT_EQ(pictureDoubleSize(kAnimatedCursorName).size(), QSize(64 * kAnimatedCursorFrames, 64));
}

TEST(AnimatedCursor, IsAnAconOfEightCurFramesWithTheCataloguedTiming) {
    const QByteArray file = data(kAnimatedCursorName);
    ASSERT_EQ(file.size(), kAnimatedCursorBytes);
    EXPECT_EQ(data("EI"), file);
    EXPECT_EQ(file.left(4), "RIFF");
    // The RIFF length leaves out the first 8 bytes, the mark and the length itself.
    EXPECT_EQ(u32(file, 4), static_cast<std::uint32_t>(file.size() - 8));
    EXPECT_EQ(file.mid(8, 4), "ACON");

    // The chunk's content starts at +8; the frame count is its second number, the step count its
    // third. Equal counts mean that each frame is shown once in a round.
    const qsizetype anih = findChunk(file, "anih", 12);
    ASSERT_GE(anih, 0);
    EXPECT_EQ(u32(file, anih + 8 + 4), static_cast<std::uint32_t>(kAnimatedCursorFrames))
        << "frames";
    EXPECT_EQ(u32(file, anih + 8 + 8), static_cast<std::uint32_t>(kAnimatedCursorFrames))
        << "steps";
    EXPECT_EQ(u32(file, anih + 8 + 28), static_cast<std::uint32_t>(kAnimatedCursorJiffies));
    EXPECT_EQ(u32(file, anih + 8 + 32) & 1u, 1u) << "frames stored as cursors";

    // A LIST chunk carries a four-letter type at +8, and its inner chunks begin at +12.
    const qsizetype list = findChunk(file, "LIST", 12);
    ASSERT_GE(list, 0);
    EXPECT_EQ(file.mid(list + 8, 4), "fram");
    int frames = 0;
    // Goes from one "icon" chunk to the next by its 8-byte head and its length. Each holds a whole
    // cursor file, so the fields are read at the same offsets as for the single pointers.
    for (qsizetype at = findChunk(file, "icon", list + 12); at >= 0;
         at = findChunk(file, "icon", at + 8 + u32(file, at + 4))) {
        const QByteArray cur = file.mid(at + 8, u32(file, at + 4));
        EXPECT_EQ(u16(cur, 2), 2);
        EXPECT_EQ(static_cast<std::uint8_t>(cur[6]), 32);
        EXPECT_EQ(u16(cur, 10), kAnimatedCursorHotX);
        EXPECT_EQ(u16(cur, 12), kAnimatedCursorHotY);
        EXPECT_EQ(u16(cur, u32(cur, 18) + 14), 32);
        ++frames;
    }
    // Without this count the test would also pass if the loop had found no frame at all.
    EXPECT_EQ(frames, kAnimatedCursorFrames);
}

TEST(ProgramIcon, HasAllFourSizes) {
    const QIcon icon = programIcon();
    std::vector<int> sizes;
    for (const QSize& s : icon.availableSizes())
        sizes.push_back(s.width());
    // Sorted first, so the test does not depend on the order in which the icon lists its sizes.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
}

TEST(ProgramIcon, EachSizeHasTheIconFilesPixels) {
    // The icon decodes its file itself; the image plugin's reading is the reference.
    const QByteArray file = data("mainicon", "ico");
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    ASSERT_EQ(reader.imageCount(), 4);
    const QIcon icon = programIcon();
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << i;
        // Asks for exactly the size stored in the file, so no scaling can blur the comparison.
        const QImage shown = icon.pixmap(expected.size()).toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected)
            << expected.width() << " pixels";
    }
    // Between the sizes: the next larger image, scaled down.
    EXPECT_EQ(icon.pixmap(QSize(40, 40)).size(), QSize(40, 40));
    // A request above the largest image is answered with 256 pixels: the icon is not scaled up.
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256));
}

// Whether this process has the page holding `at` in memory (bit 63 of its pagemap entry).
bool resident(const void* at) {
    QFile map(QStringLiteral("/proc/self/pagemap"));
    // Without the map the page counts as present, so the checks that it is gone fail instead of
    // passing unproved.
    if (!map.open(QIODevice::ReadOnly)) return true;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // The map has one 8-byte entry for each virtual page: with pages of 4096 bytes, address 0x5000
    // is page 5 and its entry starts at byte 40.
    map.seek(static_cast<qint64>(reinterpret_cast<std::uintptr_t>(at) / page * 8));
    std::uint64_t entry = 0;
    map.read(reinterpret_cast<char*>(&entry), sizeof entry);
    return (entry >> 63) != 0;
}

TEST(Resources, PagesAreGivenBackAfterEveryKindOfLookup) {
    const QResource font(QStringLiteral(":/zorbu/liberationsans-bold.ttf"));
    // With more than four pages, the page around the middle holds nothing but font data, so no
    // neighbouring resource can bring it back in.
    ASSERT_GT(font.size(), 4 * sysconf(_SC_PAGESIZE));
    // Volatile makes the compiler carry out the reads below; otherwise it could drop them and the
    // page would never be touched.
    const auto* middle = reinterpret_cast<const volatile char*>(font.data()) + font.size() / 2;
    const struct {
        const char* lookup;
        std::function<void()> run;
    } cases[] = {
        {"picture", [] { EXPECT_FALSE(picture("bunt").isNull()); }},
        {"picture at twice the size", [] { EXPECT_FALSE(pictureDoubleSize("bunt").isNull()); }},
        {"file", [] { EXPECT_FALSE(data("zorbu3inf").isEmpty()); }},
        {"pointer", [] { EXPECT_FALSE(pointer(kCursors[0].name).pixmap().isNull()); }},
        {"icon", [] { EXPECT_FALSE(programIcon().pixmap(QSize(32, 32)).isNull()); }},
    };
    // The test program's main has loaded the fonts.
    EXPECT_FALSE(resident(const_cast<const char*>(middle))) << "fonts";
    // Each round brings the page in, proves that it is there, runs one lookup and expects it gone.
    // Without the middle check, a page that was never loaded would look like one given back.
    for (const auto& c : cases) {
        EXPECT_EQ(*middle, *middle);  // read: the page comes in
        EXPECT_TRUE(resident(const_cast<const char*>(middle))) << c.lookup;
        c.run();
        EXPECT_FALSE(resident(const_cast<const char*>(middle))) << c.lookup;
    }
}

TEST(Resources, ReadTheSameAfterTheirPagesWereGivenBack) {
    // Every lookup gives the pages of the embedded data back to the system; what is read
    // afterwards comes from the program file again, unchanged.
    loadFonts();
    // Picture, file and font are read once before further lookups release the pages, then once
    // more, and must agree byte for byte.
    const QByteArray bitmap = data("bunt", "bmp");
    const QImage picture1 = picture("bunt");
    QFile font(":/zorbu/liberationsans-bold.ttf");
    ASSERT_TRUE(font.open(QIODevice::ReadOnly));
    const QByteArray fontBytes = font.readAll();
    EXPECT_EQ(picture("bunt"), picture1);
    EXPECT_EQ(data("bunt", "bmp"), bitmap);
    font.seek(0);
    EXPECT_EQ(font.readAll(), fontBytes);
    // 00 01 00 00 opens a TrueType file. The length 4 is given because the text starts with a zero
    // byte and would otherwise count as empty.
    EXPECT_TRUE(fontBytes.startsWith(QByteArray("\0\1\0\0", 4)));
}

TEST(InfoDocument, IsEmbeddedAsAPdf) {
    const QByteArray pdf = data("zorbu3inf");
    // Tests the file's opening mark, as the lookup is by name without an extension.
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 10000);
    EXPECT_EQ(data("Zorbu3INF"), pdf);
}

TEST(Fonts, AreEmbeddedWithTheirLicenceNotes) {
    loadFonts();
    for (const char* file :
         {"liberationsans-regular.ttf", "liberationsans-bold.ttf", "liberationsans-italic.ttf",
          "liberationsans-bolditalic.ttf", "liberationmono-regular.ttf", "liberationmono-bold.ttf",
          "quicksand-bold.ttf", "liberation-copyright.txt", "quicksand-copyright.txt"}) {
        // Goes past the lookup functions and opens the resource by its path, so the lower-case
        // file names here must be those embedded.
        QFile f(QString(":/zorbu/") + file);
        EXPECT_TRUE(f.exists()) << file;
        EXPECT_GT(f.size(), 50) << file;
    }
    // Registered with Qt: the families are known even without fontconfig's help.
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains("Liberation Sans"));
    EXPECT_TRUE(families.contains("Quicksand"));
}

TEST(Fonts, WindowsFontNamesResolveToTheEmbeddedFonts) {
    loadFonts();
    loadFonts();  // a second call changes nothing
    const struct {
        const char* asked;
        bool bold;
        const char* family;
    } cases[] = {
        {"Arial", false, "Liberation Sans"},
        {"Arial", true, "Liberation Sans"},
        {"Courier New", true, "Liberation Mono"},
        {"Arial Rounded MT Bold", true, "Quicksand"},
    };
    for (const auto& c : cases) {
        QFont font(c.asked);
        font.setPixelSize(24);
        font.setBold(c.bold);
        // QFont gives back the family that was asked for; QFontInfo tells which one is really
        // used, which shows whether the replacement works.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family) << c.asked;
    }
}

}  // namespace
}  // namespace zorbu::assets
