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

QString text(std::string_view n) {
    return QString::fromLatin1(n.data(), static_cast<int>(n.size()));
}

class Pruefer {
public:
    explicit Pruefer(const QString& dir) : dir_(dir) {}

    QStringList fehler;

    // The file's bytes; a missing or empty file is a fault of its own.
    QByteArray lesen(const QString& file) {
        QFile f(dir_ + "/" + file);
        QByteArray d = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        if (d.isEmpty()) fehler << file + ": missing";
        return d;
    }

    void wave(const CueInfo& cue) {
        const QString file = text(cue.name) + ".wav";
        const QByteArray d = lesen(file);
        if (d.isEmpty()) return;
        if (d.left(4) != "RIFF" || d.mid(8, 4) != "WAVE" || d.mid(12, 4) != "fmt " ||
            le16(d, 20) != 1 || d.mid(36, 4) != "data" || le32(d, 28) == 0) {
            fehler << file + ": not a plain PCM RIFF WAVE file";
            return;
        }
        const int channels = le16(d, 22), rate = static_cast<int>(le32(d, 24));
        const int bits = le16(d, 34);
        const long ms = std::lround(le32(d, 40) * 1000.0 / le32(d, 28));
        if (channels != cue.channels || rate != cue.sampleRate || bits != cue.bitsPerSample ||
            ms != cue.lengthMs) {
            fehler << QString(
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
        if (d.size() < 44 + static_cast<qsizetype>(le32(d, 40)))
            fehler << file + ": data chunk runs past the end of the file";
    }

    void bmp(std::string_view name, int w, int h, int bits) {
        const QString file = text(name) + ".bmp";
        const QByteArray d = lesen(file);
        if (d.isEmpty()) return;
        if (d.left(2) != "BM" || le32(d, 14) != 40 || le32(d, 30) != 0) {
            fehler << file + ": not an uncompressed BMP";
            return;
        }
        if (static_cast<int>(le32(d, 18)) != w || static_cast<int>(le32(d, 22)) != h ||
            le16(d, 28) != bits) {
            fehler << QString("%1: %2 x %3 at %4 bit, expected %5 x %6 at %7 bit")
                          .arg(file)
                          .arg(le32(d, 18))
                          .arg(le32(d, 22))
                          .arg(le16(d, 28))
                          .arg(w)
                          .arg(h)
                          .arg(bits);
        } else if (QImage::fromData(d, "BMP").size() != QSize(w, h)) {
            fehler << file + ": unreadable";
        }
    }

    void cursor(const CursorInfo& c) {
        const QString file = text(c.name) + ".cur";
        const QByteArray d = lesen(file);
        if (d.isEmpty()) return;
        const qsizetype dib = le32(d, 18);
        if (d.size() < 22 || le16(d, 2) != 2 || le16(d, 4) != 1 ||
            static_cast<quint8>(d[6]) != c.width || static_cast<quint8>(d[7]) != c.height ||
            le16(d, 10) != c.hotX || le16(d, 12) != c.hotY || le16(d, dib + 14) != c.bitsPerPixel) {
            fehler << file + ": cursor header differs from the catalogue";
        }
    }

    void ani() {
        const QString file = text(kAnimatedCursorName) + ".ani";
        const QByteArray d = lesen(file);
        if (d.isEmpty()) return;
        if (d.size() != kAnimatedCursorBytes || d.left(4) != "RIFF" || d.mid(8, 4) != "ACON" ||
            static_cast<qsizetype>(le32(d, 4)) != d.size() - 8 || d.mid(12, 4) != "anih" ||
            static_cast<int>(le32(d, 24)) != kAnimatedCursorFrames ||
            static_cast<int>(le32(d, 48)) != kAnimatedCursorJiffies) {
            fehler << QString("%1: %2 bytes, expected a RIFF ACON of %3 frames, %4 bytes")
                          .arg(file)
                          .arg(d.size())
                          .arg(kAnimatedCursorFrames)
                          .arg(kAnimatedCursorBytes);
        }
    }

    void icon() {
        const QString file = "mainicon.ico";
        if (lesen(file).isEmpty()) return;
        QImageReader reader(dir_ + "/" + file);
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            reader.jumpToImage(i);
            sizes << reader.read().width();
        }
        if (sizes != QList<int>{256, 48, 32, 16})
            fehler << file + ": expected 256, 48, 32 and 16 pixels";
    }

    // The twice-size drawing beside a picture or pointer: a PNG of twice the size, with an
    // alpha channel that is clear in its top-left or bottom-left corner unless it is opaque.
    void doppelt(std::string_view name, int w, int h, bool deckend) {
        const QString file = text(name) + "@2x.png";
        const QByteArray d = lesen(file);
        if (d.isEmpty()) return;
        const QImage img = QImage::fromData(d, "PNG");
        if (img.isNull()) {
            fehler << file + ": not a PNG";
        } else if (img.size() != QSize(2 * w, 2 * h)) {
            fehler << QString("%1: %2 x %3, expected %4 x %5")
                          .arg(file)
                          .arg(img.width())
                          .arg(img.height())
                          .arg(2 * w)
                          .arg(2 * h);
        } else if (deckend == img.hasAlphaChannel()) {
            fehler << file + (deckend ? ": has an alpha channel" : ": has no alpha channel");
        } else if (!deckend && qAlpha(img.pixel(0, 0)) != 0 &&
                   qAlpha(img.pixel(0, img.height() - 1)) != 0) {
            fehler << file + ": its corners are not transparent";
        }
    }

    void pdf() {
        const QString file = "zorbu3inf.pdf";
        const QByteArray d = lesen(file);
        if (!d.isEmpty() && !d.startsWith("%PDF-")) fehler << file + ": not a PDF";
    }

private:
    QString dir_;
};

bool deckend(std::string_view name) {
    return std::find(pictures::kOpaque.begin(), pictures::kOpaque.end(), name) !=
           pictures::kOpaque.end();
}

}  // namespace

QStringList directory(const QString& dir) {
    Pruefer p(dir);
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
        p.doppelt(b.name, b.width, b.height, deckend(b.name));
    for (const pictures::PictureInfo& b : pictures::kPictures)
        p.doppelt(b.name, b.width, b.height, deckend(b.name));
    for (const CursorInfo& c : kCursors)
        p.doppelt(c.name, c.width, c.height, false);
    p.doppelt(kAnimatedCursorName, 32 * kAnimatedCursorFrames, 32, false);
    p.icon();
    p.pdf();
    return p.fehler;
}

}  // namespace zorbu::assets::check
