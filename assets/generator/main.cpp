// Writes every resource of the game into one directory, checks each written file against
// the catalogue, and lists them in a Qt resource file for the build to embed.
//
//   zorbu_assetgen <out-dir> [font-or-licence-file ...]
//   zorbu_assetgen --sheet <out-dir> <contact-sheet.png>
//   zorbu_assetgen --lengths <out-dir>
//   zorbu_assetgen --icons <out-dir> <application-id>

#include "assets/catalogue/Catalogue.h"
#include "assets/catalogue/Pictures.h"
#include "assets/generator/Art.h"
#include "assets/generator/Bytes.h"
#include "assets/generator/Check.h"
#include "assets/generator/Formats.h"
#include "assets/generator/Icons.h"
#include "assets/generator/InfoDocument.h"
#include "assets/generator/Sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <string>

using namespace zorbu::assets;

namespace {

// Number of problems reported so far. A failure doesn't stop the run: each one is printed and
// counted, and main and generate turn a non-zero count into exit status 1 at the end, so one run
// lists everything that went wrong.
int errorCount = 0;

void report(const QString& text) {
    std::fprintf(stderr, "zorbu_assetgen: %s\n", qPrintable(text));
    ++errorCount;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so after a failure an older
// file at path is still whole. The order of the tests matters: commit runs only once every byte
// has been accepted.
bool writeFile(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        report("cannot write " + path);
        return false;
    }
    return true;
}

// An unreadable file gives the same empty array as an empty one, so a caller that cares has to
// look at the content, as generate does with the PDF signature.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the length from the view, so the characters need no terminating zero.
QString name(std::string_view n) {
    return QString::fromLatin1(n.data(), static_cast<int>(n.size()));
}

// File names relative to the output directory, in the order written; generate turns them into the
// entries of the Qt resource file. Only store adds to the list, so a file written another way
// stays out of the resource.
QStringList resourceFiles;

// The name is recorded only after a successful write, so the resource file never lists one that
// failed here; writeFile has already reported the failure.
void store(const QString& dir, const QString& file, const QByteArray& data) {
    if (writeFile(dir + "/" + file, data)) resourceFiles << file;
}

// Every picture and pointer once more at twice its size, for screens of high density:
// "<name>@2x.png", transparency in the alpha channel. The waiting pointer's eight frames
// lie side by side in one strip.
void storeDoubleSize(const QString& dir) {
    using formats::png;
    auto storePicture = [&](std::string_view n) {
        store(dir, name(n) + "@2x.png", png(art::pictureDoubleSize(n)));
    };
    for (const BitmapInfo& b : kBitmaps)
        storePicture(b.name);
    for (const pictures::PictureInfo& b : pictures::kPictures)
        storePicture(b.name);
    for (const CursorInfo& c : kCursors)
        store(dir, name(c.name) + "@2x.png",
              png(art::pointer(c.name, 2).convertToFormat(QImage::Format_ARGB32)));
    // Each frame fills a cell of 64 pixels, so frame i starts at 64 * i: eight frames make a strip
    // 512 wide, the last one starting at 448.
    const std::vector<QImage> frames = art::hourglass(2);
    QImage strip(64 * static_cast<int>(frames.size()), 64, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    // Source mode copies the frame's pixels with their alpha as they are, instead of blending them
    // with what the strip holds.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < frames.size(); ++i)
        p.drawImage(64 * static_cast<int>(i), 0, frames[i]);
    // Ends painting before the strip is encoded; the painter would otherwise stay active on it
    // until the function returns.
    p.end();
    store(dir, name(kAnimatedCursorName) + "@2x.png", png(strip));
}

// The order matters: fonts come first so that whatever is drawn later can use them, the resource
// file is built once every store call has run, and the check comes last because it reads the
// finished directory. The result is 0 only if nothing was reported on the way.
int generate(const QString& dir, const QStringList& extras) {
    QDir().mkpath(dir);
    for (const QString& font : extras) {
        // Drops the folder and lowers the case, so "fonts/Some-Bold.TTF" is stored as
        // "some-bold.ttf" and the suffix tests below need only the lower-case form. Extras must
        // differ in more than folder or case, since they all land in one directory.
        const QString target = QFileInfo(font).fileName().toLower();
        store(dir, target, readFile(font));
        // Loads the copy just written rather than the source, so a copy that can't be used as a
        // font is noticed here. addApplicationFont returns -1 on failure.
        if (target.endsWith(".ttf") && QFontDatabase::addApplicationFont(dir + "/" + target) < 0)
            report("cannot load font " + font);
    }

    for (const CueInfo& cue : kCues) {
        const QString file = name(cue.name) + ".wav";
        store(dir, file,
              formats::wave(sounds::synthesise(cue), cue.channels, cue.sampleRate,
                            cue.bitsPerSample));
    }
    for (const BitmapInfo& b : kBitmaps) {
        const QString file = name(b.name) + ".bmp";
        store(dir, file, formats::bmp24(art::picture(b.name)));
    }
    for (const pictures::PictureInfo& b : pictures::kPictures) {
        const QString file = name(b.name) + ".bmp";
        const QImage image = art::picture(b.name);
        // The catalogue's palette flag picks the file format for each picture; the bitmaps in the
        // loop before have no such choice and take the 24-bit form.
        store(dir, file, b.palette ? formats::bmp8(image) : formats::bmp24(image));
    }
    for (const CursorInfo& c : kCursors) {
        const QString file = name(c.name) + ".cur";
        store(dir, file, formats::cursor(art::pointer(c.name), c.bitsPerPixel, c.hotX, c.hotY));
    }
    const QString ani = name(kAnimatedCursorName) + ".ani";
    store(dir, ani,
          formats::animatedCursor(art::hourglass(), kAnimatedCursorHotX, kAnimatedCursorHotY,
                                  kAnimatedCursorJiffies));

    storeDoubleSize(dir);

    std::vector<QImage> sizes;
    for (int s : {256, 48, 32, 16})
        sizes.push_back(art::icon(s));
    store(dir, "mainicon.ico", formats::icon(sizes));

    for (const auto& [file, language] : {std::pair{kInfoDocument, GuideLanguage::german},
                                         std::pair{kInfoDocumentEnglish, GuideLanguage::english}}) {
        // The document is written straight to its path and not through store, so under this name
        // it is not listed in the resource file.
        const QString pdf = dir + "/" + name(file);
        writeInfoDocument(pdf, language);
        // Success is judged by the file itself: a missing, empty or unreadable one fails the
        // signature test just as one with other content does.
        if (!readFile(pdf).startsWith("%PDF-")) report(name(file) + " was not written");
    }
    // The resource keeps the lower-case name; the file beside the program keeps its own.
    store(dir, "zorbu3inf.pdf", readFile(dir + "/" + name(kInfoDocument)));
    store(dir, name(kGuide) + ".html", guideHtml(GuideLanguage::german).toUtf8());
    store(dir, name(kGuideEnglish) + ".html", guideHtml(GuideLanguage::english).toUtf8());

    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/zorbu\">\n";
    // Fonts stay uncompressed: the program hands their bytes to the font database where they
    // lie, without a copy. So do the pictures: the windows read some forty of them as they
    // are made, and unpacking them took longer than reading them.
    for (const QString& file : resourceFiles) {
        const bool stored = file.endsWith(".ttf") || file.endsWith(".bmp");
        qrc += (stored ? "    <file compression-algorithm=\"none\">" : "    <file>") +
               file.toUtf8() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    // Written with writeFile so that the resource file doesn't list itself. Its entries are bare
    // names, which Qt resolves relative to the resource file, so it has to lie in the same
    // directory as the files.
    writeFile(dir + "/zorbu_assets.qrc", qrc);

    // Everything read back and compared with the catalogue; any difference fails the build.
    for (const QString& f : check::directory(dir))
        report(f);
    return errorCount == 0 ? 0 : 1;
}

// Reads the stored file back rather than drawing it anew, so the previews show what was really
// written. A file that can't be loaded gives a null image.
QImage bitmapFile(const QString& dir, std::string_view n) {
    return QImage(dir + "/" + name(n) + ".bmp");
}

// Draws a picture leaving out the pixels of its transparent colour (bottom-left pixel, or
// top-left for the picture buttons).
void transparent(QPainter& p, int x, int y, const QImage& img, bool keyTopLeft = false) {
    // The conversion provides an alpha channel, without which writing 0 would paint black instead
    // of clearing the pixel.
    QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = argb.pixel(0, keyTopLeft ? 0 : argb.height() - 1);
    // Every pixel that equals the key exactly is cleared, also inside the picture; a shade even
    // one step away stays opaque.
    for (int j = 0; j < argb.height(); ++j)
        for (int i = 0; i < argb.width(); ++i)
            if (argb.pixel(i, j) == key) argb.setPixel(i, j, 0);
    p.drawImage(x, y, argb);
}
void transparent(QPainter& p, pictures::Spot at, const QImage& img) {
    transparent(p, at.x, at.y, img);
}

// Composes the start window from the stored bitmaps. Later pictures cover earlier ones wherever
// they overlap, so the order of the calls is the stacking order.
QImage startPreview(const QString& dir) {
    QImage img(500, 501, QImage::Format_RGB32);
    img.fill(qRgb(236, 238, 242));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath oval;
    oval.addEllipse(QRectF(0, 0, 500, 501));
    // The clip holds for everything drawn after it, so the corners outside the oval keep the fill
    // colour.
    p.setClipPath(oval);
    p.drawImage(0, 0, bitmapFile(dir, pictures::kStartBackground));
    transparent(p, pictures::kStartAusSpot, bitmapFile(dir, pictures::kStartAus));
    transparent(p, pictures::kStartMinSpot, bitmapFile(dir, pictures::kStartMin));
    transparent(p, pictures::kEmitterSpot, bitmapFile(dir, pictures::kLyingEmitter));
    transparent(p, pictures::kTitleBallSpot, bitmapFile(dir, pictures::kTitleYellow));
    transparent(p, pictures::kDifficultySpots[2], bitmapFile(dir, pictures::kGreen3));
    transparent(p, pictures::kDifficultySpots[1], bitmapFile(dir, pictures::kGreen2));
    transparent(p, pictures::kDifficultySpots[0], bitmapFile(dir, pictures::kPink1));
    transparent(p, pictures::kStartInfoSpot, bitmapFile(dir, pictures::kStartInfo));
    transparent(p, pictures::kGlowSpot, bitmapFile(dir, pictures::kGlow));
    transparent(p, pictures::kWeiterSpot, bitmapFile(dir, pictures::kWeiter));
    transparent(p, 438, 224, bitmapFile(dir, "lso"), true);
    QFont f("Quicksand");
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(32);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text is set against the right edge of a box 318 - 31 = 287 wide, so it ends near x = 60
    // + 287 = 347.
    p.drawText(QRect(60, 159, 318 - 31, 40), Qt::AlignRight | Qt::AlignVCenter, "Zorbu 3");
    QFont g("Liberation Sans");
    g.setBold(true);
    g.setItalic(true);
    g.setPixelSize(23);
    p.setFont(g);
    p.drawText(QRect(93, 323, 154, 26), Qt::AlignRight, "Schwierigkeit ");
    return img;
}

// Composes the game window: a title bar 56 high, and below it the background stretched to the
// remaining 904 of the 960 rows.
QImage gamePreview(const QString& dir) {
    QImage img(420, 960, QImage::Format_RGB32);
    QPainter p(&img);
    p.drawImage(QRect(0, 56, 420, 904), bitmapFile(dir, "bunt"));
    p.fillRect(0, 0, 420, 56, QColor(0, 0, 128));
    QFont f("Liberation Sans");
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(24);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 420, 56), Qt::AlignVCenter, "    ZORBU 3");
    // Five buttons at a pitch of 43, which puts them at x = 198, 241, 284, 327 and 370.
    int x = 198;
    for (std::string_view b : {std::string_view("io"), std::string_view("vo"),
                               std::string_view("lso"), pictures::kMinUp, pictures::kAusUp}) {
        transparent(p, x, 10, bitmapFile(dir, b), true);
        x += 43;
    }
    p.drawImage(70, 140, bitmapFile(dir, pictures::kBrett));
    // Fills the nine by nine board at a pitch of 31. One step right adds 5 and one step down adds
    // 7, neither a multiple of 3, so neighbours in a row or column get different pictures: row 0
    // begins 0, 2, 1. The cell at row 4, column 3 shows "ku3" instead.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col)
            transparent(p, 70 + 31 * col, 140 + 31 * row,
                        bitmapFile(dir, row == 4 && col == 3
                                            ? std::string("ku3")
                                            : "ku" + std::to_string((row * 7 + col * 5) % 3)));
    for (int k = 0; k < 3; ++k)
        transparent(p, 92 + 93 * k, 765, bitmapFile(dir, k == 1 ? "zor2" : "zorbu"));
    // Stacks strips from the board's lower edge, 140 + 9 * 31 = 419, down to the middle of the
    // three pictures, whose left edge is 185. The last of the twelve strips starts at 760 and so
    // runs over the top of that picture, which is drawn before it.
    for (int yy = 140 + 9 * 31; yy < 765; yy += 31)
        p.drawImage(QRect(185 + 23, yy, 5, 31), bitmapFile(dir, "str2"));
    return img;
}

QImage noticePreview(const QString& dir) {
    QImage img(332, 170, QImage::Format_RGB32);
    img.fill(qRgb(214, 227, 252));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the rectangle's edge, which is also the image's edge, so only the
    // inner half of its 10 pixels shows.
    p.setPen(QPen(QColor(0, 0, 128), 10));
    p.drawRect(QRect(0, 0, 332, 170));
    transparent(p, 29, 72, bitmapFile(dir, pictures::kWarning));
    transparent(p, 272, 72, bitmapFile(dir, pictures::kClose));
    QFont f("Liberation Sans");
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(23);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(83, 72, 166, 78), Qt::AlignCenter | Qt::TextWordWrap,
               "Die INFO-Datei wurde nicht gefunden!");
    return img;
}

// Everything the generator made, on one sheet: pictures at 1:1 (large ones scaled down),
// cursors, icon sizes and each cue's waveform.
int contactSheet(const QString& dir, const QString& out) {
    const int W = 1600;
    // The height is a generous working area that has to hold everything placed; the last step cuts
    // the sheet to the height used.
    QImage sheet(W, 9000, QImage::Format_RGB32);
    sheet.fill(qRgb(236, 238, 242));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f("Liberation Sans");
    f.setPixelSize(12);
    p.setFont(f);
    // The next free position and the height of the tallest item in the current row. The lambdas
    // below all share these, and the waveform loop moves them by hand.
    int x = 16, y = 16, row = 0;
    // Places an image with its label beneath, left to right, and wraps when it would pass the
    // right margin at 1584. At least 70 pixels are reserved so that short labels don't run
    // together: a 32-pixel image still moves x on by 70 + 14 = 84.
    auto place = [&](const QImage& img, const QString& label, int scale = 1) {
        const int w = std::max(img.width() * scale, 70), h = img.height() * scale + 18;
        if (x + w > W - 16) {
            x = 16;
            y += row + 14;
            row = 0;
        }
        // A neutral ground shows the picture's own edges.
        p.fillRect(x, y, img.width() * scale, img.height() * scale, QColor(200, 200, 205));
        p.drawImage(QRect(x, y, img.width() * scale, img.height() * scale), img);
        p.setPen(Qt::black);
        p.drawText(x, y + h - 4, label);
        x += w + 14;
        row = std::max(row, h);
    };
    auto newRow = [&]() {
        x = 16;
        y += row + 24;
        row = 0;
    };
    // Moves only y, so newRow has to close the row before it. The plain font is put back for the
    // labels; place sets its own pen.
    auto heading = [&](const QString& text) {
        QFont bold = f;
        bold.setBold(true);
        bold.setPixelSize(16);
        p.setFont(bold);
        p.setPen(QColor(0, 0, 128));
        p.drawText(16, y + 14, text);
        p.setFont(f);
        y += 26;
    };
    // Each picture with its twice-size drawing beside it, pixel for pixel.
    auto withDoubleSize = [&](std::string_view n) {
        place(QImage(dir + "/" + name(n) + ".bmp"), name(n));
        place(QImage(dir + "/" + name(n) + "@2x.png"), name(n) + " @2x");
    };
    heading("Bitmaps looked up by name (as stored; the key colour shows), each with its @2x");
    for (const BitmapInfo& b : kBitmaps)
        withDoubleSize(b.name);
    newRow();
    heading("Designed window pictures, each with its @2x (alpha on a grey ground)");
    for (const pictures::PictureInfo& b : pictures::kPictures)
        withDoubleSize(b.name);
    newRow();
    heading(
        "Pointers (x2: the 32-pixel file doubled; @2x: drawn at 64), the waiting pointer's "
        "frames, program icon");
    for (const CursorInfo& c : kCursors) {
        QImageReader r(dir + "/" + name(c.name) + ".cur");
        place(r.read(), name(c.name) + " x2", 2);
        place(QImage(dir + "/" + name(c.name) + "@2x.png"), name(c.name) + " @2x");
    }
    for (const QImage& frame : art::hourglass())
        place(frame, "ei x2", 2);
    place(QImage(dir + "/" + name(kAnimatedCursorName) + "@2x.png"), "ei @2x");
    QImageReader icons(dir + "/mainicon.ico");
    for (int i = 0; i < icons.imageCount(); ++i) {
        icons.jumpToImage(i);
        place(icons.read(), "icon");
    }
    newRow();
    heading("Sound cues (one pixel per millisecond)");
    for (const CueInfo& cue : kCues) {
        const QByteArray d = readFile(dir + "/" + name(cue.name) + ".wav");
        const int bytes = cue.bitsPerSample / 8, frameBytes = bytes * cue.channels;
        // Relies on the plain 44-byte WAV header, where the size of the sample data stands at
        // offset 40. With 16-bit stereo a frame is 4 bytes, so 44100 bytes are 11025 frames.
        const int frames = static_cast<int>(le32(d, 40)) / frameBytes;
        const int w = std::max(60, cue.lengthMs), h = 50;
        if (x + w > W - 16) newRow();
        p.fillRect(x, y, w, h, QColor(20, 24, 40));
        p.setPen(QColor(120, 220, 140));
        for (int px = 0; px < w; ++px) {
            double lo = 0, hi = 0;
            // Integer division makes the columns' ranges meet without gap or overlap: 2205 frames
            // over 100 columns give frames 0 to 21 to the first and 22 to 43 to the second. Since
            // lo and hi start at 0, each line touches the centre and silence shows as a flat
            // trace.
            for (int i = px * frames / w; i < (px + 1) * frames / w; ++i) {
                const int at = 44 + i * frameBytes;
                // WAV stores 8-bit samples unsigned around 128 and 16-bit samples signed. Only the
                // first channel of a frame is read.
                const double s = bytes == 1 ? (static_cast<quint8>(d[at]) - 128) / 128.0
                                            : static_cast<qint16>(le16(d, at)) / 32768.0;
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
            p.drawLine(x + px, y + h / 2 - static_cast<int>(hi * h / 2), x + px,
                       y + h / 2 - static_cast<int>(lo * h / 2));
        }
        p.setPen(Qt::black);
        p.drawText(x, y + h + 14, QString("%1 %2 ms").arg(name(cue.name)).arg(cue.lengthMs));
        x += w + 14;
        row = std::max(row, h + 18);
    }
    newRow();
    heading("In place, drawn transparent as the windows draw them");
    const QImage start = startPreview(dir);
    const QImage game = gamePreview(dir);
    const QImage notice = noticePreview(dir);
    place(start, "start window");
    place(game, "game window");
    place(notice, "info notice");
    newRow();
    p.end();
    // The painter has ended by now, so the copy holds the finished drawing. QImage::save picks the
    // format from the suffix of out.
    return sheet.copy(0, 0, W, y + 8).save(out) ? 0 : 1;
}

}  // namespace

// Prints each cue's format and its length as measured from the written file.
int printLengths(const QString& dir) {
    for (const CueInfo& cue : kCues) {
        const QByteArray d = readFile(dir + "/" + name(cue.name) + ".wav");
        // Data size over byte rate (offset 28) gives the length whatever the channels and depth:
        // 44100 bytes at 88200 a second are 500 ms.
        const double ms = le32(d, 40) * 1000.0 / le32(d, 28);
        // The %s stops at a zero byte and knows nothing of the view's length, so the catalogued
        // names have to be zero-terminated.
        std::printf("%-6s %d ch %5u Hz %2d bit %8.3f ms (catalogue %d ms)\n", cue.name.data(),
                    le16(d, 22), le32(d, 24), le16(d, 34), ms, cue.lengthMs);
    }
    return 0;
}

int main(int argc, char** argv) {
    // Qt warns when XDG_RUNTIME_DIR is unset, as on a build machine; a private one stands in.
    QTemporaryDir runtimeDir;
    // Has to happen before the application object is made, since Qt reads the variable while
    // starting up. The directory is declared before app and therefore outlives it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == "--sheet") {
        // The previews' text needs the fonts that an earlier generating run stored in this
        // directory; this mode only reads from there.
        for (const QString& ttf : QDir(args[1]).entryList({"*.ttf"}))
            QFontDatabase::addApplicationFont(args[1] + "/" + ttf);
        return contactSheet(args[1], args[2]);
    }
    if (args.size() == 2 && args[0] == "--lengths") return printLengths(args[1]);
    if (args.size() == 3 && args[0] == "--icons") {
        for (const QString& f : writeIconFiles(args[1], args[2]))
            report(f);
        return errorCount == 0 ? 0 : 1;
    }
    // Status 2 sets a wrong call apart from 1, which means the work itself failed.
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: zorbu_assetgen <out-dir> [extra files...] | --sheet <dir> <png> | "
                     "--lengths <dir> | --icons <dir> <id>\n");
        return 2;
    }
    return generate(args[0], args.mid(1));
}
