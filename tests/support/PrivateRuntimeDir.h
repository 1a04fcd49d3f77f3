#pragma once

// Qt warns on stderr when XDG_RUNTIME_DIR is unset, as it is when ctest reads a test list or
// in CI. Test programs then run with a private runtime directory of their own, removed when
// the returned object goes.

#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace zorbu::test {

inline std::unique_ptr<QTemporaryDir> privateRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return nullptr;
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) return nullptr;
    qputenv("XDG_RUNTIME_DIR", dir->path().toLocal8Bit());
    return dir;
}

}  // namespace zorbu::test
