// Reads the generated resources back and compares each with the catalogue.
#include "assets/generator/Check.h"

#include "assets/catalogue/Catalogue.h"
#include "assets/catalogue/Pictures.h"
#include "assets/generator/Bytes.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace zorbu::assets::check {

namespace {

// Reads the files of one output directory back and lists, as readable messages, where they differ
// from the catalogue tables. directory() builds one Checker and walks the tables, and each check
// loads its file through readFile(), tests fixed header offsets with le16() and le32(), and
// appends to the shared problems list. Nothing stops the run, so one pass can report faults in
// many files. The checks don't depend on each other; their order just sets the order of the
// messages.
QString text(std::string_view n) {
    // A string_view need not end in a null, so the length is passed along.
    return QString::fromLatin1(n.data(), static_cast<int>(n.size()));
}

// Holds the directory and the messages gathered so far; one instance serves a single run.
class Checker {
public:
    explicit Checker(const QString& dir) : dir_(dir) {}

    // Grows in the order of the checks; still empty at the end means that no check found a
    // difference.
    QStringList problems;

    // The file's bytes; a missing or empty file is a fault of its own.
    QByteArray readFile(const QString& file) {
        QFile f(dir_ + "/" + file);
        QByteArray d = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // A file that cannot be opened also ends up here as empty data. Callers return on empty
        // data, so it yields this one message and no header complaints.
        if (d.isEmpty()) problems << file + ": missing";
        return d;
    }

    // Expects the plain 44-byte header: "fmt " at 12, "data" at 36, samples from 44. Extra chunks
    // before the data would shift these offsets and be reported.
    void wave(const CueInfo& cue) {
        const QString file = text(cue.name) + ".wav";
        const QByteArray d = readFile(file);
        if (d.isEmpty()) return;
        // The byte rate at 28 is the divisor for the length below, so zero must be turned away
        // here. le32() also gives 0 for a file too short to hold it.
        if (d.left(4) != "RIFF" || d.mid(8, 4) != "WAVE" || d.mid(12, 4) != "fmt " ||
            le16(d, 20) != 1 || d.mid(36, 4) != "data" || le32(d, 28) == 0) {
            problems << file + ": not a plain PCM RIFF WAVE file";
            return;
        }
        const int channels = le16(d, 22), rate = static_cast<int>(le32(d, 24));
        const int bits = le16(d, 34);
        // Data bytes over bytes per second, rounded to the nearest millisecond: 11025 bytes at
        // 22050 per second give 500. The factor 1000.0 makes the product a double; in 32 bits it
        // would wrap for data above about 4.29 million bytes.
        const long ms = std::lround(le32(d, 40) * 1000.0 / le32(d, 28));
        if (channels != cue.channels || rate != cue.sampleRate || bits != cue.bitsPerSample ||
            ms != cue.lengthMs) {
            problems << QString(
                            "%1: %2 ch %3 Hz %4 bit %5 ms, catalogue says %6 ch %7 Hz %8 bit %9 ms")
                            .arg(file)
                            .arg(channels)
                            .arg(rate)
                            .arg(bits)
                            .arg(ms)
                            .arg(cue.channels)
                            .arg(cue.sampleRate)
                            .arg(cue.bitsPerSample)
                            .arg(cue.lengthMs);
        }
        // A longer file passes, since bytes may follow the samples.
        if (d.size() < 44 + static_cast<qsizetype>(le32(d, 40)))
            problems << file + ": data chunk runs past the end of the file";
    }

    void bmp(std::string_view name, int w, int h, int bits) {
        const QString file = text(name) + ".bmp";
        const QByteArray d = readFile(file);
        if (d.isEmpty()) return;
        // 40 is the size of the classic info header, which fixes the offsets used below; 0 at
        // offset 30 means no compression.
        if (d.left(2) != "BM" || le32(d, 14) != 40 || le32(d, 30) != 0) {
            problems << file + ": not an uncompressed BMP";
            return;
        }
        // The height is signed in a BMP and negative for rows stored top down, so such a file
        // fails here.
        if (static_cast<int>(le32(d, 18)) != w || static_cast<int>(le32(d, 22)) != h ||
            le16(d, 28) != bits) {
            problems << QString("%1: %2 x %3 at %4 bit, expected %5 x %6 at %7 bit")
                            .arg(file)
                            .arg(le32(d, 18))
                            .arg(le32(d, 22))
                            .arg(le16(d, 28))
                            .arg(w)
                            .arg(h)
                            .arg(bits);
        } else if (QImage::fromData(d, "BMP").size() != QSize(w, h)) {
            // Decoding is tried once the header agrees. Failure gives a null image of size 0 x 0,
            // which differs from the expected size.
            problems << file + ": unreadable";
        }
    }

    void cursor(const CursorInfo& c) {
        const QString file = text(c.name) + ".cur";
        const QByteArray d = readFile(file);
        if (d.isEmpty()) return;
        // Offset of the image data, taken from the file's first directory entry. Reading it before
        // the size test is harmless, as le32() gives 0 past the end.
        const qsizetype dib = le32(d, 18);
        // The size test must stay first: d[6] and d[7] are indexed directly, unlike the le16()
        // reads. Type 2 marks a cursor rather than an icon, and the depth sits 14 bytes into the
        // image's own header.
        if (d.size() < 22 || le16(d, 2) != 2 || le16(d, 4) != 1 ||
            static_cast<quint8>(d[6]) != c.width || static_cast<quint8>(d[7]) != c.height ||
            le16(d, 10) != c.hotX || le16(d, 12) != c.hotY || le16(d, dib + 14) != c.bitsPerPixel) {
            problems << file + ": cursor header differs from the catalogue";
        }
    }

    void ani() {
        const QString file = text(kAnimatedCursorName) + ".ani";
        const QByteArray d = readFile(file);
        if (d.isEmpty()) return;
        // The RIFF size leaves out its own 8-byte start, hence size - 8. With "anih" as first
        // chunk, the frame count lies at 24 and the default frame time, in sixtieths of a second,
        // at 48.
        if (d.size() != kAnimatedCursorBytes || d.left(4) != "RIFF" || d.mid(8, 4) != "ACON" ||
            static_cast<qsizetype>(le32(d, 4)) != d.size() - 8 || d.mid(12, 4) != "anih" ||
            static_cast<int>(le32(d, 24)) != kAnimatedCursorFrames ||
            static_cast<int>(le32(d, 48)) != kAnimatedCursorJiffies) {
            problems << QString("%1: %2 bytes, expected a RIFF ACON of %3 frames, %4 bytes")
                            .arg(file)
                            .arg(d.size())
                            .arg(kAnimatedCursorFrames)
                            .arg(kAnimatedCursorBytes);
        }
    }

    void icon() {
        const QString file = "mainicon.ico";
        if (readFile(file).isEmpty()) return;
        QImageReader reader(dir_ + "/" + file);
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            // An image that fails to decode adds width 0, so it shows up in the comparison.
            sizes << reader.read().width();
        }
        // Lists compare in order, so the same sizes stored in another sequence are reported too.
        if (sizes != QList<int>{256, 48, 32, 16})
            problems << file + ": expected 256, 48, 32 and 16 pixels";
    }

    // The twice-size drawing beside a picture or pointer: a PNG of twice the size, with an
    // alpha channel that is clear in its top-left or bottom-left corner unless it is opaque.
    void checkDoubleSize(std::string_view name, int w, int h, bool opaque) {
        const QString file = text(name) + "@2x.png";
        const QByteArray d = readFile(file);
        if (d.isEmpty()) return;
        const QImage img = QImage::fromData(d, "PNG");
        if (img.isNull()) {
            problems << file + ": not a PNG";
        } else if (img.size() != QSize(2 * w, 2 * h)) {
            problems << QString("%1: %2 x %3, expected %4 x %5")
                            .arg(file)
                            .arg(img.width())
                            .arg(img.height())
                            .arg(2 * w)
                            .arg(2 * h);
        } else if (opaque == img.hasAlphaChannel()) {
            // Equal flags are the fault: opaque with an alpha channel, or not opaque without one.
            problems << file + (opaque ? ": has an alpha channel" : ": has no alpha channel");
        } else if (!opaque && qAlpha(img.pixel(0, 0)) != 0 &&
                   qAlpha(img.pixel(0, img.height() - 1)) != 0) {
            problems << file + ": its corners are not transparent";
        }
    }

    void pdf() {
        const QString file = "zorbu3inf.pdf";
        const QByteArray d = readFile(file);
        if (!d.isEmpty() && !d.startsWith("%PDF-")) problems << file + ": not a PDF";
    }

private:
    QString dir_;
};

// Names absent from the list are expected to have transparency.
bool isOpaque(std::string_view name) {
    return std::find(pictures::kOpaque.begin(), pictures::kOpaque.end(), name) !=
           pictures::kOpaque.end();
}

}  // namespace

// Returns the messages of all checks, empty when everything matched.
QStringList directory(const QString& dir) {
    Checker p(dir);
    for (const CueInfo& cue : kCues)
        p.wave(cue);
    for (const BitmapInfo& b : kBitmaps)
        p.bmp(b.name, b.width, b.height, 24);
    for (const pictures::PictureInfo& b : pictures::kPictures)
        p.bmp(b.name, b.width, b.height, b.palette ? 8 : 24);
    for (const CursorInfo& c : kCursors)
        p.cursor(c);
    p.ani();
    for (const BitmapInfo& b : kBitmaps)
        p.checkDoubleSize(b.name, b.width, b.height, isOpaque(b.name));
    for (const pictures::PictureInfo& b : pictures::kPictures)
        p.checkDoubleSize(b.name, b.width, b.height, isOpaque(b.name));
    for (const CursorInfo& c : kCursors)
        p.checkDoubleSize(c.name, c.width, c.height, false);
    // The frames lie side by side in one strip: eight frames would make 256 x 32, so the PNG must
    // be 512 x 64.
    p.checkDoubleSize(kAnimatedCursorName, 32 * kAnimatedCursorFrames, 32, false);
    p.icon();
    p.pdf();
    return p.problems;
}

}  // namespace zorbu::assets::check
