// The single-instance rule across copies, environments and leftovers of a crash.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/instance/SingleInstance.h"
#include "tests/support/OrdinaryUser.h"

namespace zorbu::instance {
namespace {

// A connection to the socket at `path`, as any program could make one; -1 when that fails.
int call(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path)) return -1;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Says `text` on the socket at `path` and hangs up; false when that fails.
bool say(const QString& path, const QByteArray& text) {
    const int fd = call(path);
    if (fd < 0) return false;
    const bool said = ::write(fd, text.constData(), std::size_t(text.size())) == text.size();
    ::close(fd);
    return said;
}

// Each test gets a fresh private directory of its own as the runtime directory.
class SingleInstances : public ::testing::Test {
protected:
    void SetUp() override {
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
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    QTemporaryDir ordner{qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath()) +
                         QStringLiteral("/singleInstance-XXXXXX")};
};

TEST_F(SingleInstances, SecondCopyAsksTheFirstToComeForward) {
    SingleInstance erste(pfad());
    int geklopft = 0;
    erste.setBringToFront([&] { ++geklopft; });
    ASSERT_TRUE(erste.isFirst());
    EXPECT_TRUE(erste.isListening());

    SingleInstance zweite(pfad());
    EXPECT_FALSE(zweite.isFirst());
    EXPECT_FALSE(zweite.isListening());
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklopft == 1; }, 5000));

    // Each later start knocks again.
    SingleInstance dritte(pfad());
    EXPECT_FALSE(dritte.isFirst());
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklopft == 2; }, 5000));
}

TEST_F(SingleInstances, TheNameIsPerUserAndPrivate) {
    SingleInstance erste(pfad());
    ASSERT_TRUE(erste.isFirst());
    EXPECT_EQ(QFileInfo(erste.socketPath()).fileName(),
              QStringLiteral("0CB49894-20260807-QVX-3E58B9D5207C-%1").arg(::getuid()));
    EXPECT_EQ(QFileInfo(erste.socketPath()).absolutePath(), QFileInfo(pfad()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(erste.lockPath()));
    const QFile::Permissions fremd =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(erste.socketPath()).permissions() & fremd, QFile::Permissions());
}

TEST_F(SingleInstances, AKnockBeforeTheWindowsExistIsHandedOnLater) {
    SingleInstance erste(pfad());
    ASSERT_TRUE(erste.isFirst());
    SingleInstance zweite(pfad());
    ASSERT_FALSE(zweite.isFirst());
    ASSERT_TRUE(QTest::qWaitFor([&] { return erste.knockOpen(); }, 5000));
    int geklopft = 0;
    erste.setBringToFront([&] { ++geklopft; });
    EXPECT_EQ(geklopft, 1);
}

TEST_F(SingleInstances, AfterTheFirstCopyEndsTheNextOneIsFirst) {
    {
        SingleInstance erste(pfad());
        ASSERT_TRUE(erste.isFirst());
    }
    SingleInstance naechste(pfad());
    EXPECT_TRUE(naechste.isFirst());
    EXPECT_TRUE(naechste.isListening());
}

TEST_F(SingleInstances, OtherTalkOnTheSocketIsIgnored) {
    SingleInstance erste(pfad());
    int geklopft = 0;
    erste.setBringToFront([&] { ++geklopft; });
    ASSERT_TRUE(erste.isFirst());
    // A caller that says nothing and stays on the line holds up nobody.
    const int schweigt = call(erste.socketPath());
    ASSERT_GE(schweigt, 0);
    for (const QByteArray& text : {QByteArray("hallo\n"), QByteArray("vorholen"),
                                   QByteArray("vorholen!\nvorholen\n"), QByteArray(4096, 'x')}) {
        ASSERT_TRUE(say(erste.socketPath(), text));
    }
    // A real knock after them: once it is through, the others have been read too.
    SingleInstance zweite(pfad());
    ASSERT_FALSE(zweite.isFirst());
    ASSERT_TRUE(QTest::qWaitFor([&] { return geklopft > 0; }, 5000));
    EXPECT_EQ(geklopft, 1);
    EXPECT_TRUE(erste.isListening());
    ::close(schweigt);
}

TEST_F(SingleInstances, OutOfDescriptorsTheFirstCopySleepsAndTakesTheKnockLater) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' check of each member call opens a pipe, which fails here like the call.
    GTEST_SKIP() << "needs a build without sanitizers: their runtime uses descriptors too";
#endif
    SingleInstance first(pfad());
    int knocks = 0;
    first.setBringToFront([&] { ++knocks; });
    ASSERT_TRUE(first.isFirst());
    const QByteArray name = QFile::encodeName(first.socketPath());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    const int caller = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(caller, 0);

    // Every descriptor number below the limit in use: accepting the call fails with EMFILE.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit exhausted = saved;
    exhausted.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
    const bool knocked =
        ::connect(caller, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::write(caller, "vorholen\n", 9) == 9;

    // The waiting call must not wake the loop again and again while no descriptor is free.
    int wakeUps = 0;
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, &loop,
                     [&] { ++wakeUps; });
    QTimer::singleShot(3 * kAcceptRetryMs / 2, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ::close(caller);  // only now: its number would have been free for the call
    ASSERT_TRUE(knocked);
    EXPECT_LT(wakeUps, 20);
    EXPECT_EQ(knocks, 0);

    // With descriptors free again the knock is taken.
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks == 1; }, 5000));
    EXPECT_TRUE(first.isListening());
}

TEST_F(SingleInstances, WithoutAPrivateDirectoryTheProgramRunsAsFirstCopy) {
    QFile::setPermissions(pfad(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadOther | QFile::ExeOther);
    SingleInstance a(pfad());
    EXPECT_TRUE(a.isFirst());
    EXPECT_FALSE(a.isListening());
    EXPECT_FALSE(QFileInfo::exists(a.lockPath()));
    SingleInstance ohne(pfad() + QStringLiteral("/fehlt"));
    EXPECT_TRUE(ohne.isFirst());
}

TEST_F(SingleInstances, TwoProcesses) {
    QProcess erste;
    erste.start(QStringLiteral(ZORBU_INSTANCE_PROBE), {pfad(), QStringLiteral("halten")});
    ASSERT_TRUE(erste.waitForReadyRead(5000));
    EXPECT_EQ(erste.readLine().trimmed(), QByteArray("bereit"));

    EXPECT_EQ(probe(), 3);  // the later copy ends at once
    ASSERT_TRUE(erste.state() == QProcess::NotRunning || erste.waitForFinished(5000));
    EXPECT_EQ(erste.readAll().trimmed(), QByteArray("vorgeholt"));
    EXPECT_EQ(erste.exitCode(), 0);

    EXPECT_EQ(probe(), 0);  // nobody runs any more
}

TEST_F(SingleInstances, ALockLeftByACopyThatDiedIsTakenOver) {
    EXPECT_EQ(probe({QStringLiteral("absturz")}), 0);
    SingleInstance nach(pfad());
    ASSERT_TRUE(QFileInfo::exists(nach.lockPath()));  // left behind
    EXPECT_TRUE(nach.isFirst());
    EXPECT_TRUE(nach.isListening());
}

TEST_F(SingleInstances, ASecondProcessReachesTheFirstInThisOne) {
    SingleInstance erste(pfad());
    int geklopft = 0;
    erste.setBringToFront([&] { ++geklopft; });
    ASSERT_TRUE(erste.isFirst());
    EXPECT_EQ(probe(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return geklopft == 1; }, 5000));
}

// Without a private runtime directory the lock lies beside the settings file, in a folder
// others may write to as well.
TEST_F(SingleInstances, TheLockBesideTheSettingsFile) {
    const QString laufzeit = pfad() + QStringLiteral("/offen");  // not private: not used
    ASSERT_TRUE(QDir().mkdir(laufzeit));
    QFile::setPermissions(laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
    const QString programm = pfad() + QStringLiteral("/programm");
    ASSERT_TRUE(QDir().mkdir(programm));
    const SingleInstance::Fallback ersatz = [&] {
        return std::optional<std::filesystem::path>(programm.toStdString());
    };

    // Held, it keeps a second copy out; that one cannot knock there, and says so.
    {
        SingleInstance erste(laufzeit, ersatz);
        ASSERT_TRUE(erste.isFirst());
        EXPECT_EQ(QFileInfo(erste.lockPath()).absolutePath(), programm);
        EXPECT_FALSE(erste.isListening());
        SingleInstance zweite(laufzeit, ersatz);
        EXPECT_FALSE(zweite.isFirst());
    }
    EXPECT_EQ(QDir(programm).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList())
        << "the lock goes with the copy";

    // Left by a copy that was killed: taken over.
    EXPECT_EQ(probe({QStringLiteral("absturz"), programm}), 0);
    SingleInstance nach(laufzeit, ersatz);
    EXPECT_TRUE(nach.isFirst());
    EXPECT_EQ(QFileInfo(nach.lockPath()).absolutePath(), programm);
}

// A lock held on another host (a home folder shared over the network) cannot be checked
// from here: the later copy ends and names the lock file and the host.
TEST_F(SingleInstances, ALockHeldOnAnotherHostIsNamed) {
    const QString settingsDir = pfad() + QStringLiteral("/settingsDir");
    ASSERT_TRUE(QDir().mkdir(settingsDir));
    const QString lock =
        settingsDir + QStringLiteral("/%1-%2.lock").arg(QLatin1String(kName)).arg(::getuid());
    const QByteArray contents("4242\ninstance_probe\nother-host.example\n");
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QProcess p;
    p.start(QStringLiteral(ZORBU_INSTANCE_PROBE), {pfad(), QString(), settingsDir});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 3);
    const QString message = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_TRUE(message.contains(QStringLiteral("other-host.example"))) << message.toStdString();
    EXPECT_TRUE(message.contains(lock)) << message.toStdString();
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), contents) << "the lock stays for the user to judge";
}

// Something else under the lock's name in that folder is neither read nor replaced.
TEST_F(SingleInstances, AForeignThingInPlaceOfTheLockIsLeftAlone) {
    const QString programm = pfad() + QStringLiteral("/programm");
    ASSERT_TRUE(QDir().mkdir(programm));
    const QString fremd = pfad() + QStringLiteral("/fremd");
    {
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a lock\n");
    }
    SingleInstance probe(pfad() + QStringLiteral("/fehlt"), [&] {
        return std::optional<std::filesystem::path>(programm.toStdString());
    });
    const QString sperre = programm + QLatin1Char('/') + QFileInfo(probe.lockPath()).fileName();
    ASSERT_TRUE(QFile::link(fremd, sperre));
    EXPECT_TRUE(probe.isFirst()) << "no lock to be had: the program runs";
    EXPECT_TRUE(QFileInfo(sperre).isSymLink());
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a lock\n"));
}

// Something else under the socket's name, a file or a link to another program's socket, is
// neither removed nor followed: the first copy runs without taking calls, a later one ends
// without calling there.
TEST_F(SingleInstances, AForeignThingInPlaceOfTheSocketIsLeftAlone) {
    const QString anderes = pfad() + QStringLiteral("/anderes");
    const int fremd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, QFile::encodeName(anderes).constData());
    ASSERT_EQ(::bind(fremd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fremd, 8), 0);
    const struct {
        const char* was;
        std::function<bool(const QString& name)> anlegen;
    } faelle[] = {
        {"a file",
         [](const QString& name) {
             QFile f(name);
             return f.open(QIODevice::WriteOnly) && f.write("fremd\n") == 6;
         }},
        {"a link to a socket", [&](const QString& name) { return QFile::link(anderes, name); }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        SingleInstance erste(pfad());
        const QString name = erste.socketPath();
        ASSERT_TRUE(fall.anlegen(name));
        const QFileInfo vorher(name);
        ASSERT_TRUE(erste.isFirst());
        EXPECT_FALSE(erste.isListening());
        SingleInstance zweite(pfad());
        EXPECT_FALSE(zweite.isFirst());
        const QFileInfo nachher(name);
        EXPECT_TRUE(nachher.exists());
        EXPECT_EQ(nachher.isSymLink(), vorher.isSymLink());
        EXPECT_EQ(nachher.size(), vorher.size());
        EXPECT_LT(::accept(fremd, nullptr, nullptr), 0) << "nobody called the other socket";
        QFile::remove(name);
    }
    ::close(fremd);
}

// Fifty copies started at once leave exactly one game in each of these environments; where
// the lock lies in a private folder, the later copies also reach the first one. Each copy
// runs the program's own rule: the user's runtime directory as Qt finds it, else the lock
// beside the settings file of a program in `programm`.
TEST_F(SingleInstances, FiftyStartsLeaveOneGameInEveryEnvironment) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    const QString benutzer = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    const auto privat = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto offen = privat | QFile::ReadOther | QFile::ExeOther;
    const auto nurLesen = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    struct Umgebung {
        const char* was;
        // Sets up `wurzel` (with its folders programm, tmp, konfig) and the variables.
        std::function<void(const QString& wurzel, QProcessEnvironment& env)> anlegen;
        bool vorholen;  // the later copies reach the first one (those of its kind)
        // Changes the variables of every second copy: two kinds of start at once.
        std::function<void(const QString& wurzel, QProcessEnvironment& env)> everySecond = {};
    };
    auto makeDir = [](const QString& p, QFile::Permissions rechte) {
        QDir().mkpath(p);
        QFile::setPermissions(p, rechte);
    };
    const Umgebung umgebungen[] = {
        {"private runtime directory",
         [&](const QString& w, QProcessEnvironment& env) {
             makeDir(w + "/lauf", privat);
             env.insert("XDG_RUNTIME_DIR", w + "/lauf");
         },
         true},
        {"relative XDG_RUNTIME_DIR",
         [&](const QString&, QProcessEnvironment& env) { env.insert("XDG_RUNTIME_DIR", "lauf"); },
         false},
        {"no XDG_RUNTIME_DIR, temporary folder not writable",
         [&](const QString& w, QProcessEnvironment&) {
             QFile::setPermissions(w + "/tmp", nurLesen);
         },
         false},
        {"runtime-USER in the temporary folder belongs to someone else",
         [&](const QString& w, QProcessEnvironment&) {
             const QString fremd = w + "/tmp/runtime-" + benutzer;
             if (::geteuid() == 0) {
                 makeDir(fremd, privat);
                 ASSERT_EQ(::chown(QFile::encodeName(fremd).constData(), 65534, 65534), 0);
             } else {
                 ASSERT_TRUE(QFile::link(QStringLiteral("/"), fremd));  // root's
             }
         },
         false},
        {"runtime directory of someone else, temporary folder not writable",
         [&](const QString& w, QProcessEnvironment& env) {
             env.insert("XDG_RUNTIME_DIR", "/");
             QFile::setPermissions(w + "/tmp", nurLesen);
         },
         false},
        {"no runtime directory, program folder read-only: the configuration folder",
         [&](const QString& w, QProcessEnvironment& env) {
             env.insert("XDG_RUNTIME_DIR", "lauf");
             QFile::setPermissions(w + "/tmp", nurLesen);
             QFile::setPermissions(w + "/programm", nurLesen);
         },
         true},
        {"half with a private runtime directory, half without (Qt makes one in TMPDIR)",
         [&](const QString& w, QProcessEnvironment&) { makeDir(w + "/lauf", privat); }, true,
         [&](const QString& w, QProcessEnvironment& env) {
             env.insert("XDG_RUNTIME_DIR", w + "/lauf");
         }},
    };
    constexpr int kStarts = 50;
    // A socket path must fit into 108 bytes; the build folder may lie deep, so the folders
    // go into a short one where that can be had.
    QTemporaryDir kurz(QDir::tempPath() + QStringLiteral("/zb-XXXXXX"));
    const QString basis = kurz.isValid() ? kurz.path() : pfad();
    int nummer = 0;
    for (const Umgebung& u : umgebungen) {
        SCOPED_TRACE(u.was);
        const QString wurzel = basis + QStringLiteral("/u%1").arg(++nummer);
        // Where the path is too long for a socket, the later copies still end.
        const bool socketPasst =
            QFile::encodeName(wurzel + "/konfig/zorbu3/" + QLatin1String(kName) + "-4294967295")
                .size() < 108;
        makeDir(wurzel + "/programm", offen);
        makeDir(wurzel + "/tmp", offen);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", wurzel + "/tmp");
        env.insert("XDG_CONFIG_HOME", wurzel + "/konfig");
        env.insert("QT_LOGGING_RULES", "*.warning=false");
        u.anlegen(wurzel, env);

        std::vector<std::unique_ptr<QProcess>> kopien;
        for (int i = 0; i < kStarts; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment own = env;
            if (u.everySecond && i % 2 == 1) u.everySecond(wurzel, own);
            p->setProcessEnvironment(own);
            p->setWorkingDirectory(wurzel);
            p->start(QStringLiteral(ZORBU_INSTANCE_PROBE),
                     {QString(), QStringLiteral("bleiben"), wurzel + "/programm"});
            kopien.push_back(std::move(p));
        }
        // Each copy decides: it ends as a later one, or says it is the first and stays.
        std::vector<QByteArray> ausgaben(kopien.size());
        auto erste = [&] {
            std::vector<std::size_t> liste;
            for (std::size_t i = 0; i < kopien.size(); ++i) {
                ausgaben[i] += kopien[i]->readAllStandardOutput();
                if (ausgaben[i].startsWith("erster\n")) liste.push_back(i);
            }
            return liste;
        };
        auto entschieden = [&] {
            const auto liste = erste();
            for (std::size_t i = 0; i < kopien.size(); ++i) {
                if (kopien[i]->state() != QProcess::NotRunning &&
                    std::find(liste.begin(), liste.end(), i) == liste.end())
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(entschieden, 60000));
        const auto spiele = erste();
        ASSERT_EQ(spiele.size(), 1u) << "exactly one game runs";
        QProcess* spiel = kopien[spiele.front()].get();
        QByteArray& ausgabe = ausgaben[spiele.front()];
        const auto spaeter = std::count_if(kopien.begin(), kopien.end(), [&](const auto& p) {
            return p->state() == QProcess::NotRunning && p->exitStatus() == QProcess::NormalExit &&
                   p->exitCode() == 3;
        });
        EXPECT_EQ(spaeter, kStarts - 1) << "every other copy ended as a later one";
        if (u.vorholen && socketPasst) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    ausgabe += spiel->readAllStandardOutput();
                    return ausgabe.contains("vorgeholt\n");
                },
                10000));
        } else {
            ausgabe += spiel->readAllStandardOutput();
            EXPECT_FALSE(ausgabe.contains("vorgeholt")) << ausgabe.constData();
        }
        spiel->closeWriteChannel();
        EXPECT_TRUE(spiel->waitForFinished(10000));
        EXPECT_EQ(spiel->exitCode(), 0);
        EXPECT_EQ(QDir(wurzel + "/programm")
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList())
            << "no lock left behind";
        QFile::setPermissions(wurzel + "/tmp", privat);
        QFile::setPermissions(wurzel + "/programm", privat);
        QDir(wurzel).removeRecursively();
    }
}

TEST(FensterVorholen, HiddenWindowsStayHidden) {
    QWidget verborgen;
    bringWindowToFront(verborgen);
    EXPECT_FALSE(verborgen.isVisible());
    QWidget offen;
    offen.show();
    offen.showMinimized();
    bringWindowToFront(offen);
    EXPECT_TRUE(offen.isVisible());
    EXPECT_FALSE(offen.isMinimized());
}

}  // namespace
}  // namespace zorbu::instance
