// Tests of the choice of the private run-time folder: $XDG_RUNTIME_DIR when it is private,
// else Qt's conventional fallback under the temporary folder, else none; never
// one of Qt's warnings about XDG_RUNTIME_DIR on the way; and the variable pointed at the
// chosen folder only where it named no private one.
#include "platform/qt/RuntimeDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorbu::platform {
namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QStringList messages;
void collect(QtMsgType, const QMessageLogContext&, const QString& text) {
    messages << text;
}

// A scratch folder standing in for the runtime and temporary folders, with the
// environment pointed at it; restored afterwards.
class RuntimeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        ASSERT_TRUE(QDir(root.path()).mkpath("tmp"));
        qputenv("TMPDIR", QFile::encodeName(path("tmp")));
        messages.clear();
        previous = qInstallMessageHandler(collect);
    }
    void TearDown() override {
        qInstallMessageHandler(previous);
        for (const Saved& s : saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }

    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }
    QString tmpFallback() const {
        const passwd* pw = ::getpwuid(::geteuid());
        return path("tmp/runtime-") + QFile::decodeName(pw->pw_name);
    }
    void makeDir(const QString& name, QFile::Permissions permissions) {
        ASSERT_TRUE(QDir(root.path()).mkpath(name));
        ASSERT_TRUE(QFile::setPermissions(path(name), permissions));
    }

    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> saved;
    QtMessageHandler previous = nullptr;
    QTemporaryDir root{qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath()) +
                       QStringLiteral("/runtime-XXXXXX")};
};

TEST_F(RuntimeFolder, TakesTheFirstPrivateOneWithoutWarnings) {
    makeDir("private", kOwnerOnly);
    makeDir("open", kOwnerOnly | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(QFile::link(path("private"), path("link")));
    struct Case {
        const char* name;
        const char* xdg;  // nullptr: unset
        bool tmpUsable;   // the fallback under the temporary folder can be private
        const char* expected;
    } const cases[] = {
        {"private XDG_RUNTIME_DIR", "private", true, "private"},
        {"unset", nullptr, true, "tmp"},
        {"empty", "", true, "tmp"},
        {"open to others", "open", true, "tmp"},
        {"a link to a private folder", "link", true, "tmp"},
        {"missing", "gone", true, "tmp"},
        {"unset, the fallback not private", nullptr, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.xdg == nullptr)
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*c.xdg ? path(c.xdg) : QString()));
        QDir(tmpFallback()).removeRecursively();
        // A folder under our name there that others may enter is not taken, nor changed.
        if (!c.tmpUsable) {
            ASSERT_EQ(::mkdir(QFile::encodeName(tmpFallback()).constData(), 0701), 0);
        }
        const QString kind = QString::fromLatin1(c.expected);
        const QString expected = kind == "tmp" ? tmpFallback() : kind.isEmpty() ? kind : path(kind);
        EXPECT_EQ(runtimeDir(), expected);
        struct stat info {};
        if (!expected.isEmpty()) {
            ASSERT_EQ(::lstat(QFile::encodeName(expected).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
        if (!c.tmpUsable) {
            ASSERT_EQ(::lstat(QFile::encodeName(tmpFallback()).constData(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0701u);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(RuntimeFolder, SettlingReplacesOnlyAFolderThatIsNotPrivate) {
    makeDir("private", kOwnerOnly);
    makeDir("open", kOwnerOnly | QFile::ReadOther | QFile::ExeOther);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("private")));
    settleRuntimeDir();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), path("private"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path("open")));
    settleRuntimeDir();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), tmpFallback());
    qunsetenv("XDG_RUNTIME_DIR");
    settleRuntimeDir();
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), tmpFallback());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

}  // namespace
}  // namespace zorbu::platform
