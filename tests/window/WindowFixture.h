// A game window over an empty program directory for the window tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/window/TForm1.h"

namespace zorbu::window {

// A game window over an empty program directory (no info document), with every link to
// the other windows recorded.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(runtimeDir.isValid());
        // Each test gets its own runtime directory (0700), so tests running side by side do
        // not share the pointer file.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
        WindowLinks windowLinks;
        windowLinks.startLeft = [this] { return startLeft; };
        windowLinks.startTimerp = [this] { ++timerp; };
        windowLinks.setSoundPicture = [this](const QImage& b) { soundPicture = b; };
        windowLinks.slideInDone = [this] { ++slidIn; };
        windowLinks.liste = [this](const std::string& t) { listTitles.push_back(t); };
        windowLinks.showInfoNotice = [this] { ++notices; };
        windowLinks.endProgram = [this] { ++ends; };
        w = makeWindow(dir.path(), std::move(windowLinks));
    }

    // The window under test; a fixture may make one that records what it is asked to do.
    virtual std::unique_ptr<TForm1> makeWindow(const QString& programDir, WindowLinks windowLinks) {
        return std::make_unique<TForm1>(programDir, std::move(windowLinks));
    }

    void TearDown() override {
        if (w) w->host().endProgram();  // no timer or wait of this window outlives the test
        w.reset();
    }

    // Processes events until pred holds or ms have passed; true when it held.
    static bool waitUntil(const std::function<bool()>& pred, int ms) {
        QElapsedTimer t;
        t.start();
        while (!pred()) {
            if (t.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    static QString tempTemplate(const char* name) {
        const QString base = qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath());
        QDir().mkpath(base);
        return QDir(base).filePath(QString::fromUtf8(name) + QStringLiteral("-XXXXXX"));
    }

    QTemporaryDir dir{tempTemplate("window")};  // the program directory
    QTemporaryDir runtimeDir{tempTemplate("runtime")};
    int startLeft = 150;
    int timerp = 0;
    int slidIn = 0;
    int notices = 0;
    int ends = 0;
    QImage soundPicture;
    std::vector<std::string> listTitles;
    std::unique_ptr<TForm1> w;
};

}  // namespace zorbu::window
