// The catalogue of the game's named resources: cues, bitmaps and pointer shapes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "assets/catalogue/Pictures.h"

// The fixed catalogue of the game's named resources: the sound cues, the bitmaps looked
// up by name and the pointer shapes. Names, formats, sizes and lengths are binding (the
// game's layout and timing rest on them); the content is made by the asset generator.
// Plain C++, so the game core and its simulated platform can use the cue lengths.
namespace zorbu::assets {

struct CueInfo {
    std::string_view name;  // lower case, as the code asks for it
    int channels;           // 1 mono, 2 stereo
    int sampleRate;         // Hz
    int bitsPerSample;      // 8 or 16
    int lengthMs;           // playing time
};

struct BitmapInfo {
    std::string_view name;  // lower case
    int width;
    int height;
};

struct CursorInfo {
    std::string_view name;  // lower case
    int id;                 // pointer shape number used by the window layouts
    int width;
    int height;
    int bitsPerPixel;
    int hotX;
    int hotY;
};

inline constexpr std::array<CueInfo, 18> kCues{{
    {"a6", 1, 11025, 8, 248},
    {"abbr", 1, 16000, 16, 497},
    {"aus", 1, 11025, 16, 46},
    {"beg", 1, 11025, 16, 434},
    {"click", 1, 22000, 16, 40},
    {"error", 1, 11025, 16, 416},
    {"frg", 1, 16000, 16, 228},
    {"kg3", 1, 11025, 16, 39},
    {"neu", 1, 22050, 16, 372},
    {"print", 1, 22050, 16, 504},
    {"schr", 1, 11025, 16, 984},
    {"start", 1, 48000, 16, 216},
    {"taste", 1, 11025, 16, 56},
    {"weg", 1, 11025, 16, 60},
    {"wi", 1, 22050, 16, 718},
    {"zorbu", 1, 11025, 16, 147},
    {"zsch", 1, 8000, 16, 83},
    {"zschl", 2, 22050, 16, 898},
}};

// 24-bit uncompressed bitmaps, looked up by name.
inline constexpr std::array<BitmapInfo, 18> kBitmaps{{
    {"bunt", 300, 533},
    {"ku0", 31, 31},
    {"ku1", 31, 31},
    {"ku2", 31, 31},
    {"ku3", 31, 31},
    {"kux", 31, 31},
    {"zor0", 50, 84},
    {"zor1", 50, 84},
    {"zor2", 50, 84},
    {"zorbu", 50, 84},
    {"io", 40, 40},
    {"ig", 40, 40},
    {"vo", 40, 40},
    {"vg", 40, 40},
    {"lso", 40, 40},
    {"lsu", 40, 40},
    {"lgo", 40, 40},
    {"lgu", 40, 40},
}};

inline constexpr std::array<CursorInfo, 3> kCursors{{
    {"black", 98, 32, 32, 32, 0, 7},
    {"hand", 99, 32, 32, 8, 11, 1},
    {"blue", 100, 32, 32, 32, 0, 7},
}};

// The animated waiting pointer, stored as raw data "ei": a RIFF "ACON" file.
inline constexpr int kAnimatedCursorId = 101;
inline constexpr std::string_view kAnimatedCursorName = "ei";
inline constexpr int kAnimatedCursorBytes = 34420;
inline constexpr int kAnimatedCursorFrames = 8;
inline constexpr int kAnimatedCursorJiffies = 10;  // 1/60 s per step
inline constexpr int kAnimatedCursorHotX = 15;
inline constexpr int kAnimatedCursorHotY = 16;

// Case-insensitive lookups; nullptr when the name is not in the catalogue.
const CueInfo* findCue(std::string_view name);
const BitmapInfo* findBitmap(std::string_view name);
const CursorInfo* findCursor(std::string_view name);
const pictures::PictureInfo* findPicture(std::string_view name);

// True when a and b are equal ignoring ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zorbu::assets
