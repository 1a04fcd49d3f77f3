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
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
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
        ASSERT_TRUE(dir.isValid());
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString dirPath() const { return dir.path(); }

    // Runs the probe process in `dirPath()`; returns its exit code.
    int probe(const QStringList& extraArgs = {}) {
        QProcess p;
        p.start(QStringLiteral(ZORBU_INSTANCE_PROBE), QStringList{dirPath()} + extraArgs);
        // The first copy answers while the probe waits: keep this process's loop running.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 10000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    QTemporaryDir dir{qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath()) +
                      QStringLiteral("/singleInstance-XXXXXX")};
};

TEST_F(SingleInstances, SecondCopyAsksTheFirstToComeForward) {
    SingleInstance first(dirPath());
    int knocks = 0;
    first.setBringToFront([&] { ++knocks; });
    ASSERT_TRUE(first.isFirst());
    EXPECT_TRUE(first.isListening());

    SingleInstance second(dirPath());
    EXPECT_FALSE(second.isFirst());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks == 1; }, 5000));

    // Each later start knocks again.
    SingleInstance third(dirPath());
    EXPECT_FALSE(third.isFirst());
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks == 2; }, 5000));
}

TEST_F(SingleInstances, TheNameIsPerUserAndPrivate) {
    SingleInstance first(dirPath());
    ASSERT_TRUE(first.isFirst());
    EXPECT_EQ(QFileInfo(first.socketPath()).fileName(),
              QStringLiteral("0CB49894-20260807-QVX-3E58B9D5207C-%1").arg(::getuid()));
    EXPECT_EQ(QFileInfo(first.socketPath()).absolutePath(),
              QFileInfo(dirPath()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(first.lockPath()));
    const QFile::Permissions othersRights =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFileInfo(first.socketPath()).permissions() & othersRights, QFile::Permissions());
}

TEST_F(SingleInstances, AKnockBeforeTheWindowsExistIsHandedOnLater) {
    SingleInstance first(dirPath());
    ASSERT_TRUE(first.isFirst());
    SingleInstance second(dirPath());
    ASSERT_FALSE(second.isFirst());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.knockOpen(); }, 5000));
    int knocks = 0;
    first.setBringToFront([&] { ++knocks; });
    EXPECT_EQ(knocks, 1);
}

TEST_F(SingleInstances, AfterTheFirstCopyEndsTheNextOneIsFirst) {
    {
        SingleInstance first(dirPath());
        ASSERT_TRUE(first.isFirst());
    }
    SingleInstance next(dirPath());
    EXPECT_TRUE(next.isFirst());
    EXPECT_TRUE(next.isListening());
}

TEST_F(SingleInstances, OtherTalkOnTheSocketIsIgnored) {
    SingleInstance first(dirPath());
    int knocks = 0;
    first.setBringToFront([&] { ++knocks; });
    ASSERT_TRUE(first.isFirst());
    // A caller that says nothing and stays on the line holds up nobody.
    const int silentCaller = call(first.socketPath());
    ASSERT_GE(silentCaller, 0);
    for (const QByteArray& text : {QByteArray("hallo\n"), QByteArray("vorholen"),
                                   QByteArray("vorholen!\nvorholen\n"), QByteArray(4096, 'x')}) {
        ASSERT_TRUE(say(first.socketPath(), text));
    }
    // A real knock after them: once it is through, the others have been read too.
    SingleInstance second(dirPath());
    ASSERT_FALSE(second.isFirst());
    ASSERT_TRUE(QTest::qWaitFor([&] { return knocks > 0; }, 5000));
    EXPECT_EQ(knocks, 1);
    EXPECT_TRUE(first.isListening());
    ::close(silentCaller);
}

int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n - 1;  // the iterator's own
}

// Whether the other end has hung up the call `fd`.
bool hungUp(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&p, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

// Callers that stay on the line and say nothing get a few calls for a second each; a real
// knock behind them still gets through.
TEST_F(SingleInstances, SilentCallersGetAFewCallsForASecondEach) {
    SingleInstance first(dirPath());
    int knocks = 0;
    first.setBringToFront([&] { ++knocks; });
    ASSERT_TRUE(first.isFirst());
    const int before = openDescriptors();
    std::vector<int> callers;
    for (int i = 0; i < 20; ++i) {
        callers.push_back(call(first.socketPath()));
        ASSERT_GE(callers.back(), 0);
    }
    QTest::qWait(kKnockTimeoutMs / 2);
    // Ours, and the first copy's side of at most kMaxCalls of them.
    EXPECT_LE(openDescriptors(), before + 20 + int(kMaxCalls));
    EXPECT_GT(openDescriptors(), before + 20);
    EXPECT_FALSE(hungUp(callers.front()));
    EXPECT_FALSE(hungUp(callers[kMaxCalls]));
    // A second later the first ones are closed and the next ones taken.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hungUp(callers.front()); }, kKnockTimeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hungUp(callers[kMaxCalls - 1]); }, 200));
    EXPECT_FALSE(hungUp(callers[kMaxCalls]));
    EXPECT_LE(openDescriptors(), before + 20 + int(kMaxCalls));

    ASSERT_TRUE(say(first.socketPath(), "vorholen\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks == 1; }, 4 * kKnockTimeoutMs));
    for (int fd : callers)
        ::close(fd);

    // Stopped, the copy holds no call and no socket; the lock stays.
    const int caller = call(first.socketPath());
    ASSERT_GE(caller, 0);
    QTest::qWait(50);
    first.stopListening();
    EXPECT_TRUE(hungUp(caller));
    ::close(caller);
    EXPECT_FALSE(first.isListening());
    EXPECT_FALSE(QFileInfo::exists(first.socketPath()));
    EXPECT_TRUE(QFileInfo::exists(first.lockPath()));
    EXPECT_TRUE(first.holdsLock());
}

TEST_F(SingleInstances, OutOfDescriptorsTheFirstCopySleepsAndTakesTheKnockLater) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' check of each member call opens a pipe, which fails here like the call.
    GTEST_SKIP() << "needs a build without sanitizers: their runtime uses descriptors too";
#endif
    SingleInstance first(dirPath());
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
    QFile::setPermissions(dirPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ReadOther | QFile::ExeOther);
    SingleInstance a(dirPath());
    EXPECT_TRUE(a.isFirst());
    EXPECT_FALSE(a.isListening());
    EXPECT_FALSE(QFileInfo::exists(a.lockPath()));
    SingleInstance missing(dirPath() + QStringLiteral("/fehlt"));
    EXPECT_TRUE(missing.isFirst());
}

TEST_F(SingleInstances, TwoProcesses) {
    QProcess first;
    first.start(QStringLiteral(ZORBU_INSTANCE_PROBE), {dirPath(), QStringLiteral("halten")});
    ASSERT_TRUE(first.waitForReadyRead(5000));
    EXPECT_EQ(first.readLine().trimmed(), QByteArray("bereit"));

    EXPECT_EQ(probe(), 3);  // the later copy ends at once
    ASSERT_TRUE(first.state() == QProcess::NotRunning || first.waitForFinished(5000));
    EXPECT_EQ(first.readAll().trimmed(), QByteArray("vorgeholt"));
    EXPECT_EQ(first.exitCode(), 0);

    EXPECT_EQ(probe(), 0);  // nobody runs any more
}

TEST_F(SingleInstances, ALockLeftByACopyThatDiedIsTakenOver) {
    EXPECT_EQ(probe({QStringLiteral("absturz")}), 0);
    SingleInstance later(dirPath());
    ASSERT_TRUE(QFileInfo::exists(later.lockPath()));  // left behind
    EXPECT_TRUE(later.isFirst());
    EXPECT_TRUE(later.isListening());
}

TEST_F(SingleInstances, ASecondProcessReachesTheFirstInThisOne) {
    SingleInstance first(dirPath());
    int knocks = 0;
    first.setBringToFront([&] { ++knocks; });
    ASSERT_TRUE(first.isFirst());
    EXPECT_EQ(probe(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return knocks == 1; }, 5000));
}

// Without a private runtime directory the lock lies beside the settings file, in a folder
// others may write to as well.
TEST_F(SingleInstances, TheLockBesideTheSettingsFile) {
    const QString runtimeDir = dirPath() + QStringLiteral("/offen");  // not private: not used
    ASSERT_TRUE(QDir().mkdir(runtimeDir));
    QFile::setPermissions(runtimeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QString programDir = dirPath() + QStringLiteral("/programm");
    ASSERT_TRUE(QDir().mkdir(programDir));
    const SingleInstance::Fallback fallback = [&] {
        return std::optional<std::filesystem::path>(programDir.toStdString());
    };

    // Held, it keeps a second copy out; that one cannot knock there, and says so.
    {
        SingleInstance first(runtimeDir, fallback);
        ASSERT_TRUE(first.isFirst());
        EXPECT_EQ(QFileInfo(first.lockPath()).absolutePath(), programDir);
        // It names the process and its host: for this user alone.
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(first.lockPath()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_FALSE(first.isListening());
        SingleInstance second(runtimeDir, fallback);
        EXPECT_FALSE(second.isFirst());
    }
    EXPECT_EQ(QDir(programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList())
        << "the lock goes with the copy";

    // Left by a copy that was killed: taken over.
    EXPECT_EQ(probe({QStringLiteral("absturz"), programDir}), 0);
    SingleInstance later(runtimeDir, fallback);
    EXPECT_TRUE(later.isFirst());
    EXPECT_EQ(QFileInfo(later.lockPath()).absolutePath(), programDir);
}

// A lock held on another host (a home folder shared over the network) cannot be checked
// from here: the later copy ends and names the lock file and the host.
TEST_F(SingleInstances, ALockHeldOnAnotherHostIsNamed) {
    const QString settingsDir = dirPath() + QStringLiteral("/settingsDir");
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
    p.start(QStringLiteral(ZORBU_INSTANCE_PROBE), {dirPath(), QString(), settingsDir});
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
    const QString programDir = dirPath() + QStringLiteral("/programm");
    ASSERT_TRUE(QDir().mkdir(programDir));
    const QString foreignFile = dirPath() + QStringLiteral("/fremd");
    {
        QFile f(foreignFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a lock\n");
    }
    SingleInstance probe(dirPath() + QStringLiteral("/fehlt"), [&] {
        return std::optional<std::filesystem::path>(programDir.toStdString());
    });
    const QString lockLink = programDir + QLatin1Char('/') + QFileInfo(probe.lockPath()).fileName();
    ASSERT_TRUE(QFile::link(foreignFile, lockLink));
    EXPECT_TRUE(probe.isFirst()) << "no lock to be had: the program runs";
    EXPECT_TRUE(QFileInfo(lockLink).isSymLink());
    QFile f(foreignFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a lock\n"));
}

// Something else under the socket's name, a file or a link to another program's socket, is
// neither removed nor followed: the first copy runs without taking calls, a later one ends
// without calling there.
TEST_F(SingleInstances, AForeignThingInPlaceOfTheSocketIsLeftAlone) {
    const QString otherSocketPath = dirPath() + QStringLiteral("/anderes");
    const int foreignSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, QFile::encodeName(otherSocketPath).constData());
    ASSERT_EQ(::bind(foreignSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address),
              0);
    ASSERT_EQ(::listen(foreignSocket, 8), 0);
    const struct {
        const char* what;
        std::function<bool(const QString& name)> make;
    } cases[] = {
        {"a file",
         [](const QString& name) {
             QFile f(name);
             return f.open(QIODevice::WriteOnly) && f.write("fremd\n") == 6;
         }},
        {"a link to a socket",
         [&](const QString& name) { return QFile::link(otherSocketPath, name); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SingleInstance first(dirPath());
        const QString name = first.socketPath();
        ASSERT_TRUE(c.make(name));
        const QFileInfo before(name);
        ASSERT_TRUE(first.isFirst());
        EXPECT_FALSE(first.isListening());
        SingleInstance second(dirPath());
        EXPECT_FALSE(second.isFirst());
        const QFileInfo after(name);
        EXPECT_TRUE(after.exists());
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_LT(::accept(foreignSocket, nullptr, nullptr), 0) << "nobody called the other socket";
        QFile::remove(name);
    }
    ::close(foreignSocket);
}

// Fifty copies started at once leave exactly one game in each of these environments; where
// the lock lies in a private folder, the later copies also reach the first one. Each copy
// runs the program's own rule: the user's runtime directory as Qt finds it, else the lock
// beside the settings file of a program in `programm`.
TEST_F(SingleInstances, FiftyStartsLeaveOneGameInEveryEnvironment) {
    if (zorbu::test::rerunWithoutRootFileRights()) return;
    const QString userName = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    const auto privateRights = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto openRights = privateRights | QFile::ReadOther | QFile::ExeOther;
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    struct Environment {
        const char* what;
        // Sets up `root` (with its folders programm, tmp, konfig) and the variables.
        std::function<void(const QString& root, QProcessEnvironment& env)> make;
        bool reachesFirst;  // the later copies reach the first one (those of its kind)
        // Changes the variables of every second copy: two kinds of start at once.
        std::function<void(const QString& root, QProcessEnvironment& env)> everySecond = {};
    };
    auto makeDir = [](const QString& p, QFile::Permissions rights) {
        QDir().mkpath(p);
        QFile::setPermissions(p, rights);
    };
    const Environment environments[] = {
        {"private runtime directory",
         [&](const QString& w, QProcessEnvironment& env) {
             makeDir(w + "/lauf", privateRights);
             env.insert("XDG_RUNTIME_DIR", w + "/lauf");
         },
         true},
        // Not a valid runtime directory: the same private one in TMPDIR as without any.
        {"relative XDG_RUNTIME_DIR",
         [&](const QString&, QProcessEnvironment& env) { env.insert("XDG_RUNTIME_DIR", "lauf"); },
         true},
        {"no XDG_RUNTIME_DIR, temporary folder not writable",
         [&](const QString& w, QProcessEnvironment&) {
             QFile::setPermissions(w + "/tmp", readOnly);
         },
         false},
        {"runtime-USER in the temporary folder belongs to someone else",
         [&](const QString& w, QProcessEnvironment&) {
             const QString othersRuntime = w + "/tmp/runtime-" + userName;
             if (::geteuid() == 0) {
                 makeDir(othersRuntime, privateRights);
                 ASSERT_EQ(::chown(QFile::encodeName(othersRuntime).constData(), 65534, 65534), 0);
             } else {
                 ASSERT_TRUE(QFile::link(QStringLiteral("/"), othersRuntime));  // root's
             }
         },
         false},
        {"runtime directory of someone else, temporary folder not writable",
         [&](const QString& w, QProcessEnvironment& env) {
             env.insert("XDG_RUNTIME_DIR", "/");
             QFile::setPermissions(w + "/tmp", readOnly);
         },
         false},
        {"no runtime directory, program folder read-only: the configuration folder",
         [&](const QString& w, QProcessEnvironment& env) {
             env.insert("XDG_RUNTIME_DIR", "lauf");
             QFile::setPermissions(w + "/tmp", readOnly);
             QFile::setPermissions(w + "/programm", readOnly);
         },
         true},
        {"half with a private runtime directory, half without (Qt makes one in TMPDIR)",
         [&](const QString& w, QProcessEnvironment&) { makeDir(w + "/lauf", privateRights); }, true,
         [&](const QString& w, QProcessEnvironment& env) {
             env.insert("XDG_RUNTIME_DIR", w + "/lauf");
         }},
    };
    constexpr int kStarts = 50;
    // A socket path must fit into 108 bytes; the build folder may lie deep, so the folders
    // go into a short one where that can be had.
    QTemporaryDir shortDir(QDir::tempPath() + QStringLiteral("/zb-XXXXXX"));
    const QString base = shortDir.isValid() ? shortDir.path() : dirPath();
    int number = 0;
    for (const Environment& u : environments) {
        SCOPED_TRACE(u.what);
        const QString root = base + QStringLiteral("/u%1").arg(++number);
        // Where the path is too long for a socket, the later copies still end.
        const bool socketFits =
            QFile::encodeName(root + "/konfig/zorbu3/" + QLatin1String(kName) + "-4294967295")
                .size() < 108;
        makeDir(root + "/programm", openRights);
        makeDir(root + "/tmp", openRights);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", root + "/tmp");
        env.insert("XDG_CONFIG_HOME", root + "/konfig");
        env.insert("QT_LOGGING_RULES", "*.warning=false");
        u.make(root, env);

        std::vector<std::unique_ptr<QProcess>> copies;
        for (int i = 0; i < kStarts; ++i) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment own = env;
            if (u.everySecond && i % 2 == 1) u.everySecond(root, own);
            p->setProcessEnvironment(own);
            p->setWorkingDirectory(root);
            p->start(QStringLiteral(ZORBU_INSTANCE_PROBE),
                     {QString(), QStringLiteral("bleiben"), root + "/programm"});
            copies.push_back(std::move(p));
        }
        // Each copy decides: it ends as a later one, or says it is the first and stays.
        std::vector<QByteArray> outputs(copies.size());
        auto firstCopies = [&] {
            std::vector<std::size_t> found;
            for (std::size_t i = 0; i < copies.size(); ++i) {
                outputs[i] += copies[i]->readAllStandardOutput();
                if (outputs[i].startsWith("erster\n")) found.push_back(i);
            }
            return found;
        };
        auto decided = [&] {
            const auto found = firstCopies();
            for (std::size_t i = 0; i < copies.size(); ++i) {
                if (copies[i]->state() != QProcess::NotRunning &&
                    std::find(found.begin(), found.end(), i) == found.end())
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(decided, 60000));
        const auto games = firstCopies();
        ASSERT_EQ(games.size(), 1u) << "exactly one game runs";
        QProcess* game = copies[games.front()].get();
        QByteArray& output = outputs[games.front()];
        const auto later = std::count_if(copies.begin(), copies.end(), [&](const auto& p) {
            return p->state() == QProcess::NotRunning && p->exitStatus() == QProcess::NormalExit &&
                   p->exitCode() == 3;
        });
        EXPECT_EQ(later, kStarts - 1) << "every other copy ended as a later one";
        if (u.reachesFirst && socketFits) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    output += game->readAllStandardOutput();
                    return output.contains("vorgeholt\n");
                },
                10000));
        } else {
            output += game->readAllStandardOutput();
            EXPECT_FALSE(output.contains("vorgeholt")) << output.constData();
        }
        game->closeWriteChannel();
        EXPECT_TRUE(game->waitForFinished(10000));
        EXPECT_EQ(game->exitCode(), 0);
        EXPECT_EQ(QDir(root + "/programm")
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                  QStringList())
            << "no lock left behind";
        QFile::setPermissions(root + "/tmp", privateRights);
        QFile::setPermissions(root + "/programm", privateRights);
        QDir(root).removeRecursively();
    }
}

TEST(BringWindowToFront, HiddenWindowsStayHidden) {
    QWidget hidden;
    bringWindowToFront(hidden);
    EXPECT_FALSE(hidden.isVisible());
    QWidget shown;
    shown.show();
    shown.showMinimized();
    bringWindowToFront(shown);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_FALSE(shown.isMinimized());
}

}  // namespace
}  // namespace zorbu::instance
