// The game's sound cues: CuePlayer plays them through SDL2 audio, and CueClock is the time
// it keeps (the steady clock in the game, a clock set by hand in tests).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zorbu::assets {

// The time source of the cue player: when a cue began and ended, how long a synchronous cue
// waits, and when the device has been quiet long enough to close.
class CueClock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    virtual ~CueClock() = default;
    virtual time_point now() const = 0;
    // Blocks the calling thread until t.
    virtual void sleepUntil(time_point t) = 0;
    // Waits on cv (lock held on entry and on return) until it is notified or t has come;
    // may return early, so callers check their condition again.
    virtual void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                           time_point t) = 0;
};

// Plays the game's sound cues through SDL2 audio. Each cue is converted to the device's
// format when it is first to sound (again should a reopened device give another format);
// SDL's audio thread mixes them out, so a
// synchronous cue keeps sounding while the calling thread waits. One cue sounds at a time: a
// new cue cuts off the one playing. Without a usable sound device the player stays silent,
// but synchronous cues still take their length so the game keeps its pace.
//
// SDL's audio driver is started on the player's own thread as the player is made, so the
// first cue finds it ready (choosing a driver and finding no device takes a moment), and it
// is stopped again whenever no device is open: once nothing has played for a while, or at
// once when there is no device. Some drivers keep a thread of their own polling for new
// devices while they run (ALSA's ten times a second).
//
// The device is opened by the first cue that is to sound, never while the sound is off, and
// closed again once nothing has played for a while. In between, SDL's audio thread sleeps in
// the callback whenever there is nothing to mix, rather than waking once a buffer to hand
// out silence; a cue wakes it.
// Only a first open that fails leaves the player without a device for good (silent, cues
// only timed); when a device that opened before cannot be opened again (a sound server
// restarting, say), cues are only timed until a cue at least `retry` later tries again.
class CuePlayer {
public:
    using Clock = std::chrono::steady_clock;

    // soundOn is asked on every call; while it answers false nothing is started. The device
    // closes when nothing has sounded for quietTime; a failed reopen is tried again after
    // retry. Without a clock the player keeps the steady clock's time.
    explicit CuePlayer(std::function<bool()> soundOn,
                       std::chrono::milliseconds quietTime = std::chrono::seconds(3),
                       std::chrono::milliseconds retry = std::chrono::seconds(2),
                       std::shared_ptr<CueClock> clock = nullptr);
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Plays cue n: asynchronously (returns at once) when a is 1, synchronously (returns when
    // the cue has finished) when a is 0. k true stops whatever plays and starts nothing. A
    // name without a cue plays nothing; with the sound off a synchronous call returns at once.
    void wave(std::string_view n, int a, bool k);

    // True while a sound device is open.
    bool deviceOpen() const;
    // True once the first opening of a device has failed: the player stays silent, cues are
    // only timed.
    bool noDevice() const;
    // When the audio thread handed out the first samples of the latest cue (its start as
    // heard, but for the device's own latency); a default time point before any.
    Clock::time_point lastStart() const;

    // Wait, at most for timeout, until no cue is left to hand to the device (the last one
    // has been handed out in full, or was stopped), or until the device has closed. True
    // when that came.
    bool waitUntilQuiet(std::chrono::milliseconds timeout) const;
    // Wait, at most for timeout, until the device is closed and SDL's driver stopped.
    bool waitUntilClosed(std::chrono::milliseconds timeout) const;
    // True while SDL's audio driver runs (starting or stopping included).
    bool driverRunning() const;

    // The device format the cues were converted to (signed 16-bit samples).
    int outputRate() const;
    int outputChannels() const;

private:
    struct Cue {
        std::string_view name;              // of the file, read when the cue is converted
        std::vector<std::uint8_t> samples;  // converted to the device format
        bool converted = false;             // samples made for it (empty when that failed)
        int lengthMs = 0;
    };

    bool open(std::unique_lock<std::mutex>& device);  // with deviceMutex_ held
    bool tryOpen();
    void startDriver();                                     // with deviceMutex_ held
    void stopDriver(std::unique_lock<std::mutex>& device);  // releases deviceMutex_ meanwhile
    void setFormat(int rate, int channels);                 // with deviceMutex_ held
    void prepare(Cue& cue);                                 // with deviceMutex_ held
    void closeDevice();                                     // with deviceMutex_ held
    void watch();
    static void callback(void* self, std::uint8_t* stream, int len);
    void fill(std::uint8_t* stream, int len);
    void fadeOut();  // with mutex_ held: lets the cue playing fade out quickly

    std::function<bool()> soundOn_;
    const std::chrono::milliseconds quietTime_;
    const std::chrono::milliseconds retry_;
    std::shared_ptr<CueClock> clock_;
    std::map<std::string, Cue, std::less<>> cues_;

    // The device and the cues' format: the calling thread opens, the watcher closes.
    mutable std::mutex deviceMutex_;
    std::condition_variable wakeWatcher_;
    mutable std::condition_variable closed_;  // the watcher closed the device
    std::uint32_t device_ = 0;
    bool audioInit_ = false;
    bool noDevice_ = false;
    bool everOpened_ = false;
    Clock::time_point retryAt_{};  // no open is tried before it, after one failed
    bool ending_ = false;
    bool driverStopping_ = false;  // SDL_QuitSubSystem runs, deviceMutex_ released
    std::condition_variable driverStopped_;
    Clock::time_point driverSince_{};  // the driver started
    // The format of the converted samples: written with both mutexes held (the audio
    // callback reads it under mutex_ only), read under either.
    int rate_ = 0;
    int channels_ = 0;
    std::thread watcher_;

    // Shared with SDL's audio thread.
    mutable std::mutex mutex_;
    mutable std::condition_variable finished_;  // a cue was handed out in full or stopped
    std::chrono::milliseconds buffer_{24};      // one device buffer
    const Cue* playing_ = nullptr;              // cue now playing, nullptr when silent
    std::size_t position_ = 0;                  // bytes of playing_ already handed to the device
    std::uint64_t started_ = 0;                 // counts started cues, so a waiter knows its own
    std::uint64_t begun_ = 0;                   // the number of the cue that began at beginning_
    Clock::time_point beginning_{};
    Clock::time_point requested_{};  // the latest cue was asked for
    // When the last piece of a cue went to the device; it sounds a buffer or two later.
    Clock::time_point handedOut_{};
    // A cue cut off fades out over a few milliseconds instead of stopping with a click.
    const Cue* fading_ = nullptr;
    std::size_t fadePosition_ = 0;  // bytes
    int fadeFrames_ = 0;            // frames still to fade
    // Wakes the audio thread, which sleeps in the callback while there is nothing to mix.
    std::condition_variable mixWork_;
    bool releasing_ = false;  // the device is about to close: the callback must not sleep
};

}  // namespace zorbu::assets
