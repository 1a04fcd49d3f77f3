// Writers for the file formats of the game's resources.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

// Writers for the classic file formats the game's resources come in. Each returns the
// complete file.
namespace zorbu::assets::formats {

// RIFF WAVE, uncompressed PCM. Samples are interleaved, in the range -1..1; 8-bit output
// is unsigned, 16-bit signed little endian.
QByteArray wave(const std::vector<float>& samples, int channels, int rate, int bits);

// Uncompressed bottom-up BMP: 24-bit from any image, or 8-bit with the image's colour table
// from a Format_Indexed8 image.
QByteArray bmp24(const QImage& image);
QByteArray bmp8(const QImage& image);

// A PNG file of the image as it is (with its alpha channel when it has one).
QByteArray png(const QImage& image);

// One image of an icon or cursor file: the DIB (header, pixels, AND mask) as stored in
// .ico/.cur files. bits is 32 (ARGB) or 8 (palette built from the image; fully transparent
// pixels go to the mask).
QByteArray iconDib(const QImage& image, int bits);

// A .cur file with one image and its hot spot.
QByteArray cursor(const QImage& image, int bits, int hotX, int hotY);

// A .ico file with each image as a 32-bit DIB (also those of 256 pixels).
QByteArray icon(const std::vector<QImage>& images);

// A RIFF "ACON" animated cursor: an "anih" header and a "fram" list of .cur frames, each
// shown for jiffies/60 s.
QByteArray animatedCursor(const std::vector<QImage>& frames, int hotX, int hotY, int jiffies);

}  // namespace zorbu::assets::formats
