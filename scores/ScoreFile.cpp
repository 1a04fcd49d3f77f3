// The settings file: where it lies, reading it, and the atomic save.
#include "scores/ScoreFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scores/Eintragen.h"

namespace zorbu::scores {

namespace fs = std::filesystem;

namespace {

// Loads the settings and the five score rows from up to two folders, merges them, and saves by
// renaming a finished temporary file over the old one. ScoreFile::lesen reads the files in folder
// order and notes in merged_ when a further file held rows. ScoreFile::schreiben goes through the
// order until one save succeeds, then finishMerge may empty the merged file. Both save through
// store, which follows links, rereads the file, edits its lines and hands the text to
// writeAtomically, so unrelated lines survive. The descriptors in reserve_ are released before a
// save and taken again after it.
std::string key(char letter, int row) {
    return std::string{letter} + std::to_string(row);
}

bool dateOk(const std::string& text, Date today) {
    auto date = parseDate(text);
    if (!date || *date > today) return false;
    // Whatever spellings parseDate accepts, only a text of ten characters, the width of
    // "dd.mm.yyyy", passes.
    return text.size() == 10;
}

bool pointsOk(const std::string& text) {
    auto number = parseInt(text);
    if (!number || *number < 0 || *number > 99999) return false;
    // The range alone is not enough: "000012" reads as 12 but is six characters long.
    return text.size() <= 5;
}

// An errno value that says the directory will not take a new file from us at all, as
// opposed to a failure of the device (full disk, I/O error).
bool denied(int err) {
    return err == EACCES || err == EPERM || err == EROFS;
}

// Whole nanoseconds in one number let lesen order two files that were changed within the same
// second.
std::int64_t nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The folder of `path` for the system calls: "." for a bare name.
fs::path folderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// Why the file at `path` cannot be replaced: it could not be read whole.
SaveFailure unreadableFailure(const fs::path& path, const FileContents& contents) {
    if (contents.kind == FileContents::Kind::truncated)
        return {"read the score file " + path.string() + " whole", 0,
                "longer than " + std::to_string(IniFile::kMaxBytes) + " bytes"};
    // readSettingsFile reports an error of 0 when the name opened but was not found to be a
    // regular file. There is no errno text for that, so the reason is given in words.
    if (contents.error == 0)
        return {"read the score file " + path.string(), 0, "not a regular file"};
    return {(contents.opened ? "read the score file " : "open the score file ") + path.string(),
            contents.error,
            {}};
}

constexpr char kTempChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
// tempName and isTempName both build on these three constants. Changing one means that files left
// under the former pattern are no longer recognised and stay in the folder.
constexpr std::string_view kTempMiddle = ".tmp-";
constexpr std::size_t kTempRandom = 8;

// True when `name` is `base` followed by ".tmp-" and 8 of kTempChars.
bool isTempName(std::string_view name, std::string_view base) {
    // The match is strict because removeStaleTemps deletes what passes. For the base "a.ini",
    // "a.ini.tmp-k3x9q0ab" matches, while "a.ini.tmp-K3X9Q0AB" and "a.ini.tmp-old" do not.
    if (name.size() != base.size() + kTempMiddle.size() + kTempRandom) return false;
    if (name.substr(0, base.size()) != base) return false;
    name.remove_prefix(base.size());
    if (name.substr(0, kTempMiddle.size()) != kTempMiddle) return false;
    name.remove_prefix(kTempMiddle.size());
    return name.find_first_not_of(std::string_view(kTempChars)) == std::string_view::npos;
}

std::string tempName(const fs::path& target, std::mt19937_64& rng) {
    // A reference keeps the array type, so sizeof gives 37; less the closing zero byte, that
    // leaves the 36 characters to draw from.
    const auto& chars = kTempChars;
    std::string suffix(kTempMiddle);
    for (std::size_t i = 0; i < kTempRandom; ++i)
        suffix += chars[rng() % (sizeof chars - 1)];
    fs::path name = target;
    // += appends without a separator, so the temporary file lies in the target's own folder. The
    // later rename depends on that, as it cannot cross file systems.
    name += suffix;
    return name.string();
}

}  // namespace

// Sets both settings and all texts of every row, so nothing the model held before remains. Faults
// are handled field by field: a row with an unreadable date keeps its name and points and gets
// only the default date.
void lesen(const IniFile& ini, StoredSettings& storedSettings, ScoreModel& model, Date today) {
    storedSettings.ton = ini.boolean(kSection, "Ton", true);
    storedSettings.stufe = ini.integer(kSection, "Stf", 2);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        // Names and difficulty texts are passed on without a check, unlike dates and points. A
        // missing name becomes 25 full stops.
        model.setText('N', i, ini.text(kSection, key('N', i)).value_or(auf25(".")));

        std::string date = ini.text(kSection, key('D', i)).value_or(ScoreModel::kDate);
        model.setText('D', i, dateOk(date, today) ? date : ScoreModel::kDate);

        model.setText('S', i, ini.text(kSection, key('S', i)).value_or(ScoreModel::kDifficulty));

        std::string punkte = ini.text(kSection, key('P', i)).value_or(ScoreModel::kPoints);
        model.setText('P', i, pointsOk(punkte) ? punkte : ScoreModel::kPoints);
    }
}

void schreiben(IniFile& ini, const StoredSettings& storedSettings, const ScoreModel& model) {
    ini.setBoolean(kSection, "Ton", storedSettings.ton);
    ini.setInteger(kSection, "Stf", storedSettings.stufe);
    for (int i = 1; i <= ScoreModel::kRows; ++i) {
        // This order shows in a section that is newly written: N1, D1, P1, S1, then N2 and so on.
        // Keys already in the file are replaced where they stand.
        for (char letter : {'N', 'D', 'P', 'S'}) {
            ini.setText(kSection, key(letter, i), model.text(letter, i));
        }
    }
}

Difficulty zeigen(const StoredSettings& storedSettings, StartDisplay& display) {
    Difficulty stufe = machstring(storedSettings.stufe);
    display.showDifficulty(stufe.stufenstring);
    // Only the sound-off case touches the picture; with sound on, the display is left as it is.
    if (!storedSettings.ton) display.showSoundPicture("lgo");
    return stufe;
}

// These methods pass straight on to the system and leave errno as the call set it, which the
// callers read right after a failure.
int FileOps::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}
int FileOps::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int FileOps::fsync(int fd) {
    return ::fsync(fd);
}
int FileOps::close(int fd) {
    return ::close(fd);
}
int FileOps::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileOps::unlink(const char* path) {
    return ::unlink(path);
}
int FileOps::access(const char* path, int mode) {
    return ::access(path, mode);
}
int FileOps::mkdir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

// what is a phrase that continues "cannot", as in "cannot read the score file x: not a regular
// file". A reason, where given, takes the place of the errno text.
std::string SaveFailure::text() const {
    return "cannot " + what + ": " + (reason.empty() ? std::string(std::strerror(error)) : reason);
}

DescriptorReserve::DescriptorReserve() {
    take();
}

DescriptorReserve::~DescriptorReserve() {
    release();
}

void DescriptorReserve::take() {
    // Pipes need no file and no folder: they can be had wherever descriptors can.
    for (int i = 0; i + 1 < kCount; i += 2) {
        // Pairs already held are skipped, so take can be called again to fill up what an earlier
        // call did not get.
        if (fds_[i] >= 0) continue;
        int pair[2];
        // Running out of descriptors is not reported; the pairs gained so far are kept and held
        // tells how many descriptors there are.
        if (::pipe2(pair, O_CLOEXEC) != 0) return;
        fds_[i] = pair[0];
        fds_[i + 1] = pair[1];
    }
}

// Marking each slot -1 lets release run twice, as when the destructor follows a save, without
// closing a number that meanwhile belongs to another file.
void DescriptorReserve::release() {
    for (int& fd : fds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int DescriptorReserve::held() const {
    int n = 0;
    for (int fd : fds_)
        n += fd >= 0 ? 1 : 0;
    return n;
}

// Renaming over a link would replace the link itself with a plain file, so the chain is followed
// by hand to the name at its end. A missing plain name is fine, since the save creates it, but a
// link that leads nowhere is a failure.
SaveTarget resolveLinks(const fs::path& path, FileOps& ops) {
    // The kernel's own limit on links followed in one lookup.
    constexpr int kMaxLinks = 40;
    fs::path current = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            // Nothing there yet, or a lookup that fails: the save tries the name itself and
            // meets the same error there with its own step.
            if (links == 0) return {path, {}};
            return {current,
                    SaveFailure{
                        "follow the link " + path.string() + " to " + current.string(), errno, {}}};
        }
        if (!S_ISLNK(info.st_mode)) {
            // A rename needs the right to write in the folder, not in the file. Without this
            // question, a write-protected file behind a link would be replaced all the same.
            if (links > 0 && S_ISREG(info.st_mode) && ops.access(current.c_str(), W_OK) != 0) {
                return {current, SaveFailure{"write the score file " + current.string() +
                                                 " (linked from " + path.string() + ")",
                                             errno,
                                             {}}};
            }
            return {current, {}};
        }
        if (links == kMaxLinks)
            return {current, SaveFailure{"follow the link " + path.string(), ELOOP, {}}};
        // st_size is the length of the link's text, but some file systems report 0, hence the 255.
        // The extra byte lets a text that fits be told from one that was cut.
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) +
                                 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        // readlink cuts silently and adds no closing zero, so a completely filled buffer counts as
        // too long.
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) {
            return {current,
                    SaveFailure{
                        "follow the link " + current.string(), n < 0 ? errno : ENAMETOOLONG, {}}};
        }
        const fs::path next(std::string(buffer.data(), static_cast<std::size_t>(n)));
        // A relative link starts from the folder that holds it, not from the working directory:
        // "/a/b" pointing to "../c/x" gives "/a/../c/x". The ".." is left for the kernel, because
        // folders may be links too.
        current = next.is_absolute() ? next : folderOf(current) / next;
    }
}

// Works as far as it can: a folder that cannot be opened gives 0, and an entry that cannot be
// examined or removed is passed over. The result counts only files really removed.
int removeStaleTemps(const fs::path& target, std::chrono::seconds minAge) {
    // Files changed after this moment are too young. At time 1000 with a minAge of 60 the limit is
    // 940, so a file from 950 stays and one from 930 goes.
    const std::time_t limit = std::time(nullptr) - static_cast<std::time_t>(minAge.count());
    int dirFd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return 0;
    DIR* dir = ::fdopendir(dirFd);
    // From here on a successful fdopendir owns dirFd and closedir closes it; only after a failure
    // is it still ours to close.
    if (dir == nullptr) {
        ::close(dirFd);
        return 0;
    }
    const std::string base = target.filename().string();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name, base)) continue;
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Entries that are not regular files, and files of other users, stay even when their name
        // fits.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        // Perhaps another copy's save in progress. With no age asked for, every one goes:
        // a file's time may lie ahead of the clock (by a tick, or set back since).
        if (minAge.count() > 0 && info.st_mtime > limit) continue;
        // Should the entry have been swapped for a link meanwhile, unlinkat removes the
        // link itself, never what it points to.
        if (::unlinkat(dirFd, entry->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

// The order carries the guarantee: write, set the mode, flush, close, then rename. Whoever opens
// the target finds either the whole old file or the whole new one, and a failure at any step up to
// the rename leaves the old one untouched.
std::optional<SaveFailure> writeAtomically(const fs::path& target, std::string_view bytes,
                                           FileOps& ops, bool soleWriter) {
    // Holding the single-instance lock, no other run of ours is saving here now, so any
    // temporary file of ours is left from a run that was killed while saving. Without it
    // (no lock could be had anywhere) a fresh one may be another copy's.
    removeStaleTemps(target, soleWriter ? std::chrono::seconds{0} : kStaleTempAge);

    // Keep the mode of the file we replace; a new file gets rw-r--r--.
    mode_t mode = 0644;
    struct stat previous {};
    if (::stat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        mode = previous.st_mode & 07777;

    const std::string folder = folderOf(target).string();
    // Takes errno at the moment of the call, so it must run directly after the failed step. As an
    // argument of giveUp it is evaluated before the close and unlink there can change errno.
    auto failed = [&](const char* step) {
        return SaveFailure{std::string(step) + " a temporary file in " + folder, errno, {}};
    };
    std::mt19937_64 rng{std::random_device{}()};
    std::string temp;
    int fd = -1;
    // Only a name that is already taken earns another try; any other error ends the save at once.
    // After 16 taken names errno is still EEXIST and is reported below.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = tempName(target, rng);
        // O_EXCL refuses an existing file or link, so nothing of anybody else's is overwritten.
        // Until the contents are complete, only the owner has access.
        fd = ops.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return failed("create");
    }
    if (fd < 0) return failed("create");

    auto giveUp = [&](SaveFailure failure) {
        if (fd >= 0) ops.close(fd);
        ops.unlink(temp.c_str());
        return failure;
    };

    while (!bytes.empty()) {
        // write may take fewer bytes than offered: if 4 of 10 go, the next turn offers the
        // remaining 6.
        ssize_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return giveUp(failed("write"));
        }
        // A write of 0 bytes sets no errno and would keep the loop going forever, so it is treated
        // as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return giveUp(failed("write"));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // Done on the open file because the umask would narrow a mode given to open, while fchmod sets
    // exactly these bits.
    if (ops.fchmod(fd, mode) != 0) return giveUp(failed("set the mode of"));
    // Without the flush before the rename, a power failure could leave the target's name on an
    // empty or partly written file.
    if (ops.fsync(fd) != 0) return giveUp(failed("flush"));
    int closed = ops.close(fd);
    // Cleared before the result is tested, so that giveUp does not close the same number a second
    // time.
    fd = -1;
    if (closed != 0) return giveUp(failed("close"));
    if (ops.rename(temp.c_str(), target.c_str()) != 0)
        return giveUp(SaveFailure{"rename a temporary file over " + target.string(), errno, {}});

    // Make the rename itself durable; the new file is in place either way.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

FileContents readSettingsFile(const fs::path& path) {
    FileContents contents;
    // Non-blocking, so that a FIFO or device under our name cannot stall the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file or folder is normal before the first save, so kind and error keep their
        // initial values.
        if (errno != ENOENT && errno != ENOTDIR) {
            contents.kind = FileContents::Kind::unreadable;
            contents.error = errno;
        }
        return contents;
    }
    contents.opened = true;
    struct stat info {};
    // Asking the opened descriptor rather than the path means that the file examined is the very
    // one read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.kind = FileContents::Kind::unreadable;
        contents.error = 0;
        ::close(fd);
        return contents;
    }
    // Device and inode let lesen notice that two paths lead to the same file; the time decides
    // whose settings count.
    contents.device = info.st_dev;
    contents.inode = info.st_ino;
    contents.modifiedNs = nanoseconds(info.st_mtim);
    // One byte beyond the maximum tells a file of exactly 1048576 bytes, which is whole, from a
    // longer one, which is truncated.
    const std::size_t limit = IniFile::kMaxBytes + 1;
    char buffer[64 * 1024];
    while (contents.bytes.size() < limit) {
        std::size_t wanted = std::min(sizeof buffer, limit - contents.bytes.size());
        ssize_t n = ::read(fd, buffer, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            contents.kind = FileContents::Kind::unreadable;
            contents.error = errno;
            // The part read before the error is dropped, so it cannot pass for the contents of the
            // file.
            contents.bytes.clear();
            ::close(fd);
            return contents;
        }
        if (n == 0) break;
        contents.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    contents.kind = contents.bytes.size() > IniFile::kMaxBytes ? FileContents::Kind::truncated
                                                               : FileContents::Kind::whole;
    return contents;
}

// An absolute XDG_CONFIG_HOME comes first, then an absolute HOME, then the home folder from the
// user database. Relative values are ignored, as they would depend on the working directory. If
// nothing fits, configDir stays empty and folderOrder leaves it out.
Location Location::fromEnvironment(const fs::path& programDir) {
    Location location{programDir, {}};
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        location.configDir = fs::path(xdg) / "zorbu3";
        return location;
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (home && home[0] == '/') location.configDir = fs::path(home) / ".config" / "zorbu3";
    return location;
}

ScoreFile::ScoreFile(Location location) : location_(std::move(location)) {}
// Only the address of ops is kept, so that object must outlive this one.
ScoreFile::ScoreFile(Location location, FileOps& ops)
    : location_(std::move(location)), ops_(&ops) {}

std::vector<fs::path> ScoreFile::folderOrder() {
    // An installed program names no program folder: the configuration folder alone.
    if (location_.programDir.empty()) {
        if (location_.configDir.empty()) return {};
        return {location_.configDir};
    }
    std::vector<fs::path> folders{location_.programDir};
    if (!location_.configDir.empty()) {
        // errno is looked at only when access has failed. Just a refusal moves the configuration
        // folder to the front; after any other error, such as a missing folder, the program folder
        // stays first.
        bool writable = ops().access(location_.programDir.c_str(), W_OK) == 0 || !denied(errno);
        folders.insert(writable ? folders.end() : folders.begin(), location_.configDir);
    }
    return folders;
}

std::optional<SaveFailure> ScoreFile::makeConfigDir() {
    // Each missing folder from the top down, so that a failure names the folder that
    // could not be made and its own error.
    fs::path folder;
    for (const fs::path& part : location_.configDir) {
        folder /= part;
        // An absolute path begins with the root as its first part, and there is nothing to create
        // for that.
        if (folder == folder.root_path()) continue;
        // Only the last folder is made private to the user; those above it get the usual mode,
        // narrowed by the umask.
        const bool last = folder == location_.configDir;
        if (ops().mkdir(folder.c_str(), last ? 0700 : 0777) == 0) continue;
        // Kept because the stat below may overwrite errno.
        const int err = errno;
        struct stat info {};
        // An existing folder is what was wanted, also when it is reached through a link, since
        // stat follows links. A plain file in its place is reported as ENOTDIR.
        if (err == EEXIST && ::stat(folder.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            return SaveFailure{"create the folder " + folder.string(), ENOTDIR, {}};
        }
        return SaveFailure{"create the folder " + folder.string(), err, {}};
    }
    return std::nullopt;
}

std::optional<fs::path> ScoreFile::writeFolder() {
    for (const fs::path& folder : folderOrder()) {
        // makeConfigDir returns a failure or nothing, so a true result means that the folder could
        // not be made. Asking for the write folder may therefore create it.
        if (folder == location_.configDir && makeConfigDir()) continue;
        if (ops().access(folder.c_str(), W_OK) == 0) return folder;
    }
    return std::nullopt;
}

void ScoreFile::lesen(StoredSettings& storedSettings, ScoreModel& model, Date today) {
    // Forgets the merge of an earlier load, so that finishMerge cannot act on rows that did not go
    // into this model.
    merged_.reset();
    // Every file that can be read whole, in folder order; a file too long to read whole
    // still gives its start when there is nothing better.
    std::vector<std::pair<fs::path, FileContents>> whole;
    std::optional<std::pair<fs::path, std::string>> truncatedHead;
    for (const fs::path& folder : folderOrder()) {
        fs::path filePath = folder / kFileName;
        FileContents contents = readSettingsFile(filePath);
        if (contents.kind == FileContents::Kind::whole) {
            whole.emplace_back(filePath, std::move(contents));
        } else if (contents.kind == FileContents::Kind::truncated && !truncatedHead) {
            truncatedHead.emplace(filePath, std::move(contents.bytes));
        }
    }
    if (whole.empty()) {
        // A cut file serves only when no file could be read whole. Its rows are shown, but store
        // refuses to replace such a file.
        if (truncatedHead) {
            scores::lesen(IniFile::fromBytes(truncatedHead->second), storedSettings, model, today);
            filePath_ = truncatedHead->first;
            return;
        }
        // An empty IniFile gives each field its default value, and filePath_ is left alone because
        // nothing was read.
        scores::lesen(IniFile{}, storedSettings, model, today);
        return;
    }

    const FileContents& first = whole.front().second;
    // The first whole file in folder order is the base: its rows keep their order and win ties on
    // points unless their date is later. The other files are merged into it.
    scores::lesen(IniFile::fromBytes(first.bytes), storedSettings, model, today);
    filePath_ = whole.front().first;
    for (std::size_t i = 1; i < whole.size(); ++i) {
        const auto& [path, other] = whole[i];
        // The same file under two names (a link) holds nothing new.
        if (other.device == first.device && other.inode == first.inode) continue;
        StoredSettings otherSettings;
        ScoreModel otherModel;
        scores::lesen(IniFile::fromBytes(other.bytes), otherSettings, otherModel, today);
        const int added = mergeRows(model, otherModel);
        // The settings the player chose last.
        if (other.modifiedNs > first.modifiedNs) storedSettings = otherSettings;
        // Rows that equal those of a fresh ScoreModel count as empty. finishMerge writes just
        // those, so a file it has emptied is not noted as merged again.
        bool hasRows = false;
        for (int row = 1; row <= ScoreModel::kRows; ++row) {
            for (char letter : ScoreModel::kLetters)
                hasRows = hasRows || otherModel.text(letter, row) != ScoreModel().text(letter, row);
        }
        // Noted even when added is 0: the rows are then duplicates, and finishMerge still clears
        // them, with a different message.
        if (hasRows) merged_ = Merged{path, added};
    }
}

std::optional<SaveFailure> ScoreFile::store(const fs::path& path,
                                            const std::function<void(IniFile&)>& edit,
                                            bool& unreadable) {
    unreadable = false;
    SaveTarget target = resolveLinks(path, ops());
    if (target.failure) return target.failure;
    // Read anew at each save, so changes made to other lines since the start are kept. Opening
    // path follows the links by itself and needs no resolved name.
    FileContents previous = readSettingsFile(path);
    // A file that was not read whole must not be replaced: the new text is built from the old
    // lines, and whatever was not read would be lost.
    if (!previous.replaceable()) {
        unreadable = true;
        return unreadableFailure(path, previous);
    }
    IniFile ini = IniFile::fromBytes(previous.bytes);
    edit(ini);
    return writeAtomically(target.path, ini.toBytes(), ops(), soleWriter_);
}

// Tries each folder in turn and stops at the first that takes the file. The descriptors are given
// back first so that the save can open its files even when the process has no others left.
bool ScoreFile::schreiben(const StoredSettings& storedSettings, const ScoreModel& model) {
    // The descriptors held back for this moment.
    reserve_.release();
    std::string failures;  // one line for each failed attempt
    std::optional<fs::path> written;
    for (const fs::path& folder : folderOrder()) {
        const fs::path filePath = folder / kFileName;
        std::optional<SaveFailure> failure;
        bool unreadable = false;
        // Only the configuration folder is created on demand; the program folder is expected to
        // exist.
        if (folder == location_.configDir) failure = makeConfigDir();
        if (!failure) {
            failure = store(
                filePath, [&](IniFile& ini) { scores::schreiben(ini, storedSettings, model); },
                unreadable);
        }
        if (!failure) {
            written = filePath;
            break;
        }
        failures += "zorbu3: " + failure->text() + (unreadable ? "; it is left as it is\n" : "\n");
    }

    // A complete failure prints its reasons each time, whereas a save that succeeded in a later
    // folder reports the earlier failures only once per ScoreFile.
    if (!written) {
        std::cerr << failures << "zorbu3: this run's results could not be saved\n";
        reserve_.take();
        return false;
    }
    if (!failures.empty() && !failuresReported_) {
        failuresReported_ = true;
        std::cerr << failures << "zorbu3: this run's results are kept in " << written->string()
                  << '\n';
    }
    filePath_ = written;
    // Must come before the descriptors are taken again, because emptying the merged file is a save
    // of its own and opens files too.
    finishMerge(*written);
    reserve_.take();
    return true;
}

void ScoreFile::finishMerge(const fs::path& written) {
    // Only once the file beside the program holds them do the rows kept in the
    // configuration folder go; saved anywhere else, both files keep theirs.
    if (!merged_ || location_.programDir.empty() || written != location_.programDir / kFileName ||
        merged_->path != location_.configDir / kFileName)
        return;
    const Merged merged = *merged_;
    // Cleared before the attempt, so each merge is finished at most once. If emptying fails, the
    // next load finds the same rows in both files and mergeRows does not enter them twice.
    merged_.reset();
    if (merged.added > 0) {
        std::cerr << "zorbu3: merged " << merged.added
                  << (merged.added == 1 ? " result" : " results") << " kept in "
                  << merged.path.string() << " into " << written.string() << '\n';
    } else {
        std::cerr << "zorbu3: the results kept in " << merged.path.string() << " were already in "
                  << written.string() << '\n';
    }
    bool unreadable = false;
    // Going through store replaces only the row texts; the settings and all other lines of that
    // file stay.
    const std::optional<SaveFailure> failure = store(
        merged.path,
        [](IniFile& ini) {
            const ScoreModel empty;
            for (int row = 1; row <= ScoreModel::kRows; ++row) {
                for (char letter : ScoreModel::kLetters)
                    ini.setText(kSection, key(letter, row), empty.text(letter, row));
            }
        },
        unreadable);
    // Nothing is lost here: the merged rows are already saved beside the program, so the failure
    // is only reported and schreiben still returns true.
    if (failure) {
        std::cerr << "zorbu3: " << failure->text() << "; the rows stay in " << merged.path.string()
                  << " as well\n";
    }
}

}  // namespace zorbu::scores
