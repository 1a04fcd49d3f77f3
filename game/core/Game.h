#pragma once

// Public face of the game core as the windows see it. The handler and operation names
// below are what the game window, the score list and the notices call.

#include <array>
#include <cstdint>
#include <string>

#include "game/core/GameHost.h"

namespace zorbu::game {

namespace detail {
struct Tafel;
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

inline constexpr std::uint8_t leerZelle = 200;  // an emptied cell

// The state of one game window's game: board, score, difficulty, sound switch and the
// one-byte flags by which the handlers keep out of each other's way.
struct GameState {
    std::array<std::uint8_t, breit * hoch> kugeln{};  // cell (X, Y) at X * hoch + Y
    int stelle = 0;
    int punkte = 0;
    int st = 0;
    int stufe = 1;
    std::string stufenstring = "niedrig";
    bool ton = true;
    std::uint8_t mit = 255;
    bool lauf = false;
    bool pausiert = false;
    bool vorbei = false;
    bool bruch = false;
    bool sperre = false;
    std::uint8_t nochnicht = 0;
    bool beischritt = false;
    bool beistrahl = false;
    bool beileucht = false;
    bool darf = false;
    int w3 = 0;
    int ss = 0;
    int merk = 255;
    std::array<int, 3> lft{92, 185, 278};
    int img = 0;  // colour of the current beam image (str0..str2)
    int value = 0;
    std::uint8_t umsch = 0;
    int fase = 0;

    // What happened in the current game (reset when a game begins); for tools and tests.
    int reihen = 0;   // rows added
    int treffer = 0;  // hits
    int fehler = 0;   // wrong shots (blocked-ball shots included)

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

    // Timer handlers.
    void Timer1Timer(Sender sender);
    void TimerxTimer();
    void Timer2Timer();
    void TimerzTimer();

    // Commands and input.
    void gedrueckt();  // start / stop / clear
    void startMouseUp();
    void FormKeyUp(int key);  // 13 Enter, 27 Escape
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
    void beibest(bool b);
    void anzeigen();
    // The game's part of closing the score list window.
    void listeGeschlossen();

    // Board (Board.cpp).
    void belegen();
    void zeichnen(int w);
    void grau();
    void neu();
    int RDN();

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

private:
    // Window parts set together.
    void textKnopf(TextButton button, Colour farbe, Colour schrift, std::string_view text);
    void ifoKnopf(bool an);              // info button: "io" enabled, "ig" disabled
    void tafel(const detail::Tafel& t);  // panel colour, frame and text

    // Parts of the shot.
    void fuellen(int i);
    void kuwe(int x, int z);
    void Flicker(unsigned partie);
    void schussTreffer(int i, unsigned partie);
    void schussDaneben(int i, unsigned partie);
    // The game `partie` has ended (its result is entered), even if closing the score
    // list has cleared `bruch` since.
    bool vorueber(unsigned partie) const { return partie != partie_; }
    // The game `partie` was broken off or has ended: the sequences still running in it stop.
    bool gebrochen(unsigned partie) const { return s_.bruch || vorueber(partie); }
    // Paused or minimised: a shot or row advance that ends now leaves the timers stopped
    // for `wieder` to restart.
    bool angehalten() const { return s_.pausiert || minimiert_; }

    // True once the program is ending: every wait returns at once then, so the long
    // sequences stop instead of running on against a closing window.
    bool beendet() const { return host_.beendet(); }
    // Waits while processing events; false when the program is ending meanwhile.
    bool warten(std::uint32_t ms);
    // Plays a cue synchronously; false when the program is ending meanwhile.
    bool spielen(std::string_view cue);
    // Waits (processing events) until the timer is stopped.
    bool wartenBisGestoppt(Timer timer);
    void programmEnde();

    GameHost& host_;
    GameState s_;
    // Counts finished games: a sequence that sees it change across a wait knows its game
    // ended meanwhile and stops, so an ended game never gets another row or restarted timers.
    unsigned partie_ = 0;
    // A start command is preparing the board or beginning the game: a second press now
    // (a double click) is ignored instead of starting a game inside this one.
    bool beginnt_ = false;
    bool minimiert_ = false;  // between MyMinimize and MyRestore
};

}  // namespace zorbu::game
