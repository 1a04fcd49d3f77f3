// The guide page in German and English and the info documents (PDF) made from it.
#pragma once

#include <QString>

#include "assets/catalogue/Guide.h"

namespace zorbu::assets {

enum class GuideLanguage { german, english };

// The guide to the game as one HTML page (its style sheet inside), written once per
// language: the info document is printed from it, and the game shows it where no viewer
// can show the document. Its picture of the three balls is the image resource kGuidePicture.
QString guideHtml(GuideLanguage language);

// Writes the info document (a PDF of the guide) in that language to path.
bool writeInfoDocument(const QString& path, GuideLanguage language);

}  // namespace zorbu::assets
