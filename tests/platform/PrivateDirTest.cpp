// Tests of the private-directory check: only a real directory of ours closed to everyone
// else counts; empty and relative paths never do.
#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorbu::platform {
namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A scratch folder holding one entry of each kind the check must tell apart.
class PrivateDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        makeDir("privat", kOwnerOnly);
        makeDir("gruppe", kOwnerOnly | QFile::ReadGroup | QFile::ExeGroup);
        makeDir("andere", kOwnerOnly | QFile::ExeOther);
        QFile file(path("datei"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::link(path("privat"), path("verweis")));
    }

    void makeDir(const QString& name, QFile::Permissions permissions) {
        ASSERT_TRUE(QDir(root.path()).mkdir(name));
        ASSERT_TRUE(QFile::setPermissions(path(name), permissions));
    }

    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }

    QTemporaryDir root{qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath()) +
                       QStringLiteral("/privat-XXXXXX")};
};

TEST_F(PrivateDirectory, OnlyARealDirectoryOfOursClosedToEveryoneElseCounts) {
    struct Case {
        const char* name;
        bool isPrivate;
    } const cases[] = {
        {"privat", true},    // ours, 0700
        {"gruppe", false},   // the group may look in
        {"andere", false},   // others may enter
        {"datei", false},    // not a directory
        {"verweis", false},  // a link, even to a private directory
        {"fehlt", false},    // not there
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(isPrivateDir(path(QString::fromLatin1(f.name))), f.isPrivate);
    }
}

TEST_F(PrivateDirectory, EmptyOrRelativePathsNeverCount) {
    EXPECT_FALSE(isPrivateDir(QString()));
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    EXPECT_FALSE(isPrivateDir(QStringLiteral("privat")));
    QDir::setCurrent(old);
}

}  // namespace
}  // namespace zorbu::platform
