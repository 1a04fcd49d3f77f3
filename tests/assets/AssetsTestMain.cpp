#include <QGuiApplication>

#include <gtest/gtest.h>

#include "tests/support/PrivateRuntimeDir.h"

// Runs on the offscreen platform, also when the test list is read without the test
// environment.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = zorbu::test::privateRuntimeDir();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
