#pragma once

// A private X server for the programs that must see what reaches the screen (tests,
// benchmarks): Xvfb picks a free display itself (-displayfd), so programs running side by
// side never share one.

#include <sys/types.h>

#include <string>

namespace zorbu::test {

class Xvfb {
public:
    // Starts Xvfb with one screen of the given size (24-bit colour) and waits until a client
    // gets through; a server that goes away at once (on a busy machine) is started again, up
    // to three times. display() is empty when none came up. The server's messages go to
    // logPath, or nowhere when it is empty.
    Xvfb(int width, int height, const std::string& logPath = {});
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }

private:
    bool start(const std::string& screen, const std::string& logPath);
    void stop();

    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace zorbu::test
