#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zorbu::assets {

// Plays the game's sound cues through SDL2 audio. All cues are decoded and converted to the
// device format once, when the player is made; SDL's audio thread mixes them out, so a
// synchronous cue keeps sounding while the calling thread waits. One cue sounds at a time: a
// new cue cuts off the one playing. Without a usable sound device the player stays silent,
// but synchronous cues still take their length so the game keeps its pace.
class CuePlayer {
public:
    // tonAn is asked on every call; while it answers false nothing is started.
    explicit CuePlayer(std::function<bool()> tonAn);
    ~CuePlayer();
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Plays cue n: asynchronously (returns at once) when a is 1, synchronously (returns when
    // the cue has finished) when a is 0. k true stops whatever plays and starts nothing. A
    // name without a cue plays nothing; with the sound off a synchronous call returns at once.
    void wave(std::string_view n, int a, bool k);

    // True when a sound device is open (false: silent, cues are only timed).
    bool hatGeraet() const { return geraet_ != 0; }

    // The device format the cues were converted to (signed 16-bit samples).
    int ausgabeRate() const { return rate_; }
    int ausgabeKanaele() const { return kanaele_; }

private:
    struct Cue {
        std::vector<std::uint8_t> samples;  // converted to the device format
        int lengthMs = 0;
    };

    void oeffnen();
    void laden();
    static void rueckruf(void* self, std::uint8_t* stream, int len);
    void fuellen(std::uint8_t* stream, int len);
    void abblenden();  // with mutex_ held: lets the cue playing fade out quickly

    std::function<bool()> tonAn_;
    std::uint32_t geraet_ = 0;
    bool audioInit_ = false;
    int rate_ = 44100;
    int kanaele_ = 2;
    std::chrono::milliseconds puffer_{46};  // one device buffer
    std::map<std::string, Cue, std::less<>> cues_;

    // Shared with SDL's audio thread.
    std::mutex mutex_;
    std::condition_variable fertig_;
    const Cue* laeuft_ = nullptr;  // cue now playing, nullptr when silent
    std::size_t position_ = 0;     // bytes of laeuft_ already handed to the device
    std::uint64_t nummer_ = 0;     // counts started cues, so a waiter knows its own
    // When the last piece of a cue went to the device; it sounds a buffer or two later.
    std::chrono::steady_clock::time_point ausgegeben_{};
    // A cue cut off fades out over a few milliseconds instead of stopping with a click.
    const Cue* abklang_ = nullptr;
    std::size_t abklangPosition_ = 0;  // bytes
    int abklangRest_ = 0;              // frames still to fade
};

}  // namespace zorbu::assets
