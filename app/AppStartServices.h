// The start window's services as the program provides them, over the settings file and
// the program's windows.
#pragma once

#include <QPointer>
#include <functional>

#include "game/core/Game.h"
#include "scores/ScoreFile.h"
#include "scores/ScoreModel.h"
#include "start/StartServices.h"

namespace zorbu::window {
class TForm1;
}
namespace zorbu::notices {
class GuideWindow;
class TForm3;
class TForm4;
}  // namespace zorbu::notices
namespace zorbu::start {
class TForm2;
}

namespace zorbu::app {

// The start window's side of the program, over the game window, the two notices and the
// settings file. The start window is made first, so the others are handed over as they
// come; until the game window exists its state is a stand-in of this object's own.
class AppStartServices final : public start::StartServices {
public:
    AppStartServices(scores::ScoreFile& scoreFile, scores::StoredSettings& storedSettings,
                     scores::ScoreModel& model, std::function<void()> onEnd);

    void setWindows(start::TForm2* form2, window::TForm1* form1, notices::TForm3* form3,
                    notices::TForm4* form4);
    // The guide window is made on first use, by `make` (it is shown only where the document
    // is there but no program could show it, so most runs never need it).
    void setGuideMaker(std::function<notices::GuideWindow*()> make);

    game::Settings& settings() override;
    scores::StoredSettings lesen() override;
    void wave(std::string_view n, int a, bool k) override;
    void tastet(int w) override;
    void pause(std::uint32_t ms) override;
    void processMessages() override;
    void makebrett() override;
    void einstellen(bool b) override;
    bool Info() override;
    void stoppen() override;
    void reseedRandom() override;
    void resetPointer() override;
    void showGameWindow() override;
    bool gameWindowVisible() const override;
    void gameWindowZeroWidth() override;
    void festlegen(QWidget& tco, QPoint pointer) override;
    void verschieben(QWidget& tco, QPoint pointer) override;
    void release() override;
    void showInfoNotice() override;
    void closeInfoNotice() override;
    bool displayNoticeVisible() const override;
    void showDisplayNotice() override;
    void minimise() override;
    void endProgram() override;
    bool isEnding() const override;

private:
    scores::ScoreFile& scoreFile_;
    scores::StoredSettings& storedSettings_;
    scores::ScoreModel& model_;
    std::function<void()> onEnd_;
    bool ended_ = false;
    game::Settings noGameSettings_;
    QPointer<start::TForm2> form2_;
    QPointer<window::TForm1> form1_;
    QPointer<notices::TForm3> form3_;
    QPointer<notices::TForm4> form4_;
    std::function<notices::GuideWindow*()> makeGuide_;
    QPointer<notices::GuideWindow> guide_;
};

}  // namespace zorbu::app
