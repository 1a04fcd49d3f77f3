// Measures what the cue player costs while nothing plays and how quickly it sounds again:
// the process's wake-ups a second with the sound off, with the device open and after it has
// closed for quiet, and how long the first cue after that close waits for the audio thread
// (from the call to the moment the thread takes its first samples), against a cue played
// while the device is open.
//
//   audio_bench [trials]
//
// SDL's driver is the usual choice (SDL_AUDIODRIVER; without a sound device the player
// falls back to the silent dummy driver, which keeps time like a real one).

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
long wecker() {
    long summe = 0;
    DIR* d = opendir("/proc/self/task");
    if (d == nullptr) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string zeile;
        while (std::getline(f, zeile))
            if (zeile.rfind("voluntary_ctxt_switches:", 0) == 0)
                summe += std::stol(zeile.substr(zeile.find(':') + 1));
    }
    closedir(d);
    return summe;
}

// Wake-ups a second over the next ms (the measuring thread's own sleep counts once).
double weckerJeSekunde(milliseconds dauer) {
    const long vorher = wecker();
    std::this_thread::sleep_for(dauer);
    return static_cast<double>(wecker() - vorher - 1) * 1000.0 / static_cast<double>(dauer.count());
}

// From the call to the audio thread taking the cue's first samples, in ms.
double verzug(CuePlayer& p, const char* cue) {
    const auto vorher = Clock::now();
    p.wave(cue, 1, false);
    const auto bis = vorher + milliseconds(1000);
    while (p.lastStart() < vorher && Clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return std::chrono::duration<double, std::milli>(p.lastStart() - vorher).count();
}

void zeile(const char* was, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const double mittel = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    std::printf("%-44s min %5.1f  mean %5.1f  median %5.1f  max %5.1f ms (%zu)\n", was, v.front(),
                mittel, v[v.size() / 2], v.back(), v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int versuche = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const milliseconds fenster(5000);

    {
        CuePlayer aus([] { return false; });
        aus.wave("zorbu", 0, false);
        aus.wave("click", 1, false);
        std::printf("sound off, cues asked for:           %5.1f wake-ups/s, device %s\n",
                    weckerJeSekunde(fenster), aus.deviceOpen() ? "open" : "closed");
    }

    const milliseconds ruhe(300);
    CuePlayer an([] { return true; }, ruhe);
    an.wave("taste", 0, false);
    if (an.noDevice()) {
        std::printf("no sound device: nothing to measure\n");
        return 1;
    }
    an.wave("schr", 1, false);  // keeps the device open for the next window
    std::printf("sound on, device open, a cue plays:  %5.1f wake-ups/s\n",
                weckerJeSekunde(milliseconds(900)));
    if (!an.waitUntilClosed(milliseconds(3000))) {
        std::printf("the device did not close\n");
        return 1;
    }
    std::printf("sound on, device closed when quiet: %5.1f wake-ups/s\n", weckerJeSekunde(fenster));

    std::vector<double> offen, nachSchliessen, oeffnen;
    for (int i = 0; i < versuche; ++i) {
        // Open: a cue a little after another one, at a different point of the device's
        // buffer each time.
        an.wave("taste", 0, false);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + 997 * i % 23000));
        offen.push_back(verzug(an, "weg"));
        std::this_thread::sleep_for(milliseconds(100));
        if (!an.waitUntilClosed(milliseconds(3000))) return 1;
        // Closed: the call opens the device, then the audio thread takes the cue.
        nachSchliessen.push_back(verzug(an, "weg"));
    }
    // How long the call itself takes when it has to open the device.
    for (int i = 0; i < versuche; ++i) {
        if (!an.waitUntilClosed(milliseconds(3000))) return 1;
        const auto vorher = Clock::now();
        an.wave("weg", 1, false);
        oeffnen.push_back(std::chrono::duration<double, std::milli>(Clock::now() - vorher).count());
        std::this_thread::sleep_for(milliseconds(100));
    }
    zeile("first samples taken, device open:", offen);
    zeile("first samples taken, device closed:", nachSchliessen);
    zeile("the call that opens the device returns after:", oeffnen);
    return 0;
}
