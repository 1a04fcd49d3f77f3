// The scale factor that fits every window into a work area smaller than the game window.
#include "app/fit/ScreenFit.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zorbu::fit {

// Works out one QT_SCALE_FACTOR that lets the windows fit a small X11 work area and places it in
// the environment for Qt to read. The ScaleForScreen constructor measures the screen, derives the
// screen's and the user's factors, and lets fittingFactor decide whether a new value is needed.
// The constructor has to run before the QApplication exists and restore() after it.
double screenFactor(double xftDpi, std::string_view roundingPolicy, bool highDpiEnabled) {
    if (!highDpiEnabled || xftDpi <= 0) return 1.0;
    const double f = xftDpi / 96.0;  // the X11 platform's base DPI
    double r = f;
    if (roundingPolicy == "Round") {
        r = std::round(f);
    } else if (roundingPolicy == "Ceil") {
        r = std::ceil(f);
    } else if (roundingPolicy == "Floor") {
        r = std::floor(f);
    } else if (roundingPolicy == "RoundPreferFloor") {
        // Rounds up only from a fraction of 0.75: 168 dpi gives 1.75 and becomes 2, while 144 dpi
        // gives 1.5 and becomes 1.
        r = f - std::floor(f) >= 0.75 ? std::ceil(f) : std::floor(f);
    } else {
        return f;  // PassThrough, Qt 6's default
    }
    return std::max(r, 1.0);  // a rounded factor never goes below 1
}

double userFactor(std::string_view value) {
    bool ok = false;
    const double f = QByteArray(value.data(), static_cast<qsizetype>(value.size())).toDouble(&ok);
    return ok && f > 0 ? f : 1.0;
}

std::optional<double> fittingFactor(int workWidth, int workHeight, double screenFactor,
                                    double userFactor) {
    if (workWidth <= 0 || workHeight <= 0 || screenFactor <= 0 || userFactor <= 0)
        return std::nullopt;
    const double now = screenFactor * userFactor;
    // Qt rounds device sizes to the nearest logical pixel.
    if (std::lround(workWidth / now) >= kNeededWidth &&
        std::lround(workHeight / now) >= kNeededHeight)
        return std::nullopt;
    const double total = std::min(static_cast<double>(workWidth) / kNeededWidth,
                                  static_cast<double>(workHeight) / kNeededHeight);
    // Qt multiplies this value by the screen's own factor, so that factor is divided out. For a
    // 1280 x 900 work area, total is min(1.509, 0.9375) = 0.9375; at a screen factor of 1.5 the
    // result is 0.625.
    return total / screenFactor;
}

namespace {

// The returned view points into keep, so keep must outlive it and stay unchanged while the view is
// in use.
std::string_view env(const char* name, QByteArray& keep) {
    keep = qgetenv(name);
    return {keep.constData(), static_cast<std::size_t>(keep.size())};
}

}  // namespace

ScaleForScreen::ScaleForScreen() {
    QByteArray platform;
    QByteArray keep;
    // Only the X11 platform is measured; a user who sets per-screen factors scales by hand.
    if (!env("QT_QPA_PLATFORM", platform).starts_with("xcb") ||
        qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return;
    const std::optional<XScreen> screen = readXScreen(&connection_);
    if (!screen) return;
    const bool highDpi = qgetenv("QT_ENABLE_HIGHDPI_SCALING") != "0";
    const double s =
        screenFactor(screen->xftDpi, env("QT_SCALE_FACTOR_ROUNDING_POLICY", keep), highDpi);
    // An unset variable leaves previous_ empty, which is how restore() knows to unset it again
    // instead of writing a value.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) previous_ = qgetenv("QT_SCALE_FACTOR");
    factor_ = fittingFactor(screen->workWidth, screen->workHeight, s,
                            userFactor(previous_ ? std::string_view(*previous_) : ""));
    if (!factor_) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", *factor_);
    qputenv("QT_SCALE_FACTOR", text);
}

// Runs from the destructor too; restored_ makes a second call do nothing, so a later change to the
// variable is not overwritten. The connection is dropped even when no factor was set.
void ScaleForScreen::restore() {
    if (restored_) return;
    restored_ = true;
    connection_.reset();
    if (!factor_) return;
    if (previous_) {
        qputenv("QT_SCALE_FACTOR", QByteArray::fromStdString(*previous_));
    } else {
        qunsetenv("QT_SCALE_FACTOR");
    }
}

}  // namespace zorbu::fit
