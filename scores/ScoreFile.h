#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "scores/Datum.h"
#include "scores/Eintragen.h"
#include "scores/IniFile.h"
#include "scores/ScoreModel.h"

namespace zorbu::scores {

inline constexpr std::string_view kDateiName = "ZB3_MRK";
inline constexpr std::string_view kSektion = "Setup";

// The two settings the file keeps besides the rows. The initial values are those the
// program has before the file is read.
struct Einstellungen {
    bool ton = true;
    int stufe = 1;
};

// Applies section "Setup" of `ini`: "Ton" (default on), "Stf" (default 2, any integer kept
// as it is), and the twenty row texts with their defaults. A date that does not parse,
// lies after `heute` or is not exactly 10 characters becomes "31.12.9999"; points that do
// not read as an integer, lie outside 0..99999 or are longer than 5 characters become
// "00000". Bad values are repaired silently.
void lesen(const IniFile& ini, Einstellungen& einstellungen, ScoreModel& model, Datum heute);

// Writes "Ton", "Stf" and N1, D1, P1, S1, N2, ... S5 into section "Setup" of `ini`.
void schreiben(IniFile& ini, const Einstellungen& einstellungen, const ScoreModel& model);

// The start window's side of reading: its difficulty label and its sound picture.
class StartAnzeige {
public:
    virtual ~StartAnzeige() = default;
    virtual void stufeZeigen(std::string_view stufenstring) = 0;  // `Label4`
    virtual void tonBild(std::string_view bitmap) = 0;            // `Image3`
};

// What follows reading: machstring for the difficulty read, its text shown, and the
// sound-off picture "lgo" when the sound is off (with the sound on the picture stays).
Stufe zeigen(const Einstellungen& einstellungen, StartAnzeige& anzeige);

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
};

// Replaces `target` with `bytes` so that the old file stays whole if anything fails: the
// bytes go to a fresh temporary file in the same directory (created exclusively, mode
// 0600), which is flushed to disk, given the old file's mode (0644 for a new file) and
// renamed over the target. Returns 0 or the errno of the step that failed; on failure the
// temporary file is removed and the target is untouched.
int atomischSchreiben(const std::filesystem::path& target, std::string_view bytes, FileOps& ops);

// Reads at most IniFile::kMaxBytes + 1 bytes of `path`; nothing when it cannot be opened.
std::optional<std::string> dateiLesen(const std::filesystem::path& path);

// Where the settings file lives: beside the program, or, where that directory is not
// writable (a system-wide install), in the user's configuration directory.
struct Ablage {
    std::filesystem::path programmOrdner;
    std::filesystem::path konfigOrdner;  // .../zorbu3

    // konfigOrdner from $XDG_CONFIG_HOME (when set to an absolute path), else
    // $HOME/.config, with the subfolder "zorbu3".
    static Ablage ausUmgebung(const std::filesystem::path& programmOrdner);
};

// The settings and score file of one program run.
class ScoreFile {
public:
    explicit ScoreFile(Ablage ablage);
    ScoreFile(Ablage ablage, FileOps& ops);

    // Reads the first file that can be opened, beside the program first, then in the
    // configuration directory. Where the program's directory is not writable and the
    // configuration directory holds a file, that one is read first: it is the one our
    // writes went to, and the file beside the program is older. No file leaves every
    // default. Never creates a file.
    void lesen(Einstellungen& einstellungen, ScoreModel& model, Datum heute);

    // Writes the settings and rows atomically, keeping everything else the file holds.
    // The file goes beside the program unless that directory refuses it (no permission,
    // read-only file system); then into the configuration directory, which is created
    // (mode 0700) when missing. A failure is reported on stderr with the path and the
    // reason; returns false then.
    bool schreiben(const Einstellungen& einstellungen, const ScoreModel& model);

    // The path the last successful lesen read, or the last schreiben wrote.
    const std::optional<std::filesystem::path>& pfad() const { return pfad_; }

private:
    std::filesystem::path programmDatei() const;
    std::filesystem::path konfigDatei() const;
    // Writes into `path`, merging with what the file there holds. 0 or an errno.
    int schreibenNach(const std::filesystem::path& path, const Einstellungen& einstellungen,
                      const ScoreModel& model);

    FileOps& ops() { return ops_ ? *ops_ : defaultOps_; }

    Ablage ablage_;
    FileOps defaultOps_;
    FileOps* ops_ = nullptr;  // a test's replacement, else defaultOps_
    std::optional<std::filesystem::path> pfad_;
};

}  // namespace zorbu::scores
