// The score list window (TForm5): the best five results over the score model.
#pragma once

#include <QColor>
#include <QPoint>

#include <string_view>
#include <vector>

#include "scores/ScoreModel.h"
#include "windows/common/SmallWindow.h"

namespace zorbu::scorelist {

// The score list window: the top five with a title that says why it is shown, the row of
// the result just entered in blue, and the points on their own when the result ranked
// nowhere. Closing it lets an interrupted game run on; destroying it at program end writes
// the settings and score file.
class TForm5 : public smallwindow::SmallWindow {
public:
    TForm5(smallwindow::SmallWindowHost& host, scores::ScoreModel& model);
    ~TForm5() override;  // FormDestroy: writes the settings file
    TForm5(const TForm5&) = delete;
    TForm5& operator=(const TForm5&) = delete;

    static constexpr int kWidth = 848;
    static constexpr int kHeight = 346;
    // Font colours of the rows: the marked row and every other.
    static constexpr std::uint32_t spez = 0xFF0000;  // blue (the desktop's order)
    static constexpr std::uint32_t allg = 0x000000;  // black

    // Sets the title and centres it: " Spiel beendet ", " Zeit ist abgelaufen ",
    // " Spiel abgebrochen " or " Bisherige Bestenliste ". The caller then shows the window.
    void liste(std::string_view s);

    // Shows the list (the game's `bl`). When it is already open, as when a game ends while
    // the list opened on request is still up, it is brought up to date where it stands.
    void showList();

    // The game window's activation: when the list is visible, brings it to the front with
    // the focus and puts the pointer just below the right edge of its close picture.
    void bringToFront();
    // Where bringToFront puts the pointer, in screen coordinates.
    QPoint pointerPoint() const;

    // The row label of a composed name, letter plus row ("P3", "s2"), ignoring case;
    // nullptr when there is none.
    QLabel* rowLabel(char letter, int row) const;

protected:
    void FormShow() override;
    void FormClose() override;
    void FormKeyUp(int key) override;

private:
    void readRows();
    void describeRow(int row);  // the rank's description: the row's texts, for readers
    void mark();  // the " Punkte" label and the blue row, from `mit` and `punkte`
    void Image2MouseDown();
    void Image2MouseUp();
    void Label7MouseUp();

    scores::ScoreModel& model_;
    std::vector<QLabel*> rows_;  // N1..N5, D1..D5, P1..P5, S1, s2..s5
    std::vector<QLabel*> ranks_;  // "1".."5"
    QLabel* Label11 = nullptr;
    window::ClickLabel* Label7 = nullptr;
    smallwindow::PictureBox* Image2 = nullptr;
};

}  // namespace zorbu::scorelist
