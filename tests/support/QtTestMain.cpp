// The main() of the widget test programs.
#include <gtest/gtest.h>

#include <QApplication>
#include "assets/Assets.h"
#include "tests/support/PrivateRuntimeDir.h"

// Runs a test program's cases inside one QApplication on the offscreen platform, with the
// game's embedded fonts. ctest lists the cases by running the program without the test
// environment, so the platform, a private runtime directory instead of Qt's fallback in
// the shared temporary directory, and the absent session bus are chosen here.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // No session bus: without one, libdbus would start a bus of its own through the X
    // server (dbus-launch) the first time Qt's accessibility asks for it, and may wait on it.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const auto runtime = zorbu::test::privateRuntimeDir();
    QApplication app(argc, argv);
    zorbu::assets::loadFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
