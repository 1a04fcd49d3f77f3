// What the programs program_bench starts (the game with its remote control, and the floor
// program) say when their window first paints: "shown", then the monotonic clock and the CPU
// time used so far, both in nanoseconds. program_bench reads the line to time the start-up.
#pragma once

#include <time.h>

#include <cstdint>
#include <cstdio>

namespace zorbu::bench {

inline std::int64_t nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline void sayShown() {
    std::printf("shown %lld %lld\n", static_cast<long long>(nanoseconds(CLOCK_MONOTONIC)),
                static_cast<long long>(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)));
    std::fflush(stdout);
}

}  // namespace zorbu::bench
