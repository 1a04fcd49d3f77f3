// The user's private folder for files kept while the program runs.
#pragma once

#include <QString>

namespace zorbu::platform {

// The folder for the single-instance socket and other run-time files, private to this
// user (isPrivateDir): $XDG_RUNTIME_DIR when it is private, else $TMPDIR/runtime-<user>
// (/tmp without TMPDIR), made 0700 when missing and taken only when private; empty when
// neither is. That is Qt's own rule for its runtime location, but Qt is never asked, so a
// start without a login session ($XDG_RUNTIME_DIR unset, or another user's after su)
// prints no warning.
QString runtimeDir();

// Points XDG_RUNTIME_DIR at runtimeDir() where it names no private folder of this user,
// for the whole run. Called before the application object is made: Qt looks up its
// runtime location as it starts and warns when the variable is unset or unusable, and so
// would PulseAudio under SDL and the programs the game starts.
void settleRuntimeDir();

}  // namespace zorbu::platform
