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
// designed pictures (names in "assets/Pictures.h"). Unknown names give a null image.
QImage bild(std::string_view name);

// Pointer shape "black", "hand" or "blue" with its hot spot; Qt's arrow for unknown names.
// Needs a QGuiApplication.
QCursor zeiger(std::string_view name);

// Raw bytes of a resource file, e.g. "ei" (the animated waiting pointer, a RIFF "ACON"
// file), a cue name ("weg": its RIFF WAVE file) or "zorbu3inf" (the info document).
// Empty for unknown names. Where a name stands for two resources ("zorbu" is a cue and a
// bitmap), endung picks one by its file type ("wav", "bmp", "cur", "ani", "ico", "pdf").
QByteArray daten(std::string_view name, std::string_view endung = {});

// The program icon with its 256, 48, 32 and 16 pixel images.
QIcon programmSymbol();

// Registers the embedded fonts and maps "Arial" to Liberation Sans, "Courier New" to
// Liberation Mono and "Arial Rounded MT Bold" to Quicksand Bold. Call once after the
// QGuiApplication exists; later calls do nothing.
void schriftenLaden();

}  // namespace zorbu::assets
