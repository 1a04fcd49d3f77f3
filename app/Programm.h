#pragma once

// The program's entry: chooses the window system, loads the fonts, makes the windows and
// runs the game until its orderly end. Returns the process exit code.
namespace zorbu::app {

int programm(int argc, char** argv);

// Qt's X11 (xcb) platform where a display exists and the user chose no platform: the game's
// window positioning, dragging and slide-in need it.
void plattformWaehlen();

}  // namespace zorbu::app
