#include "game/sim/SimHost.h"

#include <algorithm>

#include "assets/catalogue/Catalogue.h"

namespace zorbu::sim {

using game::Colour;
using game::PictButton;
using game::TextButton;
using game::Timer;

namespace {

constexpr int kRows = game::hoch;
constexpr int kColumns = game::breit;

CellPicture pictureOf(std::string_view name) {
    if (name.size() != 3 || (name[0] != 'k' && name[0] != 'K') ||
        (name[1] != 'u' && name[1] != 'U')) {
        return kEmpty;
    }
    if (name[2] >= '0' && name[2] <= '3') return static_cast<CellPicture>(name[2] - '0');
    return name[2] == 'x' || name[2] == 'X' ? kKux : kEmpty;
}

const char* name(TextButton b) {
    return b == TextButton::start ? "start" : "pbtn";
}
const char* name(PictButton b) {
    return b == PictButton::ifo ? "ifo" : "best";
}
const char* name(Timer t) {
    switch (t) {
        case Timer::Timer1:
            return "Timer1";
        case Timer::Timerx:
            return "Timerx";
        case Timer::Timer2:
            return "Timer2";
        case Timer::Timerz:
            return "Timerz";
    }
    return "?";
}

std::size_t idx(TextButton b) {
    return static_cast<std::size_t>(b);
}
std::size_t idx(PictButton b) {
    return static_cast<std::size_t>(b);
}

}  // namespace

SimHost::SimHost(platform::SimEventLoop& loop, std::uint32_t seed)
    : loop_(loop), seed_(seed), rng_(seed) {
    canvas_.fill(kEmpty);
    // The window's state before the first game.
    TextButtonState& start = textButtons_[idx(TextButton::start)];
    start.text = "Start";
    start.colour = 15968408;
    start.fontColour = 7756564;
    TextButtonState& pbtn = textButtons_[idx(TextButton::pbtn)];
    pbtn.text = "1x Pause";
    pbtn.colour = 15968408;
    pbtn.fontColour = 7756564;
    pbtn.visible = false;
    pictButtons_[idx(PictButton::ifo)].picture = "io";
    pictButtons_[idx(PictButton::best)].picture = "vo";
    labelP_ = "00000";
}

void SimHost::bind(game::Game& game) {
    game_ = &game;
    timers_[0] = loop_.addTimer([this] { game_->Timer1Timer(game::Sender::Timer1); });
    timers_[1] = loop_.addTimer([this] { game_->TimerxTimer(); });
    timers_[2] = loop_.addTimer([this] { game_->Timer2Timer(); });
    timers_[3] = loop_.addTimer([this] { game_->TimerzTimer(); });
}

template <typename... Args>
void SimHost::log(const char* op, const Args&... args) const {
    if (!log_) return;
    *log_ << loop_.now() << ' ' << op;
    ((*log_ << ' ' << args), ...);
    *log_ << '\n';
}

// --- Board canvas ---------------------------------------------------------------------

void SimHost::feldBild(std::string_view picture, int x, int y) {
    log("feldBild", picture, x, y);
    if (x < 0 || y < 0 || x % game::kbreit != 0 || y % game::khoch != 0) return;
    const int column = x / game::kbreit, row = y / game::khoch;
    if (column >= kColumns || row >= kRows) return;
    canvas_[static_cast<std::size_t>(row * kColumns + column)] = pictureOf(picture);
}

void SimHost::feldLeeren(int left, int top, int right, int bottom) {
    log("feldLeeren", left, top, right, bottom);
    // Every cell the rectangle covers completely becomes empty.
    const auto cellsFrom = [](int v, int step) { return v <= 0 ? 0 : (v + step - 1) / step; };
    const int c0 = cellsFrom(left, game::kbreit), r0 = cellsFrom(top, game::khoch);
    const int c1 = std::min(kColumns, right < 0 ? -1 : right / game::kbreit);
    const int r1 = std::min(kRows, bottom < 0 ? -1 : bottom / game::khoch);
    for (int row = r0; row < r1; ++row) {
        for (int column = c0; column < c1; ++column) {
            canvas_[static_cast<std::size_t>(row * kColumns + column)] = kEmpty;
        }
    }
}

void SimHost::feldLeerenGanz() {
    log("feldLeerenGanz");
    canvas_.fill(kEmpty);
}

void SimHost::hlpKopieren(int width, int height) {
    log("hlpKopieren", width, height);
    hlpRows_ = std::clamp((height + game::khoch - 1) / game::khoch, 0, kRows + 1);
    hlp_.assign(static_cast<std::size_t>(hlpRows_ * kColumns), kEmpty);
    for (int row = 0; row < std::min(hlpRows_, kRows); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            hlp_[static_cast<std::size_t>(row * kColumns + column)] =
                canvas_[static_cast<std::size_t>(row * kColumns + column)];
        }
    }
}

void SimHost::hlpZeichnen(int x, int y) {
    log("hlpZeichnen", x, y);
    // Cell resolution: the copy lands whole rows up, rounded towards its old place.
    const int shift = y < 0 ? -((-y) / game::khoch) : y / game::khoch;
    for (int row = 0; row < hlpRows_; ++row) {
        const int target = row + shift;
        if (target < 0 || target >= kRows) continue;
        const auto from = hlp_.begin() + row * kColumns;
        std::copy(from, from + kColumns, canvas_.begin() + target * kColumns);
    }
}

void SimHost::feldAuffrischen() {
    log("feldAuffrischen");
}

int SimHost::ballCount() const {
    return static_cast<int>(std::count_if(canvas_.begin(), canvas_.end(),
                                          [](CellPicture b) { return b >= 0 && b <= 3; }));
}

// --- Labels, panel, emitter, beams, border -----------------------------------------------

void SimHost::labelPText(std::string_view text) {
    log("labelPText", text);
    labelP_ = text;
}
void SimHost::labelPFarbe(Colour colour) {
    log("labelPFarbe", colour);
    labelPColour_ = colour;
}
void SimHost::label3Text(std::string_view text) {
    log("label3Text", text);
    label3_ = text;
}
void SimHost::panelText(std::string_view text) {
    log("panelText", '"' + std::string(text) + '"');
    panelText_ = text;
}
void SimHost::panelFarbe(Colour colour) {
    log("panelFarbe", colour);
    panelColour_ = colour;
}
void SimHost::panelSichtbar(bool visible) {
    log("panelSichtbar", visible);
    panelVisible_ = visible;
}
void SimHost::rahmen(Colour dark, Colour light) {
    log("rahmen", dark, light);
    rahmen_ = {dark, light};
}
void SimHost::lbildBild(std::string_view picture) {
    log("lbildBild", picture);
    lbild_ = picture;
}
void SimHost::lbildLinks(int left) {
    log("lbildLinks", left);
    lbildLeft_ = left;
}
bool SimHost::lbildIstSichtbar() const {
    log("lbildIstSichtbar", "->", lbildVisible_);
    return lbildVisible_;
}
void SimHost::lbildSichtbar(bool visible) {
    log("lbildSichtbar", visible);
    const bool appears = visible && !lbildVisible_;
    lbildVisible_ = visible;
    if (appears && onEmitterShown) onEmitterShown();
}
void SimHost::strahlPlatz(int colour, int left, int top, int height) {
    log("strahlPlatz", colour, left, top, height);
    BeamState& s = beams_.at(static_cast<std::size_t>(colour));
    s.left = left;
    s.top = top;
    s.height = height;
}
void SimHost::strahlSichtbar(int colour, bool visible) {
    log("strahlSichtbar", colour, visible);
    beams_.at(static_cast<std::size_t>(colour)).visible = visible;
}
void SimHost::frandSichtbar(bool visible) {
    log("frandSichtbar", visible);
    frand_ = visible;
}
void SimHost::rand(int fase) {
    log("rand", fase);
    ++randSteps_;
}

// --- Buttons -----------------------------------------------------------------------------

void SimHost::textKnopfFarbe(TextButton button, Colour colour) {
    log("textKnopfFarbe", name(button), colour);
    textButtons_[idx(button)].colour = colour;
}
void SimHost::textKnopfSchrift(TextButton button, Colour colour) {
    log("textKnopfSchrift", name(button), colour);
    textButtons_[idx(button)].fontColour = colour;
}
void SimHost::textKnopfText(TextButton button, std::string_view text) {
    log("textKnopfText", name(button), '"' + std::string(text) + '"');
    textButtons_[idx(button)].text = text;
}
std::string SimHost::textKnopfErsteZeile(TextButton button) const {
    const std::string& text = textButtons_[idx(button)].text;
    std::string first = text.substr(0, text.find('\n'));
    log("textKnopfErsteZeile", name(button), "->", '"' + first + '"');
    return first;
}
void SimHost::textKnopfAktiv(TextButton button, bool enabled) {
    log("textKnopfAktiv", name(button), enabled);
    textButtons_[idx(button)].enabled = enabled;
}
bool SimHost::textKnopfIstAktiv(TextButton button) const {
    return textButtons_[idx(button)].enabled;
}
void SimHost::textKnopfSichtbar(TextButton button, bool visible) {
    log("textKnopfSichtbar", name(button), visible);
    textButtons_[idx(button)].visible = visible;
}
void SimHost::textKnopfNeuZeichnen(TextButton button) {
    log("textKnopfNeuZeichnen", name(button));
}
void SimHost::bildKnopfBild(PictButton button, std::string_view picture) {
    log("bildKnopfBild", name(button), picture);
    pictButtons_[idx(button)].picture = picture;
}
void SimHost::bildKnopfAktiv(PictButton button, bool enabled) {
    log("bildKnopfAktiv", name(button), enabled);
    pictButtons_[idx(button)].enabled = enabled;
}
void SimHost::bildKnopfNeuZeichnen(PictButton button) {
    log("bildKnopfNeuZeichnen", name(button));
}

void SimHost::platz(bool pl) {
    log("platz", pl);
    textButtons_[idx(TextButton::pbtn)].visible = pl;
    if (pl && game_) game_->state().pausiert = false;
}

void SimHost::kursor() {
    log("kursor");
}

void SimHost::tastet(int w) {
    log("tastet", w);
    if (game_ && !game_->settings().ton) return;
    if (recordCues_) cues_.push_back(Cue{loop_.now(), "taste", w, false});
    if (w == 0) {
        if (const assets::CueInfo* cue = assets::findCue("taste")) {
            loop_.advance(static_cast<std::uint32_t>(cue->lengthMs));
        }
    }
}

// --- Timers and sound ------------------------------------------------------------------------

void SimHost::setInterval(Timer timer, std::uint32_t ms) {
    log("setInterval", name(timer), ms);
    loop_.setInterval(timers_[static_cast<std::size_t>(timer)], ms);
}

std::uint32_t SimHost::interval(Timer timer) const {
    const std::uint32_t ms = loop_.interval(timers_[static_cast<std::size_t>(timer)]);
    log("interval", name(timer), "->", ms);
    return ms;
}

bool SimHost::anyTimerRunning() const {
    return timerRunning(Timer::Timer1) || timerRunning(Timer::Timerx) ||
           timerRunning(Timer::Timer2) || timerRunning(Timer::Timerz);
}

void SimHost::wave(std::string_view n, int a, bool k) {
    log("wave", n, a, k);
    if (game_ && !game_->settings().ton) return;
    if (recordCues_) cues_.push_back(Cue{loop_.now(), std::string(n), a, k});
    if (k || a != 0) return;
    // A synchronous cue blocks for its length; nothing is delivered meanwhile.
    if (const assets::CueInfo* cue = assets::findCue(n)) {
        loop_.advance(static_cast<std::uint32_t>(cue->lengthMs));
    }
}

// --- Scores and application ---------------------------------------------------------------------

void SimHost::eintragen() {
    log("eintragen");
    game::GameState& s = game_->state();
    scores::eintragen(scores_, s.punkte, "sim", game_->settings().stufenstring, s.mit,
                      scores::Datum{2000, 1, 1});
    entries_.push_back(Entry{s.punkte, game_->settings().stufenstring, s.mit});
}

void SimHost::liste(std::string_view title) {
    log("liste", '"' + std::string(title) + '"');
    scoreListTitle_ = title;
}

void SimHost::zeigeListe() {
    log("zeigeListe");
    scoreListOpen_ = true;
    ++scoreListShown_;
}

void SimHost::minimieren() {
    log("minimieren");
    loop_.scheduleIn(0, [this] { clickMinimise(); });
}

void SimHost::beenden() {
    log("beenden");
    beendet_ = true;
    loop_.quit();
}

int SimHost::zufall(int n) {
    const int z = std::uniform_int_distribution<int>(0, n - 1)(rng_);
    log("zufall", n, "->", z);
    return z;
}

void SimHost::zufallSaeen() {
    log("zufallSaeen");
    // "From the clock", but the virtual one mixed with the seed: runs stay reproducible.
    rng_.seed(seed_ ^ static_cast<std::uint32_t>(loop_.now() * 2654435761u));
}

void SimHost::processMessages() {
    log("processMessages");
    loop_.processMessages();
}

void SimHost::pause(std::uint32_t ms) {
    log("pause", ms);
    loop_.pause(ms);
}

// --- Input ---------------------------------------------------------------------------------------

bool SimHost::clickStart() {
    const TextButtonState& k = textButtons_[idx(TextButton::start)];
    if (beendet_ || !k.enabled || !k.visible) return false;
    log("startMouseUp");
    game_->startMouseUp();
    return true;
}

bool SimHost::keyUp(int key) {
    if (beendet_) return false;
    log("FormKeyUp", key);
    game_->FormKeyUp(key);
    return true;
}

bool SimHost::clickPause() {
    const TextButtonState& k = textButtons_[idx(TextButton::pbtn)];
    if (beendet_ || !k.enabled || !k.visible) return false;
    log("pbtnMouseUp");
    game_->pbtnMouseUp();
    return true;
}

bool SimHost::clickScoreList() {
    if (beendet_ || !pictButtons_[idx(PictButton::best)].enabled) return false;
    log("bestMouseUp");
    game_->bestMouseUp();
    return true;
}

bool SimHost::clickExit() {
    if (beendet_) return false;
    log("ausMouseUp");
    game_->ausMouseUp();
    return true;
}

bool SimHost::clickEmitter() {
    if (beendet_ || !lbildVisible_) return false;
    log("LBildMouseDown");
    game_->LBildMouseDown();
    return true;
}

bool SimHost::closeScoreList() {
    if (beendet_ || !scoreListOpen_) return false;
    log("listeGeschlossen");
    scoreListOpen_ = false;
    game_->listeGeschlossen();
    return true;
}

bool SimHost::clickMinimise() {
    if (beendet_ || minimised_) return false;
    log("MyMinimize");
    minimised_ = true;
    game_->MyMinimize();
    return true;
}

bool SimHost::clickRestore() {
    if (beendet_ || !minimised_) return false;
    log("MyRestore");
    minimised_ = false;
    game_->MyRestore();
    return true;
}

}  // namespace zorbu::sim
