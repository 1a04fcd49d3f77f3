// The names by which the guide page and its picture are looked up.
#pragma once

#include <string_view>

// The German guide to the game, made by the asset generator as one HTML page: printed into
// the info document, and shown by the game itself where no viewer can show that.
namespace zorbu::assets {

// Its resource, for data(kGuide, "html").
inline constexpr std::string_view kGuide = "anleitung";
// The address its picture of the three balls (the program icon) is asked for by.
inline constexpr char kGuidePicture[] = "bild://kugeln";

}  // namespace zorbu::assets
