#include "app/Programm.h"

int main(int argc, char** argv) {
    return zorbu::app::programm(argc, argv);
}
