// Tests of the private-directory check: only a real directory of ours closed to everyone
// else counts; empty and relative paths never do.
#include "platform/qt/PrivateDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zorbu::platform {
namespace {

constexpr QFile::Permissions kNurIch = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A scratch folder holding one entry of each kind the check must tell apart.
class PrivateDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wurzel.isValid());
        machOrdner("privat", kNurIch);
        machOrdner("gruppe", kNurIch | QFile::ReadGroup | QFile::ExeGroup);
        machOrdner("andere", kNurIch | QFile::ExeOther);
        QFile datei(pfad("datei"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(QFile::link(pfad("privat"), pfad("verweis")));
    }

    void machOrdner(const QString& name, QFile::Permissions rechte) {
        ASSERT_TRUE(QDir(wurzel.path()).mkdir(name));
        ASSERT_TRUE(QFile::setPermissions(pfad(name), rechte));
    }

    QString pfad(const QString& name) const { return QDir(wurzel.path()).filePath(name); }

    QTemporaryDir wurzel{qEnvironmentVariable("ZORBU_TEST_TMP", QDir::tempPath()) +
                         QStringLiteral("/privat-XXXXXX")};
};

TEST_F(PrivateDirectory, OnlyARealDirectoryOfOursClosedToEveryoneElseCounts) {
    struct Fall {
        const char* name;
        bool privat;
    } const cases[] = {
        {"privat", true},    // ours, 0700
        {"gruppe", false},   // the group may look in
        {"andere", false},   // others may enter
        {"datei", false},    // not a directory
        {"verweis", false},  // a link, even to a private directory
        {"fehlt", false},    // not there
    };
    for (const Fall& f : cases) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(privaterOrdner(pfad(QString::fromLatin1(f.name))), f.privat);
    }
}

TEST_F(PrivateDirectory, EmptyOrRelativePathsNeverCount) {
    EXPECT_FALSE(privaterOrdner(QString()));
    const QString alt = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(wurzel.path()));
    EXPECT_FALSE(privaterOrdner(QStringLiteral("privat")));
    QDir::setCurrent(alt);
}

}  // namespace
}  // namespace zorbu::platform
