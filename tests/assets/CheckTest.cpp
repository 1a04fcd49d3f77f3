// The generator's check: it passes the files as made and finds each kind of damage.
#include "assets/generator/Check.h"
#include "assets/generator/Formats.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zorbu::assets {
namespace {

// A private copy of the generated files, so each case can damage one of them.
class GeneratorCheck : public ::testing::Test {
protected:
    // Copies the generated files into a fresh directory for each test; QTemporaryDir replaces the
    // XXXXXX with a unique ending. ZORBU_TEST_TMP chooses the parent directory, and /tmp serves
    // when it is unset.
    void SetUp() override {
        const char* tmp = std::getenv("ZORBU_TEST_TMP");
        temp_ = std::make_unique<QTemporaryDir>(QString::fromLocal8Bit(tmp ? tmp : "/tmp") +
                                                "/assets-check-XXXXXX");
        ASSERT_TRUE(temp_->isValid());
        dir_ = temp_->path();
        const QDir source(ZORBU_ASSET_DIR);
        for (const QString& f : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(f), dir_ + "/" + f));
    }

    QString path(const char* file) const { return dir_ + "/" + file; }

    // A file that cannot be opened reads as empty.
    QByteArray read(const char* file) const {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const char* file, const QByteArray& data) const {
        QFile f(path(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(data);
    }

    // Destroying the QTemporaryDir deletes the directory with its damaged copies, so it has to
    // live as long as the test.
    std::unique_ptr<QTemporaryDir> temp_;
    QString dir_;
};

// The ground for the damage cases below: they expect exactly one fault, which means something only
// if the undamaged files give none.
TEST_F(GeneratorCheck, AcceptsWhatTheGeneratorWrote) {
    EXPECT_EQ(check::directory(dir_), QStringList());
}

// Writes the low byte first, as RIFF, BMP and CUR files store numbers: 11025 is 0x2B11 and becomes
// 0x11, 0x2B.
void setU16(QByteArray& d, int at, int v) {
    d[at] = static_cast<char>(v & 0xff);
    d[at + 1] = static_cast<char>((v >> 8) & 0xff);
}

void setU32(QByteArray& d, int at, quint32 v) {
    setU16(d, at, static_cast<int>(v & 0xffff));
    setU16(d, at + 2, static_cast<int>(v >> 16));
}

using formats::png;

// One case of damage: `change` receives the bytes of `file` and returns what shall take their
// place.
struct Damage {
    const char* name;
    const char* file;
    std::function<QByteArray(QByteArray)> change;  // empty result: the file is removed
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class GeneratorCheckFinds : public GeneratorCheck, public ::testing::WithParamInterface<Damage> {};

// Exactly one fault, beginning with the damaged file's name, is expected: the check must neither
// miss the damage, nor report it twice, nor blame another file.
TEST_P(GeneratorCheckFinds, TheDamagedFile) {
    const Damage& d = GetParam();
    const QByteArray changed = d.change(read(d.file));
    if (changed.isEmpty()) {
        QFile::remove(path(d.file));
    } else {
        write(d.file, changed);
    }
    const QStringList faults = check::directory(dir_);
    ASSERT_EQ(faults.size(), 1) << faults.join("\n").toStdString();
    EXPECT_TRUE(faults[0].startsWith(d.file)) << faults[0].toStdString();
}

const Damage kDamages[] = {
    {"CueTooShort", "weg.wav",
     [](QByteArray d) {
         // 10 ms fewer samples: 110 frames of 2 bytes.
         d.chop(220);
         // The data size at 40 and the RIFF size at 4 follow the shortened file, so it stays well
         // formed and its length is what is wrong. The 44 bytes are the headers before the
         // samples.
         setU32(d, 40, static_cast<quint32>(d.size() - 44));
         setU32(d, 4, static_cast<quint32>(d.size() - 8));
         return d;
     }},
    {"CueWrongRate", "zsch.wav",
     [](QByteArray d) {
         // The byte rate at 28 is changed along with the sample rate at 24, to 11025 times 2
         // bytes, so that the two agree with each other.
         setU32(d, 24, 11025);
         setU32(d, 28, 22050);
         return d;
     }},
    {"CueMono", "zschl.wav",
     [](QByteArray d) {
         // Changes the channel count in the header and leaves the samples alone.
         setU16(d, 22, 1);
         return d;
     }},
    {"CueMissing", "a6.wav", [](QByteArray) { return QByteArray(); }},
    {"BitmapWrongSize", "ku0.bmp",
     [](QByteArray) {
         // One pixel too narrow: the catalogued ball is 31 x 31.
         QImage img(30, 31, QImage::Format_RGB32);
         img.fill(Qt::red);
         return formats::bmp24(img);
     }},
    {"BoardNotPalette", "brett.bmp",
     [](QByteArray) {
         QImage img(279, 620, QImage::Format_RGB32);
         img.fill(Qt::gray);
         return formats::bmp24(img);
     }},
    {"PictureMissing", "weiter.bmp", [](QByteArray) { return QByteArray(); }},
    {"CursorHotSpot", "hand.cur",
     [](QByteArray d) {
         // Sets the horizontal hot spot, at byte 10 of a .cur file, to 0.
         setU16(d, 10, 0);
         return d;
     }},
    {"CursorDepth", "black.cur",
     [](QByteArray) {
         // Keeps the size of 32 x 32 and the hot spot at (0, 7), so the colour depth of 8 bits is
         // what differs.
         QImage img(32, 32, QImage::Format_ARGB32);
         img.fill(Qt::black);
         return formats::cursor(img, 8, 0, 7);
     }},
    {"AnimatedCursorSize", "ei.ani", [](QByteArray d) { return d + QByteArray(2, '\0'); }},
    {"AnimatedCursorRate", "ei.ani",
     [](QByteArray d) {
         // Byte 48 is the display rate: 12 bytes of RIFF header, 8 of chunk header, then 28 into
         // the "anih" data.
         setU32(d, 48, 6);
         return d;
     }},
    {"DoubleWrongSize", "ku0@2x.png",
     [](QByteArray) {
         // Twice 31 is 62, so the height of 60 is wrong while the width is right.
         QImage img(62, 60, QImage::Format_ARGB32);
         img.fill(Qt::transparent);
         return png(img);
     }},
    {"DoubleKeyedInsteadOfAlpha", "zor1@2x.png",
     [](QByteArray d) { return png(QImage::fromData(d).convertToFormat(QImage::Format_RGB32)); }},
    {"DoubleOpaqueWithAlpha", "bunt@2x.png",
     [](QByteArray d) { return png(QImage::fromData(d).convertToFormat(QImage::Format_ARGB32)); }},
    {"DoubleMissing", "ei@2x.png", [](QByteArray) { return QByteArray(); }},
    {"IconSizes", "mainicon.ico",
     [](QByteArray) {
         // A valid icon holding a single size, where 16, 32, 48 and 256 are expected.
         QImage img(32, 32, QImage::Format_ARGB32);
         img.fill(Qt::blue);
         return formats::icon({img});
     }},
};

INSTANTIATE_TEST_SUITE_P(Damages, GeneratorCheckFinds, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zorbu::assets
