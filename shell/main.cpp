// The executable's entry point: the window layer starts Qt and calls WINMAIN.
#include "WINMAIN.h"

int main(int argc, char **argv) {
    return WinMainStartup(argc, argv, WINMAIN);
}
