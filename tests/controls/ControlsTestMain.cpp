// Runs the control tests inside one QApplication on the offscreen platform.

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

#include "tests/support/PrivateRuntimeDir.h"

int main(int argc, char** argv) {
    // Also when ctest reads the test list without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto runtime = zorbu::test::privateRuntimeDir();
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
