// Writes the program icon for the desktop's icon theme, in pixel sizes and as SVG.
#include "assets/generator/Icons.h"

#include "assets/generator/Art.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

namespace zorbu::assets {

namespace {

bool store(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

}  // namespace

QStringList writeIconFiles(const QString& dir, const QString& id) {
    QStringList problems;
    for (int size : kIconSizes) {
        const QString path = QString("%1/hicolor/%2x%2/apps/%3.png").arg(dir).arg(size).arg(id);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!art::icon(size).save(&buffer, "PNG") || !store(path, png)) {
            problems << "cannot write " + path;
            continue;
        }
        // Read back: the theme wants a PNG of exactly its folder's size.
        QImageReader r(path);
        if (r.format() != "png" || r.size() != QSize(size, size))
            problems << path + ": not a " + QString::number(size) + " pixel PNG";
    }

    const QString svg = dir + "/hicolor/scalable/apps/" + id + ".svg";
    QByteArray text;
    QBuffer buffer(&text);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(64, 64));
    generator.setViewBox(QRectF(0, 0, 64, 64));
    generator.setTitle("Zorbu 3");
    generator.setDescription("The program icon of Zorbu 3");
    {
        QPainter p(&generator);
        p.setRenderHint(QPainter::Antialiasing);
        art::paintIcon(p);
    }
    // The generator gives the size in millimetres; an icon is measured in pixels.
    QString svgText = QString::fromUtf8(text);
    svgText.replace(QRegularExpression(R"(width="[0-9.]+mm" height="[0-9.]+mm")"),
                    R"(width="64" height="64")");
    text = svgText.toUtf8();
    if (!text.contains(R"(<svg width="64" height="64")") || !store(svg, text))
        problems << "cannot write " + svg;
    return problems;
}

}  // namespace zorbu::assets
