// The display notice (TForm4): the display settings changed and the program must end.
#pragma once

#include "windows/common/SmallWindow.h"

namespace zorbu::controls {
class TPictBtn;
}

namespace zorbu::notices {

// The display notice: the display settings changed and the program has to end. Always on
// top, not movable; its exit button, Escape and any close request end the program.
class TForm4 : public smallwindow::SmallWindow {
public:
    explicit TForm4(smallwindow::SmallWindowHost& host);

    static constexpr int kWidth = 508;
    static constexpr int kHeight = 243;

protected:
    void FormShow() override;
    void FormKeyUp(int key) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ausMouseUp();

    controls::TPictBtn* aus_ = nullptr;
};

}  // namespace zorbu::notices
