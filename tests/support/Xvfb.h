#pragma once

// A private X server for tests that must see what reaches the screen: Xvfb picks a free
// display itself (-displayfd), so test programs running side by side never share one.

#include <sys/types.h>

#include <string>

namespace zorbu::test {

class Xvfb {
public:
    // Starts Xvfb with one screen of the given size (24-bit colour); display() is empty when
    // it could not be started.
    Xvfb(int width, int height);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace zorbu::test
