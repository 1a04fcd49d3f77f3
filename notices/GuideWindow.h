// The guide window: the generated guide in a small window of its own.
#pragma once

#include "windows/common/SmallWindow.h"

class QTextBrowser;

namespace zorbu::notices {

// The guide inside the game, in the player's language, for when the info document exists
// but no program can show it: the same text as the document, in a small window of the
// game's look. Shown and closed like the info notice: the game waits while it is open, and
// closing it resumes a running, unpaused game. Escape ends the program, as in every window.
class GuideWindow : public smallwindow::SmallWindow {
public:
    explicit GuideWindow(smallwindow::SmallWindowHost& host);

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 640;

protected:
    void FormShow() override;
    void FormClose() override;
    void FormKeyUp(int key) override;

private:
    smallwindow::PictureBox* close_ = nullptr;
    QTextBrowser* text_ = nullptr;
};

}  // namespace zorbu::notices
