#include "game/sim/SimHost.h"

#include <algorithm>

#include "assets/catalogue/Catalogue.h"

namespace zorbu::sim {

using game::Colour;
using game::PictButton;
using game::TextButton;
using game::Timer;

namespace {

constexpr int kZeilen = game::hoch;
constexpr int kSpalten = game::breit;

Bild bildVon(std::string_view name) {
    if (name.size() != 3 || (name[0] != 'k' && name[0] != 'K') ||
        (name[1] != 'u' && name[1] != 'U')) {
        return kLeer;
    }
    if (name[2] >= '0' && name[2] <= '3') return static_cast<Bild>(name[2] - '0');
    return name[2] == 'x' || name[2] == 'X' ? kKux : kLeer;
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
    canvas_.fill(kLeer);
    // The window's state before the first game.
    TextKnopf& start = textKnoepfe_[idx(TextButton::start)];
    start.text = "Start";
    start.farbe = 15968408;
    start.schrift = 7756564;
    TextKnopf& pbtn = textKnoepfe_[idx(TextButton::pbtn)];
    pbtn.text = "1x Pause";
    pbtn.farbe = 15968408;
    pbtn.schrift = 7756564;
    pbtn.sichtbar = false;
    bildKnoepfe_[idx(PictButton::ifo)].bild = "io";
    bildKnoepfe_[idx(PictButton::best)].bild = "vo";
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
    const int spalte = x / game::kbreit, zeile = y / game::khoch;
    if (spalte >= kSpalten || zeile >= kZeilen) return;
    canvas_[static_cast<std::size_t>(zeile * kSpalten + spalte)] = bildVon(picture);
}

void SimHost::feldLeeren(int left, int top, int right, int bottom) {
    log("feldLeeren", left, top, right, bottom);
    // Every cell the rectangle covers completely becomes empty.
    const auto ab = [](int v, int step) { return v <= 0 ? 0 : (v + step - 1) / step; };
    const int s0 = ab(left, game::kbreit), z0 = ab(top, game::khoch);
    const int s1 = std::min(kSpalten, right < 0 ? -1 : right / game::kbreit);
    const int z1 = std::min(kZeilen, bottom < 0 ? -1 : bottom / game::khoch);
    for (int zeile = z0; zeile < z1; ++zeile) {
        for (int spalte = s0; spalte < s1; ++spalte) {
            canvas_[static_cast<std::size_t>(zeile * kSpalten + spalte)] = kLeer;
        }
    }
}

void SimHost::feldLeerenGanz() {
    log("feldLeerenGanz");
    canvas_.fill(kLeer);
}

void SimHost::hlpKopieren(int width, int height) {
    log("hlpKopieren", width, height);
    hlpZeilen_ = std::clamp((height + game::khoch - 1) / game::khoch, 0, kZeilen + 1);
    hlp_.assign(static_cast<std::size_t>(hlpZeilen_ * kSpalten), kLeer);
    for (int zeile = 0; zeile < std::min(hlpZeilen_, kZeilen); ++zeile) {
        for (int spalte = 0; spalte < kSpalten; ++spalte) {
            hlp_[static_cast<std::size_t>(zeile * kSpalten + spalte)] =
                canvas_[static_cast<std::size_t>(zeile * kSpalten + spalte)];
        }
    }
}

void SimHost::hlpZeichnen(int x, int y) {
    log("hlpZeichnen", x, y);
    // Cell resolution: the copy lands whole rows up, rounded towards its old place.
    const int versatz = y < 0 ? -((-y) / game::khoch) : y / game::khoch;
    for (int zeile = 0; zeile < hlpZeilen_; ++zeile) {
        const int ziel = zeile + versatz;
        if (ziel < 0 || ziel >= kZeilen) continue;
        const auto von = hlp_.begin() + zeile * kSpalten;
        std::copy(von, von + kSpalten, canvas_.begin() + ziel * kSpalten);
    }
}

void SimHost::feldAuffrischen() {
    log("feldAuffrischen");
}

int SimHost::baelle() const {
    return static_cast<int>(
        std::count_if(canvas_.begin(), canvas_.end(), [](Bild b) { return b >= 0 && b <= 3; }));
}

// --- Labels, panel, emitter, beams, border -----------------------------------------------

void SimHost::labelPText(std::string_view text) {
    log("labelPText", text);
    labelP_ = text;
}
void SimHost::labelPFarbe(Colour colour) {
    log("labelPFarbe", colour);
    labelPFarbe_ = colour;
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
    panelFarbe_ = colour;
}
void SimHost::panelSichtbar(bool visible) {
    log("panelSichtbar", visible);
    panelSichtbar_ = visible;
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
    lbildLinks_ = left;
}
bool SimHost::lbildIstSichtbar() const {
    log("lbildIstSichtbar", "->", lbildSichtbar_);
    return lbildSichtbar_;
}
void SimHost::lbildSichtbar(bool visible) {
    log("lbildSichtbar", visible);
    const bool neu = visible && !lbildSichtbar_;
    lbildSichtbar_ = visible;
    if (neu && beiEmitter) beiEmitter();
}
void SimHost::strahlPlatz(int colour, int left, int top, int height) {
    log("strahlPlatz", colour, left, top, height);
    Strahl& s = strahlen_.at(static_cast<std::size_t>(colour));
    s.left = left;
    s.top = top;
    s.height = height;
}
void SimHost::strahlSichtbar(int colour, bool visible) {
    log("strahlSichtbar", colour, visible);
    strahlen_.at(static_cast<std::size_t>(colour)).sichtbar = visible;
}
void SimHost::frandSichtbar(bool visible) {
    log("frandSichtbar", visible);
    frand_ = visible;
}
void SimHost::rand(int fase) {
    log("rand", fase);
    ++randSchritte_;
}

// --- Buttons -----------------------------------------------------------------------------

void SimHost::textKnopfFarbe(TextButton button, Colour colour) {
    log("textKnopfFarbe", name(button), colour);
    textKnoepfe_[idx(button)].farbe = colour;
}
void SimHost::textKnopfSchrift(TextButton button, Colour colour) {
    log("textKnopfSchrift", name(button), colour);
    textKnoepfe_[idx(button)].schrift = colour;
}
void SimHost::textKnopfText(TextButton button, std::string_view text) {
    log("textKnopfText", name(button), '"' + std::string(text) + '"');
    textKnoepfe_[idx(button)].text = text;
}
std::string SimHost::textKnopfErsteZeile(TextButton button) const {
    const std::string& text = textKnoepfe_[idx(button)].text;
    std::string erste = text.substr(0, text.find('\n'));
    log("textKnopfErsteZeile", name(button), "->", '"' + erste + '"');
    return erste;
}
void SimHost::textKnopfAktiv(TextButton button, bool enabled) {
    log("textKnopfAktiv", name(button), enabled);
    textKnoepfe_[idx(button)].aktiv = enabled;
}
bool SimHost::textKnopfIstAktiv(TextButton button) const {
    return textKnoepfe_[idx(button)].aktiv;
}
void SimHost::textKnopfSichtbar(TextButton button, bool visible) {
    log("textKnopfSichtbar", name(button), visible);
    textKnoepfe_[idx(button)].sichtbar = visible;
}
void SimHost::textKnopfNeuZeichnen(TextButton button) {
    log("textKnopfNeuZeichnen", name(button));
}
void SimHost::bildKnopfBild(PictButton button, std::string_view picture) {
    log("bildKnopfBild", name(button), picture);
    bildKnoepfe_[idx(button)].bild = picture;
}
void SimHost::bildKnopfAktiv(PictButton button, bool enabled) {
    log("bildKnopfAktiv", name(button), enabled);
    bildKnoepfe_[idx(button)].aktiv = enabled;
}
void SimHost::bildKnopfNeuZeichnen(PictButton button) {
    log("bildKnopfNeuZeichnen", name(button));
}

void SimHost::platz(bool pl) {
    log("platz", pl);
    textKnoepfe_[idx(TextButton::pbtn)].sichtbar = pl;
    if (pl && game_) game_->state().pausiert = false;
}

void SimHost::kursor() {
    log("kursor");
}

void SimHost::tastet(int w) {
    log("tastet", w);
    if (game_ && !game_->settings().ton) return;
    if (cuesAufzeichnen_) cues_.push_back(Cue{loop_.now(), "taste", w, false});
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

bool SimHost::irgendeinTimer() const {
    return laeuftTimer(Timer::Timer1) || laeuftTimer(Timer::Timerx) || laeuftTimer(Timer::Timer2) ||
           laeuftTimer(Timer::Timerz);
}

void SimHost::wave(std::string_view n, int a, bool k) {
    log("wave", n, a, k);
    if (game_ && !game_->settings().ton) return;
    if (cuesAufzeichnen_) cues_.push_back(Cue{loop_.now(), std::string(n), a, k});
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
    scores::eintragen(bestenliste_, s.punkte, "sim", game_->settings().stufenstring, s.mit,
                      scores::Datum{2000, 1, 1});
    eintraege_.push_back(Eintrag{s.punkte, game_->settings().stufenstring, s.mit});
}

void SimHost::liste(std::string_view title) {
    log("liste", '"' + std::string(title) + '"');
    listenTitel_ = title;
}

void SimHost::zeigeListe() {
    log("zeigeListe");
    listeOffen_ = true;
    ++listeGezeigt_;
}

void SimHost::minimieren() {
    log("minimieren");
    loop_.scheduleIn(0, [this] { klickMinimieren(); });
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

bool SimHost::klickStart() {
    const TextKnopf& k = textKnoepfe_[idx(TextButton::start)];
    if (beendet_ || !k.aktiv || !k.sichtbar) return false;
    log("startMouseUp");
    game_->startMouseUp();
    return true;
}

bool SimHost::taste(int key) {
    if (beendet_) return false;
    log("FormKeyUp", key);
    game_->FormKeyUp(key);
    return true;
}

bool SimHost::klickPause() {
    const TextKnopf& k = textKnoepfe_[idx(TextButton::pbtn)];
    if (beendet_ || !k.aktiv || !k.sichtbar) return false;
    log("pbtnMouseUp");
    game_->pbtnMouseUp();
    return true;
}

bool SimHost::klickBest() {
    if (beendet_ || !bildKnoepfe_[idx(PictButton::best)].aktiv) return false;
    log("bestMouseUp");
    game_->bestMouseUp();
    return true;
}

bool SimHost::klickAus() {
    if (beendet_) return false;
    log("ausMouseUp");
    game_->ausMouseUp();
    return true;
}

bool SimHost::klickEmitter() {
    if (beendet_ || !lbildSichtbar_) return false;
    log("LBildMouseDown");
    game_->LBildMouseDown();
    return true;
}

bool SimHost::listeSchliessen() {
    if (beendet_ || !listeOffen_) return false;
    log("listeGeschlossen");
    listeOffen_ = false;
    game_->listeGeschlossen();
    return true;
}

bool SimHost::klickMinimieren() {
    if (beendet_ || minimiert_) return false;
    log("MyMinimize");
    minimiert_ = true;
    game_->MyMinimize();
    return true;
}

bool SimHost::wiederherstellen() {
    if (beendet_ || !minimiert_) return false;
    log("MyRestore");
    minimiert_ = false;
    game_->MyRestore();
    return true;
}

}  // namespace zorbu::sim
