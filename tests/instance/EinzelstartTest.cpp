/*
 * Runs several copies of the single-instance check against one runtime directory and checks which
 * copy becomes first and how often it is knocked on. Later copies are made either as further
 * objects in this process or as probe processes that report their role by exit code. Knocks to a
 * first copy living here arrive through this process's event loop, so the tests wait with qWait or
 * qWaitFor, which keep that loop turning. The directory's permissions matter as well: once others
 * may read it, a copy still counts as first but does not listen.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "app/instance/Einzelstart.h"

namespace zorbu::instance {
namespace {

// Each test gets a fresh private directory of its own as the runtime directory.
class Einzelstarts : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, and each body builds its
        // paths on this directory.
        ASSERT_TRUE(ordner.isValid());
        QFile::setPermissions(ordner.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString pfad() const { return ordner.path(); }

    // Runs the probe process in `pfad()`; returns its exit code.
    int probe(const QStringList& mehr = {}) {
        QProcess p;
        p.start(QStringLiteral(ZORBU_INSTANCE_PROBE), QStringList{pfad()} + mehr);
        // The first copy answers while the probe waits: keep this process's loop running.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
            p.kill();
            // kill() only sends the signal; waiting lets the process end before its QProcess is
            // destroyed.
            p.waitForFinished();
            return -1;
        }
        // -1 (killed after ten seconds) and -2 (crashed) lie outside the range of real exit codes,
        // so neither can pass for a 0 or a 3.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    QTemporaryDir ordner{qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath()) +
                         QStringLiteral("/einzelstart-XXXXXX")};
};

TEST_F(Einzelstarts, SecondCopyAsksTheFirstToComeForward) {
    Einzelstart erste(pfad());
    int geklopft = 0;
    erste.setVorholen([&] { ++geklopft; });
    ASSERT_TRUE(erste.erster());
    EXPECT_TRUE(erste.lauscht());

    Einzelstart zweite(pfad());
    EXPECT_FALSE(zweite.erster());
    EXPECT_FALSE(zweite.lauscht());
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklopft == 1; }, 5000));

    // Each later start knocks again.
    Einzelstart dritte(pfad());
    EXPECT_FALSE(dritte.erster());
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklopft == 2; }, 5000));
}

TEST_F(Einzelstarts, TheNameIsPerUserAndPrivate) {
    Einzelstart erste(pfad());
    ASSERT_TRUE(erste.erster());
    // The trailing user id keeps the names of two users apart even in the same directory.
    EXPECT_EQ(QFileInfo(erste.socketPfad()).fileName(),
              QStringLiteral("0CB49894-20260807-QVX-3E58B9D5207C-%1").arg(::getuid()));
    EXPECT_EQ(QFileInfo(erste.socketPfad()).absolutePath(), QFileInfo(pfad()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(erste.sperrPfad()));
    const QFile::Permissions fremd =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(erste.socketPfad()).permissions() & fremd, QFile::Permissions());
}

TEST_F(Einzelstarts, AKnockBeforeTheWindowsExistIsHandedOnLater) {
    Einzelstart erste(pfad());
    ASSERT_TRUE(erste.erster());
    Einzelstart zweite(pfad());
    ASSERT_FALSE(zweite.erster());
    // Gives the first copy's loop time to take in the knock while no callback is set.
    QTest::qWait(200);
    int geklopft = 0;
    erste.setVorholen([&] { ++geklopft; });
    // Checked without waiting: setVorholen itself has to deliver the stored knock, and exactly
    // once.
    EXPECT_EQ(geklopft, 1);
}

TEST_F(Einzelstarts, AfterTheFirstCopyEndsTheNextOneIsFirst) {
    {
        Einzelstart erste(pfad());
        ASSERT_TRUE(erste.erster());
    }
    Einzelstart naechste(pfad());
    EXPECT_TRUE(naechste.erster());
    EXPECT_TRUE(naechste.lauscht());
}

TEST_F(Einzelstarts, OtherTalkOnTheSocketIsIgnored) {
    Einzelstart erste(pfad());
    int geklopft = 0;
    erste.setVorholen([&] { ++geklopft; });
    ASSERT_TRUE(erste.erster());
    // None of these counts as a knock: another word, the word without a line end, a near miss with
    // the word on the second line, and 4096 bytes without a line end.
    for (const QByteArray& text : {QByteArray("hallo\n"), QByteArray("vorholen"),
                                   QByteArray("vorholen!\nvorholen\n"), QByteArray(4096, 'x')}) {
        QLocalSocket s;
        s.connectToServer(erste.socketPfad());
        ASSERT_TRUE(s.waitForConnected(1000));
        s.write(text);
        s.waitForBytesWritten(1000);
        s.disconnectFromServer();
    }
    // A missing knock cannot be waited for, so the loop gets a fixed time to read the four texts
    // before the count is checked.
    QTest::qWait(300);
    EXPECT_EQ(geklopft, 0);
    EXPECT_TRUE(erste.lauscht());
}

TEST_F(Einzelstarts, WithoutAPrivateDirectoryTheProgramRunsAsFirstCopy) {
    // Mode 0705: read and search rights for others are enough to make the directory count as not
    // private.
    QFile::setPermissions(pfad(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther);
    Einzelstart a(pfad());
    EXPECT_TRUE(a.erster());
    EXPECT_FALSE(a.lauscht());
    EXPECT_FALSE(QFileInfo::exists(a.sperrPfad()));
    Einzelstart ohne(pfad() + QStringLiteral("/fehlt"));
    EXPECT_TRUE(ohne.erster());
}

TEST_F(Einzelstarts, TwoProcesses) {
    QProcess erste;
    erste.start(QStringLiteral(ZORBU_INSTANCE_PROBE), {pfad(), QStringLiteral("halten")});
    // Blocking is fine here because this first copy answers from its own process and loop.
    ASSERT_TRUE(erste.waitForReadyRead(5000));
    EXPECT_EQ(erste.readLine().trimmed(), QByteArray("bereit"));

    EXPECT_EQ(probe(), 3);  // the later copy ends at once
    // The process may already have ended while probe() ran the loop, and waitForFinished returns
    // false for one that is no longer running.
    ASSERT_TRUE(erste.state() == QProcess::NotRunning || erste.waitForFinished(5000));
    EXPECT_EQ(erste.readAll().trimmed(), QByteArray("vorgeholt"));
    EXPECT_EQ(erste.exitCode(), 0);

    EXPECT_EQ(probe(), 0);  // nobody runs any more
}

TEST_F(Einzelstarts, ALockLeftByACopyThatDiedIsTakenOver) {
    // This mode leaves through _exit, which skips destructors and so keeps the lock file; the 0
    // shows that the probe had been first.
    EXPECT_EQ(probe({QStringLiteral("absturz")}), 0);
    Einzelstart nach(pfad());
    ASSERT_TRUE(QFileInfo::exists(nach.sperrPfad()));  // left behind
    EXPECT_TRUE(nach.erster());
    EXPECT_TRUE(nach.lauscht());
}

TEST_F(Einzelstarts, ASecondProcessReachesTheFirstInThisOne) {
    Einzelstart erste(pfad());
    int geklopft = 0;
    erste.setVorholen([&] { ++geklopft; });
    ASSERT_TRUE(erste.erster());
    EXPECT_EQ(probe(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklopft == 1; }, 5000));
}

TEST(FensterVorholen, HiddenWindowsStayHidden) {
    QWidget verborgen;
    fensterVorholen(verborgen);
    EXPECT_FALSE(verborgen.isVisible());
    QWidget offen;
    offen.show();
    // A minimized window still counts as visible in Qt, which sets it apart from the never shown
    // one above.
    offen.showMinimized();
    fensterVorholen(offen);
    EXPECT_TRUE(offen.isVisible());
    EXPECT_FALSE(offen.isMinimized());
}

}  // namespace
}  // namespace zorbu::instance
