// Plays the sound cues through SDL2: converts each on first use, opens the device for a cue
// and closes it when quiet, and mixes the cue playing (and the tail of one cut off).
#include "assets/CuePlayer.h"

#include "assets/Assets.h"
#include "assets/catalogue/Catalogue.h"

#include <SDL.h>

#ifdef ZORBU_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace zorbu::assets {

namespace {

#ifdef ZORBU_HAVE_ALSA
// ALSA reports a missing device with a page of "ALSA lib" lines; the player reports
// nothing (it simply stays silent), so those lines are dropped.
void alsaSilent(const char*, int, const char*, int, const char*, ...) {}
#endif

// SDL's disk and dummy drivers announce themselves on the error log; keep SDL's own log
// quiet apart from real errors of ours.
void sdlSilent(void*, int, SDL_LogPriority, const char*) {}

// What a sound server adds to the device buffer before a sample is heard.
constexpr std::chrono::milliseconds kDeviceLatency{20};

// The format asked of the device, the one the cues are made ready in. The cues are mono and
// recorded at 22050 Hz or less (but the start cue), so the device runs at that rate, in mono:
// SDL spreads it over the device's channels itself, and the audio thread moves a quarter of
// the data it would at 44.1 kHz stereo.
constexpr int kRate = 22050;
constexpr int kChannels = 1;
// About 17 ms: a cue waits at most that long for the audio thread to take it, so a
// synchronous cue lasts its length and hardly more, and a cue on an open device starts
// within 20 ms. The thread wakes once a buffer while a cue is mixed and sleeps in between.
constexpr int kBufferFrames = 512;

// The game's time: the steady clock, and waits that block the thread.
class SteadyCueClock final : public CueClock {
public:
    time_point now() const override { return std::chrono::steady_clock::now(); }
    void sleepUntil(time_point t) override { std::this_thread::sleep_until(t); }
    void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   time_point t) override {
        cv.wait_until(lock, t);
    }
};

// SDL's audio subsystem is one per process, and starting, stopping, opening and closing it
// are not safe from two threads at once; each player runs them on its own thread, and a
// process may hold more than one player (two game windows in a test), so they take turns.
std::mutex& sdlAudioLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

CuePlayer::CuePlayer(std::function<bool()> soundOn, std::chrono::milliseconds quietTime,
                     std::chrono::milliseconds retry, std::shared_ptr<CueClock> clock)
    : soundOn_(std::move(soundOn)),
      quietTime_(quietTime),
      retry_(retry),
      clock_(clock ? std::move(clock) : std::make_shared<SteadyCueClock>()) {
    for (const CueInfo& info : kCues) {
        Cue cue;
        cue.name = info.name;
        cue.lengthMs = info.lengthMs;
        cues_.emplace(std::string(info.name), std::move(cue));
    }
    {
        std::lock_guard g(deviceMutex_);
        setFormat(kRate, kChannels);
    }
    watcher_ = std::thread([this] { watch(); });
}

CuePlayer::~CuePlayer() {
    {
        std::lock_guard g(deviceMutex_);
        ending_ = true;
    }
    wakeWatcher_.notify_all();
    watcher_.join();
    if (device_ != 0) {
        // A cue that has just been handed out in full is still queued in the device (the
        // program's last cue ends right before the player goes): let it sound out first.
        Clock::time_point soundedOut{};
        {
            std::lock_guard lock(mutex_);
            if (playing_ == nullptr) soundedOut = handedOut_ + 2 * buffer_ + kDeviceLatency;
        }
        clock_->sleepUntil(soundedOut);
        closeDevice();
    }
    if (audioInit_) {
        std::lock_guard sdl(sdlAudioLock());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool CuePlayer::deviceOpen() const {
    std::lock_guard g(deviceMutex_);
    return device_ != 0;
}

bool CuePlayer::noDevice() const {
    std::lock_guard g(deviceMutex_);
    return noDevice_;
}

CuePlayer::Clock::time_point CuePlayer::lastStart() const {
    std::lock_guard lock(mutex_);
    return begun_ == started_ ? beginning_ : Clock::time_point{};
}

bool CuePlayer::waitUntilQuiet(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, timeout, [this] { return playing_ == nullptr; });
}

bool CuePlayer::waitUntilClosed(std::chrono::milliseconds timeout) const {
    std::unique_lock g(deviceMutex_);
    return closed_.wait_for(g, timeout, [this] { return device_ == 0 && !audioInit_; });
}

bool CuePlayer::driverRunning() const {
    std::lock_guard g(deviceMutex_);
    return audioInit_ || driverStopping_;
}

int CuePlayer::outputRate() const {
    std::lock_guard g(deviceMutex_);
    return rate_;
}

int CuePlayer::outputChannels() const {
    std::lock_guard g(deviceMutex_);
    return channels_;
}

void CuePlayer::setFormat(int rate, int channels) {
    // Each cue is converted when it is first to sound, so the player costs neither time nor
    // memory for cues that never play (nor any without a device, or with the sound off).
    for (auto& [name, cue] : cues_) {
        cue.samples = {};
        cue.converted = false;
    }
    std::lock_guard lock(mutex_);
    rate_ = rate;
    channels_ = channels;
}

void CuePlayer::prepare(Cue& cue) {
    if (cue.converted) return;
    cue.converted = true;
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The file is read from the resources only now: kept for the program's life, the files
    // of all cues would hold a quarter of a megabyte that is read once.
    const QByteArray wav = data(cue.name, "wav");
    if (wav.isEmpty() ||
        SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.constData(), static_cast<int>(wav.size())), 1,
                       &format, &buffer, &length) == nullptr)
        return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels_), rate_) >= 0) {
        std::vector<std::uint8_t> work(static_cast<std::size_t>(length) *
                                       static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            work.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
            work.shrink_to_fit();
            cue.samples = std::move(work);
        }
    }
    SDL_FreeWAV(buffer);
}

bool CuePlayer::tryOpen() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &CuePlayer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const auto openDevice = [&] {
        std::lock_guard sdl(sdlAudioLock());
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    };
    openDevice();
    if (device_ == 0) return false;
    if (have.freq > 0 && have.freq != want.freq && have.samples == want.samples) {
        // A device that runs at its own rate kept the number of frames, and so a buffer of
        // another length: open it again asking for the same buffer time at its rate.
        closeDevice();
        want.freq = have.freq;
        want.samples = static_cast<Uint16>(kBufferFrames * have.freq / kRate);
        openDevice();
        if (device_ == 0) return false;
    }
    if (have.freq != rate_ || have.channels != channels_) setFormat(have.freq, have.channels);
    std::lock_guard lock(mutex_);
    if (have.freq > 0)
        buffer_ = std::chrono::milliseconds((have.samples * 1000 + have.freq - 1) / have.freq);
    return true;
}

void CuePlayer::startDriver() {
    if (audioInit_) return;
#ifdef ZORBU_HAVE_ALSA
    snd_lib_error_set_handler(alsaSilent);
#endif
    SDL_LogSetOutputFunction(sdlSilent, nullptr);
    {
        std::lock_guard sdl(sdlAudioLock());
        audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    driverSince_ = clock_->now();
}

void CuePlayer::stopDriver(std::unique_lock<std::mutex>& device) {
    // ALSA's device thread ends only at its next poll, up to 100 ms later: a cue meanwhile
    // waits for the stop in open() instead of for the lock.
    driverStopping_ = true;
    device.unlock();
    {
        std::lock_guard sdl(sdlAudioLock());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    device.lock();
    driverStopping_ = false;
    audioInit_ = false;
    driverStopped_.notify_all();
}

bool CuePlayer::open(std::unique_lock<std::mutex>& device) {
    if (device_ != 0) return true;
    if (noDevice_ || clock_->now() < retryAt_) return false;
    driverStopped_.wait(device, [this] { return !driverStopping_; });
    startDriver();
    if (audioInit_) tryOpen();
    if (device_ == 0) {
        // A device that never opened will not come; one that did may be back in a moment.
        // Either way the driver stops now (on the watcher's thread).
        if (everOpened_)
            retryAt_ = clock_->now() + retry_;
        else
            noDevice_ = true;
        wakeWatcher_.notify_all();
        return false;
    }
    everOpened_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void CuePlayer::watch() {
    std::unique_lock g(deviceMutex_);
    if (!ending_) startDriver();
    while (!ending_) {
        if (device_ == 0) {
            if (!audioInit_) {
                wakeWatcher_.wait(g);
                continue;
            }
            // The driver runs without a device: stopped when there is none to open, else
            // when no cue has come for quietTime_ (the sound off, say).
            const auto until =
                noDevice_ || everOpened_ ? Clock::time_point{} : driverSince_ + quietTime_;
            if (clock_->now() < until) {
                clock_->waitUntil(g, wakeWatcher_, until);
                continue;
            }
            stopDriver(g);
            closed_.notify_all();
            continue;
        }
        Clock::time_point deadline;
        {
            std::lock_guard lock(mutex_);
            // Quiet for quietTime_ after the last cue was asked for and its last piece has sounded.
            deadline =
                playing_ != nullptr
                    ? clock_->now() + quietTime_
                    : std::max(requested_, handedOut_ + 2 * buffer_ + kDeviceLatency) + quietTime_;
        }
        if (clock_->now() < deadline) {
            clock_->waitUntil(g, wakeWatcher_, deadline);
            continue;
        }
        // The calling thread cannot start a cue meanwhile: it needs deviceMutex_ first.
        closeDevice();
        stopDriver(g);
        closed_.notify_all();
    }
    // SDL keeps per-thread data (its error text) for threads it did not make until told.
    SDL_TLSCleanup();
}

void CuePlayer::closeDevice() {
    // SDL closes a device with its mixing lock held, which the callback holds while it
    // sleeps: wake it for good first.
    {
        std::lock_guard lock(mutex_);
        releasing_ = true;
    }
    mixWork_.notify_all();
    {
        std::lock_guard sdl(sdlAudioLock());
        SDL_CloseAudioDevice(device_);
    }
    device_ = 0;
    std::lock_guard lock(mutex_);
    releasing_ = false;
    playing_ = nullptr;
    fading_ = nullptr;
    position_ = 0;
}

void CuePlayer::wave(std::string_view n, int a, bool k) {
    if (k) {
        std::lock_guard lock(mutex_);
        fadeOut();
        finished_.notify_all();
        return;
    }
    if (!soundOn_ || !soundOn_()) return;

    std::string key(n);
    for (char& c : key)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto it = cues_.find(key);
    if (it == cues_.end()) return;  // no such cue: nothing plays, nothing else in its place
    Cue& cue = it->second;
    const auto length = std::chrono::milliseconds(cue.lengthMs);
    const auto called = clock_->now();

    std::unique_lock g(deviceMutex_);
    if (open(g)) prepare(cue);
    if (device_ == 0 || cue.samples.empty()) {
        g.unlock();
        // Silent: only a synchronous cue takes its time, so the game keeps its pace.
        if (a == 0) clock_->sleepUntil(called + length);
        return;
    }
    std::unique_lock lock(mutex_);
    fadeOut();
    playing_ = &cue;
    position_ = 0;
    requested_ = called;
    const std::uint64_t mine = ++started_;
    mixWork_.notify_all();
    g.unlock();
    wakeWatcher_.notify_all();
    if (a != 0) return;
    // Wait until the audio thread has handed out the last sample (or another cue took over).
    // The deadline guards against a device that stops pulling samples.
    finished_.wait_for(lock, length + std::chrono::milliseconds(500),
                       [&] { return started_ != mine || playing_ == nullptr; });
    if (started_ != mine) return;
    // The cue sounds from the moment the audio thread took its first piece: it has finished
    // its length after that (at least its length after the call), so the game keeps the same
    // pace with and without a device.
    const auto end = (begun_ == mine ? std::max(beginning_, called) : called) + length;
    lock.unlock();
    clock_->sleepUntil(end);
}

void CuePlayer::callback(void* self, std::uint8_t* stream, int len) {
    static_cast<CuePlayer*>(self)->fill(stream, len);
}

namespace {

constexpr int kFadeMs = 4;

}  // namespace

void CuePlayer::fadeOut() {
    if (playing_ != nullptr) {
        fading_ = playing_;
        fadePosition_ = position_;
        fadeFrames_ = rate_ * kFadeMs / 1000;
    }
    playing_ = nullptr;
    position_ = 0;
}

void CuePlayer::fill(std::uint8_t* stream, int len) {
    std::unique_lock lock(mutex_);
    // Nothing to mix: sleep until a cue comes instead of handing out a buffer of silence
    // every few milliseconds. The device plays out what it has and then stays silent; the
    // next cue is mixed the moment it is asked for.
    mixWork_.wait(lock, [this] { return playing_ != nullptr || fading_ != nullptr || releasing_; });
    std::memset(stream, 0, static_cast<std::size_t>(len));
    if (playing_ != nullptr) {
        if (position_ == 0) {
            beginning_ = clock_->now();
            begun_ = started_;
        }
        const std::size_t rest = playing_->samples.size() - position_;
        const std::size_t n = std::min(rest, static_cast<std::size_t>(len));
        std::memcpy(stream, playing_->samples.data() + position_, n);
        position_ += n;
        if (position_ >= playing_->samples.size()) {
            playing_ = nullptr;
            position_ = 0;
            handedOut_ = clock_->now();
            finished_.notify_all();
        }
    }
    if (fading_ != nullptr) {
        // Mix the tail of the cue cut off over the new one, its level falling to zero.
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        const auto* old = reinterpret_cast<const std::int16_t*>(fading_->samples.data());
        const std::size_t total = fading_->samples.size() / 2;
        const int frames = len / 2 / channels_;
        const auto width = static_cast<std::size_t>(channels_);
        const int full = rate_ * kFadeMs / 1000;
        std::size_t at = fadePosition_ / 2;
        for (int f = 0; f < frames && fadeFrames_ > 0 && at + width <= total; ++f, --fadeFrames_) {
            const float gain = static_cast<float>(fadeFrames_) / static_cast<float>(full);
            for (int c = 0; c < channels_; ++c, ++at) {
                const float mixed = out[f * channels_ + c] + old[at] * gain;
                out[f * channels_ + c] =
                    static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
            }
        }
        fadePosition_ = at * 2;
        if (fadeFrames_ <= 0 || at + width > total) fading_ = nullptr;
    }
}

}  // namespace zorbu::assets
