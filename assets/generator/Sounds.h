// The synthesised sound cues.
#pragma once

#include "assets/catalogue/Catalogue.h"

#include <vector>

namespace zorbu::assets::sounds {

// Number of sample frames that give the cue exactly its catalogued length (in ms, rounded).
int frames(const CueInfo& cue);

// The synthesised cue: interleaved samples in -1..1, frames(cue) frames of cue.channels.
// Peaks stay below full scale and both ends fade, so nothing clips or clicks.
std::vector<float> synthesise(const CueInfo& cue);

}  // namespace zorbu::assets::sounds
