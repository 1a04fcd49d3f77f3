// Runtime lookups of the generated resources compiled into the program, and its fonts.
#include "assets/Assets.h"

#include "assets/BitmapFile.h"
#include "assets/CursorFile.h"
#include "assets/catalogue/Catalogue.h"
#include "assets/catalogue/Pictures.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QResource>

#include <array>
#include <cstdint>
#include <cstring>

#include <fontconfig/fontconfig.h>

// The resources are compiled into this static library; a static library needs its
// initialiser called once, outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(zorbu_assets);
}

namespace zorbu::assets {

namespace {

void ensureResources() {
    static const bool done = [] {
        initResources();
        return true;
    }();
    (void)done;
}

// Resource names are plain words; anything else (paths, dots) is no resource of ours.
bool isResourceName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

QString resourcePath(std::string_view name, const char* extension) {
    return QStringLiteral(":/zorbu/") +
           QString::fromLatin1(name.data(), static_cast<int>(name.size())).toLower() +
           QLatin1String(extension);
}

// The embedded resources lie together in the program's read-only data, which the system
// maps from the program file page by page as they are read. Each resource is read once
// (pictures and pointers are decoded onto the heap, files and sounds copied, fonts
// scanned), so afterwards their pages are given back: the mapping stays, and a page read
// again (a font's glyphs when they are first drawn) comes back from the file cache.
void giveBackPages() {
    static const auto span = [] {
        std::uintptr_t begin = UINTPTR_MAX;
        std::uintptr_t end = 0;
        std::uintptr_t held = 0;
        std::uintptr_t count = 0;
        for (QDirIterator it(QStringLiteral(":/zorbu"), QDir::Files); it.hasNext();) {
            const QResource r(it.next());
            if (r.data() == nullptr || r.size() <= 0) continue;
            const auto at = reinterpret_cast<std::uintptr_t>(r.data());
            begin = std::min(begin, at);
            end = std::max(end, at + static_cast<std::uintptr_t>(r.size()));
            held += static_cast<std::uintptr_t>(r.size());
            ++count;
        }
        // rcc lays the files end to end, each after its length, in one constant array. A
        // span holding more than that (resources compiled apart, other data between them)
        // is left alone: only pages of constant resource data may be given back.
        if (count == 0 || end - begin > held + 8 * count)
            return std::pair<std::uintptr_t, std::uintptr_t>{0, 0};
        // Only whole pages of resource data: what shares a page with them stays.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        begin = (begin + page - 1) & ~(page - 1);
        end &= ~(page - 1);
        return std::pair{begin, end > begin ? end - begin : 0};
    }();
    if (span.second > 0) madvise(reinterpret_cast<void*>(span.first), span.second, MADV_DONTNEED);
}

// The one way this file reads embedded resources: a resource's bytes, valid while the
// object lives; when it goes, the pages of embedded data read meanwhile are given back.
// Bytes that must outlive it are copied (copy()); decoders read them in place.
class EmbeddedBytes {
public:
    explicit EmbeddedBytes(const QString& path) : resource_(path) {}
    ~EmbeddedBytes() { giveBackPages(); }
    EmbeddedBytes(const EmbeddedBytes&) = delete;
    EmbeddedBytes& operator=(const EmbeddedBytes&) = delete;

    bool isValid() const { return resource_.isValid() && resource_.size() > 0; }
    // The bytes in place, without a copy where they are stored uncompressed.
    QByteArray view() const {
        if (!isValid()) return {};
        return resource_.compressionAlgorithm() == QResource::NoCompression
                   ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource_.data()),
                                             static_cast<qsizetype>(resource_.size()))
                   : resource_.uncompressedData();
    }
    QByteArray copy() const {
        QByteArray b = view();
        b.detach();
        return b;
    }

private:
    QResource resource_;
};

QByteArray readResource(const QString& path) {
    return EmbeddedBytes(path).copy();
}

bool isCataloguedPicture(std::string_view name) {
    return findBitmap(name) != nullptr || findPicture(name) != nullptr;
}

// A picture in one of Qt's own formats (BMP, PNG). Told the format alone, the reader does
// not try every image plugin on it, which would load them all.
QImage builtIn(QIODevice* device, const char* format) {
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

std::span<const std::uint8_t> asBytes(const QByteArray& b) {
    return {reinterpret_cast<const std::uint8_t*>(b.constData()),
            static_cast<std::size_t>(b.size())};
}

// Image `index` of an icon or cursor file, or null. Read here rather than by Qt's icon
// plugin, which hands any PNG stream on to format guessing (every image plugin loaded); the
// generator writes bitmaps only.
QImage fileImage(const QByteArray& file, int index) {
    const auto b = parseCursor(asBytes(file), index);
    return b ? toQImage(*b) : QImage();
}

}  // namespace

QImage picture(std::string_view name) {
    if (!isResourceName(name) || !isCataloguedPicture(name)) return {};
    ensureResources();
    // Read in place by our own reader; what that does not know, Qt's reads.
    const EmbeddedBytes file(resourcePath(name, ".bmp"));
    const QByteArray bytes = file.view();
    QImage b = readBitmapFile(asBytes(bytes));
    if (b.isNull()) {
        QBuffer buffer;
        buffer.setData(bytes);
        b = builtIn(&buffer, "BMP");
    }
    return b;
}

QImage pictureDoubleSize(std::string_view name) {
    if (!isResourceName(name)) return {};
    ensureResources();
    const EmbeddedBytes file(resourcePath(name, "@2x.png"));
    QBuffer buffer;
    buffer.setData(file.view());
    QImage b = file.isValid() ? builtIn(&buffer, "PNG") : QImage();
    if (!b.isNull()) b.setDevicePixelRatio(2);
    return b;
}

QImage picture(std::string_view name, qreal ratio) {
    if (ratio > 1) {
        QImage b = pictureDoubleSize(name);
        if (!b.isNull() && isCataloguedPicture(name)) return b;
    }
    return picture(name);
}

QCursor pointerFor(const QImage& image, int hotX, int hotY, qreal ratio) {
    // The window system takes a pointer's picture and hot spot in screen pixels, whatever
    // ratio the picture carries.
    const qreal f = std::max<qreal>(ratio, 1);
    const int size = qRound(32 * f);
    QImage b = image;
    b.setDevicePixelRatio(1);
    if (b.width() != size)
        b = b.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    b.setDevicePixelRatio(f);
    return QCursor(QPixmap::fromImage(b), qRound(hotX * f), qRound(hotY * f));
}

qreal pointerRatio() {
    return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

QCursor pointer(std::string_view name) {
    const CursorInfo* info = findCursor(name);
    if (!info) return QCursor(Qt::ArrowCursor);
    ensureResources();
    const qreal ratio = pointerRatio();
    if (ratio > 1) {
        const QImage b = pictureDoubleSize(info->name);
        if (!b.isNull()) return pointerFor(b, info->hotX, info->hotY, ratio);
    }
    const QByteArray data = readResource(resourcePath(info->name, ".cur"));
    const auto image = parseCursor(asBytes(data));
    if (!image) return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(toQImage(*image)), image->hotX, image->hotY);
}

QByteArray data(std::string_view name, std::string_view extension) {
    if (!isResourceName(name)) return {};
    ensureResources();
    for (const char* e : {".ani", ".wav", ".cur", ".bmp", ".ico", ".pdf", ".html"}) {
        if (!extension.empty() && !equalsIgnoringCase(extension, e + 1)) continue;
        const QString p = resourcePath(name, e);
        if (QFile::exists(p)) return readResource(p);
    }
    return {};
}

namespace {

// The program icon: its images are decoded from the icon file each time one is asked for
// (the window system takes each size once per window, the guide the largest), so none of
// them stays on the heap. Every mode shows the normal images.
class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes(); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const QSize best = bestSize(size);
        return best.width() > size.width() || best.height() > size.height()
                   ? best.scaled(size, Qt::KeepAspectRatio)
                   : best;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The smallest image at least as large, else the largest; scaled down to fit.
        const QList<QSize> all = sizes();
        const QSize best = bestSize(size);
        const QByteArray file = data("mainicon", "ico");
        QImage image = fileImage(file, static_cast<int>(all.indexOf(best)))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return {};
        const QSize fit = actualSize(size, mode, state);
        if (image.size() != fit)
            image = image.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The images' sizes in the file's order.
    static QList<QSize> sizes() {
        static const QList<QSize> all = [] {
            QList<QSize> list;
            for (const EntrySize& e : entrySizes(asBytes(data("mainicon", "ico"))))
                list.append(QSize(e.width, e.height));
            return list;
        }();
        return all;
    }

    static QSize bestSize(const QSize& size) {
        QSize fitting;
        QSize largest;
        for (const QSize& s : sizes()) {
            if (s.width() >= size.width() && s.height() >= size.height() &&
                (!fitting.isValid() || s.width() < fitting.width()))
                fitting = s;
            if (!largest.isValid() || s.width() > largest.width()) largest = s;
        }
        return fitting.isValid() ? fitting : largest;
    }
};

}  // namespace

QIcon programIcon() {
    ensureResources();
    return QIcon(new ProgramIconEngine);
}

void loadFonts() {
    static const bool done = [] {
        ensureResources();
        for (const char* file :
             {"liberationsans-regular.ttf", "liberationsans-bold.ttf", "liberationsans-italic.ttf",
              "liberationsans-bolditalic.ttf", "liberationmono-regular.ttf",
              "liberationmono-bold.ttf", "quicksand-bold.ttf"}) {
            // The font database keeps what it is given: the resource's own bytes when they are
            // stored uncompressed, so the fonts cost no heap (and no second copy for each face,
            // as fonts added by file name get).
            const EmbeddedBytes font(QStringLiteral(":/zorbu/") + QLatin1String(file));
            if (font.isValid()) QFontDatabase::addApplicationFontFromData(font.view());
        }
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Arial Rounded MT Bold"),
                                  QStringLiteral("Quicksand"));
        return true;
    }();
    (void)done;
}

void readFontConfiguration() {
    // The configuration fontconfig makes current here is the one Qt's font database uses.
    FcInit();
}

}  // namespace zorbu::assets
