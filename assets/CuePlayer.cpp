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

}  // namespace

CuePlayer::CuePlayer(std::function<bool()> tonAn) : tonAn_(std::move(tonAn)) {
    oeffnen();
    laden();
}

CuePlayer::~CuePlayer() {
    if (geraet_ != 0) {
        // A cue that has just been handed out in full is still queued in the device (the
        // program's last cue ends right before the player goes): let it sound out first.
        std::chrono::steady_clock::time_point ausklang{};
        {
            std::lock_guard lock(mutex_);
            if (laeuft_ == nullptr) ausklang = ausgegeben_ + 2 * puffer_ + kGeraeteVerzug;
        }
        std::this_thread::sleep_until(ausklang);
        SDL_CloseAudioDevice(geraet_);
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void CuePlayer::oeffnen() {
#ifdef ZORBU_HAVE_ALSA
    snd_lib_error_set_handler(alsaStill);
#endif
    SDL_LogSetOutputFunction(sdlStill, nullptr);

    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 2048;  // about 46 ms: few wake-ups of the audio thread, no audible lag
    want.callback = &CuePlayer::rueckruf;
    want.userdata = this;

    auto versuchen = [&]() {
        SDL_AudioSpec have{};
        geraet_ =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (geraet_ != 0) {
            rate_ = have.freq;
            kanaele_ = have.channels;
            if (have.freq > 0) puffer_ = std::chrono::milliseconds(have.samples * 1000 / have.freq);
        }
    };

    audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioInit_) versuchen();
    // No device with the driver SDL chose on its own: fall back to the silent dummy driver,
    // which keeps time like a real device. A driver the user chose is left alone.
    const char* gewaehlt = std::getenv("SDL_AUDIODRIVER");
    if (geraet_ == 0 && (gewaehlt == nullptr || *gewaehlt == '\0')) {
        if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        audioInit_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (audioInit_) versuchen();
    }
    if (geraet_ != 0) SDL_PauseAudioDevice(geraet_, 0);
}

void CuePlayer::laden() {
    for (const CueInfo& info : kCues) {
        Cue cue;
        cue.lengthMs = info.lengthMs;
        if (geraet_ != 0) {
            const QByteArray file = daten(info.name, "wav");
            SDL_AudioSpec format{};
            Uint8* buffer = nullptr;
            Uint32 length = 0;
            if (!file.isEmpty() &&
                SDL_LoadWAV_RW(SDL_RWFromConstMem(file.constData(), static_cast<int>(file.size())),
                               1, &format, &buffer, &length) != nullptr) {
                SDL_AudioCVT cvt;
                if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                      AUDIO_S16SYS, static_cast<Uint8>(kanaele_), rate_) >= 0) {
                    std::vector<std::uint8_t> work(
                        static_cast<std::size_t>(length) *
                        static_cast<std::size_t>(std::max(1, cvt.len_mult)));
                    std::memcpy(work.data(), buffer, length);
                    cvt.buf = work.data();
                    cvt.len = static_cast<int>(length);
                    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                        work.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
                        cue.samples = std::move(work);
                    }
                }
                SDL_FreeWAV(buffer);
            }
        }
        cues_.emplace(std::string(info.name), std::move(cue));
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
    const Cue& cue = it->second;
    const auto laenge = std::chrono::milliseconds(cue.lengthMs);

    if (geraet_ == 0 || cue.samples.empty()) {
        // Silent: only a synchronous cue takes its time, so the game keeps its pace.
        if (a == 0) std::this_thread::sleep_for(laenge);
        return;
    }

    const auto ende = std::chrono::steady_clock::now() + laenge;
    std::unique_lock lock(mutex_);
    abblenden();
    laeuft_ = &cue;
    position_ = 0;
    const std::uint64_t meine = ++nummer_;
    if (a != 0) return;
    // Wait until the audio thread has handed out the last sample (or another cue took over).
    // The deadline guards against a device that stops pulling samples.
    fertig_.wait_for(lock, laenge + std::chrono::milliseconds(500),
                     [&] { return nummer_ != meine || laeuft_ == nullptr; });
    if (nummer_ != meine) return;
    // A short cue is handed out in one piece, long before it has sounded: the call lasts at
    // least the cue's length, so the game keeps the same pace with and without a device.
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
        const std::size_t rest = laeuft_->samples.size() - position_;
        const std::size_t n = std::min(rest, static_cast<std::size_t>(len));
        std::memcpy(stream, laeuft_->samples.data() + position_, n);
        position_ += n;
        if (position_ >= laeuft_->samples.size()) {
            laeuft_ = nullptr;
            position_ = 0;
            ausgegeben_ = std::chrono::steady_clock::now();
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
