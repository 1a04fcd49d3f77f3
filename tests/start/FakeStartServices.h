// StartServices for the start window's tests: every call logged, waits on a virtual clock.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/SimEventLoop.h"
#include "start/StartServices.h"

namespace zorbu::start::testing {

// The rest of the program as the start window sees it: every call is written to `log`
// ("wave kg3 1", "tastet 0", "pause 300", ...); waits run the virtual clock of `loop`.
class FakeStartServices : public StartServices {
public:
    explicit FakeStartServices(platform::SimEventLoop& loop) : loop_(loop) {}

    game::Settings z;
    scores::StoredSettings stored{true, 2};  // what lesen finds
    std::vector<std::string> log;
    bool gameVisible = false;
    bool displayNoticeShown = false;
    bool infoOpens = true;
    bool ended = false;
    QWidget* dragged = nullptr;  // tco of the last drag call

    // The calls whose text starts with `prefix`.
    std::vector<std::string> startingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& s : log)
            if (s.rfind(prefix, 0) == 0) found.push_back(s);
        return found;
    }
    // The log without the title animation's cues, which run on in the background.
    std::vector<std::string> withoutTitleCues() const {
        std::vector<std::string> rest;
        for (const std::string& s : log)
            if (s.rfind("wave kg3", 0) != 0) rest.push_back(s);
        return rest;
    }
    bool has(const std::string& entry) const {
        for (const std::string& s : log)
            if (s == entry) return true;
        return false;
    }

    game::Settings& settings() override { return z; }
    scores::StoredSettings lesen() override {
        log.push_back("lesen");
        return stored;
    }
    void wave(std::string_view n, int a, bool k) override {
        log.push_back("wave " + std::string(n) + " " + std::to_string(a) + (k ? " stop" : ""));
    }
    void tastet(int w) override { log.push_back("tastet " + std::to_string(w)); }
    void pause(std::uint32_t ms) override {
        log.push_back("pause " + std::to_string(ms));
        if (!ended) loop_.pause(ms);
    }
    void processMessages() override { loop_.processMessages(); }
    void makebrett() override { log.push_back("makebrett " + std::to_string(z.stufe)); }
    void einstellen(bool b) override { log.push_back(b ? "einstellen 1" : "einstellen 0"); }
    bool Info() override {
        log.push_back("Info");
        return infoOpens;
    }
    void stoppen() override { log.push_back("stoppen"); }
    void reseedRandom() override { log.push_back("reseedRandom"); }
    void resetPointer() override { log.push_back("resetPointer"); }
    void showGameWindow() override {
        log.push_back("showGameWindow");
        gameVisible = true;
    }
    bool gameWindowVisible() const override { return gameVisible; }
    void gameWindowZeroWidth() override { log.push_back("gameWindowZeroWidth"); }
    void festlegen(QWidget& tco, QPoint) override {
        log.push_back("festlegen");
        dragged = &tco;
    }
    void verschieben(QWidget& tco, QPoint) override {
        log.push_back("verschieben");
        dragged = &tco;
    }
    void release() override { log.push_back("release"); }
    void showInfoNotice() override { log.push_back("showInfoNotice"); }
    void closeInfoNotice() override { log.push_back("closeInfoNotice"); }
    bool displayNoticeVisible() const override { return displayNoticeShown; }
    void showDisplayNotice() override {
        log.push_back("showDisplayNotice");
        displayNoticeShown = true;
    }
    void minimise() override { log.push_back("minimise"); }
    void endProgram() override {
        log.push_back("endProgram");
        ended = true;
    }
    bool isEnding() const override { return ended; }

private:
    platform::SimEventLoop& loop_;
};

}  // namespace zorbu::start::testing
