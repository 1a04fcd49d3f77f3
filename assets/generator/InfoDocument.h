// The German guide page and the info document (PDF) made from it.
#pragma once

#include <QString>

#include "assets/catalogue/Guide.h"

namespace zorbu::assets {

// The German guide to the game as one HTML page (its style sheet inside), written once:
// the info document is printed from it, and the game shows it where no viewer can show
// the document. Its picture of the three balls is the image resource kGuidePicture.
QString guideHtml();

// Writes the German info document (a PDF of the guide) to path.
bool writeInfoDocument(const QString& path);

}  // namespace zorbu::assets
