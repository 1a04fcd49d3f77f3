// Synthesises the game's sound cues, deterministically, to their catalogued lengths.
#include "assets/generator/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace zorbu::assets::sounds {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// Small deterministic noise source, so every build makes the same files.
class Noise {
public:
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2.0 - 1.0;
    }

private:
    std::uint64_t state_ = 0x5eed;
};

// An oscillator whose frequency may change every sample (phase accumulates, no jumps).
struct Osc {
    double phase = 0;
    double sine(double hz, double rate) {
        phase += kTau * hz / rate;
        return std::sin(phase);
    }
    // Band-limited-ish square: a few odd harmonics.
    double square(double hz, double rate) {
        phase += kTau * hz / rate;
        double s = 0;
        for (int h = 1; h <= 7 && h * hz < rate / 2.2; h += 2)
            s += std::sin(h * phase) / h;
        return s * 0.9;
    }
    double saw(double hz, double rate) {
        phase += kTau * hz / rate;
        double s = 0;
        for (int h = 1; h <= 8 && h * hz < rate / 2.2; ++h)
            s += std::sin(h * phase) / h;
        return s * 0.6;
    }
};

double env(double t, double attack, double decay) {
    return (t < attack ? t / attack : 1.0) * std::exp(-(t - std::min(t, attack)) / decay);
}

// One note of a sequence: start time, length, frequency.
struct Note {
    double start;
    double length;
    double hz;
};

std::vector<double> render(int count, double rate, const std::function<double(double)>& f) {
    std::vector<double> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = f(i / rate);
    return out;
}

enum class Timbre { Soft, Brass, Bell };

// A sequence of notes, each with its own oscillator in oscs.
double notes(const std::vector<Note>& seq, double t, double rate, std::vector<Osc>& oscs,
             Timbre timbre) {
    double s = 0;
    for (std::size_t n = 0; n < seq.size(); ++n) {
        const Note& note = seq[n];
        const double u = t - note.start;
        if (u < 0) continue;  // not yet struck; a struck note rings on until the cue fades
        const double e = u < 0.006 ? u / 0.006 : std::exp(-(u - 0.006) / (note.length * 0.55));
        // Partials above the Nyquist frequency would fold back as noise; leave them out.
        auto partial = [&](double ratio) {
            return ratio * note.hz < rate / 2.2 ? std::sin(ratio * oscs[n].phase) : 0.0;
        };
        switch (timbre) {
            case Timbre::Soft:  // sine with a touch of octave
                s += e * (0.8 * oscs[n].sine(note.hz, rate));
                s += e * 0.2 * partial(2);
                break;
            case Timbre::Brass:  // brass: saw
                s += e * oscs[n].saw(note.hz, rate);
                break;
            case Timbre::Bell:  // bell: inharmonic partials
                s += e * 0.6 * oscs[n].sine(note.hz, rate);
                s += e * (0.25 * partial(2.76) + 0.15 * partial(5.4));
                break;
        }
    }
    return s;
}

std::vector<double> make(std::string_view name, int count, double rate, int channel) {
    Noise noise;
    const double len = count / rate;
    Osc a, b, c;
    std::vector<Osc> oscs(8);
    double lp = 0;  // one-pole low-pass state for noise colouring

    if (name == "taste") {  // key click: tick of filtered noise and a short 2.4 kHz body
        return render(count, rate, [&](double t) {
            lp += 0.5 * (noise.next() - lp);
            return env(t, 0.0008, 0.006) * (0.7 * lp + 0.5 * a.sine(2400, rate)) +
                   env(t, 0.002, 0.015) * 0.3 * b.sine(600, rate);
        });
    }
    if (name == "kg3") {  // tiny typewriter tick
        return render(count, rate, [&](double t) {
            lp += 0.6 * (noise.next() - lp);
            return env(t, 0.0005, 0.004) * lp + env(t, 0.001, 0.01) * 0.4 * a.sine(1500, rate);
        });
    }
    if (name == "click") {  // emitter lights: bright electric ping
        return render(count, rate, [&](double t) {
            return env(t, 0.001, 0.012) * (0.7 * a.sine(3100, rate) + 0.3 * b.sine(4650, rate)) +
                   env(t, 0.0005, 0.002) * 0.4 * noise.next();
        });
    }
    if (name == "aus") {  // score blink: short soft beep
        return render(count, rate, [&](double t) {
            return env(t, 0.003, 0.03) * (0.8 * a.sine(1320, rate) + 0.2 * b.sine(2640, rate));
        });
    }
    if (name == "weg") {  // pop: sine dropping fast in pitch
        return render(count, rate, [&](double t) {
            const double hz = 300 + 900 * std::exp(-t / 0.012);
            return env(t, 0.001, 0.02) * a.sine(hz, rate);
        });
    }
    if (name == "zorbu") {  // laser: rising sweep with vibrato
        return render(count, rate, [&](double t) {
            const double x = t / len;
            const double hz = 350 * std::pow(8.0, x) * (1 + 0.04 * std::sin(kTau * 45 * t));
            return (0.55 * a.square(hz, rate) + 0.35 * b.sine(hz * 1.5, rate)) * (0.6 + 0.4 * x);
        });
    }
    if (name == "zsch") {  // a row slides in: short "tsch" of bright noise
        return render(count, rate, [&](double t) {
            const double n = noise.next();
            lp += 0.35 * (n - lp);
            return env(t, 0.012, 0.03) * (n - lp) * 1.2;
        });
    }
    if (name == "zschl") {  // board shrinks: descending sweep moving from left to right
        return render(count, rate, [&](double t) {
            const double x = t / len;
            const double hz = 1600 * std::pow(0.09, x);
            const double pan = channel == 0 ? std::cos(x * std::numbers::pi / 2)
                                            : std::sin(x * std::numbers::pi / 2);
            const double n = noise.next();
            lp += 0.08 * (n - lp);
            return (0.5 * a.saw(hz, rate) + 0.3 * b.sine(hz * 0.5, rate) + 0.4 * lp) *
                   (0.35 + 0.65 * pan) * (1 - 0.5 * x);
        });
    }
    if (name == "frg") {  // penalty row: heavy thud
        return render(count, rate, [&](double t) {
            const double hz = 60 + 110 * std::exp(-t / 0.03);
            lp += 0.05 * (noise.next() - lp);
            return env(t, 0.002, 0.07) * (0.8 * a.sine(hz, rate) + 1.5 * lp);
        });
    }
    if (name == "a6") {  // wrong colour: low two-step buzz
        const double secondNote = len * 0.45;
        return render(count, rate, [&](double t) {
            // The first tone releases over 6 ms as the second one starts.
            const double release = std::clamp((secondNote - t) / 0.006, 0.0, 1.0);
            double s = env(t, 0.004, 0.09) * release * 0.7 * a.square(196, rate);
            if (t >= secondNote) s += env(t - secondNote, 0.004, 0.09) * 0.7 * b.square(147, rate);
            return s;
        });
    }
    if (name == "error") {  // error buzz: two harsh pulses
        return render(count, rate, [&](double t) {
            const double u = std::fmod(t, len / 2);
            const double gate = u < len / 2 * 0.75 ? 1.0 : 0.0;
            const double e = std::min(1.0, u / 0.005) * std::min(1.0, (len / 2 * 0.75 - u) / 0.01);
            return gate * std::max(0.0, e) * 0.6 *
                   (a.square(180, rate) + 0.5 * b.square(183, rate));
        });
    }
    if (name == "abbr") {  // game stopped: falling three-note figure
        const std::vector<Note> seq{{0.0, 0.14, 784}, {0.14, 0.14, 659}, {0.28, 0.2, 523}};
        return render(count, rate,
                      [&](double t) { return 0.6 * notes(seq, t, rate, oscs, Timbre::Soft); });
    }
    if (name == "beg") {  // goodbye: two soft descending tones
        const std::vector<Note> seq{{0.0, 0.18, 660}, {0.17, 0.25, 440}};
        return render(count, rate,
                      [&](double t) { return 0.7 * notes(seq, t, rate, oscs, Timbre::Soft); });
    }
    if (name == "neu") {  // title in place: rising sparkle
        const std::vector<Note> seq{
            {0.0, 0.1, 1047}, {0.07, 0.1, 1319}, {0.14, 0.1, 1568}, {0.21, 0.15, 2093}};
        return render(count, rate,
                      [&](double t) { return 0.45 * notes(seq, t, rate, oscs, Timbre::Bell); });
    }
    if (name == "wi") {  // game over: short fanfare
        const std::vector<Note> seq{{0.0, 0.1, 523},    {0.11, 0.1, 659},  {0.22, 0.1, 784},
                                    {0.33, 0.38, 1047}, {0.33, 0.38, 784}, {0.33, 0.38, 659}};
        return render(count, rate,
                      [&](double t) { return 0.32 * notes(seq, t, rate, oscs, Timbre::Brass); });
    }
    if (name == "schr") {  // time is up: two bell strikes
        const std::vector<Note> seq{{0.0, 0.45, 880}, {0.45, 0.5, 880}};
        return render(count, rate, [&](double t) {
            return 0.6 * notes(seq, t, rate, oscs, Timbre::Bell) *
                   (1 + 0.15 * std::sin(kTau * 6 * t));
        });
    }
    if (name == "start") {  // start window: bright rising chirp
        return render(count, rate, [&](double t) {
            const double x = t / len;
            const double hz = 500 * std::pow(5.0, x);
            return env(t, 0.01, 0.15) * (0.6 * a.sine(hz, rate) + 0.25 * b.sine(hz * 2, rate) +
                                         0.15 * c.sine(hz * 3, rate));
        });
    }
    if (name == "print") {  // on to the game: rising whoosh with a tone
        return render(count, rate, [&](double t) {
            const double x = t / len;
            const double n = noise.next();
            const double k = 0.02 + 0.4 * x;
            lp += k * (n - lp);
            const double swell = std::sin(std::numbers::pi * std::min(1.0, x * 1.1));
            return swell * (0.6 * lp + 0.3 * a.sine(300 + 900 * x, rate));
        });
    }
    return std::vector<double>(static_cast<std::size_t>(count), 0.0);
}

}  // namespace

int frames(const CueInfo& cue) {
    return static_cast<int>(std::lround(cue.lengthMs * cue.sampleRate / 1000.0));
}

std::vector<float> synthesise(const CueInfo& cue) {
    const int count = frames(cue);
    const double rate = cue.sampleRate;
    std::vector<std::vector<double>> channels;
    double peak = 1e-9;
    for (int ch = 0; ch < cue.channels; ++ch) {
        channels.push_back(make(cue.name, count, rate, ch));
        for (double s : channels.back())
            peak = std::max(peak, std::abs(s));
    }
    // Normalise to a common level and fade both ends (3 ms in, 8 ms out).
    const double gain = 0.7 / peak;
    const int fadeIn = std::max(1, static_cast<int>(rate * 0.003));
    const int fadeOut = std::max(1, static_cast<int>(rate * 0.008));
    std::vector<float> out(static_cast<std::size_t>(count * cue.channels));
    for (int i = 0; i < count; ++i) {
        double f = 1.0;
        if (i < fadeIn) f = static_cast<double>(i) / fadeIn;
        if (count - 1 - i < fadeOut) f = std::min(f, static_cast<double>(count - 1 - i) / fadeOut);
        for (int ch = 0; ch < cue.channels; ++ch) {
            out[static_cast<std::size_t>(i * cue.channels + ch)] = static_cast<float>(
                channels[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)] * gain * f);
        }
    }
    return out;
}

}  // namespace zorbu::assets::sounds
