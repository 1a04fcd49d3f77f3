// The info notice (TForm3): the info document could not be opened.
#pragma once

#include "windows/common/SmallWindow.h"

namespace zorbu::notices {

// The info notice: opening the info document failed. Shown by the start window and the
// game window (which stops the game first); closing it resumes a running, unpaused game.
class TForm3 : public smallwindow::SmallWindow {
public:
    explicit TForm3(smallwindow::SmallWindowHost& host);

    static constexpr int kWidth = 332;
    static constexpr int kHeight = 170;

protected:
    void FormShow() override;
    void FormClose() override;
    void FormKeyUp(int key) override;

private:
    void Image2MouseDown();
    void Image2MouseUp();

    smallwindow::PictureBox* Image2 = nullptr;
};

}  // namespace zorbu::notices
