// Runtime lookups of the generated resources compiled into the program, and its fonts.
#include "assets/Assets.h"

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
#include <QImageReader>
#include <QPixmap>
#include <QResource>

#include <array>
#include <cstdint>

// The resources are compiled into this static library; a static library needs its
// initialiser called once, outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(zorbu_assets);
}

namespace zorbu::assets {

namespace {

void sicherstellen() {
    static const bool done = [] {
        initResources();
        return true;
    }();
    (void)done;
}

// Resource names are plain words; anything else (paths, dots) is no resource of ours.
bool gueltig(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

QString pfad(std::string_view name, const char* endung) {
    return QStringLiteral(":/zorbu/") +
           QString::fromLatin1(name.data(), static_cast<int>(name.size())).toLower() +
           QLatin1String(endung);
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
        for (QDirIterator it(QStringLiteral(":/zorbu"), QDir::Files); it.hasNext();) {
            const QResource r(it.next());
            if (r.data() == nullptr || r.size() <= 0) continue;
            const auto at = reinterpret_cast<std::uintptr_t>(r.data());
            begin = std::min(begin, at);
            end = std::max(end, at + static_cast<std::uintptr_t>(r.size()));
        }
        // Only whole pages of resource data: what shares a page with them stays.
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        begin = (begin + page - 1) & ~(page - 1);
        end &= ~(page - 1);
        return std::pair{begin, end > begin ? end - begin : 0};
    }();
    if (span.second > 0) madvise(reinterpret_cast<void*>(span.first), span.second, MADV_DONTNEED);
}

QByteArray lesen(const QString& path) {
    QFile f(path);
    QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    giveBackPages();
    return bytes;
}

bool bekanntesBild(std::string_view name) {
    return findBitmap(name) != nullptr ||
           std::any_of(pictures::kPictures.begin(), pictures::kPictures.end(),
                       [&](const auto& p) { return equalsIgnoringCase(p.name, name); });
}

}  // namespace

QImage picture(std::string_view name) {
    if (!gueltig(name) || !bekanntesBild(name)) return {};
    sicherstellen();
    QImage b(pfad(name, ".bmp"), "BMP");
    giveBackPages();
    return b;
}

QImage pictureDoubleSize(std::string_view name) {
    if (!gueltig(name)) return {};
    sicherstellen();
    QImage b(pfad(name, "@2x.png"), "PNG");
    giveBackPages();
    if (!b.isNull()) b.setDevicePixelRatio(2);
    return b;
}

QImage picture(std::string_view name, qreal schirm) {
    if (schirm > 1) {
        QImage b = pictureDoubleSize(name);
        if (!b.isNull() && bekanntesBild(name)) return b;
    }
    return picture(name);
}

QCursor pointerFor(const QImage& bild, int hotX, int hotY, qreal schirm) {
    // The window system takes a pointer's picture and hot spot in screen pixels, whatever
    // ratio the picture carries.
    const qreal f = std::max<qreal>(schirm, 1);
    const int groesse = qRound(32 * f);
    QImage b = bild;
    b.setDevicePixelRatio(1);
    if (b.width() != groesse)
        b = b.scaled(groesse, groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    b.setDevicePixelRatio(f);
    return QCursor(QPixmap::fromImage(b), qRound(hotX * f), qRound(hotY * f));
}

qreal pointerRatio() {
    return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
}

QCursor pointer(std::string_view name) {
    const CursorInfo* info = findCursor(name);
    if (!info) return QCursor(Qt::ArrowCursor);
    sicherstellen();
    const qreal schirm = pointerRatio();
    if (schirm > 1) {
        const QImage b = pictureDoubleSize(info->name);
        if (!b.isNull()) return pointerFor(b, info->hotX, info->hotY, schirm);
    }
    const QByteArray data = lesen(pfad(info->name, ".cur"));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "cur");
    const QImage image = reader.read();
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    // The hot spot lives in the file's directory entry.
    const int hotX = static_cast<quint8>(data[10]) | static_cast<quint8>(data[11]) << 8;
    const int hotY = static_cast<quint8>(data[12]) | static_cast<quint8>(data[13]) << 8;
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

QByteArray data(std::string_view name, std::string_view endung) {
    if (!gueltig(name)) return {};
    sicherstellen();
    for (const char* e : {".ani", ".wav", ".cur", ".bmp", ".ico", ".pdf", ".html"}) {
        if (!endung.empty() && !equalsIgnoringCase(endung, e + 1)) continue;
        const QString p = pfad(name, e);
        if (QFile::exists(p)) return lesen(p);
    }
    return {};
}

QIcon programIcon() {
    sicherstellen();
    QIcon icon;
    QImageReader reader(QStringLiteral(":/zorbu/mainicon.ico"));
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    giveBackPages();
    return icon;
}

void loadFonts() {
    static const bool done = [] {
        sicherstellen();
        for (const char* file :
             {"liberationsans-regular.ttf", "liberationsans-bold.ttf", "liberationsans-italic.ttf",
              "liberationsans-bolditalic.ttf", "liberationmono-regular.ttf",
              "liberationmono-bold.ttf", "quicksand-bold.ttf"}) {
            // The font database keeps what it is given: the resource's own bytes when they are
            // stored uncompressed, so the fonts cost no heap (and no second copy for each face,
            // as fonts added by file name get).
            const QResource r(QStringLiteral(":/zorbu/") + QLatin1String(file));
            if (!r.isValid()) continue;
            QFontDatabase::addApplicationFontFromData(
                r.compressionAlgorithm() == QResource::NoCompression
                    ? QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), r.size())
                    : r.uncompressedData());
        }
        giveBackPages();
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Arial Rounded MT Bold"),
                                  QStringLiteral("Quicksand"));
        return true;
    }();
    (void)done;
}

}  // namespace zorbu::assets
