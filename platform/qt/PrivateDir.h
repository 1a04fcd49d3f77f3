// Whether a directory is private to this user, for files kept at run time.
#pragma once

#include <QString>

namespace zorbu::platform {

// True when `dir` is an absolute path to a real directory (not a link to one) that belongs
// to this user and that nobody else may read, write or enter. Files the game keeps at run
// time (the single-instance socket, the animated pointer) go only into such a directory, so
// no other user can plant a link under their names or answer in the game's place.
bool isPrivateDir(const QString& dir);

}  // namespace zorbu::platform
