// The start window with the real game window and the program's services, in real time.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/AppStartServices.h"
#include "assets/Assets.h"
#include "controls/TPictBtn.h"
#include "game/window/TForm1.h"
#include "notices/GuideWindow.h"
#include "notices/TForm3.h"
#include "start/TForm2.h"
#include "tests/support/Parts.h"
#include "tests/support/SmallWindowTestHost.h"

namespace zorbu::start {
namespace {

using test::part;

// Builds a template for QTemporaryDir, which replaces the trailing XXXXXX with random characters,
// so runs side by side don't collide. ZORBU_TEST_TMP overrides the system temp directory. The base
// is created first because QTemporaryDir doesn't make missing parent directories.
QString tempTemplate(const char* name) {
    const QString base = qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    return QDir(base).filePath(QString::fromUtf8(name) + QStringLiteral("-XXXXXX"));
}

// The start window wired to the real game window through the program's services, in real
// time. The program directory holds a settings file asking for difficulty 3.
class WithGameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(runtimeDir.isValid());
        // The environment belongs to the whole process, so each test points it at its own fresh
        // directory before the services and windows are built.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
        QFile ini(QDir(dir.path()).filePath(QStringLiteral("ZB3_MRK")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Setup]\nTon=1\nStf=3\n");
        ini.close();
        // The services take this object by reference, so it has to exist before them and outlive
        // them.
        scoreFile = std::make_unique<scores::ScoreFile>(
            scores::Location{dir.path().toStdString(), (dir.path() + "/konfig").toStdString()});
        services = std::make_unique<app::AppStartServices>(*scoreFile, storedSettings, model,
                                                           [this] { ++endCalls; });
        // In the program's order: the start window first, the game window after it.
        form2 = std::make_unique<TForm2>(*services);
        // The links look up form2 when they are called, not when they are set, so form2 must live
        // as long as the game window can call them.
        window::WindowLinks windowLinks;
        windowLinks.startLeft = [this] { return form2->x(); };
        windowLinks.startTimerp = [this] { form2->startTimerp(); };
        windowLinks.setSoundPicture = [this](const QImage& b) { form2->setSoundPicture(b); };
        windowLinks.slideInDone = [this] { form2->slideInDone(); };
        windowLinks.endProgram = [this] { ++endCalls; };
        form1 = std::make_unique<window::TForm1>(dir.path(), std::move(windowLinks));
        services->setWindows(form2.get(), form1.get(), nullptr, nullptr);
    }
    // The game window goes first because its links reach into form2. The services are still alive
    // here, as form2 was built on them.
    void TearDown() override {
        form1->host().endProgram();
        form1.reset();
        form2.reset();
    }

    WithGameWindow() : dir(tempTemplate("start")), runtimeDir(tempTemplate("runtime")) {}

    // Members are destroyed in reverse order: the services go before the score file, settings and
    // model they were given, and the directories are removed last.
    QTemporaryDir dir;
    QTemporaryDir runtimeDir;
    // Counts end requests from both routes, the services' callback and the game window's
    // endProgram link.
    int endCalls = 0;
    std::unique_ptr<scores::ScoreFile> scoreFile;
    scores::StoredSettings storedSettings;
    scores::ScoreModel model;
    std::unique_ptr<app::AppStartServices> services;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<window::TForm1> form1;
};

TEST_F(WithGameWindow, AnimationThenContinueThenSlideIn) {
    form2->show();
    EXPECT_EQ(form1->settings().stufe, 3);
    EXPECT_EQ(form1->settings().stufenstring, "  hoch  ");
    // qWaitFor keeps the event loop running, so the timers driving the animation can fire; 8000 ms
    // is only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return part<StartPicture>(*form2, "wei")->isVisibleTo(form2.get()); }, 8000));
    EXPECT_FALSE(form1->isVisible());

    form2->FormKeyUp(13);
    EXPECT_FALSE(form2->isEnabled());
    EXPECT_TRUE(form1->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form2->width() == 0; }, 8000));
    // The game window comes to rest at most 40 pixels right of the start window's left edge.
    EXPECT_LE(form1->x(), form2->x() + 40);
    // Together with the check above this allows a 25 pixel band: with the start window at x = 100,
    // the game window may rest from 116 to 140.
    EXPECT_GT(form1->x(), form2->x() + 40 - 25);
    EXPECT_EQ(part<StartPicture>(*form2, "Image1"), nullptr);
    EXPECT_EQ(part<StartPicture>(*form2, "ifo"), nullptr);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(WithGameWindow, SoundSwitchOfTheStartWindowTogglesTheGameAndItsPicture) {
    form2->show();
    ASSERT_TRUE(form1->settings().ton);
    // Sound starts on, so the first click must give off with "lgo" and the second on again with
    // "lso".
    for (const char* pictureName : {"lgo", "lso"}) {
        QTest::mouseClick(part<StartPicture>(*form2, "Image3"), Qt::LeftButton, {}, QPoint(20, 20));
        // The string_view makes this compare the text; two plain char pointers would compare
        // addresses.
        EXPECT_EQ(form1->settings().ton, std::string_view(pictureName) == "lso");
        EXPECT_EQ(part<StartPicture>(*form2, "Image3")->picture(), assets::picture(pictureName));
        EXPECT_EQ(part<controls::TPictBtn>(*form1, "lsp")->PictUp(), assets::picture(pictureName));
    }
    EXPECT_EQ(part<StartPicture>(*form2, "Image3")->pos(), QPoint(438, 224));
}

TEST_F(WithGameWindow, EscapeEndsThroughTheGameWindow) {
    form2->show();
    form2->FormKeyUp(27);
    // Exactly one: if both end routes fired for the same key press, the count would be 2.
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(services->isEnding());
}

TEST_F(WithGameWindow, DisplayChangeTakesTheGameWindowAway) {
    form2->show();
    form1->show();
    form2->WMDisplayChange();
    EXPECT_FALSE(form1->isVisible());
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(endCalls, 0);
}

TEST_F(WithGameWindow, ActivationClosesTheInfoNoticeOnlyWhileItShows) {
    smallwindow::test::TestHost noticeHost;
    notices::TForm3 form3(noticeHost);
    services->setWindows(form2.get(), form1.get(), &form3, nullptr);
    form2->FormActivate();
    EXPECT_EQ(noticeHost.wiederCalls, 0);  // a hidden notice resumes nothing
    form3.show();
    form2->FormActivate();
    EXPECT_FALSE(form3.isVisible());
    EXPECT_EQ(noticeHost.wiederCalls, 1);
    // form3 is local and dies before TearDown, so the services must drop their pointer to it here.
    services->setWindows(form2.get(), form1.get(), nullptr, nullptr);
}

// A failed info request: where the document is there (nothing could show it) the game's
// own guide comes up, made when it is first needed; a missing document keeps the designed
// notice.
TEST_F(WithGameWindow, FailedInfoShowsTheGuideWhereTheDocumentIsThereElseTheNotice) {
    smallwindow::test::TestHost noticeHost;
    notices::TForm3 form3(noticeHost);
    // The test owns the guide and the services get only a raw pointer from the maker.
    std::unique_ptr<notices::GuideWindow> guide;
    int made = 0;
    services->setWindows(form2.get(), form1.get(), &form3, nullptr);
    services->setGuideMaker([&] {
        ++made;
        guide = std::make_unique<notices::GuideWindow>(noticeHost);
        return guide.get();
    });
    // The missing case has to come first, because the file stays on disk once written. The
    // expected count of guides made runs 0, 1, 1: the third round reuses the one from the second.
    for (const bool documentThere : {false, true, true}) {
        SCOPED_TRACE(documentThere ? "document there" : "document missing");
        QFile pdf(form1->infPath());
        if (documentThere) {
            ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n");
            pdf.close();
        }
        services->showInfoNotice();
        EXPECT_EQ(made, documentThere ? 1 : 0) << "made on first use, once";
        EXPECT_EQ(guide && guide->isVisible(), documentThere);
        EXPECT_EQ(form3.isVisible(), !documentThere);
        // Both are closed so that the next round's visibility comes from its own request. In the
        // first round no guide exists yet.
        if (guide) guide->requestClose();
        form3.requestClose();
    }
    services->setWindows(form2.get(), form1.get(), nullptr, nullptr);
    // The maker captures locals of this test by reference, so it is removed before they go out of
    // scope.
    services->setGuideMaker({});
}

}  // namespace
}  // namespace zorbu::start
