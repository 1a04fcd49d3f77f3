// The recording fake host: board canvas, labels, buttons, timers, cues and scores as the
// core sets them, one log line per call, and the player's input delivered to the game.
#include "game/sim/SimHost.h"

#include <algorithm>
#include <stdexcept>

#include "assets/catalogue/Catalogue.h"
#include "assets/catalogue/Colours.h"
#include "game/core/Names.h"

namespace zorbu::sim {

using game::Colour;
using game::PictButton;
using game::TextButton;
using game::Timer;

namespace {

// The canvas is stored row by row, so a cell sits at row * kColumns + column; the functions that
// draw, clear and copy cells all rely on that order.
constexpr int kRows = game::hoch;
constexpr int kColumns = game::breit;

// Turns a three-character name, in either case, into its cell value without a catalogue lookup. A
// name that is no ball picture, such as one with a wrong length or "ku7", gives kEmpty, which
// feldDraw takes as the sign to ask the catalogue.
CellPicture pictureOf(std::string_view name) {
    if (name.size() != 3 || (name[0] != 'k' && name[0] != 'K') ||
        (name[1] != 'u' && name[1] != 'U')) {
        return kEmpty;
    }
    // The digit is the enumerator's value: "KU2" gives '2' - '0' = 2, which is kKu2. The values of
    // kKu0 to kKu3 must therefore stay 0 to 3.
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

// The window looks every picture and cue up in the catalogue and shows or plays nothing for
// a name it does not know; here such a name is the caller's fault and fails at once.
void requirePicture(std::string_view name) {
    // A picture may be listed under either lookup, so the name fails only when both miss.
    if (!assets::findBitmap(name) && !assets::findPicture(name))
        throw std::invalid_argument("no picture \"" + std::string(name) + "\" in the catalogue");
}

// The score label's drain colour is the windows' navy.
static_assert(game::detail::scoreNavy == assets::colours::kNavy);

// The enumerator's value is the array index. Both button arrays have two slots and are read with
// unchecked operator[], so the values must stay 0 and 1.
std::size_t idx(TextButton b) {
    return static_cast<std::size_t>(b);
}
std::size_t idx(PictButton b) {
    return static_cast<std::size_t>(b);
}

}  // namespace

// The loop is kept by reference and must outlive the host, which is why SimSession declares it
// first. The seed is stored beside the generator because reseedRandom mixes it in again.
SimHost::SimHost(platform::SimEventLoop& loop, std::uint32_t seed)
    : loop_(loop), seed_(seed), rng_(seed) {
    // Needed because a zeroed cell is not an empty one: 0 is kKu0, so without the fill a new board
    // would count as full of balls.
    canvas_.fill(kEmpty);
    // The window's state before the first game.
    TextButtonState& start = textButtons_[idx(TextButton::start)];
    start.text = "Start";
    start.colour = game::detail::lightBlue;
    start.fontColour = game::detail::lightBlueFont;
    TextButtonState& pbtn = textButtons_[idx(TextButton::pbtn)];
    pbtn.text = "1x Pause";
    pbtn.colour = game::detail::lightBlue;
    pbtn.fontColour = game::detail::lightBlueFont;
    // While this is false clickPause delivers nothing; platz(true) or textButtonSetVisible makes
    // the button usable.
    pbtn.visible = false;
    pictButtons_[idx(PictButton::ifo)].picture = game::detail::infoUpPicture;
    pictButtons_[idx(PictButton::best)].picture = game::detail::listUpPicture;
    labelP_ = "00000";
}

// Must run before timers or input are used. The slots are looked up by the numeric value of Timer,
// so the handlers have to be added in the order of its enumerators. The handlers capture this
// host's address, so it must stay where it is.
void SimHost::bind(game::Game& game) {
    game_ = &game;
    timers_[0] = loop_.addTimer([this] { game_->Timer1Timer(game::Sender::Timer1); });
    timers_[1] = loop_.addTimer([this] { game_->TimerxTimer(); });
    timers_[2] = loop_.addTimer([this] { game_->Timer2Timer(); });
    timers_[3] = loop_.addTimer([this] { game_->TimerzTimer(); });
}

// Const so that queries can log too. The operation and its arguments are joined by single blanks
// behind the virtual time: feldClear(0, 0, 40, 20) at 120 ms gives "120 feldClear 0 0 40 20".
template <typename... Args>
void SimHost::log(const char* op, const Args&... args) const {
    if (!log_) return;
    *log_ << loop_.now() << ' ' << op;
    ((*log_ << ' ' << args), ...);
    *log_ << '\n';
}

// --- Board canvas ---------------------------------------------------------------------

void SimHost::feldDraw(std::string_view picture, int x, int y) {
    log("feldDraw", picture, x, y);
    // A ball is one of the catalogued ball pictures by its name; searching the catalogue for
    // each of the thousands a game draws took a ninth of a simulated game.
    const CellPicture cell = pictureOf(picture);
    // kEmpty here means "not a ball": a catalogued picture of another kind passes and leaves the
    // cell empty, an unknown name throws before the canvas is touched.
    if (cell == kEmpty) requirePicture(picture);
    // Only draws that land exactly on a cell corner are kept. Others, and those beyond the board,
    // are in the log but change no cell, which also keeps the index below in range.
    if (x < 0 || y < 0 || x % game::kbreit != 0 || y % game::khoch != 0) return;
    const int column = x / game::kbreit, row = y / game::khoch;
    if (column >= kColumns || row >= kRows) return;
    canvas_[static_cast<std::size_t>(row * kColumns + column)] = cell;
}

void SimHost::feldClear(int left, int top, int right, int bottom) {
    log("feldClear", left, top, right, bottom);
    // Every cell the rectangle covers completely becomes empty.
    const auto cellsFrom = [](int v, int step) { return v <= 0 ? 0 : (v + step - 1) / step; };
    const int c0 = cellsFrom(left, game::kbreit), r0 = cellsFrom(top, game::khoch);
    // A negative far edge becomes -1, below any start cell, so the loop does not run; an edge past
    // the board is capped at its size.
    const int c1 = std::min(kColumns, right < 0 ? -1 : right / game::kbreit);
    const int r1 = std::min(kRows, bottom < 0 ? -1 : bottom / game::khoch);
    for (int row = r0; row < r1; ++row) {
        for (int column = c0; column < c1; ++column) {
            canvas_[static_cast<std::size_t>(row * kColumns + column)] = kEmpty;
        }
    }
}

void SimHost::feldClearAll() {
    log("feldClearAll");
    canvas_.fill(kEmpty);
}

void SimHost::hlpCopy(int width, int height) {
    log("hlpCopy", width, height);
    // A partly covered row counts as whole. One row more than the board has is allowed, and a
    // negative height gives no rows; the width only reaches the log.
    hlpRows_ = std::clamp((height + game::khoch - 1) / game::khoch, 0, kRows + 1);
    // Starts from empty cells, so nothing of an earlier copy remains and a row below the board
    // stays empty. Drawn one row up, that extra row lands on the board's last row and blanks it.
    hlp_.assign(static_cast<std::size_t>(hlpRows_ * kColumns), kEmpty);
    for (int row = 0; row < std::min(hlpRows_, kRows); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            hlp_[static_cast<std::size_t>(row * kColumns + column)] =
                canvas_[static_cast<std::size_t>(row * kColumns + column)];
        }
    }
}

void SimHost::hlpDraw(int x, int y) {
    log("hlpDraw", x, y);
    // Cell resolution: the copy lands whole rows up, rounded towards its old place.
    const int shift = y < 0 ? -((-y) / game::khoch) : y / game::khoch;
    for (int row = 0; row < hlpRows_; ++row) {
        const int target = row + shift;
        // Rows pushed off the top or bottom are dropped; canvas rows that receive no copied row
        // keep what they had.
        if (target < 0 || target >= kRows) continue;
        const auto from = hlp_.begin() + row * kColumns;
        std::copy(from, from + kColumns, canvas_.begin() + target * kColumns);
    }
}

void SimHost::feldRefresh() {
    log("feldRefresh");
}

// The range test leaves out both kEmpty (-1) and kKux (10).
int SimHost::ballCount() const {
    return static_cast<int>(std::count_if(canvas_.begin(), canvas_.end(),
                                          [](CellPicture b) { return b >= 0 && b <= 3; }));
}

// --- Labels, panel, emitter, beams, border -----------------------------------------------

void SimHost::labelPSetText(std::string_view text) {
    log("labelPSetText", text);
    labelP_ = text;
}
void SimHost::labelPSetColour(Colour colour) {
    log("labelPSetColour", colour);
    labelPColour_ = colour;
}
void SimHost::label3SetText(std::string_view text) {
    log("label3SetText", text);
    label3_ = text;
}
void SimHost::panel1SetText(std::string_view text) {
    // The quotes keep empty texts and blanks at the ends visible in the log.
    log("panel1SetText", '"' + std::string(text) + '"');
    panelText_ = text;
}
void SimHost::panel1SetColour(Colour colour) {
    log("panel1SetColour", colour);
    panelColour_ = colour;
}
void SimHost::panel1SetVisible(bool visible) {
    log("panel1SetVisible", visible);
    panelVisible_ = visible;
}
void SimHost::rahmen(Colour dark, Colour light) {
    log("rahmen", dark, light);
    rahmen_ = {dark, light};
}
void SimHost::lbildSetPicture(std::string_view picture) {
    log("lbildSetPicture", picture);
    requirePicture(picture);
    lbild_ = picture;
}
void SimHost::lbildSetLeft(int left) {
    log("lbildSetLeft", left);
    lbildLeft_ = left;
}
bool SimHost::lbildIsVisible() const {
    log("lbildIsVisible", "->", lbildVisible_);
    return lbildVisible_;
}
void SimHost::lbildSetVisible(bool visible) {
    log("lbildSetVisible", visible);
    // Only the change from hidden to shown notifies the player; showing a visible emitter again
    // does not. The flag is set before the callback, so a clickEmitter made from inside it is
    // accepted.
    const bool appears = visible && !lbildVisible_;
    lbildVisible_ = visible;
    if (appears && onEmitterShown) onEmitterShown();
}
void SimHost::beamPlace(int colour, int left, int top, int height) {
    log("beamPlace", colour, left, top, height);
    // The checked at() throws std::out_of_range for a colour outside 0..2; a negative one turns
    // into a huge index and throws as well.
    BeamState& s = beams_.at(static_cast<std::size_t>(colour));
    s.left = left;
    s.top = top;
    s.height = height;
}
void SimHost::beamSetVisible(int colour, bool visible) {
    log("beamSetVisible", colour, visible);
    beams_.at(static_cast<std::size_t>(colour)).visible = visible;
}
void SimHost::frandSetVisible(bool visible) {
    log("frandSetVisible", visible);
    frand_ = visible;
}
void SimHost::rand(int fase) {
    log("rand", fase);
    ++randSteps_;
}

// --- Buttons -----------------------------------------------------------------------------

void SimHost::textButtonSetColour(TextButton button, Colour colour) {
    log("textButtonSetColour", name(button), colour);
    textButtons_[idx(button)].colour = colour;
}
void SimHost::textButtonSetFontColour(TextButton button, Colour colour) {
    log("textButtonSetFontColour", name(button), colour);
    textButtons_[idx(button)].fontColour = colour;
}
void SimHost::textButtonSetText(TextButton button, std::string_view text) {
    log("textButtonSetText", name(button), '"' + std::string(text) + '"');
    textButtons_[idx(button)].text = text;
}
std::string SimHost::textButtonFirstLine(TextButton button) const {
    const std::string& text = textButtons_[idx(button)].text;
    // Without a line break find gives npos and substr returns the whole text; "Neu\nSpiel" would
    // give "Neu".
    std::string first = text.substr(0, text.find('\n'));
    log("textButtonFirstLine", name(button), "->", '"' + first + '"');
    return first;
}
void SimHost::textButtonSetEnabled(TextButton button, bool enabled) {
    log("textButtonSetEnabled", name(button), enabled);
    textButtons_[idx(button)].enabled = enabled;
}
bool SimHost::textButtonIsEnabled(TextButton button) const {
    return textButtons_[idx(button)].enabled;
}
void SimHost::textButtonSetVisible(TextButton button, bool visible) {
    log("textButtonSetVisible", name(button), visible);
    textButtons_[idx(button)].visible = visible;
}
void SimHost::textButtonRepaint(TextButton button) {
    log("textButtonRepaint", name(button));
}
void SimHost::pictButtonSetPicture(PictButton button, std::string_view picture) {
    log("pictButtonSetPicture", name(button), picture);
    requirePicture(picture);
    pictButtons_[idx(button)].picture = picture;
}
void SimHost::pictButtonSetEnabled(PictButton button, bool enabled) {
    log("pictButtonSetEnabled", name(button), enabled);
    pictButtons_[idx(button)].enabled = enabled;
}
void SimHost::pictButtonRepaint(PictButton button) {
    log("pictButtonRepaint", name(button));
}

// Showing the pause button also clears the game's `pausiert`; hiding it leaves that flag alone.
// The null test allows calls before bind.
void SimHost::platz(bool pl) {
    log("platz", pl);
    textButtons_[idx(TextButton::pbtn)].visible = pl;
    if (pl && game_) game_->state().pausiert = false;
}

void SimHost::kursor() {
    log("kursor");
}

// With the sound off nothing is recorded and no virtual time passes. Otherwise w == 0 holds the
// game up for the length of the "taste" cue, while other values return at once. Before bind the
// sound counts as on.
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
    // An interval of 0 means stopped, which is how timerRunning reads it back.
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
    const assets::CueInfo* cue = assets::findCue(n);
    // Tested before the sound switch, so an unknown cue fails even in a silent game.
    if (cue == nullptr)
        throw std::invalid_argument("no cue \"" + std::string(n) + "\" in the catalogue");
    if (game_ && !game_->settings().ton) return;
    if (recordCues_) cues_.push_back(Cue{loop_.now(), std::string(n), a, k});
    // Only a cue with k false and a equal to 0 goes on to use up virtual time; it has been
    // recorded by then with its start time.
    if (k || a != 0) return;
    // A synchronous cue blocks for its length; nothing is delivered meanwhile.
    loop_.advance(static_cast<std::uint32_t>(cue->lengthMs));
}

// --- Scores and application ---------------------------------------------------------------------

void SimHost::eintragen() {
    log("eintragen");
    game::GameState& s = game_->state();
    scores::eintragen(scores_, s.punkte, "sim", game_->settings().stufenstring, s.mit,
                      scores::Date{2000, 1, 1});
    entries_.push_back(Entry{s.punkte, game_->settings().stufenstring, s.mit});
}

void SimHost::liste(std::string_view title) {
    log("liste", '"' + std::string(title) + '"');
    scoreListTitle_ = title;
}

void SimHost::showScoreList() {
    log("showScoreList");
    scoreListOpen_ = true;
    // Counts showings, not the open state, so one that has been closed since can still be noticed.
    ++scoreListShown_;
}

void SimHost::minimise() {
    log("minimise");
    // Put on the loop instead of called directly, so MyMinimize does not run inside the game's own
    // call. If the program has ended or is minimised by then, clickMinimise ignores it.
    loop_.scheduleIn(0, [this] { clickMinimise(); });
}

void SimHost::endProgram() {
    log("endProgram");
    // From here on the input functions deliver nothing and isEnding reports true.
    ended_ = true;
    loop_.quit();
}

int SimHost::random(int n) {
    // Both bounds are included, so n = 4 gives 0 to 3. n must be at least 1, as the distribution
    // needs its lower bound not above its upper.
    const int z = std::uniform_int_distribution<int>(0, n - 1)(rng_);
    log("random", n, "->", z);
    return z;
}

void SimHost::reseedRandom() {
    log("reseedRandom");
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

void SimHost::waitUntilStopped(Timer timer) {
    log("waitUntilStopped", name(timer));
    loop_.waitUntilStopped(timers_[static_cast<std::size_t>(timer)]);
}

// --- Input ---------------------------------------------------------------------------------------

bool SimHost::clickStart() {
    const TextButtonState& k = textButtons_[idx(TextButton::start)];
    // Tested before logging, so an ignored click leaves no line in the log; the other input
    // functions keep to the same order.
    if (ended_ || !k.enabled || !k.visible) return false;
    log("startMouseUp");
    game_->startMouseUp();
    return true;
}

bool SimHost::keyUp(int key) {
    // A key belongs to no control, so only the end of the program blocks it.
    if (ended_) return false;
    log("FormKeyUp", key);
    game_->FormKeyUp(key);
    return true;
}

bool SimHost::clickPause() {
    const TextButtonState& k = textButtons_[idx(TextButton::pbtn)];
    if (ended_ || !k.enabled || !k.visible) return false;
    log("pbtnMouseUp");
    game_->pbtnMouseUp();
    return true;
}

bool SimHost::clickScoreList() {
    if (ended_ || !pictButtons_[idx(PictButton::best)].enabled) return false;
    log("bestMouseUp");
    game_->bestMouseUp();
    return true;
}

bool SimHost::clickExit() {
    if (ended_) return false;
    log("ausMouseUp");
    game_->ausMouseUp();
    return true;
}

bool SimHost::clickEmitter() {
    if (ended_ || !lbildVisible_) return false;
    log("LBildMouseDown");
    game_->LBildMouseDown();
    return true;
}

bool SimHost::closeScoreList() {
    if (ended_ || !scoreListOpen_) return false;
    log("scoreListClosed");
    // Cleared before the game is told, so a list the game opens from scoreListClosed stays marked
    // open, and a second close from inside the handler is ignored.
    scoreListOpen_ = false;
    game_->scoreListClosed();
    return true;
}

bool SimHost::clickMinimise() {
    if (ended_ || minimised_) return false;
    log("MyMinimize");
    // Set before the call, so the game's handler already sees the new state and a nested minimise
    // does nothing; clickRestore does the same in reverse.
    minimised_ = true;
    game_->MyMinimize();
    return true;
}

bool SimHost::clickRestore() {
    if (ended_ || !minimised_) return false;
    log("MyRestore");
    minimised_ = false;
    game_->MyRestore();
    return true;
}

}  // namespace zorbu::sim
