// The settings and score file: its values, its folders, reading and the atomic save.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "scores/Date.h"
#include "scores/Eintragen.h"
#include "scores/IniFile.h"
#include "scores/ScoreModel.h"

namespace zorbu::scores {

inline constexpr std::string_view kFileName = "ZB3_MRK";
inline constexpr std::string_view kSection = "Setup";

// The two settings the file keeps besides the rows. The initial values are those the
// program has before the file is read.
struct StoredSettings {
    bool ton = true;
    int stufe = 1;
};

// Applies section "Setup" of `ini`: "Ton" (default on), "Stf" (default 2, any integer kept
// as it is), and the twenty row texts with their defaults. A date that does not parse,
// lies after `today` or is not exactly 10 characters becomes "31.12.9999"; points that do
// not read as an integer, lie outside 0..99999 or are longer than 5 characters become
// "00000". Bad values are repaired silently.
void lesen(const IniFile& ini, StoredSettings& storedSettings, ScoreModel& model, Date today);

// Writes "Ton", "Stf" and N1, D1, P1, S1, N2, ... S5 into section "Setup" of `ini`.
void schreiben(IniFile& ini, const StoredSettings& storedSettings, const ScoreModel& model);

// The start window's side of reading: its difficulty label and its sound picture.
class StartDisplay {
public:
    virtual ~StartDisplay() = default;
    virtual void showDifficulty(std::string_view stufenstring) = 0;  // `Label4`
    virtual void showSoundPicture(std::string_view bitmap) = 0;      // `Image3`
};

// What follows reading: machstring for the difficulty read, its text shown, and the
// sound-off picture "lgo" when the sound is off (with the sound on the picture stays).
Difficulty zeigen(const StoredSettings& storedSettings, StartDisplay& display);

// The raw file operations of the atomic save. Tests replace single operations to simulate
// a full disk or a failing device; the defaults call POSIX.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int access(const char* path, int mode);
    virtual int mkdir(const char* path, mode_t mode);
};

// A step of saving that failed: "cannot <what>: <reason>", the reason being the step's own
// error unless a text is given.
struct SaveFailure {
    std::string what;    // "create a temporary file in /games/zorbu3"
    int error = 0;       // errno of the step
    std::string reason;  // instead of strerror(error), where the errno would mislead
    std::string text() const;
};

// Replaces `target` with `bytes` so that the old file stays whole if anything fails: the
// bytes go to a fresh temporary file in the same directory (created exclusively, mode
// 0600), which is flushed to disk, given the old file's mode (0644 for a new file) and
// renamed over the target. Returns nothing or the step that failed; on failure the
// temporary file is removed and the target is untouched. Temporary files left by a killed
// save are removed first: all of them when `soleWriter` (this run holds the single-instance
// lock), else only those older than kStaleTempAge, since another copy may be saving.
// `target` must not be a symbolic link (see resolveLinks).
std::optional<SaveFailure> writeAtomically(const std::filesystem::path& target,
                                           std::string_view bytes, FileOps& ops,
                                           bool soleWriter = false);

// The file a save to `path` replaces: `path` itself, or, where it is a symbolic link, the
// end of its chain of links (relative links taken from their own folder), so the save
// writes through the link and the link stays. A dangling link, a loop of links and a
// linked file we may not write fail, for the save to go elsewhere.
struct SaveTarget {
    std::filesystem::path path;
    std::optional<SaveFailure> failure;
};
SaveTarget resolveLinks(const std::filesystem::path& path, FileOps& ops);

// A few descriptors held back for the save at the end, so that a process that has run out
// of them (a flood of connections, a leak) still saves its results. release() hands them
// back for the save; take() holds them again. Held from construction.
class DescriptorReserve {
public:
    DescriptorReserve();
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    void take();
    void release();
    int held() const;

    // Reading the old file, the folder for stale temporary files, the temporary file and
    // the folder's flush: never more than two at once; two to spare.
    static constexpr int kCount = 4;

private:
    int fds_[kCount] = {-1, -1, -1, -1};
};

// A temporary file untouched for this long belongs to no save in progress.
inline constexpr std::chrono::seconds kStaleTempAge{30};

// Removes what a run killed while saving left behind beside `target`: regular files of this
// user named like the temporary files above (the target's name, ".tmp-", 8 lower-case
// letters or digits), last changed at least `minAge` ago. Links and everything else stay;
// no link is followed. Returns how many went.
int removeStaleTemps(const std::filesystem::path& target,
                     std::chrono::seconds minAge = std::chrono::seconds{0});

// What reading one settings file found.
struct FileContents {
    enum class Kind {
        missing,     // nothing under that name
        whole,       // read whole
        truncated,   // longer than IniFile::kMaxBytes: bytes holds its first kMaxBytes + 1
        unreadable,  // there, but it cannot be opened or is not a regular file
    };
    Kind kind = Kind::missing;
    std::string bytes;
    int error = 0;  // unreadable: the errno of opening or reading it, 0 for not a regular file
    bool opened = false;  // unreadable: it could be opened (the error is one of reading)
    // The file read (whole or truncated): which one, and when it was last changed.
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modifiedNs = 0;

    // Only a file we know whole, or none, may be replaced; anything else would lose data.
    bool replaceable() const { return kind == Kind::missing || kind == Kind::whole; }
};

// Reads at most IniFile::kMaxBytes + 1 bytes of `path`, without blocking on a FIFO or device.
FileContents readSettingsFile(const std::filesystem::path& path);

// Where the settings file lives: beside the program, or, where that directory is not
// writable, in the user's configuration directory. An empty programDir (an installed
// program) leaves the configuration directory alone.
struct Location {
    std::filesystem::path programDir;
    std::filesystem::path configDir;  // .../zorbu3

    // configDir from $XDG_CONFIG_HOME (when set to an absolute path), else
    // $HOME/.config, with the subfolder "zorbu3".
    static Location fromEnvironment(const std::filesystem::path& programDir);
};

// The settings and score file of one program run.
class ScoreFile {
public:
    explicit ScoreFile(Location location);
    ScoreFile(Location location, FileOps& ops);

    // The folders the settings file may be in, in the order they are tried for reading and
    // for writing: beside the program, then the configuration folder; where the program's
    // folder is not writable, the configuration folder first. An installed program (no
    // program folder in the Location) has the configuration folder alone. This is the one
    // place that decides where the file goes.
    std::vector<std::filesystem::path> folderOrder();

    // The folder this run's file is written to, for a lock beside it: the first of
    // folderOrder() we may write into (the configuration folder is made, mode 0700, when
    // it is missing); nothing when there is none.
    std::optional<std::filesystem::path> writeFolder();

    // Reads the first file of folderOrder() that can be read whole: its rows, and the
    // settings of the newest file read. A second file that can be read whole (results kept
    // in the configuration folder while the first could not be written) is merged in
    // (mergeRows); the next schreiben says so and empties its rows. Where no file can be
    // read whole, the start of one that is too long is read; else every value keeps its
    // default. Never creates a file.
    void lesen(StoredSettings& storedSettings, ScoreModel& model, Date today);

    // Writes the settings and rows atomically into the first folder of folderOrder() that
    // takes them, keeping everything else the file there holds; through a symbolic link to
    // where it points. A file that cannot be read whole is never replaced, and no failure
    // (no permission, a read-only or full file system, a failing device, no descriptors)
    // costs the results: the next folder gets them, and lesen reads them back from there.
    // Each failed attempt is said once per run on stderr, with the step that failed and
    // its error, and where the results went instead. Where no folder takes them, stderr
    // says so and this returns false. After a merge, the file merged in (the one in the
    // configuration folder) has its rows emptied once the file beside the program holds
    // them.
    bool schreiben(const StoredSettings& storedSettings, const ScoreModel& model);

    // Whether this run holds the single-instance lock, so that no other copy saves at the
    // same time and every temporary file left beside the file is stale. Off at first.
    void setSoleWriter(bool soleWriter) { soleWriter_ = soleWriter; }

    // The path the last successful lesen read, or the last schreiben wrote.
    const std::optional<std::filesystem::path>& filePath() const { return filePath_; }

private:
    // Makes the configuration folder (mode 0700) and the folders above it when missing.
    std::optional<SaveFailure> makeConfigDir();
    // Reads the file at `path`, lets `edit` change it and writes it back atomically.
    // `unreadable` is set when the failure is a file that cannot be read whole.
    std::optional<SaveFailure> store(const std::filesystem::path& path,
                                     const std::function<void(IniFile&)>& edit, bool& unreadable);
    // After a save to `written`: empties the rows of the file lesen merged in and says so.
    void finishMerge(const std::filesystem::path& written);

    FileOps& ops() { return ops_ ? *ops_ : defaultOps_; }

    Location location_;
    FileOps defaultOps_;
    FileOps* ops_ = nullptr;  // a test's replacement, else defaultOps_
    DescriptorReserve reserve_;
    std::optional<std::filesystem::path> filePath_;
    // The file lesen merged into the rows, and how many rows of it were new there.
    struct Merged {
        std::filesystem::path path;
        int added = 0;
    };
    std::optional<Merged> merged_;
    bool failuresReported_ = false;
    bool soleWriter_ = false;
};

}  // namespace zorbu::scores
