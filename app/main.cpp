// The game program: command line and display check first, then the program run.
#include "app/Program.h"

#include "app/launch/CommandLine.h"
#include "app/launch/Display.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Options first, then the display: both answer without loading anything of the game.
    if (const auto exitCode = zorbu::launch::handleCommandLine(argc, argv)) return *exitCode;
    if (const auto problem = zorbu::launch::displayProblem()) {
        std::fputs(problem->c_str(), stderr);
        return 1;
    }
    return zorbu::app::run(argc, argv);
}
