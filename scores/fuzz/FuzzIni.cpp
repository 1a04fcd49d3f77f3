// libFuzzer target for reading the settings and score file: any bytes must give checked
// values, and reading then writing must reach a fixed point after one pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

#include "scores/Eintragen.h"
#include "scores/IniFile.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreModel.h"

namespace {

using namespace zorbu::scores;

constexpr Date kToday{2024, 2, 3};

void check(bool ok) {
    if (!ok) std::abort();
}

std::string roundTrip(std::string_view bytes, StoredSettings& e, ScoreModel& model) {
    IniFile ini = IniFile::fromBytes(bytes);
    lesen(ini, e, model, kToday);
    schreiben(ini, e, model);
    return ini.toBytes();
}

// The bytes as a file on disk would give them: read whole up to the limit, and above it
// marked as cut, so that such a file is never written back.
void checkAsFile(std::string_view bytes) {
    int fd = ::memfd_create("ZB3_MRK", MFD_CLOEXEC);
    check(fd >= 0);
    for (std::string_view rest = bytes; !rest.empty();) {
        ssize_t n = ::write(fd, rest.data(), rest.size());
        check(n > 0);
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    FileContents contents = readSettingsFile("/proc/self/fd/" + std::to_string(fd));
    ::close(fd);
    if (bytes.size() <= IniFile::kMaxBytes) {
        check(contents.kind == FileContents::Kind::whole && contents.bytes == bytes);
    } else {
        check(contents.kind == FileContents::Kind::truncated && !contents.replaceable() &&
              contents.bytes == bytes.substr(0, IniFile::kMaxBytes + 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Untouched, the file is written back byte for byte.
    IniFile raw = IniFile::fromBytes(bytes);
    if (!raw.truncated()) check(raw.toBytes() == bytes);
    check(raw.truncated() == (size > IniFile::kMaxBytes));
    checkAsFile(bytes);

    StoredSettings e;
    ScoreModel model;
    std::string first = roundTrip(bytes, e, model);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        const std::string& date = model.text('D', i);
        auto d = parseDate(date);
        check((date.size() == 10 && d && *d <= kToday) || date == ScoreModel::kDate);
        const std::string& points = model.text('P', i);
        auto p = parseInt(points);
        check(points.size() <= 5 && p && *p >= 0 && *p <= 99999);
    }

    // Written back and read again, nothing changes; unless our keys took the file over the
    // limit, when it is never written back again (the next run's results go elsewhere).
    StoredSettings e2;
    ScoreModel model2;
    std::string second = roundTrip(first, e2, model2);
    check(second == first || first.size() > IniFile::kMaxBytes);
    check((e2.ton == e.ton && e2.stufe == e.stufe) || first.size() > IniFile::kMaxBytes);

    // The input as a login name: always 25 UTF-16 units, never a line break.
    std::string name = auf25(withoutControlChars(bytes));
    check(name.find_first_of("\r\n") == std::string::npos);
    std::uint8_t mit = 255;
    eintragen(model2, static_cast<int>(size) + 1, bytes, machstring(e.stufe).stufenstring, mit,
              kToday);
    check(mit >= 1 && mit <= 5 ? model2.text('N', mit) == name : mit == 255);
    return 0;
}
