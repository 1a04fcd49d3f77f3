// The main() of the test programs whose windows go to a private X server.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "assets/Assets.h"
#include "tests/support/PrivateRuntimeDir.h"
#include "tests/support/Xvfb.h"

namespace zorbu::test {
// The display the test program's windows are on (empty while ctest only lists the cases).
std::string x11Display;
}  // namespace zorbu::test

// Runs a test program's cases inside one QApplication on the real X11 platform, on a
// private Xvfb of 640 x 1024 that the program starts itself, so the tests need no display
// of their own. Listing the cases needs no server.
int main(int argc, char** argv) {
    bool listOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listOnly = true;
    ::testing::InitGoogleTest(&argc, argv);
    if (listOnly) return RUN_ALL_TESTS();

    const auto runtime = zorbu::test::privateRuntimeDir();
    zorbu::test::Xvfb server(640, 1024);
    if (server.display().empty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        return 1;
    }
    zorbu::test::x11Display = server.display();
    qputenv("DISPLAY", QByteArray::fromStdString(server.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No session bus: without one, libdbus would start a bus of its own through the X
    // server (dbus-launch) the first time Qt's accessibility asks for it, and may wait on it.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    int code = 0;
    {
        QApplication app(argc, argv);
        zorbu::assets::loadFonts();
        code = RUN_ALL_TESTS();
    }
    return code;
}
