#include <gtest/gtest.h>

#include <QApplication>

#include "assets/Assets.h"

// The start window's tests run on the offscreen platform with the game's embedded fonts.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zorbu::assets::schriftenLaden();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
