#pragma once

// The program's entry: chooses the window system, loads the fonts, makes the windows and
// runs the game until its orderly end. Returns the process exit code.
namespace zorbu::app {

int run(int argc, char** argv);

}  // namespace zorbu::app
