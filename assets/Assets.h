// Runtime lookups of the game's generated resources: pictures, pointers, raw files, icon, fonts.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QImage>

#include <string_view>

// Runtime access to the game's generated resources (sounds, bitmaps, cursors, icon, fonts),
// embedded in the program as Qt resources. Every lookup ignores case.
namespace zorbu::assets {

// A named bitmap of the catalogue ("bunt", "ku0".."ku3", "kux", "zor0".."zor2", "zorbu",
// "io", "ig", "vo", "vg", "lso", "lsu", "lgo", "lgu", all 24-bit) or one of the windows'
// designed pictures (names in "assets/catalogue/Pictures.h"). Unknown names give a null image.
QImage picture(std::string_view name);

// The same picture for a screen of device pixel ratio `ratio`. Above 1 it is the picture
// drawn at twice its size (device pixel ratio 2, so it still measures its logical size;
// transparency in an alpha channel instead of the key colour, opaque pictures without one),
// which painters scale down smoothly for ratios between 1 and 2. Otherwise, and for names
// without such a drawing, it is picture(name). Only the one that is asked for is decoded.
QImage picture(std::string_view name, qreal ratio);

// The twice-size drawing "<name>@2x.png" alone (device pixel ratio 2), for pictures and
// pointers ("black", "hand", "blue", and "ei": the waiting pointer's eight frames side by
// side); null when there is none.
QImage pictureDoubleSize(std::string_view name);

// Pointer shape "black", "hand" or "blue" with its hot spot; Qt's arrow for unknown names.
// On screens of a device pixel ratio above 1 it is made from the twice-size drawing at the
// screen's pixel size. Needs a QGuiApplication.
QCursor pointer(std::string_view name);

// A pointer picture of 32 x 32 logical pixels (an image of the cursor file, or the
// twice-size drawing) as a cursor for a screen of device pixel ratio `ratio`, with its hot spot
// given in logical pixels. Pointers are drawn in the screen's own pixels, so above ratio 1 the
// picture is scaled to 32 x `ratio` pixels and the hot spot with it; at and below 1 they
// keep their designed 32 pixels.
QCursor pointerFor(const QImage& image, int hotX, int hotY, qreal ratio);

// Device pixel ratio pointers are made for: the highest of the application's screens.
qreal pointerRatio();

// Raw bytes of a resource file, e.g. "ei" (the animated waiting pointer, a RIFF "ACON"
// file), a cue name ("weg": its RIFF WAVE file), "zorbu3inf" (the info document) or
// "anleitung" (the guide as HTML, "assets/catalogue/Guide.h").
// Empty for unknown names. Where a name stands for two resources ("zorbu" is a cue and a
// bitmap), extension picks one by its file type ("wav", "bmp", "cur", "ani", "ico", "pdf", "html").
QByteArray data(std::string_view name, std::string_view extension = {});

// The program icon with its 256, 48, 32 and 16 pixel images.
QIcon programIcon();

// Registers the embedded fonts and maps "Arial" to Liberation Sans, "Courier New" to
// Liberation Mono and "Arial Rounded MT Bold" to Quicksand Bold. Call once after the
// QGuiApplication exists; later calls do nothing.
void loadFonts();

// Reads the system's font configuration (fontconfig's files and its font cache), which the
// font database otherwise reads on its first use, in loadFonts. Safe on any thread, so the
// program has it read on one of its own while it does other work; it must not run while
// the environment is being changed.
void readFontConfiguration();

}  // namespace zorbu::assets
