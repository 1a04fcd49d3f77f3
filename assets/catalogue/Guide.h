// The names by which the guide pages, their picture and the info documents are looked up.
#pragma once

#include <string_view>

// The guide to the game, made by the asset generator as one HTML page in German and one in
// English: printed into the info documents, and shown by the game itself where no viewer
// can show those.
namespace zorbu::assets {

// The resources, for data(kGuide, "html") and data(kGuideEnglish, "html").
inline constexpr std::string_view kGuide = "anleitung";
inline constexpr std::string_view kGuideEnglish = "guide";
// The info documents beside the program or in its data folder: the German one, as
// designed, and the English one.
inline constexpr std::string_view kInfoDocument = "Zorbu3INF.pdf";
inline constexpr std::string_view kInfoDocumentEnglish = "Zorbu3INF-en.pdf";
// The address its picture of the three balls (the program icon) is asked for by.
inline constexpr char kGuidePicture[] = "bild://kugeln";

}  // namespace zorbu::assets
