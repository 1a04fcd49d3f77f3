// What the file readers' fuzzers share: a failed expectation stops the run as a crash.
#pragma once

#include <cstdlib>

namespace zorbu::assets::fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace zorbu::assets::fuzz
