#include "assets/CuePlayer.h"

#include "assets/Assets.h"
#include "assets/catalogue/Catalogue.h"

#include <SDL.h>

#ifdef ZORBU_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zorbu::assets {

namespace {

#ifdef ZORBU_HAVE_ALSA
// ALSA reports a missing device with a page of "ALSA lib" lines; the player reports
// nothing (it simply stays silent), so those lines are dropped.
void alsaStill(const char*, int, const char*, int, const char*, ...) {}
#endif

// SDL's disk and dummy drivers announce themselves on the error log; keep SDL's own log
// quiet apart from real errors of ours.
void sdlStill(void*, int, SDL_LogPriority, const char*) {}

// What a sound server adds to the device buffer before a sample is heard.
constexpr std::chrono::milliseconds kGeraeteVerzug{20};

// The format asked of the device, the one the cues are made ready in. The cues are mono, and
// so is what they are converted to: SDL spreads it over the device's channels itself.
constexpr int kRate = 44100;
constexpr int kKanaele = 1;
// About 12 ms: a cue waits at most that long for the audio thread to take it, so a
// synchronous cue lasts its length and hardly more. The thread wakes often only while the
// device is open, that is while cues play.
constexpr int kPufferFrames = 512;

}  // namespace

CuePlayer::CuePlayer(std::function<bool()> tonAn, std::chrono::milliseconds ruhe,
                     std::chrono::milliseconds retry)
    : tonAn_(std::move(tonAn)), ruhe_(ruhe), retry_(retry) {
    for (const CueInfo& info : kCues) {
        Cue cue;
        cue.lengthMs = info.lengthMs;
        const QByteArray file = data(info.name, "wav");
        cue.wav.assign(file.begin(), file.end());
        cues_.emplace(std::string(info.name), std::move(cue));
    }
    {
        std::lock_guard g(geraetMutex_);
        umwandeln(kRate, kKanaele);
    }
    waechter_ = std::thread([this] { waechter(); });
}

CuePlayer::~CuePlayer() {
    {
        std::lock_guard g(geraetMutex_);
        ende_ = true;
    }
    wecker_.notify_all();
    waechter_.join();
    if (geraet_ != 0) {
        // A cue that has just been handed out in full is still queued in the device (the
        // program's last cue ends right before the player goes): let it sound out first.
        Clock::time_point ausklang{};
        {
            std::lock_guard lock(mutex_);
            if (laeuft_ == nullptr) ausklang = ausgegeben_ + 2 * puffer_ + kGeraeteVerzug;
        }
        std::this_thread::sleep_until(ausklang);
        SDL_CloseAudioDevice(geraet_);
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CuePlayer::geraetOffen() const {
    std::lock_guard g(geraetMutex_);
    return geraet_ != 0;
}

bool CuePlayer::ohneGeraet() const {
    std::lock_guard g(geraetMutex_);
    return ohneGeraet_;
}

CuePlayer::Clock::time_point CuePlayer::letzterBeginn() const {
    std::lock_guard lock(mutex_);
    return begonnen_ == nummer_ ? beginn_ : Clock::time_point{};
}

int CuePlayer::ausgabeRate() const {
    std::lock_guard g(geraetMutex_);
    return rate_;
}

int CuePlayer::ausgabeKanaele() const {
    std::lock_guard g(geraetMutex_);
    return kanaele_;
}

void CuePlayer::umwandeln(int rate, int kanaele) {
    // Each cue is converted when it is first to sound, so the player costs neither time nor
    // memory for cues that never play (nor any without a device, or with the sound off).
    for (auto& [name, cue] : cues_) {
        cue.samples = {};
        cue.umgewandelt = false;
    }
    std::lock_guard lock(mutex_);
    rate_ = rate;
    kanaele_ = kanaele;
}

void CuePlayer::bereitmachen(Cue& cue) {
    if (cue.umgewandelt) return;
    cue.umgewandelt = true;
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (cue.wav.empty() ||
        SDL_LoadWAV_RW(SDL_RWFromConstMem(cue.wav.data(), static_cast<int>(cue.wav.size())), 1,
                       &format, &buffer, &length) == nullptr)
        return;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(kanaele_), rate_) >= 0) {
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

bool CuePlayer::versuchen() {
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = kKanaele;
    want.samples = kPufferFrames;
    want.callback = &CuePlayer::rueckruf;
    want.userdata = this;
    SDL_AudioSpec have{};
    geraet_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (geraet_ == 0) return false;
    if (have.freq != rate_ || have.channels != kanaele_) umwandeln(have.freq, have.channels);
    std::lock_guard lock(mutex_);
    if (have.freq > 0)
        puffer_ = std::chrono::milliseconds((have.samples * 1000 + have.freq - 1) / have.freq);
    return true;
}

bool CuePlayer::oeffnen() {
    if (geraet_ != 0) return true;
    if (ohneGeraet_ || Clock::now() < retryAt_) return false;
    if (!audioInit_) {
#ifdef ZORBU_HAVE_ALSA
        snd_lib_error_set_handler(alsaStill);
#endif
        SDL_LogSetOutputFunction(sdlStill, nullptr);
        audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (audioInit_) versuchen();
        // No device with the driver SDL chose on its own: fall back to the silent dummy
        // driver, which keeps time like a real device. A driver the user chose is left alone.
        const char* gewaehlt = std::getenv("SDL_AUDIODRIVER");
        if (geraet_ == 0 && (gewaehlt == nullptr || *gewaehlt == '\0')) {
            if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
            audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (audioInit_) versuchen();
        }
    } else {
        versuchen();
    }
    if (geraet_ == 0) {
        // A device that never opened will not come; one that did may be back in a moment.
        if (everOpened_)
            retryAt_ = Clock::now() + retry_;
        else
            ohneGeraet_ = true;
        return false;
    }
    everOpened_ = true;
    SDL_PauseAudioDevice(geraet_, 0);
    return true;
}

void CuePlayer::waechter() {
    std::unique_lock g(geraetMutex_);
    while (!ende_) {
        if (geraet_ == 0) {
            wecker_.wait(g);
            continue;
        }
        Clock::time_point frist;
        {
            std::lock_guard lock(mutex_);
            // Quiet for ruhe_ after the last cue was asked for and its last piece has sounded.
            frist = laeuft_ != nullptr
                        ? Clock::now() + ruhe_
                        : std::max(gestartet_, ausgegeben_ + 2 * puffer_ + kGeraeteVerzug) + ruhe_;
        }
        if (Clock::now() < frist) {
            wecker_.wait_until(g, frist);
            continue;
        }
        // The calling thread cannot start a cue meanwhile: it needs geraetMutex_ first.
        SDL_CloseAudioDevice(geraet_);
        geraet_ = 0;
        std::lock_guard lock(mutex_);
        laeuft_ = nullptr;
        abklang_ = nullptr;
        position_ = 0;
    }
}

void CuePlayer::wave(std::string_view n, int a, bool k) {
    if (k) {
        std::lock_guard lock(mutex_);
        abblenden();
        fertig_.notify_all();
        return;
    }
    if (!tonAn_ || !tonAn_()) return;

    std::string key(n);
    for (char& c : key)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto it = cues_.find(key);
    if (it == cues_.end()) return;  // no such cue: nothing plays, nothing else in its place
    Cue& cue = it->second;
    const auto laenge = std::chrono::milliseconds(cue.lengthMs);
    const auto aufruf = Clock::now();

    std::unique_lock g(geraetMutex_);
    if (oeffnen()) bereitmachen(cue);
    if (geraet_ == 0 || cue.samples.empty()) {
        g.unlock();
        // Silent: only a synchronous cue takes its time, so the game keeps its pace.
        if (a == 0) std::this_thread::sleep_for(laenge);
        return;
    }
    std::unique_lock lock(mutex_);
    abblenden();
    laeuft_ = &cue;
    position_ = 0;
    gestartet_ = aufruf;
    const std::uint64_t meine = ++nummer_;
    g.unlock();
    wecker_.notify_all();
    if (a != 0) return;
    // Wait until the audio thread has handed out the last sample (or another cue took over).
    // The deadline guards against a device that stops pulling samples.
    fertig_.wait_for(lock, laenge + std::chrono::milliseconds(500),
                     [&] { return nummer_ != meine || laeuft_ == nullptr; });
    if (nummer_ != meine) return;
    // The cue sounds from the moment the audio thread took its first piece: it has finished
    // its length after that (at least its length after the call), so the game keeps the same
    // pace with and without a device.
    const auto ende = (begonnen_ == meine ? std::max(beginn_, aufruf) : aufruf) + laenge;
    lock.unlock();
    std::this_thread::sleep_until(ende);
}

void CuePlayer::rueckruf(void* self, std::uint8_t* stream, int len) {
    static_cast<CuePlayer*>(self)->fuellen(stream, len);
}

namespace {

constexpr int kAbklangMs = 4;

}  // namespace

void CuePlayer::abblenden() {
    if (laeuft_ != nullptr) {
        abklang_ = laeuft_;
        abklangPosition_ = position_;
        abklangRest_ = rate_ * kAbklangMs / 1000;
    }
    laeuft_ = nullptr;
    position_ = 0;
}

void CuePlayer::fuellen(std::uint8_t* stream, int len) {
    std::memset(stream, 0, static_cast<std::size_t>(len));
    std::lock_guard lock(mutex_);
    if (laeuft_ != nullptr) {
        if (position_ == 0) {
            beginn_ = Clock::now();
            begonnen_ = nummer_;
        }
        const std::size_t rest = laeuft_->samples.size() - position_;
        const std::size_t n = std::min(rest, static_cast<std::size_t>(len));
        std::memcpy(stream, laeuft_->samples.data() + position_, n);
        position_ += n;
        if (position_ >= laeuft_->samples.size()) {
            laeuft_ = nullptr;
            position_ = 0;
            ausgegeben_ = Clock::now();
            fertig_.notify_all();
        }
    }
    if (abklang_ != nullptr) {
        // Mix the tail of the cue cut off over the new one, its level falling to zero.
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        const auto* alt = reinterpret_cast<const std::int16_t*>(abklang_->samples.data());
        const std::size_t total = abklang_->samples.size() / 2;
        const int frames = len / 2 / kanaele_;
        const int voll = rate_ * kAbklangMs / 1000;
        std::size_t at = abklangPosition_ / 2;
        for (int f = 0; f < frames && abklangRest_ > 0 && at + kanaele_ <= total;
             ++f, --abklangRest_) {
            const float gain = static_cast<float>(abklangRest_) / static_cast<float>(voll);
            for (int c = 0; c < kanaele_; ++c, ++at) {
                const float mixed = out[f * kanaele_ + c] + alt[at] * gain;
                out[f * kanaele_ + c] =
                    static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
            }
        }
        abklangPosition_ = at * 2;
        if (abklangRest_ <= 0 || at + kanaele_ > total) abklang_ = nullptr;
    }
}

}  // namespace zorbu::assets
