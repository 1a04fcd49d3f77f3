// Measures what the cue player costs while nothing plays and how quickly it sounds again:
// the process's wake-ups a second with the sound off, with the device open (a cue playing,
// and between cues) and after it has closed for quiet, and how long the first cue after that
// close waits for the audio thread (from the call to the moment the thread takes its first
// samples), against a cue played while the device is open.
//
//   audio_bench [trials]
//
// SDL's driver is SDL_AUDIODRIVER, else the dummy driver, which keeps time like a sound card
// (without a device the player would only time its cues: nothing to measure).

#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "assets/CuePlayer.h"

namespace {

using zorbu::assets::CuePlayer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Voluntary context switches of every thread of the process: each is one wake-up.
long wakeUps() {
    long sum = 0;
    DIR* d = opendir("/proc/self/task");
    if (d == nullptr) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string text;
        while (std::getline(f, text))
            if (text.rfind("voluntary_ctxt_switches:", 0) == 0)
                sum += std::stol(text.substr(text.find(':') + 1));
    }
    closedir(d);
    return sum;
}

// Wake-ups a second over the next ms (the measuring thread's own sleep counts once).
double wakeUpsPerSecond(milliseconds span) {
    const long before = wakeUps();
    std::this_thread::sleep_for(span);
    return static_cast<double>(wakeUps() - before - 1) * 1000.0 / static_cast<double>(span.count());
}

// From the call to the audio thread taking the cue's first samples, in ms.
double delay(CuePlayer& p, const char* cue) {
    const auto before = Clock::now();
    p.wave(cue, 1, false);
    const auto until = before + milliseconds(1000);
    while (p.lastStart() < before && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return std::chrono::duration<double, std::milli>(p.lastStart() - before).count();
}

void printRow(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::printf("%-44s min %5.1f  mean %5.1f  median %5.1f  max %5.1f ms (%zu)\n", what, v.front(),
                mean, v[v.size() / 2], v.back(), v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const milliseconds window(5000);

    {
        CuePlayer off([] { return false; });
        off.wave("zorbu", 0, false);
        off.wave("click", 1, false);
        std::printf("sound off, cues asked for:           %5.1f wake-ups/s, device %s\n",
                    wakeUpsPerSecond(window), off.deviceOpen() ? "open" : "closed");
    }

    {
        // Open between two cues: the device waits for the next one.
        CuePlayer between([] { return true; }, std::chrono::seconds(10));
        between.wave("taste", 0, false);
        std::this_thread::sleep_for(milliseconds(100));  // the last piece plays out
        const double w = wakeUpsPerSecond(milliseconds(2000));
        std::printf("sound on, device open, between cues: %5.1f wake-ups/s, device %s\n", w,
                    between.deviceOpen() ? "open" : "closed");
    }

    const milliseconds quietTime(300);
    CuePlayer on([] { return true; }, quietTime);
    on.wave("taste", 0, false);
    if (on.noDevice()) {
        std::printf("no sound device: nothing to measure\n");
        return 1;
    }
    on.wave("schr", 1, false);  // keeps the device open for the next window
    std::printf("sound on, device open, a cue plays:  %5.1f wake-ups/s\n",
                wakeUpsPerSecond(milliseconds(900)));
    if (!on.waitUntilClosed(milliseconds(3000))) {
        std::printf("the device did not close\n");
        return 1;
    }
    std::printf("sound on, device closed when quiet: %5.1f wake-ups/s\n", wakeUpsPerSecond(window));

    std::vector<double> whileOpen, afterClose, opening;
    for (int i = 0; i < trials; ++i) {
        // Open: a cue a little after another one, at a different point of the device's
        // buffer each time.
        on.wave("taste", 0, false);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 997 * i % 23000));
        whileOpen.push_back(delay(on, "weg"));
        std::this_thread::sleep_for(milliseconds(100));
        if (!on.waitUntilClosed(milliseconds(3000))) return 1;
        // Closed: the call opens the device, then the audio thread takes the cue.
        afterClose.push_back(delay(on, "weg"));
    }
    // How long the call itself takes when it has to open the device.
    for (int i = 0; i < trials; ++i) {
        if (!on.waitUntilClosed(milliseconds(3000))) return 1;
        const auto before = Clock::now();
        on.wave("weg", 1, false);
        opening.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        std::this_thread::sleep_for(milliseconds(100));
    }
    printRow("first samples taken, device open:", whileOpen);
    printRow("first samples taken, device closed:", afterClose);
    printRow("the call that opens the device returns after:", opening);
    return 0;
}
