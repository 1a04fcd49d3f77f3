#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zorbu::assets {

// Plays the game's sound cues through SDL2 audio. Each cue is converted to the device's
// format when it first sounds (again after a device opens with another format); SDL's audio
// thread mixes them out, so a synchronous cue keeps sounding while the calling thread waits. One
// cue sounds at a time: a new cue cuts off the one playing. Without a usable sound device the
// player stays silent, but synchronous cues still take their length so the game keeps its pace.
//
// The device is opened by the first cue that is to sound, never while the sound is off, and
// closed again once nothing has played for a while: an open device keeps SDL's audio thread
// waking many times a second even when it only feeds silence.
// Only a first open that fails leaves the player without a device for good; when a device
// that opened before cannot be opened again (a sound server restarting, say), cues are only
// timed until a cue at least `retry` later tries again.
class CuePlayer {
public:
    using Clock = std::chrono::steady_clock;

    // tonAn is asked on every call; while it answers false nothing is started. The device
    // closes when nothing has sounded for ruhe; a failed reopen is tried again after retry.
    explicit CuePlayer(std::function<bool()> tonAn,
                       std::chrono::milliseconds ruhe = std::chrono::seconds(3),
                       std::chrono::milliseconds retry = std::chrono::seconds(2));
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Plays cue n: asynchronously (returns at once) when a is 1, synchronously (returns when
    // the cue has finished) when a is 0. k true stops whatever plays and starts nothing. A
    // name without a cue plays nothing; with the sound off a synchronous call returns at once.
    void wave(std::string_view n, int a, bool k);

    // True while a sound device is open.
    bool geraetOffen() const;
    // True once the first opening of a device has failed: the player stays silent, cues are
    // only timed.
    bool ohneGeraet() const;
    // When the audio thread handed out the first samples of the latest cue (its start as
    // heard, but for the device's own latency); a default time point before any.
    Clock::time_point letzterBeginn() const;

    // The device format the cues were converted to (signed 16-bit samples).
    int ausgabeRate() const;
    int ausgabeKanaele() const;

private:
    struct Cue {
        std::vector<std::uint8_t> wav;      // the file as stored
        std::vector<std::uint8_t> samples;  // converted to the device format
        bool umgewandelt = false;           // samples made for it (empty when that failed)
        int lengthMs = 0;
    };

    bool oeffnen();  // with geraetMutex_ held
    bool versuchen();
    void umwandeln(int rate, int kanaele);  // with geraetMutex_ held
    void bereitmachen(Cue& cue);            // with geraetMutex_ held
    void waechter();
    static void rueckruf(void* self, std::uint8_t* stream, int len);
    void fuellen(std::uint8_t* stream, int len);
    void abblenden();  // with mutex_ held: lets the cue playing fade out quickly

    std::function<bool()> tonAn_;
    const std::chrono::milliseconds ruhe_;
    const std::chrono::milliseconds retry_;
    std::map<std::string, Cue, std::less<>> cues_;

    // The device and the cues' format: the calling thread opens, the watcher closes.
    mutable std::mutex geraetMutex_;
    std::condition_variable wecker_;  // wakes the watcher
    std::uint32_t geraet_ = 0;
    bool audioInit_ = false;
    bool ohneGeraet_ = false;
    bool everOpened_ = false;
    Clock::time_point retryAt_{};  // no open is tried before it, after one failed
    bool ende_ = false;
    // The format of the converted samples: written with both mutexes held (the audio
    // callback reads it under mutex_ only), read under either.
    int rate_ = 0;
    int kanaele_ = 0;
    std::thread waechter_;

    // Shared with SDL's audio thread.
    mutable std::mutex mutex_;
    std::condition_variable fertig_;
    std::chrono::milliseconds puffer_{12};  // one device buffer
    const Cue* laeuft_ = nullptr;           // cue now playing, nullptr when silent
    std::size_t position_ = 0;              // bytes of laeuft_ already handed to the device
    std::uint64_t nummer_ = 0;              // counts started cues, so a waiter knows its own
    std::uint64_t begonnen_ = 0;            // the number of the cue that began at beginn_
    Clock::time_point beginn_{};
    Clock::time_point gestartet_{};  // the latest cue was asked for
    // When the last piece of a cue went to the device; it sounds a buffer or two later.
    Clock::time_point ausgegeben_{};
    // A cue cut off fades out over a few milliseconds instead of stopping with a click.
    const Cue* abklang_ = nullptr;
    std::size_t abklangPosition_ = 0;  // bytes
    int abklangRest_ = 0;              // frames still to fade
};

}  // namespace zorbu::assets
