// The game core as the windows see it: the design's constants, the game's state and Game
// with the handlers and routines the game window, the score list and the notices call.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/GameHost.h"
#include "game/core/Settings.h"

namespace zorbu::game {

namespace detail {
struct PanelLook;
}

inline constexpr int breit = 9;
inline constexpr int hoch = 20;
inline constexpr int kbreit = 31;
inline constexpr int khoch = 31;
inline constexpr int kugelpunkt = 3;
inline constexpr std::uint32_t geschw1 = 2800;
inline constexpr std::uint32_t geschwx = 1400;
inline constexpr std::uint32_t geschw2 = 170;
inline constexpr std::uint32_t pausex = 1000;
inline constexpr std::uint32_t geschwz = 50;
inline constexpr int endzeit = 300;
inline constexpr int btop = 140;
inline constexpr int mindest = 960;
inline constexpr Colour farbe1 = 15249584;
inline constexpr Colour farbe2 = 11497584;
inline constexpr int dick = 3;
inline constexpr int lang = 14;

inline constexpr std::uint8_t emptyCell = 200;  // an emptied cell

// The state of one game window's game: board, score, clock and the one-byte flags by which the
// handlers keep out of each other's way.
struct GameState {
    std::array<std::uint8_t, breit * hoch> kugeln{};  // cell (X, Y) at X * hoch + Y
    int stelle = 0;                                   // board rows displayed, 0..20
    int punkte = 0;                                   // score; never shown below 0
    // Rank 1..5 of the newest score entry; 255 when the newest result ranked nowhere;
    // 250 when the score list was opened on request.
    std::uint8_t mit = 255;
    bool lauf = false;      // a game is running
    bool pausiert = false;  // the running game is paused
    // Row advances and prompts are locked out: the game is over or stopped, a shot's
    // result is being processed, or the game is minimised or paused.
    bool vorbei = false;
    bool bruch = false;          // the game was broken off or has ended; long sequences stop
    bool sperre = false;         // start/stop command locked until the score list is closed
    std::uint8_t nochnicht = 0;  // coming prompt ticks that only hide the emitter
    bool beischritt = false;     // a row advance is in progress
    bool beistrahl = false;      // a shot is in progress
    bool beileucht = false;      // an emitter prompt is in progress
    bool darf = false;           // re-enable the score-list button at the next row advance
    int w3 = 0;                  // colour 0..2 of the lit emitter
    int ss = 0;                  // position 0..2 of the lit emitter (column 1, 4 or 7)
    int merk = 255;              // colour of the previous prompt; 255 means none
    std::array<int, 3> lft{92, 185, 278};  // left x of the three emitter positions
    int img = 0;                           // colour of the current beam image (str0..str2)
    int value = 0;                         // elapsed clock seconds of the game, 0..300
    std::uint8_t umsch = 0;  // clock tick counter, 0..20 (20 ticks of Timerz make a second)
    int fase = 0;            // running-border phase 0..13

    // What happened in the current game (reset when a game begins); for tools and tests.
    int rowsAdded = 0;
    int hits = 0;
    int misses = 0;  // wrong shots (blocked-ball shots included)

    std::uint8_t& kugel(int x, int y) { return kugeln[static_cast<std::size_t>(x * hoch + y)]; }
    std::uint8_t kugel(int x, int y) const {
        return kugeln[static_cast<std::size_t>(x * hoch + y)];
    }
};

// Who called the row advance: its timer (ordinary rows) or the window (the refill row
// after a hit).
enum class Sender { Timer1, Window };

class Game {
public:
    explicit Game(GameHost& host);

    GameState& state() { return s_; }
    const GameState& state() const { return s_; }
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Timer handlers.
    void Timer1Timer(Sender sender);
    void TimerxTimer();
    void Timer2Timer();
    void TimerzTimer();

    // Commands and input.
    void gedrueckt();  // start / stop / clear
    void startMouseUp();
    void FormKeyUp(int key);  // 13 Enter, 27 Escape, 32 Space
    void pbtnMouseUp();
    void bestMouseUp();
    void ausMouseUp();
    void LBildMouseDown();
    void MyMinimize();
    void MyRestore();

    // Used by the window, the score list and the notices.
    void leer();
    void stoppen();
    void wieder();
    void anzeigen();
    // The game's part of closing the score list window.
    void scoreListClosed();

    // Board routines the tests drive directly (Board.cpp).
    void zeichnen(int w);
    void neu();
    int RDN();

private:
    // Board (Board.cpp).
    void belegen();
    void grau();

    // Prompt and shot (Beam.cpp).
    void Labelset(int w);
    void strahl();

    // Game control (Game.cpp).
    void klar();
    void anfang();
    void fstart();
    void strneu();
    void anhalten();
    void ende();
    void teil();
    void bl();
    void beibest(bool b);

    // Window parts set together.
    void setTextButton(TextButton button, Colour colour, Colour fontColour, std::string_view text);
    void setInfoButton(bool on);                 // info button: "io" enabled, "ig" disabled
    void showPanel(const detail::PanelLook& t);  // panel colour, frame and text

    // Parts of the shot.
    void fuellen(int i);
    void kuwe(int x, int z);
    void Flicker(unsigned generation);
    void shotHit(int i, unsigned generation);
    void shotMiss(int i, unsigned generation);
    // The game `generation` has ended (its result is entered), even if closing the score
    // list has cleared `bruch` since.
    bool gameEnded(unsigned generation) const { return generation != generation_; }
    // The game `generation` was broken off or has ended: the sequences still running in it stop.
    bool brokenOff(unsigned generation) const { return s_.bruch || gameEnded(generation); }
    // Paused or minimised: a shot or row advance that ends now leaves the timers stopped
    // for `wieder` to restart.
    bool halted() const { return s_.pausiert || minimised_; }

    // True once the program is ending: every wait returns at once then, so the long
    // sequences stop instead of running on against a closing window.
    bool isEnding() const { return host_.isEnding(); }
    // Waits while processing events; false when the program is ending meanwhile.
    bool wait(std::uint32_t ms);
    // Plays a cue synchronously; false when the program is ending meanwhile.
    bool playSync(std::string_view cue);
    // Waits (processing events) until the timer is stopped; false when the program is
    // ending meanwhile.
    bool waitUntilStopped(Timer timer);
    void endProgram();

    GameHost& host_;
    GameState s_;
    Settings settings_;
    // Counts finished games: a sequence that sees it change across a wait knows its game
    // ended meanwhile and stops, so an ended game never gets another row or restarted timers.
    unsigned generation_ = 0;
    // A start command is preparing the board or beginning the game: a second press now
    // (a double click) is ignored instead of starting a game inside this one.
    bool starting_ = false;
    bool minimised_ = false;  // between MyMinimize and MyRestore
    // A game's end is decided and fstart has not yet shown its list. Input that the
    // ending's waits let in (a press of the start, pause or score-list button queued
    // meanwhile, closing the list, a restore) leaves the ending alone, so it shows its
    // own panel, title and marked row and enters its result once. The exit button pressed
    // meanwhile enters the result itself, since the ending then never gets to.
    bool ending_ = false;
};

}  // namespace zorbu::game
