// Fitting the windows to small work areas: the common scale factor and Qt's own factors.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zorbu::fit {

// Every window keeps its designed size in logical pixels. The tallest is the game window
// (960), the widest the score list (848); a work area smaller than that in logical pixels
// gets all windows scaled down by one factor, through Qt's own high-DPI scaling, so that
// every position, size and drag bound holds in logical pixels and the game window fits
// the work area whole.
inline constexpr int kNeededWidth = 848;
inline constexpr int kNeededHeight = 960;

// What Qt will see of the primary screen, read from the X server before Qt starts.
struct XScreen {
    // The primary screen's work area (available geometry) in device pixels: the monitor
    // minus the desktop's panels (_NET_WORKAREA) on a single monitor, the whole monitor
    // when there are several (as Qt does).
    int workWidth = 0;
    int workHeight = 0;
    // The Xft.dpi resource, 0 when it is not set.
    double xftDpi = 0;
};

// The connection readXScreen opened, while it is held.
using XConnectionHold = std::unique_ptr<void, void (*)(void*)>;

// Reads the primary screen from the X server named by DISPLAY; nothing when it cannot be
// reached. With keep the connection stays open until *keep goes: a server whose last client
// disconnects resets itself, and the next client (Qt's, a moment later) waits for that,
// some 20 ms on a bare X server.
std::optional<XScreen> readXScreen(XConnectionHold* keep = nullptr);

// The factor Qt gives the primary screen itself (from Xft.dpi, rounded by the policy in
// QT_SCALE_FACTOR_ROUNDING_POLICY); 1 with high-DPI scaling switched off.
double screenFactor(double xftDpi, std::string_view roundingPolicy, bool highDpiEnabled);

// The user's QT_SCALE_FACTOR as Qt reads it: 1 when unset, unreadable or not positive.
double userFactor(std::string_view value);

// The QT_SCALE_FACTOR that makes a work area of the given device size hold the windows
// whole, when the user's factor (times the screen's own) does not; nothing when the
// windows fit as they are, so that nothing changes then. The user's factor is kept as far
// as it fits: a smaller one is never raised.
std::optional<double> fittingFactor(int workWidth, int workHeight, double screenFactor,
                                    double userFactor);

// Sets QT_SCALE_FACTOR for the QApplication about to be created when the X11 screen's work
// area is too small, and puts the user's own value back once the application exists, so
// that programs started from the game (the document viewer) see the environment as it was.
class ScaleForScreen {
public:
    ScaleForScreen();
    ~ScaleForScreen() { restore(); }
    ScaleForScreen(const ScaleForScreen&) = delete;
    ScaleForScreen& operator=(const ScaleForScreen&) = delete;

    // Call once the QApplication exists: Qt has read the factor by then.
    void restore();
    // The factor set, if any.
    std::optional<double> factor() const { return factor_; }

private:
    std::optional<double> factor_;
    XConnectionHold connection_{nullptr, nullptr};  // open until Qt has its own
    std::optional<std::string> previous_;           // the user's QT_SCALE_FACTOR
    bool restored_ = false;
};

}  // namespace zorbu::fit
